/*
 * Builds the main window Form1 for tests from services that the rig holds as members, and drives
 * it with synthetic mouse and key input sent to the window handle. Widget positions are mapped
 * into form coordinates, so clicks and moves land where a user's would. showMain must come before
 * any input, because events only reach an exposed window.
 */
#include "tests/gui/form1_rig.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "shell/ui/form4.h"
#include "shell/ui/recallpad_program.h"

namespace rp::testing {

// The core instance must be a full QApplication: prepareApplication takes one, and qobject_cast
// gives null for any other kind.
void prepareTestApplication() {
    prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

Form1Rig::Form1Rig() {
    // The timers object supplies the clock and also serves as the timer service. The end-program
    // callback only counts its calls, so tests can see that the program asked to end.
    Form1Services services{timers.clock(),
                           random,
                           feedback,
                           dialogs,
                           shell,
                           timers,
                           help,
                           [] { return QStringLiteral("/opt/recallpad/share/recallpad"); },
                           [this] { ++endProgramCalls; },
                           QIcon()};
    form = std::make_unique<Form1>(std::move(services));
}

Form1Rig::~Form1Rig() {
    // The form goes first and its deferred deletions are flushed. Widgets it scheduled with
    // deleteLater are then gone before the rig's member services are destroyed.
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Form1Rig::showMain() {
    form->show();
    form->activateWindow();
    // qFatal stops the whole test run, because input to a window that was never exposed would be
    // lost.
    if (!QTest::qWaitForWindowExposed(form.get())) {
        qFatal("main window not exposed");
    }
}

QPoint Form1Rig::centreOf(QWidget* widget) const {
    return widget->mapTo(form.get(), widget->rect().center());
}

void Form1Rig::click(QWidget* widget) const {
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, centreOf(widget));
}

void Form1Rig::hover(QWidget* widget) const { moveTo(centreOf(widget)); }

void Form1Rig::moveTo(QPoint windowPos) const { QTest::mouseMove(form->windowHandle(), windowPos); }

QString Form1Rig::helpText() const { return help.window() ? help.window()->text() : QString(); }

void Form1Rig::startAndType(const QString* answer) {
    click(find<QPushButton>("Command1"));
    // Text2 holds the display time in seconds as a decimal, so "1.5" advances the timers by 1500
    // ms before typing starts.
    advance(std::llround(find<QLineEdit>("Text2")->text().toDouble() * 1000));
    auto* text3 = find<QLineEdit>("Text3");
    text3->setFocus();
    // When Label41 ends in "ON", the expected key is read from Label42, otherwise from Label5.
    // With a null answer that key is typed, so the answer given is the correct one.
    const bool reverse = find<QLabel>("Label41")->text().endsWith(QLatin1String("ON"));
    const QString key = find<QLabel>(reverse ? "Label42" : "Label5")->text();
    QTest::keyClicks(text3, answer != nullptr ? *answer : key);
}

}  // namespace rp::testing
