#include "widgets/controls.h"

#include <QMouseEvent>
#include <QPainter>

namespace rp {

void fitAutoSized(QLabel* label) {
    if (label->text().isEmpty()) {
        label->resize(0, label->sizeHint().height());
    } else {
        label->adjustSize();
    }
}

void DisplayLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    Q_EMIT painted();
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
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
    const QRect inner = rect().adjusted(w / 2, w / 2, -(w + 1) / 2, -(w + 1) / 2);
    switch (kind_) {
        case Kind::Rectangle:
            painter.setPen(pen_.style() == Qt::NoPen ? Qt::NoPen : pen_);
            painter.setBrush(fill_);
            painter.drawRect(pen_.style() == Qt::NoPen ? rect() : inner);
            break;
        case Kind::Circle:
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(pen_);
            painter.setBrush(fill_);
            painter.drawEllipse(QRectF(inner).adjusted(0.5, 0.5, -0.5, -0.5));
            break;
        case Kind::VerticalLine:
            painter.setPen(pen_);
            painter.drawLine(width() / 2, 0, width() / 2, height());
            break;
    }
}

}  // namespace rp
