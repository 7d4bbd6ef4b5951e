// The windows opened from the main window, wired in as the program wires them: every menu item
// opens its window, and an automatic series armed in the detailed settings dialog runs to its end.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/secondary_windows.h"
#include "settings/settings_dialog.h"
#include "settings/settings_dialog_names.h"
#include "tests/main_window/main_window_rig.h"

using rp::test::MainWindowRig;
namespace settings_names = rp::names::settings_dialog;

class TestSecondaryWindows : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { rp::test::prepareTestApplication(); }

    void everyWindowItemIsEnabled() {
        MainWindowRig rig;
        rp::SecondaryWindows windows(*rig.form);
        for (const char* name :
             {"advaoptions", "design", "ch", "error1", "support", "version", "aboutzt"}) {
            QVERIFY2(rig.find<QAction>(name)->isEnabled(), name);
        }
        QVERIFY(rig.find<QPushButton>("Command4")->isEnabled());
    }

    void seriesOfTwoRunsToItsEndAndUnticksTheDialog() {
        MainWindowRig rig;
        rp::SecondaryWindows windows(*rig.form);
        rig.showMain();

        rig.find<QAction>("advaoptions")->trigger();
        rp::SettingsDialog* dialog = windows.settingsDialog();
        QVERIFY(dialog != nullptr);
        auto* seriesBox = dialog->findChild<QCheckBox*>(settings_names::kSeriesBox);
        seriesBox->click();
        auto* seriesLengthBox = dialog->findChild<QLineEdit*>(settings_names::kSeriesLengthBox);
        seriesLengthBox->setText(QStringLiteral("2"));
        dialog->findChild<QPushButton*>(settings_names::kOkButton)->click();

        QCOMPARE(rig.find<QLabel>("Label38")->text(), QStringLiteral("Sub MODE : 自動"));
        QCOMPARE(rig.find<QLabel>("Label32")->text(), QStringLiteral("2"));

        rig.startAndType();
        rig.click(rig.find<QPushButton>("Command2"));
        QVERIFY(rig.find<QLabel>("Label37")->isVisible());  // the pause notice
        rig.advance(1000);
        QCOMPARE(rig.find<QLabel>("Label32")->text(), QStringLiteral("1"));
        QVERIFY(!rig.find<QLabel>("Label37")->isVisible());

        rig.advance(std::llround(rig.find<QLineEdit>("Text2")->text().toDouble() * 1000));
        auto* answer = rig.find<QLineEdit>("Text3");
        QTest::keyClicks(answer, rig.find<QLabel>("Label5")->text());
        rig.click(rig.find<QPushButton>("Command2"));
        QVERIFY(!rig.find<QLabel>("Label37")->isVisible());
        rig.advance(1000);

        QCOMPARE(rig.find<QLabel>("Label38")->text(), QStringLiteral("Sub MODE : 手動"));
        QCOMPARE(rig.form->state().settings.seriesLength, std::string("1"));
        QCOMPARE(rig.form->state().correctCount, 2);
        // The dialog closed on OK; the series end touched it again, so it exists, unticked.
        rp::SettingsDialog* touched = windows.settingsDialog();
        QVERIFY(touched != nullptr);
        QVERIFY(!touched->findChild<QCheckBox*>(settings_names::kSeriesBox)->isChecked());
        QVERIFY(!touched->findChild<QLineEdit*>(settings_names::kSeriesLengthBox)
                     ->isVisibleTo(touched));
    }

    void checkBoxesFollowTheMainWindow() {
        MainWindowRig rig;
        rp::SecondaryWindows windows(*rig.form);
        rig.showMain();
        rig.find<QAction>("advaoptions")->trigger();
        rig.find<QCheckBox>("Check1")->click();
        auto* mirrored =
            windows.settingsDialog()->findChild<QCheckBox*>(settings_names::kRemainingDigitsBox);
        QVERIFY(!mirrored->isChecked());
        mirrored->click();
        QVERIFY(rig.find<QCheckBox>("Check1")->isChecked());
    }

    void designWindowSwitchesTheBackground() {
        MainWindowRig rig;
        rp::SecondaryWindows windows(*rig.form);
        rig.showMain();
        rig.find<QAction>("design")->trigger();
        auto* fire = rig.form->findChild<QRadioButton*>(QStringLiteral("Option5"));
        QVERIFY(fire != nullptr);
        fire->click();
        QVERIFY(!rig.form->image(1)->isVisibleTo(rig.form.get()));
        QVERIFY(rig.form->image(4)->isVisibleTo(rig.form.get()));
        QCOMPARE(rig.form->designNumber(), 5);
    }

    void tutorialItemReportsAMissingPage() {
        MainWindowRig rig;
        rp::SecondaryWindows windows(*rig.form);
        rig.showMain();
        rig.find<QAction>("ch")->trigger();
        QVERIFY(rig.shell.opened().empty());
        QVERIFY(!rig.dialogs.asked().empty());
        QCOMPARE(rig.dialogs.asked().back().text, std::string("Helpview error (no html)"));
    }
};

QTEST_MAIN(TestSecondaryWindows)
#include "tst_secondary_windows.moc"
