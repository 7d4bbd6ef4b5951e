#pragma once
// Helpers shared by the fuzz targets: an input read piece by piece, and a check that stops the run
// with a message (libFuzzer then keeps the input; the replay test fails).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace rp::fuzz {

// Aborts with `what` when `ok` is false, so a broken property counts as a crash.
inline void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz property broken: %s\n", what);
        std::abort();
    }
}

class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    [[nodiscard]] bool empty() const { return rest_.empty(); }

    // One byte; 0 once the input is used up.
    [[nodiscard]] std::uint8_t byte() {
        if (rest_.empty()) {
            return 0;
        }
        const auto b = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }

    [[nodiscard]] bool flag() { return (byte() & 1) != 0; }

    // `count` bytes (fewer at the end) as an unsigned number, little-endian.
    [[nodiscard]] std::uint64_t bits(int count) {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            value |= static_cast<std::uint64_t>(byte()) << (8 * i);
        }
        return value;
    }

    // A double from eight raw bytes: every value, NaNs and infinities included.
    [[nodiscard]] double rawDouble() {
        const std::uint64_t b = bits(8);
        double x = 0;
        std::memcpy(&x, &b, sizeof x);
        return x;
    }

    [[nodiscard]] int rawInt() {
        const auto b = static_cast<std::uint32_t>(bits(4));
        int x = 0;
        std::memcpy(&x, &b, sizeof x);
        return x;
    }

    // A number in [low, high] from two bytes.
    [[nodiscard]] int inRange(int low, int high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<int>(bits(2) % span);
    }

    // The text up to the next `separator` (which is consumed), or the rest.
    [[nodiscard]] std::string_view field(char separator = '\n') {
        const auto end = rest_.find(separator);
        const auto text = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return text;
    }

    [[nodiscard]] std::string_view rest() {
        const auto text = rest_;
        rest_ = {};
        return text;
    }

  private:
    std::string_view rest_;
};

// Whether text is well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
inline bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07u;
        } else {
            return false;
        }
        if (text.size() - i <= static_cast<std::size_t>(extra)) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
            return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

}  // namespace rp::fuzz
