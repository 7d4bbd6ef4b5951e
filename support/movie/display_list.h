#pragma once

// What is on the stage: the characters placed at each depth, changed frame by frame.

#include <cstddef>
#include <cstdint>
#include <map>

#include "support/movie/movie_types.h"

namespace rp::movie {

struct DisplayObject {
    std::uint16_t character = 0;
    Matrix matrix;
    ColorTransform colorTransform;
    bool clipLayer = false;
};

class DisplayList {
  public:
    explicit DisplayList(std::size_t maxObjects) : maxObjects_(maxObjects) {}

    // Applies a frame's changes in order. A change of an empty depth does nothing; a placement
    // that would pass the object limit is dropped.
    void apply(const Frame& frame);
    void clear() { objects_.clear(); }

    // By depth, lowest (drawn first) first.
    [[nodiscard]] const std::map<std::uint16_t, DisplayObject>& objects() const { return objects_; }

  private:
    void place(const PlaceOp& op);

    std::size_t maxObjects_;
    std::map<std::uint16_t, DisplayObject> objects_;
};

// The rate the player runs a movie at: a declared 8.8 rate of 0 plays at 12 frames a second, others
// are held between 1 and 60 so that no movie stalls or spins the processor.
[[nodiscard]] double playbackRate(std::uint16_t declaredRate);

}  // namespace rp::movie
