// The road of one problem through the real main window: start, display, answer, verdict.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "main_window/main_window_names.h"
#include "tests/main_window/main_window_rig.h"

using rp::test::MainWindowRig;
namespace name = rp::names::main_window;

// Each slot builds its own MainWindowRig, so no counters, settings or timers carry over from one
// test to the next; the rig's virtual time moves only when advance is called.
class TrainingFlow : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { rp::test::prepareTestApplication(); }

    // The whole road of one problem with the starting settings: a five-digit string, shown for
    // 2000 ms of virtual time, typed back in full and judged by Return.
    void correctAnswerByEnter() {
        MainWindowRig rig;
        rig.showMain();
        auto* display = rig.find<QLabel>(name::kProblemDisplay);
        // The answer key label holds the string that was drawn; reading it after the start lets
        // the test type the right answer whatever the random source produced.
        rig.click(rig.find<QPushButton>(name::kStartButton));
        const QString key = rig.find<QLabel>(name::kAnswerKey)->text();
        QCOMPARE(key.size(), 5);
        QCOMPARE(display->text(), key);
        QVERIFY(display->isVisible());
        // Before any typing, the remaining count equals the digit count, 5.
        QCOMPARE(rig.find<QLabel>(name::kStatusLine)->text(),
                 QString::fromUtf8("桁数は残り  5 桁です。"));

        // Advancing 1999 ms and then 1 ms pins the edge: the string is still shown at 1999 ms and
        // gone at exactly 2000 ms.
        rig.advance(1999);
        QVERIFY(display->isVisible());
        rig.advance(1);
        QVERIFY(!display->isVisible());
        auto* answerBox = rig.find<QLineEdit>(name::kAnswerBox);
        // The answer box is unlocked only once the string has left.
        QVERIFY(!answerBox->isReadOnly());

        answerBox->setFocus();
        // Typing 3 of the 5 digits leaves 5 - 3 = 2 in the status line; typing the rest turns it
        // into the match message instead of "0 remaining".
        QTest::keyClicks(answerBox, key.left(3));
        QCOMPARE(rig.find<QLabel>(name::kStatusLine)->text(),
                 QString::fromUtf8("桁数は残り  2 桁です。"));
        QTest::keyClicks(answerBox, key.mid(3));
        QCOMPARE(rig.find<QLabel>(name::kStatusLine)->text(),
                 QString::fromUtf8("桁数が一致しました。"));
        rig.advance(1234);  // 12 ticks of the answer clock
        // At 1234 ms of answering, the elapsed time reads 1.2.
        QCOMPARE(rig.find<QLabel>(name::kElapsedTime)->text(), QStringLiteral("1.2"));

        // Return in the unlocked answer box judges the answer; afterwards the string is shown
        // again so the user can compare it with what they typed.
        QTest::keyClick(answerBox, Qt::Key_Return);
        QCOMPARE(rig.find<QLabel>(name::kVerdict)->text(), QString::fromUtf8("正解!!"));
        QVERIFY(display->isVisible());
        QCOMPARE(display->text(), key);
        QVERIFY(rig.find<QWidget>(name::kCorrectMark)->isVisible());
        QVERIFY(!rig.find<QLabel>(name::kWrongMark)->isVisible());
        QCOMPARE(rig.find<QLineEdit>(name::kCorrectCount)->text(), QStringLiteral("1"));
        QCOMPARE(rig.find<QLineEdit>(name::kWrongCount)->text(), QStringLiteral("0"));
        QCOMPARE(rig.find<QLineEdit>(name::kAnsweredCount)->text(), QStringLiteral("1"));
        // One correct answer out of one gives a score of 100 and an accuracy of 100%, written with
        // a leading blank.
        QCOMPARE(rig.find<QLabel>(name::kScore)->text(), QStringLiteral("100"));
        QCOMPARE(rig.find<QLabel>(name::kAccuracy)->text(), QStringLiteral(" 100%"));
        // The bar's width follows the accuracy; at 15 twips to a pixel, 8535 twips are 569 pixels
        // for 100%.
        QCOMPARE(rig.find<QWidget>(name::kAccuracyBar)->width(), 569);  // 8535 twips
        QCOMPARE(rig.find<QLabel>(name::kTimeHistory)->text(), QStringLiteral("!!1.2#?"));
        // The status line is emptied once the verdict is given.
        QCOMPARE(rig.find<QLabel>(name::kStatusLine)->text(), QString());
    }

    // One correct answer followed by one wrong one, to check how the counters, score and bar move
    // when a wrong verdict is added.
    void wrongAnswerThenHalfAccuracy() {
        MainWindowRig rig;
        rig.showMain();
        // The first round ends with a correct answer; the second types "x", which cannot match a
        // digit string.
        rig.startAndType();
        rig.click(rig.find<QPushButton>(name::kCheckButton));
        const QString wrong = QStringLiteral("x");
        rig.startAndType(&wrong);
        rig.click(rig.find<QPushButton>(name::kCheckButton));
        QCOMPARE(rig.find<QLabel>(name::kVerdict)->text(), QString::fromUtf8("...不正解"));
        QVERIFY(rig.find<QLabel>(name::kWrongMark)->isVisible());
        QVERIFY(!rig.find<QWidget>(name::kCorrectMark)->isVisible());
        QCOMPARE(rig.find<QLineEdit>(name::kCorrectCount)->text(), QStringLiteral("1"));
        QCOMPARE(rig.find<QLineEdit>(name::kWrongCount)->text(), QStringLiteral("1"));
        QCOMPARE(rig.find<QLineEdit>(name::kAnsweredCount)->text(), QStringLiteral("2"));
        // The score went from 100 to 0, so this wrong answer took 100 away.
        QCOMPARE(rig.find<QLabel>(name::kScore)->text(), QStringLiteral("0"));
        QCOMPARE(rig.find<QLabel>(name::kAccuracy)->text(), QStringLiteral(" 50%"));
        // Accuracy 1 of 2 = 50%, and half of 8535 twips is 4267.5, which at 15 twips to a pixel is
        // 284.5, shown as 285 pixels.
        QCOMPARE(rig.find<QWidget>(name::kAccuracyBar)->width(), 285);  // 4267.5 twips
    }

    // Return sent to the window while the string is shown neither judges nor draws a new string:
    // the key is unchanged, the display stays and the start button stays hidden.
    void enterDuringDisplayDoesNothing() {
        MainWindowRig rig;
        rig.showMain();
        rig.click(rig.find<QPushButton>(name::kStartButton));
        const QString key = rig.find<QLabel>(name::kAnswerKey)->text();
        QTest::keyClick(rig.window.get(), Qt::Key_Return);
        QCOMPARE(rig.find<QLabel>(name::kAnswerKey)->text(), key);
        QVERIFY(rig.find<QLabel>(name::kProblemDisplay)->isVisible());
        QVERIFY(!rig.find<QPushButton>(name::kStartButton)->isVisible());
    }

    // The key goes in as an int because that is the column type QFETCH reads back; both the main
    // Return key and the keypad Enter are covered.
    void enterWhileTheStringIsShownJudgesNothing_data() {
        QTest::addColumn<int>("enter");
        QTest::newRow("Return") << static_cast<int>(Qt::Key_Return);
        QTest::newRow("keypad Enter") << static_cast<int>(Qt::Key_Enter);
    }
    void enterWhileTheStringIsShownJudgesNothing() {
        // The key comes as a user's does: through the window system to the focused, still locked
        // answer box, which passes it on to the window. The inert button is the default while the
        // string is shown, so the key presses nothing.
        QFETCH(int, enter);
        MainWindowRig rig;
        rig.showMain();
        rig.click(rig.find<QPushButton>(name::kStartButton));
        rig.advance(1000);
        auto* display = rig.find<QLabel>(name::kProblemDisplay);
        auto* answerBox = rig.find<QLineEdit>(name::kAnswerBox);
        QVERIFY(display->isVisible());
        QVERIFY(answerBox->hasFocus());
        QVERIFY(rig.find<QPushButton>(name::kInertButton)->isDefault());
        const QString key = rig.find<QLabel>(name::kAnswerKey)->text();

        QTest::keyClick(rig.window->windowHandle(), static_cast<Qt::Key>(enter));
        QCOMPARE(rig.find<QLabel>(name::kAnswerKey)->text(), key);
        QCOMPARE(rig.find<QLabel>(name::kVerdict)->text(), QString());
        QCOMPARE(rig.find<QLineEdit>(name::kAnsweredCount)->text(), QStringLiteral("0"));
        // The engine's own counter is checked as well as the label, so a label that was not
        // refreshed cannot hide an answer that was counted.
        QCOMPARE(rig.window->state().answeredCount, 0);
        QVERIFY(display->isVisible());
        QVERIFY(answerBox->isReadOnly());
        QVERIFY(!rig.find<QPushButton>(name::kStartButton)->isVisible());
        QVERIFY(!rig.find<QPushButton>(name::kCheckButton)->isVisible());
        // No dialog was raised by the key either.
        QVERIFY(rig.dialogs.asked().empty());

        // The problem runs on: the string leaves at its time and the answer is awaited.
        rig.advance(1000);
        QVERIFY(!display->isVisible());
        QVERIFY(!answerBox->isReadOnly());
        QVERIFY(rig.find<QPushButton>(name::kCheckButton)->isVisible());
        QCOMPARE(rig.find<QLabel>(name::kVerdict)->text(), QString());
        QCOMPARE(rig.window->state().answeredCount, 0);
    }

    // F5 during answering drops the problem in hand without judging it: nothing is counted, the
    // clock and answer box are emptied, and a new string is shown at once.
    void f5StartsANewProblemWhileAnswering() {
        MainWindowRig rig;
        rig.showMain();
        rig.startAndType();
        // Half a second of answering lets the elapsed time move away from zero, so its reset by F5
        // can be seen.
        rig.advance(500);
        QTest::keyClick(rig.find<QLineEdit>(name::kAnswerBox), Qt::Key_F5);
        QCOMPARE(rig.find<QLabel>(name::kVerdict)->text(), QString());
        QCOMPARE(rig.find<QLineEdit>(name::kAnsweredCount)->text(), QStringLiteral("0"));
        QCOMPARE(rig.find<QLabel>(name::kElapsedTime)->text(), QStringLiteral("0"));
        QCOMPARE(rig.find<QLineEdit>(name::kAnswerBox)->text(), QString());
        QVERIFY(rig.find<QLineEdit>(name::kAnswerBox)->isReadOnly());
        QVERIFY(rig.find<QLabel>(name::kProblemDisplay)->isVisible());
        // The display shows the new key, which is again what the answer key label holds.
        QCOMPARE(rig.find<QLabel>(name::kProblemDisplay)->text(),
                 rig.find<QLabel>(name::kAnswerKey)->text());
    }

    // Digit counts 31, "abc" and 0 are outside 1 to 30, and 0.005 s is below 0.01 s; the "both"
    // row has both values wrong and expects only the digit message.
    void refusedStartBeepsAndShowsItsMessage_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("message");
        QTest::newRow("31 digits") << "31"
                                   << "2" << QString::fromUtf8("桁数は1～30の値にしてください。");
        QTest::newRow("letters") << "abc"
                                 << "2" << QString::fromUtf8("桁数は1～30の値にしてください。");
        QTest::newRow("0.005 s") << "5"
                                 << "0.005"
                                 << QString::fromUtf8("時間は0.01～60の値にしてください");
        QTest::newRow("both") << "0"
                              << "61" << QString::fromUtf8("桁数は1～30の値にしてください。");
    }
    // A refused start beeps once, shows its message and leaves every setting open to editing, with
    // the typed text still in the combo box (for example "abc" is not put back to a number).
    void refusedStartBeepsAndShowsItsMessage() {
        QFETCH(QString, digits);
        QFETCH(QString, seconds);
        QFETCH(QString, message);
        MainWindowRig rig;
        rig.showMain();
        auto* combo = rig.find<QComboBox>(name::kDigitCountBox);
        // Selecting all first makes the typed text replace the current value instead of adding to
        // it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), digits);
        auto* displayTimeBox = rig.find<QLineEdit>(name::kDisplayTimeBox);
        displayTimeBox->selectAll();
        QTest::keyClicks(displayTimeBox, seconds);
        rig.click(rig.find<QPushButton>(name::kStartButton));
        QCOMPARE(rig.feedback.beeps(), 1);
        QCOMPARE(rig.find<QLabel>(name::kStatusLine)->text(), message);
        QVERIFY(rig.find<QPushButton>(name::kStartButton)->isVisible());
        QVERIFY(combo->isEnabled());
        QVERIFY(displayTimeBox->isEnabled());
        QVERIFY(rig.find<QPushButton>(name::kDefaultsButton)->isVisible());
        QCOMPARE(combo->currentText(), digits);
    }

    // The display time box keeps at most five characters and refuses full-width digits, with the
    // input method turned off for it.
    void displayTimeBoxTakesFiveHalfWidthCharacters() {
        MainWindowRig rig;
        rig.showMain();
        auto* displayTimeBox = rig.find<QLineEdit>(name::kDisplayTimeBox);
        displayTimeBox->selectAll();
        QTest::keyClicks(displayTimeBox, QStringLiteral("0.0125"));
        // "0.0125" has six characters, so the sixth, the final 5, is dropped.
        QCOMPARE(displayTimeBox->text(), QStringLiteral("0.012"));
        // A full-width digit, as an input method would send it.
        QTest::sendKeyEvent(QTest::Click, displayTimeBox, Qt::Key_unknown, QString::fromUtf8("１"),
                            {});
        QCOMPARE(displayTimeBox->text(), QStringLiteral("0.012"));
        QVERIFY(!displayTimeBox->testAttribute(Qt::WA_InputMethodEnabled));
    }

    // The clear button asks first; No leaves the result of one answered problem in place, and only
    // Yes resets the counts, score and display.
    void clearNeedsYes() {
        MainWindowRig rig;
        rig.showMain();
        rig.startAndType();
        rig.click(rig.find<QPushButton>(name::kCheckButton));
        // The queued answer is what the next dialog will return, so it has to be queued before the
        // click that raises the dialog.
        rig.dialogs.queueAnswer(rp::Answer::No);
        rig.click(rig.find<QPushButton>(name::kClearButton));
        QCOMPARE(rig.find<QLineEdit>(name::kAnsweredCount)->text(), QStringLiteral("1"));
        QCOMPARE(rig.dialogs.asked().back().text,
                 std::string("変更された設定及び成績情報をクリアしますか？"));
        QCOMPARE(rig.dialogs.asked().back().title, std::string("確認"));
        rig.dialogs.queueAnswer(rp::Answer::Yes);
        rig.click(rig.find<QPushButton>(name::kClearButton));
        QCOMPARE(rig.find<QLineEdit>(name::kAnsweredCount)->text(), QStringLiteral("0"));
        QCOMPARE(rig.find<QLabel>(name::kScore)->text(), QStringLiteral("0"));
        QCOMPARE(rig.find<QLabel>(name::kProblemDisplay)->text(),
                 QString::fromUtf8("スタートするには、[開始]をクリックしてください。"));
        // After clearing, the display shows the start prompt and the answer box is hidden.
        QVERIFY(!rig.find<QLineEdit>(name::kAnswerBox)->isVisible());
    }

    // Clearing while the string is shown also stops that problem: even 5000 ms later it never
    // moves on to answering.
    void clearWhileShowingLeavesNoProblemRunning() {
        MainWindowRig rig;
        rig.showMain();
        rig.click(rig.find<QPushButton>(name::kStartButton));
        rig.dialogs.queueAnswer(rp::Answer::Yes);
        rig.click(rig.find<QPushButton>(name::kClearButton));
        rig.advance(5000);
        QVERIFY(rig.find<QLabel>(name::kProblemDisplay)->isVisible());
        QVERIFY(rig.find<QPushButton>(name::kStartButton)->isVisible());
        QVERIFY(!rig.find<QPushButton>(name::kCheckButton)->isVisible());
        // The answer clock was never started, so no elapsed time or timeout can follow.
        QVERIFY(!rig.timers.isRunning(rp::TimerId::AnswerClock));
    }

    // With nothing typed, the problem ends on its own after 100 seconds of answering.
    void answerTimesOutAfterHundredSeconds() {
        MainWindowRig rig;
        rig.showMain();
        const QString none;
        rig.startAndType(&none);
        rig.advance(100'000);
        QCOMPARE(rig.find<QLabel>(name::kVerdict)->text(),
                 QString::fromUtf8("タイムアウト。100秒以内に解答してください。"));
        // The elapsed time stops at 100.0, written with a leading blank.
        QCOMPARE(rig.find<QLabel>(name::kElapsedTime)->text(), QStringLiteral(" 100.0"));
        // From a score of 0, the timeout leaves -100, the same loss a wrong answer costs in the
        // test above.
        QCOMPARE(rig.find<QLabel>(name::kScore)->text(), QStringLiteral("-100"));
        QVERIFY(rig.find<QPushButton>(name::kStartButton)->isVisible());
    }
};

QTEST_MAIN(TrainingFlow)
#include "tst_training_flow.moc"
