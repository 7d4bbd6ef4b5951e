#pragma once

// The logo player as it painted before its shapes were kept as coverage masks: every changed frame
// fills each object's outlines anew with antialiasing. Kept in the benchmark only, as the baseline
// its figures are compared with; it reads the same files through the same reader.

#include <QElapsedTimer>
#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "support/movie/display_list.h"
#include "support/movie/movie_types.h"
#include "support/movie/swf_reader.h"

class QTimer;

namespace rp::movie::baseline {

class BaselineRenderer {
  public:
    explicit BaselineRenderer(Movie movie);

    [[nodiscard]] const Movie& movie() const { return movie_; }

    // Paints `area` (all of `target` when empty) of the frame shown in `target`: background,
    // then every object from the lowest depth up, clipped to the stage. Objects outside `area`
    // are passed over, and so are objects that would take the frame past kMaxWorkPerFrame (edges
    // plus the pixels their outlines run through).
    void paint(QPainter& painter, const QRect& target, const DisplayList& list,
               const QRect& area = {}) const;

    // The part of `target` the object covers, widened for antialiasing; empty for an object
    // that draws nothing.
    [[nodiscard]] QRect objectArea(const DisplayObject& object, const QRect& target) const;

    // Where the stage lands in an area of the given size.
    [[nodiscard]] static QRectF showAllRect(const Rect& stage, const QRectF& area);

    static constexpr double kMaxWorkPerFrame = 300000;

  private:
    struct Fill {
        Rgba color;
        QPainterPath path;
    };
    struct Stroke {
        Rgba color;
        QPainterPath outline;   // the area a line of its width covers
        QPainterPath hairline;  // or, for width 0, the centre line
    };
    struct Layer {
        std::vector<Fill> fills;
        std::vector<Stroke> strokes;
    };
    struct Prepared {
        std::vector<Layer> layers;
        std::size_t edgeCount = 0;
        QRectF bounds;      // of everything drawn, in twips, from the outlines themselves
        double length = 0;  // of all outlines along both axes, in twips
    };

    static Stroke prepareStroke(const StrokePath& stroke);
    // Shape twips to target pixels. REQUIRES: a stage that shows in `target`.
    [[nodiscard]] QTransform stageTransform(const QRect& target) const;
    void paintObject(QPainter& painter, const Prepared& shape, const DisplayObject& object,
                     const QTransform& stage) const;

    Movie movie_;
    std::map<std::uint16_t, Prepared> shapes_;
};

class BaselinePlayer : public QWidget {
    Q_OBJECT

  public:
    explicit BaselinePlayer(QWidget* parent = nullptr);
    ~BaselinePlayer() override;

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
    std::unique_ptr<BaselineRenderer> renderer_;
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

}  // namespace rp::movie::baseline
