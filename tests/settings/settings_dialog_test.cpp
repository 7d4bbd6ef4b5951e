// SettingsDialog "詳細設定" as a real window on the offscreen platform, driven by mouse and
// keyboard.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

#include "engine/operations.h"
#include "platform/qt/qt_text.h"
#include "settings/settings_dialog.h"
#include "settings/settings_dialog_names.h"
#include "tests/doubles/fake_feedback.h"
#include "tests/doubles/gui/activation.h"
#include "tests/doubles/recording_help_sink.h"
#include "tests/engine/settings_dialog_ok_cases.h"
#include "widgets/help_texts.h"
#include "widgets/window_slot.h"

using namespace rp;
using namespace rp::test;
namespace name = rp::names::settings_dialog;

namespace {

// Ways the tests operate a control; LeftReleasedOutside presses the left button on the control but
// releases it at (-40, -40) in the control's own coordinates, which lies outside it, so the box
// itself does not toggle while whatever reacts to the press still does.
enum class Press { LeftClick, RightClick, MiddleClick, SpaceKey, LeftReleasedOutside };

}  // namespace

// Registering Press and HelpId as metatypes lets them serve as QTest data columns with addColumn
// and QFETCH; CharMode is not registered, so its rows carry the mode as an int instead.
Q_DECLARE_METATYPE(Press)
Q_DECLARE_METATYPE(rp::HelpId)

class SettingsDialogTest : public QObject {
    Q_OBJECT

  private:
    // Rebuilt by init() for every test function and every data row; the tests read it after clicks
    // and key presses to see what the dialog applied.
    TrainingState state_;
    // Keeps every help text the dialog writes in order, so tests can count writes with
    // texts.size() and check the newest one with last().
    RecordingHelpSink help_;
    // Recreated in each init() so the beep count starts at zero; the dialog is handed *feedback_,
    // and since slot_ is declared later it is destroyed first, so the dialog never outlives this
    // object.
    std::unique_ptr<FakeFeedback> feedback_;
    // Counts calls of the change callback given to each dialog; a test that expects no write back
    // checks that it stays 0.
    int changes_ = 0;
    // Owns the dialog through the factory below: get() creates a dialog on demand without showing
    // it, and existing() gives the current one or nullptr once it has been destroyed.
    std::unique_ptr<WindowSlot<SettingsDialog>> slot_;
    // A QPointer turns null when the dialog is destroyed, which is how the tests see that a close
    // or a fade has finished.
    QPointer<SettingsDialog> dialog_;

    // Every dialog shares this test's state, help sink and feedback, and reports each change by
    // incrementing changes_.
    SettingsDialog* create() {
        return new SettingsDialog(
            state_, [this] { ++changes_; }, help_, *feedback_);
    }

    template <class T>
    T* child(const char* name) {
        // Controls are looked up by object name from settings_dialog_names, so a renamed control
        // shows up here rather than as a wrong widget.
        T* widget = dialog_->findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            // qFatal stops the whole run: returning nullptr would only crash at the first use,
            // with no hint of which name was missing.
            qFatal("no control %s", name);
        }
        return widget;
    }

    // Opens the dialog as the menu does and waits until it is the active window.
    void open() {
        // When an earlier OK or close destroyed the dialog, get() builds a new one, which is how
        // reopening is tested.
        dialog_ = &slot_->get();
        dialog_->showFaded();
        // A QVERIFY failure here returns only from this helper, but QTest still records the
        // failure for the running test.
        QVERIFY(QTest::qWaitForWindowActive(dialog_));
    }

    // Makes another window active and then the dialog again, as a user going back and forth.
    void reactivate() { QVERIFY(test::reactivate(*dialog_)); }

    // Replaces a box's whole content: select all, then Delete empties it, and the keys are sent as
    // real key events so the dialog's handlers see typing and not a programmatic setText.
    void type(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    void press(QWidget* control, Press how) {
        switch (how) {
            case Press::LeftClick:
                QTest::mouseClick(control, Qt::LeftButton);
                break;
            case Press::RightClick:
                QTest::mouseClick(control, Qt::RightButton);
                break;
            case Press::MiddleClick:
                QTest::mouseClick(control, Qt::MiddleButton);
                break;
            case Press::SpaceKey:
                // Space only reaches the box once it has keyboard focus, so focus is set first,
                // with the reason a Tab key would give.
                control->setFocus(Qt::TabFocusReason);
                QTest::keyClick(control, Qt::Key_Space);
                break;
            case Press::LeftReleasedOutside:
                QTest::mousePress(control, Qt::LeftButton);
                QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(-40, -40));
                break;
        }
    }

  private Q_SLOTS:
    // Runs before every test function and each data row, so each starts with fresh state, counters
    // and feedback and an open, active dialog.
    void init() {
        state_ = makeTrainingState();
        help_.texts.clear();
        feedback_ = std::make_unique<FakeFeedback>();
        changes_ = 0;
        // Replacing the slot destroys any dialog the previous test left behind.
        slot_ = std::make_unique<WindowSlot<SettingsDialog>>([this] { return create(); });
        open();
    }

    void cleanup() {
        // Destroying the slot destroys the dialog, if one is still there, before the state it
        // refers to is rebuilt.
        slot_.reset();
        // Lets pending events, such as deferred deletions, run before the next init().
        QTest::qWait(0);
    }

    void okValidatesInOrderAndAppliesWhatPassed_data() {
        QTest::addColumn<int>("row");
        int row = 0;
        for (const SettingsDialogOkCase& c : kSettingsDialogOkCases) {
            // The row stores only an index into kSettingsDialogOkCases, because the case struct is
            // not a metatype; each row is named after its case.
            QTest::newRow(c.name) << row++;
        }
    }

    void okValidatesInOrderAndAppliesWhatPassed() {
        QFETCH(int, row);
        const SettingsDialogOkCase& c = kSettingsDialogOkCases[row];

        // The digit count is an editable combo box, so the text goes into its line edit.
        type(child<QComboBox>(name::kDigitCountBox)->lineEdit(), toQString(c.digits));
        type(child<QLineEdit>(name::kDisplayTimeBox), toQString(c.seconds));
        // The series box starts unticked and the length box is hidden until it is ticked, so the
        // length is typed only for cases that use a series.
        if (c.series) {
            QTest::mouseClick(child<QCheckBox>(name::kSeriesBox), Qt::LeftButton);
            type(child<QLineEdit>(name::kSeriesLengthBox), toQString(c.length));
        }
        QTest::mouseClick(child<QPushButton>(name::kOkButton), Qt::LeftButton);

        QCOMPARE(child<QLabel>(name::kMessageLabel)->text(), toQString(c.message));
        // A beep is expected only when a message is shown and the case does not arm a series; for
        // example an empty message gives 0, and so does an armed series even with a message.
        QCOMPARE(feedback_->beeps(), c.message.empty() || c.arms() ? 0 : 1);
        QCOMPARE(toQString(state_.settings.digitCount), toQString(c.digitCountAfter));
        QCOMPARE(toQString(state_.settings.displaySeconds), toQString(c.secondsAfter));
        QCOMPARE(toQString(state_.settings.seriesLength), toQString(c.seriesLengthAfter));
        QCOMPARE(state_.settings.seriesMode == SeriesMode::Automatic, c.arms());
        QCOMPARE(state_.series.remainingVisible, c.arms());
        if (c.arms()) {
            // Arming copies the settled series length into the armed count.
            QCOMPARE(toQString(state_.series.armed), toQString(state_.settings.seriesLength));
            // The remaining count shows the text as typed until the series starts.
            QCOMPARE(toQString(state_.series.remainingText), toQString(c.length));
        }
        // Every case reports at least one change, including those that stop at a message.
        QVERIFY(changes_ > 0);
        if (c.closes) {
            // QTRY_VERIFY keeps processing events until the fade ends and the dialog is destroyed.
            QTRY_VERIFY(dialog_.isNull());
        } else {
            // 400 ms is longer than the 250 ms fade, so a dialog that wrongly began closing would
            // be gone by now.
            QTest::qWait(400);
            QVERIFY(!dialog_.isNull());
            QVERIFY(dialog_->isVisible());
        }
    }

    void okWithTheSeriesUntickedDisarms() {
        // Applies the same values an OK would, arming a series of 10, then reactivates so the
        // dialog takes the ticked series box over from the state.
        QVERIFY(applySettingsDialog(state_, {"5", "2", true, "10"}).close);
        reactivate();
        QVERIFY(child<QCheckBox>(name::kSeriesBox)->isChecked());
        QTest::mouseClick(child<QCheckBox>(name::kSeriesBox), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(name::kOkButton), Qt::LeftButton);
        // Unticking and pressing OK disarms: back to manual mode with a length of "1" and no
        // remaining count shown.
        QCOMPARE(state_.settings.seriesMode, SeriesMode::Manual);
        QCOMPARE(state_.settings.seriesLength, std::string("1"));
        QVERIFY(!state_.series.remainingVisible);
        QTRY_VERIFY(dialog_.isNull());
    }

    void enterPressesOk() {
        type(child<QComboBox>(name::kDigitCountBox)->lineEdit(), "12");
        // Return in the digit count text acts as OK, applying "12" and closing.
        QTest::keyClick(child<QComboBox>(name::kDigitCountBox)->lineEdit(), Qt::Key_Return);
        QCOMPARE(state_.settings.digitCount, std::string("12"));
        QTRY_VERIFY(dialog_.isNull());
    }

    void closingAppliesNothingOfTheBoxes() {
        type(child<QComboBox>(name::kDigitCountBox)->lineEdit(), "9");
        type(child<QLineEdit>(name::kDisplayTimeBox), "3");
        QTest::mouseClick(child<QCheckBox>(name::kSeriesBox), Qt::LeftButton);
        type(child<QLineEdit>(name::kSeriesLengthBox), "20");
        QTest::mouseClick(child<QRadioButton>(name::kMixedOption), Qt::LeftButton);
        // A close by the program (and by the application quitting) is not held up by a fade.
        QVERIFY(dialog_->close());
        // The close is already complete when close() returns: no fade keeps the window visible.
        QVERIFY(!dialog_->isVisible());
        QTRY_VERIFY(dialog_.isNull());
        QCOMPARE(state_.settings.digitCount, std::string("5"));
        QCOMPARE(state_.settings.displaySeconds, std::string("2"));
        QCOMPARE(state_.settings.seriesLength, std::string("1"));
        QCOMPARE(state_.settings.seriesMode, SeriesMode::Manual);
        // The option acted when it was clicked.
        QCOMPARE(state_.settings.charMode, CharMode::Mixed);
    }

    // Escape closes like the user's cancel: the digit count typed as "9" must not reach the
    // settings.
    void escapeFadesOutAndAppliesNothing() {
        type(child<QComboBox>(name::kDigitCountBox)->lineEdit(), "9");
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(dialog_, Qt::Key_Escape);
        // The window fades out for 250 ms before it is destroyed.
        QVERIFY(!dialog_.isNull());
        QVERIFY(dialog_->isVisible());
        QTRY_VERIFY(dialog_.isNull());
        // The fade is 250 ms; the check allows 10 ms below that for timer rounding.
        QVERIFY(clock.elapsed() >= 240);
        QCOMPARE(state_.settings.digitCount, std::string("5"));
    }

    void optionsWriteTheModeAtOnce_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("mode");
        QTest::newRow("letters") << QString(name::kLettersOption) << int(CharMode::Letters);
        QTest::newRow("mixed") << QString(name::kMixedOption) << int(CharMode::Mixed);
    }

    // A radio option writes the character mode as soon as it is clicked, with exactly one change,
    // and the digits option writes its mode back just as directly.
    void optionsWriteTheModeAtOnce() {
        QFETCH(QString, option);
        QFETCH(int, mode);
        // child() takes a Latin-1 object name, so the QString from the data column is converted.
        QTest::mouseClick(child<QRadioButton>(option.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(int(state_.settings.charMode), mode);
        QCOMPARE(changes_, 1);
        QTest::mouseClick(child<QRadioButton>(name::kDigitsOption), Qt::LeftButton);
        QCOMPARE(state_.settings.charMode, CharMode::Digits);
    }

    // Each row names how the reverse box is operated, whether the box ends ticked and whether
    // reverse mode ends on.
    void reverseModeFollowsMouseButtonsOnTheReverseBox_data() {
        QTest::addColumn<Press>("how");
        QTest::addColumn<bool>("boxTicked");
        QTest::addColumn<bool>("reverseOn");
        QTest::newRow("left click changes both") << Press::LeftClick << true << true;
        QTest::newRow("right click changes only the mode") << Press::RightClick << false << true;
        QTest::newRow("middle click changes only the mode") << Press::MiddleClick << false << true;
        QTest::newRow("space changes only the box") << Press::SpaceKey << true << false;
        QTest::newRow("left released outside changes only the mode")
            << Press::LeftReleasedOutside << false << true;
    }

    void reverseModeFollowsMouseButtonsOnTheReverseBox() {
        QFETCH(Press, how);
        press(child<QCheckBox>(name::kReverseBox), how);
        // QTEST compares against the named column of the current row without fetching it.
        QTEST(child<QCheckBox>(name::kReverseBox)->isChecked(), "boxTicked");
        QTEST(state_.settings.reverseMode, "reverseOn");
        QFETCH(bool, reverseOn);
        // Exactly one change is reported when the mode went on, and none when only the box
        // changed.
        QCOMPARE(changes_, reverseOn ? 1 : 0);
    }

    // The box is not updated when the mode changes elsewhere; clicking it flips the current mode,
    // so with reverse already on the click turns it off while the box becomes ticked.
    void reverseBoxTogglesTheCurrentReverseMode() {
        // The main window switches reverse on while the dialog exists; the box keeps its state.
        toggleReverseMode(state_);
        reactivate();
        QVERIFY(!child<QCheckBox>(name::kReverseBox)->isChecked());
        QTest::mouseClick(child<QCheckBox>(name::kReverseBox), Qt::LeftButton);
        QVERIFY(child<QCheckBox>(name::kReverseBox)->isChecked());
        QVERIFY(!state_.settings.reverseMode);
    }

    // Creation is when the box copies the reverse mode: the dialog is destroyed, the mode is
    // switched on, and a new dialog must start ticked.
    void reverseBoxShowsTheReverseModeAtCreation() {
        slot_.reset();
        toggleReverseMode(state_);
        slot_ = std::make_unique<WindowSlot<SettingsDialog>>([this] { return create(); });
        open();
        QVERIFY(child<QCheckBox>(name::kReverseBox)->isChecked());
    }

    void checkBoxesCopyToTheMainWindow_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("remaining digits") << QString(name::kRemainingDigitsBox);
        QTest::newRow("remaining time") << QString(name::kRemainingTimeBox);
    }

    // Both boxes start ticked, so one click clears only the setting of the box clicked and reports
    // one change.
    void checkBoxesCopyToTheMainWindow() {
        QFETCH(QString, box);
        state_.statusText = "桁数は1～30の値にしてください。";
        QTest::mouseClick(child<QCheckBox>(box.toLatin1().constData()), Qt::LeftButton);
        const bool digits = box == QLatin1String(name::kRemainingDigitsBox);
        QCOMPARE(state_.settings.showRemainingDigits, !digits);
        QCOMPARE(state_.settings.showRemainingTime, digits);
        QCOMPARE(changes_, 1);
        // Unticking the remaining-digits aid empties a standing message, as in the main window.
        QCOMPARE(state_.statusText.empty(), digits);
    }

    // The dialog's setters only move the boxes; they report no change, so the main window and the
    // dialog do not trigger each other back and forth.
    void checkBoxesFollowTheMainWindowWithoutEcho() {
        // The main window has changed its own boxes and passes the values on.
        setShowRemainingDigits(state_, false);
        setShowRemainingTime(state_, false);
        dialog_->setRemainingDigitsBox(false);
        dialog_->setRemainingTimeBox(false);
        QVERIFY(!child<QCheckBox>(name::kRemainingDigitsBox)->isChecked());
        QVERIFY(!child<QCheckBox>(name::kRemainingTimeBox)->isChecked());
        // The copy back finds the values unchanged: nothing more happens.
        QCOMPARE(changes_, 0);
    }

    // get() creates the dialog without showing it, and its boxes can already be set.
    void checkBoxesCanBeSetBeforeTheDialogIsShown() {
        slot_.reset();
        slot_ = std::make_unique<WindowSlot<SettingsDialog>>([this] { return create(); });
        setShowRemainingDigits(state_, false);
        slot_->get().setRemainingDigitsBox(false);
        // child() searches dialog_, so it must point at the dialog created by get().
        dialog_ = slot_->existing();
        QVERIFY(dialog_ != nullptr);
        QVERIFY(!dialog_->isVisible());
        QVERIFY(!child<QCheckBox>(name::kRemainingDigitsBox)->isChecked());
    }

    // The series length box and its caption are visible exactly while the series box is ticked.
    void seriesBoxShowsItsCountBox() {
        QVERIFY(!child<QLineEdit>(name::kSeriesLengthBox)->isVisible());
        QVERIFY(!child<QLabel>(name::kSeriesLengthCaption)->isVisible());
        QTest::mouseClick(child<QCheckBox>(name::kSeriesBox), Qt::LeftButton);
        QVERIFY(child<QLineEdit>(name::kSeriesLengthBox)->isVisible());
        QVERIFY(child<QLabel>(name::kSeriesLengthCaption)->isVisible());
        QTest::mouseClick(child<QCheckBox>(name::kSeriesBox), Qt::LeftButton);
        QVERIFY(!child<QLineEdit>(name::kSeriesLengthBox)->isVisible());
        QVERIFY(!child<QLabel>(name::kSeriesLengthCaption)->isVisible());
    }

    void activationTakesTheMainWindowValuesOver() {
        child<QLabel>(name::kMessageLabel)->setText("old message");
        setDigitCountText(state_, "7");
        setDisplaySecondsText(state_, "1.5");
        setCharMode(state_, CharMode::Mixed);
        setShowRemainingTime(state_, false);
        toggleReverseMode(state_);
        // Counters are cleared after the state was changed, so only what reactivation does is
        // counted.
        changes_ = 0;
        help_.texts.clear();

        reactivate();
        QCOMPARE(child<QComboBox>(name::kDigitCountBox)->currentText(), QString("7"));
        QCOMPARE(child<QLineEdit>(name::kDisplayTimeBox)->text(), QString("1.5"));
        QVERIFY(child<QRadioButton>(name::kMixedOption)->isChecked());
        QVERIFY(!child<QCheckBox>(name::kRemainingTimeBox)->isChecked());
        QVERIFY(child<QLabel>(name::kMessageLabel)->text().isEmpty());
        // With reverse mode now on, the box still reads unticked: reactivation does not take the
        // reverse mode over.
        QVERIFY(!child<QCheckBox>(name::kReverseBox)->isChecked());
        // The focus ends on the digit count, which explains itself.
        QCOMPARE(QApplication::focusWidget(), child<QComboBox>(name::kDigitCountBox));
        QCOMPARE(help_.last(), std::string(helpText(HelpId::DigitCount)));
        // Taking the values over writes nothing back.
        QCOMPARE(changes_, 0);
    }

    void reopeningAfterArmingShowsTheSeries() {
        QTest::mouseClick(child<QCheckBox>(name::kSeriesBox), Qt::LeftButton);
        type(child<QLineEdit>(name::kSeriesLengthBox), "10");
        QTest::mouseClick(child<QPushButton>(name::kOkButton), Qt::LeftButton);
        // Waits for the fade to end: the slot has no dialog any more.
        QTRY_VERIFY(slot_->existing() == nullptr);

        // A new dialog reads the armed series from the state: the box is ticked, the length is
        // shown, and the message starts empty.
        open();
        QVERIFY(child<QCheckBox>(name::kSeriesBox)->isChecked());
        QCOMPARE(child<QLineEdit>(name::kSeriesLengthBox)->text(), QString("10"));
        QVERIFY(child<QLineEdit>(name::kSeriesLengthBox)->isVisible());
        QVERIFY(child<QLabel>(name::kSeriesLengthCaption)->isVisible());
        // Everything else starts from the designed values again.
        QVERIFY(child<QLabel>(name::kMessageLabel)->text().isEmpty());
    }

    void endOfSeriesUnticksTheSeriesBox() {
        QVERIFY(applySettingsDialog(state_, {"5", "2", true, "3"}).close);
        reactivate();
        QVERIFY(child<QCheckBox>(name::kSeriesBox)->isChecked());
        // untickSeries() clears the box and hides the length box and its caption at once.
        dialog_->untickSeries();
        QVERIFY(!child<QCheckBox>(name::kSeriesBox)->isChecked());
        QVERIFY(!child<QLineEdit>(name::kSeriesLengthBox)->isVisible());
        QVERIFY(!child<QLabel>(name::kSeriesLengthCaption)->isVisible());
    }

    void clearSelectsTheDigitsOption() {
        QTest::mouseClick(child<QRadioButton>(name::kLettersOption), Qt::LeftButton);
        // changes_ is reset after clearpro, so the check below covers only selectDigitsOption().
        clearpro(state_);
        changes_ = 0;
        dialog_->selectDigitsOption();
        QVERIFY(child<QRadioButton>(name::kDigitsOption)->isChecked());
        QCOMPARE(state_.settings.charMode, CharMode::Digits);
        // selectDigitsOption() sets the option without reporting a change.
        QCOMPARE(changes_, 0);
    }

    // Each row pairs a control's object name with the help text that hovering it must write.
    void mouseMovesExplainControls_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<HelpId>("id");
        QTest::newRow("remaining digits box")
            << QString(name::kRemainingDigitsBox) << HelpId::ShowRemainingDigits;
        QTest::newRow("remaining time box")
            << QString(name::kRemainingTimeBox) << HelpId::ShowRemainingTime;
        QTest::newRow("series box") << QString(name::kSeriesBox) << HelpId::SeriesBox;
        QTest::newRow("reverse box") << QString(name::kReverseBox) << HelpId::ReverseBox;
        QTest::newRow("digits option") << QString(name::kDigitsOption) << HelpId::DigitsOption;
        QTest::newRow("letters option") << QString(name::kLettersOption) << HelpId::LettersOption;
        QTest::newRow("mixed option") << QString(name::kMixedOption) << HelpId::MixedOption;
        QTest::newRow("display time box") << QString(name::kDisplayTimeBox) << HelpId::DisplayTime;
        QTest::newRow("series length box")
            << QString(name::kSeriesLengthBox) << HelpId::SeriesLength;
    }

    void mouseMovesExplainControls() {
        QFETCH(QString, control);
        QFETCH(HelpId, id);
        // Ticking the series box first makes the series length box visible, so it can receive
        // mouse moves.
        QTest::mouseClick(child<QCheckBox>(name::kSeriesBox),
                          Qt::LeftButton);  // shows the series length box
        help_.texts.clear();
        QWidget* widget = child<QWidget>(control.toLatin1().constData());
        QTest::mouseMove(widget, QPoint(3, 3));
        QTest::mouseMove(widget, QPoint(5, 4));
        // Two moves give two writes even though the text is the same, so a repeated text is not
        // skipped.
        QCOMPARE(help_.texts.size(), std::size_t{2});  // every move writes
        QCOMPARE(help_.last(), std::string(helpText(id)));
    }

    // Captions and the dialog's own background write no help, so the text from the last control
    // stays.
    void backgroundAndCaptionsLeaveTheHelpText() {
        QTest::mouseMove(child<QCheckBox>(name::kRemainingDigitsBox), QPoint(3, 3));
        const std::size_t written = help_.texts.size();
        QTest::mouseMove(child<QLabel>(name::kDigitCountCaption), QPoint(2, 2));
        QTest::mouseMove(dialog_, QPoint(5, 330));
        QCOMPARE(help_.texts.size(), written);
    }

    void focusOnTheDigitCountExplainsIt() {
        child<QLineEdit>(name::kDisplayTimeBox)->setFocus(Qt::TabFocusReason);
        help_.texts.clear();
        // Backtab from the display time box moves the focus to the digit count, and gaining the
        // focus writes its help text.
        QTest::keyClick(child<QLineEdit>(name::kDisplayTimeBox), Qt::Key_Backtab);
        QCOMPARE(help_.last(), std::string(helpText(HelpId::DigitCount)));

        // Clicking into the box's text gives it the focus as well.
        child<QLineEdit>(name::kDisplayTimeBox)->setFocus(Qt::TabFocusReason);
        help_.texts.clear();
        // The click goes to the combo's line edit, and the digit count help is still written.
        QTest::mouseClick(child<QComboBox>(name::kDigitCountBox)->lineEdit(), Qt::LeftButton);
        QCOMPARE(help_.last(), std::string(helpText(HelpId::DigitCount)));
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"
