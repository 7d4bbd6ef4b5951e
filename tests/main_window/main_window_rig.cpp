#include "tests/main_window/main_window_rig.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "main_window/help_window.h"
#include "widgets/application_look.h"

namespace rp::test {

void prepareTestApplication() {
    prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

MainWindowRig::MainWindowRig() {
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
    form = std::make_unique<MainWindow>(std::move(services));
}

MainWindowRig::~MainWindowRig() {
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void MainWindowRig::showMain() {
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowExposed(form.get())) {
        qFatal("main window not exposed");
    }
}

QPoint MainWindowRig::centreOf(QWidget* widget) const {
    return widget->mapTo(form.get(), widget->rect().center());
}

void MainWindowRig::click(QWidget* widget) const {
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, centreOf(widget));
}

void MainWindowRig::hover(QWidget* widget) const { moveTo(centreOf(widget)); }

void MainWindowRig::moveTo(QPoint windowPos) const {
    QTest::mouseMove(form->windowHandle(), windowPos);
}

QString MainWindowRig::helpText() const {
    return help.window() ? help.window()->text() : QString();
}

void MainWindowRig::startAndType(const QString* answer) {
    click(find<QPushButton>("Command1"));
    advance(std::llround(find<QLineEdit>("Text2")->text().toDouble() * 1000));
    auto* text3 = find<QLineEdit>("Text3");
    text3->setFocus();
    const bool reverse = find<QLabel>("Label41")->text().endsWith(QLatin1String("ON"));
    const QString key = find<QLabel>(reverse ? "Label42" : "Label5")->text();
    QTest::keyClicks(text3, answer != nullptr ? *answer : key);
}

}  // namespace rp::test
