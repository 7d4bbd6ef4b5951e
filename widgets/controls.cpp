/*
 * Small QLabel and QWidget subclasses. When a label's setup is plain, TextLabel lays out its
 * single line of text itself in a cached QTextLayout and uses that for sizeHint, minimumSizeHint,
 * heightForWidth and painting; any other setup goes to QLabel. The cache is keyed by the text and
 * cleared on a font change. An optional backdrop pixmap is painted under the text. DisplayLabel
 * signals after each paint, ClickLabel emits clicked for a left press and release inside it, and
 * ShapeWidget draws a rectangle, a circle or a vertical line.
 */
#include "widgets/controls.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace rp {

void fitAutoSized(QLabel* label) {
    if (label->text().isEmpty()) {
        // Empty text gets zero width but keeps the hint's height, so a layout still reserves a
        // line for it.
        label->resize(0, label->sizeHint().height());
    } else {
        label->adjustSize();
    }
}

void DisplayLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    Q_EMIT painted();
}

void TextLabel::setBackdrop(Backdrop backdrop) {
    backdrop_ = std::move(backdrop);
    // With a backdrop the label paints every exposed pixel itself, so Qt need not paint the parent
    // behind it first.
    setAttribute(Qt::WA_OpaquePaintEvent, static_cast<bool>(backdrop_));
    update();
}

const QTextLayout* TextLabel::ownLayout() const {
    // What QLabel would lay out differently, or draw with more than the text, is left to it.
    const QString& current = text();
    const bool plainSetUp =
        !wordWrap() && margin() == 0 && indent() <= 0 && frameWidth() == 0 &&
        contentsMargins().isNull() && buddy() == nullptr && isEnabled() && pixmap().isNull() &&
        picture().isNull() &&
        (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) ==
            0 &&
        (alignment() & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify | Qt::AlignBottom)) ==
            0;
    if (!plainSetUp) {
        return nullptr;
    }
    // The cached result, including a "not usable" one, stays valid until the text changes or a
    // FontChange clears laidOut_.
    if (laidOut_ && laidText_ == current) {
        return usable_ ? &layout_ : nullptr;
    }
    // Polishing first makes sure the font that is read below is the one the style gives the
    // widget.
    ensurePolished();
    laidText_ = current;
    laidOut_ = true;
    // Only non-empty, left-to-right plain text without control characters or line separators is
    // laid out here.
    usable_ = !current.isEmpty() && !current.isRightToLeft() &&
              (textFormat() == Qt::PlainText ||
               (textFormat() == Qt::AutoText && !Qt::mightBeRichText(current))) &&
              std::none_of(current.begin(), current.end(),
                           [](QChar c) { return c.unicode() < 0x20 || c == QChar::LineSeparator; });
    layout_.clearLayout();
    if (!usable_) {
        return nullptr;
    }
    // As QPainter::drawText lays out one line of text that QLabel draws: no wrapping, left to
    // right, in the font the widget paints with.
    layout_.setText(current);
    layout_.setFont(QFont(font(), this));
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    // Under ManualWrap a wide line never breaks. The width that is kept is naturalTextWidth,
    // rounded up: 57.3 becomes 58.
    line.setLineWidth(2000);
    line.setPosition(QPointF(0, 0));
    layout_.endLayout();
    laidSize_ = QSize(static_cast<int>(std::ceil(line.naturalTextWidth())),
                      static_cast<int>(std::ceil(line.ascent() + line.descent())));
    return &layout_;
}

QSize TextLabel::sizeHint() const {
    if (ownLayout() == nullptr) {
        return QLabel::sizeHint();
    }
    // The size never goes below the label's minimumSize.
    return laidSize_.expandedTo(minimumSize());
}

QSize TextLabel::minimumSizeHint() const {
    // One line that never wraps: its smallest size is its size.
    return ownLayout() == nullptr ? QLabel::minimumSizeHint() : sizeHint();
}

int TextLabel::heightForWidth(int width) const {
    // The line never wraps, so its height does not depend on the width.
    return ownLayout() == nullptr ? QLabel::heightForWidth(width) : sizeHint().height();
}

void TextLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        laidOut_ = false;
    }
    QLabel::changeEvent(event);
}

void TextLabel::paintEvent(QPaintEvent* event) {
    const QTextLayout* layout = ownLayout();
    if (!backdrop_ && layout == nullptr) {
        QLabel::paintEvent(event);
        return;
    }
    {
        QPainter painter(this);
        if (backdrop_) {
            const QRect area = event->rect();
            // The backdrop pixmap is in the parent's coordinates, so the source is the exposed
            // area shifted by the label's position.
            painter.drawPixmap(area, backdrop_(), area.translated(pos()));
        }
        if (layout != nullptr) {
            // Where QStyle::drawItemText and QPainter::drawText put a line: the pen of the
            // label's text role, the line centred across the height when so aligned.
            QStyleOption option;
            option.initFrom(this);
            // Takes the brush of the label's foreground role and keeps the painter's current pen
            // width.
            painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
            const QTextLine line = layout->lineAt(0);
            const QRectF box = contentsRect();
            const qreal lineHeight = line.ascent() + line.descent();
            // For example, a 20 px box and a 14 px line give top = 3 with AlignVCenter, and 0
            // otherwise.
            const qreal top =
                (alignment() & Qt::AlignVCenter) != 0 ? (box.height() - lineHeight) / 2 : 0.0;
            line.draw(&painter, QPointF(box.x(), box.y() + top));
            return;
        }
    }
    QLabel::paintEvent(event);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms a click; any other button disarms it.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press and a left release inside the label, so releasing after dragging
    // out cancels it.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) {
        Q_EMIT clicked();
    }
}

ShapeWidget::ShapeWidget(Kind kind, QPen pen, const QBrush& fill, QWidget* parent)
    : QWidget(parent), kind_(kind), pen_(std::move(pen)), fill_(fill) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const int w = static_cast<int>(pen_.widthF());
    // Insets by half the pen width, with the odd pixel going to the right and bottom side: w = 3
    // gives 1 on the left and top, 2 on the right and bottom.
    const QRect inner = rect().adjusted(w / 2, w / 2, -(w + 1) / 2, -(w + 1) / 2);
    switch (kind_) {
        case Kind::Rectangle:
            painter.setPen(pen_.style() == Qt::NoPen ? Qt::NoPen : pen_);
            painter.setBrush(fill_);
            // Without a pen, the fill covers the whole widget.
            painter.drawRect(pen_.style() == Qt::NoPen ? rect() : inner);
            break;
        case Kind::Circle:
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(pen_);
            painter.setBrush(fill_);
            // The extra half-pixel inset keeps the antialiased edge inside the widget.
            painter.drawEllipse(QRectF(inner).adjusted(0.5, 0.5, -0.5, -0.5));
            break;
        case Kind::VerticalLine:
            painter.setPen(pen_);
            // Drawn at the horizontal centre: a width of 5 gives x = 2.
            painter.drawLine(width() / 2, 0, width() / 2, height());
            break;
    }
}

}  // namespace rp
