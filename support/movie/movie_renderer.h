#pragma once

// Paints a movie's display list with QPainter: antialiased ("High" quality) and scaled so that the
// whole stage shows in the target with its aspect kept, centred, the bars around it in the movie's
// background colour ("ShowAll"). Outlines become QPainterPaths once, when the renderer is made.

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

    // Paints `target` completely: background, then every object from the lowest depth up, clipped
    // to the stage. Stops adding objects once a frame has drawn maxEdgesPerFrame edges.
    void paint(QPainter& painter, const QRect& target, const DisplayList& list) const;

    // Where the stage lands in an area of the given size.
    [[nodiscard]] static QRectF showAllRect(const Rect& stage, const QRectF& area);

    static constexpr std::size_t kMaxEdgesPerFrame = 262144;

private:
    struct Fill {
        Rgba color;
        QPainterPath path;
    };
    struct Stroke {
        Rgba color;
        qreal width = 0;
        QPainterPath path;
    };
    struct Layer {
        std::vector<Fill> fills;
        std::vector<Stroke> strokes;
    };
    struct Prepared {
        std::vector<Layer> layers;
        std::size_t edgeCount = 0;
    };

    void paintObject(QPainter& painter, const Prepared& shape, const DisplayObject& object,
                     const QTransform& stage) const;

    Movie movie_;
    std::map<std::uint16_t, Prepared> shapes_;
};

}  // namespace rp::movie
