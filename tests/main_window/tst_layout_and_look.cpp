// The main window's controls where they are designed to be, and readable: places, tool tips, the
// ticks of the typing aids and a verdict too long for one line.

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "main_window/main_window_names.h"
#include "tests/main_window/main_window_rig.h"
#include "widgets/twips.h"

using rp::test::MainWindowRig;
namespace name = rp::names::main_window;

namespace {

// The darkest pixel of an image, as grey 0..255.
int darkest(const QImage& image) {
    // Starting at 255 makes a blank image count as white; qGray weighs the colour channels into
    // one brightness.
    int found = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            found = std::min(found, qGray(image.pixel(x, y)));
        }
    }
    return found;
}

}  // namespace

class LayoutAndLook : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { rp::test::prepareTestApplication(); }

    // Corners are given in twips as designed and converted to pixels only at the compare, so the
    // table stays in design units.
    void controlsSitAtTheirDesignedCorners_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::newRow("elapsed time") << QString(name::kElapsedTime) << 2040 << 3120;
        QTest::newRow("remaining problems") << QString(name::kRemainingProblems) << 2040 << 3360;
        QTest::newRow("elapsed caption") << QString(name::kElapsedCaption) << 720 << 3240;
        QTest::newRow("remaining caption")
            << QString(name::kRemainingProblemsCaption) << 720 << 3480;
        QTest::newRow("score") << QString(name::kScore) << 1560 << 2880;
        QTest::newRow("verdict") << QString(name::kVerdict) << 4320 << 960;
        QTest::newRow("results button") << QString(name::kResultsButton) << 6000 << 3360;
    }

    void controlsSitAtTheirDesignedCorners() {
        QFETCH(QString, control);
        QFETCH(int, left);
        QFETCH(int, top);
        MainWindowRig rig;
        // The object name goes back to Latin-1 because find() takes a C string.
        auto* widget = rig.find<QWidget>(control.toLatin1().constData());
        QCOMPARE(widget->pos(), QPoint(rp::twipsToPx(left), rp::twipsToPx(top)));
    }

    void resultsButtonExplainsItself() {
        MainWindowRig rig;
        QCOMPARE(rig.find<QPushButton>(name::kResultsButton)->toolTip(),
                 QString::fromUtf8("成績の詳細情報を表示。"));
    }

    // The indicator rectangle is shrunk by 2 pixels on each side so its frame does not count;
    // empty must stay brighter than 200 and ticked darker than 80, and each box is left checked
    // again afterwards.
    void typingAidTicksStandOutInWhiteBoxes() {
        MainWindowRig rig;
        rig.showMain();
        for (const char* box : {name::kShowRemainingDigitsBox, name::kShowRemainingTimeBox}) {
            auto* check = rig.find<QCheckBox>(box);
            QCOMPARE(check->palette().color(QPalette::WindowText), QColor(Qt::white));
            // Inside the square the tick is drawn in: white when empty, a dark tick when on.
            QStyleOptionButton option;
            option.initFrom(check);
            const QRect inside = check->style()
                                     ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check)
                                     .adjusted(2, 2, -2, -2);
            QVERIFY(check->isChecked());
            const QImage ticked = check->grab(inside).toImage();
            check->setChecked(false);
            const QImage empty = check->grab(inside).toImage();
            check->setChecked(true);
            QVERIFY2(darkest(empty) > 200, box);
            QVERIFY2(darkest(ticked) < 80, box);
        }
    }

    // Typing an empty answer and letting 100,000 ms of virtual time pass produces the time-out
    // verdict, which is longer than the designed label.
    void timeOutMessageIsReadableWhole() {
        MainWindowRig rig;
        rig.showMain();
        const QString none;
        rig.startAndType(&none);
        rig.advance(100'000);
        auto* verdict = rig.find<QLabel>(name::kVerdict);
        const QString message = QString::fromUtf8("タイムアウト。100秒以内に解答してください。");
        QCOMPARE(verdict->text(), message);
        QCOMPARE(verdict->accessibleName(), message);
        QCOMPARE(verdict->font().family(), rig.find<QLabel>(name::kScoreCaption)->font().family());
        QCOMPARE(verdict->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(verdict->pos(), QPoint(rp::twipsToPx(4320), rp::twipsToPx(960)));
        // All of it is shown, left of the marks and above the string's display.
        QVERIFY(verdict->heightForWidth(verdict->width()) <= verdict->height());
        QVERIFY(verdict->geometry().right() < rig.find<QLabel>(name::kWrongMark)->x());
        QVERIFY(verdict->geometry().bottom() < rig.find<QLabel>(name::kProblemDisplay)->y());
        QVERIFY(verdict->font().pixelSize() >= 14);

        // The next verdict takes the designed size again.
        rig.startAndType();
        rig.click(rig.find<QPushButton>(name::kCheckButton));
        QCOMPARE(verdict->text(), QString::fromUtf8("正解!!"));
        QCOMPARE(verdict->font().pixelSize(), 27);
        QVERIFY(!verdict->wordWrap());
    }
};

QTEST_MAIN(LayoutAndLook)
#include "tst_layout_and_look.moc"
