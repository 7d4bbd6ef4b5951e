#include "widgets/program_art.h"

#include <QImageReader>
#include <array>

#include "assets/asset_names.h"

namespace rp::art {
namespace {

// Reads a PNG with Qt's own reader. Any other way of reading a picture, even one whose format is
// named, first asks every picture-format plugin whether it reads the format, loading them all
// with the libraries they bring: the splash would wait for that.
QPixmap readPng(const QString& name) {
    QImageReader reader(name, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace

QPixmap windowPicture() { return QPixmap(QString::fromLatin1(assets::kWindowPicture)); }

QPixmap designImage(int number) {
    static constexpr std::array<const char*, 4> kNames{assets::kImage1, assets::kImage2,
                                                       assets::kImage3, assets::kImage4};
    QPixmap picture(QString::fromLatin1(kNames.at(static_cast<std::size_t>(number - 1))));
    if (number == 1) {
        return picture;
    }
    return picture.scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap helpBackground() { return QPixmap(QString::fromLatin1(assets::kHelpBackground)); }

QIcon programIcon() { return assets::programIcon(); }

QIcon windowIcon() {
    // Every window sends each size its icon has to the window system, so the large drawings
    // stay out.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128}) {
        icon.addPixmap(readPng(QStringLiteral(":/assets/icons/recallpad-%1.png").arg(size)));
    }
    return icon;
}

QPixmap logoBanner() { return readPng(QString::fromLatin1(assets::kSplashBanner)); }

}  // namespace rp::art
