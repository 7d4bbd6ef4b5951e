// recallpad_screenshots_art: pictures of the design window, the About window and the artwork as
// the windows show them, for looking at. Needs a real display (xvfb-run -a); not a test.
//
//   xvfb-run -a build/tools/screenshots-art/recallpad_screenshots_art [OUT_DIR]
//
// Writes design-1.png .. design-5.png (the main window's client area with each design),
// designWindow.png, about.png (with a design window behind it, so its see-through strip shows what
// lies behind) and help-picture.png into OUT_DIR (default: screenshots/art).

#include "about/about_window.h"
#include "assets/asset_names.h"
#include "design/background_design.h"
#include "design/design_window.h"
#include "platform/qt/qt_process_launcher.h"
#include "widgets/fonts.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace {

// The main window's client area reduced to its background: the window picture and the four
// design images above it.
class Backdrop final : public QWidget, public rp::DesignTarget {
  public:
    Backdrop() : window_(QString::fromLatin1(rp::assets::kWindowPicture)) {
        setFixedSize(634, 342);
        const char* sources[] = {rp::assets::kImage1, rp::assets::kImage2, rp::assets::kImage3,
                                 rp::assets::kImage4};
        for (std::size_t i = 0; i < images_.size(); ++i) {
            images_[i] = new QLabel(this);
            images_[i]->setGeometry(0, 0, 640, 480);
            images_[i]->setScaledContents(i > 0);  // Image2..Image4 are stretched
            images_[i]->setPixmap(QPixmap(QString::fromLatin1(sources[i])));
            images_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        applyDesign(rp::kInitialDesign);
    }
    void applyDesign(int design) {
        const auto shown = rp::designImageVisibility(design);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            setDesignImageVisible(static_cast<int>(i) + 1, shown[i]);
        }
        setDesignNumber(QString::number(design));
    }
    void setDesignImageVisible(int image, bool visible) override {
        images_[static_cast<std::size_t>(image - 1)]->setVisible(visible);
    }
    [[nodiscard]] QString designNumber() const override { return number_; }
    void setDesignNumber(const QString& number) override { number_ = number; }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, window_); }

  private:
    QPixmap window_;
    std::array<QLabel*, 4> images_{};
    QString number_;
};

class PrintingDialogs final : public rp::Dialogs {
  public:
    rp::Answer message(std::string_view text, std::string_view, rp::Buttons) override {
        std::printf("message: %.*s\n", static_cast<int>(text.size()), text.data());
        return rp::Answer::Ok;
    }
    std::string input(std::string_view, std::string_view, std::string_view) override { return {}; }
};

class SilentHelp final : public rp::HelpSink {
  public:
    void setHelpText(std::string_view /*utf8*/) override {}
};

bool save(const QPixmap& shot, const QString& path) {
    if (!shot.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// What the screen shows in a rectangle: includes whatever lies behind see-through parts.
QPixmap screenArea(const QRect& area) {
    QTest::qWait(300);
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(),
                                                        area.height());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    rp::fonts::applyApplicationLook(app);
    const QString out =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots/art");
    QDir().mkpath(out);
    bool ok = true;

    Backdrop backdrop;
    for (int design = 1; design <= rp::kDesignCount; ++design) {
        backdrop.applyDesign(design);
        ok = save(backdrop.grab(), out + QStringLiteral("/design-%1.png").arg(design)) && ok;
    }

    // The backdrop stands where the About window's strip will be, showing the Fire design.
    backdrop.applyDesign(5);
    backdrop.move(0, 300);
    backdrop.show();
    ok = QTest::qWaitForWindowExposed(&backdrop) && ok;

    SilentHelp help;
    auto* designWindow = new rp::DesignWindow(backdrop, help);
    designWindow->show();
    designWindow->activateWindow();
    ok = QTest::qWaitForWindowExposed(designWindow) && ok;
    ok = save(screenArea(designWindow->geometry()), out + QStringLiteral("/form8.png")) && ok;
    designWindow->close();

    PrintingDialogs dialogs;
    rp::QtProcessLauncher launcher;
    auto* about = new rp::AboutWindow({dialogs, help, launcher, rp::systemSysInfoSources()},
                                      "https://support.example.org/zt/", "support@example.org");
    about->show();
    about->activateWindow();
    ok = QTest::qWaitForWindowExposed(about) && ok;
    ok = save(screenArea(about->geometry().adjusted(-8, -8, 8, 8)),
              out + QStringLiteral("/about.png")) &&
         ok;
    about->close();

    ok = save(QPixmap(QString::fromLatin1(rp::assets::kHelpBackground)),
              out + QStringLiteral("/help-picture.png")) &&
         ok;
    return ok ? 0 : 1;
}
