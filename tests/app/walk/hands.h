#pragma once

// Mouse and keyboard input through the window system, as a user gives it: events go to a window
// (not straight to a widget), so a modal box blocks the windows behind it and the keys reach the
// window's focus widget and its shortcuts. Unlike QTest's helpers these do not spin the event
// loop afterwards, so the walk decides itself when time passes.

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace rp::test::walk {

class Hands {
  public:
    enum class Click { Single, Double, Right };

    // Clicks the middle of `widget` (or `at`, in widget coordinates) in its top-level window.
    // Returns false when the widget has no window to click in.
    bool click(QWidget* widget, Click kind = Click::Single);
    bool clickAt(QWidget* widget, QPoint at, Click kind = Click::Single);
    // Moves the mouse over the middle of `widget`.
    void hover(QWidget* widget);
    // Presses and releases `key` with `modifiers` in `window`'s top-level window.
    void key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types `text` one character (or surrogate pair) at a time, as key events carrying the text.
    void type(QWidget* window, const QString& text);
    // Commits `text` through the input method, as a Japanese input method does after conversion.
    static void commit(QWidget* focus, const QString& text);

  private:
    int timestamp_ = 1000;
};

}  // namespace rp::test::walk
