#pragma once

// The writing side of BitReader: little-endian integers and most-significant-first bit fields.

#include <cstdint>
#include <span>
#include <vector>

namespace rp::movie {

class BitWriter {
  public:
    void u8(std::uint8_t v);
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void bytes(std::span<const std::uint8_t> data);

    // REQUIRES: bits <= 32 and the value fits.
    void ub(std::uint32_t value, unsigned bits);
    void sb(std::int32_t value, unsigned bits);
    void fb(double value, unsigned bits);  // 16.16 fixed point

    // Pads a partly written byte with zero bits.
    void align();

    [[nodiscard]] const std::vector<std::uint8_t>& data() const { return out_; }
    [[nodiscard]] std::vector<std::uint8_t> take();

    // The fewest bits that hold the value as a bit field.
    [[nodiscard]] static unsigned unsignedBits(std::uint32_t value);
    [[nodiscard]] static unsigned signedBits(std::int32_t value);
    [[nodiscard]] static std::int32_t toFixed16(double value);

  private:
    std::vector<std::uint8_t> out_;
    unsigned bitCount_ = 0;  // bits used in the last byte; 0 when aligned
};

}  // namespace rp::movie
