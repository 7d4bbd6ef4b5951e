/*
 * Plays a movie in a loop on a widget. setMovie reads the file, hands the movie to a
 * MovieRenderer, rebuilds the display list from the first frame and starts the timer. onTick
 * applies each next frame and asks for a repaint only when the list may have changed. paintEvent
 * has the renderer paint the list onto a widget-sized pixmap, then copies that to the screen.
 */
#include "bench/movie/baseline_player.h"

#include <QFile>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace rp::movie::baseline {

BaselinePlayer::BaselinePlayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &BaselinePlayer::onTick);
}

ReadStatus BaselinePlayer::setMovie(const QString& path) {
    ReadResult result = readMovieFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
    if (result.status != ReadStatus::Ok) {
        return result.status;
    }
    renderer_ = std::make_unique<MovieRenderer>(std::move(result.movie));
    list_.clear();
    current_ = 0;
    list_.apply(renderer_->movie().frames.front());
    // For example, 24 fps gives a 42 ms interval, and rates are held to 1..60, so intervals run
    // from 1000 ms to 17 ms.
    const double rate = std::clamp(renderer_->movie().framesPerSecond(), 1.0, 60.0);
    timer_.start(static_cast<int>(std::lround(1000.0 / rate)));
    update();
    return ReadStatus::Ok;
}

void BaselinePlayer::onTick() {
    const auto& frames = renderer_->movie().frames;
    bool changed = false;
    // After the last frame, the list is emptied and frame 0 is applied again, as in setMovie. The
    // repaint is then forced even if frame 0 has no ops.
    if (++current_ == frames.size()) {
        current_ = 0;
        list_.clear();
        changed = true;
    }
    const Frame& frame = frames[current_];
    list_.apply(frame);
    if (changed || !frame.ops.empty()) {
        update();
    }
}

void BaselinePlayer::paintEvent(QPaintEvent* /*event*/) {
    if (frame_.size() != size()) {
        frame_ = QPixmap(size());
    }
    if (renderer_ != nullptr) {
        QPainter onFrame(&frame_);
        renderer_->paint(onFrame, rect(), list_);
    } else {
        frame_.fill(Qt::white);
    }
    QPainter(this).drawPixmap(0, 0, frame_);
}

}  // namespace rp::movie::baseline
