// Outside files, continued: hostile shapes are skipped, the shape count is capped, and paths that
// are no movie files are refused before reading.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/movie/bit_writer.h"
#include "support/movie/swf_reader.h"
#include "support/movie/swf_records.h"
#include "support/movie/swf_tags.h"
#include "tests/support/movie/sample_movies.h"

namespace rp::movie {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Shapes the reader refuses are left undefined; the rest of the movie still reads.
struct ShapeCase {
    // `body` is written as a raw tag of `code`, which defaults to the third shape tag. Every body
    // starts with shape id 1.
    std::string name;
    std::function<Bytes()> body;
    Limits limits{};
    std::uint16_t code = tag::kDefineShape3;
};

class SwfBadShape : public ::testing::TestWithParam<ShapeCase> {};

// Writes the case as shape 1 ahead of a good shape 2. The read must stay Ok, leave 1 undefined,
// keep 2 and count exactly one skipped tag.
TEST_P(SwfBadShape, ShapeSkipped) {
    SwfWriter out(Rect{0, 400, 0, 400}, 12.0);
    out.rawTag(GetParam().code, GetParam().body(), true);
    ShapeBuilder good;
    good.rectangle(Rect{0, 10, 0, 10}, good.addFill(test::kRed));
    out.defineShape(2, good);
    out.showFrame();
    const ReadResult r = readMovie(out.finish(Compression::None), GetParam().limits);
    ASSERT_EQ(r.status, ReadStatus::Ok) << statusName(r.status);
    EXPECT_EQ(r.movie.shapes.count(1), 0u);
    EXPECT_EQ(r.movie.shapes.count(2), 1u);
    EXPECT_EQ(r.movie.skippedTags, 1u);
}

// Body of shape 1 as the writer makes it (with nominal bounds: the reader does not use them).
Bytes shapeBody(const ShapeBuilder& shape) {
    BitWriter b;
    b.u16(1);
    writeRect(b, Rect{0, 10, 0, 10});
    // Encoded as the third shape tag whatever `code` the case uses.
    b.bytes(shape.encode(ShapeTag::DefineShape3));
    return b.take();
}

// A 20-wide blue line zigzagging between x 0 and 100, one unit down per edge, giving `edges`
// straight edges.
ShapeBuilder zigzag(int edges) {
    ShapeBuilder s;
    s.setLine(s.addLine(20, test::kBlue));
    s.moveTo({0, 0});
    for (int i = 1; i <= edges; ++i) {
        s.lineTo({i % 2 == 0 ? 0 : 100, i});
    }
    return s;
}

// Shape 1 with no styles and `records` style-change records that each bring new (empty) styles.
Bytes nestedStyles(int records) {
    // Empty fill and line style arrays, then 0-bit fill and line indices, so records carry no
    // style index bits.
    BitWriter b;
    b.u16(1);
    writeRect(b, Rect{0, 10, 0, 10});
    b.u8(0);
    b.u8(0);
    b.ub(0, 4);
    b.ub(0, 4);
    for (int i = 0; i < records; ++i) {
        // A non-edge record flag, then five flag bits with only the new-styles bit set.
        b.ub(0, 1);
        b.ub(0x10, 5);  // new styles only
        b.u8(0);        // no fills (aligns first)
        b.u8(0);        // no lines
        b.ub(0, 4);
        b.ub(0, 4);
    }
    // Type bit 0 with all five flags clear ends the records.
    b.ub(0, 6);
    return b.take();
}

Limits smallEdgeBudget() {
    Limits l;
    // 500 edges for the whole movie, below zigzag(600).
    l.maxEdgesTotal = 500;
    return l;
}

const ShapeCase kShapeCases[] = {
    {"EdgesPastPerShapeLimit", [] { return shapeBody(zigzag(70000)); }},
    {"EdgesPastMovieBudget", [] { return shapeBody(zigzag(600)); }, smallEdgeBudget()},
    {"StyleLayersNestedTooDeep", [] { return nestedStyles(300); }},
    {"FillCountPastLimit",
     [] {
         // A count byte of 0xff means a u16 count follows; 65535 solid fills then run, each a type
         // byte and an RGBA colour.
         BitWriter b;
         b.u16(1);
         writeRect(b, Rect{0, 10, 0, 10});
         b.u8(0xff);
         b.u16(0xffff);  // extended count
         for (int i = 0; i < 0xffff; ++i) {
             b.u8(0);
             b.u32(0xff0000ffu);
         }
         return b.take();
     }},
    {"FillStyleOutOfRange",
     [] {
         ShapeBuilder s;
         (void)s.addFill(test::kRed);
         (void)s.addFill(test::kBlue);
         // The rectangle fills with style 3, past the two that exist.
         s.rectangle(Rect{0, 10, 0, 10}, 3);  // only styles 1 and 2 exist
         return shapeBody(s);
     }},
    {"UnknownFillKind",
     [] {
         BitWriter b;
         b.u16(1);
         writeRect(b, Rect{0, 10, 0, 10});
         // One fill whose kind byte 0x77 is no known fill type.
         b.u8(1);
         b.u8(0x77);
         return b.take();
     }},
    {"RecordsRunPastTag",
     [] {
         Bytes body = shapeBody(zigzag(50));
         // Cuts the last 20 bytes, so the records and their end record run past the tag's end.
         body.resize(body.size() - 20);
         return body;
     }},
    {"CoordinatesOverflow",
     [] {
         ShapeBuilder s;
         s.setLine(s.addLine(20, test::kBlue));
         // Positions past 2^30 twips.
         s.moveTo({(1 << 30) - 10, 0});
         s.lineTo({(1 << 30) + 60000, 0});
         return shapeBody(s);
     }},
    {"NewStylesInFirstShapeTag", [] { return nestedStyles(1); }, Limits{}, tag::kDefineShape},
};

INSTANTIATE_TEST_SUITE_P(Table, SwfBadShape, ::testing::ValuesIn(kShapeCases),
                         [](const auto& p) { return p.param.name; });

TEST(SwfBadShapes, ShapeCountAndDuplicateIdsAreCapped) {
    // Adds 5000 distinct ids plus a second shape 1. Only maxShapes are kept, and the other 5001 -
    // maxShapes tags, the duplicate among them, count as skipped.
    SwfWriter out(Rect{0, 400, 0, 400}, 12.0);
    ShapeBuilder tiny;
    tiny.rectangle(Rect{0, 10, 0, 10}, tiny.addFill(test::kRed));
    for (int id = 1; id <= 5000; ++id) {
        out.defineShape(static_cast<std::uint16_t>(id), tiny);
    }
    out.defineShape(1, tiny);
    out.showFrame();
    const ReadResult r = readMovie(out.finish(Compression::Zlib));
    ASSERT_EQ(r.status, ReadStatus::Ok);
    EXPECT_EQ(r.movie.shapes.size(), Limits{}.maxShapes);
    EXPECT_EQ(r.movie.skippedTags, 5001 - Limits{}.maxShapes);
}

class SwfBadFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The directory name holds the random seed and test name so that parallel runs do not
        // share it; TearDown removes it.
        dir_ = std::filesystem::temp_directory_path() /
               ("movie-bad-files-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(SwfBadFiles, PathsThatAreNoMovieFiles) {
    EXPECT_EQ(readMovieFile(dir_ / "absent.swf").status, ReadStatus::FileMissing);
    // A directory, and then /dev/zero, report FileMissing rather than being read.
    EXPECT_EQ(readMovieFile(dir_).status, ReadStatus::FileMissing);
    // A device that never ends must not be read.
    EXPECT_EQ(readMovieFile("/dev/zero").status, ReadStatus::FileMissing);

    const auto big = dir_ / "big.swf";
    std::ofstream(big).put('F');
    // One byte past 16 MiB on disk gives FileTooLarge from the file size alone.
    std::filesystem::resize_file(big, (16u << 20) + 1);
    EXPECT_EQ(readMovieFile(big).status, ReadStatus::FileTooLarge);

    const auto text = dir_ / "text.swf";
    std::ofstream(text) << "not a movie at all";
    EXPECT_EQ(readMovieFile(text).status, ReadStatus::NotAMovie);
}

}  // namespace
}  // namespace rp::movie
