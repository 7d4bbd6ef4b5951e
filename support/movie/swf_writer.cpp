/*
 * Builds a movie file in memory. Each call encodes one tag body with a BitWriter and appends it,
 * with its tag header, to a shared byte buffer, while showFrame counts frames. finish prefixes
 * that buffer with the signature, version, length, frame size, rate and frame count, appends the
 * End tag, and optionally deflates everything after the first eight bytes. Tags come out in call
 * order.
 */
#include "support/movie/swf_writer.h"

#include <cmath>

#include "support/movie/bit_writer.h"
#include "support/movie/inflate.h"
#include "support/movie/swf_records.h"
#include "support/movie/swf_tags.h"

namespace rp::movie {

namespace {

void appendTag(std::vector<std::uint8_t>& out, std::uint16_t code,
               std::span<const std::uint8_t> body, bool longForm) {
    BitWriter header;
    // The header keeps the code in the upper ten bits and the length in the low six. A length of
    // 0x3f there means a 32-bit length follows, so a body of exactly 63 bytes already needs the
    // long form.
    if (body.size() < 0x3f && !longForm) {
        header.u16(static_cast<std::uint16_t>((code << 6) | body.size()));
    } else {
        header.u16(static_cast<std::uint16_t>((code << 6) | 0x3f));
        header.u32(static_cast<std::uint32_t>(body.size()));
    }
    out.insert(out.end(), header.data().begin(), header.data().end());
    out.insert(out.end(), body.begin(), body.end());
}

std::vector<std::uint8_t> placeBody(std::uint16_t depth, std::optional<std::uint16_t> character,
                                    const std::optional<Matrix>& matrix,
                                    const std::optional<ColorTransform>& colors, bool move) {
    BitWriter out;
    // The flag bits must match the fields that follow them: move 0x01, character 0x02, matrix
    // 0x04, colour transform 0x08.
    std::uint8_t flags = move ? 0x01 : 0x00;
    if (character) {
        flags |= 0x02;
    }
    if (matrix) {
        flags |= 0x04;
    }
    if (colors) {
        flags |= 0x08;
    }
    out.u8(flags);
    out.u16(depth);
    if (character) {
        out.u16(*character);
    }
    if (matrix) {
        writeMatrix(out, *matrix);
    }
    if (colors) {
        writeColorTransformWithAlpha(out, *colors);
    }
    return out.take();
}

}  // namespace

SwfWriter::SwfWriter(const Rect& frameSize, double framesPerSecond, std::uint8_t version)
    : frameSize_(frameSize),
      frameRate_(static_cast<std::uint16_t>(std::lround(framesPerSecond * 256.0))),
      version_(version) {
    if (version_ >= 8) {
        // Required first tag from version 8 on; all flags off (no network, no scripts).
        const std::uint8_t none[4] = {0, 0, 0, 0};
        rawTag(tag::kFileAttributes, none);
    }
}

void SwfWriter::setBackground(Rgba color) {
    BitWriter out;
    writeRgb(out, color);
    rawTag(tag::kSetBackgroundColor, out.data());
}

void SwfWriter::defineShape(std::uint16_t id, const ShapeBuilder& shape, ShapeTag kind) {
    BitWriter out;
    out.u16(id);
    writeRect(out, shape.bounds());
    out.bytes(shape.encode(kind));
    // The tag code must match the kind that shape.encode was given, or the shape records would be
    // read with the wrong layout.
    const std::uint16_t code = kind == ShapeTag::DefineShape    ? tag::kDefineShape
                               : kind == ShapeTag::DefineShape2 ? tag::kDefineShape2
                                                                : tag::kDefineShape3;
    rawTag(code, out.data());
}

void SwfWriter::place(std::uint16_t depth, std::uint16_t character, const Matrix& matrix,
                      const std::optional<ColorTransform>& colors) {
    rawTag(tag::kPlaceObject2, placeBody(depth, character, matrix, colors, false));
}

void SwfWriter::modify(std::uint16_t depth, const std::optional<Matrix>& matrix,
                       const std::optional<ColorTransform>& colors) {
    // The move flag with no character changes the object already at the depth instead of placing a
    // new one.
    rawTag(tag::kPlaceObject2, placeBody(depth, std::nullopt, matrix, colors, true));
}

void SwfWriter::remove(std::uint16_t depth) {
    BitWriter out;
    out.u16(depth);
    rawTag(tag::kRemoveObject2, out.data());
}

void SwfWriter::showFrame() {
    rawTag(tag::kShowFrame, {});
    // frames_ supplies the frame count in the header that finish writes.
    ++frames_;
}

void SwfWriter::rawTag(std::uint16_t code, std::span<const std::uint8_t> body, bool longForm) {
    appendTag(tags_, code, body, longForm);
}

std::vector<std::uint8_t> SwfWriter::finish(Compression compression) const {
    BitWriter body;
    writeRect(body, frameSize_);
    body.u16(frameRate_);
    body.u16(frames_);
    body.bytes(tags_);
    // End is added here rather than to tags_, so finish can be called again and any later tags
    // still come before it.
    body.u16(static_cast<std::uint16_t>(tag::kEnd << 6));
    const std::vector<std::uint8_t>& plain = body.data();

    BitWriter file;
    file.u8(compression == Compression::Zlib ? 'C' : 'F');
    file.u8('W');
    file.u8('S');
    file.u8(version_);
    // The length counts the uncompressed body plus the eight header bytes, even when the body is
    // compressed.
    file.u32(static_cast<std::uint32_t>(plain.size() + 8));
    if (compression == Compression::Zlib) {
        file.bytes(deflateAll(plain));
    } else {
        file.bytes(plain);
    }
    return file.take();
}

}  // namespace rp::movie
