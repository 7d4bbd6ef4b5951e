#pragma once

// Small widgets the designed windows need beyond Qt's own.

#include <QLabel>
#include <QPen>

namespace rp {

// Sizes an auto-sized label to its text; an empty label takes no room (and no mouse).
void fitAutoSized(QLabel* label);

// A label that says when it has been painted: the end-of-display timer counts from the moment
// the string is on screen.
class DisplayLabel final : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  Q_SIGNALS:
    void painted();

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label with a click (press and release of the left button over it).
class ClickLabel final : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  Q_SIGNALS:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

// A rectangle, circle or vertical line drawn over the window's background. Shapes take no mouse
// events: moves over them reach whatever lies beneath.
class ShapeWidget final : public QWidget {
    Q_OBJECT

  public:
    enum class Kind { Rectangle, Circle, VerticalLine };
    ShapeWidget(Kind kind, QPen pen, const QBrush& fill, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Kind kind_;
    QPen pen_;
    QBrush fill_;
};

}  // namespace rp
