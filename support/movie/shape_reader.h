#pragma once

// Reads a DefineShape, DefineShape2 or DefineShape3 body and turns its edge records into closed
// outlines per fill style and open runs per line style.

#include <cstdint>
#include <optional>
#include <span>

#include "support/movie/movie_types.h"

namespace rp::movie {

enum class ShapeTag { DefineShape, DefineShape2, DefineShape3 };

struct ShapeDefinition {
    std::uint16_t id = 0;
    Shape shape;
};

// Nothing when the body is malformed (runs past its end, names a style it lacks, uses a fill kind
// other than solid) or goes past a limit: such a shape is left undefined. `edgeBudget` is what the
// whole movie may still spend; the shape's edges are taken from it.
[[nodiscard]] std::optional<ShapeDefinition> readShape(std::span<const std::uint8_t> body,
                                                       ShapeTag tag, const Limits& limits,
                                                       std::size_t& edgeBudget);

}  // namespace rp::movie
