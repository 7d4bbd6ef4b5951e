#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "main_window/help_window_controller.h"
#include "main_window/main_window.h"
#include "main_window/main_window_names.h"
#include "main_window/splash_window.h"
#include "platform/timer_bank.h"

namespace rp {
namespace {

constexpr int kStartUpIntervalMs = 900;
// Glyphs are cached once the splash is up, well before the main window can show a string.
constexpr int kWarmUpDelayMs = 300;

}  // namespace

void MainWindow::load(SplashWindow* shownSplash) {
    hide();
    splash_ = shownSplash;
    if (!splash_) {
        splash_ = new SplashWindow(services_.icon);
        splash_->showCentred();
    }
    // The query's answer is stored as it comes; a failed query leaves the path empty.
    const QString folder = services_.systemFolder ? services_.systemFolder() : QString();
    w_.hiddenLabel(names::main_window::kSystemFolder)->setText(folder.section(QChar(0), 0, 0));
    change([](TrainingState& s) { setTimerInterval(s, TimerId::StartUp, kStartUpIntervalMs); });
    QTimer::singleShot(kWarmUpDelayMs, this, &MainWindow::warmDisplayGlyphs);
}

void MainWindow::onStartUpTick() {
    // The score label counts the start-up ticks; nothing else touches it before this window
    // is shown.
    change([this](TrainingState& s) {
        s.score += 1;
        if (s.score != 2) {
            return;
        }
        setTimerInterval(s, TimerId::StartUp, 0);
        if (splash_) {
            splash_->close();
        }
        if (!shownOnce_) {
            shownOnce_ = true;
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                const QRect area = screen->availableGeometry();
                const QRect frame = frameGeometry();
                move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
            }
        }
        show();
        s.score = 0;
    });
    services_.help.showWindow();
}

}  // namespace rp
