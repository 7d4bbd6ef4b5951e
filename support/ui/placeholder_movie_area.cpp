/*
 * Stands in for a movie player: it keeps the path, counts as playing only when the path names a
 * regular file, and paints a light grey framed box that shows the file name while playing.
 */
#include "support/ui/placeholder_movie_area.h"

#include <QFileInfo>
#include <QPainter>

namespace rp {

PlaceholderMovieArea::PlaceholderMovieArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ShockwaveFlash1"));
}

void PlaceholderMovieArea::setMovie(const QString& path) {
    movie_ = path;
    playing_ = QFileInfo(path).isFile();
    update();
}

void PlaceholderMovieArea::stop() {
    playing_ = false;
    update();
}

void PlaceholderMovieArea::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xf4, 0xf4, 0xf4));
    painter.setPen(QColor(0xc8, 0xc8, 0xc8));
    // Inset by one pixel so the right and bottom frame lines stay inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (playing_) {
        painter.setPen(Qt::darkGray);
        painter.drawText(rect(), Qt::AlignCenter, QFileInfo(movie_).fileName());
    }
}

}  // namespace rp
