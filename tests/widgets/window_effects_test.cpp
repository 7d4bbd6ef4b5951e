// The fade and slide helpers on real top-level windows (offscreen platform).

#include <QPointer>
#include <QWidget>
#include <QtTest>

#include "widgets/window_effects.h"

using namespace rp;
using namespace std::chrono_literals;

namespace {

// Polls until `finished` holds (at most 5 s), keeping the lowest and highest fade levels seen on
// the way. Loaded machines deliver animation steps late, so tests look at what was seen and at
// lower bounds of time, never at the value after a fixed wait.
struct LevelRange {
    double lowest = 1.0;
    double highest = 0.0;
};
template <class Done>
LevelRange trackLevels(const WindowFader& fader, Done finished) {
    LevelRange seen;
    QElapsedTimer clock;
    clock.start();
    while (!finished() && clock.elapsed() < 5000) {
        seen.lowest = std::min(seen.lowest, fader.level());
        seen.highest = std::max(seen.highest, fader.level());
        QTest::qWait(5);
    }
    return seen;
}

}  // namespace

class WindowEffectsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void fadeInShowsAtOnceAndEndsOpaque() {
        QWidget window;
        window.resize(200, 100);
        auto* fader = new WindowFader(window, 200ms);
        QElapsedTimer clock;
        clock.start();
        fader->fadeIn();
        QVERIFY(window.isVisible());
        QCOMPARE(fader->level(), 0.0);
        const LevelRange seen = trackLevels(*fader, [&] { return fader->level() == 1.0; });
        QVERIFY(clock.elapsed() >= 190);
        QVERIFY(seen.highest < 1.0);
        QCOMPARE(window.windowOpacity(), 1.0);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    void fadeOutHidesWhenTheTimeIsOver() {
        QWidget window;
        window.resize(200, 100);
        auto* fader = new WindowFader(window, 200ms);
        window.show();
        QElapsedTimer clock;
        clock.start();
        bool done = false;
        fader->fadeOut([&] {
            done = true;
            window.hide();
        });
        // Without a compositor this is what the user sees: the window stays until the end.
        bool visibleAllTheTime = true;
        trackLevels(*fader, [&] {
            visibleAllTheTime = visibleAllTheTime && (done || window.isVisible());
            return done;
        });
        QVERIFY(done);
        QVERIFY(visibleAllTheTime);
        QVERIFY(clock.elapsed() >= 190);
        QVERIFY(!window.isVisible());
        // Hidden for good, the window would show at full opacity again.
        QCOMPARE(window.windowOpacity(), 1.0);
    }

    void fadeInCancelsAFadeOut() {
        QWidget window;
        window.resize(200, 100);
        auto* fader = new WindowFader(window, 1000ms);
        window.show();
        bool done = false;
        fader->fadeOut([&] { done = true; });
        QTest::qWait(80);
        fader->fadeIn();
        QTRY_COMPARE(fader->level(), 1.0);
        QTest::qWait(1100);
        QVERIFY(!done);
        QVERIFY(window.isVisible());
    }

    void fadeOutWithoutCallbackOnlyHides() {
        QWidget window;
        window.resize(200, 100);
        auto* fader = new WindowFader(window, 100ms);
        window.show();
        fader->fadeOut();
        QTRY_VERIFY(!window.isVisible());
        fader->fadeIn();
        QVERIFY(window.isVisible());
        QTRY_COMPARE(fader->level(), 1.0);
    }

    void slideInGrowsDownwardFromTheTopEdge() {
        QWidget window;
        window.setFixedSize(240, 160);
        window.move(50, 60);
        auto* slider = new WindowSlider(window, 1000ms, 150ms);
        slider->slideIn();
        QVERIFY(window.isVisible());
        QVERIFY(window.height() < 160);
        QTest::qWait(60);
        QVERIFY(window.height() < 160);
        QCOMPARE(window.width(), 240);
        QTRY_VERIFY(!slider->sliding());
        QCOMPARE(window.size(), QSize(240, 160));
        QCOMPARE(window.minimumSize(), QSize(240, 160));
        QCOMPARE(window.maximumSize(), QSize(240, 160));
        QCOMPARE(window.frameGeometry().top(), 60);
    }

    void slideOutShrinksUpwardThenHides() {
        QWidget window;
        window.setFixedSize(240, 160);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect full = window.geometry();
        auto* slider = new WindowSlider(window, 200ms, 1000ms);
        bool done = false;
        slider->slideOut([&] {
            done = true;
            window.hide();
        });
        QTRY_VERIFY(window.height() < 160);
        QVERIFY(window.isVisible());
        QVERIFY(!done);
        QCOMPARE(window.geometry().top(), full.top());
        QTRY_VERIFY(done);
        QVERIFY(!window.isVisible());
        // Sliding in again brings the window back at its designed size and place.
        slider->slideIn();
        QTRY_VERIFY(!slider->sliding());
        QVERIFY(window.isVisible());
        QCOMPARE(window.size(), full.size());
        QCOMPARE(window.geometry().top(), full.top());
        QCOMPARE(window.minimumSize(), QSize(240, 160));
    }

    void slideInOfAShownWindowOnlyRaisesIt() {
        QWidget window;
        window.setFixedSize(240, 160);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* slider = new WindowSlider(window);
        slider->slideIn();
        QVERIFY(!slider->sliding());
        QCOMPARE(window.size(), QSize(240, 160));
    }
};

QTEST_MAIN(WindowEffectsTest)
#include "window_effects_test.moc"
