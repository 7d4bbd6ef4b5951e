#pragma once

// The support window's logo player (objectName "ShockwaveFlash1"). It loads a movie file, plays
// its frames in a loop at the movie's frame rate, and paints them antialiased with the whole stage
// visible and the aspect kept. A missing or unreadable file leaves it empty: it then paints only
// its background and ignores play().

#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "support/movie/display_list.h"
#include "support/movie/swf_reader.h"

class QTimer;

namespace rp::movie {

class MovieRenderer;

class MoviePlayer : public QWidget {
    Q_OBJECT

  public:
    explicit MoviePlayer(QWidget* parent = nullptr);
    ~MoviePlayer() override;

    // Drops the current movie, then loads the file at `path` and plays it from its first frame.
    // Returns why the player stayed empty, or Ok.
    ReadStatus setMovie(const QString& path);
    [[nodiscard]] QString movie() const { return path_; }

    // play() starts (or resumes) the loop; stop() holds the frame on show. Both do nothing while
    // empty. While the widget is hidden no frame is advanced or painted.
    void play();
    void stop();

    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isEmpty() const { return renderer_ == nullptr; }
    [[nodiscard]] int frameCount() const;
    [[nodiscard]] int currentFrame() const;
    // Frames per second actually used (declared rate, held to a sane range); 0 when empty.
    [[nodiscard]] double frameRate() const;

    // Frame `frame` (0-based, held to the movie's frames) as the player would paint it in a widget
    // of `size` pixels. A null image when empty.
    [[nodiscard]] QImage renderFrame(int frame, QSize size) const;

    [[nodiscard]] QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void onTick();
    void armTimer();
    [[nodiscard]] long long dueFrames() const;  // whole frame periods since clock_ started
    void startClock();
    // Moves `steps` frames on, looping; returns whether what is on the stage may have changed.
    bool advance(long long steps);

    QTimer* const timer_;
    QElapsedTimer clock_;
    std::unique_ptr<MovieRenderer> renderer_;
    DisplayList displayList_;
    QString path_;
    int current_ = 0;
    long long framesSinceStart_ = 0;  // frames advanced since clock_ last started
    std::vector<long long>
        stepsToChange_;  // per frame: frames on to the next that changes the stage
    bool playing_ = false;
    QImage cache_;  // the current frame at the widget's size
    QRect dirty_;   // the part of cache_ that no longer shows the current frame
};

}  // namespace rp::movie
