#pragma once

// The five background designs of the main window: which of the pictures Image1..Image4 each one
// shows. Design 1 hides all four, so the window's own picture is seen.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace rp {

inline constexpr int kDesignCount = 5;
// The design in force when the program starts.
inline constexpr int kInitialDesign = 2;

// Returns the visibility of Image1, Image2, Image3, Image4 (in that order) for a design.
// REQUIRES: 1 <= design <= kDesignCount.
[[nodiscard]] std::array<bool, 4> designImageVisibility(int design);

// Reads a designNumber text the way the design window does: compared literally with "1" to "5",
// the first equal one wins. Returns nothing for any other text (" 2", "02", "").
[[nodiscard]] std::optional<int> designFromNumberText(std::string_view text);

// Returns the designNumber text of a design ("1" .. "5").
// REQUIRES: 1 <= design <= kDesignCount.
[[nodiscard]] std::string designNumberText(int design);

}  // namespace rp
