#pragma once

// Plain controls of the designed windows as named child widgets, so tests find them by name:
// transparent labels, filled rectangles, outlines and one-pixel lines placed in twips.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include "widgets/twips.h"

class QFrame;
class QLabel;
class QWidget;

namespace rp::classic {

// Returns the pixel position of a point given in twips.
[[nodiscard]] QPoint twipsPoint(int left, int top);

// A top-aligned label with a transparent background. When `rect` is empty the label sizes itself
// to its text at `rect.topLeft()`; otherwise it takes `rect`, grown where the text needs more.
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
