#include "support/ui/placeholder_movie_player.h"

#include <QFileInfo>
#include <QPainter>

namespace rp {

PlaceholderMoviePlayer::PlaceholderMoviePlayer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ShockwaveFlash1"));
}

void PlaceholderMoviePlayer::setMovie(const QString& path) {
    movie_ = path;
    // An empty path, a directory or a missing file all leave the flag false, so only white is
    // drawn.
    playing_ = QFileInfo(path).isFile();
    update();
}

void PlaceholderMoviePlayer::stop() {
    playing_ = false;
    update();
}

void PlaceholderMoviePlayer::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (playing_) {
        painter.setPen(Qt::darkGray);
        painter.drawText(rect(), Qt::AlignCenter, QFileInfo(movie_).fileName());
    }
}

}  // namespace rp
