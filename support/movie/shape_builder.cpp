/*
 * Records a shape as drawing calls in absolute coordinates and serialises it into the bit-packed
 * shape-with-style layout that the shape reader parses. The add methods hand out 1-based style
 * indices. Consecutive style selections and moves collapse into one style-change record, while
 * each line or curve becomes its own record. Bounds grow as points arrive. encode replays the
 * records with a running pen, turning each absolute point into deltas and splitting any edge whose
 * deltas exceed the 17-bit field. All styles must be added before encode, since the index bit
 * widths come from the final counts.
 */
#include "support/movie/shape_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "support/movie/bit_writer.h"
#include "support/movie/swf_records.h"

namespace rp::movie {

namespace {

// An edge's deltas are stored in at most 17 bits (a 4-bit size plus 2).
constexpr std::int64_t kMaxDelta = (1 << 16) - 1;

// 17 signed bits hold -65536..65535, so the symmetric bound 65535 keeps both signs in range.
bool fits(std::int64_t d) { return std::llabs(d) <= kMaxDelta; }

// Averaging in 64 bits avoids int32 overflow. Callers rely only on both halves sharing the
// returned point, so split edges still meet exactly despite truncating division.
Point mid(Point a, Point b) {
    return {static_cast<std::int32_t>((std::int64_t{a.x} + b.x) / 2),
            static_cast<std::int32_t>((std::int64_t{a.y} + b.y) / 2)};
}

// The widest signed bit count among the values, so all deltas of one edge share one field width.
unsigned bitsFor(std::initializer_list<std::int32_t> values) {
    unsigned bits = 0;
    for (auto v : values) {
        bits = std::max(bits, BitWriter::signedBits(v));
    }
    return bits;
}

// Only DefineShape3 stores alpha; the other tags write RGB and drop the colour's alpha.
void writeColor(BitWriter& out, Rgba c, ShapeTag tag) {
    if (tag == ShapeTag::DefineShape3) {
        writeRgba(out, c);
    } else {
        writeRgb(out, c);
    }
}

// Counts of 255 or more become the 0xff escape and a 16-bit count when the escape is allowed;
// otherwise the count takes a single byte.
void writeCount(BitWriter& out, std::size_t n, bool extendedAllowed) {
    if (n >= 0xff && extendedAllowed) {
        out.u8(0xff);
        out.u16(static_cast<std::uint16_t>(n));
    } else {
        out.u8(static_cast<std::uint8_t>(n));
    }
}

// Edges too long for 17-bit deltas are halved recursively. A 200000-twip horizontal line halves to
// 100000, still too long, then to 50000, so four edges are written. Each half starts at the shared
// midpoint, so the last one ends exactly at `to`.
void writeStraight(BitWriter& out, Point from, Point to) {
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    if (!fits(dx) || !fits(dy)) {
        const Point m = mid(from, to);
        writeStraight(out, from, m);
        writeStraight(out, m, to);
        return;
    }
    const auto x = static_cast<std::int32_t>(dx);
    const auto y = static_cast<std::int32_t>(dy);
    // The 4-bit field stores bits minus 2, so at least 2 and at most 17 bits are used.
    const unsigned bits = std::max(2u, bitsFor({x, y}));
    out.ub(1, 1);  // edge
    out.ub(1, 1);  // straight
    out.ub(bits - 2, 4);
    // When both deltas are non-zero, the general-line form is written. Otherwise a one-bit flag
    // picks vertical or horizontal and only one delta follows.
    if (x != 0 && y != 0) {
        out.ub(1, 1);
        out.sb(x, bits);
        out.sb(y, bits);
    } else if (x == 0) {
        out.ub(0, 1);
        out.ub(1, 1);  // vertical
        out.sb(y, bits);
    } else {
        out.ub(0, 1);
        out.ub(0, 1);  // horizontal
        out.sb(x, bits);
    }
}

// The control delta is taken from the start and the anchor delta from the control point. The
// reader chains them the same way when it rebuilds the curve.
void writeCurve(BitWriter& out, Point from, Point control, Point to) {
    const std::int64_t cx = std::int64_t{control.x} - from.x;
    const std::int64_t cy = std::int64_t{control.y} - from.y;
    const std::int64_t ax = std::int64_t{to.x} - control.x;
    const std::int64_t ay = std::int64_t{to.y} - control.y;
    if (!fits(cx) || !fits(cy) || !fits(ax) || !fits(ay)) {
        // Halve the curve (de Casteljau) until each half's deltas fit.
        const Point c1 = mid(from, control);
        const Point c2 = mid(control, to);
        const Point m = mid(c1, c2);
        writeCurve(out, from, c1, m);
        writeCurve(out, m, c2, to);
        return;
    }
    const auto v = [](std::int64_t d) { return static_cast<std::int32_t>(d); };
    const unsigned bits = std::max(2u, bitsFor({v(cx), v(cy), v(ax), v(ay)}));
    out.ub(1, 1);  // edge
    out.ub(0, 1);  // curved
    out.ub(bits - 2, 4);
    out.sb(v(cx), bits);
    out.sb(v(cy), bits);
    out.sb(v(ax), bits);
    out.sb(v(ay), bits);
}

}  // namespace

// Returns the new style's 1-based index, which is the list size after the push.
std::uint32_t ShapeBuilder::addFill(Rgba color) {
    fills_.push_back(color);
    return static_cast<std::uint32_t>(fills_.size());
}

std::uint32_t ShapeBuilder::addLine(std::uint16_t widthTwips, Rgba color) {
    lines_.emplace_back(widthTwips, color);
    return static_cast<std::uint32_t>(lines_.size());
}

// Reuses a trailing style record, so setFill0, setFill1, setLine and moveTo in a row form one
// style-change record, and a repeated setter overwrites its field. Every caller sets a field
// straight after, so a style record never has all flags clear, which encode would emit as the
// end-of-shape marker.
ShapeBuilder::Record& ShapeBuilder::styleRecord() {
    if (records_.empty() || records_.back().kind != Record::Kind::Style) {
        records_.emplace_back();
    }
    return records_.back();
}

void ShapeBuilder::setFill0(std::uint32_t style) { styleRecord().fill0 = style; }
void ShapeBuilder::setFill1(std::uint32_t style) { styleRecord().fill1 = style; }
void ShapeBuilder::setLine(std::uint32_t style) { styleRecord().line = style; }

// The move point also widens the extent, so bounds covers where drawing starts.
void ShapeBuilder::moveTo(Point p) {
    styleRecord().moveTo = p;
    pen_ = p;
    extend(p);
}

void ShapeBuilder::lineTo(Point p) {
    Record r;
    r.kind = Record::Kind::Line;
    r.to = p;
    records_.push_back(r);
    pen_ = p;
    extend(p);
}

// The control point widens the extent too. A quadratic curve stays inside the triangle of its
// three points, so the extent covers the whole curve.
void ShapeBuilder::curveTo(Point control, Point to) {
    Record r;
    r.kind = Record::Kind::Curve;
    r.control = control;
    r.to = to;
    records_.push_back(r);
    pen_ = to;
    extend(control);
    extend(to);
}

// Nothing is recorded for an empty list. The final lineTo back to the first point closes the
// outline; with a single point it is a zero-length edge.
void ShapeBuilder::polygon(std::span<const Point> points, std::uint32_t fill) {
    if (points.empty()) {
        return;
    }
    setFill0(0);
    setFill1(fill);
    setLine(0);
    moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        lineTo(points[i]);
    }
    lineTo(points.front());
}

// Corners (xMin,yMin), (xMax,yMin), (xMax,yMax), (xMin,yMax) in turn make a closed four-edge
// polygon.
void ShapeBuilder::rectangle(const Rect& r, std::uint32_t fill) {
    const Point corners[] = {
        {r.xMin, r.yMin}, {r.xMax, r.yMin}, {r.xMax, r.yMax}, {r.xMin, r.yMax}};
    polygon(corners, fill);
}

void ShapeBuilder::ellipse(Point c, std::int32_t rx, std::int32_t ry, std::uint32_t fill) {
    // Eight quadratic arcs of 45 degrees; the control point lies on the tangents' crossing.
    constexpr int kArcs = 8;
    // With step = pi/4, the tangents at an arc's two ends meet on its bisector at radius /
    // cos(pi/8), about 1.082 times the radius. That point is the control point.
    const double step = 2.0 * std::numbers::pi / kArcs;
    const double reach = 1.0 / std::cos(step / 2.0);
    const auto at = [&](double angle, double scale) {
        return Point{c.x + static_cast<std::int32_t>(std::lround(rx * scale * std::cos(angle))),
                     c.y + static_cast<std::int32_t>(std::lround(ry * scale * std::sin(angle)))};
    };
    setFill0(0);
    setFill1(fill);
    setLine(0);
    moveTo(at(0.0, 1.0));
    for (int i = 0; i < kArcs; ++i) {
        // The last arc ends on the same point the outline started from, not at angle 2*pi, so
        // rounding cannot leave the outline open.
        const Point end = i + 1 == kArcs ? at(0.0, 1.0) : at((i + 1) * step, 1.0);
        curveTo(at((i + 0.5) * step, reach), end);
    }
}

// The first point seeds the extent; later points only widen it.
void ShapeBuilder::extend(Point p) {
    if (!extent_) {
        extent_ = Rect{p.x, p.x, p.y, p.y};
        return;
    }
    extent_->xMin = std::min(extent_->xMin, p.x);
    extent_->xMax = std::max(extent_->xMax, p.x);
    extent_->yMin = std::min(extent_->yMin, p.y);
    extent_->yMax = std::max(extent_->yMax, p.y);
}

// With nothing drawn, the extent is an all-zero rect. Half widths round up: a 5-twip line widens
// every side by 3. Every added line style counts, whether or not an edge uses it.
Rect ShapeBuilder::bounds() const {
    Rect r = extent_.value_or(Rect{});
    std::int32_t halfLine = 0;
    for (const auto& [width, color] : lines_) {
        halfLine = std::max<std::int32_t>(halfLine, (width + 1) / 2);
    }
    return {r.xMin - halfLine, r.xMax + halfLine, r.yMin - halfLine, r.yMax + halfLine};
}

std::vector<std::uint8_t> ShapeBuilder::encode(ShapeTag tag) const {
    BitWriter out;
    const bool extended = tag != ShapeTag::DefineShape;
    writeCount(out, fills_.size(), extended);
    for (const Rgba& c : fills_) {
        out.u8(0x00);  // solid fill
        writeColor(out, c, tag);
    }
    // The line count always allows the 0xff escape, as the reader's readStyles does for every tag.
    writeCount(out, lines_.size(), true);
    for (const auto& [width, color] : lines_) {
        out.u16(width);
        writeColor(out, color, tag);
    }
    // The index widths come from the style counts, so every index from 0 up to the count fits.
    const unsigned fillBits = BitWriter::unsignedBits(static_cast<std::uint32_t>(fills_.size()));
    const unsigned lineBits = BitWriter::unsignedBits(static_cast<std::uint32_t>(lines_.size()));
    out.ub(fillBits, 4);
    out.ub(lineBits, 4);
    // The pen starts at the origin, as in the reader, so edges before any move are relative to
    // (0,0).
    Point pen;
    for (const Record& r : records_) {
        switch (r.kind) {
            case Record::Kind::Style: {
                // After the record-type bit, the five flags go out in the order the reader tests
                // them from high to low: new styles, line, fill1, fill0, move.
                out.ub(0, 1);
                out.ub(0, 1);  // no new styles
                out.ub(r.line ? 1 : 0, 1);
                out.ub(r.fill1 ? 1 : 0, 1);
                out.ub(r.fill0 ? 1 : 0, 1);
                out.ub(r.moveTo ? 1 : 0, 1);
                if (r.moveTo) {
                    // The width of a move goes in 5 bits, so at most 31 bits; this is why points
                    // must stay within +-2^30.
                    const unsigned bits = bitsFor({r.moveTo->x, r.moveTo->y});
                    out.ub(bits, 5);
                    out.sb(r.moveTo->x, bits);
                    out.sb(r.moveTo->y, bits);
                    pen = *r.moveTo;
                }
                if (r.fill0) {
                    out.ub(*r.fill0, fillBits);
                }
                if (r.fill1) {
                    out.ub(*r.fill1, fillBits);
                }
                if (r.line) {
                    out.ub(*r.line, lineBits);
                }
                break;
            }
            case Record::Kind::Line:
                writeStraight(out, pen, r.to);
                pen = r.to;
                break;
            case Record::Kind::Curve:
                writeCurve(out, pen, r.control, r.to);
                pen = r.to;
                break;
        }
    }
    // A non-edge record with all five flags clear ends the shape; align pads out the last byte.
    out.ub(0, 6);  // end of shape
    out.align();
    return out.take();
}

}  // namespace rp::movie
