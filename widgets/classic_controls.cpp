/*
 * Builds the plain controls of the designed windows as named child widgets. Each factory creates
 * its widget under the parent, which then owns it, sets objectName from the Latin-1 name, colours
 * it through a palette role and positions it. makeLine converts twips to pixels and reuses
 * makeFilledRect.
 */
#include "widgets/classic_controls.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace rp::classic {

namespace {

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    // Copies the whole palette and changes one role, so the other roles the widget had are kept.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

}  // namespace

QPoint twipsPoint(int left, int top) { return {twipsToPx(left), twipsToPx(top)}; }

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& rect,
                  const QFont& font, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    setColour(label, QPalette::WindowText, colour);
    label->setAutoFillBackground(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With an empty rect, only its top-left is used and the label sizes itself to its text.
    if (rect.isEmpty()) {
        label->move(rect.topLeft());
        label->adjustSize();
    } else {
        // A text wider or taller than its designed box is not cut: the box grows right and down.
        const QSize needed = label->sizeHint();
        // Without word wrap, each dimension takes the larger of the rect and the size hint: a
        // 100×20 rect and a 130×18 hint give 130×20. With word wrap the rect size is kept.
        label->setGeometry(QRect(rect.topLeft(),
                                 rect.size().expandedTo(label->wordWrap() ? rect.size() : needed)));
    }
    return label;
}

QWidget* makeFilledRect(QWidget* parent, const char* name, const QRect& rect, const QColor& fill) {
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    setColour(box, QPalette::Window, fill);
    box->setAutoFillBackground(true);
    box->setGeometry(rect);
    return box;
}

QFrame* makeOutline(QWidget* parent, const char* name, const QRect& rect, const QColor& border) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    setColour(frame, QPalette::WindowText, border);
    frame->setAutoFillBackground(false);
    // Mouse events pass through the outline to the widgets beneath it.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setGeometry(rect);
    return frame;
}

QWidget* makeLine(QWidget* parent, const char* name, QPoint fromTwips, QPoint toTwips,
                  const QColor& colour) {
    const QPoint a = twipsPoint(fromTwips.x(), fromTwips.y());
    const QPoint b = twipsPoint(toTwips.x(), toTwips.y());
    // A QRect built from two corners includes both, so a line is one pixel thick. The min/max lets
    // the endpoints come in either order.
    const QRect rect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    QWidget* line = makeFilledRect(parent, name, rect, colour);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

}  // namespace rp::classic
