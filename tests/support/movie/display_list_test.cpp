// Display list changes frame by frame, and the playback rate the player derives from the file.

#include <gtest/gtest.h>

#include "support/movie/display_list.h"
#include "tests/support/movie/sample_movies.h"

namespace rp::movie {
namespace {

PlaceOp placeOp(std::uint16_t depth, std::uint16_t character, std::int32_t x = 0) {
    PlaceOp op;
    op.depth = depth;
    op.character = character;
    op.matrix = test::translate(x, 0);
    return op;
}

PlaceOp moveOp(std::uint16_t depth, std::optional<std::uint16_t> character,
               std::optional<Matrix> matrix, std::optional<ColorTransform> cx = std::nullopt) {
    PlaceOp op;
    op.depth = depth;
    op.move = true;
    op.character = character;
    op.matrix = matrix;
    op.colorTransform = cx;
    return op;
}

TEST(DisplayList, PlaceMoveReplaceRemove) {
    DisplayList list(16);
    list.apply(Frame{{placeOp(2, 7, 100), placeOp(1, 8)}});
    ASSERT_EQ(list.objects().size(), 2u);
    EXPECT_EQ(list.objects().begin()->first, 1);  // lowest depth first

    // A move keeps what it does not name.
    const ColorTransform half = test::alphaTransform(128);
    list.apply(Frame{{moveOp(2, std::nullopt, std::nullopt, half)}});
    EXPECT_EQ(list.objects().at(2).matrix.translateX, 100);
    EXPECT_EQ(list.objects().at(2).colorTransform, half);

    // A move with a character swaps the character and keeps matrix and colours.
    list.apply(Frame{{moveOp(2, 9, std::nullopt)}});
    EXPECT_EQ(list.objects().at(2).character, 9);
    EXPECT_EQ(list.objects().at(2).matrix.translateX, 100);
    EXPECT_EQ(list.objects().at(2).colorTransform, half);

    // A new placement at a taken depth starts afresh.
    list.apply(Frame{{placeOp(2, 7)}});
    EXPECT_EQ(list.objects().at(2).matrix.translateX, 0);
    EXPECT_EQ(list.objects().at(2).colorTransform, ColorTransform{});

    list.apply(Frame{{RemoveOp{1}}});
    EXPECT_EQ(list.objects().count(1), 0u);
}

TEST(DisplayList, ChangesToEmptyDepthsDoNothing) {
    DisplayList list(16);
    list.apply(Frame{{moveOp(4, std::nullopt, test::translate(5, 5)), RemoveOp{6}}});
    EXPECT_TRUE(list.objects().empty());
    // A move that names a character fills an empty depth.
    list.apply(Frame{{moveOp(4, 3, std::nullopt)}});
    EXPECT_EQ(list.objects().at(4).character, 3);
}

TEST(DisplayList, ObjectLimitDropsFurtherPlacements) {
    DisplayList list(3);
    Frame frame;
    for (std::uint16_t d = 1; d <= 10; ++d) {
        frame.ops.emplace_back(placeOp(d, 1));
    }
    list.apply(frame);
    EXPECT_EQ(list.objects().size(), 3u);
    list.apply(Frame{{placeOp(2, 5)}});  // replacing a present object still works
    EXPECT_EQ(list.objects().at(2).character, 5);
}

TEST(ColorTransform, AppliesMultiplyThenAddAndClamps) {
    ColorTransform cx;
    cx.multR = 128;
    cx.addG = 300;
    cx.addB = -300;
    cx.multA = 64;
    EXPECT_EQ(cx.apply(Rgba{200, 10, 200, 255}), (Rgba{100, 255, 0, 63}));
}

struct RateCase {
    std::uint16_t declared;
    double expected;
};

class PlaybackRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(PlaybackRate, HeldToSaneRange) {
    EXPECT_DOUBLE_EQ(playbackRate(GetParam().declared), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PlaybackRate,
                         ::testing::Values(RateCase{24 * 256, 24.0}, RateCase{12 * 256 + 128, 12.5},
                                           RateCase{0, 12.0}, RateCase{1, 1.0}, RateCase{128, 1.0},
                                           RateCase{60 * 256, 60.0}, RateCase{0xffff, 60.0}));

}  // namespace
}  // namespace rp::movie
