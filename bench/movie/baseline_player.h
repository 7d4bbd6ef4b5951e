#pragma once

// The movie bench's baseline: the logo played by the program's own reader and renderer, every
// changed frame painted whole onto a pixmap. On a pixmap the renderer fills every outline anew
// (its kept coverage masks fit only an image's own pixels), which is how the player painted
// before it kept them.

#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <memory>

#include "support/movie/display_list.h"
#include "support/movie/movie_renderer.h"
#include "support/movie/swf_reader.h"

namespace rp::movie::baseline {

class BaselinePlayer final : public QWidget {
  public:
    explicit BaselinePlayer(QWidget* parent = nullptr);

    // Loads the movie at `path` and plays it in a loop at its frame rate.
    ReadStatus setMovie(const QString& path);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void onTick();

    QTimer timer_;
    std::unique_ptr<MovieRenderer> renderer_;
    DisplayList list_{Limits{}.maxDisplayObjects};
    std::size_t current_ = 0;
    QPixmap frame_;
};

}  // namespace rp::movie::baseline
