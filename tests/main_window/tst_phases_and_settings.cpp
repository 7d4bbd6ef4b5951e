// The main window's controls in each phase, and its setting controls (mode labels, check boxes).

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "engine/operations.h"
#include "main_window/main_window_names.h"
#include "tests/main_window/main_window_rig.h"

using rp::test::MainWindowRig;
namespace name = rp::names::main_window;

namespace {

// Stages the window can be driven to before its controls are checked. walk() reaches each stage
// through a fixed sequence of steps, returning early, so each later stage first passes through the
// earlier ones. SeriesPause and SecondSeriesProblem also apply series settings before the start
// click.
enum class Walk { Fresh, Presenting, Answering, AfterVerdict, SeriesPause, SecondSeriesProblem };

// One flag per checked property, in the same order as the column comment in the data table.
// settingBoxes covers both the digit count box and the display time box. checkBoxes covers both
// check boxes. options covers both the options menu's visibility and whether the all-clear action
// is enabled.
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

// Applies the series settings first, while the window is still idle, so that the start click
// begins a series instead of a single problem. Each early return stops at the requested stage.
void walk(MainWindowRig& rig, Walk to) {
    if (to == Walk::SeriesPause || to == Walk::SecondSeriesProblem) {
        // change() hands a lambda the mutable training state. The result of applySettingsDialog is
        // discarded, so a refused setting would go unnoticed here and show up only as a failed
        // row.
        rig.window->change([](rp::TrainingState& s) {
            (void)rp::applySettingsDialog(s, {"5", "2", true, "3"});
        });
    }
    if (to == Walk::Fresh) {
        return;
    }
    // From here on every stage has clicked Start, which begins presenting the problem.
    rig.click(rig.find<QPushButton>(name::kStartButton));
    if (to == Walk::Presenting) {
        return;
    }
    // 2000 ms on the rig's clock is enough for the default display time to end, so the window
    // moves to answering, as the "answering" row expects.
    rig.advance(2000);
    if (to == Walk::Answering) {
        return;
    }
    // Return in the empty answer box ends the problem with a verdict. For series stages this is
    // the point at which the series pause begins.
    QTest::keyClick(rig.find<QLineEdit>(name::kAnswerBox), Qt::Key_Return);
    // 1000 ms later the series pause is over and the next problem is presented, which is why that
    // row expects a locked answer box.
    if (to == Walk::SecondSeriesProblem) {
        rig.advance(1000);
    }
}

}  // namespace

// Registers both types with Qt's metatype system, which QTest::addColumn and QFETCH need to carry
// them.
Q_DECLARE_METATYPE(Walk)
Q_DECLARE_METATYPE(Expected)

class PhasesAndSettings : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs once, before any test slot.
    void initTestCase() { rp::test::prepareTestApplication(); }

    // Each row pairs a stage with the expected control states. The rows differ in small ways. The
    // answer box is shown but read-only while presenting, and it stays shown and editable after a
    // verdict. The series pause hides Start but keeps the settings enabled. The second series
    // problem keeps the options menu available while presenting.
    void controlsFollowThePhase_data() {
        QTest::addColumn<Walk>("to");
        QTest::addColumn<Expected>("expected");
        // start, check, display, answer box, locked, setting boxes, check boxes, defaults, options
        QTest::newRow("idle at load")
            << Walk::Fresh << Expected{true, false, true, false, false, true, true, true, true};
        // Presenting: the display and a locked answer box are shown, and every setting, the
        // defaults button and the options menu are withdrawn.
        QTest::newRow("presenting") << Walk::Presenting << Expected{false, false, true,  true, true,
                                                                    false, false, false, false};
        // Answering is the only row where the display is hidden and the check button is shown.
        QTest::newRow("answering") << Walk::Answering << Expected{false, true,  false, true, false,
                                                                  false, false, false, false};
        // After a verdict the answer box stays visible but is editable again, and Start returns.
        QTest::newRow("idle after verdict")
            << Walk::AfterVerdict
            << Expected{true, false, true, true, false, true, true, true, true};
        // In the series pause Start stays hidden, even though the settings are enabled again.
        QTest::newRow("series pause")
            << Walk::SeriesPause
            << Expected{false, false, true, true, false, true, true, true, true};
        // Unlike the plain "presenting" row, the options menu and the all-clear action stay
        // available during a series problem.
        QTest::newRow("second series problem")
            << Walk::SecondSeriesProblem
            << Expected{false, false, true, true, true, false, false, false, true};
    }
    // Every row builds its own rig, so no state carries over between rows.
    void controlsFollowThePhase() {
        QFETCH(Walk, to);
        QFETCH(Expected, expected);
        MainWindowRig rig;
        rig.showMain();
        walk(rig, to);
        QCOMPARE(rig.find<QPushButton>(name::kStartButton)->isVisible(), expected.start);
        QCOMPARE(rig.find<QPushButton>(name::kCheckButton)->isVisible(), expected.checkButton);
        // The inert button is expected hidden in every row.
        QVERIFY(!rig.find<QPushButton>(name::kInertButton)->isVisible());
        QCOMPARE(rig.find<QLabel>(name::kProblemDisplay)->isVisible(), expected.display);
        QCOMPARE(rig.find<QLineEdit>(name::kAnswerBox)->isVisible(), expected.answerBox);
        QCOMPARE(rig.find<QLineEdit>(name::kAnswerBox)->isReadOnly(), expected.answerLocked);
        QCOMPARE(rig.find<QComboBox>(name::kDigitCountBox)->isEnabled(), expected.settingBoxes);
        QCOMPARE(rig.find<QLineEdit>(name::kDisplayTimeBox)->isEnabled(), expected.settingBoxes);
        QCOMPARE(rig.find<QCheckBox>(name::kShowRemainingDigitsBox)->isEnabled(),
                 expected.checkBoxes);
        QCOMPARE(rig.find<QCheckBox>(name::kShowRemainingTimeBox)->isEnabled(),
                 expected.checkBoxes);
        QCOMPARE(rig.find<QPushButton>(name::kDefaultsButton)->isVisible(), expected.defaults);
        // A menu's place in the menu bar is its menuAction, so visibility is read from that
        // action.
        QCOMPARE(rig.find<QMenu>(name::kOptionsMenu)->menuAction()->isVisible(), expected.options);
        QCOMPARE(rig.find<QAction>(name::kAllClearAction)->isEnabled(), expected.options);
        // Available in every phase
        QVERIFY(rig.find<QPushButton>(name::kClearButton)->isVisible());
        QVERIFY(rig.find<QPushButton>(name::kResultsButton)->isVisible());
        // The start action stays enabled even in rows where the start button is hidden.
        QVERIFY(rig.find<QAction>(name::kStartAction)->isEnabled());
        QVERIFY(rig.find<QMenu>(name::kHelpMenu)->menuAction()->isVisible());
        // The shown main button is the default button (Enter presses it).
        if (expected.start) {
            // Only checked when Start is shown. When Start is hidden, its default flag is not
            // compared.
            QVERIFY(rig.find<QPushButton>(name::kStartButton)->isDefault());
        }
        // The check button must be the default button exactly when it is shown.
        QCOMPARE(rig.find<QPushButton>(name::kCheckButton)->isDefault(), expected.checkButton);
    }

    // Drives a series to its pause. The remaining-count labels and the pause notice are visible
    // during the pause. After the 1000 ms pause the next problem starts, the remaining count reads
    // 2 and the notice is gone.
    void seriesShowsRemainingCountAndPauseNotice() {
        MainWindowRig rig;
        rig.showMain();
        walk(rig, Walk::SeriesPause);
        QVERIFY(rig.find<QLabel>(name::kRemainingProblemsCaption)->isVisible());
        QVERIFY(rig.find<QLabel>(name::kRemainingProblems)->isVisible());
        QVERIFY(rig.find<QLabel>(name::kPauseNotice)->isVisible());
        QCOMPARE(rig.find<QLabel>(name::kSeriesModeIndicator)->text(),
                 QString::fromUtf8("Sub MODE : 自動"));
        rig.advance(1000);
        QCOMPARE(rig.find<QLabel>(name::kRemainingProblems)->text(), QStringLiteral("2"));
        QVERIFY(!rig.find<QLabel>(name::kPauseNotice)->isVisible());
    }

    // The starting background is (0, 0, 255), which is the same as the third cycle entry. So three
    // clicks step through the other two captions and end back on the first state, and every step
    // checks the caption, the background and the text colour.
    void charModeLabelCyclesAndRecolours() {
        MainWindowRig rig;
        rig.showMain();
        auto* charMode = rig.find<QLabel>(name::kCharModeIndicator);
        const struct {
            const char* caption;
            QColor background;
            QColor text;
        } cycle[] = {{"MODE : 英字入力", QColor(255, 0, 0), Qt::white},
                     {"MODE : 混合", QColor(0, 128, 0), Qt::white},
                     {"MODE : 数字入力", QColor(0, 0, 255), Qt::white}};
        QCOMPARE(charMode->palette().color(QPalette::Window), QColor(0, 0, 255));
        for (const auto& step : cycle) {
            rig.click(charMode);
            QCOMPARE(charMode->text(), QString::fromUtf8(step.caption));
            QCOMPARE(charMode->palette().color(QPalette::Window), step.background);
            QCOMPARE(charMode->palette().color(QPalette::WindowText), step.text);
        }
        // Cycling while idle must not raise any message box.
        QVERIFY(rig.dialogs.asked().empty());
    }

    // Reverse mode starts with a white background. The first click turns it on (red background,
    // white text), and the second click turns it off (black text). Clicking the series indicator
    // then switches its caption away from the one shown in the series test.
    void reverseModeLabelToggles() {
        MainWindowRig rig;
        rig.showMain();
        auto* reverseMode = rig.find<QLabel>(name::kReverseModeIndicator);
        QCOMPARE(reverseMode->palette().color(QPalette::Window), QColor(Qt::white));
        rig.click(reverseMode);
        QCOMPARE(reverseMode->text(), QStringLiteral("Reverse MODE : ON"));
        QCOMPARE(reverseMode->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(reverseMode->palette().color(QPalette::WindowText), QColor(Qt::white));
        rig.click(reverseMode);
        QCOMPARE(reverseMode->text(), QStringLiteral("Reverse MODE : OFF"));
        QCOMPARE(reverseMode->palette().color(QPalette::WindowText), QColor(Qt::black));
        rig.click(rig.find<QLabel>(name::kSeriesModeIndicator));
        QCOMPARE(rig.find<QLabel>(name::kSeriesModeIndicator)->text(),
                 QString::fromUtf8("Sub MODE : 手動"));
        QVERIFY(rig.dialogs.asked().empty());
    }

    // Start has been clicked, so a problem is being presented. Clicking either mode label must
    // leave its caption unchanged and record an Ok-only message. back() is the latest message, so
    // each loop pass checks the one raised by its own click.
    void modeLabelsRefuseWhileAProblemRuns() {
        MainWindowRig rig;
        rig.showMain();
        rig.click(rig.find<QPushButton>(name::kStartButton));
        for (const char* indicator : {name::kCharModeIndicator, name::kReverseModeIndicator}) {
            const QString before = rig.find<QLabel>(indicator)->text();
            rig.click(rig.find<QLabel>(indicator));
            QCOMPARE(rig.find<QLabel>(indicator)->text(), before);
            QCOMPARE(rig.dialogs.asked().back().text, std::string("試行中は変更できません"));
            QCOMPARE(rig.dialogs.asked().back().title, std::string());  // the program title
            QCOMPARE(rig.dialogs.asked().back().buttons, rp::Buttons::Ok);
        }
    }

    // The digit count is set to 0 before starting, and the status line then carries text.
    // Unticking the remaining-digits box clears that line and the matching setting. Unticking the
    // remaining-time box clears its own setting too.
    void untickingShowRemainingDigitsClearsTheStatusLine() {
        MainWindowRig rig;
        rig.showMain();
        auto* combo = rig.find<QComboBox>(name::kDigitCountBox);
        // Selecting everything first makes the typed text replace the editable combo's contents
        // instead of being appended to them.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("0"));
        rig.click(rig.find<QPushButton>(name::kStartButton));
        QVERIFY(!rig.find<QLabel>(name::kStatusLine)->text().isEmpty());
        rig.click(rig.find<QCheckBox>(name::kShowRemainingDigitsBox));
        QVERIFY(!rig.find<QCheckBox>(name::kShowRemainingDigitsBox)->isChecked());
        QCOMPARE(rig.find<QLabel>(name::kStatusLine)->text(), QString());
        QVERIFY(!rig.window->state().settings.showRemainingDigits);
        rig.click(rig.find<QCheckBox>(name::kShowRemainingTimeBox));
        QVERIFY(!rig.window->state().settings.showRemainingTime);
    }

    // The list holds 30 entries, the last being "30". Down moves the selection one entry forward,
    // and the setting becomes "6", so the entry selected before was the one just before "6". The
    // next problem's answer key then has 6 characters.
    void pickingFromTheListSetsTheDigitCount() {
        MainWindowRig rig;
        rig.showMain();
        auto* combo = rig.find<QComboBox>(name::kDigitCountBox);
        QCOMPARE(combo->count(), 30);
        QCOMPARE(combo->itemText(29), QStringLiteral("30"));
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(rig.window->state().settings.digitCount, std::string("6"));
        rig.click(rig.find<QPushButton>(name::kStartButton));
        QCOMPARE(rig.find<QLabel>(name::kAnswerKey)->text().size(), 6);
    }

    // startAndType followed by check records one answered problem. The mode click changes a
    // setting, and Ctrl+D restores it. The answered count must still read 1 afterwards.
    void defaultsRestoreSettingsButKeepCounters() {
        MainWindowRig rig;
        rig.showMain();
        rig.startAndType();
        rig.click(rig.find<QPushButton>(name::kCheckButton));
        rig.click(rig.find<QLabel>(name::kCharModeIndicator));
        // The answer is queued before the key press, so the dialog stub already has it when the
        // reset question is asked.
        rig.dialogs.queueAnswer(rp::Answer::Yes);
        QTest::keyClick(rig.window.get(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(rig.dialogs.asked().back().text,
                 std::string("変更された設定を初期値に戻してもいいですか？"));
        QCOMPARE(rig.find<QLabel>(name::kCharModeIndicator)->text(),
                 QString::fromUtf8("MODE : 数字入力"));
        QCOMPARE(rig.find<QLineEdit>(name::kAnsweredCount)->text(), QStringLiteral("1"));
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because this Q_OBJECT class is declared in
// a .cpp file.
QTEST_MAIN(PhasesAndSettings)
#include "tst_phases_and_settings.moc"
