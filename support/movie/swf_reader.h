#pragma once

// Reads a vector movie file (uncompressed "FWS" or zlib-compressed "CWS") into a Movie. Knows the
// tags a logo needs: SetBackgroundColor, DefineShape 1 to 3 with solid fills and line styles,
// PlaceObject2, RemoveObject2, ShowFrame and End. Other tags are skipped by their length. Any input
// is read in time and memory bounded by Limits; nothing is read outside the given bytes.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "support/movie/movie_types.h"

namespace rp::movie {

enum class ReadStatus {
    Ok,
    FileMissing,     // no readable regular file at the path
    FileTooLarge,    // larger than Limits::maxFileBytes, on disk or as declared
    NotAMovie,       // wrong signature
    Unsupported,     // a compression other than zlib
    BadHeader,       // impossible length or an empty frame
    Truncated,       // the data ends before the declared length or inside a tag
    BadCompression,  // the zlib stream is damaged
    NoFrames,        // no frame is ever shown
    TooComplex,      // more frames or display changes than Limits allows
};

struct ReadResult {
    ReadStatus status = ReadStatus::NotAMovie;
    Movie movie;  // meaningful only when status is Ok
};

[[nodiscard]] ReadResult readMovie(std::span<const std::uint8_t> file, const Limits& limits = {});
[[nodiscard]] ReadResult readMovieFile(const std::filesystem::path& path,
                                       const Limits& limits = {});

[[nodiscard]] std::string_view statusName(ReadStatus status);

}  // namespace rp::movie
