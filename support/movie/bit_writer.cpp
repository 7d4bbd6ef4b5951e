/*
 * Implements BitWriter by appending to one byte vector: bit fields fill the last byte from its top
 * bit, and byte writes first close any partly filled byte. The static helpers size fields for ub
 * and sb.
 */
#include "support/movie/bit_writer.h"

#include <cmath>
#include <utility>

namespace rp::movie {

void BitWriter::u8(std::uint8_t v) {
    align();
    out_.push_back(v);
}

void BitWriter::u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v & 0xffu));
    u8(static_cast<std::uint8_t>(v >> 8));
}

void BitWriter::u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v & 0xffffu));
    u16(static_cast<std::uint16_t>(v >> 16));
}

void BitWriter::bytes(std::span<const std::uint8_t> data) {
    align();
    out_.insert(out_.end(), data.begin(), data.end());
}

// Each new byte starts as zero, so align only resets the count; writing 5 in 3 bits and then 2 in
// 2 bits gives the byte 0xB0.
void BitWriter::ub(std::uint32_t value, unsigned bits) {
    for (unsigned i = bits; i-- > 0;) {
        if (bitCount_ == 0) {
            out_.push_back(0);
        }
        const auto bit = static_cast<std::uint8_t>((value >> i) & 1u);
        out_.back() = static_cast<std::uint8_t>(out_.back() | (bit << (7 - bitCount_)));
        bitCount_ = (bitCount_ + 1) % 8;
    }
}

void BitWriter::sb(std::int32_t value, unsigned bits) {
    const auto raw = static_cast<std::uint32_t>(value);
    // The mask keeps the low bits, so -3 in 3 bits becomes 5; at 32 bits it is skipped because a
    // shift by 32 is undefined.
    ub(bits >= 32 ? raw : raw & ((1u << bits) - 1u), bits);
}

void BitWriter::fb(double value, unsigned bits) { sb(toFixed16(value), bits); }

void BitWriter::align() { bitCount_ = 0; }

std::vector<std::uint8_t> BitWriter::take() {
    bitCount_ = 0;
    return std::exchange(out_, {});
}

unsigned BitWriter::unsignedBits(std::uint32_t value) {
    unsigned bits = 0;
    while (value != 0) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

unsigned BitWriter::signedBits(std::int32_t value) {
    // A negative is measured by its complement: -4 gives 3, two bits plus a sign bit make three,
    // and 0 needs one bit.
    const auto magnitude =
        static_cast<std::uint32_t>(value < 0 ? ~static_cast<std::uint32_t>(value) : value);
    return unsignedBits(magnitude) + 1;
}

std::int32_t BitWriter::toFixed16(double value) {
    return static_cast<std::int32_t>(std::lround(value * 65536.0));
}

}  // namespace rp::movie
