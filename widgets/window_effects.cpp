#include "widgets/window_effects.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace rp {

namespace {

// Paints a still picture of the window, shifted so that its lower edge follows the window's
// lower edge while the window grows or shrinks.
class SlideCover final : public QWidget {
  public:
    SlideCover(QWidget& window, QPixmap picture) : QWidget(&window), picture_(std::move(picture)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        const QSizeF size = picture_.deviceIndependentSize();
        setGeometry(0, 0, qRound(size.width()), qRound(size.height()));
        raise();
        show();
    }

    void setVisibleHeight(int visibleHeight) {
        offset_ = visibleHeight - logicalHeight();
        update();
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.drawPixmap(0, offset_, picture_);
    }

  private:
    [[nodiscard]] int logicalHeight() const {
        return qRound(picture_.deviceIndependentSize().height());
    }

    QPixmap picture_;
    int offset_ = 0;
};

}  // namespace

bool windowOpacitySupported() {
    // Platforms whose windows take an opacity; elsewhere (offscreen, minimal, Wayland) the
    // platform ignores it and warns.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("windows") ||
           platform == QLatin1String("cocoa");
}

WindowFader::WindowFader(QWidget& window, std::chrono::milliseconds duration)
    : QObject(&window),
      window_(window),
      animation_(new QVariantAnimation(this)),
      opacitySupported_(windowOpacitySupported()) {
    animation_->setDuration(static_cast<int>(duration.count()));
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        level_ = value.toDouble();
        if (opacitySupported_) {
            window_.setWindowOpacity(level_);
        }
    });
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        if (!fadingOut_) {
            return;
        }
        fadingOut_ = false;
        auto done = std::exchange(done_, {});
        const QPointer<WindowFader> alive(this);
        if (done) {
            done();
        } else {
            window_.hide();
        }
        // A window that stays in memory shows at full opacity the next time it is shown.
        if (alive && !window_.isVisible()) {
            level_ = 1.0;
            if (opacitySupported_) {
                window_.setWindowOpacity(1.0);
            }
        }
    });
}

void WindowFader::fadeIn() {
    animation_->stop();
    fadingOut_ = false;
    done_ = {};
    if (!window_.isVisible()) {
        level_ = 0.0;
        if (opacitySupported_) {
            window_.setWindowOpacity(0.0);
        }
        window_.show();
    }
    window_.raise();
    window_.activateWindow();
    animation_->setStartValue(level_);
    animation_->setEndValue(1.0);
    animation_->start();
}

void WindowFader::fadeOut(std::function<void()> done) {
    animation_->stop();
    fadingOut_ = true;
    done_ = std::move(done);
    animation_->setStartValue(level_);
    animation_->setEndValue(0.0);
    animation_->start();
}

WindowSlider::WindowSlider(QWidget& window, std::chrono::milliseconds inDuration,
                           std::chrono::milliseconds outDuration)
    : QObject(&window),
      window_(window),
      inDuration_(inDuration),
      outDuration_(outDuration),
      animation_(new QVariantAnimation(this)) {
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { step(value.toInt()); });
    connect(animation_, &QVariantAnimation::finished, this, &WindowSlider::finish);
}

bool WindowSlider::sliding() const { return animation_->state() == QAbstractAnimation::Running; }

void WindowSlider::slideIn() { start(true, {}); }

void WindowSlider::slideOut(std::function<void()> done) { start(false, std::move(done)); }

void WindowSlider::start(bool in, std::function<void()> done) {
    const bool wasSliding = sliding();
    animation_->stop();
    if (in && !wasSliding && window_.isVisible()) {
        window_.raise();
        window_.activateWindow();
        return;
    }
    if (!wasSliding && !slidOut_) {
        fullSize_ = window_.size();
        savedMinimum_ = window_.minimumSize();
        savedMaximum_ = window_.maximumSize();
    }
    const int currentHeight = window_.isVisible() ? window_.height() : 1;
    if (!cover_) {
        // The window's picture at full size: the slide moves it over the controls, which keep
        // their places. A reversed slide goes on with the picture it has.
        window_.setMinimumSize(fullSize_.width(), 1);
        window_.setMaximumSize(fullSize_);
        QPixmap picture = window_.grab(QRect(QPoint(0, 0), fullSize_));
        cover_ = new SlideCover(window_, std::move(picture));
    }
    in_ = in;
    done_ = std::move(done);

    const int from = std::clamp(currentHeight, 1, fullSize_.height());
    const int to = in ? fullSize_.height() : 1;
    step(from);
    if (in && !window_.isVisible()) {
        window_.show();
        window_.raise();
        window_.activateWindow();
    }
    const auto& duration = in ? inDuration_ : outDuration_;
    // Keep the speed when a slide reverses half-way.
    const int full = std::max(1, fullSize_.height() - 1);
    animation_->setDuration(static_cast<int>(duration.count() * std::abs(to - from) / full));
    animation_->setStartValue(from);
    animation_->setEndValue(to);
    animation_->start();
}

void WindowSlider::step(int visibleHeight) {
    // The top edge stays where it is: only the height changes.
    window_.resize(fullSize_.width(), visibleHeight);
    if (cover_) {
        static_cast<SlideCover*>(cover_.data())->setVisibleHeight(visibleHeight);
    }
}

void WindowSlider::finish() {
    delete cover_;
    auto done = std::exchange(done_, {});
    slidOut_ = !in_;
    if (in_) {
        window_.setMinimumSize(savedMinimum_);
        window_.setMaximumSize(savedMaximum_);
        window_.resize(fullSize_);
        return;
    }
    // The window stays one line high until the next slide-in brings it back to its size.
    if (done) {
        done();
    } else {
        window_.hide();
    }
}

}  // namespace rp
