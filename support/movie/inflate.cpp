#include "support/movie/inflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace rp::movie {

namespace {

constexpr std::size_t kChunk = std::size_t{64} * 1024;

// zlib counts in uInt; feed it at most that much at a time.
uInt clampToUInt(std::size_t n) {
    return static_cast<uInt>(std::min<std::size_t>(n, std::numeric_limits<uInt>::max()));
}

}  // namespace

InflateResult inflateBounded(std::span<const std::uint8_t> input, std::size_t maxBytes) {
    InflateResult result;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        return result;
    }
    std::size_t consumed = 0;
    int rc = Z_OK;
    while (result.data.size() < maxBytes) {
        const std::size_t produced = result.data.size();
        const std::size_t room = std::min(kChunk, maxBytes - produced);
        result.data.resize(produced + room);
        // zlib's interface is not const-correct; it never writes through next_in.
        zs.next_in = const_cast<Bytef*>(input.data() + consumed);  // NOLINT
        zs.avail_in = clampToUInt(input.size() - consumed);
        zs.next_out = result.data.data() + produced;
        zs.avail_out = static_cast<uInt>(room);
        const uInt inBefore = zs.avail_in;
        rc = inflate(&zs, Z_NO_FLUSH);
        consumed += inBefore - zs.avail_in;
        result.data.resize(produced + room - zs.avail_out);
        if (rc == Z_STREAM_END) {
            break;
        }
        if (rc == Z_BUF_ERROR) {
            // No progress possible: the input ran out before the stream ended.
            break;
        }
        if (rc != Z_OK) {
            inflateEnd(&zs);
            result.data.clear();
            result.status = InflateStatus::Corrupt;
            return result;
        }
        if (consumed == input.size() && zs.avail_out != 0) {
            break;  // everything given was used and the stream wants more
        }
    }
    inflateEnd(&zs);
    const bool full = result.data.size() >= maxBytes;
    result.status = (rc == Z_STREAM_END || full) ? InflateStatus::Ok : InflateStatus::Truncated;
    return result;
}

std::vector<std::uint8_t> deflateAll(std::span<const std::uint8_t> data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    out.resize(size);
    return out;
}

}  // namespace rp::movie
