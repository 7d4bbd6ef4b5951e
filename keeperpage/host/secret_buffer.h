#pragma once
// A fixed-size buffer for bytes that may be a password: it never grows (so no copy is left behind
// in freed memory) and is wiped when it is cleared or destroyed.
#include <cstddef>
#include <memory>
#include <string_view>

namespace keeper {

class SecretBuffer {
  public:
    explicit SecretBuffer(std::size_t capacity);
    ~SecretBuffer();
    SecretBuffer(const SecretBuffer&) = delete;
    SecretBuffer& operator=(const SecretBuffer&) = delete;

    // Appends as much as fits; returns false when some did not fit.
    bool append(std::string_view bytes);
    [[nodiscard]] std::string_view view() const { return {bytes_.get(), size_}; }
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] std::size_t capacity() const { return capacity_; }
    // Zeroes every byte and empties the buffer.
    void wipe();

  private:
    const std::size_t capacity_;
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};

}  // namespace keeper
