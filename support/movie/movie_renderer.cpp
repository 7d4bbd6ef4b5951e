#include "support/movie/movie_renderer.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <algorithm>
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

QColor toColor(Rgba c) { return QColor(c.r, c.g, c.b, c.a); }

QTransform toTransform(const Matrix& m) {
    return QTransform(m.scaleX, m.rotateSkew0, m.rotateSkew1, m.scaleY, m.translateX,
                      m.translateY);
}

}  // namespace

MovieRenderer::MovieRenderer(Movie movie) : movie_(std::move(movie)) {
    for (const auto& [id, shape] : movie_.shapes) {
        Prepared prepared;
        prepared.edgeCount = shape.edgeCount;
        for (const ShapeLayer& layer : shape.layers) {
            Layer out;
            for (const FillPath& fill : layer.fills) {
                out.fills.push_back({fill.color, toPath(fill.contours, true)});
            }
            for (const StrokePath& stroke : layer.strokes) {
                out.strokes.push_back(
                    {stroke.color, static_cast<qreal>(stroke.widthTwips), toPath(stroke.contours, false)});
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
            // Width 0 gives Qt's one-pixel cosmetic pen: the file's hairline.
            painter.strokePath(stroke.path,
                               QPen(toColor(c), stroke.width, Qt::SolidLine, Qt::RoundCap,
                                    Qt::RoundJoin));
        }
    }
}

void MovieRenderer::paint(QPainter& painter, const QRect& target, const DisplayList& list) const {
    painter.save();
    painter.fillRect(target, toColor(Rgba{movie_.background.r, movie_.background.g,
                                          movie_.background.b, 255}));
    const Rect& stage = movie_.frameSize;
    const QRectF shown = showAllRect(stage, QRectF(target));
    if (shown.isEmpty()) {
        painter.restore();
        return;
    }
    const qreal scale = shown.width() / static_cast<qreal>(stage.width());
    QTransform toDevice;
    toDevice.translate(shown.left(), shown.top());
    toDevice.scale(scale, scale);
    toDevice.translate(-stage.xMin, -stage.yMin);
    const QTransform base = painter.transform();
    painter.setClipRect(shown, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    std::size_t edges = 0;
    for (const auto& [depth, object] : list.objects()) {
        if (object.clipLayer) {
            continue;
        }
        const auto it = shapes_.find(object.character);
        if (it == shapes_.end()) {
            continue;  // not a shape, or one the reader refused
        }
        edges += it->second.edgeCount;
        if (edges > kMaxEdgesPerFrame) {
            break;
        }
        paintObject(painter, it->second, object, toDevice * base);
    }
    painter.restore();
}

}  // namespace rp::movie
