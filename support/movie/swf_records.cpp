/*
 * Converts between the shared bit-packed records and their in-memory forms, and applies a colour
 * transform to a colour. Each reader mirrors the matching writer field by field, so what the
 * writer emits reads back unchanged. Field widths are stored in small count fields, and the
 * writers pick the narrowest width that holds every value in a group. Records that start on a byte
 * boundary align before and after, so the byte-sized fields that follow land where expected.
 */
#include "support/movie/swf_records.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace rp::movie {

namespace {

// Keeps a transformed channel inside a byte: values below 0 become 0 and values above 255 become
// 255.
std::uint8_t clampChannel(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Returns the widest signed width any value needs, so one shared width fits the whole group; an
// empty list gives 0.
unsigned bitsForAll(std::initializer_list<std::int32_t> values) {
    unsigned bits = 0;
    for (auto v : values) {
        bits = std::max(bits, BitWriter::signedBits(v));
    }
    return bits;
}

}  // namespace

// Multipliers are 8.8 fixed point, so 256 leaves a channel unchanged; for example a channel of 200
// with multiplier 128 and add 10 gives 200*128/256 + 10 = 110, which is then clamped.
Rgba ColorTransform::apply(Rgba c) const {
    const auto channel = [](std::uint8_t v, std::int16_t mult, std::int16_t add) {
        return clampChannel(v * mult / 256 + add);
    };
    return {channel(c.r, multR, addR), channel(c.g, multG, addG), channel(c.b, multB, addB),
            channel(c.a, multA, addA)};
}

Rect readRect(BitReader& in) {
    in.align();
    // The 5-bit count gives the width of each of the four coordinates that follow.
    const unsigned bits = in.ub(5);
    Rect r;
    r.xMin = in.sb(bits);
    r.xMax = in.sb(bits);
    r.yMin = in.sb(bits);
    r.yMax = in.sb(bits);
    in.align();
    return r;
}

Matrix readMatrix(BitReader& in) {
    in.align();
    Matrix m;
    // The scale pair and the rotate pair are each present only when their flag bit is set, and an
    // absent pair keeps the Matrix default; the translate pair always follows.
    if (in.ub(1) != 0) {
        const unsigned bits = in.ub(5);
        m.scaleX = in.fb(bits);
        m.scaleY = in.fb(bits);
    }
    if (in.ub(1) != 0) {
        const unsigned bits = in.ub(5);
        m.rotateSkew0 = in.fb(bits);
        m.rotateSkew1 = in.fb(bits);
    }
    const unsigned bits = in.ub(5);
    m.translateX = in.sb(bits);
    m.translateY = in.sb(bits);
    in.align();
    return m;
}

Rgba readRgb(BitReader& in) {
    Rgba c;
    c.r = in.u8();
    c.g = in.u8();
    c.b = in.u8();
    return c;
}

Rgba readRgba(BitReader& in) {
    Rgba c = readRgb(in);
    c.a = in.u8();
    return c;
}

ColorTransform readColorTransformWithAlpha(BitReader& in) {
    in.align();
    // The add flag comes before the multiply flag, yet the multiply fields are read first;
    // writeColorTransformWithAlpha keeps the same order.
    const bool hasAdd = in.ub(1) != 0;
    const bool hasMult = in.ub(1) != 0;
    const unsigned bits = in.ub(4);
    // Fields are at most 15 bits wide, so every value fits in 16 bits.
    const auto field = [&] { return static_cast<std::int16_t>(in.sb(bits)); };
    ColorTransform cx;
    if (hasMult) {
        cx.multR = field();
        cx.multG = field();
        cx.multB = field();
        cx.multA = field();
    }
    if (hasAdd) {
        cx.addR = field();
        cx.addG = field();
        cx.addB = field();
        cx.addA = field();
    }
    in.align();
    return cx;
}

void writeRect(BitWriter& out, const Rect& r) {
    out.align();
    // One width serves all four values, taken from the widest of them.
    const unsigned bits = bitsForAll({r.xMin, r.xMax, r.yMin, r.yMax});
    out.ub(bits, 5);
    for (auto v : {r.xMin, r.xMax, r.yMin, r.yMax}) {
        out.sb(v, bits);
    }
    out.align();
}

void writeMatrix(BitWriter& out, const Matrix& m) {
    out.align();
    // A pair is written only when it differs from the identity, so a plain matrix costs only a few
    // flag bits.
    const bool hasScale = m.scaleX != 1.0 || m.scaleY != 1.0;
    out.ub(hasScale ? 1 : 0, 1);
    if (hasScale) {
        const auto sx = BitWriter::toFixed16(m.scaleX);
        const auto sy = BitWriter::toFixed16(m.scaleY);
        const unsigned bits = bitsForAll({sx, sy});
        out.ub(bits, 5);
        out.sb(sx, bits);
        out.sb(sy, bits);
    }
    const bool hasRotate = m.rotateSkew0 != 0.0 || m.rotateSkew1 != 0.0;
    out.ub(hasRotate ? 1 : 0, 1);
    if (hasRotate) {
        const auto r0 = BitWriter::toFixed16(m.rotateSkew0);
        const auto r1 = BitWriter::toFixed16(m.rotateSkew1);
        const unsigned bits = bitsForAll({r0, r1});
        out.ub(bits, 5);
        out.sb(r0, bits);
        out.sb(r1, bits);
    }
    // When both are zero the width is zero, so no translate bits follow the count.
    const unsigned bits =
        (m.translateX == 0 && m.translateY == 0) ? 0 : bitsForAll({m.translateX, m.translateY});
    out.ub(bits, 5);
    out.sb(m.translateX, bits);
    out.sb(m.translateY, bits);
    out.align();
}

void writeRgb(BitWriter& out, Rgba c) {
    out.u8(c.r);
    out.u8(c.g);
    out.u8(c.b);
}

void writeRgba(BitWriter& out, Rgba c) {
    writeRgb(out, c);
    out.u8(c.a);
}

void writeColorTransformWithAlpha(BitWriter& out, const ColorTransform& cx) {
    out.align();
    const std::array<std::int16_t, 4> mult{cx.multR, cx.multG, cx.multB, cx.multA};
    const std::array<std::int16_t, 4> add{cx.addR, cx.addG, cx.addB, cx.addA};
    // A multiplier of 256 on every channel, or an add of 0 on every channel, is the identity and
    // is left out.
    const bool hasMult = mult != std::array<std::int16_t, 4>{256, 256, 256, 256};
    const bool hasAdd = add != std::array<std::int16_t, 4>{0, 0, 0, 0};
    // Starting at 1 keeps the width nonzero even when a present group needs no bits; the width
    // field has four bits, so it holds at most 15.
    unsigned bits = 1;
    for (std::size_t i = 0; i < 4; ++i) {
        if (hasMult) {
            bits = std::max(bits, BitWriter::signedBits(mult[i]));
        }
        if (hasAdd) {
            bits = std::max(bits, BitWriter::signedBits(add[i]));
        }
    }
    // The flag order matches readColorTransformWithAlpha: add flag first, then multiply flag, then
    // the multiply fields before the add fields.
    out.ub(hasAdd ? 1 : 0, 1);
    out.ub(hasMult ? 1 : 0, 1);
    out.ub(bits, 4);
    if (hasMult) {
        for (auto v : mult) {
            out.sb(v, bits);
        }
    }
    if (hasAdd) {
        for (auto v : add) {
            out.sb(v, bits);
        }
    }
    out.align();
}

}  // namespace rp::movie
