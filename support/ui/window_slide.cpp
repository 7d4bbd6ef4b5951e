/*
 * Animates a window's reveal and withdrawal with a mask and a cover. run grabs a picture of the
 * window, lays a mouse-transparent cover showing that picture over it, and animates an edge
 * between 0 and the window height. At each step, the window is masked to the rows above the edge
 * and the picture is drawn with its bottom at the edge. When the animation finishes, the mask is
 * cleared, the cover is deleted and the done callback runs.
 */
#include "support/ui/window_slide.h"

#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace rp::window_slide {
namespace {

// Covers the window while it slides and draws its picture with the bottom edge at `edge`.
class SlideCover final : public QWidget {
  public:
    SlideCover(QWidget* window, QPixmap picture) : QWidget(window), picture_(std::move(picture)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window->rect());
        raise();
    }
    void setEdge(int edge) {
        edge_ = edge;
        update();
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        // With edge 40 on a 200-pixel-high cover, the picture is drawn at y = -160, so only its
        // last 40 rows show.
        painter.drawPixmap(0, edge_ - height(), picture_);
    }

  private:
    QPixmap picture_;
    int edge_ = 0;
};

void run(QWidget* window, std::chrono::milliseconds duration, bool opening,
         std::function<void()> done) {
    const int height = window->height();
    auto* cover = new SlideCover(window, window->grab());
    // The animation is a child of the cover, so deleting the cover in the finished handler deletes
    // it too, and both go with the window if it is destroyed first.
    auto* animation = new QVariantAnimation(cover);
    animation->setDuration(static_cast<int>(duration.count()));
    animation->setStartValue(opening ? 0 : height);
    animation->setEndValue(opening ? height : 0);
    auto apply = [window, cover](int edge) {
        // An empty mask would mean "no mask": keep one line while fully closed.
        window->setMask(QRegion(0, 0, window->width(), edge > 0 ? edge : 1));
        cover->setEdge(edge);
    };
    // The start edge is applied at once, so the window is already masked before the cover first
    // shows.
    apply(opening ? 0 : height);
    cover->show();
    QObject::connect(animation, &QVariantAnimation::valueChanged, cover,
                     [apply](const QVariant& value) { apply(value.toInt()); });
    QObject::connect(animation, &QVariantAnimation::finished, cover,
                     [window, cover, done = std::move(done)] {
                         window->clearMask();
                         cover->deleteLater();
                         window->update();
                         if (done) {
                             done();
                         }
                     });
    animation->start();
}

}  // namespace

void slideIn(QWidget* window, std::chrono::milliseconds duration) {
    window->ensurePolished();
    if (QLayout* layout = window->layout()) {
        layout->activate();
    }
    // Only a window that was never resized gets its size hint; an explicit size is kept, because
    // run reads the height.
    if (!window->testAttribute(Qt::WA_Resized)) {
        window->adjustSize();
    }
    window->setMask(QRegion(0, 0, window->width(), 1));
    window->show();
    window->raise();
    window->activateWindow();
    run(window, duration, true, {});
}

void slideOut(QWidget* window, std::chrono::milliseconds duration, std::function<void()> done) {
    run(window, duration, false, std::move(done));
}

}  // namespace rp::window_slide
