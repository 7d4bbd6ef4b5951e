/*
 * Maps a design number to the visibility of the four pictures, and to and from its number text.
 */
#include "design/background_design.h"

#include <cassert>

namespace rp {

std::array<bool, 4> designImageVisibility(int design) {
    assert(design >= 1 && design <= kDesignCount);
    std::array<bool, 4> shown{};
    if (design >= 2) {
        // Design d shows picture d-1 alone. For example, design 3 sets shown[1] (Image2), and
        // design 1 shows none.
        shown[static_cast<std::size_t>(design - 2)] = true;
    }
    return shown;
}

std::optional<int> designFromNumberText(std::string_view text) {
    for (int design = 1; design <= kDesignCount; ++design) {
        if (text == designNumberText(design)) {
            return design;
        }
    }
    return std::nullopt;
}

std::string designNumberText(int design) {
    assert(design >= 1 && design <= kDesignCount);
    return std::to_string(design);
}

}  // namespace rp
