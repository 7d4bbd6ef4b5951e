// Writes pictures of the settings window (Form5) and the results window (Form3) with figures,
// including the see-through red of the results window over a patterned desktop and the printed
// page with a comment line.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "engine/operations.h"
#include "platform/fakes/fake_feedback.h"
#include "platform/fakes/fake_printer.h"
#include "platform/fakes/scripted_dialogs.h"
#include "results/ui/form3.h"
#include "settings/ui/form5.h"
#include "shell/ui/fonts.h"
#include "shell/ui/help_sink.h"

namespace {

class NoHelp final : public rp::HelpSink {
  public:
    void setHelpText(const QString& /*text*/) override {}
};

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(const QImage& image, const QString& path) {
    const bool ok = image.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// A desktop with a pattern, so what shows through the results window can be seen.
QPixmap desktopPattern(QSize size) {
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
    rp::FakeFeedback feedback;

    // Form5 as it opens over default settings, then with a series armed and a refusal shown.
    {
        auto* form5 = new rp::Form5(
            state, [] {}, help, feedback);
        form5->move(40, 40);
        form5->showFaded();
        settle(500);
        ok = save(form5->grab().toImage(), out.filePath("form5.png")) && ok;
        delete form5;
    }
    {
        (void)rp::applySettingsDialog(state, {"8", "1.5", true, "10"});
        rp::setCharMode(state, rp::CharMode::Mixed);
        rp::toggleReverseMode(state);
        auto* form5 = new rp::Form5(
            state, [] {}, help, feedback);
        form5->move(40, 40);
        form5->showFaded();
        settle(500);
        if (auto* box = form5->findChild<QWidget*>(QStringLiteral("Text2"))) {
            box->setProperty("text", QStringLiteral("0"));
        }
        if (auto* button = form5->findChild<QWidget*>(QStringLiteral("Command1"))) {
            QMetaObject::invokeMethod(button, "click");
        }
        settle(100);
        ok = save(form5->grab().toImage(), out.filePath("form5-series-refused.png")) && ok;
        delete form5;
    }

    // Form3 with figures.
    state.correctCount = 17;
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

    QWidget desktop(nullptr, Qt::FramelessWindowHint);
    QLabel pattern(&desktop);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    desktop.setGeometry(screen);
    pattern.setGeometry(0, 0, screen.width(), screen.height());
    pattern.setPixmap(desktopPattern(screen.size()));
    desktop.show();
    settle(200);

    rp::ScriptedDialogs dialogs;
    rp::FakePrinter printer;
    auto* form3 = new rp::Form3(state, dialogs, printer);
    form3->move(80, 60);
    form3->showAndActivate();
    settle(600);
    ok = save(form3->grab().toImage(), out.filePath("form3.png")) && ok;
    const QPoint origin = form3->mapToGlobal(QPoint(0, 0));
    const QImage onScreen =
        QGuiApplication::primaryScreen()
            ->grabWindow(0, origin.x(), origin.y(), form3->width(), form3->height())
            .toImage();
    ok = save(onScreen, out.filePath("form3-on-desktop.png")) && ok;

    dialogs.queueAnswer(rp::Answer::Yes);
    dialogs.queueAnswer(rp::Answer::Yes);
    dialogs.queueInput("今日は集中できました。次は8桁に挑戦！");
    dialogs.queueAnswer(rp::Answer::Ok);
    form3->printResults();
    if (!printer.pages.empty()) {
        ok = save(printer.pages.front(), out.filePath("form3-printed-page.png")) && ok;
    } else {
        ok = false;
    }
    delete form3;
    return ok ? 0 : 1;
}
