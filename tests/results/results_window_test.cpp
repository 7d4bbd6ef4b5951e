// ResultsWindow "成績表示" as a real window on the offscreen platform: the refresh on activation,
// the figures, the time stamp and the see-through red.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "engine/operations.h"
#include "results/ui/refresh_stamp.h"
#include "results/ui/results_window.h"
#include "results/ui/results_window_names.h"
#include "results/ui/transparency_key.h"
#include "tests/doubles/gui/activation.h"
#include "tests/doubles/gui/fake_printer.h"
#include "tests/doubles/scripted_dialogs.h"

using namespace rp;
using namespace rp::test;
namespace name = rp::names::results_window;

class ResultsWindowTest : public QObject {
    Q_OBJECT

  private:
    TrainingState state_;
    ScriptedDialogs dialogs_;
    FakePrinter printer_;
    QDateTime now_;
    QPointer<ResultsWindow> window_;

    template <class T>
    T* child(const char* objectName) {
        // A missing control aborts the run with its name, rather than failing later through a null
        // pointer.
        T* widget = window_->findChild<T*>(QString::fromLatin1(objectName));
        if (widget == nullptr) {
            qFatal("no control %s", objectName);
        }
        return widget;
    }

    QString text(const char* box) { return child<QLineEdit>(box)->text(); }

    void open() {
        // The clock lambda reads now_ at each call, so changing now_ before a reactivation
        // controls the time stamp that appears.
        window_ = new ResultsWindow(state_, dialogs_, printer_, [this] { return now_; });
        window_->showAndActivate();
        QVERIFY(QTest::qWaitForWindowActive(window_));
    }

    void reactivate() { QVERIFY(test::reactivate(*window_)); }

    void judge(int correct, int wrong, const std::string& history) {
        state_.correctCount = correct;
        state_.wrongCount = wrong;
        // answeredCount is kept equal to correct plus wrong, as the figure tests assume.
        state_.answeredCount = correct + wrong;
        state_.timeHistory = history;
    }

  private Q_SLOTS:
    void init() {
        state_ = makeTrainingState();
        now_ = QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7));
    }

    void cleanup() {
        delete window_.data();
        // Lets queued events run, so one test's deleted window is gone before the next test
        // starts.
        QTest::qWait(0);
    }

    void windowAsDesigned() {
        open();
        QCOMPARE(window_->windowTitle(), QString::fromUtf8("成績表示"));
        QCOMPARE(window_->size(), QSize(631, 395));
        QVERIFY(child<QPushButton>(name::kCloseButton)->isDefault());
        QVERIFY(!child<QLineEdit>(name::kCommentLine)->isVisible());
        QCOMPARE(child<QLineEdit>(name::kCommentLine)->text(), QString::fromUtf8("コメント記入欄"));
        QVERIFY(child<QLabel>(name::kPrintTitle)->text().isEmpty());
        QCOMPARE(child<QLineEdit>(name::kMakerName)->text(), QString("Veltrane"));
        QCOMPARE(child<QWidget>(name::kMakerNameBox)->geometry(), QRect(336, 344, 281, 33));
        QCOMPARE(child<QLineEdit>(name::kAverageTimeBox)->geometry(), QRect(216, 128, 57, 19));
    }

    void figuresOnActivation_data() {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QString>("history");
        QTest::addColumn<QString>("accuracy");
        QTest::addColumn<int>("barPixels");
        QTest::addColumn<QString>("average");
        QTest::newRow("3 correct, 1 wrong") << 3 << 1 << "!!1.0#2.0#3.0#4.0#?"
                                            << " 75%" << 427 /* 6401.25 twips */ << "2.5";
        QTest::newRow("1 correct, 2 wrong") << 1 << 2 << "!!1.0# 1.0#1.0#?"
                                            << " 33.33%" << 190 << "1";
        QTest::newRow("0 correct, 4 wrong") << 0 << 4 << "!!0.5#0.5#0.5#0.5#?"
                                            << " 0%" << 0 << "0.5";
        QTest::newRow("entries 2.3 and 4.5") << 1 << 1 << "!!2.3#4.5#?"
                                             << " 50%" << 285 << "3.4";
        QTest::newRow("entries 1.1 and 1.2") << 2 << 0 << "!!1.1#1.2#?"
                                             << " 100%" << 569 << "1.14";
    }

    void figuresOnActivation() {
        QFETCH(int, correct);
        QFETCH(int, wrong);
        QFETCH(QString, history);
        judge(correct, wrong, history.toStdString());
        open();
        QTEST(child<QLabel>(name::kAccuracyText)->text(), "accuracy");
        QTEST(child<QWidget>(name::kAccuracyBar)->width(), "barPixels");
        QTEST(text(name::kAverageTimeBox), "average");
        QCOMPARE(text(name::kAnsweredBox), QString::number(correct + wrong));
        QCOMPARE(text(name::kCorrectBox), QString::number(correct));
        QCOMPARE(text(name::kWrongBox), QString::number(wrong));
    }

    void countersOnActivation() {
        judge(3, 2, "!!1.0#1.0#1.0#1.0#1.0#?");
        state_.lengthMismatchCount = 2;
        state_.score = 100;
        state_.digitsProblemCount = 3;
        state_.lettersProblemCount = 0;
        state_.mixedProblemCount = 2;
        open();
        const std::pair<const char*, const char*> expected[] = {
            {name::kAnsweredBox, "5"},       {name::kCorrectBox, "3"}, {name::kWrongBox, "2"},
            {name::kLengthMismatchBox, "2"}, {name::kScoreBox, "100"}, {name::kDigitsBox, "3"},
            {name::kLettersBox, "0"},        {name::kMixedBox, "2"},
        };
        for (const auto& [box, value] : expected) {
            QCOMPARE(text(box), QString::fromLatin1(value));
            QVERIFY(!child<QLineEdit>(box)->isEnabled());
            QVERIFY(child<QLineEdit>(box)->isReadOnly());
        }
    }

    void newWindowWithoutAnswersLeavesTheDerivedFiguresEmpty() {
        open();
        QCOMPARE(text(name::kAnsweredBox), QString("0"));
        QCOMPARE(text(name::kScoreBox), QString("0"));
        QVERIFY(text(name::kAverageTimeBox).isEmpty());
        QVERIFY(child<QLabel>(name::kAccuracyText)->text().isEmpty());
        // With no answers the accuracy is left empty, and the bar keeps its designed width of 15
        // twips, which is one pixel.
        QCOMPARE(child<QWidget>(name::kAccuracyBar)->width(), 1);  // 15 twips
    }

    void refreshAfterClearKeepsAccuracyBarAndAverage() {
        judge(3, 1, "!!1.0#2.0#3.0#4.0#?");
        state_.score = 200;
        open();
        // After clearpro the counters are zero, so the record yields no accuracy or average, and
        // the window keeps the last accuracy, bar and average it showed.
        clearpro(state_);
        reactivate();
        for (const char* box :
             {name::kAnsweredBox, name::kCorrectBox, name::kWrongBox, name::kLengthMismatchBox,
              name::kScoreBox, name::kDigitsBox, name::kLettersBox, name::kMixedBox}) {
            QCOMPARE(text(box), QString("0"));
        }
        QCOMPARE(child<QLabel>(name::kAccuracyText)->text(), QString(" 75%"));
        QCOMPARE(child<QWidget>(name::kAccuracyBar)->width(), 427);
        QCOMPARE(text(name::kAverageTimeBox), QString("2.5"));
    }

    void answersGivenMeanwhileAppearAtTheNextActivation() {
        judge(1, 0, "!!1.0#?");
        open();
        judge(1, 1, "!!1.0#3.0#?");
        // Waiting shows that changing the state alone does not refresh the window; only the next
        // activation does.
        QTest::qWait(20);
        QCOMPARE(text(name::kAnsweredBox), QString("1"));
        reactivate();
        QCOMPARE(text(name::kAnsweredBox), QString("2"));
        // (1.0 + 3.0) / 2 is 2, shown without decimals.
        QCOMPARE(text(name::kAverageTimeBox), QString("2"));
        QCOMPARE(child<QLabel>(name::kAccuracyText)->text(), QString(" 50%"));
    }

    void stampShowsTheLastActivation() {
        open();
        // The tests run with LC_ALL=ja_JP.UTF-8.
        QCOMPARE(child<QLabel>(name::kRefreshStamp)->text(), QString("2026/12/16    9:05:07"));
        now_ = QDateTime(QDate(2027, 1, 2), QTime(23, 59, 58));
        reactivate();
        QCOMPARE(child<QLabel>(name::kRefreshStamp)->text(), QString("2027/01/02    23:59:58"));
    }

    void stampFollowsTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("ja_JP") << "ja_JP"
                               << "2026/12/16    9:05:07";
        QTest::newRow("en_US") << "en_US"
                               << "12/16/26    9:05:07 AM";
        QTest::newRow("de_DE") << "de_DE"
                               << "16.12.26    09:05:07";
    }

    void stampFollowsTheLocale() {
        QFETCH(QString, locale);
        // refreshStamp is called directly with each locale, so this row does not depend on the
        // process locale.
        QTEST(refreshStamp(now_, QLocale(locale)), "stamp");
    }

    void pureRedIsSeeThrough() {
        open();
        const QRegion mask = window_->mask();
        QVERIFY(!mask.isEmpty());
        const QImage picture = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int seeThrough = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const bool red = picture.pixel(x, y) == kTransparencyKey;
                // Each pixel must be outside the mask exactly when it is the key red, and inside
                // the mask otherwise. One wrong pixel fails with its coordinates.
                if (mask.contains(QPoint(x, y)) == red) {
                    QFAIL(qPrintable(QString("pixel %1,%2 red=%3").arg(x).arg(y).arg(red)));
                }
                seeThrough += red ? 1 : 0;
            }
        }
        // The box around the name, and the name's own letters.
        const QRect box = child<QWidget>(name::kMakerNameBox)->geometry();
        // Two pixels in from the box's corner is key red, so it is see-through.
        QVERIFY(!mask.contains(box.topLeft() + QPoint(2, 2)));
        // The name field's geometry is relative to the box that holds it, so it is moved by the
        // box's top-left corner into window coordinates.
        const QRect name = child<QLineEdit>(name::kMakerName)->geometry().translated(box.topLeft());
        int letterPixels = 0;
        for (int y = name.top(); y <= name.bottom(); ++y) {
            for (int x = name.left(); x <= name.right(); ++x) {
                letterPixels += mask.contains(QPoint(x, y)) ? 0 : 1;
            }
        }
        // More than 30 opaque pixels but less than half the field means the letters stay visible
        // while the red behind them is cut away.
        QVERIFY2(letterPixels > 30, qPrintable(QString::number(letterPixels)));
        QVERIFY(letterPixels < name.width() * name.height() / 2);
        // Nearly all of the box outside the name field is see-through, so the count must exceed
        // the box area minus the field area.
        QVERIFY(seeThrough > box.width() * box.height() - name.width() * name.height());
    }

    void closeButtonEnterAndEscapeDestroyTheWindow() {
        open();
        QTest::mouseClick(child<QPushButton>(name::kCloseButton), Qt::LeftButton);
        // Closing destroys the window, possibly later, so QTRY_VERIFY waits until the QPointer
        // becomes null.
        QTRY_VERIFY(window_.isNull());
        open();
        // Return triggers the default close button checked in windowAsDesigned.
        QTest::keyClick(window_, Qt::Key_Return);
        QTRY_VERIFY(window_.isNull());
        open();
        QTest::keyClick(window_, Qt::Key_Escape);
        QTRY_VERIFY(window_.isNull());
    }
};

QTEST_MAIN(ResultsWindowTest)
#include "results_window_test.moc"
