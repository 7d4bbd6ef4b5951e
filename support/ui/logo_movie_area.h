#pragma once

#include <QObject>

#include "support/ui/movie_area.h"

namespace rp {

namespace movie {
class MoviePlayer;
}

// The support window's movie area on the logo movie player.
class LogoMovieArea final : public QObject, public MovieArea {
    Q_OBJECT
  public:
    // The player and this object are children of `parent`.
    explicit LogoMovieArea(QWidget* parent);

    [[nodiscard]] QWidget* widget() override;
    bool setMovie(const QString& path) override;
    void stop() override;

    // Makes one for SupportInfoWindow; fits MovieAreaFactory.
    static MovieArea* make(QWidget* parent) { return new LogoMovieArea(parent); }

  private:
    movie::MoviePlayer* player_;
};

}  // namespace rp
