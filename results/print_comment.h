#pragma once

// The one-line comment that may be printed with the results page.

#include <cstddef>
#include <string_view>

namespace rp {

// A comment may hold at most this many characters (a Japanese character counts as one).
inline constexpr std::size_t kCommentMaxCharacters = 50;

// Returns the number of characters (Unicode code points) of a UTF-8 text. Bytes that do not form
// valid UTF-8 count one character each.
[[nodiscard]] std::size_t characterCount(std::string_view utf8);

// Returns true when the comment is short enough to be printed.
[[nodiscard]] bool commentFits(std::string_view utf8);

}  // namespace rp
