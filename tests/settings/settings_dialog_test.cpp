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
#include "engine/texts.h"
#include "platform/qt/qt_text.h"
#include "settings/settings_dialog.h"
#include "tests/doubles/fake_feedback.h"
#include "tests/doubles/gui/activation.h"
#include "tests/doubles/recording_help_sink.h"
#include "widgets/help_texts.h"
#include "widgets/window_slot.h"

using namespace rp;
using namespace rp::test;

namespace {

enum class Press { LeftClick, RightClick, MiddleClick, SpaceKey, LeftReleasedOutside };

}  // namespace

Q_DECLARE_METATYPE(Press)
Q_DECLARE_METATYPE(rp::HelpId)

class SettingsDialogTest : public QObject {
    Q_OBJECT

  private:
    TrainingState state_;
    RecordingHelpSink help_;
    std::unique_ptr<FakeFeedback> feedback_;
    int changes_ = 0;
    std::unique_ptr<WindowSlot<SettingsDialog>> slot_;
    QPointer<SettingsDialog> form_;

    SettingsDialog* create() {
        return new SettingsDialog(
            state_, [this] { ++changes_; }, help_, *feedback_);
    }

    template <class T>
    T* child(const char* name) {
        T* widget = form_->findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            qFatal("no control %s", name);
        }
        return widget;
    }

    // Opens the dialog as the menu does and waits until it is the active window.
    void open() {
        form_ = &slot_->get();
        form_->showFaded();
        QVERIFY(QTest::qWaitForWindowActive(form_));
    }

    // Makes another window active and then the dialog again, as a user going back and forth.
    void reactivate() { QVERIFY(test::reactivate(*form_)); }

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
    void init() {
        state_ = makeTrainingState();
        help_.texts.clear();
        feedback_ = std::make_unique<FakeFeedback>();
        changes_ = 0;
        slot_ = std::make_unique<WindowSlot<SettingsDialog>>([this] { return create(); });
        open();
    }

    void cleanup() {
        slot_.reset();
        QTest::qWait(0);
    }

    void okValidatesInOrderAndAppliesWhatPassed_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<bool>("series");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("digitCount");
        QTest::addColumn<QString>("displaySeconds");
        QTest::addColumn<QString>("seriesLength");

        const QString digitsRefused = toQString(texts::training::kDialogDigitCountRefused);
        const QString secondsRefused = toQString(texts::training::kDialogDisplaySecondsRefused);
        const QString rangeRefused = toQString(texts::training::kDialogSeriesRangeRefused);
        const QString wholeRefused = toQString(texts::training::kDialogSeriesWholeRefused);
        QTest::newRow("digits 31") << "31"
                                   << "2" << false << "" << digitsRefused << false << "5"
                                   << "2"
                                   << "1";
        QTest::newRow("digits 8, time 0 keeps the 8")
            << "8"
            << "0" << false << "" << secondsRefused << false << "8"
            << "2"
            << "1";
        QTest::newRow("time 60") << "5"
                                 << "60" << false << ""
                                 << "" << true << "5"
                                 << "60"
                                 << "1";
        QTest::newRow("time 0.001") << "7"
                                    << "0.001" << false << ""
                                    << "" << true << "7"
                                    << "0.001"
                                    << "1";
        QTest::newRow("time 60.5") << "5"
                                   << "60.5" << false << "" << secondsRefused << false << "5"
                                   << "2"
                                   << "1";
        QTest::newRow("time 0") << "5"
                                << "0" << false << "" << secondsRefused << false << "5"
                                << "2"
                                << "1";
        QTest::newRow("series 1") << "6"
                                  << "3" << true << "1" << rangeRefused << false << "6"
                                  << "3"
                                  << "1";
        QTest::newRow("series 501") << "6"
                                    << "3" << true << "501" << rangeRefused << false << "6"
                                    << "3"
                                    << "1";
        QTest::newRow("series empty") << "6"
                                      << "3" << true << "" << rangeRefused << false << "6"
                                      << "3"
                                      << "1";
        QTest::newRow("series letters") << "6"
                                        << "3" << true << "ab" << rangeRefused << false << "6"
                                        << "3"
                                        << "1";
        QTest::newRow("series 2.5") << "6"
                                    << "3" << true << "2.5" << wholeRefused << false << "6"
                                    << "3"
                                    << "1";
        QTest::newRow("series 010") << "6"
                                    << "3" << true << "010"
                                    << "OK" << true << "6"
                                    << "3"
                                    << "10";
        QTest::newRow("series 500") << "5"
                                    << "2" << true << "500"
                                    << "OK" << true << "5"
                                    << "2"
                                    << "500";
    }

    void okValidatesInOrderAndAppliesWhatPassed() {
        QFETCH(QString, digits);
        QFETCH(QString, seconds);
        QFETCH(bool, series);
        QFETCH(QString, count);
        QFETCH(QString, message);
        QFETCH(bool, closes);

        type(child<QComboBox>("Combo1")->lineEdit(), digits);
        type(child<QLineEdit>("Text2"), seconds);
        if (series) {
            QTest::mouseClick(child<QCheckBox>("Check3"), Qt::LeftButton);
            type(child<QLineEdit>("Text3"), count);
        }
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);

        QCOMPARE(child<QLabel>("Label3")->text(), message);
        QCOMPARE(feedback_->beeps(), message.isEmpty() || message == "OK" ? 0 : 1);
        QTEST(toQString(state_.settings.digitCount), "digitCount");
        QTEST(toQString(state_.settings.displaySeconds), "displaySeconds");
        QTEST(toQString(state_.settings.seriesLength), "seriesLength");
        const bool armed = message == "OK";
        QCOMPARE(state_.settings.seriesMode == SeriesMode::Automatic, armed);
        QCOMPARE(state_.series.remainingVisible, armed);
        if (armed) {
            QCOMPARE(toQString(state_.series.armed), toQString(state_.settings.seriesLength));
            // The remaining count shows the text as typed until the series starts.
            QCOMPARE(toQString(state_.series.remainingText), count);
        }
        QVERIFY(changes_ > 0);
        if (closes) {
            QTRY_VERIFY(form_.isNull());
        } else {
            QTest::qWait(400);
            QVERIFY(!form_.isNull());
            QVERIFY(form_->isVisible());
        }
    }

    void okWithTheSeriesUntickedDisarms() {
        QVERIFY(applySettingsDialog(state_, {"5", "2", true, "10"}).close);
        reactivate();
        QVERIFY(child<QCheckBox>("Check3")->isChecked());
        QTest::mouseClick(child<QCheckBox>("Check3"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(state_.settings.seriesMode, SeriesMode::Manual);
        QCOMPARE(state_.settings.seriesLength, std::string("1"));
        QVERIFY(!state_.series.remainingVisible);
        QTRY_VERIFY(form_.isNull());
    }

    void enterPressesOk() {
        type(child<QComboBox>("Combo1")->lineEdit(), "12");
        QTest::keyClick(child<QComboBox>("Combo1")->lineEdit(), Qt::Key_Return);
        QCOMPARE(state_.settings.digitCount, std::string("12"));
        QTRY_VERIFY(form_.isNull());
    }

    void closingAppliesNothingOfTheBoxes() {
        type(child<QComboBox>("Combo1")->lineEdit(), "9");
        type(child<QLineEdit>("Text2"), "3");
        QTest::mouseClick(child<QCheckBox>("Check3"), Qt::LeftButton);
        type(child<QLineEdit>("Text3"), "20");
        QTest::mouseClick(child<QRadioButton>("Option3"), Qt::LeftButton);
        // A close by the program (and by the application quitting) is not held up by a fade.
        QVERIFY(form_->close());
        QVERIFY(!form_->isVisible());
        QTRY_VERIFY(form_.isNull());
        QCOMPARE(state_.settings.digitCount, std::string("5"));
        QCOMPARE(state_.settings.displaySeconds, std::string("2"));
        QCOMPARE(state_.settings.seriesLength, std::string("1"));
        QCOMPARE(state_.settings.seriesMode, SeriesMode::Manual);
        // The option acted when it was clicked.
        QCOMPARE(state_.settings.charMode, CharMode::Mixed);
    }

    void escapeFadesOutAndAppliesNothing() {
        type(child<QComboBox>("Combo1")->lineEdit(), "9");
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(form_, Qt::Key_Escape);
        // The window fades out for 250 ms before it is destroyed.
        QVERIFY(!form_.isNull());
        QVERIFY(form_->isVisible());
        QTRY_VERIFY(form_.isNull());
        QVERIFY(clock.elapsed() >= 240);
        QCOMPARE(state_.settings.digitCount, std::string("5"));
    }

    void optionsWriteTheModeAtOnce_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("mode");
        QTest::newRow("Option2") << "Option2" << int(CharMode::Letters);
        QTest::newRow("Option3") << "Option3" << int(CharMode::Mixed);
    }

    void optionsWriteTheModeAtOnce() {
        QFETCH(QString, option);
        QFETCH(int, mode);
        QTest::mouseClick(child<QRadioButton>(option.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(int(state_.settings.charMode), mode);
        QCOMPARE(changes_, 1);
        QTest::mouseClick(child<QRadioButton>("Option1"), Qt::LeftButton);
        QCOMPARE(state_.settings.charMode, CharMode::Digits);
    }

    void reverseModeFollowsMouseButtonsOnCheck4_data() {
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

    void reverseModeFollowsMouseButtonsOnCheck4() {
        QFETCH(Press, how);
        press(child<QCheckBox>("Check4"), how);
        QTEST(child<QCheckBox>("Check4")->isChecked(), "boxTicked");
        QTEST(state_.settings.reverseMode, "reverseOn");
        QFETCH(bool, reverseOn);
        QCOMPARE(changes_, reverseOn ? 1 : 0);
    }

    void check4TogglesTheCurrentReverseMode() {
        // The main window switches reverse on while the dialog exists; the box keeps its state.
        toggleReverseMode(state_);
        reactivate();
        QVERIFY(!child<QCheckBox>("Check4")->isChecked());
        QTest::mouseClick(child<QCheckBox>("Check4"), Qt::LeftButton);
        QVERIFY(child<QCheckBox>("Check4")->isChecked());
        QVERIFY(!state_.settings.reverseMode);
    }

    void check4ShowsTheReverseModeAtCreation() {
        slot_.reset();
        toggleReverseMode(state_);
        slot_ = std::make_unique<WindowSlot<SettingsDialog>>([this] { return create(); });
        open();
        QVERIFY(child<QCheckBox>("Check4")->isChecked());
    }

    void checkBoxesCopyToTheMainWindow_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("Check1") << "Check1";
        QTest::newRow("Check2") << "Check2";
    }

    void checkBoxesCopyToTheMainWindow() {
        QFETCH(QString, box);
        state_.statusText = "桁数は1～30の値にしてください。";
        QTest::mouseClick(child<QCheckBox>(box.toLatin1().constData()), Qt::LeftButton);
        const bool digits = box == "Check1";
        QCOMPARE(state_.settings.showRemainingDigits, !digits);
        QCOMPARE(state_.settings.showRemainingTime, digits);
        QCOMPARE(changes_, 1);
        // Unticking the remaining-digits aid empties a standing message, as in the main window.
        QCOMPARE(state_.statusText.empty(), digits);
    }

    void checkBoxesFollowTheMainWindowWithoutEcho() {
        // The main window has changed its own boxes and passes the values on.
        setShowRemainingDigits(state_, false);
        setShowRemainingTime(state_, false);
        form_->setRemainingDigitsBox(false);
        form_->setRemainingTimeBox(false);
        QVERIFY(!child<QCheckBox>("Check1")->isChecked());
        QVERIFY(!child<QCheckBox>("Check2")->isChecked());
        // The copy back finds the values unchanged: nothing more happens.
        QCOMPARE(changes_, 0);
    }

    void checkBoxesCanBeSetBeforeTheDialogIsShown() {
        slot_.reset();
        slot_ = std::make_unique<WindowSlot<SettingsDialog>>([this] { return create(); });
        setShowRemainingDigits(state_, false);
        slot_->get().setRemainingDigitsBox(false);
        form_ = slot_->existing();
        QVERIFY(form_ != nullptr);
        QVERIFY(!form_->isVisible());
        QVERIFY(!child<QCheckBox>("Check1")->isChecked());
    }

    void seriesBoxShowsItsCountBox() {
        QVERIFY(!child<QLineEdit>("Text3")->isVisible());
        QVERIFY(!child<QLabel>("Label6")->isVisible());
        QTest::mouseClick(child<QCheckBox>("Check3"), Qt::LeftButton);
        QVERIFY(child<QLineEdit>("Text3")->isVisible());
        QVERIFY(child<QLabel>("Label6")->isVisible());
        QTest::mouseClick(child<QCheckBox>("Check3"), Qt::LeftButton);
        QVERIFY(!child<QLineEdit>("Text3")->isVisible());
        QVERIFY(!child<QLabel>("Label6")->isVisible());
    }

    void activationTakesTheMainWindowValuesOver() {
        child<QLabel>("Label3")->setText("old message");
        setDigitCountText(state_, "7");
        setDisplaySecondsText(state_, "1.5");
        setCharMode(state_, CharMode::Mixed);
        setShowRemainingTime(state_, false);
        toggleReverseMode(state_);
        changes_ = 0;
        help_.texts.clear();

        reactivate();
        QCOMPARE(child<QComboBox>("Combo1")->currentText(), QString("7"));
        QCOMPARE(child<QLineEdit>("Text2")->text(), QString("1.5"));
        QVERIFY(child<QRadioButton>("Option3")->isChecked());
        QVERIFY(!child<QCheckBox>("Check2")->isChecked());
        QVERIFY(child<QLabel>("Label3")->text().isEmpty());
        QVERIFY(!child<QCheckBox>("Check4")->isChecked());
        // The focus ends on the digit count, which explains itself.
        QCOMPARE(QApplication::focusWidget(), child<QComboBox>("Combo1"));
        QCOMPARE(help_.last(), std::string(helpText(HelpId::DigitCount)));
        // Taking the values over writes nothing back.
        QCOMPARE(changes_, 0);
    }

    void reopeningAfterArmingShowsTheSeries() {
        QTest::mouseClick(child<QCheckBox>("Check3"), Qt::LeftButton);
        type(child<QLineEdit>("Text3"), "10");
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
        QTRY_VERIFY(slot_->existing() == nullptr);

        open();
        QVERIFY(child<QCheckBox>("Check3")->isChecked());
        QCOMPARE(child<QLineEdit>("Text3")->text(), QString("10"));
        QVERIFY(child<QLineEdit>("Text3")->isVisible());
        QVERIFY(child<QLabel>("Label6")->isVisible());
        // Everything else starts from the designed values again.
        QVERIFY(child<QLabel>("Label3")->text().isEmpty());
    }

    void endOfSeriesUnticksTheSeriesBox() {
        QVERIFY(applySettingsDialog(state_, {"5", "2", true, "3"}).close);
        reactivate();
        QVERIFY(child<QCheckBox>("Check3")->isChecked());
        form_->untickSeries();
        QVERIFY(!child<QCheckBox>("Check3")->isChecked());
        QVERIFY(!child<QLineEdit>("Text3")->isVisible());
        QVERIFY(!child<QLabel>("Label6")->isVisible());
    }

    void clearSelectsTheDigitsOption() {
        QTest::mouseClick(child<QRadioButton>("Option2"), Qt::LeftButton);
        clearpro(state_);
        changes_ = 0;
        form_->selectDigitsOption();
        QVERIFY(child<QRadioButton>("Option1")->isChecked());
        QCOMPARE(state_.settings.charMode, CharMode::Digits);
        QCOMPARE(changes_, 0);
    }

    void mouseMovesExplainControls_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<HelpId>("id");
        QTest::newRow("Check1") << "Check1" << HelpId::ShowRemainingDigits;
        QTest::newRow("Check2") << "Check2" << HelpId::ShowRemainingTime;
        QTest::newRow("Check3") << "Check3" << HelpId::SeriesBox;
        QTest::newRow("Check4") << "Check4" << HelpId::ReverseBox;
        QTest::newRow("Option1") << "Option1" << HelpId::DigitsOption;
        QTest::newRow("Option2") << "Option2" << HelpId::LettersOption;
        QTest::newRow("Option3") << "Option3" << HelpId::MixedOption;
        QTest::newRow("Text2") << "Text2" << HelpId::DisplayTime;
        QTest::newRow("Text3") << "Text3" << HelpId::SeriesLength;
    }

    void mouseMovesExplainControls() {
        QFETCH(QString, control);
        QFETCH(HelpId, id);
        QTest::mouseClick(child<QCheckBox>("Check3"), Qt::LeftButton);  // shows Text3
        help_.texts.clear();
        QWidget* widget = child<QWidget>(control.toLatin1().constData());
        QTest::mouseMove(widget, QPoint(3, 3));
        QTest::mouseMove(widget, QPoint(5, 4));
        QCOMPARE(help_.texts.size(), std::size_t{2});  // every move writes
        QCOMPARE(help_.last(), std::string(helpText(id)));
    }

    void backgroundAndCaptionsLeaveTheHelpText() {
        QTest::mouseMove(child<QCheckBox>("Check1"), QPoint(3, 3));
        const std::size_t written = help_.texts.size();
        QTest::mouseMove(child<QLabel>("Label1"), QPoint(2, 2));
        QTest::mouseMove(form_, QPoint(5, 330));
        QCOMPARE(help_.texts.size(), written);
    }

    void focusOnTheDigitCountExplainsIt() {
        child<QLineEdit>("Text2")->setFocus(Qt::TabFocusReason);
        help_.texts.clear();
        QTest::keyClick(child<QLineEdit>("Text2"), Qt::Key_Backtab);
        QCOMPARE(help_.last(), std::string(helpText(HelpId::DigitCount)));

        // Clicking into the box's text gives it the focus as well.
        child<QLineEdit>("Text2")->setFocus(Qt::TabFocusReason);
        help_.texts.clear();
        QTest::mouseClick(child<QComboBox>("Combo1")->lineEdit(), Qt::LeftButton);
        QCOMPARE(help_.last(), std::string(helpText(HelpId::DigitCount)));
    }
};

QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"
