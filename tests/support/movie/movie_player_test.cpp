// The player widget: frames rendered to pixels, the letter-boxing of the whole-stage scaling, empty
// players for missing and broken files, and playback on the timer.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "support/movie/movie_player.h"
#include "tests/support/movie/sample_movies.h"

namespace rp::movie {
namespace {

// Colours compare within a small tolerance: antialiasing touches only edges, never the sample
// points, but premultiplied storage rounds.
::testing::AssertionResult colourNear(const QImage& image, int x, int y, QColor expected) {
    const QColor got = image.pixelColor(x, y);
    const int d = std::abs(got.red() - expected.red()) + std::abs(got.green() - expected.green()) +
                  std::abs(got.blue() - expected.blue());
    if (d <= 6) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << x << "," << y << ") is " << got.name().toStdString() << ", expected "
           << expected.name().toStdString();
}

const QColor kWhiteQ(255, 255, 255);
const QColor kRedQ(255, 0, 0);
const QColor kGreenQ(0, 160, 0);

class MoviePlayerTest : public ::testing::Test {
  protected:
    QString write(const char* name, const std::vector<std::uint8_t>& bytes) {
        QString path = dir_.filePath(QString::fromLatin1(name));
        std::ofstream out(path.toStdString(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),  // NOLINT: bytes for ofstream
                  static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Waits (running the event loop) until the player shows `frame`, at most `ms` milliseconds.
    static bool waitForFrame(const MoviePlayer& player, int frame, int ms) {
        QDeadlineTimer deadline(ms);
        while (player.currentFrame() != frame && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return player.currentFrame() == frame;
    }

    QTemporaryDir dir_;
    MoviePlayer player_;
};

TEST_F(MoviePlayerTest, HasTheSupportWindowsName) {
    EXPECT_EQ(player_.objectName(), QStringLiteral("ShockwaveFlash1"));
}

TEST_F(MoviePlayerTest, RendersBothFramesOfATwoFrameMovie) {
    ASSERT_EQ(player_.setMovie(write("two.swf", test::twoFrameMovie())), ReadStatus::Ok);
    ASSERT_EQ(player_.frameCount(), 2);
    const QImage first = player_.renderFrame(0, QSize(200, 100));
    EXPECT_TRUE(colourNear(first, 50, 50, kRedQ));
    EXPECT_TRUE(colourNear(first, 150, 50, kWhiteQ));
    const QImage second = player_.renderFrame(1, QSize(200, 100));
    EXPECT_TRUE(colourNear(second, 50, 50, kWhiteQ));
    // Moved right and drawn at half opacity over the white background.
    EXPECT_TRUE(colourNear(second, 150, 50, QColor(255, 127, 127)));
}

TEST_F(MoviePlayerTest, CompressedMovieRendersTheSame) {
    ASSERT_EQ(player_.setMovie(write("two.swf", test::twoFrameMovie(Compression::Zlib))),
              ReadStatus::Ok);
    EXPECT_TRUE(colourNear(player_.renderFrame(0, QSize(200, 100)), 50, 50, kRedQ));
}

struct LetterBoxCase {
    QSize size;
    QPoint bar1;
    QPoint bar2;
    QPoint square;  // inside the red square
    QPoint stage;   // on the green stage, off the square
};

TEST_F(MoviePlayerTest, ShowAllKeepsAspectBetweenBars) {
    ASSERT_EQ(player_.setMovie(write("framed.swf", test::framedStageMovie())), ReadStatus::Ok);
    // The 200 x 100 stage: in a wide window bars left and right, in a tall one above and below.
    const LetterBoxCase cases[] = {
        {{400, 100}, {50, 50}, {350, 50}, {150, 50}, {250, 50}},
        {{200, 200}, {100, 25}, {100, 175}, {50, 100}, {150, 100}},
        {{400, 400}, {200, 50}, {200, 350}, {100, 200}, {300, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        const QImage image = player_.renderFrame(0, c.size);
        ASSERT_EQ(image.size(), c.size);
        EXPECT_TRUE(colourNear(image, c.bar1.x(), c.bar1.y(), kWhiteQ));
        EXPECT_TRUE(colourNear(image, c.bar2.x(), c.bar2.y(), kWhiteQ));
        EXPECT_TRUE(colourNear(image, c.square.x(), c.square.y(), kRedQ));
        EXPECT_TRUE(colourNear(image, c.stage.x(), c.stage.y(), kGreenQ));
    }
    // The bars end where the stage begins: 100 px each side of a 200 px stage in a 400 px window.
    const QImage wide = player_.renderFrame(0, QSize(400, 100));
    EXPECT_TRUE(colourNear(wide, 98, 50, kWhiteQ));
    EXPECT_TRUE(colourNear(wide, 102, 50, kGreenQ));
    EXPECT_TRUE(colourNear(wide, 297, 50, kGreenQ));
    EXPECT_TRUE(colourNear(wide, 302, 50, kWhiteQ));
}

TEST_F(MoviePlayerTest, MissingAndBrokenFilesLeaveThePlayerEmpty) {
    const QString valid = write("two.swf", test::twoFrameMovie());
    const QString broken = write("broken.swf", {'F', 'W', 'S', 8, 200, 0, 0, 0, 1});
    const struct {
        QString path;
        ReadStatus status;
    } cases[] = {
        {dir_.filePath(QStringLiteral("logo.swf")), ReadStatus::FileMissing},
        {QString(), ReadStatus::FileMissing},
        {dir_.path(), ReadStatus::FileMissing},
        {write("text.swf", {'h', 'e', 'l', 'l', 'o'}), ReadStatus::NotAMovie},
        {broken, ReadStatus::Truncated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ASSERT_EQ(player_.setMovie(valid), ReadStatus::Ok);
        ASSERT_FALSE(player_.isEmpty());
        EXPECT_EQ(player_.setMovie(c.path), c.status);
        EXPECT_TRUE(player_.isEmpty());
        EXPECT_EQ(player_.movie(), c.path);  // the path is kept even when nothing loads
        EXPECT_EQ(player_.frameCount(), 0);
        EXPECT_FALSE(player_.isPlaying());
        EXPECT_TRUE(player_.renderFrame(0, QSize(50, 50)).isNull());
        player_.play();
        EXPECT_FALSE(player_.isPlaying());
        player_.stop();  // the support window's failure path: harmless on an empty player
        EXPECT_TRUE(player_.isEmpty());
    }
}

TEST_F(MoviePlayerTest, PlaysInALoopAndStops) {
    player_.resize(200, 100);
    player_.show();
    ASSERT_EQ(player_.setMovie(write("steps.swf", test::steppingMovie(6, 60.0))), ReadStatus::Ok);
    EXPECT_TRUE(player_.isPlaying());
    EXPECT_DOUBLE_EQ(player_.frameRate(), 60.0);
    EXPECT_TRUE(waitForFrame(player_, 5, 3000));
    EXPECT_TRUE(waitForFrame(player_, 0, 3000));  // after the last frame comes the first
    EXPECT_TRUE(waitForFrame(player_, 3, 3000));

    // What the widget paints is the frame it is on (the square sits 10 px further on each frame).
    const int shown = player_.currentFrame();
    const QImage painted = player_.grab().toImage();
    EXPECT_TRUE(colourNear(painted, shown * 10 + 5, 5, kRedQ));
    EXPECT_TRUE(colourNear(painted, shown * 10 + 15, 5, kWhiteQ));

    player_.stop();
    EXPECT_FALSE(player_.isPlaying());
    const int held = player_.currentFrame();
    QTest::qWait(150);
    EXPECT_EQ(player_.currentFrame(), held);

    player_.play();
    EXPECT_TRUE(waitForFrame(player_, (held + 2) % 6, 3000));
}

TEST_F(MoviePlayerTest, HiddenPlayerDoesNotAdvance) {
    ASSERT_EQ(player_.setMovie(write("steps.swf", test::steppingMovie(6, 60.0))), ReadStatus::Ok);
    ASSERT_FALSE(player_.isVisible());
    QTest::qWait(150);
    EXPECT_EQ(player_.currentFrame(), 0);
    EXPECT_TRUE(player_.isPlaying());
    player_.show();
    EXPECT_TRUE(waitForFrame(player_, 2, 3000));
}

// A movie made to cost: the largest shape the reader takes, criss-crossing the stage, placed
// thousands of times, some hugely scaled and turned. Drawing it whole would hold the program for
// minutes; the player leaves out what passes its per-frame budget and draws the rest.
TEST_F(MoviePlayerTest, HostileMovieIsDrawnWithinItsBudget) {
    SwfWriter out(Rect{0, 4000, 0, 2000}, 60.0);
    ShapeBuilder heavy;
    heavy.setFill1(heavy.addFill(test::kBlue));
    heavy.moveTo({0, 0});
    for (std::int64_t i = 1; i < 60000; ++i) {
        heavy.lineTo({static_cast<std::int32_t>(i * 7919 % 4000),
                      static_cast<std::int32_t>(i * 104729 % 2000)});
    }
    out.defineShape(1, heavy);
    ShapeBuilder light;
    light.rectangle(Rect{0, 1000, 0, 1000}, light.addFill(test::kRed));
    out.defineShape(2, light);
    Matrix huge;
    huge.scaleX = 20000.0;
    huge.scaleY = 20000.0;
    huge.rotateSkew0 = 15000.0;
    huge.rotateSkew1 = -15000.0;
    for (std::uint16_t depth = 1; depth <= 4000; ++depth) {
        out.place(depth, 1, depth % 2 == 0 ? huge : Matrix{});
    }
    out.place(4001, 2, Matrix{});
    out.showFrame();
    ASSERT_EQ(player_.setMovie(write("heavy.swf", out.finish(Compression::Zlib))), ReadStatus::Ok);
    const QImage image = player_.renderFrame(0, QSize(200, 100));
    EXPECT_TRUE(colourNear(image, 25, 25, kRedQ));
    int blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            blue += image.pixelColor(x, y).blue() > 128 && image.pixelColor(x, y).red() < 128;
        }
    }
    EXPECT_EQ(blue, 0);
}

TEST_F(MoviePlayerTest, SizeHintIsTheStageInPixels) {
    ASSERT_EQ(player_.setMovie(write("two.swf", test::twoFrameMovie())), ReadStatus::Ok);
    EXPECT_EQ(player_.sizeHint(), QSize(200, 100));
}

}  // namespace
}  // namespace rp::movie
