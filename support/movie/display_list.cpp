/*
 * Keeps the stage as a map from depth to object and applies each frame's placements and removals
 * in order; playbackRate stands apart and turns a declared 8.8 rate into frames a second.
 */
#include "support/movie/display_list.h"

#include <algorithm>
#include <variant>

namespace rp::movie {

void DisplayList::place(const PlaceOp& op) {
    auto it = objects_.find(op.depth);
    if (it == objects_.end()) {
        // Placing (or replacing at an empty depth) needs a character; a pure move needs an object.
        if (!op.character || objects_.size() >= maxObjects_) {
            return;
        }
        it = objects_.emplace(op.depth, DisplayObject{}).first;
    } else if (!op.move) {
        it->second = DisplayObject{};  // a new placement starts from scratch
    }
    DisplayObject& object = it->second;
    // Only the fields the operation carries are copied, so a move changes just what it names.
    if (op.character) {
        object.character = *op.character;
    }
    if (op.matrix) {
        object.matrix = *op.matrix;
    }
    if (op.colorTransform) {
        object.colorTransform = *op.colorTransform;
    }
    // A move that does not set the clip flag keeps the object's earlier clip setting.
    if (!op.move || op.clipLayer) {
        object.clipLayer = op.clipLayer;
    }
}

void DisplayList::apply(const Frame& frame) {
    for (const FrameOp& op : frame.ops) {
        if (const auto* placement = std::get_if<PlaceOp>(&op)) {
            place(*placement);
        } else {
            objects_.erase(std::get<RemoveOp>(op).depth);
        }
    }
}

double playbackRate(std::uint16_t declaredRate) {
    constexpr double kDefault = 12.0;
    constexpr double kSlowest = 1.0;
    constexpr double kFastest = 60.0;
    if (declaredRate == 0) {
        return kDefault;
    }
    // A rate of 0x1800 is 24 frames a second; 0x0080 would be 0.5 and is raised to 1.
    return std::clamp(declaredRate / 256.0, kSlowest, kFastest);
}

}  // namespace rp::movie
