#pragma once

#include <QWidget>

#include "support/ui/movie_area.h"

namespace rp {

// A movie area that shows the movie's file name instead of playing it, until the real player
// is plugged in.
class PlaceholderMovieArea final : public QWidget, public MovieArea {
    Q_OBJECT
  public:
    explicit PlaceholderMovieArea(QWidget* parent);

    [[nodiscard]] QWidget* widget() override { return this; }
    void setMovie(const QString& path) override;
    void stop() override;

    [[nodiscard]] const QString& movie() const { return movie_; }
    [[nodiscard]] bool playing() const { return playing_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString movie_;
    bool playing_ = false;
};

}  // namespace rp
