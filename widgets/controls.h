#pragma once

// Small widgets the designed windows need beyond Qt's own.

#include <QLabel>
#include <QPen>
#include <QPixmap>
#include <QTextLayout>
#include <functional>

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

// A label whose plain text changes often (a count, a time). It lays each text out once and sizes
// and paints from that layout, where a QLabel shapes the same text four times (three size hints
// and the paint). It paints exactly what a QLabel paints; a label it cannot lay out the way
// QLabel does (an empty or rich text, word wrap, a picture, a frame or margins, a mnemonic,
// disabled, right-aligned or centred across) is sized and painted by QLabel itself.
//
// With a backdrop it is opaque: it first paints its piece of a picture of what lies beneath it, so
// a change of its text repaints the label alone and not every layer of the window under it. Only
// for a label that nothing beneath it overlaps but what the picture shows.
class TextLabel final : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;
    // Returns the picture of the parent's background, in the parent's coordinates.
    using Backdrop = std::function<const QPixmap&()>;

    // An empty backdrop makes the label transparent again.
    void setBackdrop(Backdrop backdrop);
    [[nodiscard]] bool hasBackdrop() const { return static_cast<bool>(backdrop_); }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The layout of the current text, or null when QLabel must size and paint it.
    [[nodiscard]] const QTextLayout* ownLayout() const;

    Backdrop backdrop_;
    mutable QTextLayout layout_;
    mutable QString laidText_;
    mutable bool laidOut_ = false;
    mutable bool usable_ = false;
    mutable QSize laidSize_;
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
