#pragma once

// The makers of every window's designed controls. Each control gets its object name from the
// window's name table (tests and screen readers find it by that name) and its place in twips.
//
//   auto* caption = designed::label(this, names::kTitle, texts::kTitle, {360, 120, 930, 195},
//                                   fonts::gothic(9, true), Qt::white);

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <string_view>

#include "widgets/twips.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace rp {
class TextLabel;
}

namespace rp::designed {

// A control's place in twips. A place without a size (width and height 0) is a corner: the
// control takes the size of its content there.
struct Twips {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] bool hasSize() const { return width > 0 || height > 0; }
    [[nodiscard]] QRect pixels() const { return twipsRect(left, top, width, height); }
};

// How a label with a sized place treats a text that needs more room than the place.
enum class Overflow {
    Clip,  // the label keeps its place
    Grow,  // the label grows right and down to show the whole text
};

// Gives `widget` its object name and returns it.
template <class Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Sets the colour of the text in every role a control draws it with and, when `background` is
// valid, fills the control with it.
void setColours(QWidget* widget, const QColor& text, const QColor& background = QColor());

// A label on a transparent background, its text at the top left. At a corner it takes its
// text's size (an empty label takes no room and no mouse).
QLabel* label(QWidget* parent, const char* name, std::string_view utf8, Twips place,
              const QFont& font, const QColor& colour, Overflow overflow = Overflow::Clip);

// As label(), for a label whose text changes often (a count, a time): it lays each text out once.
TextLabel* textLabel(QWidget* parent, const char* name, std::string_view utf8, Twips place,
                     const QFont& font, const QColor& colour);

// A label with its text centred on a background filled with `fill`.
QLabel* banner(QWidget* parent, const char* name, std::string_view utf8, Twips place,
               const QFont& font, const QColor& colour, const QColor& fill);

// A rectangle filled with `fill`, without border.
QWidget* filledRect(QWidget* parent, const char* name, Twips place, const QColor& fill);

// A rectangle outline one pixel wide with a transparent inside; it takes no mouse events.
QFrame* outline(QWidget* parent, const char* name, Twips place, const QColor& border);

// A horizontal or vertical line one pixel wide from `from` to `to` (twips, inclusive); it takes
// no mouse events.
QWidget* line(QWidget* parent, const char* name, QPoint fromTwips, QPoint toTwips,
              const QColor& colour);

// A push button that never becomes the default by taking the focus; its caption is also its
// accessible name.
QPushButton* button(QWidget* parent, const char* name, std::string_view caption, Twips place,
                    const QFont& font);

// A check box or an option button with its caption, off at first. Colour it with setColours().
QCheckBox* checkBox(QWidget* parent, const char* name, std::string_view caption, Twips place,
                    const QFont& font);
QRadioButton* radioButton(QWidget* parent, const char* name, std::string_view caption, Twips place,
                          const QFont& font);

// A one-line text box.
QLineEdit* textBox(QWidget* parent, const char* name, Twips place, const QFont& font);

// A multi-line plain text box (PlainTextBox).
QPlainTextEdit* multiLineBox(QWidget* parent, const char* name, Twips place, const QFont& font);

// A locked one-line box: its text can be selected and copied but not changed. It looks like the
// program's other read-only boxes: dark text on a light face, with a frame.
QLineEdit* lockedBox(QWidget* parent, const char* name, std::string_view utf8, Twips place,
                     const QFont& font, Qt::Alignment alignment = Qt::AlignLeft);

// For a window whose controls a layout places rather than twips: gives `window` the width
// `width` and the height its layout needs at that width (word-wrapped labels grow downward).
// Requires a layout on `window`.
void fitToWidth(QWidget* window, int width);

}  // namespace rp::designed
