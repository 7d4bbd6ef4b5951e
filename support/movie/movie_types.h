#pragma once

// The logo movie as the player keeps it: a header, a dictionary of shapes and, per frame, the
// changes to the display list. Coordinates are in twips (20 to a pixel) as in the file.

#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace rp::movie {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
    // clang-tidy 14 takes the defaulted comparison for a literal 0.
    friend auto operator<=>(const Point&, const Point&) = default;  // NOLINT(modernize-use-nullptr)
};

struct Rect {
    std::int32_t xMin = 0;
    std::int32_t xMax = 0;
    std::int32_t yMin = 0;
    std::int32_t yMax = 0;
    [[nodiscard]] std::int64_t width() const { return std::int64_t{xMax} - xMin; }
    [[nodiscard]] std::int64_t height() const { return std::int64_t{yMax} - yMin; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// x' = scaleX * x + rotateSkew1 * y + translateX;  y' = rotateSkew0 * x + scaleY * y + translateY.
struct Matrix {
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotateSkew0 = 0.0;
    double rotateSkew1 = 0.0;
    std::int32_t translateX = 0;
    std::int32_t translateY = 0;
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

// Each channel becomes clamp(c * mult / 256 + add, 0, 255).
struct ColorTransform {
    std::int16_t multR = 256;
    std::int16_t multG = 256;
    std::int16_t multB = 256;
    std::int16_t multA = 256;
    std::int16_t addR = 0;
    std::int16_t addG = 0;
    std::int16_t addB = 0;
    std::int16_t addA = 0;
    [[nodiscard]] Rgba apply(Rgba c) const;
    friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

// One piece of an outline: a straight line to `to`, or a quadratic curve through `control`.
struct Segment {
    Point from;
    Point control;
    Point to;
    bool curved = false;
};

// Closed (fills) or open (strokes) runs of joined segments.
using Contour = std::vector<Segment>;

struct FillPath {
    Rgba color;
    std::vector<Contour> contours;
};

struct StrokePath {
    Rgba color;
    std::uint16_t widthTwips = 0;  // 0 draws a hairline
    std::vector<Contour> contours;
};

// A shape's drawing in painting order: each style layer paints its fills, then its strokes.
struct ShapeLayer {
    std::vector<FillPath> fills;
    std::vector<StrokePath> strokes;
};

struct Shape {
    Rect bounds;
    std::vector<ShapeLayer> layers;
    std::size_t edgeCount = 0;
};

// PlaceObject2: puts a character at a depth, or changes (`move`) what is there.
struct PlaceOp {
    std::uint16_t depth = 0;
    bool move = false;
    std::optional<std::uint16_t> character;
    std::optional<Matrix> matrix;
    std::optional<ColorTransform> colorTransform;
    bool clipLayer = false;  // masks are not drawn
};

struct RemoveOp {
    std::uint16_t depth = 0;
};

using FrameOp = std::variant<PlaceOp, RemoveOp>;

struct Frame {
    std::vector<FrameOp> ops;
};

struct Movie {
    std::uint8_t version = 0;
    bool compressed = false;
    Rect frameSize;
    std::uint16_t frameRate = 0;  // 8.8 fixed point, frames per second
    std::uint16_t declaredFrameCount = 0;
    Rgba background{255, 255, 255, 255};
    std::map<std::uint16_t, Shape> shapes;
    std::vector<Frame> frames;  // one per ShowFrame
    std::size_t skippedTags =
        0;  // known tags refused for bad content; unknown tags are not counted

    [[nodiscard]] double framesPerSecond() const { return frameRate / 256.0; }
};

// Bounds that keep time and memory in check for any input.
struct Limits {
    std::size_t maxFileBytes = 16u << 20;  // file on disk and body after inflation
    std::size_t maxShapes = 4096;
    std::size_t maxStylesPerArray = 1024;
    std::size_t maxStyleLayersPerShape = 256;
    std::size_t maxEdgesPerShape = 65536;
    std::size_t maxEdgesTotal = 262144;
    std::size_t maxFrames = 16000;
    std::size_t maxOpsTotal = 1u << 20;
    std::size_t maxDisplayObjects = 4096;
};

}  // namespace rp::movie
