/*
 * Turns a movie file's bytes into a Movie. readMovie checks the signature and header, inflates a
 * compressed body up to the declared length and reads the frame rectangle, rate and count. It then
 * hands the remaining bytes to TagReader. TagReader walks the tag records, defining shapes through
 * readShape and collecting PlaceObject2 and RemoveObject2 changes into the current frame, which
 * each ShowFrame appends to the movie. Malformed known tags are counted in skippedTags and
 * dropped. Header problems, truncation and too many frames end the read with a status.
 */
#include "support/movie/swf_reader.h"

#include <vector>

#include "platform/regular_file.h"
#include "support/movie/bit_reader.h"
#include "support/movie/inflate.h"
#include "support/movie/shape_reader.h"
#include "support/movie/swf_records.h"
#include "support/movie/swf_tags.h"

namespace rp::movie {

namespace {

// Signature (3 bytes), version (1) and length (4). The declared length includes these bytes.
constexpr std::size_t kHeaderBytes = 8;

// Fields follow in flag order, each present only when its bit is set: 0x01 move, 0x02 character,
// 0x04 matrix, 0x08 colour transform, 0x10 ratio, 0x20 name, 0x40 clip depth.
std::optional<PlaceOp> readPlaceObject2(std::span<const std::uint8_t> body) {
    BitReader in(body);
    const std::uint8_t flags = in.u8();
    PlaceOp op;
    op.move = (flags & 0x01u) != 0;
    op.depth = in.u16();
    if ((flags & 0x02u) != 0) {
        op.character = in.u16();
    }
    if ((flags & 0x04u) != 0) {
        op.matrix = readMatrix(in);
    }
    if ((flags & 0x08u) != 0) {
        op.colorTransform = readColorTransformWithAlpha(in);
    }
    if ((flags & 0x10u) != 0) {
        (void)in.u16();  // morph ratio
    }
    if ((flags & 0x20u) != 0) {
        // The name is skipped byte by byte up to its zero terminator or the end of the body.
        while (in.ok() && in.u8() != 0) {
        }
    }
    if ((flags & 0x40u) != 0) {
        (void)in.u16();
        op.clipLayer = true;
    }
    // Clip actions (flag 0x80) come last and are not needed.
    if (!in.ok() || (!op.move && !op.character)) {
        // A place that neither moves nor names a character has nothing to put at the depth, so it
        // is refused like a body that ran out.
        return std::nullopt;
    }
    return op;
}

// Walks the tag stream once. edgeBudget_ starts at maxEdgesTotal and is passed to every shape so
// all shapes share it. opCount_ counts frame changes over all frames.
class TagReader {
  public:
    TagReader(std::span<const std::uint8_t> tags, const Limits& limits, Movie& movie)
        : in_(tags), limits_(limits), movie_(movie), edgeBudget_(limits.maxEdgesTotal) {}

    ReadStatus run();

  private:
    ReadStatus handle(std::uint16_t code, std::span<const std::uint8_t> body);
    void addOp(const FrameOp& op);

    BitReader in_;
    const Limits& limits_;
    Movie& movie_;
    std::size_t edgeBudget_;
    std::size_t opCount_ = 0;
    // Only the first well-formed SetBackgroundColor is used; later ones are ignored without
    // counting as skipped.
    bool backgroundSet_ = false;
    // Changes since the last ShowFrame; they reach the movie only when the next ShowFrame arrives.
    Frame current_;
};

// Past maxOpsTotal the op is dropped and counted as skipped, but reading goes on.
void TagReader::addOp(const FrameOp& op) {
    if (opCount_ >= limits_.maxOpsTotal) {
        ++movie_.skippedTags;
        return;
    }
    ++opCount_;
    current_.ops.push_back(op);
}

ReadStatus TagReader::handle(std::uint16_t code, std::span<const std::uint8_t> body) {
    switch (code) {
        case tag::kShowFrame:
            // Exceeding the frame limit stops the whole read rather than dropping one frame.
            if (movie_.frames.size() >= limits_.maxFrames) {
                return ReadStatus::TooComplex;
            }
            movie_.frames.push_back(std::move(current_));
            // Puts the moved-from frame back into a known empty state for the next frame's
            // changes.
            current_ = {};
            break;
        case tag::kDefineShape:
        case tag::kDefineShape2:
        case tag::kDefineShape3: {
            const ShapeTag kind = code == tag::kDefineShape    ? ShapeTag::DefineShape
                                  : code == tag::kDefineShape2 ? ShapeTag::DefineShape2
                                                               : ShapeTag::DefineShape3;
            // Once maxShapes shapes are defined, further shape tags are skipped without parsing,
            // so they spend no edge budget.
            auto def = movie_.shapes.size() < limits_.maxShapes
                           ? readShape(body, kind, limits_, edgeBudget_)
                           : std::nullopt;
            // A character id is defined once; a second definition is ignored.
            if (!def || movie_.shapes.contains(def->id)) {
                // A duplicate's edges have already been taken from the edge budget by readShape.
                ++movie_.skippedTags;
            } else {
                movie_.shapes.emplace(def->id, std::move(def->shape));
            }
            break;
        }
        case tag::kSetBackgroundColor: {
            BitReader in(body);
            const Rgba color = readRgb(in);
            if (!in.ok()) {
                ++movie_.skippedTags;
            } else if (!backgroundSet_) {
                movie_.background = color;
                backgroundSet_ = true;
            }
            break;
        }
        case tag::kPlaceObject2:
            if (auto op = readPlaceObject2(body)) {
                addOp(*op);
            } else {
                ++movie_.skippedTags;
            }
            break;
        case tag::kRemoveObject2: {
            BitReader in(body);
            // The RemoveObject2 body is just the 16-bit depth.
            const RemoveOp op{in.u16()};
            if (in.ok()) {
                addOp(op);
            } else {
                ++movie_.skippedTags;
            }
            break;
        }
        default:
            break;  // not needed for a logo: skipped by its length
    }
    return ReadStatus::Ok;
}

// Each tag starts with 16 bits: the code in the high 10 and the length in the low 6. A length of
// 0x3f means a 32-bit length follows. For example, 0x04ff gives code 19 and the long form.
ReadStatus TagReader::run() {
    while (in_.bytesLeft() > 0) {
        const std::uint16_t codeAndLength = in_.u16();
        const auto code = static_cast<std::uint16_t>(codeAndLength >> 6);
        std::size_t length = codeAndLength & 0x3fu;
        if (length == 0x3f) {
            length = in_.u32();
        }
        // The length is checked against what is left before take, so a body never reaches past the
        // stream.
        if (!in_.ok() || length > in_.bytesLeft()) {
            return ReadStatus::Truncated;
        }
        const auto body = in_.take(length);
        // The End tag stops reading and anything after it is ignored; a stream without one ends
        // when its bytes run out.
        if (code == tag::kEnd) {
            break;
        }
        // Only the frame limit makes handle return something other than Ok.
        if (const ReadStatus status = handle(code, body); status != ReadStatus::Ok) {
            return status;
        }
    }
    // Changes after the last ShowFrame are never shown.
    return movie_.frames.empty() ? ReadStatus::NoFrames : ReadStatus::Ok;
}

}  // namespace

// The signature is checked first, so a short non-movie gives NotAMovie rather than Truncated. A
// 'Z' signature is recognised but reported as Unsupported.
ReadResult readMovie(std::span<const std::uint8_t> file, const Limits& limits) {
    ReadResult result;
    Movie& movie = result.movie;
    if (file.size() < 3 || file[1] != 'W' || file[2] != 'S') {
        result.status = ReadStatus::NotAMovie;
        return result;
    }
    if (file[0] != 'F' && file[0] != 'C') {
        result.status = file[0] == 'Z' ? ReadStatus::Unsupported : ReadStatus::NotAMovie;
        return result;
    }
    if (file.size() < kHeaderBytes) {
        result.status = ReadStatus::Truncated;
        return result;
    }
    // The file size and the declared length are both held to maxFileBytes. The declared length
    // also bounds how far a compressed body is inflated.
    if (file.size() > limits.maxFileBytes) {
        result.status = ReadStatus::FileTooLarge;
        return result;
    }
    BitReader head(file.first(kHeaderBytes));
    const std::uint8_t signature = head.u8();
    head.skip(2);
    movie.compressed = signature == 'C';
    movie.version = head.u8();
    const std::uint32_t declaredLength = head.u32();
    if (declaredLength < kHeaderBytes) {
        result.status = ReadStatus::BadHeader;
        return result;
    }
    if (declaredLength > limits.maxFileBytes) {
        result.status = ReadStatus::FileTooLarge;
        return result;
    }
    // For example, a declared length of 1000 leaves a 992-byte body after the header.
    const std::size_t bodyLength = declaredLength - kHeaderBytes;
    std::vector<std::uint8_t> inflated;
    std::span<const std::uint8_t> body = file.subspan(kHeaderBytes);
    if (movie.compressed) {
        // Only a corrupt stream fails here; an inflated body shorter than the declared length is
        // reported as Truncated below.
        InflateResult out = inflateBounded(body, bodyLength);
        if (out.status == InflateStatus::Corrupt) {
            result.status = ReadStatus::BadCompression;
            return result;
        }
        inflated = std::move(out.data);
        body = inflated;
    }
    if (body.size() < bodyLength) {
        result.status = ReadStatus::Truncated;
        return result;
    }
    body = body.first(bodyLength);  // bytes past the declared length are not part of the movie

    BitReader in(body);
    movie.frameSize = readRect(in);
    movie.frameRate = in.u16();
    movie.declaredFrameCount = in.u16();
    if (!in.ok()) {
        result.status = ReadStatus::Truncated;
        return result;
    }
    // Width and height are computed in 64 bits, so an empty or inverted frame is caught without
    // overflow.
    if (movie.frameSize.width() <= 0 || movie.frameSize.height() <= 0) {
        result.status = ReadStatus::BadHeader;
        return result;
    }
    // Tags start at the byte after the header fields.
    TagReader tags(body.subspan(in.bytePosition()), limits, movie);
    result.status = tags.run();
    return result;
}

ReadResult readMovieFile(const std::filesystem::path& path, const Limits& limits) {
    ReadResult result;
    // Only regular files, opened without waiting: a named pipe or a device could block the
    // program or hand out bytes without end.
    const FileRead file = readRegularFile(path, limits.maxFileBytes);
    // Every failure to get the bytes, except an oversized file, is reported as FileMissing.
    switch (file.status) {
        case FileReadStatus::Ok:
            break;
        case FileReadStatus::TooLarge:
            result.status = ReadStatus::FileTooLarge;
            return result;
        case FileReadStatus::Missing:
        case FileReadStatus::NotARegularFile:
        case FileReadStatus::Unreadable:
            result.status = ReadStatus::FileMissing;
            return result;
    }
    const std::vector<std::uint8_t> bytes(file.bytes.begin(), file.bytes.end());
    return readMovie(bytes, limits);
}

// Returns "unknown" only for a value outside the listed enumerators.
std::string_view statusName(ReadStatus status) {
    switch (status) {
        case ReadStatus::Ok:
            return "ok";
        case ReadStatus::FileMissing:
            return "file missing";
        case ReadStatus::FileTooLarge:
            return "file too large";
        case ReadStatus::NotAMovie:
            return "not a movie";
        case ReadStatus::Unsupported:
            return "unsupported compression";
        case ReadStatus::BadHeader:
            return "bad header";
        case ReadStatus::Truncated:
            return "truncated";
        case ReadStatus::BadCompression:
            return "bad compression";
        case ReadStatus::NoFrames:
            return "no frames";
        case ReadStatus::TooComplex:
            return "too complex";
    }
    return "unknown";
}

}  // namespace rp::movie
