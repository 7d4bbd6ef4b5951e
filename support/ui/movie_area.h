#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace rp {

// The movie area of the support information window. The object lives as long as the widget it
// returns, which is a child of the window.
class MovieArea {
  public:
    virtual ~MovieArea() = default;
    [[nodiscard]] virtual QWidget* widget() = 0;
    // Starts playing the movie at `path`; a path that names no file, or a file that is not a
    // movie, leaves the area empty. Returns whether a movie was loaded.
    virtual bool setMovie(const QString& path) = 0;
    virtual void stop() = 0;
};

// Makes the player inside `parent`; the player is owned by `parent`'s widget tree.
using MovieAreaFactory = std::function<MovieArea*(QWidget* parent)>;

}  // namespace rp
