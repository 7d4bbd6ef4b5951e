// Outside files: every broken, hostile or oversized input is refused, or its bad part skipped,
// without reading outside the data. The ctest time-out of this test bounds the time each may take;
// the limits bound the memory.

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>

#include "support/movie/bit_writer.h"
#include "support/movie/display_list.h"
#include "support/movie/inflate.h"
#include "support/movie/swf_reader.h"
#include "support/movie/swf_records.h"
#include "support/movie/swf_tags.h"
#include "tests/support/movie/sample_movies.h"

namespace rp::movie {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Header plus frame size, rate and count, ready for tags.
BitWriter movieStart(std::uint16_t rate = 24 * 256, Rect stage = {0, 400, 0, 300}) {
    // Frame size, then the rate as a u16 whose high byte is whole frames per second (24 * 256 asks
    // for 24), then a declared frame count of 1. The count stays 1 even where more ShowFrame tags
    // follow, as in TooManyFrames.
    BitWriter b;
    writeRect(b, stage);
    b.u16(rate);
    b.u16(1);
    return b;
}

// Always writes the long tag form: the code goes in the upper ten bits and 0x3f in the low six, so
// a 32-bit length follows even for a two-byte body.
void tagTo(BitWriter& b, std::uint16_t code, const Bytes& body) {
    b.u16(static_cast<std::uint16_t>((code << 6) | 0x3f));
    b.u32(static_cast<std::uint32_t>(body.size()));
    b.bytes(body);
}

// Wraps a body in an uncompressed header: "FWS", version 8, then the declared length. It defaults
// to the body plus these 8 header bytes, so a zero argument cannot declare a length of zero.
Bytes plainFile(const Bytes& body, std::uint32_t declaredLength = 0) {
    BitWriter f;
    for (const char c : {'F', 'W', 'S'}) {
        f.u8(static_cast<std::uint8_t>(c));
    }
    f.u8(8);
    f.u32(declaredLength != 0 ? declaredLength : static_cast<std::uint32_t>(body.size() + 8));
    f.bytes(body);
    return f.take();
}

// Adds a short-form ShowFrame header with length 0 and no End tag. The Ok cases show that the
// reader accepts data that ends right after the frame.
Bytes withShowFrame(BitWriter b) {
    b.u16(static_cast<std::uint16_t>(tag::kShowFrame << 6));
    return b.take();
}

// The compressed file of a body followed by `zeros` zero bytes, declaring `declared` bytes in all.
Bytes compressedWithZeros(const Bytes& body, std::size_t zeros, std::uint32_t declared) {
    // The 8-byte "CWS" header carries `declared` as given, so it can be smaller or larger than
    // what the stream really inflates to.
    z_stream zs{};
    EXPECT_EQ(deflateInit(&zs, Z_BEST_SPEED), Z_OK);
    Bytes out(16 + deflateBound(&zs, static_cast<uLong>(body.size())));
    BitWriter head;
    for (const char c : {'C', 'W', 'S'}) {
        head.u8(static_cast<std::uint8_t>(c));
    }
    head.u8(8);
    head.u32(declared);
    std::copy(head.data().begin(), head.data().end(), out.begin());
    std::size_t used = head.data().size();
    // One MiB of zeros fed over and over, so 64 or 128 MiB of input is never held at once.
    const Bytes chunk(1 << 20, 0);
    const auto pump = [&](const std::uint8_t* data, std::size_t n, int flush) {
        zs.next_in = const_cast<Bytef*>(data);  // NOLINT: zlib's input is not const
        zs.avail_in = static_cast<uInt>(n);
        // Calls deflate until all input is taken. On Z_FINISH it also goes on while the output
        // filled up, since a full buffer may mean more output is waiting.
        do {
            // Keeps at least 64 KiB free before each call by doubling plus 64 KiB; the offset in
            // `used` stays valid because it is an index, not a pointer.
            if (out.size() - used < 65536) {
                out.resize(out.size() * 2 + 65536);
            }
            zs.next_out = out.data() + used;
            zs.avail_out = static_cast<uInt>(out.size() - used);
            deflate(&zs, flush);
            // next_out began at out.data() + used and avail_out counted to the end, so the new end
            // of output is size minus what is left.
            used = out.size() - zs.avail_out;
        } while (zs.avail_in != 0 || (flush == Z_FINISH && zs.avail_out == 0));
    };
    pump(body.data(), body.size(), Z_NO_FLUSH);
    for (std::size_t left = zeros; left > 0;) {
        const std::size_t n = std::min(left, chunk.size());
        pump(chunk.data(), n, Z_NO_FLUSH);
        left -= n;
    }
    pump(nullptr, 0, Z_FINISH);
    deflateEnd(&zs);
    out.resize(used);
    return out;
}

// One table row: `name` becomes the test's name, `make` builds the bytes when the test runs, and
// `limits` defaults to Limits{}.
struct BadCase {
    std::string name;
    std::function<Bytes()> make;
    ReadStatus expected;
    Limits limits{};
};

class SwfBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(SwfBadInput, RefusedOrSkipped) {
    const BadCase& c = GetParam();
    const ReadResult r = readMovie(c.make(), c.limits);
    EXPECT_EQ(r.status, c.expected) << "got " << statusName(r.status);
}

// Ten frames, one fewer than TooManyFrames shows.
Limits smallFrameLimit() {
    Limits l;
    l.maxFrames = 10;
    return l;
}

const BadCase kCases[] = {
    {"Empty", [] { return Bytes{}; }, ReadStatus::NotAMovie},
    {"TwoBytes",
     [] {
         // Shorter than the three-byte signature, so NotAMovie. A recognised signature with a cut
         // header, as in HeaderCutShort, gives Truncated instead.
         return Bytes{'F', 'W'};
     },
     ReadStatus::NotAMovie},
    {"WrongSignature", [] { return Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}; },
     ReadStatus::NotAMovie},
    {"LzmaVariant", [] { return Bytes{'Z', 'W', 'S', 13, 100, 0, 0, 0, 1, 2, 3}; },
     ReadStatus::Unsupported},
    {"HeaderCutShort", [] { return Bytes{'F', 'W', 'S', 8, 100, 0, 0}; }, ReadStatus::Truncated},
    {"DeclaredLengthBelowHeader", [] { return plainFile(withShowFrame(movieStart()), 4); },
     ReadStatus::BadHeader},
    {"DeclaredLengthHuge", [] { return plainFile(withShowFrame(movieStart()), 0xffffffffu); },
     ReadStatus::FileTooLarge},
    {"DeclaredLengthPastData", [] { return plainFile(withShowFrame(movieStart()), 5000); },
     ReadStatus::Truncated},
    {"RectCutShort",
     [] {
         // The first five bits of a rectangle give its field width; 0xff asks for 31-bit fields,
         // far more than the two bytes present.
         return plainFile(Bytes{0xff, 0x00});
     },
     ReadStatus::Truncated},
    {"EmptyStage",
     [] {
         // Zero width.
         return plainFile(withShowFrame(movieStart(24 * 256, {0, 0, 0, 300})));
     },
     ReadStatus::BadHeader},
    {"InvertedStage",
     [] {
         // xMin past xMax.
         return plainFile(withShowFrame(movieStart(24 * 256, {400, 0, 0, 300})));
     },
     ReadStatus::BadHeader},
    {"TagLengthPastEnd",
     [] {
         // A ShowFrame that claims 1000 bytes with none after it.
         BitWriter b = movieStart();
         b.u16(static_cast<std::uint16_t>((tag::kShowFrame << 6) | 0x3f));
         b.u32(1000);
         return plainFile(b.take());
     },
     ReadStatus::Truncated},
    {"TagLengthAbsurd",
     [] {
         // A 0xffffffff length must give Truncated, not FileTooLarge, and must not be allocated;
         // the four zero bytes are all the body there is.
         BitWriter b = movieStart();
         b.u16(static_cast<std::uint16_t>((tag::kDefineShape << 6) | 0x3f));
         b.u32(0xffffffffu);
         b.u32(0);
         return plainFile(b.take());
     },
     ReadStatus::Truncated},
    {"LongTagHeaderCut",
     [] {
         // The long-form marker is followed by only one of the four length bytes.
         BitWriter b = movieStart();
         b.u16(static_cast<std::uint16_t>((tag::kShowFrame << 6) | 0x3f));
         b.u8(1);
         return plainFile(b.take());
     },
     ReadStatus::Truncated},
    {"NeverShowsAFrame", [] { return plainFile(movieStart().take()); }, ReadStatus::NoFrames},
    {"CorruptCompression",
     [] {
         // Starting at 10 skips the 8-byte header and the 2-byte zlib header, so the damage lands
         // in the compressed data itself.
         Bytes f = test::twoFrameMovie(Compression::Zlib);
         for (std::size_t i = 10; i < f.size(); i += 3) {
             f[i] ^= 0x5a;
         }
         return f;
     },
     ReadStatus::BadCompression},
    {"CompressedNotZlib", [] { return Bytes{'C', 'W', 'S', 8, 100, 0, 0, 0, 1, 2, 3, 4}; },
     ReadStatus::BadCompression},
    // 64 MiB of zeros after a one-frame movie, declared at the 16 MiB limit: only the declared
    // bytes are inflated, and they read as the End tag.
    {"InflationBombAtLimit",
     [] { return compressedWithZeros(withShowFrame(movieStart()), 64u << 20, 16u << 20); },
     ReadStatus::Ok},
    // The same stream declaring only the real movie: inflation stops right after it.
    {"InflatesFarPastDeclared",
     [] {
         // Declares exactly the movie plus its 8-byte header, far short of what the stream holds.
         const Bytes body = withShowFrame(movieStart());
         return compressedWithZeros(body, 64u << 20, static_cast<std::uint32_t>(body.size() + 8));
     },
     ReadStatus::Ok},
    {"CompressedDeclaredPastLimit",
     [] { return compressedWithZeros(withShowFrame(movieStart()), 0, (16u << 20) + 1); },
     ReadStatus::FileTooLarge},
    {"TooManyFrames",
     [] {
         // Eleven frames against smallFrameLimit's ten.
         BitWriter b = movieStart();
         for (int i = 0; i < 11; ++i) {
             b.u16(static_cast<std::uint16_t>(tag::kShowFrame << 6));
         }
         return plainFile(b.take());
     },
     ReadStatus::TooComplex, smallFrameLimit()},
    {"MoreFramesThanDefaultLimit",
     [] {
         BitWriter b = movieStart();
         // With no limits given, 16001 frames must pass the default frame limit.
         for (int i = 0; i < 16001; ++i) {
             b.u16(static_cast<std::uint16_t>(tag::kShowFrame << 6));
         }
         return plainFile(b.take());
     },
     ReadStatus::TooComplex},
};

// The row's name names the test, so names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Table, SwfBadInput, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return p.param.name; });

TEST(SwfBadInputFrames, ZeroAndHugeFrameRatesAreHeldToRange) {
    // The raw rate is kept in the movie as declared; only playbackRate maps 0 to 12 and 0xffff to
    // 60 frames a second.
    for (const auto& [declared, used] : {std::pair{0, 12.0}, std::pair{0xffff, 60.0}}) {
        const ReadResult r =
            readMovie(plainFile(withShowFrame(movieStart(static_cast<std::uint16_t>(declared)))));
        ASSERT_EQ(r.status, ReadStatus::Ok);
        EXPECT_EQ(r.movie.frameRate, declared);
        EXPECT_DOUBLE_EQ(playbackRate(r.movie.frameRate), used);
    }
}

// A compressed file cut only inside the stream's closing checksum still holds the whole movie, the
// one cut that may be read; every other cut is refused.
TEST(SwfBadInputFrames, EveryPrefixOfAMovieIsRefused) {
    for (const Compression c : {Compression::None, Compression::Zlib}) {
        const Bytes whole = test::twoFrameMovie(c);
        ASSERT_EQ(readMovie(whole).status, ReadStatus::Ok);
        // Only cuts inside the last 6 bytes of the compressed file may still read Ok.
        const std::size_t trailer = c == Compression::Zlib ? 6 : 0;
        for (std::size_t n = 0; n < whole.size(); ++n) {
            const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            const ReadResult r = readMovie(part);
            if (r.status == ReadStatus::Ok) {
                EXPECT_GE(n, whole.size() - trailer);
                EXPECT_EQ(r.movie.frames.size(), 2u);
                continue;
            }
            // A prefix shorter than the three-byte signature cannot be recognised, so it may give
            // NotAMovie.
            EXPECT_TRUE(r.status == ReadStatus::Truncated ||
                        (n < 3 && r.status == ReadStatus::NotAMovie))
                << n << " bytes: " << statusName(r.status);
        }
    }
}

TEST(SwfBadInputFrames, DisplayChangesPastLimitAreDropped) {
    BitWriter b = movieStart();
    for (int i = 0; i < 20; ++i) {
        // Each body is depth 1 as a little-endian u16. The first 5 fit maxOpsTotal, the other 15
        // count as skipped tags, and the read stays Ok.
        tagTo(b, tag::kRemoveObject2, Bytes{1, 0});
    }
    Limits limits;
    limits.maxOpsTotal = 5;
    const ReadResult r = readMovie(plainFile(withShowFrame(std::move(b))), limits);
    ASSERT_EQ(r.status, ReadStatus::Ok);
    EXPECT_EQ(r.movie.frames[0].ops.size(), 5u);
    EXPECT_EQ(r.movie.skippedTags, 15u);
}

TEST(SwfBadInputInflate, OutputStopsAtTheLimit) {
    const Bytes bomb = compressedWithZeros({}, 128u << 20, 0);
    // subspan(8) drops the CWS header so the raw zlib stream goes in. Output must stop at exactly
    // 1 MiB with Ok, with capacity at most twice that.
    const InflateResult r =
        inflateBounded(std::span<const std::uint8_t>(bomb).subspan(8), 1u << 20);
    EXPECT_EQ(r.status, InflateStatus::Ok);
    EXPECT_EQ(r.data.size(), 1u << 20);
    EXPECT_LE(r.data.capacity(), 2u << 20);
}

TEST(SwfBadInputInflate, MemoryFollowsOutputNotClaims) {
    const Bytes small = compressedWithZeros({}, 1000, 0);
    const InflateResult r =
        inflateBounded(std::span<const std::uint8_t>(small).subspan(8), 16u << 20);
    EXPECT_EQ(r.status, InflateStatus::Ok);
    EXPECT_EQ(r.data.size(), 1000u);
    EXPECT_LE(r.data.capacity(), 64u << 10);
}

}  // namespace
}  // namespace rp::movie
