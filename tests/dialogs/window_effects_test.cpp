// The fade and slide helpers on real top-level windows (offscreen platform).

#include <QPointer>
#include <QWidget>
#include <QtTest>

#include "shell/ui/window_effects.h"

using namespace rp;
using namespace std::chrono_literals;

// Each private slot below runs as its own test on a fresh window; the offscreen platform means
// opacity may not be applied, so opacity checks are guarded where the level is mid-fade.
class WindowEffectsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fadeInShowsAtOnceAndEndsOpaque() {
        QWidget window;
        window.resize(200, 100);
        // With a 200 ms fade, the 40 ms wait below lands part way through, so the level must lie
        // strictly between 0 and 1.
        auto* fader = new WindowFader(window, 200ms);
        fader->fadeIn();
        QVERIFY(window.isVisible());
        QTest::qWait(40);
        QVERIFY(fader->level() > 0.0);
        QVERIFY(fader->level() < 1.0);
        // The window's own opacity is compared mid-fade only where the platform applies opacity;
        // elsewhere only the fader's level is checked.
        if (windowOpacitySupported()) {
            QCOMPARE(window.windowOpacity(), fader->level());
        }
        // QTRY_COMPARE polls with the event loop running until the level reaches exactly 1.0 or
        // the timeout passes.
        QTRY_COMPARE(fader->level(), 1.0);
        QCOMPARE(window.windowOpacity(), 1.0);
        // A fade-in also leaves the window active, not only visible.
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
        QTest::qWait(50);
        // Without a compositor this is what the user sees: the window stays until the end.
        QVERIFY(window.isVisible());
        QVERIFY(fader->level() < 1.0);
        QTRY_VERIFY(done);
        // The bound sits 10 ms under the 200 ms fade to allow a little timer slack, while still
        // proving the callback did not run early.
        QVERIFY(clock.elapsed() >= 190);
        QVERIFY(!window.isVisible());
        // Hidden for good, the window would show at full opacity again.
        QCOMPARE(window.windowOpacity(), 1.0);
    }

    void fadeInCancelsAFadeOut() {
        QWidget window;
        window.resize(200, 100);
        auto* fader = new WindowFader(window, 200ms);
        window.show();
        bool done = false;
        fader->fadeOut([&] { done = true; });
        // Interrupts the 200 ms fade-out at about 80 ms.
        QTest::qWait(80);
        fader->fadeIn();
        QTRY_COMPARE(fader->level(), 1.0);
        // This wait runs past the moment the fade-out would have ended, so a callback that was not
        // cancelled would have run by now.
        QTest::qWait(250);
        QVERIFY(!done);
        QVERIFY(window.isVisible());
    }

    void fadeOutWithoutCallbackOnlyHides() {
        QWidget window;
        window.resize(200, 100);
        auto* fader = new WindowFader(window, 100ms);
        window.show();
        // With no callback the fader hides the window itself once the fade is over.
        fader->fadeOut();
        QTRY_VERIFY(!window.isVisible());
        // Fading in a hidden window shows it at once, before the level has climbed.
        fader->fadeIn();
        QVERIFY(window.isVisible());
        QTRY_COMPARE(fader->level(), 1.0);
    }

    void slideInGrowsDownwardFromTheTopEdge() {
        QWidget window;
        window.setFixedSize(240, 160);
        window.move(50, 60);
        // Two durations are passed; the assertions only rely on the slide finishing within the
        // QTRY timeout.
        auto* slider = new WindowSlider(window, 200ms, 150ms);
        slider->slideIn();
        QVERIFY(window.isVisible());
        QTest::qWait(60);
        // About 60 ms in, only the height has changed: the width stays at its fixed 240.
        QVERIFY(window.height() < 160);
        QCOMPARE(window.width(), 240);
        QTRY_VERIFY(!slider->sliding());
        QCOMPARE(window.size(), QSize(240, 160));
        // The minimum and maximum sizes are back to the fixed 240 by 160, so any size limits
        // loosened for the animation are restored.
        QCOMPARE(window.minimumSize(), QSize(240, 160));
        QCOMPARE(window.maximumSize(), QSize(240, 160));
        // The top edge stays at 60 throughout, which is what makes the window grow downward.
        QCOMPARE(window.frameGeometry().top(), 60);
    }

    void slideOutShrinksUpwardThenHides() {
        QWidget window;
        window.setFixedSize(240, 160);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect full = window.geometry();
        auto* slider = new WindowSlider(window, 200ms, 150ms);
        bool done = false;
        slider->slideOut([&] {
            done = true;
            window.hide();
        });
        QTest::qWait(50);
        QVERIFY(window.isVisible());
        QVERIFY(window.height() < 160);
        // The top stays put while the height shrinks, so the bottom edge moves up.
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
        // Uses the constructor's default durations.
        auto* slider = new WindowSlider(window);
        slider->slideIn();
        // A window that is already shown starts no animation, so sliding() is false straight after
        // the call.
        QVERIFY(!slider->sliding());
        QCOMPARE(window.size(), QSize(240, 160));
    }
};

// QTEST_MAIN builds the application and runs every private slot in declaration order.
QTEST_MAIN(WindowEffectsTest)
#include "window_effects_test.moc"
