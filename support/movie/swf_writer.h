#pragma once

// Writes movie files in the subset SwfReader reads: the generator makes the logo with it, and tests
// make their own small movies.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "support/movie/movie_types.h"
#include "support/movie/shape_builder.h"
#include "support/movie/shape_reader.h"

namespace rp::movie {

enum class Compression { None, Zlib };

class SwfWriter {
  public:
    // REQUIRES: 0 < framesPerSecond < 256; frame size within +-2^30 twips.
    SwfWriter(const Rect& frameSize, double framesPerSecond, std::uint8_t version = 8);

    void setBackground(Rgba color);
    void defineShape(std::uint16_t id, const ShapeBuilder& shape,
                     ShapeTag tag = ShapeTag::DefineShape3);
    // Puts a character at an empty depth (or replaces what is there).
    void place(std::uint16_t depth, std::uint16_t character, const Matrix& matrix,
               const std::optional<ColorTransform>& colors = std::nullopt);
    // Changes the object at a depth; what is not given stays.
    void modify(std::uint16_t depth, const std::optional<Matrix>& matrix,
                const std::optional<ColorTransform>& colors = std::nullopt);
    void remove(std::uint16_t depth);
    void showFrame();
    // Any tag as given, with the long length form if asked; for tests of odd input.
    void rawTag(std::uint16_t code, std::span<const std::uint8_t> body, bool longForm = false);

    [[nodiscard]] std::uint16_t frameCount() const { return frames_; }

    // The whole file: header, tags so far and the End tag.
    [[nodiscard]] std::vector<std::uint8_t> finish(Compression compression) const;

  private:
    std::vector<std::uint8_t> tags_;
    Rect frameSize_;
    std::uint16_t frameRate_;
    std::uint8_t version_;
    std::uint16_t frames_ = 0;
};

}  // namespace rp::movie
