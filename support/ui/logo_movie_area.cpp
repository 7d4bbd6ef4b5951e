#include "support/ui/logo_movie_area.h"

#include "support/movie/movie_player.h"

namespace rp {

LogoMovieArea::LogoMovieArea(QWidget* parent)
    : QObject(parent), player_(new movie::MoviePlayer(parent)) {
    player_->setObjectName(QStringLiteral("ShockwaveFlash1"));
}

QWidget* LogoMovieArea::widget() { return player_; }

void LogoMovieArea::setMovie(const QString& path) {
    // A file that is missing or unreadable leaves the player empty; the window reports it.
    static_cast<void>(player_->setMovie(path));
}

void LogoMovieArea::stop() { player_->stop(); }

}  // namespace rp
