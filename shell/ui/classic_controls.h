#pragma once

// Helpers that place controls the way the windows were designed: positions in twips (15 twips
// make one pixel at 96 dpi), font sizes in points, the program's three type faces, and plain
// lines and rectangles as named child widgets so tests can find them by name.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace rp::classic {

inline constexpr int kTwipsPerPixel = 15;

[[nodiscard]] constexpr int px(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}
[[nodiscard]] QRect twipsRect(int left, int top, int width, int height);
[[nodiscard]] QPoint twipsPoint(int left, int top);

// The rounded pop-style Japanese display face of headings and captions.
[[nodiscard]] QFont popFont(double points);
// The Japanese gothic face of ordinary controls.
[[nodiscard]] QFont gothicFont(double points);
// A heavy Latin face (Arial Black where present) for numbers and the maker's name.
[[nodiscard]] QFont heavyFont(double points);

// A label with a transparent background. When `rect` is empty the label sizes itself to its
// text at `rect.topLeft()`.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& rect,
                  const QFont& font, const QColor& colour);

// A filled rectangle without border.
QWidget* makeFilledRect(QWidget* parent, const char* name, const QRect& rect, const QColor& fill);

// A rectangle outline one pixel wide with a transparent inside.
QFrame* makeOutline(QWidget* parent, const char* name, const QRect& rect, const QColor& border);

// A horizontal or vertical line one pixel wide from `from` to `to` (twips, inclusive).
QWidget* makeLine(QWidget* parent, const char* name, QPoint fromTwips, QPoint toTwips,
                  const QColor& colour);

}  // namespace rp::classic
