// The widget-free figures of the results window: accuracy, average input time, comment length.

#include <QtTest>

#include <string>

#include "results/print_comment.h"
#include "results/results_figures.h"

using namespace rp;

class ResultsFiguresTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void accuracy_data() {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("barTwips");
        // The bar is 8535 twips at 100%, so 75% gives 8535 × 0.75 = 6401.25.
        QTest::newRow("3 of 4") << 3 << 1 << " 75%" << 6401.25;
        // The percentage is cut to two decimals and the bar is computed from that cut value.
        QTest::newRow("1 of 3") << 1 << 2 << " 33.33%" << 33.33 * 8535 / 100;
        QTest::newRow("0 of 4") << 0 << 4 << " 0%" << 0.0;
        QTest::newRow("all correct") << 5 << 0 << " 100%" << 8535.0;
        // 29/100 × 100 comes out just below 29 in floating point, and cutting to hundredths keeps
        // 28.99 instead of rounding up.
        QTest::newRow("29 of 100 truncates") << 29 << 71 << " 28.99%" << 28.99 * 8535 / 100;
        // Fractions below one percent are shown without a leading zero.
        QTest::newRow("1 of 200") << 1 << 199 << " .5%" << 0.5 * 8535 / 100;
    }

    void accuracy() {
        QFETCH(int, correct);
        QFETCH(int, wrong);
        const AccuracyFigures figures = accuracyFigures(correct, wrong);
        // Each figure's text begins with a space, as every row above expects.
        QTEST(QString::fromStdString(figures.text), "text");
        QTEST(figures.barWidthTwips, "barTwips");
    }

    void averageInputTime_data() {
        QTest::addColumn<QString>("history");
        QTest::addColumn<int>("answered");
        QTest::addColumn<double>("sum");
        QTest::addColumn<double>("average");
        QTest::newRow("2.3 and 4.5") << "!!2.3#4.5#?" << 2 << 6.8 << 3.4;
        // 1.1 + 1.2 = 2.3, and 2.3 / 2 is cut to 1.14 rather than rounded to 1.15, so the average
        // drops hundredths only after the floating-point division.
        QTest::newRow("1.1 and 1.2 truncate to 1.14") << "!!1.1#1.2#?" << 2 << 2.3 << 1.14;
        // A leading space before an entry, as in " 10.0", is read as part of the number.
        QTest::newRow("padded whole seconds") << "!! 10.0#0.5#?" << 2 << 10.5 << 5.25;
        QTest::newRow("time-out entry") << "!!99.9#?" << 1 << 99.9 << 99.9;
        QTest::newRow("thirds cut, not rounded") << "!!1.0#1.0#0.1#?" << 3 << 2.1 << 0.7;
        // Scanning stops at the first "?", so "2.5" after it is not counted even though it ends
        // with "#".
        QTest::newRow("the scan ends at ?") << "!!1.5#?2.5#" << 1 << 1.5 << 1.5;
        // Only text ended by "#" forms an entry, so the "2.5" before "?" is ignored.
        QTest::newRow("text after the last # is no entry") << "!!1.5#2.5?" << 1 << 1.5 << 1.5;
        // ×100 would overflow: such a quotient has no hundredths to drop.
        QTest::newRow("huge sum") << "!!1e308#?" << 1 << 1e308 << 1e308;
    }

    void averageInputTime() {
        QFETCH(QString, history);
        QFETCH(int, answered);
        QFETCH(double, sum);
        QFETCH(double, average);
        const double scanned = historyTimeSum(history.toStdString());
        // The sum is checked on its own first, so a failure shows whether the scan or the division
        // went wrong.
        QCOMPARE(scanned, sum);
        QCOMPARE(rp::averageInputTime(scanned, answered), average);
    }

    void clearedHistoryHasNoEntries() {
        // The bare markers and an empty string both give a zero sum.
        QCOMPARE(historyTimeSum("!!?"), 0.0);
        QCOMPARE(historyTimeSum(""), 0.0);
    }

    void longHistoryNeedsNoFixedBuffer() {
        // 3,000 answers, over 12,000 characters: the scan has no fixed limit.
        std::string history = "!!";
        for (int i = 0; i < 3000; ++i) {
            // The entries alternate " 2.0#" (5 characters) and "0.5#" (4), so 1500 pairs come to
            // 13,500 characters, and the sum is 1500 × 2.0 + 1500 × 0.5 = 3750.
            history += (i % 2 == 0) ? " 2.0#" : "0.5#";
        }
        history += "?";
        QVERIFY(history.size() > 12000);
        const double sum = historyTimeSum(history);
        QCOMPARE(sum, 3750.0);
        QCOMPARE(rp::averageInputTime(sum, 3000), 1.25);
    }

    void figuresOfARecord() {
        TrainingState state = makeTrainingState();
        // With no answers, the accuracy and the average time are empty optionals, while the
        // counters are still given as text.
        ResultsFigures empty = resultsFigures(state);
        QCOMPARE(empty.answered, std::string("0"));
        QVERIFY(!empty.accuracy);
        QVERIFY(!empty.averageTimeText);

        state.correctCount = 3;
        state.wrongCount = 1;
        state.answeredCount = 4;
        state.score = 200;
        state.lengthMismatchCount = 1;
        state.digitsProblemCount = 2;
        state.lettersProblemCount = 1;
        state.mixedProblemCount = 1;
        state.timeHistory = "!!3.2# 10.0#1.5#0.5#?";
        const ResultsFigures figures = resultsFigures(state);
        QCOMPARE(figures.answered, std::string("4"));
        QCOMPARE(figures.correct, std::string("3"));
        QCOMPARE(figures.wrong, std::string("1"));
        QCOMPARE(figures.score, std::string("200"));
        QCOMPARE(figures.lengthMismatch, std::string("1"));
        QCOMPARE(figures.digitsCount, std::string("2"));
        QCOMPARE(figures.lettersCount, std::string("1"));
        QCOMPARE(figures.mixedCount, std::string("1"));
        QCOMPARE(figures.accuracy->text, std::string(" 75%"));
        // The sum is 3.2 + 10.0 + 1.5 + 0.5 = 15.2, and 15.2 over 4 answers is 3.8.
        QCOMPARE(*figures.averageTimeText, std::string("3.8"));

        state.score = -300;
        // A negative score keeps its minus sign.
        QCOMPARE(resultsFigures(state).score, std::string("-300"));
    }

    void commentLength_data() {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<int>("characters");
        QTest::addColumn<bool>("fits");
        QTest::newRow("empty") << "" << 0 << true;
        // Fifty is the most that fits, whether the characters are kana or Latin.
        QTest::newRow("50 kana") << QString(50, QChar(0x3042)) << 50 << true;
        QTest::newRow("51 kana") << QString(51, QChar(0x3042)) << 51 << false;
        QTest::newRow("50 latin") << QString(50, 'a') << 50 << true;
        QTest::newRow("51 latin") << QString(51, 'a') << 51 << false;
        // Characters outside the basic plane take two UTF-16 units but count once.
        QString faces;
        for (int i = 0; i < 50; ++i) {
            faces += QString::fromUcs4(U"\U0001F600");
        }
        QTest::newRow("50 emoji") << faces << 50 << true;
        // Two kanji, a space, "ok", a space and one emoji make 7 characters.
        QTest::newRow("mixed") << QString::fromUtf8("成績 ok 😀") << 7 << true;
    }

    void commentLength() {
        QFETCH(QString, comment);
        const QByteArray utf8 = comment.toUtf8();
        // The functions take UTF-8 bytes, so characters are counted from the encoding, not from
        // UTF-16 units.
        const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        QTEST(static_cast<int>(characterCount(text)), "characters");
        QTEST(commentFits(text), "fits");
    }

    void brokenUtf8CountsByteByByte() {
        // A lead byte whose sequence is cut short counts as one character per byte, and so does
        // any invalid byte, while a complete three-byte sequence counts once.
        QCOMPARE(characterCount("\xE3\x81"), std::size_t{2});
        QCOMPARE(characterCount("a\xFF"
                                "b"),
                 std::size_t{3});
        QCOMPARE(characterCount("\xE3\x81\x82"), std::size_t{1});
    }
};

QTEST_MAIN(ResultsFiguresTest)
#include "results_figures_test.moc"
