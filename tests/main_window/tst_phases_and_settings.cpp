// The main window's controls in each phase, and its setting controls (mode labels, check boxes).

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "engine/operations.h"
#include "tests/main_window/main_window_rig.h"

using rp::test::MainWindowRig;

namespace {

enum class Walk { Fresh, Presenting, Answering, AfterVerdict, SeriesPause, SecondSeriesProblem };

struct Expected {
    bool start;
    bool checkButton;
    bool display;
    bool answerBox;
    bool answerLocked;
    bool settingBoxes;
    bool checkBoxes;
    bool defaults;
    bool options;
};

void walk(MainWindowRig& rig, Walk to) {
    if (to == Walk::SeriesPause || to == Walk::SecondSeriesProblem) {
        rig.form->change([](rp::TrainingState& s) {
            (void)rp::applySettingsDialog(s, {"5", "2", true, "3"});
        });
    }
    if (to == Walk::Fresh) {
        return;
    }
    rig.click(rig.find<QPushButton>("Command1"));
    if (to == Walk::Presenting) {
        return;
    }
    rig.advance(2000);
    if (to == Walk::Answering) {
        return;
    }
    QTest::keyClick(rig.find<QLineEdit>("Text3"), Qt::Key_Return);
    if (to == Walk::SecondSeriesProblem) {
        rig.advance(1000);
    }
}

}  // namespace

Q_DECLARE_METATYPE(Walk)
Q_DECLARE_METATYPE(Expected)

class PhasesAndSettings : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { rp::test::prepareTestApplication(); }

    void controlsFollowThePhase_data() {
        QTest::addColumn<Walk>("to");
        QTest::addColumn<Expected>("expected");
        // start, check, display, answer box, locked, setting boxes, check boxes, defaults, options
        QTest::newRow("idle at load")
            << Walk::Fresh << Expected{true, false, true, false, false, true, true, true, true};
        QTest::newRow("presenting") << Walk::Presenting << Expected{false, false, true,  true, true,
                                                                    false, false, false, false};
        QTest::newRow("answering") << Walk::Answering << Expected{false, true,  false, true, false,
                                                                  false, false, false, false};
        QTest::newRow("idle after verdict")
            << Walk::AfterVerdict
            << Expected{true, false, true, true, false, true, true, true, true};
        QTest::newRow("series pause")
            << Walk::SeriesPause
            << Expected{false, false, true, true, false, true, true, true, true};
        QTest::newRow("second series problem")
            << Walk::SecondSeriesProblem
            << Expected{false, false, true, true, true, false, false, false, true};
    }
    void controlsFollowThePhase() {
        QFETCH(Walk, to);
        QFETCH(Expected, expected);
        MainWindowRig rig;
        rig.showMain();
        walk(rig, to);
        QCOMPARE(rig.find<QPushButton>("Command1")->isVisible(), expected.start);
        QCOMPARE(rig.find<QPushButton>("Command2")->isVisible(), expected.checkButton);
        QVERIFY(!rig.find<QPushButton>("Command6")->isVisible());
        QCOMPARE(rig.find<QLabel>("Label2")->isVisible(), expected.display);
        QCOMPARE(rig.find<QLineEdit>("Text3")->isVisible(), expected.answerBox);
        QCOMPARE(rig.find<QLineEdit>("Text3")->isReadOnly(), expected.answerLocked);
        QCOMPARE(rig.find<QComboBox>("Combo1")->isEnabled(), expected.settingBoxes);
        QCOMPARE(rig.find<QLineEdit>("Text2")->isEnabled(), expected.settingBoxes);
        QCOMPARE(rig.find<QCheckBox>("Check1")->isEnabled(), expected.checkBoxes);
        QCOMPARE(rig.find<QCheckBox>("Check2")->isEnabled(), expected.checkBoxes);
        QCOMPARE(rig.find<QPushButton>("Command5")->isVisible(), expected.defaults);
        QCOMPARE(rig.find<QMenu>("optionsm")->menuAction()->isVisible(), expected.options);
        QCOMPARE(rig.find<QAction>("allclears")->isEnabled(), expected.options);
        // Available in every phase
        QVERIFY(rig.find<QPushButton>("Command3")->isVisible());
        QVERIFY(rig.find<QPushButton>("Command4")->isVisible());
        QVERIFY(rig.find<QAction>("start")->isEnabled());
        QVERIFY(rig.find<QMenu>("help")->menuAction()->isVisible());
        // The shown main button is the default button (Enter presses it).
        if (expected.start) {
            QVERIFY(rig.find<QPushButton>("Command1")->isDefault());
        }
        QCOMPARE(rig.find<QPushButton>("Command2")->isDefault(), expected.checkButton);
    }

    void seriesShowsRemainingCountAndPauseNotice() {
        MainWindowRig rig;
        rig.showMain();
        walk(rig, Walk::SeriesPause);
        QVERIFY(rig.find<QLabel>("Label1_4")->isVisible());
        QVERIFY(rig.find<QLabel>("Label32")->isVisible());
        QVERIFY(rig.find<QLabel>("Label37")->isVisible());
        QCOMPARE(rig.find<QLabel>("Label38")->text(), QString::fromUtf8("Sub MODE : 自動"));
        rig.advance(1000);
        QCOMPARE(rig.find<QLabel>("Label32")->text(), QStringLiteral("2"));
        QVERIFY(!rig.find<QLabel>("Label37")->isVisible());
    }

    void charModeLabelCyclesAndRecolours() {
        MainWindowRig rig;
        rig.showMain();
        auto* label8 = rig.find<QLabel>("Label8");
        const struct {
            const char* caption;
            QColor background;
            QColor text;
        } cycle[] = {{"MODE : 英字入力", QColor(255, 0, 0), Qt::white},
                     {"MODE : 混合", QColor(0, 128, 0), Qt::white},
                     {"MODE : 数字入力", QColor(0, 0, 255), Qt::white}};
        QCOMPARE(label8->palette().color(QPalette::Window), QColor(0, 0, 255));
        for (const auto& step : cycle) {
            rig.click(label8);
            QCOMPARE(label8->text(), QString::fromUtf8(step.caption));
            QCOMPARE(label8->palette().color(QPalette::Window), step.background);
            QCOMPARE(label8->palette().color(QPalette::WindowText), step.text);
        }
        QVERIFY(rig.dialogs.asked().empty());
    }

    void reverseModeLabelToggles() {
        MainWindowRig rig;
        rig.showMain();
        auto* label41 = rig.find<QLabel>("Label41");
        QCOMPARE(label41->palette().color(QPalette::Window), QColor(Qt::white));
        rig.click(label41);
        QCOMPARE(label41->text(), QStringLiteral("Reverse MODE : ON"));
        QCOMPARE(label41->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(label41->palette().color(QPalette::WindowText), QColor(Qt::white));
        rig.click(label41);
        QCOMPARE(label41->text(), QStringLiteral("Reverse MODE : OFF"));
        QCOMPARE(label41->palette().color(QPalette::WindowText), QColor(Qt::black));
        rig.click(rig.find<QLabel>("Label38"));
        QCOMPARE(rig.find<QLabel>("Label38")->text(), QString::fromUtf8("Sub MODE : 手動"));
        QVERIFY(rig.dialogs.asked().empty());
    }

    void modeLabelsRefuseWhileAProblemRuns() {
        MainWindowRig rig;
        rig.showMain();
        rig.click(rig.find<QPushButton>("Command1"));
        for (const char* name : {"Label8", "Label41"}) {
            const QString before = rig.find<QLabel>(name)->text();
            rig.click(rig.find<QLabel>(name));
            QCOMPARE(rig.find<QLabel>(name)->text(), before);
            QCOMPARE(rig.dialogs.asked().back().text, std::string("試行中は変更できません"));
            QCOMPARE(rig.dialogs.asked().back().title, std::string());  // the program title
            QCOMPARE(rig.dialogs.asked().back().buttons, rp::Buttons::Ok);
        }
    }

    void untickingCheck1ClearsTheStatusLine() {
        MainWindowRig rig;
        rig.showMain();
        auto* combo = rig.find<QComboBox>("Combo1");
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("0"));
        rig.click(rig.find<QPushButton>("Command1"));
        QVERIFY(!rig.find<QLabel>("Label9")->text().isEmpty());
        rig.click(rig.find<QCheckBox>("Check1"));
        QVERIFY(!rig.find<QCheckBox>("Check1")->isChecked());
        QCOMPARE(rig.find<QLabel>("Label9")->text(), QString());
        QVERIFY(!rig.form->state().settings.showRemainingDigits);
        rig.click(rig.find<QCheckBox>("Check2"));
        QVERIFY(!rig.form->state().settings.showRemainingTime);
    }

    void pickingFromTheListSetsTheDigitCount() {
        MainWindowRig rig;
        rig.showMain();
        auto* combo = rig.find<QComboBox>("Combo1");
        QCOMPARE(combo->count(), 30);
        QCOMPARE(combo->itemText(29), QStringLiteral("30"));
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(rig.form->state().settings.digitCount, std::string("6"));
        rig.click(rig.find<QPushButton>("Command1"));
        QCOMPARE(rig.find<QLabel>("Label5")->text().size(), 6);
    }

    void defaultsRestoreSettingsButKeepCounters() {
        MainWindowRig rig;
        rig.showMain();
        rig.startAndType();
        rig.click(rig.find<QPushButton>("Command2"));
        rig.click(rig.find<QLabel>("Label8"));
        rig.dialogs.queueAnswer(rp::Answer::Yes);
        QTest::keyClick(rig.form.get(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(rig.dialogs.asked().back().text,
                 std::string("変更された設定を初期値に戻してもいいですか？"));
        QCOMPARE(rig.find<QLabel>("Label8")->text(), QString::fromUtf8("MODE : 数字入力"));
        QCOMPARE(rig.find<QLineEdit>("Text6")->text(), QStringLiteral("1"));
    }
};

QTEST_MAIN(PhasesAndSettings)
#include "tst_phases_and_settings.moc"
