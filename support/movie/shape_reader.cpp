/*
 * Parses one shape body into fill outlines and stroke runs, grouped by the style arrays in force
 * when each edge was drawn. ShapeParser reads the first style arrays, then walks the records. It
 * keeps the pen in 64-bit absolute coordinates along with the selected fill0, fill1 and line
 * styles. A style change can select styles, move the pen or open new style arrays, which start a
 * new Layer. Each edge is filed under its selected styles. After the end marker, finishLayer joins
 * each layer's fill edges into contours. Edges are capped per shape and by a movie-wide budget
 * that readShape charges only on success.
 */
#include "support/movie/shape_reader.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "support/movie/swf_records.h"

namespace rp::movie {

namespace {

// Coordinates stay well inside int32 so that later arithmetic cannot overflow.
constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 30;

struct LineStyle {
    std::uint16_t width = 0;
    Rgba color;
};

// One style array with the edges drawn in its styles. Index 0 of either list is "no style".
struct Layer {
    std::vector<std::optional<Rgba>> fills;  // nothing: a kind this player does not paint
    std::vector<LineStyle> lines;
    std::vector<std::vector<Segment>> fillEdges;  // per fill style, unordered
    std::vector<std::vector<Contour>> strokes;    // per line style, in drawing order
};

// Joins unordered edges of one fill style into outlines: each edge is followed by an unused edge
// that starts where it ends. O(n log n) for n edges, also when many edges share a point.
std::vector<Contour> joinOutlines(const std::vector<Segment>& edges) {
    // Edge indices sorted by start point (x, then y, by Point's comparison). stable_sort keeps
    // edges with the same start in input order, so the earliest unused one is taken first.
    std::vector<std::size_t> byStart(edges.size());
    std::iota(byStart.begin(), byStart.end(), std::size_t{0});
    std::stable_sort(byStart.begin(), byStart.end(),
                     [&](std::size_t a, std::size_t b) { return edges[a].from < edges[b].from; });
    std::vector<bool> used(edges.size(), false);
    // cursor[k]: for the run of edges starting at the point of byStart[k] (k its first slot), the
    // first slot not yet known to be used; every slot is skipped at most once.
    std::vector<std::size_t> cursor(byStart.size());
    std::iota(cursor.begin(), cursor.end(), std::size_t{0});
    // Finds the first edge starting at `at` with lower_bound, then advances that run's cursor past
    // used edges. The cursor only moves forward, so skipping used edges costs each slot at most
    // once in total.
    const auto findNext = [&](Point at) -> std::optional<std::size_t> {
        const auto it = std::lower_bound(byStart.begin(), byStart.end(), at,
                                         [&](std::size_t i, Point p) { return edges[i].from < p; });
        if (it == byStart.end() || edges[*it].from != at) {
            return std::nullopt;
        }
        const auto runStart = static_cast<std::size_t>(it - byStart.begin());
        std::size_t& slot = cursor[runStart];
        while (slot < byStart.size() && edges[byStart[slot]].from == at) {
            const std::size_t candidate = byStart[slot];
            if (!used[candidate]) {
                return candidate;
            }
            ++slot;
        }
        return std::nullopt;
    };
    std::vector<Contour> contours;
    // Example: edges A (0,0)->(10,0), B (10,0)->(10,10) and C (10,10)->(0,0) form one contour in
    // any input order. Given C, A, B, the contour is C, A, B, and it stops when the end reaches
    // C's start (10,10).
    for (std::size_t first = 0; first < edges.size(); ++first) {
        if (used[first]) {
            continue;
        }
        Contour contour{edges[first]};
        used[first] = true;
        const Point start = edges[first].from;
        Point at = edges[first].to;
        // An edge whose end equals its own start forms a contour by itself.
        while (at != start) {
            const auto next = findNext(at);
            if (!next) {
                break;  // an open outline; filling closes it
            }
            used[*next] = true;
            contour.push_back(edges[*next]);
            at = edges[*next].to;
        }
        contours.push_back(std::move(contour));
    }
    return contours;
}

// Index 0, the no-style slot, is skipped. Fill kinds this player does not paint and styles with no
// edges give no path. Fills come out in style-index order, not in the order the edges were drawn.
ShapeLayer finishLayer(const Layer& layer) {
    ShapeLayer out;
    for (std::size_t i = 1; i < layer.fills.size(); ++i) {
        if (layer.fills[i] && !layer.fillEdges[i].empty()) {
            out.fills.push_back({*layer.fills[i], joinOutlines(layer.fillEdges[i])});
        }
    }
    // Line styles of width 0 are kept; they draw hairlines.
    for (std::size_t i = 1; i < layer.lines.size(); ++i) {
        if (!layer.strokes[i].empty()) {
            out.strokes.push_back({layer.lines[i].color, layer.lines[i].width, layer.strokes[i]});
        }
    }
    return out;
}

// Holds the state of one shape body; the selected styles, layers and edge count persist from
// record to record.
class ShapeParser {
  public:
    ShapeParser(std::span<const std::uint8_t> body, ShapeTag tag, const Limits& limits,
                std::size_t edgeBudget)
        : in_(body), tag_(tag), limits_(limits), edgeBudget_(edgeBudget) {}

    std::optional<ShapeDefinition> parse();
    [[nodiscard]] std::size_t edgesUsed() const { return edges_; }

  private:
    bool readStyles(Layer& layer);
    bool readFillStyle(Layer& layer);
    bool skipGradient(bool focal);
    [[nodiscard]] Rgba readColor() {
        return tag_ == ShapeTag::DefineShape3 ? readRgba(in_) : readRgb(in_);
    }
    bool addEdge(const Segment& s);
    bool stylesInRange() const;
    [[nodiscard]] std::size_t readCount();

    BitReader in_;
    ShapeTag tag_;
    const Limits& limits_;
    // edgeBudget_ is what the movie had left when parsing began; edges_ counts this shape's edges
    // against it and against the per-shape limit.
    std::size_t edgeBudget_;
    std::size_t edges_ = 0;
    std::vector<Layer> layers_;
    // Selections persist across style-change records and new style arrays; stylesInRange checks
    // them against the newest layer every time.
    std::uint32_t fill0_ = 0;
    std::uint32_t fill1_ = 0;
    std::uint32_t line_ = 0;
    // Cleared by every style-change record, so a stroke after a move or a style change starts a
    // new run.
    bool strokeRunOpen_ = false;
};

// In DefineShape a count byte of 0xff means 255 styles; the later tags use it as an escape for a
// 16-bit count.
std::size_t ShapeParser::readCount() {
    std::size_t count = in_.u8();
    if (count == 0xff && tag_ != ShapeTag::DefineShape) {
        count = in_.u16();
    }
    return count;
}

// Consumes a gradient without keeping it. The record count is a 4-bit field (0 to 15), and the
// focal form has one more 16-bit field after the records.
bool ShapeParser::skipGradient(bool focal) {
    (void)in_.ub(2);  // spread mode
    (void)in_.ub(2);  // interpolation mode
    const unsigned records = in_.ub(4);
    for (unsigned i = 0; i < records; ++i) {
        (void)in_.u8();  // ratio
        (void)readColor();
    }
    if (focal) {
        (void)in_.u16();
    }
    return in_.ok();
}

// Gradient and bitmap kinds still add an empty slot, so the indices of later styles stay aligned
// with the file. Any other kind code fails the whole shape.
bool ShapeParser::readFillStyle(Layer& layer) {
    const std::uint8_t kind = in_.u8();
    switch (kind) {
        case 0x00:
            layer.fills.emplace_back(readColor());
            return in_.ok();
        case 0x10:
        case 0x12:
        case 0x13:
            (void)readMatrix(in_);
            layer.fills.emplace_back(std::nullopt);
            return skipGradient(kind == 0x13);
        case 0x40:
        case 0x41:
        case 0x42:
        case 0x43:
            (void)in_.u16();  // bitmap id
            (void)readMatrix(in_);
            layer.fills.emplace_back(std::nullopt);
            return in_.ok();
        default:
            return false;
    }
}

// Slot 0 of both lists is the no-style placeholder, so a file index picks its entry directly. For
// example, two fill styles give fills.size() == 3 and valid indices 0 to 2. The edge lists are
// sized to match at the end.
bool ShapeParser::readStyles(Layer& layer) {
    if (layers_.size() >= limits_.maxStyleLayersPerShape) {
        return false;
    }
    const std::size_t fillCount = readCount();
    if (!in_.ok() || fillCount > limits_.maxStylesPerArray) {
        return false;
    }
    layer.fills.emplace_back(std::nullopt);
    for (std::size_t i = 0; i < fillCount; ++i) {
        if (!readFillStyle(layer)) {
            return false;
        }
    }
    // Unlike readCount, this reads the 0xff escape for every tag, including DefineShape.
    std::size_t lineCount = in_.u8();
    if (lineCount == 0xff) {
        lineCount = in_.u16();
    }
    if (!in_.ok() || lineCount > limits_.maxStylesPerArray) {
        return false;
    }
    layer.lines.emplace_back();
    for (std::size_t i = 0; i < lineCount; ++i) {
        LineStyle style;
        style.width = in_.u16();
        style.color = readColor();
        layer.lines.push_back(style);
    }
    layer.fillEdges.resize(layer.fills.size());
    layer.strokes.resize(layer.lines.size());
    return in_.ok();
}

bool ShapeParser::stylesInRange() const {
    const Layer& layer = layers_.back();
    return fill0_ < layer.fills.size() && fill1_ < layer.fills.size() && line_ < layer.lines.size();
}

// The count rises before the checks. With maxEdgesPerShape at 65536, the 65536th edge is kept and
// the 65537th rejects the shape.
bool ShapeParser::addEdge(const Segment& s) {
    if (++edges_ > limits_.maxEdgesPerShape || edges_ > edgeBudget_) {
        return false;
    }
    Layer& layer = layers_.back();
    // Fill style 1 lies on one side of the edge and fill style 0 on the other: taking style-0 edges
    // backwards gives every outline of a style one direction, so they join end to start.
    if (fill1_ != 0) {
        layer.fillEdges[fill1_].push_back(s);
    }
    if (fill0_ != 0) {
        // An edge from (0,0) to (10,0) is stored for fill1 as is and for fill0 as (10,0) to (0,0).
        // The control point serves both directions of a quadratic curve.
        layer.fillEdges[fill0_].push_back({s.to, s.control, s.from, s.curved});
    }
    if (line_ != 0) {
        auto& runs = layer.strokes[line_];
        // A new run starts after a style-change record, on the style's first edge, or when the
        // edge does not start where the style's last run ended.
        if (!strokeRunOpen_ || runs.empty() || runs.back().back().to != s.from) {
            runs.emplace_back();
        }
        runs.back().push_back(s);
        strokeRunOpen_ = true;
    }
    return true;
}

// The first style arrays come before any record. Each loop pass reads one record: a leading 0 bit
// marks a style change, a 1 bit an edge.
std::optional<ShapeDefinition> ShapeParser::parse() {
    ShapeDefinition def;
    def.id = in_.u16();
    def.shape.bounds = readRect(in_);
    layers_.emplace_back();
    if (!readStyles(layers_.back())) {
        return std::nullopt;
    }
    unsigned fillBits = in_.ub(4);
    unsigned lineBits = in_.ub(4);
    std::int64_t x = 0;
    std::int64_t y = 0;
    // Coordinates stay under 2^30 in magnitude after every record, so adding a 17-bit delta in
    // int64 and casting to int32 cannot overflow.
    const auto inRange = [](std::int64_t v) { return std::llabs(v) < kCoordinateLimit; };
    const auto point = [](std::int64_t px, std::int64_t py) {
        return Point{static_cast<std::int32_t>(px), static_cast<std::int32_t>(py)};
    };
    while (true) {
        if (!in_.ok()) {
            return std::nullopt;
        }
        if (in_.ub(1) == 0) {
            // Five flags, high to low: new styles (0x10), line (0x08), fill1 (0x04), fill0 (0x02),
            // move (0x01). All clear is the end marker.
            const std::uint32_t flags = in_.ub(5);
            if (flags == 0) {
                break;  // end of shape
            }
            strokeRunOpen_ = false;
            if ((flags & 0x01u) != 0) {
                const unsigned bits = in_.ub(5);
                // A move sets absolute coordinates; edges then carry deltas from the pen.
                x = in_.sb(bits);
                y = in_.sb(bits);
            }
            if ((flags & 0x02u) != 0) {
                fill0_ = in_.ub(fillBits);
            }
            if ((flags & 0x04u) != 0) {
                fill1_ = in_.ub(fillBits);
            }
            if ((flags & 0x08u) != 0) {
                line_ = in_.ub(lineBits);
            }
            if ((flags & 0x10u) != 0) {
                if (tag_ == ShapeTag::DefineShape) {
                    return std::nullopt;  // the bit is reserved in the first shape tag
                }
                layers_.emplace_back();
                if (!readStyles(layers_.back())) {
                    return std::nullopt;
                }
                // New style arrays bring their own index widths, which replace the old ones for
                // the records that follow.
                fillBits = in_.ub(4);
                lineBits = in_.ub(4);
            }
            // Checked after the whole record, so selections made before new arrays are tested
            // against the new layer.
            if (!in_.ok() || !stylesInRange() || !inRange(x) || !inRange(y)) {
                return std::nullopt;
            }
            continue;
        }
        const bool straight = in_.ub(1) != 0;
        // The 4-bit field stores bits minus 2, giving 2 to 17 bits per delta.
        const unsigned bits = in_.ub(4) + 2;
        Segment s;
        s.from = point(x, y);
        if (straight) {
            std::int64_t dx = 0;
            std::int64_t dy = 0;
            // A general line carries both deltas; otherwise one bit picks vertical (dy only) or
            // horizontal (dx only).
            if (in_.ub(1) != 0) {
                dx = in_.sb(bits);
                dy = in_.sb(bits);
            } else if (in_.ub(1) != 0) {
                dy = in_.sb(bits);
            } else {
                dx = in_.sb(bits);
            }
            x += dx;
            y += dy;
            // A straight edge uses its end point as its control point as well.
            s.control = point(x, y);
        } else {
            // For a curve, the first pair is the control's offset from the start and the second
            // the anchor's offset from the control.
            x += in_.sb(bits);
            y += in_.sb(bits);
            s.control = point(x, y);
            x += in_.sb(bits);
            y += in_.sb(bits);
            s.curved = true;
        }
        if (!in_.ok() || !inRange(x) || !inRange(y)) {
            return std::nullopt;
        }
        s.to = point(x, y);
        if (!addEdge(s)) {
            return std::nullopt;
        }
    }
    // One ShapeLayer per style array, in the order the arrays appeared in the body.
    def.shape.edgeCount = edges_;
    for (const Layer& layer : layers_) {
        def.shape.layers.push_back(finishLayer(layer));
    }
    return def;
}

}  // namespace

// The budget shrinks only when parsing succeeds; a rejected shape leaves it unchanged.
std::optional<ShapeDefinition> readShape(std::span<const std::uint8_t> body, ShapeTag tag,
                                         const Limits& limits, std::size_t& edgeBudget) {
    ShapeParser parser(body, tag, limits, edgeBudget);
    auto def = parser.parse();
    if (!def) {
        return std::nullopt;
    }
    edgeBudget -= parser.edgesUsed();
    return def;
}

}  // namespace rp::movie
