#pragma once

// Reads the file's little-endian integers and its most-significant-first bit fields from a fixed
// span. Reading past the end never touches memory outside the span: it returns zeros and leaves the
// reader failed for good, so a parser checks ok() once after a structure instead of every field.

#include <cstddef>
#include <cstdint>
#include <span>

namespace rp::movie {

class BitReader {
  public:
    explicit BitReader(std::span<const std::uint8_t> data) : data_(data) {}

    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] std::size_t bytePosition() const { return pos_; }
    [[nodiscard]] std::size_t bytesLeft() const { return ok_ ? data_.size() - pos_ : 0; }

    // Byte reads first drop any bits left of a partly read byte.
    [[nodiscard]] std::uint8_t u8();
    [[nodiscard]] std::uint16_t u16();
    [[nodiscard]] std::uint32_t u32();

    // REQUIRES: bits <= 32.
    [[nodiscard]] std::uint32_t ub(unsigned bits);
    [[nodiscard]] std::int32_t sb(unsigned bits);
    // 16.16 fixed point in `bits` bits.
    [[nodiscard]] double fb(unsigned bits);

    void align() { bitCount_ = 0; }
    // Skips `n` whole bytes; fails when fewer are left.
    void skip(std::size_t n);
    // The next `n` bytes as a span (empty and failed when fewer are left).
    [[nodiscard]] std::span<const std::uint8_t> take(std::size_t n);

  private:
    void fail();

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::uint8_t bitBuffer_ = 0;
    unsigned bitCount_ = 0;
    bool ok_ = true;
};

}  // namespace rp::movie
