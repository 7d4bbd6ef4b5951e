// Walks the real main window, splash and help window through their phases (virtual time drives
// the timers, so each phase holds still) and writes what the X server shows as PNGs.

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "app/recallpad_program.h"
#include "main_window/help_window.h"
#include "main_window/help_window_controller.h"
#include "main_window/main_window.h"
#include "main_window/splash_window.h"
#include "platform/linear_random.h"
#include "tests/doubles/fake_feedback.h"
#include "tests/doubles/recording_shell.h"
#include "tests/doubles/scripted_dialogs.h"
#include "tests/doubles/virtual_timer_bank.h"
#include "widgets/application_look.h"
#include "widgets/program_art.h"

namespace {

// The local event loop runs for ms milliseconds (250 by default) so pending paints and moves take
// effect.
void settle(int ms = 250) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The grab is taken from the screen over frameGeometry, so it includes the window frame and
// whatever the X server shows there.
bool save(const QString& folder, const QString& name, QWidget* window) {
    settle();
    const QRect frame = window->frameGeometry();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
        0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!shot.save(path)) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// qFatal ends the run if a control is not found under that object name.
template <typename T>
T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qFatal("no control %s", name);
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Anything other than exactly one argument is a usage error, and the program exits with code
    // 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: recallpad_screenshots <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    rp::prepareApplication(app);

    // The timers move only when advance() is called, so each phase holds still for its shot. The
    // fixed seed gives the random source the same numbers on every run.
    rp::test::VirtualTimerBank timers;
    rp::LinearRandom random(20261216);
    rp::test::FakeFeedback feedback;
    rp::test::ScriptedDialogs dialogs;
    rp::test::RecordingShell shell;
    rp::HelpWindowController help(rp::art::programIcon());
    rp::MainWindow form(rp::MainWindowServices{
        timers.clock(), random, feedback, dialogs, shell, timers, help,
        [] { return QStringLiteral("/usr/share/recallpad"); }, [] {}, rp::art::programIcon()});
    bool ok = true;

    form.load();
    // load() is followed at once by the splash shot, and 1800 virtual milliseconds then take the
    // form past the splash.
    ok &= save(out, QStringLiteral("01-splash"), form.splash());
    timers.advance(1800);
    settle();

    // The pointer over the start button writes its explanation into the help window.
    QCursor::setPos(child<QPushButton>(&form, "Command1")->mapToGlobal(QPoint(20, 10)));
    ok &= save(out, QStringLiteral("02-help-window"), help.window());
    // The pointer is moved off the form so the start-prompt shot shows no hover state.
    QCursor::setPos(form.frameGeometry().bottomRight() + QPoint(40, 40));
    ok &= save(out, QStringLiteral("03-start-prompt"), &form);

    child<QPushButton>(&form, "Command1")->click();
    // 1100 virtual milliseconds after the start click, the form is saved as the string-shown
    // phase.
    timers.advance(1100);
    ok &= save(out, QStringLiteral("04-string-shown"), &form);

    timers.advance(900);
    // After 900 more virtual milliseconds, the text of Label5 is read as the key. Three of its
    // characters are then typed, and 3400 ms later the form is saved as the answering phase.
    const QString key = child<QLabel>(&form, "Label5")->text();
    auto* answer = child<QLineEdit>(&form, "Text3");
    answer->setText(key.left(3));
    timers.advance(3400);
    ok &= save(out, QStringLiteral("05-answering"), &form);

    // Typing the full key and pressing Command2 gives the correct-verdict shot.
    answer->setText(key);
    child<QPushButton>(&form, "Command2")->click();
    ok &= save(out, QStringLiteral("06-verdict-correct"), &form);

    child<QLabel>(&form, "Label8")->setFocus();
    // The character mode is switched to Mixed through form.change. "abc" is then typed and
    // submitted for the wrong-verdict shot.
    form.change([](rp::TrainingState& s) { s.settings.charMode = rp::CharMode::Mixed; });
    child<QPushButton>(&form, "Command1")->click();
    timers.advance(2000);
    answer->setText(QStringLiteral("abc"));
    timers.advance(2500);
    child<QPushButton>(&form, "Command2")->click();
    ok &= save(out, QStringLiteral("07-verdict-wrong"), &form);

    // These series settings are applied through form.change. The next answer is then copied
    // straight from Label5 and submitted for the series-pause shot.
    form.change([](rp::TrainingState& s) {
        (void)rp::applySettingsDialog(s, {"8", "1", true, "5"});
    });
    child<QPushButton>(&form, "Command1")->click();
    timers.advance(1000);
    answer->setText(child<QLabel>(&form, "Label5")->text());
    child<QPushButton>(&form, "Command2")->click();
    ok &= save(out, QStringLiteral("08-series-pause"), &form);

    // A final grab of the whole screen is saved as 00-screen. &= still runs every save after a
    // failure.
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    ok &= screen.save(out + QStringLiteral("/00-screen.png"));
    return ok ? 0 : 1;
}
