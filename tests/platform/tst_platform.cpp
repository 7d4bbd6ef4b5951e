// The Qt platform layer: shell targets, dialogs fake, system folder and the real timer bank.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "main_window/main_window_names.h"
#include "platform/qt/deadline_timer.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_timer_bank.h"
#include "platform/qt/system_folder.h"
#include "tests/main_window/main_window_rig.h"

using rp::QtTimerBank;
using rp::TimerId;

namespace {

// Builds a timer table in which only the given timer has an interval and generation; every other
// entry stays zeroed, so it looks stopped.
rp::test::VirtualTime::Timers running(TimerId id, int intervalMs, std::uint64_t generation = 1) {
    rp::test::VirtualTime::Timers timers{};
    auto& timer = timers.at(static_cast<std::size_t>(id));
    timer.intervalMs = intervalMs;
    timer.generation = generation;
    return timers;
}

}  // namespace

class Platform : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { rp::test::prepareTestApplication(); }

    // Only http, https and mailto targets become web addresses; anything else, javascript:
    // included, is treated as a local file path, and a blank in the path is kept.
    void shellTargets_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("web page") << "http://example.invalid/vlt/index.htm"
                                  << QUrl(QStringLiteral("http://example.invalid/vlt/index.htm"));
        QTest::newRow("secure page")
            << "https://example.invalid/" << QUrl(QStringLiteral("https://example.invalid/"));
        QTest::newRow("mail") << "mailto:help@example.invalid"
                              << QUrl(QStringLiteral("mailto:help@example.invalid"));
        QTest::newRow("local path with blank")
            << "/usr/share/recallpad/vlthlp/index 1.htm"
            << QUrl::fromLocalFile(QStringLiteral("/usr/share/recallpad/vlthlp/index 1.htm"));
        QTest::newRow("other scheme stays a path")
            << "javascript:alert(1)" << QUrl::fromLocalFile(QStringLiteral("javascript:alert(1)"));
    }
    void shellTargets() {
        QFETCH(QString, target);
        QFETCH(QUrl, url);
        QCOMPARE(rp::shellTargetUrl(target.toStdString()), url);
    }

    // With nothing queued, a YesNo box answers No, an OkCancel box answers Cancel and an input box
    // returns empty. All five calls are recorded, and entry 2 is the first input, which kept its
    // default text "d".
    void scriptedDialogsAnswerAsClosedWhenEmpty() {
        rp::test::ScriptedDialogs dialogs;
        QCOMPARE(dialogs.message("q", "t", rp::Buttons::YesNo), rp::Answer::No);
        QCOMPARE(dialogs.message("q", "", rp::Buttons::OkCancel), rp::Answer::Cancel);
        QCOMPARE(dialogs.input("p", "", "d"), std::string());
        dialogs.queueAnswer(rp::Answer::Yes);
        dialogs.queueInput("typed");
        QCOMPARE(dialogs.message("q", "", rp::Buttons::YesNo), rp::Answer::Yes);
        QCOMPARE(dialogs.input("p", "", ""), std::string("typed"));
        QCOMPARE(dialogs.asked().size(), std::size_t{5});
        QVERIFY(dialogs.asked()[2].input);
        QCOMPARE(dialogs.asked()[2].defaultText, std::string("d"));
    }

    void realBoxGoneWithItsWindowCountsAsClosed() {
        // A box is centred over the active window; when that window is deleted while the box
        // waits (it was fading out as the box opened), the box goes with it and counts as closed.
        rp::QtDialogs dialogs("title");
        for (const bool input : {false, true}) {
            QPointer<QWidget> window = new QWidget;
            window->show();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            // The window is deleted 50 ms in, while the box below is already waiting in its own
            // event loop.
            QTimer::singleShot(50, window, [&window] { window->deleteLater(); });
            // Should the box outlive its window, it is closed after a while instead of hanging.
            QTimer::singleShot(3000, [] {
                if (QWidget* box = QApplication::activeModalWidget()) {
                    box->close();
                }
            });
            if (input) {
                QCOMPARE(dialogs.input("p", "t", "typed"), std::string());
            } else {
                QCOMPARE(dialogs.message("q", "t", rp::Buttons::YesNo), rp::Answer::No);
            }
            // The window really was deleted, so the answer above came from a box whose window had
            // gone.
            QVERIFY(window.isNull());
        }
    }

    // The system folder is found only when share/recallpad exists beside the program's folder, and
    // it is returned as a canonical path without "..". The folder is removed before and after so
    // that leftovers from other runs do not matter.
    void systemFolderBesideTheProgram() {
        const QString folder =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../share/recallpad");
        QDir(folder).removeRecursively();
        QCOMPARE(rp::systemFolderPath(), QString());
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(rp::systemFolderPath(), QDir(folder).canonicalPath());
        QVERIFY(!rp::systemFolderPath().contains(QLatin1String("..")));
        QDir(folder).removeRecursively();
    }

    void deadlineTimerFiresAtItsDeadline() {
        rp::DeadlineTimer timer;
        int ticks = 0;
        connect(&timer, &rp::DeadlineTimer::timeout, this, [&ticks] { ++ticks; });
        QElapsedTimer clock;
        clock.start();
        // The first timeout is due at the deadline, 30 ms from now, and later ones follow every 30
        // ms.
        timer.start(std::chrono::steady_clock::now() + std::chrono::milliseconds(30),
                    std::chrono::milliseconds(30));
        QTRY_COMPARE(ticks, 1);
        QVERIFY(clock.elapsed() >= 30);
        QTRY_VERIFY(ticks >= 2);
        timer.stop();
        const int stopped = ticks;
        QTest::qWait(80);
        // After stop, 80 ms pass without another tick.
        QCOMPARE(ticks, stopped);
    }

    // The display timer does not begin counting until displayPainted: 60 ms is three times its 20
    // ms interval, yet no tick comes before the paint.
    void displayTimerWaitsForThePaint() {
        QtTimerBank bank;
        int ticks = 0;
        // Like the engine, the first tick stops the display timer.
        bank.setTickHandler([&ticks, &bank](TimerId id) {
            ticks += id == TimerId::EndOfDisplay;
            // Interval 0 under a new generation stops the timer, so the handler lets exactly one
            // tick through.
            bank.follow(running(TimerId::EndOfDisplay, 0, 2));
        });
        bank.follow(running(TimerId::EndOfDisplay, 20));
        QTest::qWait(60);
        QCOMPARE(ticks, 0);
        QVERIFY(bank.isRunning(TimerId::EndOfDisplay));
        QElapsedTimer clock;
        clock.start();
        bank.displayPainted();
        QTRY_COMPARE(ticks, 1);
        QVERIFY(clock.elapsed() >= 20);
        QTest::qWait(60);
        QCOMPARE(ticks, 1);
        QVERIFY(!bank.isRunning(TimerId::EndOfDisplay));
    }

    // Without any paint the display timer still ends, counting from when it was followed: at least
    // 300 ms later, and the wait allows up to 2000 ms.
    void displayTimerCountsFromTheStringWhenNoPaintComes() {
        QtTimerBank bank;
        int ticks = 0;
        bank.setTickHandler([&ticks, &bank](TimerId) {
            ++ticks;
            bank.follow(running(TimerId::EndOfDisplay, 0, 2));
        });
        QElapsedTimer clock;
        clock.start();
        bank.follow(running(TimerId::EndOfDisplay, 300));
        QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 2000);
        QVERIFY(clock.elapsed() >= 300);
    }

    void otherTimersRestartOnANewGeneration() {
        QtTimerBank bank;
        int ticks = 0;
        bank.setTickHandler([&ticks](TimerId id) { ticks += id == TimerId::SeriesPause; });
        bank.follow(running(TimerId::SeriesPause, 80, 1));
        QTest::qWait(50);
        // The same interval under a new generation starts over: the tick is due at 50 + 80 = 130
        // ms, so none has come by 100 ms.
        bank.follow(running(TimerId::SeriesPause, 80, 2));  // restarts the full interval
        QTest::qWait(50);
        QCOMPARE(ticks, 0);
        QTRY_COMPARE(ticks, 1);
        // The remaining-characters timer is never polled.
        QtTimerBank other;
        other.follow(running(TimerId::RemainingDigits, 1));
        // Even a 1 ms interval does not make the remaining-digits timer run in the bank.
        QVERIFY(!other.isRunning(TimerId::RemainingDigits));
    }

    void realWindowEndsTheDisplayOnItsOwn() {
        // The real bank in the real window: the display's countdown starts from the string's paint.
        QtTimerBank bank;
        rp::test::MainWindowRig rig;
        // Every service comes from the rig's doubles except the timer bank, which is the real one.
        rp::MainWindowServices services{
            rig.timers.clock(), rig.random, rig.feedback, rig.dialogs, rig.shell, bank,
            rig.help,           {},         {},           QIcon()};
        rp::MainWindow window(std::move(services));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        namespace name = rp::names::main_window;
        auto* displayTimeBox =
            window.findChild<QLineEdit*>(QString::fromLatin1(name::kDisplayTimeBox));
        displayTimeBox->selectAll();
        // 0.05 s keeps the wait short, while the 2000 ms limit below leaves room for a slow first
        // paint.
        QTest::keyClicks(displayTimeBox, QStringLiteral("0.05"));
        window.findChild<QPushButton*>(QString::fromLatin1(name::kStartButton))->click();
        auto* display = window.findChild<QLabel*>(QString::fromLatin1(name::kProblemDisplay));
        QVERIFY(display->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!display->isVisible(), 2000);
        QVERIFY(
            window.findChild<QPushButton*>(QString::fromLatin1(name::kCheckButton))->isVisible());
    }
};

QTEST_MAIN(Platform)
#include "tst_platform.moc"
