#pragma once

// Paints a movie's display list with QPainter: antialiased ("High" quality) and scaled so that the
// whole stage shows in the target with its aspect kept, centred, the bars around it in the movie's
// background colour ("ShowAll"). Outlines become QPainterPaths once, when the renderer is made;
// lines are widened into areas then too, since their widths scale with the object.

#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <cstdint>
#include <map>
#include <vector>

#include "support/movie/display_list.h"
#include "support/movie/movie_types.h"

class QPainter;

namespace rp::movie {

class MovieRenderer {
  public:
    explicit MovieRenderer(Movie movie);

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

}  // namespace rp::movie
