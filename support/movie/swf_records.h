#pragma once

// The small records shared by several tags: RECT, MATRIX, colours and colour transforms.

#include "support/movie/bit_reader.h"
#include "support/movie/bit_writer.h"
#include "support/movie/movie_types.h"

namespace rp::movie {

// Reads leave the reader failed on short data; the result is then meaningless.
[[nodiscard]] Rect readRect(BitReader& in);
[[nodiscard]] Matrix readMatrix(BitReader& in);
[[nodiscard]] Rgba readRgb(BitReader& in);
[[nodiscard]] Rgba readRgba(BitReader& in);
// CXFORMWITHALPHA as PlaceObject2 carries it.
[[nodiscard]] ColorTransform readColorTransformWithAlpha(BitReader& in);

void writeRect(BitWriter& out, const Rect& r);
void writeMatrix(BitWriter& out, const Matrix& m);
void writeRgb(BitWriter& out, Rgba c);
void writeRgba(BitWriter& out, Rgba c);
void writeColorTransformWithAlpha(BitWriter& out, const ColorTransform& cx);

}  // namespace rp::movie
