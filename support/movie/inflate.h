#pragma once

// Bounded zlib inflation for compressed movies.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace rp::movie {

enum class InflateStatus {
    Ok,         // the stream ended, or `maxBytes` were produced (the rest is not inflated)
    Truncated,  // the input ended before the stream did; `data` holds what came out
    Corrupt,    // not a zlib stream, or a damaged one
};

struct InflateResult {
    InflateStatus status = InflateStatus::Corrupt;
    std::vector<std::uint8_t> data;
};

// Inflates at most `maxBytes` bytes. Memory grows with what actually comes out, never with a size
// the input only claims, and work stops as soon as the limit is reached.
[[nodiscard]] InflateResult inflateBounded(std::span<const std::uint8_t> input,
                                           std::size_t maxBytes);

// zlib stream of `data` at the best compression.
[[nodiscard]] std::vector<std::uint8_t> deflateAll(std::span<const std::uint8_t> data);

}  // namespace rp::movie
