// The reader on well-formed movies: header variants, shapes, placements and skipped tags.

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "support/movie/bit_writer.h"
#include "support/movie/swf_reader.h"
#include "support/movie/swf_tags.h"
#include "tests/support/movie/sample_movies.h"

namespace rp::movie {
namespace {

using test::kBlue;
using test::kRed;

// A 550 x 400 px movie at 24 fps with one empty frame, assembled byte by byte rather than with
// the project's writer, so reader and writer cannot share a misreading of the header.
TEST(SwfReaderHeader, ReadsHandAssembledFile) {
    const std::vector<std::uint8_t> file = {
        'F',  'W',  'S',  6,    25,   0,    0,    0,           // signature, version, length
        0x78, 0x00, 0x05, 0x5f, 0x00, 0x00, 0x0f, 0xa0, 0x00,  // RECT 0..11000, 0..8000 twips
        0x00, 0x18,                                            // 24.0 frames a second
        0x01, 0x00,                                            // one frame
        0x40, 0x00,                                            // ShowFrame
        0x00, 0x00,                                            // End
    };
    // ASSERT rather than EXPECT on the status, because none of the movie fields are meaningful
    // after a failed read and checking them would only add noise.
    const ReadResult r = readMovie(file);
    ASSERT_EQ(r.status, ReadStatus::Ok) << statusName(r.status);
    EXPECT_FALSE(r.movie.compressed);
    EXPECT_EQ(r.movie.version, 6);
    // Rect's brace order is x-min, x-max, y-min, y-max, matching the RECT comment in the byte
    // table above.
    EXPECT_EQ(r.movie.frameSize, (Rect{0, 11000, 0, 8000}));
    EXPECT_DOUBLE_EQ(r.movie.framesPerSecond(), 24.0);
    // declaredFrameCount is the number written in the header, while frames holds one entry per
    // ShowFrame actually read, so the two are checked separately.
    EXPECT_EQ(r.movie.declaredFrameCount, 1);
    EXPECT_EQ(r.movie.frames.size(), 1u);
}

// One row of the header table. name also becomes the gtest parameter name, so it must be unique in
// the table and use only letters, digits and underscores.
struct HeaderCase {
    const char* name;
    Compression compression;
    std::uint8_t version;
    Rect frameSize;
    double fps;
    int frames;
};

class SwfReaderHeaderVariants : public ::testing::TestWithParam<HeaderCase> {};

// Writes a movie holding only ShowFrame tags through SwfWriter and reads it back. Every header
// field given to the writer must come out of readMovie unchanged.
TEST_P(SwfReaderHeaderVariants, RoundTripsThroughWriter) {
    const HeaderCase& c = GetParam();
    SwfWriter out(c.frameSize, c.fps, c.version);
    for (int i = 0; i < c.frames; ++i) {
        out.showFrame();
    }
    const auto file = out.finish(c.compression);
    // The first signature byte tells the reader how to treat the rest of the file: 'C' when the
    // body is zlib-compressed, 'F' when it is plain.
    EXPECT_EQ(file[0], c.compression == Compression::Zlib ? 'C' : 'F');
    const ReadResult r = readMovie(file);
    ASSERT_EQ(r.status, ReadStatus::Ok) << statusName(r.status);
    EXPECT_EQ(r.movie.compressed, c.compression == Compression::Zlib);
    EXPECT_EQ(r.movie.version, c.version);
    EXPECT_EQ(r.movie.frameSize, c.frameSize);
    EXPECT_DOUBLE_EQ(r.movie.framesPerSecond(), c.fps);
    EXPECT_EQ(r.movie.declaredFrameCount, c.frames);
    EXPECT_EQ(r.movie.frames.size(), static_cast<std::size_t>(c.frames));
}

// Each row probes a different part of the header. OffsetStage has a negative x-min, so RECT fields
// must be read as signed. Rates of 12.5 and 0.5 need the fraction byte, which comes before the
// whole-number byte as 0x00, 0x18 does for 24.0 in the hand-assembled file. 255.0 fills the
// whole-number byte. ManyFrames declares 1000 frames, too many for one byte of the frame count.
INSTANTIATE_TEST_SUITE_P(
    Table, SwfReaderHeaderVariants,
    ::testing::Values(
        HeaderCase{"PlainLogoSize", Compression::None, 8, {0, 8000, 0, 3000}, 24.0, 3},
        HeaderCase{"CompressedLogoSize", Compression::Zlib, 8, {0, 8000, 0, 3000}, 24.0, 3},
        HeaderCase{"OffsetStage", Compression::None, 6, {-200, 1000, 100, 700}, 12.5, 1},
        HeaderCase{"CompressedSlowVersion10", Compression::Zlib, 10, {0, 20, 0, 20}, 0.5, 2},
        HeaderCase{"FastestDeclarable", Compression::None, 8, {0, 400, 0, 300}, 255.0, 1},
        HeaderCase{"ManyFrames", Compression::Zlib, 8, {0, 400, 0, 300}, 30.0, 1000}),
    [](const auto& p) { return std::string(p.param.name); });

// Returns a builder whose only fill, in the given colour, covers a 100 by 100 twip square at the
// origin. The index returned by addFill is what tells rectangle which fill to use.
ShapeBuilder squareWith(Rgba color) {
    ShapeBuilder b;
    b.rectangle(Rect{0, 100, 0, 100}, b.addFill(color));
    return b;
}

// The one shape of a movie that must have exactly one. REQUIRES: `r` outlives the reference.
const Shape& onlyShape(const ReadResult& r) {
    EXPECT_EQ(r.status, ReadStatus::Ok) << statusName(r.status);
    EXPECT_EQ(r.movie.shapes.size(), 1u);
    // shapes is keyed by character id, so when the size check holds, begin() is the single defined
    // shape.
    return r.movie.shapes.begin()->second;
}

// Defines the shape as character 7 in a one-frame, 400 by 400 twip movie at 12 fps. It writes the
// movie uncompressed and reads it straight back.
ReadResult movieWithShape(const ShapeBuilder& shape, ShapeTag tag) {
    SwfWriter out(Rect{0, 400, 0, 400}, 12.0);
    out.defineShape(7, shape, tag);
    out.showFrame();
    return readMovie(out.finish(Compression::None));
}

// Checks that each segment starts where the previous one ended, and that the last one ends at the
// first one's start. An empty contour counts as not closed.
bool closed(const Contour& c) {
    for (std::size_t i = 1; i < c.size(); ++i) {
        if (c[i - 1].to != c[i].from) {
            return false;
        }
    }
    return !c.empty() && c.back().to == c.front().from;
}

// The square's four edges must come back in a fixed order, starting at (0,0), then (100,0), then
// (100,100).
TEST(SwfReaderShape, SolidSquareBecomesOneClosedOutline) {
    const ReadResult r = movieWithShape(squareWith(kRed), ShapeTag::DefineShape);
    ASSERT_EQ(r.movie.shapes.count(7), 1u);
    const Shape& s = onlyShape(r);
    EXPECT_EQ(s.bounds, (Rect{0, 100, 0, 100}));
    ASSERT_EQ(s.layers.size(), 1u);
    ASSERT_EQ(s.layers[0].fills.size(), 1u);
    const FillPath& fill = s.layers[0].fills[0];
    EXPECT_EQ(fill.color, kRed);
    ASSERT_EQ(fill.contours.size(), 1u);
    ASSERT_EQ(fill.contours[0].size(), 4u);
    EXPECT_TRUE(closed(fill.contours[0]));
    EXPECT_EQ(fill.contours[0][0].from, (Point{0, 0}));
    EXPECT_EQ(fill.contours[0][1].from, (Point{100, 0}));
    EXPECT_EQ(fill.contours[0][2].from, (Point{100, 100}));
}

// Only DefineShape3 keeps the alpha byte of a fill colour. Through the two older tags the same
// half-transparent colour comes back equal to kBlue, keeping its red, green and blue parts but not
// alpha 128.
TEST(SwfReaderShape, ColourAlphaOnlyInThirdShapeTag) {
    const Rgba halfBlue{0, 0, 255, 128};
    EXPECT_EQ(onlyShape(movieWithShape(squareWith(halfBlue), ShapeTag::DefineShape3))
                  .layers[0]
                  .fills[0]
                  .color,
              halfBlue);
    for (const ShapeTag tag : {ShapeTag::DefineShape, ShapeTag::DefineShape2}) {
        EXPECT_EQ(onlyShape(movieWithShape(squareWith(halfBlue), tag)).layers[0].fills[0].color,
                  kBlue);
    }
}

// Two squares side by side drawn as a planar map: the shared edge is stored once, with the left
// square's fill on one side and the right square's on the other.
TEST(SwfReaderShape, SharedEdgeJoinsBothNeighbours) {
    // The outline is drawn with the left fill on one side and the right fill on the other. The
    // middle edge at x = 100 is drawn last, as a separate move, with right as fill0 and left as
    // fill1. The reader has to join edges from both sides into per-fill contours. Left gets its
    // bottom, top and outer edges plus the shared one, which is 4. Right gets its three outer
    // edges plus the shared one reversed, also 4.
    ShapeBuilder b;
    const auto left = b.addFill(kRed);
    const auto right = b.addFill(kBlue);
    b.setFill1(left);
    b.moveTo({0, 0});
    b.lineTo({100, 0});
    b.setFill1(right);
    b.lineTo({200, 0});
    b.lineTo({200, 100});
    b.lineTo({100, 100});
    b.setFill1(left);
    b.lineTo({0, 100});
    b.lineTo({0, 0});
    // Both fill sides are set before the move, so the shared edge alone carries right on fill0 and
    // left on fill1.
    b.setFill0(right);
    b.setFill1(left);
    b.moveTo({100, 0});
    b.lineTo({100, 100});
    const ReadResult r = movieWithShape(b, ShapeTag::DefineShape3);
    const Shape& s = onlyShape(r);
    ASSERT_EQ(s.layers[0].fills.size(), 2u);
    for (const FillPath& fill : s.layers[0].fills) {
        ASSERT_EQ(fill.contours.size(), 1u);
        EXPECT_EQ(fill.contours[0].size(), 4u);
        EXPECT_TRUE(closed(fill.contours[0]));
    }
}

// The 60-twip line gives a half-width of 30, and the expected bounds include it on every side. In
// x the extremes are -150000 and 400, giving -150030 and 430. In y, the curve's control point at
// -200 gives -230 (so control points count toward the bounds), and 200000 gives 200030.
TEST(SwfReaderShape, CurvesLinesAndLongEdges) {
    ShapeBuilder b;
    b.setLine(b.addLine(60, kBlue));
    b.moveTo({10, 10});
    b.curveTo({300, -200}, {400, 10});
    b.lineTo({400, 200000});  // longer than one edge record holds: split by the writer
    b.lineTo({-150000, 200000});
    const ReadResult r = movieWithShape(b, ShapeTag::DefineShape2);
    const Shape& s = onlyShape(r);
    ASSERT_EQ(s.layers[0].strokes.size(), 1u);
    const StrokePath& stroke = s.layers[0].strokes[0];
    EXPECT_EQ(stroke.widthTwips, 60);
    EXPECT_EQ(stroke.color, kBlue);
    ASSERT_EQ(stroke.contours.size(), 1u);  // one unbroken run
    const Contour& run = stroke.contours[0];
    // The curve gives one segment. The two long lines, each of which the writer splits into at
    // least two records, give at least two more apiece, so five is the lower bound.
    ASSERT_GE(run.size(), 5u);
    EXPECT_TRUE(run[0].curved);
    EXPECT_EQ(run[0].control, (Point{300, -200}));
    EXPECT_EQ(run[0].to, (Point{400, 10}));
    EXPECT_EQ(run.back().to, (Point{-150000, 200000}));
    // The pieces of a split line are all straight, so only the first segment may be curved.
    EXPECT_TRUE(
        std::none_of(run.begin() + 1, run.end(), [](const Segment& seg) { return seg.curved; }));
    EXPECT_EQ(s.bounds, (Rect{-150030, 430, -230, 200030}));
}

// A moveTo under the same line style still ends one stroke contour and starts another, so two
// lines drawn after two moves give two runs.
TEST(SwfReaderShape, MoveStartsNewStrokeRun) {
    ShapeBuilder b;
    b.setLine(b.addLine(20, kRed));
    b.moveTo({0, 0});
    b.lineTo({50, 0});
    b.moveTo({0, 50});
    b.lineTo({50, 50});
    const ReadResult r = movieWithShape(b, ShapeTag::DefineShape3);
    EXPECT_EQ(onlyShape(r).layers[0].strokes[0].contours.size(), 2u);
}

// at() throws if frame f has no op i, and std::get throws if that op is not a PlaceOp. gtest
// reports either exception as a failure of the calling test.
const PlaceOp& placeAt(const Frame& f, std::size_t i) { return std::get<PlaceOp>(f.ops.at(i)); }

// Runs three frames: a place at depth 3 with a full matrix and colour transform, a move carrying
// only a new matrix, and a removal. The file is written compressed, so all three tags go through
// zlib as well.
TEST(SwfReaderDisplay, PlacementsMovesAndRemovals) {
    SwfWriter out(Rect{0, 400, 0, 400}, 12.0);
    out.defineShape(1, squareWith(kRed));
    // Negative and fractional scale and skew values, plus translations of both signs, check that
    // the signed fields of the matrix are read back as written.
    Matrix m;
    m.scaleX = 1.5;
    m.scaleY = -0.25;
    m.rotateSkew0 = 0.5;
    m.rotateSkew1 = -0.75;
    m.translateX = -1234;
    m.translateY = 5678;
    // The colour transform mixes multiply and add terms, with an add of -20 and one of 255, so
    // both the sign and the range of the add fields are read.
    ColorTransform cx;
    cx.multR = 128;
    cx.multA = 64;
    cx.addG = -20;
    cx.addB = 255;
    out.place(3, 1, m, cx);
    out.showFrame();
    out.modify(3, test::translate(10, 20));
    out.showFrame();
    out.remove(3);
    out.showFrame();
    const ReadResult r = readMovie(out.finish(Compression::Zlib));
    ASSERT_EQ(r.status, ReadStatus::Ok);
    ASSERT_EQ(r.movie.frames.size(), 3u);

    const PlaceOp& placed = placeAt(r.movie.frames[0], 0);
    // move is false for a fresh placement at an empty depth.
    EXPECT_FALSE(placed.move);
    EXPECT_EQ(placed.depth, 3);
    EXPECT_EQ(placed.character, 1);
    ASSERT_TRUE(placed.matrix);
    EXPECT_EQ(*placed.matrix, m);
    EXPECT_EQ(placed.colorTransform, cx);

    const PlaceOp& moved = placeAt(r.movie.frames[1], 0);
    EXPECT_TRUE(moved.move);
    // On a move, character and colorTransform are empty optionals, because the tag only changes
    // the matrix at depth 3.
    EXPECT_FALSE(moved.character);
    EXPECT_FALSE(moved.colorTransform);
    EXPECT_EQ(moved.matrix, test::translate(10, 20));

    ASSERT_EQ(r.movie.frames[2].ops.size(), 1u);
    EXPECT_EQ(std::get<RemoveOp>(r.movie.frames[2].ops[0]).depth, 3);
}

TEST(SwfReaderDisplay, PlacementWithNameRatioAndClipDepth) {
    // Hand-built PlaceObject2 body. The flag byte turns on the character, ratio, name and
    // clip-depth fields, which then follow in that order after the depth. The reader has to step
    // over ratio and name to get the clip depth right.
    BitWriter body;
    body.u8(0x02 | 0x10 | 0x20 | 0x40);  // character, ratio, name, clip depth
    body.u16(5);                         // depth
    body.u16(1);                         // character
    body.u16(0x1234);                    // ratio
    // The name is written byte by byte, ending in '\0', which is where the reader stops reading
    // it.
    for (const char c : {'m', 'a', 's', 'k', '\0'}) {
        body.u8(static_cast<std::uint8_t>(c));
    }
    body.u16(9);  // clip depth
    SwfWriter out(Rect{0, 400, 0, 400}, 12.0);
    out.rawTag(tag::kPlaceObject2, body.data());
    out.showFrame();
    const ReadResult r = readMovie(out.finish(Compression::None));
    ASSERT_EQ(r.status, ReadStatus::Ok);
    const PlaceOp& op = placeAt(r.movie.frames[0], 0);
    EXPECT_EQ(op.depth, 5);
    EXPECT_EQ(op.character, 1);
    // A clip depth in the tag makes the placement a clip layer.
    EXPECT_TRUE(op.clipLayer);
    EXPECT_EQ(r.movie.skippedTags, 0u);
}

// The bodies of tags 777 and 39 are all 0x40 bytes. The reader must jump over each body using the
// tag's length and never parse it as tags. The final true passed to rawTag selects the long length
// form.
TEST(SwfReaderTags, UnknownTagsAreSkippedByLength) {
    SwfWriter out(Rect{0, 400, 0, 400}, 12.0);
    const std::vector<std::uint8_t> junk(300, 0x40);  // would read as ShowFrames if not skipped
    out.rawTag(777, junk);
    out.rawTag(39, std::vector<std::uint8_t>(10, 0x40), true);  // a sprite, long length form
    out.setBackground(kRed);
    // An empty ShowFrame written in the long length form must still count as a frame.
    out.rawTag(tag::kShowFrame, {}, true);
    const ReadResult r = readMovie(out.finish(Compression::None));
    ASSERT_EQ(r.status, ReadStatus::Ok);
    EXPECT_EQ(r.movie.frames.size(), 1u);
    EXPECT_EQ(r.movie.background, kRed);
    // skippedTags stays zero here, so unknown ids passed over by their length are not what that
    // counter records.
    EXPECT_EQ(r.movie.skippedTags, 0u);
}

// A placement after the last ShowFrame belongs to no frame and is dropped. The shape defined
// before the first ShowFrame is not an op, so frame 0 stays empty.
TEST(SwfReaderTags, TrailingChangesWithoutFrameAreDropped) {
    SwfWriter out(Rect{0, 400, 0, 400}, 12.0);
    out.defineShape(1, squareWith(kRed));
    out.showFrame();
    out.place(1, 1, Matrix{});
    const ReadResult r = readMovie(out.finish(Compression::None));
    ASSERT_EQ(r.status, ReadStatus::Ok);
    ASSERT_EQ(r.movie.frames.size(), 1u);
    EXPECT_TRUE(r.movie.frames[0].ops.empty());
}

}  // namespace
}  // namespace rp::movie
