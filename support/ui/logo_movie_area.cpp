#include "support/ui/logo_movie_area.h"

#include "support/movie/movie_player.h"

namespace rp {

LogoMovieArea::LogoMovieArea(QWidget* parent)
    : QObject(parent), player_(new movie::MoviePlayer(parent)) {
    player_->setObjectName(QStringLiteral("ShockwaveFlash1"));
}

QWidget* LogoMovieArea::widget() { return player_; }

bool LogoMovieArea::setMovie(const QString& path) {
    // A file that is missing, unreadable or not a movie leaves the player empty.
    static_cast<void>(player_->setMovie(path));
    return !player_->isEmpty();
}

void LogoMovieArea::stop() { player_->stop(); }

}  // namespace rp
