#pragma once

// Judging the published version document against the installed version code.

#include <cstddef>
#include <string_view>

#include "platform/http_client.h"

namespace rp {

// The largest version document taken seriously; anything longer is not a version code.
inline constexpr std::size_t kVersionDocumentLimit = std::size_t{64} * 1024;

enum class VersionCheckOutcome {
    UpToDate,        // published text sorts before or equal to the installed code
    NewerPublished,  // published text sorts after it
    Failed,          // no usable answer: request failed, not a success status, empty, too large
};

// Returns whether `published` sorts after `installed`, comparing code units (bytes of the text as
// received) from the first on; a proper prefix sorts first. Nothing is trimmed.
[[nodiscard]] bool isNewerVersion(std::string_view published, std::string_view installed);

// Returns the outcome of a check from the response to the version document request. Only a 2xx
// response carries a version: an error page is a failed check, not a newer version.
[[nodiscard]] VersionCheckOutcome judgeVersionResponse(const HttpResponse& response,
                                                       std::string_view installed);

}  // namespace rp
