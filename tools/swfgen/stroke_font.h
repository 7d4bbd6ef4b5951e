#pragma once

// A small stroke font for the logo: each glyph is a few pen strokes (lines and quadratic curves)
// on a grid 10 units high from the cap line (y = 0) to the baseline (y = 10). Drawn as lines of a
// shape, so the movie needs no embedded font.

#include <cstdint>
#include <string_view>

#include "support/movie/shape_builder.h"

namespace rp::swfgen {

struct TextStyle {
    double unitTwips = 40;   // one grid unit
    std::uint32_t line = 1;  // line style of the strokes
};

// Draws `text` with its baseline starting at `origin`; returns the advance in twips. Characters
// without a glyph advance like a blank.
double drawText(movie::ShapeBuilder& shape, std::string_view text, movie::Point origin,
                const TextStyle& style);

// The advance of `text` in twips without drawing it.
[[nodiscard]] double textWidth(std::string_view text, double unitTwips);

}  // namespace rp::swfgen
