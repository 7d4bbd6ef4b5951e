// The logo movie the build writes into the system folder of the build tree: it loads, runs a few
// seconds at 24 frames a second, animates, flashes its digits up and away, and loops cleanly.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include "support/movie/movie_player.h"
#include "support/movie/movie_renderer.h"

namespace rp::movie {
namespace {

const QString kLogo = QStringLiteral(RECALLPAD_LOGO_MOVIE);

// Pixels of `image` inside `area` that are close to `color`.
int countNear(const QImage& image, const QRect& area, QColor color) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                    std::abs(c.blue() - color.blue()) <
                40) {
                ++n;
            }
        }
    }
    return n;
}

class LogoMovie : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(player_.setMovie(kLogo), ReadStatus::Ok) << kLogo.toStdString();
    }
    MoviePlayer player_;
};

TEST_F(LogoMovie, LoopsAFewSecondsAtTwentyFourFrames) {
    const ReadResult r = readMovieFile(kLogo.toStdString());
    ASSERT_EQ(r.status, ReadStatus::Ok);
    EXPECT_TRUE(r.movie.compressed);
    EXPECT_EQ(r.movie.frameSize, (Rect{0, 8000, 0, 3000}));
    EXPECT_DOUBLE_EQ(player_.frameRate(), 24.0);
    const double seconds = player_.frameCount() / player_.frameRate();
    EXPECT_GE(seconds, 3.0);
    EXPECT_LE(seconds, 8.0);
    EXPECT_EQ(r.movie.skippedTags, 0u);
}

TEST_F(LogoMovie, AnimatesAndEndsOnAnEmptyStage) {
    const QSize size(400, 150);
    const QImage last = player_.renderFrame(player_.frameCount() - 1, size);
    const QColor background = last.pixelColor(0, 0);
    EXPECT_EQ(countNear(last, last.rect(), background), size.width() * size.height())
        << "the last frame should be bare so that the loop restarts cleanly";
    QImage previous;
    int changes = 0;
    for (int f = 0; f < player_.frameCount(); f += 4) {
        const QImage image = player_.renderFrame(f, size);
        changes += image != previous ? 1 : 0;
        previous = image;
    }
    EXPECT_GT(changes, player_.frameCount() / 8);
}

TEST_F(LogoMovie, DigitsFlashUpAndVanish) {
    const QSize size(400, 150);
    const QRect digitRow(150, 112, 240, 36);
    const QColor digitColour(120, 220, 255);
    bool seen = false;
    bool goneAfter = false;
    for (int f = 0; f < player_.frameCount(); ++f) {
        const int n = countNear(player_.renderFrame(f, size), digitRow, digitColour);
        if (n > 50) {
            seen = true;
        } else if (seen && n == 0) {
            goneAfter = true;
        }
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(goneAfter);
}

// The widget paints only what changed from frame to frame; what it shows must still be exactly the
// whole frame.
TEST_F(LogoMovie, PlaybackShowsExactlyTheWholeFrames) {
    player_.resize(400, 150);
    player_.show();
    int compared = 0;
    QDeadlineTimer deadline(2500);
    while (!deadline.hasExpired()) {
        QTest::qWait(70);
        const int frame = player_.currentFrame();
        const QImage shown = player_.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage whole =
            player_.renderFrame(frame, QSize(400, 150)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, whole) << "frame " << frame;
        ++compared;
    }
    EXPECT_GE(compared, 10);
}

// Frames painted into an image blend kept coverage masks; on a pixmap the outlines are filled each
// time. Both must give the same pixels, when the masks are new and when they are reused, with the
// stage's edges on whole pixels or between them, and with the target shifted in the image.
TEST_F(LogoMovie, KeptMasksPaintWhatFillingPaints) {
    ReadResult r = readMovieFile(kLogo.toStdString());
    ASSERT_EQ(r.status, ReadStatus::Ok);
    MovieRenderer renderer(std::move(r.movie));
    const auto& frames = renderer.movie().frames;
    struct Case {
        QRect target;
        QPoint shift;  // of the painter
    };
    // The support window's player (bars on both sides), and a size that scales the stage a little.
    for (const Case& c : {Case{QRect(0, 0, 448, 150), {}}, Case{QRect(0, 0, 401, 151), {5, 3}}}) {
        const QSize imageSize = c.target.size() + QSize(10, 10);
        for (int pass = 0; pass < 2; ++pass) {
            DisplayList list(Limits{}.maxDisplayObjects);
            for (std::size_t f = 0; f < frames.size(); ++f) {
                list.apply(frames[f]);
                // Half of the frames only in part, as the player repaints what changed.
                const QRect area = f % 2 == 0 ? QRect() : QRect(150, 20, 120, 60);
                QImage masked(imageSize, QImage::Format_ARGB32_Premultiplied);
                masked.fill(Qt::black);
                QPixmap filled(imageSize);
                filled.fill(Qt::black);
                {
                    QPainter painter(&masked);
                    painter.translate(c.shift);
                    renderer.paint(painter, c.target, list, area);
                }
                {
                    QPainter painter(&filled);
                    painter.translate(c.shift);
                    renderer.paint(painter, c.target, list, area);
                }
                ASSERT_EQ(masked.convertToFormat(QImage::Format_RGB32),
                          filled.toImage().convertToFormat(QImage::Format_RGB32))
                    << "frame " << f << ", pass " << pass << ", " << c.target.width() << "x"
                    << c.target.height();
            }
        }
    }
}

}  // namespace
}  // namespace rp::movie
