#include "widgets/program_art.h"

#include <array>

#include "assets/asset_names.h"

namespace rp::art {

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

QPixmap logoBanner() { return QPixmap(QString::fromLatin1(assets::kSplashBanner)); }

}  // namespace rp::art
