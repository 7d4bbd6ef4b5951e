#pragma once

// Small movies for the reader and player tests, made with the project's writer.

#include <cstdint>
#include <vector>

#include "support/movie/swf_writer.h"

namespace rp::movie::test {

inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 160, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};

inline Matrix translate(std::int32_t x, std::int32_t y) {
    Matrix m;
    m.translateX = x;
    m.translateY = y;
    return m;
}

inline ColorTransform alphaTransform(std::int16_t multA) {
    ColorTransform cx;
    cx.multA = multA;
    return cx;
}

// 200 x 100 px on white. Frame 0: a red 100 x 100 px square on the left half. Frame 1: the square
// moved to the right half at half opacity.
inline std::vector<std::uint8_t> twoFrameMovie(Compression compression = Compression::None) {
    SwfWriter out(Rect{0, 4000, 0, 2000}, 24.0);
    out.setBackground(kWhite);
    ShapeBuilder square;
    square.rectangle(Rect{0, 2000, 0, 2000}, square.addFill(kRed));
    out.defineShape(1, square);
    out.place(1, 1, Matrix{});
    out.showFrame();
    out.modify(1, translate(2000, 0), alphaTransform(128));
    out.showFrame();
    return out.finish(compression);
}

// 200 x 100 px on white, the whole stage green with a red 50 x 50 px square at (25, 25) px: the
// stage is told apart from the letter-box bars, which show the white background.
inline std::vector<std::uint8_t> framedStageMovie() {
    SwfWriter out(Rect{0, 4000, 0, 2000}, 12.0);
    out.setBackground(kWhite);
    ShapeBuilder stage;
    stage.rectangle(Rect{0, 4000, 0, 2000}, stage.addFill(kGreen));
    out.defineShape(1, stage);
    ShapeBuilder square;
    square.rectangle(Rect{500, 1500, 500, 1500}, square.addFill(kRed));
    out.defineShape(2, square);
    out.place(1, 1, Matrix{});
    out.place(2, 2, Matrix{});
    out.showFrame();
    return out.finish(Compression::Zlib);
}

// `frames` frames at `fps`; a red square steps right by 10 px a frame.
inline std::vector<std::uint8_t> steppingMovie(int frames, double fps) {
    SwfWriter out(Rect{0, 4000, 0, 2000}, fps);
    out.setBackground(kWhite);
    ShapeBuilder square;
    square.rectangle(Rect{0, 200, 0, 200}, square.addFill(kRed));
    out.defineShape(1, square);
    out.place(1, 1, Matrix{});
    out.showFrame();
    for (int f = 1; f < frames; ++f) {
        out.modify(1, translate(200 * f, 0));
        out.showFrame();
    }
    return out.finish(Compression::None);
}

}  // namespace rp::movie::test
