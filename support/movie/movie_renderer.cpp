#include "support/movie/movie_renderer.h"

#include <QColor>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <utility>

namespace rp::movie {

namespace {

QPainterPath toPath(const std::vector<Contour>& contours, bool closeEach) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const Contour& contour : contours) {
        if (contour.empty()) {
            continue;
        }
        path.moveTo(contour.front().from.x, contour.front().from.y);
        for (const Segment& s : contour) {
            if (s.curved) {
                path.quadTo(s.control.x, s.control.y, s.to.x, s.to.y);
            } else {
                path.lineTo(s.to.x, s.to.y);
            }
        }
        if (closeEach) {
            path.closeSubpath();
        }
    }
    return path;
}

// Length of the outline along both axes (curves by their control points, which is no shorter).
double pathLength(const QPainterPath& path) {
    double length = 0;
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            continue;
        }
        const QPainterPath::Element p = path.elementAt(i - 1);
        length += std::abs(e.x - p.x) + std::abs(e.y - p.y);
    }
    return length;
}

QColor toColor(Rgba c) { return QColor(c.r, c.g, c.b, c.a); }

QTransform toTransform(const Matrix& m) {
    return QTransform(m.scaleX, m.rotateSkew0, m.rotateSkew1, m.scaleY, m.translateX, m.translateY);
}

}  // namespace

MovieRenderer::Stroke MovieRenderer::prepareStroke(const StrokePath& stroke) {
    Stroke out;
    out.color = stroke.color;
    const QPainterPath centre = toPath(stroke.contours, false);
    if (stroke.widthTwips == 0) {
        out.hairline = centre;  // one device pixel at any scale: stroked when painted
        return out;
    }
    // Widths scale with the object, so the area a line covers can be worked out once, in the
    // shape's coordinates, and filled at each frame instead of stroked anew.
    QPainterPathStroker stroker;
    stroker.setWidth(stroke.widthTwips);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    out.outline = stroker.createStroke(centre);
    out.outline.setFillRule(Qt::WindingFill);
    return out;
}

MovieRenderer::MovieRenderer(Movie movie) : movie_(std::move(movie)) {
    for (const auto& [id, shape] : movie_.shapes) {
        Prepared prepared;
        prepared.edgeCount = shape.edgeCount;
        for (const ShapeLayer& layer : shape.layers) {
            Layer out;
            for (const FillPath& fill : layer.fills) {
                out.fills.push_back({fill.color, toPath(fill.contours, true)});
                prepared.bounds |= out.fills.back().path.controlPointRect();
                prepared.length += pathLength(out.fills.back().path);
            }
            for (const StrokePath& stroke : layer.strokes) {
                out.strokes.push_back(prepareStroke(stroke));
                prepared.bounds |= out.strokes.back().outline.controlPointRect();
                prepared.bounds |= out.strokes.back().hairline.controlPointRect();
                prepared.length += pathLength(out.strokes.back().outline) +
                                   pathLength(out.strokes.back().hairline);
            }
            prepared.layers.push_back(std::move(out));
        }
        shapes_.emplace(id, std::move(prepared));
    }
}

QRectF MovieRenderer::showAllRect(const Rect& stage, const QRectF& area) {
    const auto w = static_cast<qreal>(stage.width());
    const auto h = static_cast<qreal>(stage.height());
    if (w <= 0 || h <= 0 || area.isEmpty()) {
        return {};
    }
    const qreal scale = std::min(area.width() / w, area.height() / h);
    QRectF r(0, 0, w * scale, h * scale);
    r.moveCenter(area.center());
    return r;
}

void MovieRenderer::paintObject(QPainter& painter, const Prepared& shape,
                                const DisplayObject& object, const QTransform& stage) const {
    painter.setTransform(toTransform(object.matrix) * stage);
    const ColorTransform& cx = object.colorTransform;
    for (const Layer& layer : shape.layers) {
        for (const Fill& fill : layer.fills) {
            const Rgba c = cx.apply(fill.color);
            if (c.a != 0) {
                painter.fillPath(fill.path, toColor(c));
            }
        }
        for (const Stroke& stroke : layer.strokes) {
            const Rgba c = cx.apply(stroke.color);
            if (c.a == 0) {
                continue;
            }
            if (stroke.hairline.isEmpty()) {
                painter.fillPath(stroke.outline, toColor(c));
            } else {
                // Width 0 is Qt's cosmetic pen: one pixel wide whatever the scale.
                painter.strokePath(stroke.hairline, QPen(toColor(c), 0));
            }
        }
    }
}

QTransform MovieRenderer::stageTransform(const QRect& target) const {
    const Rect& stage = movie_.frameSize;
    const QRectF shown = showAllRect(stage, QRectF(target));
    const qreal scale = shown.width() / static_cast<qreal>(stage.width());
    QTransform t;
    t.translate(shown.left(), shown.top());
    t.scale(scale, scale);
    t.translate(-stage.xMin, -stage.yMin);
    return t;
}

QRect MovieRenderer::objectArea(const DisplayObject& object, const QRect& target) const {
    const auto it = shapes_.find(object.character);
    const QRectF shown = showAllRect(movie_.frameSize, QRectF(target));
    if (object.clipLayer || it == shapes_.end() || shown.isEmpty()) {
        return {};
    }
    const QRectF area =
        (toTransform(object.matrix) * stageTransform(target)).mapRect(it->second.bounds);
    // Two pixels more for antialiasing and hairlines.
    return area.intersected(shown).toAlignedRect().adjusted(-2, -2, 2, 2).intersected(target);
}

void MovieRenderer::paint(QPainter& painter, const QRect& target, const DisplayList& list,
                          const QRect& area) const {
    const QRect region = area.isEmpty() ? target : area.intersected(target);
    painter.save();
    painter.setClipRect(region, Qt::IntersectClip);
    painter.fillRect(
        region, toColor(Rgba{movie_.background.r, movie_.background.g, movie_.background.b, 255}));
    const QRectF shown = showAllRect(movie_.frameSize, QRectF(target));
    if (shown.isEmpty()) {
        painter.restore();
        return;
    }
    const QTransform toDevice = stageTransform(target) * painter.transform();
    painter.setClipRect(shown, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    double work = 0;
    for (const auto& [depth, object] : list.objects()) {
        const auto it = shapes_.find(object.character);
        if (object.clipLayer || it == shapes_.end()) {
            continue;  // a mask, not a shape, or a shape the reader refused
        }
        const Prepared& shape = it->second;
        const QTransform full = toTransform(object.matrix) * toDevice;
        if (!full.mapRect(shape.bounds).intersects(shown)) {
            continue;
        }
        // Filling costs a step per edge and per pixel its edges run through; objects that would
        // take the frame past the budget are left out, so that no movie can hold up the program.
        const double pixelsPerTwip = std::max(std::abs(full.m11()) + std::abs(full.m12()),
                                              std::abs(full.m21()) + std::abs(full.m22()));
        const double cost = static_cast<double>(shape.edgeCount) + shape.length * pixelsPerTwip;
        if (work + cost > kMaxWorkPerFrame) {
            continue;
        }
        work += cost;
        if (region != target && !objectArea(object, target).intersects(region)) {
            continue;
        }
        paintObject(painter, shape, object, toDevice);
    }
    painter.restore();
}

}  // namespace rp::movie
