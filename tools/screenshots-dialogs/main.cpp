// Writes pictures of the settings window (SettingsDialog) and the results window (ResultsWindow)
// with figures, including the see-through red of the results window over a patterned desktop and
// the printed page with a comment line.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "engine/operations.h"
#include "platform/help_sink.h"
#include "results/ui/results_window.h"
#include "settings/settings_dialog.h"
#include "settings/settings_dialog_names.h"
#include "tests/doubles/fake_feedback.h"
#include "tests/doubles/gui/fake_printer.h"
#include "tests/doubles/scripted_dialogs.h"
#include "widgets/fonts.h"

namespace {

class NoHelp final : public rp::HelpSink {
  public:
    void setHelpText(std::string_view /*utf8*/) override {}
};

// The local event loop handles paints, timers and fades for ms milliseconds and then returns. A
// plain sleep would leave the windows unpainted.
void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// It prints the result either way and returns it, so main can fold it into ok. Each save is placed
// before && ok, so it still runs after an earlier failure.
bool save(const QImage& image, const QString& path) {
    const bool ok = image.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// A desktop with a pattern, so what shows through the results window can be seen.
QPixmap desktopPattern(QSize size) {
    // x and y are multiples of 16, so (x + y) / 16 is column plus row, and its parity makes a
    // checkerboard. For example, (16, 0) is green and (16, 16) is yellow. Squares at the border
    // are clipped, so the whole pixmap gets covered.
    QPixmap pattern(size);
    QPainter painter(&pattern);
    for (int y = 0; y < size.height(); y += 16) {
        for (int x = 0; x < size.width(); x += 16) {
            painter.fillRect(x, y, 16, 16,
                             ((x + y) / 16) % 2 == 0 ? QColor(255, 220, 0) : QColor(0, 160, 90));
        }
    }
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    rp::fonts::applyApplicationLook(app);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    bool ok = true;

    rp::TrainingState state = rp::makeTrainingState();
    NoHelp help;
    rp::test::FakeFeedback feedback;

    // SettingsDialog as it opens over default settings, then with a series armed and a refusal
    // shown.
    {
        // This first dialog opens over the untouched state from makeTrainingState, with an empty
        // callback.
        auto* settingsDialog = new rp::SettingsDialog(
            state, [] {}, help, feedback);
        settingsDialog->move(40, 40);
        settingsDialog->showFaded();
        settle(500);
        ok = save(settingsDialog->grab().toImage(), out.filePath("form5.png")) && ok;
        delete settingsDialog;
    }
    {
        (void)rp::applySettingsDialog(state, {"8", "1.5", true, "10"});
        rp::setCharMode(state, rp::CharMode::Mixed);
        rp::toggleReverseMode(state);
        auto* settingsDialog = new rp::SettingsDialog(
            state, [] {}, help, feedback);
        settingsDialog->move(40, 40);
        settingsDialog->showFaded();
        settle(500);
        // The property and the click go through the meta-object, so they work with the widget
        // found as a plain QWidget. A missing control is skipped, and the picture is still saved.
        if (auto* box =
                settingsDialog->findChild<QWidget*>(rp::names::settings_dialog::kDisplayTimeBox)) {
            box->setProperty("text", QStringLiteral("0"));
        }
        if (auto* button =
                settingsDialog->findChild<QWidget*>(rp::names::settings_dialog::kOkButton)) {
            QMetaObject::invokeMethod(button, "click");
        }
        settle(100);
        ok = save(settingsDialog->grab().toImage(), out.filePath("form5-series-refused.png")) && ok;
        delete settingsDialog;
    }

    // ResultsWindow with figures.
    state.correctCount = 17;
    // correctCount + wrongCount = answeredCount = 23. The loop below writes one "a.b#" entry per
    // answer between "!!" and "?". For example, i = 0 gives "2.0#" and i = 5 gives "3.5#".
    state.wrongCount = 6;
    state.answeredCount = 23;
    state.score = 1100;
    state.lengthMismatchCount = 2;
    state.digitsProblemCount = 12;
    state.lettersProblemCount = 7;
    state.mixedProblemCount = 4;
    state.timeHistory = "!!";
    for (int i = 0; i < 23; ++i) {
        state.timeHistory += std::to_string(2 + i % 4) + "." + std::to_string(i % 10) + "#";
    }
    state.timeHistory += "?";

    // This is a frameless, full-screen checkerboard window. The screen grab further down shows it
    // through the results window's see-through parts, which grab() alone would not.
    QWidget desktop(nullptr, Qt::FramelessWindowHint);
    QLabel pattern(&desktop);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    desktop.setGeometry(screen);
    pattern.setGeometry(0, 0, screen.width(), screen.height());
    pattern.setPixmap(desktopPattern(screen.size()));
    desktop.show();
    settle(200);

    rp::test::ScriptedDialogs dialogs;
    rp::test::FakePrinter printer;
    auto* resultsWindow = new rp::ResultsWindow(state, dialogs, printer);
    resultsWindow->move(80, 60);
    resultsWindow->showAndActivate();
    settle(600);
    ok = save(resultsWindow->grab().toImage(), out.filePath("form3.png")) && ok;
    // The grab is taken at the window's global origin and at its size, so it shows the window as
    // composited over the pattern.
    const QPoint origin = resultsWindow->mapToGlobal(QPoint(0, 0));
    const QImage onScreen =
        QGuiApplication::primaryScreen()
            ->grabWindow(0, origin.x(), origin.y(), resultsWindow->width(), resultsWindow->height())
            .toImage();
    ok = save(onScreen, out.filePath("form3-on-desktop.png")) && ok;

    // These four answers are queued before printResults. The order of Yes, Yes, the text and Ok
    // has to match the order in which printing asks.
    dialogs.queueAnswer(rp::Answer::Yes);
    dialogs.queueAnswer(rp::Answer::Yes);
    dialogs.queueInput("今日は集中できました。次は8桁に挑戦！");
    dialogs.queueAnswer(rp::Answer::Ok);
    resultsWindow->printResults();
    // If no page was printed, the run counts as a failure.
    if (!printer.pages.empty()) {
        ok = save(printer.pages.front(), out.filePath("form3-printed-page.png")) && ok;
    } else {
        ok = false;
    }
    delete resultsWindow;
    return ok ? 0 : 1;
}
