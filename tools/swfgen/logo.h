#pragma once

// The animated logo of the support window: an emblem that flies together, the program title and
// version, and strings of digits that flash up and vanish as in a training round. 400 x 150
// pixels, 24 frames a second, about five seconds, made to loop.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/movie/swf_writer.h"

namespace rp::swfgen {

[[nodiscard]] std::vector<std::uint8_t> makeLogo(movie::Compression compression);

// Small movies that between them use every tag and record kind the reader knows, with the logo
// itself first: named seeds for the reader's fuzzer.
[[nodiscard]] std::vector<std::pair<std::string, std::vector<std::uint8_t>>> makeSeedMovies();

}  // namespace rp::swfgen
