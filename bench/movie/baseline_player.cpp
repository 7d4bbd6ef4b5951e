#include "bench/movie/baseline_player.h"

#include <QColor>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

namespace rp::movie::baseline {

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

BaselineRenderer::Stroke BaselineRenderer::prepareStroke(const StrokePath& stroke) {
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

BaselineRenderer::BaselineRenderer(Movie movie) : movie_(std::move(movie)) {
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

QRectF BaselineRenderer::showAllRect(const Rect& stage, const QRectF& area) {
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

void BaselineRenderer::paintObject(QPainter& painter, const Prepared& shape,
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

QTransform BaselineRenderer::stageTransform(const QRect& target) const {
    const Rect& stage = movie_.frameSize;
    const QRectF shown = showAllRect(stage, QRectF(target));
    const qreal scale = shown.width() / static_cast<qreal>(stage.width());
    QTransform t;
    t.translate(shown.left(), shown.top());
    t.scale(scale, scale);
    t.translate(-stage.xMin, -stage.yMin);
    return t;
}

QRect BaselineRenderer::objectArea(const DisplayObject& object, const QRect& target) const {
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

void BaselineRenderer::paint(QPainter& painter, const QRect& target, const DisplayList& list,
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

namespace {

const Limits kLimits{};

}  // namespace

BaselinePlayer::BaselinePlayer(QWidget* parent)
    : QWidget(parent), timer_(new QTimer(this)), displayList_(kLimits.maxDisplayObjects) {
    setObjectName(QStringLiteral("ShockwaveFlash1"));
    // The frame is painted whole, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &BaselinePlayer::onTick);
}

BaselinePlayer::~BaselinePlayer() = default;

ReadStatus BaselinePlayer::setMovie(const QString& path) {
    stop();
    renderer_.reset();
    displayList_.clear();
    stepsToChange_.clear();
    current_ = 0;
    dirty_ = rect();
    path_ = path;
    update();
    ReadResult result =
        readMovieFile(std::filesystem::path(QFile::encodeName(path).toStdString()), kLimits);
    if (result.status != ReadStatus::Ok) {
        return result.status;
    }
    renderer_ = std::make_unique<BaselineRenderer>(std::move(result.movie));
    const auto& frames = renderer_->movie().frames;
    displayList_.apply(frames.front());
    // From the end backwards: how many frames on the next change comes (the loop's restart is one).
    stepsToChange_.assign(frames.size(), 1);
    for (std::size_t i = frames.size() - 1; i-- > 0;) {
        stepsToChange_[i] = frames[i + 1].ops.empty() ? stepsToChange_[i + 1] + 1 : 1;
    }
    updateGeometry();
    play();
    return ReadStatus::Ok;
}

int BaselinePlayer::frameCount() const {
    return renderer_ ? static_cast<int>(renderer_->movie().frames.size()) : 0;
}

double BaselinePlayer::frameRate() const {
    return renderer_ ? playbackRate(renderer_->movie().frameRate) : 0.0;
}

void BaselinePlayer::play() {
    if (isEmpty() || playing_) {
        return;
    }
    playing_ = true;
    startClock();
}

void BaselinePlayer::stop() {
    playing_ = false;
    timer_->stop();
}

void BaselinePlayer::startClock() {
    clock_.start();
    framesSinceStart_ = 0;
    armTimer();
}

long long BaselinePlayer::dueFrames() const {
    const double elapsed = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
    return static_cast<long long>(std::floor(elapsed * frameRate() / 1000.0));
}

void BaselinePlayer::armTimer() {
    // A one-frame movie never changes: no timer at all.
    if (!playing_ || !isVisible() || frameCount() <= 1) {
        return;
    }
    // Sleep through frames that change nothing, up to the next one that does, and aim at its
    // moment measured from the start, so rounding to whole milliseconds never adds up to drift.
    const double period = 1000.0 / frameRate();
    const double elapsed = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
    const auto next = framesSinceStart_ + stepsToChange_[static_cast<std::size_t>(current_)];
    const double wait = static_cast<double>(next) * period - elapsed;
    timer_->start(std::max(0, static_cast<int>(std::ceil(wait))));
}

int BaselinePlayer::currentFrame() const {
    if (isEmpty() || !playing_ || !timer_->isActive()) {
        return current_;
    }
    // Frames slept through look the same as the last one shown; report where the time is.
    const long long passed = std::clamp<long long>(
        dueFrames() - framesSinceStart_, 0, stepsToChange_[static_cast<std::size_t>(current_)] - 1);
    return static_cast<int>((current_ + passed) % frameCount());
}

void BaselinePlayer::onTick() {
    if (!playing_ || isEmpty()) {
        return;
    }
    const long long due = dueFrames();
    if (due > framesSinceStart_) {
        const bool changed = advance(due - framesSinceStart_);
        framesSinceStart_ = due;
        if (changed && !dirty_.isEmpty()) {
            update(dirty_);
        }
    }
    armTimer();
}

bool BaselinePlayer::advance(long long steps) {
    const int count = frameCount();
    if (count <= 1) {
        return false;
    }
    // Every loop starts from an empty stage, so whole loops can be left out.
    steps %= count;
    bool changed = false;
    const auto& frames = renderer_->movie().frames;
    const auto& objects = displayList_.objects();
    const QRect target = rect();
    const auto touch = [&](std::uint16_t depth) {
        if (const auto it = objects.find(depth); it != objects.end()) {
            dirty_ |= renderer_->objectArea(it->second, target);
        }
    };
    for (long long i = 0; i < steps; ++i) {
        ++current_;
        if (current_ == count) {
            current_ = 0;
            for (const auto& [depth, object] : objects) {
                dirty_ |= renderer_->objectArea(object, target);
            }
            displayList_.clear();
            changed = true;
        }
        const Frame& frame = frames[static_cast<std::size_t>(current_)];
        // What changes is where an object was and where it is now.
        for (const FrameOp& op : frame.ops) {
            std::visit([&](const auto& o) { touch(o.depth); }, op);
        }
        displayList_.apply(frame);
        for (const FrameOp& op : frame.ops) {
            std::visit([&](const auto& o) { touch(o.depth); }, op);
        }
        changed = changed || !frame.ops.empty();
    }
    return changed;
}

QImage BaselinePlayer::renderFrame(int frame, QSize size) const {
    if (isEmpty() || size.isEmpty()) {
        return {};
    }
    const auto& frames = renderer_->movie().frames;
    const auto last =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(frame, 0)), 0, frames.size() - 1);
    DisplayList list(kLimits.maxDisplayObjects);
    for (std::size_t i = 0; i <= last; ++i) {
        list.apply(frames[i]);
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    renderer_->paint(painter, image.rect(), list);
    return image;
}

QSize BaselinePlayer::sizeHint() const {
    if (isEmpty()) {
        return {240, 120};
    }
    const Rect& stage = renderer_->movie().frameSize;
    // 20 twips make a pixel; an absurd stage still asks for a reasonable widget.
    const auto px = [](std::int64_t twips) {
        return static_cast<int>(std::clamp<std::int64_t>(twips / 20, 16, 2048));
    };
    return {px(stage.width()), px(stage.height())};
}

void BaselinePlayer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (isEmpty()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (cache_.size() != pixels) {
        cache_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        cache_.setDevicePixelRatio(ratio);
        dirty_ = rect();
    }
    // Only what changed since the last paint is painted anew, into the same image: a fresh image
    // each frame would cost fresh memory pages.
    if (!dirty_.isEmpty()) {
        QPainter frame(&cache_);
        renderer_->paint(frame, rect(), displayList_, dirty_);
        dirty_ = {};
    }
    const QRect area = event->rect();
    painter.drawImage(area, cache_,
                      QRectF(QRectF(area).topLeft() * ratio, QSizeF(area.size()) * ratio));
}

void BaselinePlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    dirty_ = rect();
}

void BaselinePlayer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (playing_) {
        startClock();  // time spent hidden does not count
    }
}

void BaselinePlayer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_->stop();
}

}  // namespace rp::movie::baseline
