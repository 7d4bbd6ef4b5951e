// The road of one problem through the real main window: start, display, answer, verdict.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "tests/main_window/main_window_rig.h"

using rp::test::MainWindowRig;

class TrainingFlow : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { rp::test::prepareTestApplication(); }

    void correctAnswerByEnter() {
        MainWindowRig rig;
        rig.showMain();
        auto* label2 = rig.find<QLabel>("Label2");
        rig.click(rig.find<QPushButton>("Command1"));
        const QString key = rig.find<QLabel>("Label5")->text();
        QCOMPARE(key.size(), 5);
        QCOMPARE(label2->text(), key);
        QVERIFY(label2->isVisible());
        QCOMPARE(rig.find<QLabel>("Label9")->text(), QString::fromUtf8("桁数は残り  5 桁です。"));

        rig.advance(1999);
        QVERIFY(label2->isVisible());
        rig.advance(1);
        QVERIFY(!label2->isVisible());
        auto* text3 = rig.find<QLineEdit>("Text3");
        QVERIFY(!text3->isReadOnly());

        text3->setFocus();
        QTest::keyClicks(text3, key.left(3));
        QCOMPARE(rig.find<QLabel>("Label9")->text(), QString::fromUtf8("桁数は残り  2 桁です。"));
        QTest::keyClicks(text3, key.mid(3));
        QCOMPARE(rig.find<QLabel>("Label9")->text(), QString::fromUtf8("桁数が一致しました。"));
        rig.advance(1234);  // 12 ticks of the answer clock
        QCOMPARE(rig.find<QLabel>("Label20")->text(), QStringLiteral("1.2"));

        QTest::keyClick(text3, Qt::Key_Return);
        QCOMPARE(rig.find<QLabel>("Label6")->text(), QString::fromUtf8("正解!!"));
        QVERIFY(label2->isVisible());
        QCOMPARE(label2->text(), key);
        QVERIFY(rig.find<QWidget>("Shape5")->isVisible());
        QVERIFY(!rig.find<QLabel>("Label17")->isVisible());
        QCOMPARE(rig.find<QLineEdit>("Text4")->text(), QStringLiteral("1"));
        QCOMPARE(rig.find<QLineEdit>("Text5")->text(), QStringLiteral("0"));
        QCOMPARE(rig.find<QLineEdit>("Text6")->text(), QStringLiteral("1"));
        QCOMPARE(rig.find<QLabel>("Label18")->text(), QStringLiteral("100"));
        QCOMPARE(rig.find<QLabel>("Label16")->text(), QStringLiteral(" 100%"));
        QCOMPARE(rig.find<QWidget>("Shape3")->width(), 569);  // 8535 twips
        QCOMPARE(rig.find<QLabel>("Label23")->text(), QStringLiteral("!!1.2#?"));
        QCOMPARE(rig.find<QLabel>("Label9")->text(), QString());
    }

    void wrongAnswerThenHalfAccuracy() {
        MainWindowRig rig;
        rig.showMain();
        rig.startAndType();
        rig.click(rig.find<QPushButton>("Command2"));
        const QString wrong = QStringLiteral("x");
        rig.startAndType(&wrong);
        rig.click(rig.find<QPushButton>("Command2"));
        QCOMPARE(rig.find<QLabel>("Label6")->text(), QString::fromUtf8("...不正解"));
        QVERIFY(rig.find<QLabel>("Label17")->isVisible());
        QVERIFY(!rig.find<QWidget>("Shape5")->isVisible());
        QCOMPARE(rig.find<QLineEdit>("Text4")->text(), QStringLiteral("1"));
        QCOMPARE(rig.find<QLineEdit>("Text5")->text(), QStringLiteral("1"));
        QCOMPARE(rig.find<QLineEdit>("Text6")->text(), QStringLiteral("2"));
        QCOMPARE(rig.find<QLabel>("Label18")->text(), QStringLiteral("0"));
        QCOMPARE(rig.find<QLabel>("Label16")->text(), QStringLiteral(" 50%"));
        QCOMPARE(rig.find<QWidget>("Shape3")->width(), 285);  // 4267.5 twips
    }

    void enterDuringDisplayDoesNothing() {
        MainWindowRig rig;
        rig.showMain();
        rig.click(rig.find<QPushButton>("Command1"));
        const QString key = rig.find<QLabel>("Label5")->text();
        QTest::keyClick(rig.form.get(), Qt::Key_Return);
        QCOMPARE(rig.find<QLabel>("Label5")->text(), key);
        QVERIFY(rig.find<QLabel>("Label2")->isVisible());
        QVERIFY(!rig.find<QPushButton>("Command1")->isVisible());
    }

    void f5StartsANewProblemWhileAnswering() {
        MainWindowRig rig;
        rig.showMain();
        rig.startAndType();
        rig.advance(500);
        QTest::keyClick(rig.find<QLineEdit>("Text3"), Qt::Key_F5);
        QCOMPARE(rig.find<QLabel>("Label6")->text(), QString());
        QCOMPARE(rig.find<QLineEdit>("Text6")->text(), QStringLiteral("0"));
        QCOMPARE(rig.find<QLabel>("Label20")->text(), QStringLiteral("0"));
        QCOMPARE(rig.find<QLineEdit>("Text3")->text(), QString());
        QVERIFY(rig.find<QLineEdit>("Text3")->isReadOnly());
        QVERIFY(rig.find<QLabel>("Label2")->isVisible());
        QCOMPARE(rig.find<QLabel>("Label2")->text(), rig.find<QLabel>("Label5")->text());
    }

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
    void refusedStartBeepsAndShowsItsMessage() {
        QFETCH(QString, digits);
        QFETCH(QString, seconds);
        QFETCH(QString, message);
        MainWindowRig rig;
        rig.showMain();
        auto* combo = rig.find<QComboBox>("Combo1");
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), digits);
        auto* text2 = rig.find<QLineEdit>("Text2");
        text2->selectAll();
        QTest::keyClicks(text2, seconds);
        rig.click(rig.find<QPushButton>("Command1"));
        QCOMPARE(rig.feedback.beeps(), 1);
        QCOMPARE(rig.find<QLabel>("Label9")->text(), message);
        QVERIFY(rig.find<QPushButton>("Command1")->isVisible());
        QVERIFY(combo->isEnabled());
        QVERIFY(text2->isEnabled());
        QVERIFY(rig.find<QPushButton>("Command5")->isVisible());
        QCOMPARE(combo->currentText(), digits);
    }

    void displayTimeBoxTakesFiveHalfWidthCharacters() {
        MainWindowRig rig;
        rig.showMain();
        auto* text2 = rig.find<QLineEdit>("Text2");
        text2->selectAll();
        QTest::keyClicks(text2, QStringLiteral("0.0125"));
        QCOMPARE(text2->text(), QStringLiteral("0.012"));
        // A full-width digit, as an input method would send it.
        QTest::sendKeyEvent(QTest::Click, text2, Qt::Key_unknown, QString::fromUtf8("１"), {});
        QCOMPARE(text2->text(), QStringLiteral("0.012"));
        QVERIFY(!text2->testAttribute(Qt::WA_InputMethodEnabled));
    }

    void clearNeedsYes() {
        MainWindowRig rig;
        rig.showMain();
        rig.startAndType();
        rig.click(rig.find<QPushButton>("Command2"));
        rig.dialogs.queueAnswer(rp::Answer::No);
        rig.click(rig.find<QPushButton>("Command3"));
        QCOMPARE(rig.find<QLineEdit>("Text6")->text(), QStringLiteral("1"));
        QCOMPARE(rig.dialogs.asked().back().text,
                 std::string("変更された設定及び成績情報をクリアしますか？"));
        QCOMPARE(rig.dialogs.asked().back().title, std::string("確認"));
        rig.dialogs.queueAnswer(rp::Answer::Yes);
        rig.click(rig.find<QPushButton>("Command3"));
        QCOMPARE(rig.find<QLineEdit>("Text6")->text(), QStringLiteral("0"));
        QCOMPARE(rig.find<QLabel>("Label18")->text(), QStringLiteral("0"));
        QCOMPARE(rig.find<QLabel>("Label2")->text(),
                 QString::fromUtf8("スタートするには、[開始]をクリックしてください。"));
        QVERIFY(!rig.find<QLineEdit>("Text3")->isVisible());
    }

    void clearWhileShowingLeavesNoProblemRunning() {
        MainWindowRig rig;
        rig.showMain();
        rig.click(rig.find<QPushButton>("Command1"));
        rig.dialogs.queueAnswer(rp::Answer::Yes);
        rig.click(rig.find<QPushButton>("Command3"));
        rig.advance(5000);
        QVERIFY(rig.find<QLabel>("Label2")->isVisible());
        QVERIFY(rig.find<QPushButton>("Command1")->isVisible());
        QVERIFY(!rig.find<QPushButton>("Command2")->isVisible());
        QVERIFY(!rig.timers.isRunning(rp::TimerId::AnswerClock));
    }

    void answerTimesOutAfterHundredSeconds() {
        MainWindowRig rig;
        rig.showMain();
        const QString none;
        rig.startAndType(&none);
        rig.advance(100'000);
        QCOMPARE(rig.find<QLabel>("Label6")->text(),
                 QString::fromUtf8("タイムアウト。100秒以内に解答してください。"));
        QCOMPARE(rig.find<QLabel>("Label20")->text(), QStringLiteral(" 100.0"));
        QCOMPARE(rig.find<QLabel>("Label18")->text(), QStringLiteral("-100"));
        QVERIFY(rig.find<QPushButton>("Command1")->isVisible());
    }
};

QTEST_MAIN(TrainingFlow)
#include "tst_training_flow.moc"
