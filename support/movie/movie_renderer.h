#pragma once

// Paints a movie's display list with QPainter: antialiased ("High" quality) and scaled so that the
// whole stage shows in the target with its aspect kept, centred, the bars around it in the movie's
// background colour ("ShowAll"). Outlines become QPainterPaths once, when the renderer is made;
// lines are widened into areas then too, since their widths scale with the object.
//
// Filling an outline with antialiasing is nearly all a frame costs, and a looping movie shows the
// same objects in the same places again and again, often only in another colour (fades, flashes).
// So each fill's coverage (how much of every pixel the outline covers) is kept as a mask, per
// shape and placement on the device; a frame then only blends the masks in their colours into the
// image's pixels, which gives the same pixels as filling the outline again.

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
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
    // Not reentrant: painting keeps and reuses coverage masks.
    void paint(QPainter& painter, const QRect& target, const DisplayList& list,
               const QRect& area = {});

    // The part of `target` the object covers, widened for antialiasing; empty for an object
    // that draws nothing.
    [[nodiscard]] QRect objectArea(const DisplayObject& object, const QRect& target) const;

    // Where the stage lands in an area of the given size.
    [[nodiscard]] static QRectF showAllRect(const Rect& stage, const QRectF& area);

    static constexpr double kMaxWorkPerFrame = 300000;
    // Coverage masks kept at most (bytes, one a pixel); past it they are dropped and made anew.
    static constexpr std::size_t kMaxMaskBytes = std::size_t{2} << 20;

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
    // One fill's coverage on the device: 0 (outside) to 255 (covered), from `topLeft` on.
    struct Mask {
        QImage coverage;  // Format_Alpha8; null when the fill covers no pixel
        QPoint topLeft;
    };
    // A shape placed on the device: its character and the whole transform from shape to device.
    struct Placement {
        std::uint16_t character = 0;
        std::array<qreal, 6> transform{};
        friend bool operator<(const Placement& a, const Placement& b) {
            return std::tie(a.character, a.transform) < std::tie(b.character, b.transform);
        }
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
    // The masks of a shape placed by `toDevice`, one per fill and stroke in painting order; null
    // when the shape is too large to keep.
    const std::vector<Mask>* masksFor(const Prepared& shape, const DisplayObject& object,
                                      const QTransform& toDevice, const QRect& deviceTarget);
    // Blends the masks in their colours into `image`, within `clip` (the image's pixels).
    void blendMasks(QImage& image, const Prepared& shape, const DisplayObject& object,
                    const std::vector<Mask>& masks, const QRect& clip);

    Movie movie_;
    std::map<std::uint16_t, Prepared> shapes_;
    std::map<Placement, std::vector<Mask>> masks_;
    std::size_t maskBytes_ = 0;
    QSize maskTarget_;  // the target size the masks were made for
};

}  // namespace rp::movie
