#include "support/movie/movie_player.h"

#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <variant>

#include "support/movie/movie_renderer.h"

namespace rp::movie {

namespace {

const Limits kLimits{};

}  // namespace

MoviePlayer::MoviePlayer(QWidget* parent)
    : QWidget(parent), timer_(new QTimer(this)), displayList_(kLimits.maxDisplayObjects) {
    setObjectName(QStringLiteral("ShockwaveFlash1"));
    // The frame is painted whole, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &MoviePlayer::onTick);
}

MoviePlayer::~MoviePlayer() = default;

ReadStatus MoviePlayer::setMovie(const QString& path) {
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
    renderer_ = std::make_unique<MovieRenderer>(std::move(result.movie));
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

int MoviePlayer::frameCount() const {
    return renderer_ ? static_cast<int>(renderer_->movie().frames.size()) : 0;
}

double MoviePlayer::frameRate() const {
    return renderer_ ? playbackRate(renderer_->movie().frameRate) : 0.0;
}

void MoviePlayer::play() {
    if (isEmpty() || playing_) {
        return;
    }
    playing_ = true;
    startClock();
}

void MoviePlayer::stop() {
    playing_ = false;
    timer_->stop();
}

void MoviePlayer::startClock() {
    clock_.start();
    framesSinceStart_ = 0;
    armTimer();
}

long long MoviePlayer::dueFrames() const {
    const double elapsed = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
    return static_cast<long long>(std::floor(elapsed * frameRate() / 1000.0));
}

void MoviePlayer::armTimer() {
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

int MoviePlayer::currentFrame() const {
    if (isEmpty() || !playing_ || !timer_->isActive()) {
        return current_;
    }
    // Frames slept through look the same as the last one shown; report where the time is.
    const long long passed = std::clamp<long long>(
        dueFrames() - framesSinceStart_, 0, stepsToChange_[static_cast<std::size_t>(current_)] - 1);
    return static_cast<int>((current_ + passed) % frameCount());
}

void MoviePlayer::onTick() {
    if (!playing_ || isEmpty()) {
        return;
    }
    const long long due = dueFrames();
    if (due > framesSinceStart_) {
        const bool changed = advance(due - framesSinceStart_);
        framesSinceStart_ = due;
        if (changed && !dirty_.isEmpty()) {
            // Painted at once, in this wake-up: a posted update would wake the event loop again.
            repaint(dirty_);
        }
    }
    armTimer();
}

bool MoviePlayer::advance(long long steps) {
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

QImage MoviePlayer::renderFrame(int frame, QSize size) const {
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

QSize MoviePlayer::sizeHint() const {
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

void MoviePlayer::paintEvent(QPaintEvent* event) {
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

void MoviePlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    dirty_ = rect();
}

void MoviePlayer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (playing_) {
        startClock();  // time spent hidden does not count
    }
}

void MoviePlayer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_->stop();
}

}  // namespace rp::movie
