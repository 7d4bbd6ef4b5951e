/*
 * Builds and places the controls of the designed windows. Each maker creates a widget under
 * `parent`, names it through named(), sets its font and colours, and turns its twips place into
 * pixels. Labels share one template, and check boxes and option buttons share another. banner and
 * lockedBox build on label and textBox and then change their palettes. fitToWidth sizes a window
 * that a layout places, not twips.
 */
#include "widgets/designed_controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "platform/qt/qt_text.h"
#include "widgets/controls.h"
#include "widgets/plain_text_box.h"

namespace rp::designed {

// Writing the text colour into WindowText, Text and ButtonText lets the same call colour labels,
// text boxes and buttons. Without a valid background, the fill roles and the auto-fill flag stay
// as they were.
void setColours(QWidget* widget, const QColor& text, const QColor& background) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    if (background.isValid()) {
        // Labels fill with the Window role, buttons and check boxes with the Button role.
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::Button, background);
        // Without auto-fill, the widget does not paint its palette's Window or Button colour
        // behind its content.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

namespace {

template <class Label>
Label* placedLabel(QWidget* parent, const char* name, std::string_view utf8, Twips place,
                   const QFont& font, const QColor& colour, Overflow overflow) {
    auto* widget = named(new Label(toQString(utf8), parent), name);
    widget->setFont(font);
    setColours(widget, colour);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A corner place moves the label to the corner and lets fitAutoSized size it to its text.
    if (!place.hasSize()) {
        widget->move(twipsToPx(place.left), twipsToPx(place.top));
        fitAutoSized(widget);
    } else if (overflow == Overflow::Grow) {
        // Grow never shrinks the place, because the designed size is expanded to the need. A
        // word-wrapped label counts its designed size as its need, so it keeps its place. For
        // example, a designed 100 x 20 px place with a size hint of 130 x 16 becomes 130 x 20.
        const QRect designed = place.pixels();
        const QSize needed = widget->wordWrap() ? designed.size() : widget->sizeHint();
        widget->setGeometry(QRect(designed.topLeft(), designed.size().expandedTo(needed)));
    } else {
        widget->setGeometry(place.pixels());
    }
    return widget;
}

}  // namespace

QLabel* label(QWidget* parent, const char* name, std::string_view utf8, Twips place,
              const QFont& font, const QColor& colour, Overflow overflow) {
    return placedLabel<QLabel>(parent, name, utf8, place, font, colour, overflow);
}

TextLabel* textLabel(QWidget* parent, const char* name, std::string_view utf8, Twips place,
                     const QFont& font, const QColor& colour) {
    // A textLabel always clips, so its place never changes with its text.
    return placedLabel<TextLabel>(parent, name, utf8, place, font, colour, Overflow::Clip);
}

QLabel* banner(QWidget* parent, const char* name, std::string_view utf8, Twips place,
               const QFont& font, const QColor& colour, const QColor& fill) {
    QLabel* widget = label(parent, name, utf8, place, font, colour);
    // label() has already set the text colour; this second call adds the fill behind it.
    setColours(widget, colour, fill);
    widget->setAlignment(Qt::AlignCenter);
    return widget;
}

QWidget* filledRect(QWidget* parent, const char* name, Twips place, const QColor& fill) {
    auto* box = named(new QWidget(parent), name);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, fill);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    box->setGeometry(place.pixels());
    return box;
}

QFrame* outline(QWidget* parent, const char* name, Twips place, const QColor& border) {
    auto* frame = named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, border);
    frame->setPalette(palette);
    // The outline lies over other controls, and clicks inside it reach what is beneath.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setGeometry(place.pixels());
    return frame;
}

QWidget* line(QWidget* parent, const char* name, QPoint fromTwips, QPoint toTwips,
              const QColor& colour) {
    // Each end is converted to pixels separately. The rectangle runs from the smaller to the
    // larger coordinate, so the ends may come in either order. QRect built from two points
    // includes both corners, so (0,0) to (150,0) twips gives pixels 0 to 10: a rectangle 11 wide
    // and 1 high.
    const QPoint a(twipsToPx(fromTwips.x()), twipsToPx(fromTwips.y()));
    const QPoint b(twipsToPx(toTwips.x()), twipsToPx(toTwips.y()));
    auto* widget = named(new QWidget(parent), name);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    widget->setGeometry(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                              QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

QPushButton* button(QWidget* parent, const char* name, std::string_view caption, Twips place,
                    const QFont& font) {
    auto* widget = named(new QPushButton(toQString(caption), parent), name);
    widget->setFont(font);
    widget->setAutoDefault(false);
    widget->setAccessibleName(widget->text());
    // A corner place lets adjustSize fit the button to its caption.
    if (place.hasSize()) {
        widget->setGeometry(place.pixels());
    } else {
        widget->move(twipsToPx(place.left), twipsToPx(place.top));
        widget->adjustSize();
    }
    return widget;
}

namespace {

template <class Choice>
Choice* choice(QWidget* parent, const char* name, std::string_view caption, Twips place,
               const QFont& font) {
    auto* widget = named(new Choice(toQString(caption), parent), name);
    widget->setFont(font);
    // This takes the place as given, even without a size: a corner place gives the control a
    // rectangle of zero size.
    widget->setGeometry(place.pixels());
    return widget;
}

}  // namespace

QCheckBox* checkBox(QWidget* parent, const char* name, std::string_view caption, Twips place,
                    const QFont& font) {
    return choice<QCheckBox>(parent, name, caption, place, font);
}

QRadioButton* radioButton(QWidget* parent, const char* name, std::string_view caption, Twips place,
                          const QFont& font) {
    return choice<QRadioButton>(parent, name, caption, place, font);
}

QLineEdit* textBox(QWidget* parent, const char* name, Twips place, const QFont& font) {
    auto* box = named(new QLineEdit(parent), name);
    box->setFont(font);
    box->setGeometry(place.pixels());
    return box;
}

QPlainTextEdit* multiLineBox(QWidget* parent, const char* name, Twips place, const QFont& font) {
    auto* box = named(new PlainTextBox(parent), name);
    box->setFont(font);
    box->setGeometry(place.pixels());
    return box;
}

QLineEdit* lockedBox(QWidget* parent, const char* name, std::string_view utf8, Twips place,
                     const QFont& font, Qt::Alignment alignment) {
    QLineEdit* box = textBox(parent, name, place, font);
    box->setReadOnly(true);
    box->setText(toQString(utf8));
    // setText leaves the cursor at the end, so a text longer than the box would show its tail.
    // Putting the cursor at 0 shows the start.
    box->setCursorPosition(0);
    box->setAlignment(alignment | Qt::AlignVCenter);
    // The window around it may be painted dark; a locked box keeps the desktop's light face, and
    // the desktop's window colour, from which the style draws the frame (on a black window it would
    // draw a black frame).
    QPalette palette = box->palette();
    // Takes the application's palette for this widget's class, so the window's own palette does
    // not reach the box.
    palette.setColor(QPalette::Window, QApplication::palette(box).color(QPalette::Window));
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::Text, QColor(0, 0, 0));
    box->setPalette(palette);
    box->setFrame(true);
    return box;
}

void fitToWidth(QWidget* window, int width) {
    QLayout* layout = window->layout();
    // Activating the layout first makes it compute its geometry before the heights are asked for.
    layout->activate();
    // A layout with height-for-width (word-wrapped labels) gives the height it needs at `width`;
    // any other layout gives its preferred height.
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                   : layout->totalSizeHint().height();
    window->resize(width, height);
}

}  // namespace rp::designed
