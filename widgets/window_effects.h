#pragma once

// Animated showing and hiding of top-level windows: a fade (window opacity) and a vertical slide
// (window geometry). Both work without a compositor: where the window system ignores opacity, a
// fading window simply appears at once and disappears when the fade's time is over.

#include <chrono>
#include <functional>

#include <QObject>
#include <QPointer>
#include <QSize>

class QVariantAnimation;
class QWidget;

namespace rp {

inline constexpr std::chrono::milliseconds kFadeDuration{250};
inline constexpr std::chrono::milliseconds kSlideInDuration{250};
inline constexpr std::chrono::milliseconds kSlideOutDuration{200};

// Returns true when the platform's windows take an opacity (X11, Windows, macOS).
[[nodiscard]] bool windowOpacitySupported();

// Fades one top-level window in and out. Owned by (a child of) the window it animates. Starting
// one animation stops the other, so a window that is reopened while it fades out fades back in.
// Where windows take no opacity the fade keeps its timing: the window shows at once, and hides
// when the fade-out's time is over.
class WindowFader final : public QObject {
    Q_OBJECT

  public:
    explicit WindowFader(QWidget& window, std::chrono::milliseconds duration = kFadeDuration);

    // Shows, raises and activates the window, fading its opacity from 0 to 1.
    void fadeIn();
    // Fades the opacity to 0, then hides the window (or, when `done` is given, calls it instead
    // of hiding, e.g. to close the window for good).
    void fadeOut(std::function<void()> done = {});

    // The opacity the fade has reached, 0..1 (also where the platform ignores it).
    [[nodiscard]] double level() const { return level_; }

  private:
    QWidget& window_;
    QVariantAnimation* animation_;
    bool opacitySupported_;
    bool fadingOut_ = false;
    double level_ = 1.0;
    std::function<void()> done_;
};

// Slides one top-level window in from its top edge downward and out upward again, by animating
// its height with the top edge fixed while the window's own picture moves with the lower edge.
// A window that slid out stays one line high while hidden; show it again with slideIn().
class WindowSlider final : public QObject {
    Q_OBJECT

  public:
    explicit WindowSlider(QWidget& window, std::chrono::milliseconds inDuration = kSlideInDuration,
                          std::chrono::milliseconds outDuration = kSlideOutDuration);

    // Shows and activates the window, growing it downward to its full height.
    void slideIn();
    // Shrinks the window upward, then hides it (or calls `done` instead).
    void slideOut(std::function<void()> done = {});

    [[nodiscard]] bool sliding() const;

  private:
    void start(bool in, std::function<void()> done);
    void step(int visibleHeight);
    void finish();

    QWidget& window_;
    std::chrono::milliseconds inDuration_;
    std::chrono::milliseconds outDuration_;
    QVariantAnimation* animation_;
    QPointer<QWidget> cover_;  // shows the window's picture while the height changes
    QSize fullSize_;
    QSize savedMinimum_;
    QSize savedMaximum_;
    bool in_ = true;
    bool slidOut_ = false;
    std::function<void()> done_;
};

}  // namespace rp
