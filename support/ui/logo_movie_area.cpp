#include "support/ui/logo_movie_area.h"

#include "support/movie/movie_player.h"
#include "support/ui/support_info_window_names.h"
#include "widgets/designed_controls.h"

namespace rp {

LogoMovieArea::LogoMovieArea(QWidget* parent)
    : QObject(parent),
      player_(designed::named(new movie::MoviePlayer(parent),
                              names::support_info_window::kLogoMovie)) {}

QWidget* LogoMovieArea::widget() { return player_; }

bool LogoMovieArea::setMovie(const QString& path) {
    // A file that is missing, unreadable or not a movie leaves the player empty.
    static_cast<void>(player_->setMovie(path));
    return !player_->isEmpty();
}

void LogoMovieArea::stop() { player_->stop(); }

}  // namespace rp
