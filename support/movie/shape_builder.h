#pragma once

// Builds the outline and styles of one shape for SwfWriter, in absolute twips; the file's relative
// edge records, bit widths and style arrays are worked out when the shape is encoded.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "support/movie/movie_types.h"
#include "support/movie/shape_reader.h"

namespace rp::movie {

class ShapeBuilder {
  public:
    // Style numbers start at 1; 0 selects no style.
    [[nodiscard]] std::uint32_t addFill(Rgba color);
    [[nodiscard]] std::uint32_t addLine(std::uint16_t widthTwips, Rgba color);

    // Style selections and moves apply to the edges that follow.
    void setFill0(std::uint32_t style);
    void setFill1(std::uint32_t style);
    void setLine(std::uint32_t style);
    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point control, Point to);

    // Closed outlines filled with `fill` (as fill style 1) and no line.
    void polygon(std::span<const Point> points, std::uint32_t fill);
    void rectangle(const Rect& r, std::uint32_t fill);
    void ellipse(Point centre, std::int32_t rx, std::int32_t ry, std::uint32_t fill);

    // Everything drawn, widened by half the widest line.
    [[nodiscard]] Rect bounds() const;

    // The SHAPEWITHSTYLE record. REQUIRES: DefineShape3 when a colour is not opaque; points within
    // +-2^30 twips.
    [[nodiscard]] std::vector<std::uint8_t> encode(ShapeTag tag) const;

  private:
    struct Record {
        enum class Kind { Style, Line, Curve } kind = Kind::Style;
        std::optional<Point> moveTo;
        std::optional<std::uint32_t> fill0;
        std::optional<std::uint32_t> fill1;
        std::optional<std::uint32_t> line;
        Point control;
        Point to;
    };
    Record& styleRecord();
    void extend(Point p);

    std::vector<Rgba> fills_;
    std::vector<std::pair<std::uint16_t, Rgba>> lines_;
    std::vector<Record> records_;
    Point pen_;
    std::optional<Rect> extent_;
};

}  // namespace rp::movie
