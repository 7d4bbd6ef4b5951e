// Start-up time line, splash, menu bar and the end of the program.

#include <QAction>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "app/recallpad_program.h"
#include "main_window/help_window.h"
#include "main_window/main_window_names.h"
#include "main_window/splash_window.h"
#include "main_window/splash_window_names.h"
#include "tests/main_window/main_window_rig.h"

using rp::test::MainWindowRig;
namespace name = rp::names::main_window;
namespace splash_name = rp::names::splash_window;

namespace {

// Destroys the objects queued with deleteLater now, so that checks expecting splash() to return
// null see the splash already gone.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Checks that the help window exists before asking whether it is visible, because before 0.9 s
// there may be no window to ask.
bool helpShown(const MainWindowRig& rig) {
    return rig.help.window() && rig.help.window()->isVisible();
}

}  // namespace

class StartupAndMenus : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { rp::test::prepareTestApplication(); }

    // Steps the clock to one millisecond short of each mark and then onto it. At 0.9 s the help
    // window appears while the splash stays. At 1.8 s the splash is gone, the main window is shown
    // and the start-up timer has stopped.
    void startUpTimeLine() {
        MainWindowRig rig;
        rig.window->load();
        QVERIFY(rig.window->splash() != nullptr);
        QVERIFY(rig.window->splash()->isVisible());
        QVERIFY(!rig.window->isVisible());
        QVERIFY(!helpShown(rig));
        QCOMPARE(rig.window->systemFolderPath(), QStringLiteral("/opt/recallpad/share/recallpad"));
        rig.advance(899);
        QVERIFY(!helpShown(rig));
        rig.advance(1);  // 0.9 s
        QVERIFY(helpShown(rig));
        QVERIFY(rig.window->splash()->isVisible());
        QVERIFY(!rig.window->isVisible());
        rig.advance(899);
        QVERIFY(!rig.window->isVisible());
        rig.advance(1);  // 1.8 s
        flushDeletes();
        QVERIFY(rig.window->splash() == nullptr);
        QVERIFY(rig.window->isVisible());
        QVERIFY(helpShown(rig));
        QCOMPARE(rig.find<QLabel>(name::kScore)->text(), QStringLiteral("0"));
        QVERIFY(!rig.timers.isRunning(rp::TimerId::StartUp));
        QVERIFY(rig.find<QAction>(name::kHelpWindowAction)->isChecked());
    }

    // A key press at 500 ms removes the splash at once, but the timeline keeps its marks. The help
    // window still appears at 500 + 399 + 1 = 900 ms and the main window at 1800 ms, and the
    // program is not ended.
    void keyClosesTheSplashButNotTheTimeLine() {
        MainWindowRig rig;
        rig.window->load();
        rig.advance(500);
        QTest::keyClick(rig.window->splash(), Qt::Key_A);
        flushDeletes();
        QVERIFY(rig.window->splash() == nullptr);
        rig.advance(399);
        QVERIFY(!helpShown(rig));
        QVERIFY(!rig.window->isVisible());
        rig.advance(1);
        QVERIFY(helpShown(rig));
        rig.advance(900);
        QVERIFY(rig.window->isVisible());
        QCOMPARE(rig.endProgramCalls, 0);
    }

    // The splash has a fixed 492 x 283 size and an opacity between 0.78 and 0.79. Clicks on each
    // named label leave it open. Only a click inside the frame, 12 px in from its left and bottom
    // edges, closes it.
    void onlyTheFreeFrameAreaClosesTheSplash() {
        MainWindowRig rig;
        rig.window->load();
        rp::SplashWindow* splash = rig.window->splash();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QCOMPARE(splash->size(), QSize(492, 283));
        QVERIFY(splash->windowOpacity() > 0.78 && splash->windowOpacity() < 0.79);
        for (const char* name : {splash_name::kCompanyProduct, splash_name::kProductName,
                                 splash_name::kPlatform, splash_name::kVersion,
                                 splash_name::kCompany, splash_name::kLogo, splash_name::kBanner}) {
            auto* label = splash->findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY2(label != nullptr, name);
            // The click is sent to the splash's native window at a point mapped into splash
            // coordinates, so it goes through the window the way a real click would.
            QTest::mouseClick(splash->windowHandle(), Qt::LeftButton, {},
                              label->mapTo(splash, label->rect().center()));
            QVERIFY2(rig.window->splash() != nullptr && splash->isVisible(), name);
        }
        QCOMPARE(splash->findChild<QLabel*>(QString::fromLatin1(splash_name::kProductName))->text(),
                 QStringLiteral("Zentravo 2.81j"));
        QCOMPARE(splash->findChild<QLabel*>(QString::fromLatin1(splash_name::kVersion))->text(),
                 QStringLiteral("Version 2.81.1000"));
        QCOMPARE(splash->findChild<QLabel*>(QString::fromLatin1(splash_name::kCompany))->text(),
                 QStringLiteral("Group :   Veltrane"));
        auto* frame = splash->findChild<QWidget*>(QString::fromLatin1(splash_name::kFrame));
        QTest::mouseClick(splash->windowHandle(), Qt::LeftButton, {},
                          frame->mapTo(splash, QPoint(12, frame->height() - 12)));
        flushDeletes();
        QVERIFY(rig.window->splash() == nullptr);
    }

    // Checks each menu's name, caption and item order against the table. An empty caption marks a
    // separator. Some items start disabled and become enabled only once an opener is registered
    // for them.
    void menuBarHasEveryItem() {
        MainWindowRig rig;
        struct Item {
            const char* name;
            const char* caption;
            QKeySequence keys;
            bool enabled;
        };
        const struct {
            const char* menu;
            const char* caption;
            std::vector<Item> items;
        } menus[] = {
            {"operation",
             "操作",
             {{"start", "開始", Qt::Key_F5, true},
              {"journal", "学習記録...", QKeySequence(Qt::CTRL | Qt::Key_J), false},
              {"close", "閉じる", QKeySequence(Qt::CTRL | Qt::Key_C), true}}},
            {"optionsm",
             "オプション",
             {{"advaoptions", "詳細設定...", QKeySequence(Qt::CTRL | Qt::Key_O), false},
              {"design", "デザイン変更...", QKeySequence(Qt::CTRL | Qt::Key_T), false},
              {"l1", "", QKeySequence(), true},
              {"default", "初期値", QKeySequence(Qt::CTRL | Qt::Key_D), true},
              {"allclears", "全クリア", QKeySequence(Qt::CTRL | Qt::Key_A), true}}},
            {"help",
             "ヘルプ",
             {{"helpwindow", "ヘルプウィンドウ", QKeySequence(Qt::CTRL | Qt::Key_H), true},
              {"abouthelp", "ヘルプウィンドウについて", QKeySequence(), true},
              {"l", "", QKeySequence(), true},
              {"ch", "チュートリアル...", Qt::Key_F1, false},
              {"l4", "", QKeySequence(), true},
              {"error1", "エラー報告...", QKeySequence(Qt::CTRL | Qt::Key_E), false},
              {"support", "サポート情報", QKeySequence(Qt::CTRL | Qt::Key_S), false},
              {"l6", "", QKeySequence(), true},
              {"version", "最新バージョンチェック...", Qt::Key_F12, false},
              {"l2", "", QKeySequence(), true},
              {"aboutzt", "Zentravoについて", QKeySequence(Qt::CTRL | Qt::Key_V), false}}}};
        // Exactly three top-level entries, in table order.
        const QList<QAction*> top = rig.window->menuBar()->actions();
        QCOMPARE(top.size(), 3);
        for (std::size_t m = 0; m < 3; ++m) {
            // The casts are there because QList indexes with qsizetype.
            QMenu* menu = top.at(static_cast<qsizetype>(m))->menu();
            QCOMPARE(menu->objectName(), QString::fromLatin1(menus[m].menu));
            QCOMPARE(menu->title(), QString::fromUtf8(menus[m].caption));
            const QList<QAction*> actions = menu->actions();
            QCOMPARE(actions.size(), static_cast<qsizetype>(menus[m].items.size()));
            for (std::size_t i = 0; i < menus[m].items.size(); ++i) {
                const Item& want = menus[m].items[i];
                QAction* action = actions.at(static_cast<qsizetype>(i));
                QCOMPARE(action->objectName(), QString::fromLatin1(want.name));
                QCOMPARE(action->isSeparator(), want.caption[0] == '\0');
                QCOMPARE(action->text(), QString::fromUtf8(want.caption));
                QCOMPARE(action->shortcut(), want.keys);
                QCOMPARE(action->isEnabled(), want.enabled);
            }
        }
        QVERIFY(rig.find<QAction>(name::kHelpWindowAction)->isCheckable());
        // Registering any callable as the opener is enough to enable the matching item.
        rig.window->setOpener(rp::Opener::About, [] {});
        QVERIFY(rig.find<QAction>(name::kAboutAction)->isEnabled());
        rig.window->setOpener(rp::Opener::Journal, [] {});
        QVERIFY(rig.find<QAction>(name::kJournalAction)->isEnabled());
        // Every accelerator belongs to one item only.
        QList<QKeySequence> shortcuts;
        // findChildren searches recursively, so the actions of all three menus are gathered. Any
        // shortcut seen twice fails with that shortcut's text.
        for (const QAction* action : rig.window->menuBar()->findChildren<QAction*>()) {
            if (!action->shortcut().isEmpty()) {
                QVERIFY2(!shortcuts.contains(action->shortcut()),
                         qPrintable(action->shortcut().toString()));
                shortcuts << action->shortcut();
            }
        }
    }

    // The opened counter adds a different power of ten per opener. Design triggered before the
    // window is shown adds 1, the results button adds 10, giving 11. The journal item, triggered
    // while a problem runs, adds 100, giving 111.
    void openersRunFromTheirItems() {
        MainWindowRig rig;
        int opened = 0;
        rig.window->setOpener(rp::Opener::Design, [&opened] { ++opened; });
        rig.window->setOpener(rp::Opener::Results, [&opened] { opened += 10; });
        // The design item works even before the main window is shown.
        rig.find<QAction>(name::kDesignAction)->trigger();
        rig.showMain();
        rig.click(rig.find<QPushButton>(name::kResultsButton));
        QCOMPARE(opened, 11);
        // Hidden with the options menu while a problem runs; the journal stays at hand.
        rig.window->setOpener(rp::Opener::Journal, [&opened] { opened += 100; });
        rig.click(rig.find<QPushButton>(name::kStartButton));
        QVERIFY(!rig.find<QAction>(name::kDesignAction)->isEnabled());
        QVERIFY(rig.find<QAction>(name::kJournalAction)->isEnabled());
        rig.find<QAction>(name::kJournalAction)->trigger();
        QCOMPARE(opened, 111);
    }

    // Ctrl+C in the answer box asks the quit question instead of acting on the typed text.
    // Answering No keeps the text, the window and the program. Answering Yes ends the program
    // exactly once.
    void ctrlCWhileTypingAsksToQuit() {
        MainWindowRig rig;
        rig.showMain();
        rig.startAndType();
        auto* answerBox = rig.find<QLineEdit>(name::kAnswerBox);
        const QString typed = answerBox->text();
        rig.dialogs.queueAnswer(rp::Answer::No);
        QTest::keyClick(answerBox, Qt::Key_C, Qt::ControlModifier);
        // Exactly one question was asked after the first Ctrl+C.
        QCOMPARE(rig.dialogs.asked().size(), std::size_t{1});
        QCOMPARE(rig.dialogs.asked()[0].text, std::string("Zentravoを終了してもよろしいですか"));
        QCOMPARE(rig.dialogs.asked()[0].title, std::string("確認"));
        QCOMPARE(rig.dialogs.asked()[0].buttons, rp::Buttons::YesNo);
        QCOMPARE(answerBox->text(), typed);
        QCOMPARE(rig.endProgramCalls, 0);
        QVERIFY(rig.window->isVisible());
        rig.dialogs.queueAnswer(rp::Answer::Yes);
        QTest::keyClick(answerBox, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(rig.endProgramCalls, 1);
    }

    void hiddenOptionsMenuTakesNoAccelerator() {
        MainWindowRig rig;
        rig.showMain();
        rig.click(rig.find<QPushButton>(name::kStartButton));
        // Ctrl+A and Ctrl+D are the all-clear and defaults shortcuts. With the options menu hidden
        // neither of them acts, so no question is asked.
        QTest::keyClick(rig.find<QLineEdit>(name::kAnswerBox), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(rig.find<QLineEdit>(name::kAnswerBox), Qt::Key_D, Qt::ControlModifier);
        QVERIFY(rig.dialogs.asked().empty());
        // The clear button stays available and ends the problem.
        rig.dialogs.queueAnswer(rp::Answer::Yes);
        // The clear button stays usable during the problem, and with Yes queued it ends the
        // problem, which brings Start back.
        rig.click(rig.find<QPushButton>(name::kClearButton));
        QVERIFY(rig.find<QPushButton>(name::kStartButton)->isVisible());
    }

    // close() ends the program exactly once and asks nothing.
    void closingTheMainWindowEndsTheProgramWithoutAQuestion() {
        MainWindowRig rig;
        rig.showMain();
        rig.window->close();
        QCOMPARE(rig.endProgramCalls, 1);
        QVERIFY(rig.dialogs.asked().empty());
    }

    // QTRY_VERIFY keeps running the event loop until the condition holds, so the real timers can
    // fire.
    void realProgramStartsUpOnItsOwn() {
        // The shipped assembly with real timers: splash first, then help and main window.
        rp::RecallpadProgram program;
        program.start();
        QTRY_VERIFY(program.mainWindow() != nullptr);
        QVERIFY(program.mainWindow()->splash() != nullptr);
        QVERIFY(!program.mainWindow()->isVisible());
        // The five-second timeout is longer than QTRY's default, which leaves room for the
        // start-up timeline on real timers.
        QTRY_VERIFY_WITH_TIMEOUT(program.mainWindow()->isVisible(), 5000);
        QVERIFY(program.help().window() && program.help().window()->isVisible());
        flushDeletes();
        QVERIFY(program.mainWindow()->splash() == nullptr);
        QCOMPARE(
            program.mainWindow()->findChild<QLabel*>(QString::fromLatin1(name::kScore))->text(),
            QStringLiteral("0"));
    }

    void closingTheMainWindowEndsTheProgramWhileAWindowSlidesOut() {
        // The version check window answers a close with its slide out; closing the main window
        // (here from inside another event loop, as the quit question's Yes does) still ends the
        // program at once.
        rp::RecallpadProgram program;
        program.start();
        QTRY_VERIFY_WITH_TIMEOUT(
            program.mainWindow() != nullptr && program.mainWindow()->isVisible(), 5000);
        program.mainWindow()
            ->findChild<QAction*>(QString::fromLatin1(name::kVersionCheckAction))
            ->trigger();
        // The version check window is found by its object name among the main window's children.
        QWidget* versionWindow =
            program.mainWindow()->findChild<QWidget*>(QStringLiteral("Form10"));
        QVERIFY(versionWindow != nullptr && versionWindow->isVisible());
        // 600 ms lets the window finish sliding in before the close.
        QTest::qWait(600);  // slid in
        // Runs once the application loop below starts. It opens a nested loop, and the main window
        // is closed from inside that nested loop after 10 ms.
        QTimer::singleShot(0, program.mainWindow(), [&program] {
            QEventLoop nested;
            QTimer::singleShot(10, program.mainWindow(),
                               [&program] { program.mainWindow()->close(); });
            nested.exec();
        });
        // If closing does not end the loop within five seconds, this timer exits it with 1, so a
        // hang fails the comparison instead of blocking.
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
        stuck.start(5000);
        // Passes only if closing the main window makes the application loop return 0.
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    // Equal minimum and maximum sizes, together with the absence of minimize and maximize buttons,
    // keep the window at its fixed frame.
    void windowFrame() {
        MainWindowRig rig;
        rig.showMain();
        QCOMPARE(rig.window->windowTitle(), QStringLiteral("Zentravo 2.81j"));
        QCOMPARE(rig.find<QWidget>(name::kClient)->size(), QSize(634, 342));
        QCOMPARE(rig.window->minimumSize(), rig.window->maximumSize());
        QVERIFY(!(rig.window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(rig.window->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Controls at their designed places (twips / 15).
        QCOMPARE(rig.find<QWidget>(name::kProblemDisplay)->geometry(), QRect(38, 112, 533, 25));
        QCOMPARE(rig.find<QWidget>(name::kStartButton)->geometry(), QRect(232, 192, 145, 25));
        QCOMPARE(rig.find<QWidget>(name::kCharModeIndicator)->geometry(), QRect(424, 8, 195, 15));
        // The pictures are 640 x 480; the client area shows their top-left part.
        QCOMPARE(rig.find<QWidget>(name::kBackgrounds[0])->geometry(), QRect(0, 0, 640, 480));
        // The design number label reads 2 after showMain, and the system folder label stays
        // hidden.
        QCOMPARE(rig.find<QLabel>(name::kDesignNumber)->text(), QStringLiteral("2"));
        QVERIFY(!rig.find<QLabel>(name::kSystemFolder)->isVisible());
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because this Q_OBJECT class is declared in
// a .cpp file.
QTEST_MAIN(StartupAndMenus)
#include "tst_startup_and_menus.moc"
