// The windows opened from the main window, wired in as the program wires them: every menu item
// opens its window, and an automatic series armed in the detailed settings dialog runs to its end.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <iostream>
#include <sstream>
#include <string>

#include "app/secondary_windows.h"
#include "main_window/main_window_names.h"
#include "settings/settings_dialog.h"
#include "settings/settings_dialog_names.h"
#include "tests/main_window/main_window_rig.h"

using rp::test::MainWindowRig;
namespace name = rp::names::main_window;
namespace settings_names = rp::names::settings_dialog;

// Each private slot is one test case that QtTest runs in order; initTestCase runs once before all
// of them.
class TestSecondaryWindows : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { rp::test::prepareTestApplication(); }

    void everyWindowItemIsEnabled() {
        MainWindowRig rig;
        // Building SecondaryWindows over the main window wires its menu items, and every item
        // listed must then be enabled.
        rp::SecondaryWindows windows(*rig.window);
        for (const char* item :
             {name::kAdvancedOptionsAction, name::kDesignAction, name::kTutorialAction,
              name::kErrorReportAction, name::kSupportAction, name::kVersionCheckAction,
              name::kAboutAction}) {
            QVERIFY2(rig.find<QAction>(item)->isEnabled(), item);
        }
        QVERIFY(rig.find<QPushButton>(name::kResultsButton)->isEnabled());
    }

    // The rig has no system folder, so SecondaryWindows must report that instead of reading files
    // from paths built on an empty folder.
    void missingSystemFolderIsNamedAndNoPathFromTheRootIsRead() {
        MainWindowRig rig;
        QVERIFY(rig.window->systemFolderPath().isEmpty());
        std::ostringstream errors;
        // std::cerr is redirected to a string so the error can be checked; the old buffer is kept
        // to restore it.
        std::streambuf* const standardError = std::cerr.rdbuf(errors.rdbuf());
        { const rp::SecondaryWindows windows(*rig.window); }
        // Restored before any check, because a failing QVERIFY returns from the function and would
        // otherwise leave std::cerr pointing at a destroyed buffer.
        std::cerr.rdbuf(standardError);
        QVERIFY2(errors.str().find("no system folder") != std::string::npos, errors.str().c_str());
        // A path like "/support.conf" would mean the empty folder was joined to a file name and
        // read from the root.
        QVERIFY2(errors.str().find("/support.conf") == std::string::npos, errors.str().c_str());
    }

    void seriesOfTwoRunsToItsEndAndUnticksTheDialog() {
        MainWindowRig rig;
        rp::SecondaryWindows windows(*rig.window);
        rig.showMain();

        rig.find<QAction>(name::kAdvancedOptionsAction)->trigger();
        rp::SettingsDialog* dialog = windows.settingsDialog();
        QVERIFY(dialog != nullptr);
        auto* seriesBox = dialog->findChild<QCheckBox*>(settings_names::kSeriesBox);
        // Ticking the series box arms an automatic series; its length box is shown only while the
        // box is ticked, as the end of this test checks.
        seriesBox->click();
        auto* seriesLengthBox = dialog->findChild<QLineEdit*>(settings_names::kSeriesLengthBox);
        seriesLengthBox->setText(QStringLiteral("2"));
        dialog->findChild<QPushButton*>(settings_names::kOkButton)->click();

        QCOMPARE(rig.find<QLabel>(name::kSeriesModeIndicator)->text(),
                 QStringLiteral("Sub MODE : 自動"));
        // The remaining count starts at the series length, 2.
        QCOMPARE(rig.find<QLabel>(name::kRemainingProblems)->text(), QStringLiteral("2"));

        rig.startAndType();
        rig.click(rig.find<QPushButton>(name::kCheckButton));
        // After a checked answer the pause notice shows; 1000 ms later the next problem begins and
        // the count falls to 1.
        QVERIFY(rig.find<QLabel>(name::kPauseNotice)->isVisible());  // the pause notice
        rig.advance(1000);
        QCOMPARE(rig.find<QLabel>(name::kRemainingProblems)->text(), QStringLiteral("1"));
        QVERIFY(!rig.find<QLabel>(name::kPauseNotice)->isVisible());

        // Advances by the display time, e.g. a box reading "2" gives 2000 ms, so the string has
        // been shown and hidden before the answer is typed.
        rig.advance(
            std::llround(rig.find<QLineEdit>(name::kDisplayTimeBox)->text().toDouble() * 1000));
        auto* answer = rig.find<QLineEdit>(name::kAnswerBox);
        // Types the correct answer, copied from the answer-key label.
        QTest::keyClicks(answer, rig.find<QLabel>(name::kAnswerKey)->text());
        rig.click(rig.find<QPushButton>(name::kCheckButton));
        QVERIFY(!rig.find<QLabel>(name::kPauseNotice)->isVisible());
        rig.advance(1000);

        // After the last pause the series is over and the indicator returns to manual mode.
        QCOMPARE(rig.find<QLabel>(name::kSeriesModeIndicator)->text(),
                 QStringLiteral("Sub MODE : 手動"));
        // The test expects the stored series length to read "1" once the series ends, with both
        // answers counted correct.
        QCOMPARE(rig.window->state().settings.seriesLength, std::string("1"));
        QCOMPARE(rig.window->state().correctCount, 2);
        // The dialog closed on OK; the series end touched it again, so it exists, unticked.
        rp::SettingsDialog* touched = windows.settingsDialog();
        QVERIFY(touched != nullptr);
        QVERIFY(!touched->findChild<QCheckBox*>(settings_names::kSeriesBox)->isChecked());
        QVERIFY(!touched->findChild<QLineEdit*>(settings_names::kSeriesLengthBox)
                     ->isVisibleTo(touched));
    }

    void checkBoxesFollowTheMainWindow() {
        MainWindowRig rig;
        rp::SecondaryWindows windows(*rig.window);
        rig.showMain();
        rig.find<QAction>(name::kAdvancedOptionsAction)->trigger();
        // Clicking the main window's box while the dialog is open leaves the dialog's mirror
        // unticked; clicking the mirror then ticks the main box, so syncing runs both ways.
        rig.find<QCheckBox>(name::kShowRemainingDigitsBox)->click();
        auto* mirrored =
            windows.settingsDialog()->findChild<QCheckBox*>(settings_names::kRemainingDigitsBox);
        QVERIFY(!mirrored->isChecked());
        mirrored->click();
        QVERIFY(rig.find<QCheckBox>(name::kShowRemainingDigitsBox)->isChecked());
    }

    void designWindowSwitchesTheBackground() {
        MainWindowRig rig;
        rp::SecondaryWindows windows(*rig.window);
        rig.showMain();
        rig.find<QAction>(name::kDesignAction)->trigger();
        // The design window's options are found under the main window, so that window is created
        // as its child.
        auto* fire = rig.window->findChild<QRadioButton*>(QStringLiteral("Option5"));
        QVERIFY(fire != nullptr);
        fire->click();
        // Choosing option 5 hides image 1, shows image 4 and sets the design number to 5.
        QVERIFY(!rig.window->image(1)->isVisibleTo(rig.window.get()));
        QVERIFY(rig.window->image(4)->isVisibleTo(rig.window.get()));
        QCOMPARE(rig.window->designNumber(), 5);
    }

    void tutorialItemReportsAMissingPage() {
        MainWindowRig rig;
        rp::SecondaryWindows windows(*rig.window);
        rig.showMain();
        rig.find<QAction>(name::kTutorialAction)->trigger();
        // With no help page available, the shell opens nothing and a message reports the error
        // instead.
        QVERIFY(rig.shell.opened().empty());
        QVERIFY(!rig.dialogs.asked().empty());
        QCOMPARE(rig.dialogs.asked().back().text, std::string("Helpview error (no html)"));
    }
};

// QTEST_MAIN provides main(), creating the application and running every slot; the moc include is
// needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestSecondaryWindows)
#include "tst_secondary_windows.moc"
