// libFuzzer target for the movie reader: any bytes must be read or refused without a crash, a hang
// or an allocation beyond the limits, and a movie that is read must replay frame by frame.

#include <cstddef>
#include <cstdint>
#include <span>

#include "support/movie/display_list.h"
#include "support/movie/swf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Smaller limits than the player's keep each run short; the code paths are the same.
    rp::movie::Limits limits;
    limits.maxFileBytes = 4u << 20;
    limits.maxEdgesTotal = 1u << 16;
    const auto result = rp::movie::readMovie(std::span<const std::uint8_t>(data, size), limits);
    if (result.status != rp::movie::ReadStatus::Ok) {
        return 0;
    }
    rp::movie::DisplayList list(limits.maxDisplayObjects);
    for (const auto& frame : result.movie.frames) {
        list.apply(frame);
    }
    (void)rp::movie::playbackRate(result.movie.frameRate);
    return 0;
}
