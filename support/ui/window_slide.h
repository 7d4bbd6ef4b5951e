#pragma once

#include <chrono>
#include <functional>

class QWidget;

namespace rp {

// Slides a top-level window in from its top edge downward, or out upward. While it slides, the
// window shows a picture of its own content taken when the slide starts, moving with the edge.
namespace window_slide {

// Shows and activates `window`, revealing it from the top over `duration`.
void slideIn(QWidget* window, std::chrono::milliseconds duration);

// Slides the visible `window` out upward over `duration`, then calls `done` (which hides or
// closes it). `done` is not called if the window is destroyed first.
void slideOut(QWidget* window, std::chrono::milliseconds duration, std::function<void()> done);

}  // namespace window_slide
}  // namespace rp
