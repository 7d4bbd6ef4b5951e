/*
 * Implements BitReader over a fixed span: byte reads align first, bit reads take bits most
 * significant first from a one-byte buffer, and any read that would pass the end goes through
 * fail.
 */
#include "support/movie/bit_reader.h"

namespace rp::movie {

// Moving pos_ to the end and emptying the bit buffer makes every later read fail as well, and ok_
// never becomes true again.
void BitReader::fail() {
    ok_ = false;
    pos_ = data_.size();
    bitCount_ = 0;
}

std::uint8_t BitReader::u8() {
    align();
    if (!ok_ || pos_ >= data_.size()) {
        fail();
        return 0;
    }
    return data_[pos_++];
}

std::uint16_t BitReader::u16() {
    const auto lo = u8();
    const auto hi = u8();
    return static_cast<std::uint16_t>(lo | (hi << 8));
}

std::uint32_t BitReader::u32() {
    const std::uint32_t lo = u16();
    const std::uint32_t hi = u16();
    return lo | (hi << 16);
}

// Bits come out most significant first: from the byte 0xB0, ub(3) gives 5 and a following ub(2)
// gives 2.
std::uint32_t BitReader::ub(unsigned bits) {
    std::uint32_t value = 0;
    for (unsigned i = 0; i < bits; ++i) {
        if (bitCount_ == 0) {
            if (!ok_ || pos_ >= data_.size()) {
                fail();
                return 0;
            }
            bitBuffer_ = data_[pos_++];
            bitCount_ = 8;
        }
        --bitCount_;
        value = (value << 1) | ((bitBuffer_ >> bitCount_) & 1u);
    }
    return value;
}

std::int32_t BitReader::sb(unsigned bits) {
    const std::uint32_t raw = ub(bits);
    if (bits == 0 || bits >= 32) {
        return static_cast<std::int32_t>(raw);
    }
    // With bits 3 and raw 5, sign is 4 and (5 ^ 4) - 4 gives -3.
    const std::uint32_t sign = 1u << (bits - 1);
    // Sign extension through unsigned arithmetic stays defined for every width.
    return static_cast<std::int32_t>((raw ^ sign) - sign);
}

double BitReader::fb(unsigned bits) { return sb(bits) / 65536.0; }

void BitReader::skip(std::size_t n) { (void)take(n); }

std::span<const std::uint8_t> BitReader::take(std::size_t n) {
    align();
    // Comparing n with the bytes left, rather than pos_ + n with the size, cannot overflow.
    if (!ok_ || n > data_.size() - pos_) {
        fail();
        return {};
    }
    auto part = data_.subspan(pos_, n);
    pos_ += n;
    return part;
}

}  // namespace rp::movie
