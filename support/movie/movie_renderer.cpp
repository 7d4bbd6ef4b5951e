#include "support/movie/movie_renderer.h"

#include <QColor>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// x (premultiplied ARGB) times a / 255 in each channel, rounded as Qt's raster engine rounds when
// it blends a colour over a partly covered pixel.
quint32 byteMul(quint32 x, quint32 a) {
    quint32 t = (x & 0xff00ffU) * a;
    t = ((t + ((t >> 8) & 0xff00ffU) + 0x800080U) >> 8) & 0xff00ffU;
    x = ((x >> 8) & 0xff00ffU) * a;
    x = (x + ((x >> 8) & 0xff00ffU) + 0x800080U) & 0xff00ff00U;
    return x | t;
}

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
                          const QRect& area) {
    const QRect region = area.isEmpty() ? target : area.intersected(target);
    // Masks are kept in device pixels and blended straight into an image's own pixels: they fit
    // a 32-bit image the target is painted on unscaled, unclipped and shifted by whole pixels.
    // Elsewhere outlines are filled.
    QPaintDevice* device = painter.device();
    QImage* image = device != nullptr && device->devType() == QInternal::Image
                        ? static_cast<QImage*>(device)
                        : nullptr;
    const QTransform toImage = painter.deviceTransform();
    const bool useMasks =
        image != nullptr && !painter.hasClipping() && image->devicePixelRatio() == 1 &&
        (image->format() == QImage::Format_ARGB32_Premultiplied ||
         image->format() == QImage::Format_RGB32) &&
        toImage.type() <= QTransform::TxTranslate && toImage.dx() == std::round(toImage.dx()) &&
        toImage.dy() == std::round(toImage.dy());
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
    const QTransform toPixels = stageTransform(target) * toImage;
    const QRect deviceTarget = toImage.mapRect(target);
    // The pixels a fill may change: the area asked for and the stage, the stage's edges rounded
    // to whole pixels as Qt rounds a clip rectangle.
    const QRectF stage = toImage.mapRect(shown);
    const QRect stagePixels(QPoint(qRound(stage.left()), qRound(stage.top())),
                            QPoint(qRound(stage.right()) - 1, qRound(stage.bottom()) - 1));
    const QRect deviceClip =
        useMasks ? toImage.mapRect(region).intersected(stagePixels).intersected(image->rect())
                 : QRect();
    if (target.size() != maskTarget_) {
        masks_.clear();
        maskBytes_ = 0;
        maskTarget_ = target.size();
    }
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
        const std::vector<Mask>* masks =
            useMasks ? masksFor(shape, object, toTransform(object.matrix) * toPixels, deviceTarget)
                     : nullptr;
        if (masks != nullptr) {
            blendMasks(*image, shape, object, *masks, deviceClip);
        } else {
            paintObject(painter, shape, object, toDevice);
        }
    }
    painter.restore();
}

const std::vector<MovieRenderer::Mask>* MovieRenderer::masksFor(const Prepared& shape,
                                                                const DisplayObject& object,
                                                                const QTransform& toDevice,
                                                                const QRect& deviceTarget) {
    const Placement key{object.character,
                        {toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(),
                         toDevice.dx(), toDevice.dy()}};
    if (const auto it = masks_.find(key); it != masks_.end()) {
        return &it->second;
    }
    // Each fill and stroke in painting order, with where its mask lies: its outline on the
    // device, two pixels wider for antialiasing and hairlines, and no further than the target.
    struct Item {
        const QPainterPath* path;
        bool hairline;
        QRect box;
    };
    std::vector<Item> items;
    std::size_t bytes = 0;
    const QRect limit = deviceTarget.adjusted(-2, -2, 2, 2);
    const auto plan = [&](const QPainterPath& path, bool hairline) {
        const QRect box = path.isEmpty() ? QRect()
                                         : toDevice.mapRect(path.controlPointRect())
                                               .toAlignedRect()
                                               .adjusted(-2, -2, 2, 2)
                                               .intersected(limit);
        items.push_back({&path, hairline, box});
        bytes += static_cast<std::size_t>(box.width()) * static_cast<std::size_t>(box.height());
    };
    for (const Layer& layer : shape.layers) {
        for (const Fill& fill : layer.fills) {
            plan(fill.path, false);
        }
        for (const Stroke& stroke : layer.strokes) {
            const bool hairline = !stroke.hairline.isEmpty();
            plan(hairline ? stroke.hairline : stroke.outline, hairline);
        }
    }
    // A shape this large on the device is filled directly each time.
    if (bytes > kMaxMaskBytes / 4) {
        return nullptr;
    }
    if (maskBytes_ + bytes > kMaxMaskBytes) {
        masks_.clear();
        maskBytes_ = 0;
    }
    std::vector<Mask> masks;
    masks.reserve(items.size());
    for (const Item& item : items) {
        Mask mask;
        if (!item.box.isEmpty()) {
            mask.topLeft = item.box.topLeft();
            // Qt fills 32-bit pixels fastest; only the alpha channel is kept.
            QImage white(item.box.size(), QImage::Format_ARGB32_Premultiplied);
            white.fill(Qt::transparent);
            {
                QPainter painter(&white);
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setTransform(toDevice *
                                     QTransform::fromTranslate(-item.box.left(), -item.box.top()));
                if (item.hairline) {
                    painter.strokePath(*item.path, QPen(Qt::white, 0));
                } else {
                    painter.fillPath(*item.path, Qt::white);
                }
            }
            mask.coverage = white.convertToFormat(QImage::Format_Alpha8);
            maskBytes_ += static_cast<std::size_t>(mask.coverage.sizeInBytes());
        }
        masks.push_back(std::move(mask));
    }
    return &masks_.emplace(key, std::move(masks)).first->second;
}

void MovieRenderer::blendMasks(QImage& image, const Prepared& shape, const DisplayObject& object,
                               const std::vector<Mask>& masks, const QRect& clip) {
    const ColorTransform& cx = object.colorTransform;
    const qsizetype stride = image.bytesPerLine();
    uchar* const bits = image.bits();
    auto mask = masks.begin();
    const auto blend = [&](Rgba base) {
        const Mask& m = *mask++;
        const Rgba c = cx.apply(base);
        const QRect part =
            m.coverage.isNull() ? QRect() : QRect(m.topLeft, m.coverage.size()).intersected(clip);
        if (c.a == 0 || part.isEmpty()) {
            return;
        }
        // What Qt's raster engine puts into a pixel when it fills an outline that covers part of
        // it: the colour times the coverage, over what is there ("source over").
        const quint32 colour = qPremultiply(qRgba(c.r, c.g, c.b, c.a));
        const bool opaque = c.a == 255;
        const qsizetype inStride = m.coverage.bytesPerLine();
        const uchar* in = m.coverage.constBits() + (part.top() - m.topLeft.y()) * inStride +
                          (part.left() - m.topLeft.x());
        uchar* out = bits + part.top() * stride + qsizetype{part.left()} * 4;
        const int width = part.width();
        for (int y = 0; y < part.height(); ++y, in += inStride, out += stride) {
            auto* pixel = reinterpret_cast<quint32*>(out);
            const auto one = [&](int x) {
                const uchar coverage = in[x];
                if (coverage == 0) {
                    return;
                }
                if (coverage == 255 && opaque) {
                    pixel[x] = colour;
                    return;
                }
                const quint32 source = byteMul(colour, coverage);
                pixel[x] = source + byteMul(pixel[x], 255 - qAlpha(source));
            };
            // Most of a mask is outside the outline or wholly inside it: eight pixels at a time.
            int x = 0;
            for (; x + 8 <= width; x += 8) {
                std::uint64_t eight = 0;
                std::memcpy(&eight, in + x, sizeof eight);
                if (eight == 0) {
                    continue;
                }
                if (eight == ~std::uint64_t{0} && opaque) {
                    std::fill_n(pixel + x, 8, colour);
                    continue;
                }
                for (int i = x; i < x + 8; ++i) {
                    one(i);
                }
            }
            for (; x < width; ++x) {
                one(x);
            }
        }
    };
    for (const Layer& layer : shape.layers) {
        for (const Fill& fill : layer.fills) {
            blend(fill.color);
        }
        for (const Stroke& stroke : layer.strokes) {
            blend(stroke.color);
        }
    }
}

}  // namespace rp::movie
