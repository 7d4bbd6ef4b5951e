// recallpad_artwork: draws every picture of the program and writes them into a folder.
//
//   recallpad_artwork --out DIR [--png] [--tutorial DIR]
//
// DIR receives the pictures (JPEG; the splash banner PNG) and the icon PNGs under the names the
// resource file lists; --png adds a lossless PNG of each picture under DIR/review for looking at;
// --tutorial writes the placeholder screenshots of the tutorial page. Exits non-zero when any file
// cannot be written, so a broken build step fails loudly. Runs headless (offscreen platform).

#include "brand.h"
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QRawFont>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

struct Picture {
    const char* name;
    std::function<QImage()> draw;
    const char* suffix = ".jpg";
};

bool write(const QImage& image, const QString& path, int quality) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path);
    writer.setQuality(quality);
    if (path.endsWith(QLatin1String(".jpg"))) {
        writer.setOptimizedWrite(true);
    }
    if (!writer.write(image)) {
        std::fprintf(stderr, "recallpad_artwork: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

int run(const QString& out, bool review, const QString& tutorial) {
    const Picture pictures[] = {
        {"design/window", art::windowPicture},
        {"design/image1", art::stonePicture},
        {"design/image2", art::contourPicture},
        {"design/image3", art::darkBluePicture},
        {"design/image4", art::firePicture},
        {"help_background", art::helpPicture},
        {"settings_background", art::starFieldPicture},
        {"results_background", art::resultsPicture},
        {"about_background", art::aboutPicture},
        // The splash paints before any other picture is shown: as a PNG its banner is read by
        // Qt's own reader, with no picture-format plugin loaded for it.
        {"splash_banner", art::splashBanner, ".png"},
    };
    bool ok = true;
    for (const Picture& picture : pictures) {
        const QImage image = picture.draw();
        const bool jpeg = std::strcmp(picture.suffix, ".jpg") == 0;
        ok = write(image,
                   out + QLatin1Char('/') + QLatin1String(picture.name) +
                       QLatin1String(picture.suffix),
                   jpeg ? 92 : 0) &&
             ok;
        if (review) {
            ok = write(image,
                       out + QLatin1String("/review/") + QLatin1String(picture.name) +
                           QLatin1String(".png"),
                       0) &&
                 ok;
        }
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        ok = write(art::programIcon(size),
                   out + QStringLiteral("/icons/recallpad-%1.png").arg(size), 0) &&
             ok;
    }
    if (!tutorial.isEmpty()) {
        struct Figure {
            const char* file;
            int width;
            int height;
            QString caption;
        };
        const Figure figures[] = {
            {"main-start.png", 634, 342, QStringLiteral("メインウィンドウ：開始前")},
            {"main-showing.png", 634, 342, QStringLiteral("メインウィンドウ：文字列の表示中")},
            {"main-answering.png", 634, 342, QStringLiteral("メインウィンドウ：解答の入力中")},
            {"main-verdict.png", 634, 342, QStringLiteral("メインウィンドウ：照合の結果")},
            {"form5.png", 347, 342, QStringLiteral("詳細設定")},
            {"form3.png", 631, 395, QStringLiteral("成績表示")},
        };
        for (const Figure& f : figures) {
            ok = write(art::tutorialFigure(f.width, f.height, f.caption),
                       tutorial + QLatin1Char('/') + QLatin1String(f.file), 0) &&
                 ok;
        }
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // A private runtime folder keeps Qt from warning in build logs when none is set.
    const QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    QString out;
    QString tutorial;
    bool review = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--out") && i + 1 < args.size()) {
            out = args[++i];
        } else if (args[i] == QLatin1String("--tutorial") && i + 1 < args.size()) {
            tutorial = args[++i];
        } else if (args[i] == QLatin1String("--png")) {
            review = true;
        } else {
            std::fprintf(stderr, "usage: recallpad_artwork --out DIR [--png] [--tutorial DIR]\n");
            return 2;
        }
    }
    if (out.isEmpty()) {
        std::fprintf(stderr, "usage: recallpad_artwork --out DIR [--png] [--tutorial DIR]\n");
        return 2;
    }
    if (!QImageWriter::supportedImageFormats().contains("jpeg")) {
        std::fprintf(stderr, "recallpad_artwork: this Qt has no JPEG writer\n");
        return 1;
    }
    // Japanese text is drawn into the pictures: without the face every character would be a box.
    const QRawFont japanese =
        QRawFont::fromFont(art::japaneseFont(16, QFont::Bold), QFontDatabase::Japanese);
    const QString drawn = QStringLiteral(
        "右脳・記憶力トレーニングメインウィンドウ：開始前文字列の表示中解答入力照合結果詳細設定成績"
        "（画面写真準備です）");
    for (const QChar c : drawn) {
        if (!japanese.isValid() || !japanese.supportsCharacter(c)) {
            std::fprintf(
                stderr,
                "recallpad_artwork: no Japanese font for the artwork (install fonts-noto-cjk)\n");
            return 1;
        }
    }
    return run(out, review, tutorial);
}
