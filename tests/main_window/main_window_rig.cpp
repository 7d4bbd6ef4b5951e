/*
 * Builds the real main window over fake platform services (a virtual timer bank that also serves
 * as its clock, seeded random numbers, recorded feedback, scripted dialogs, a recording shell and
 * a help-window controller), so tests drive it only by synthesized mouse and key events and move
 * time only through advance(). The mouse helpers map a widget's centre into window coordinates
 * because QTest posts mouse events to the top-level QWindow, not to the widget. The destructor
 * deletes the window first and then flushes deferred deletions before the fakes themselves go.
 */
#include "tests/main_window/main_window_rig.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "main_window/help_window.h"
#include "widgets/application_look.h"

namespace rp::test {

// The look is applied to the running application object, so the test program must have created a
// QApplication, as QTEST_MAIN does for widget tests.
void prepareTestApplication() {
    prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

MainWindowRig::MainWindowRig() {
    // The clock is taken from the same timer bank that fires the timers, so displayed times and
    // timer expiries move together under advance(); ending the program only counts calls, so a
    // test can check that it was asked for without the process quitting.
    MainWindowServices services{timers.clock(),
                                random,
                                feedback,
                                dialogs,
                                shell,
                                timers,
                                help,
                                [] { return QStringLiteral("/opt/recallpad/share/recallpad"); },
                                [this] { ++endProgramCalls; },
                                QIcon()};
    window = std::make_unique<MainWindow>(std::move(services));
}

MainWindowRig::~MainWindowRig() {
    // Processing DeferredDelete afterwards destroys objects scheduled with deleteLater during the
    // test, before the next test builds a new rig.
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void MainWindowRig::showMain() {
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        qFatal("main window not exposed");
    }
}

QPoint MainWindowRig::centreOf(QWidget* widget) const {
    return widget->mapTo(window.get(), widget->rect().center());
}

void MainWindowRig::click(QWidget* widget) const {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, centreOf(widget));
}

void MainWindowRig::hover(QWidget* widget) const { moveTo(centreOf(widget)); }

void MainWindowRig::moveTo(QPoint windowPos) const {
    QTest::mouseMove(window->windowHandle(), windowPos);
}

QString MainWindowRig::helpText() const {
    return help.window() ? help.window()->text() : QString();
}

void MainWindowRig::startAndType(const QString* answer) {
    namespace name = names::main_window;
    click(find<QPushButton>(name::kStartButton));
    // Waits exactly the display time shown in the box: the text 2.5 becomes llround(2.5 * 1000) =
    // 2500 ms of virtual time, so the problem has left its display phase before anything is typed.
    advance(std::llround(find<QLineEdit>(name::kDisplayTimeBox)->text().toDouble() * 1000));
    auto* answerBox = find<QLineEdit>(name::kAnswerBox);
    answerBox->setFocus();
    // Reverse mode is read from the indicator text, as a user would, so the key typed matches what
    // the window expects in either mode.
    const bool reverse =
        find<QLabel>(name::kReverseModeIndicator)->text().endsWith(QLatin1String("ON"));
    const QString key = find<QLabel>(reverse ? name::kReversedKey : name::kAnswerKey)->text();
    QTest::keyClicks(answerBox, answer != nullptr ? *answer : key);
}

}  // namespace rp::test
