#pragma once

// The life of a secondary window: it is created on first use, hidden, and destroyed when the user
// closes it (the window sets Qt::WA_DeleteOnClose), so the next use starts from its designed state.

#include <functional>
#include <utility>

#include <QPointer>

namespace rp {

template <class Window>
class WindowSlot {
  public:
    // `factory` creates the window, hidden, with Qt::WA_DeleteOnClose set.
    explicit WindowSlot(std::function<Window*()> factory) : factory_(std::move(factory)) {}
    WindowSlot(const WindowSlot&) = delete;
    WindowSlot& operator=(const WindowSlot&) = delete;
    // Destroys a window that is still open (one without a parent would otherwise outlive us).
    ~WindowSlot() { delete window_.data(); }

    // Returns the window, creating it hidden when it does not exist.
    [[nodiscard]] Window& get() {
        if (!window_) {
            window_ = factory_();
        }
        return *window_;
    }

    // Returns the window when it exists, nullptr otherwise; never creates it.
    [[nodiscard]] Window* existing() const { return window_.data(); }

    // Lets go of the window without destroying it, for a window that is already on its way out
    // and destroys itself when done: the next get() creates a new one.
    void release() { window_.clear(); }

  private:
    std::function<Window*()> factory_;
    QPointer<Window> window_;
};

}  // namespace rp
