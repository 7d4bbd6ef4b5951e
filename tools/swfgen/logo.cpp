/*
 * Builds the support window's logo as an SWF movie, plus a few small seed movies. makeLogo defines
 * every character once, then for each of the 114 frames calls the element functions, each working
 * out from the frame number whether to place, modify or remove its object at its own depth, and
 * showFrame then closes the frame. An element places its character on its first active frame and
 * only modifies it afterwards, so the place at k == 0 must come before any modify of that depth.
 * Positions are reckoned in pixels and turned into twips by tw, and colour fades mix towards the
 * background instead of using alpha.
 */
#include "tools/swfgen/logo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "tools/swfgen/stroke_font.h"

namespace rp::swfgen {

namespace {

using movie::ColorTransform;
using movie::Compression;
using movie::Matrix;
using movie::Point;
using movie::Rect;
using movie::Rgba;
using movie::ShapeBuilder;
using movie::ShapeTag;
using movie::SwfWriter;

// Twips per pixel: 20 twips make one pixel.
constexpr std::int32_t kTwips = 20;
constexpr int kWidth = 400;
constexpr int kHeight = 150;
constexpr double kFps = 24.0;

constexpr Rgba kBackground{18, 26, 52, 255};
constexpr Rgba kRed{220, 48, 56, 255};
constexpr Rgba kTeal{30, 150, 148, 255};
constexpr Rgba kAmber{255, 190, 40, 255};
constexpr Rgba kTitle{245, 245, 250, 255};
constexpr Rgba kVersion{150, 170, 215, 255};
constexpr Rgba kDigits{120, 220, 255, 255};

// Character ids. kFirstDigits is the first of five consecutive ids, one for each entry of
// kDigitStrings, and later ids must not be added after it.
enum Id : std::uint16_t {
    kCircle = 1,
    kDiamond,
    kBolt,
    kBar,
    kTitleText,
    kVersionText,
    kFirstDigits
};
// Each element keeps one depth for the whole movie, so modify and remove reach it by depth alone.
// fadeOut relies on dCircle through dVersion being consecutive.
enum Depth : std::uint16_t { dCircle = 1, dDiamond, dBolt, dBar, dTitle, dVersion, dDigits };

constexpr std::array<std::string_view, 5> kDigitStrings = {"58207", "316", "9042718", "6153",
                                                           "84970"};
constexpr int kIntroFrames = 16;
constexpr int kTitleStart = 8;
constexpr int kTitleFrames = 14;
constexpr int kBarStart = 16;
constexpr int kBarFrames = 10;
constexpr int kVersionStart = 24;
// Each digit string takes 14 frames from frame 30: it is placed at phase 0, flashes for
// kFlashFrames, is removed at phase 10, and leaves 4 blank frames. The fifth string is removed at
// frame 30 + 56 + 10 = 96, before the fade starts.
constexpr int kDigitsStart = 30;
constexpr int kDigitCycle = 14;
constexpr int kDigitsShown = 10;
constexpr int kFlashFrames = 2;
constexpr int kFadeStart = 98;
constexpr int kFadeFrames = 8;
// The fade modifies frames 98 to 105 and removes the objects at 106, so frames 107 to 113 show
// only the background before the movie loops.
constexpr int kTotalFrames = 114;

constexpr double kTitleX = 150;
constexpr double kTitleBaseline = 70;
constexpr double kTitleUnit = 3.6;  // pixels per glyph unit
constexpr double kVersionUnit = 1.7;
constexpr double kDigitUnit = 1.8;

// Rounds to whole twips: tw(2.5) = 50, tw(44) = 880.
std::int32_t tw(double px) { return static_cast<std::int32_t>(std::lround(px * kTwips)); }

// Scale times cos goes on the diagonal and scale times sin into the skew terms, with opposite
// signs. For example, at(75, 75, 1, 90) gives scaleX close to 0, rotateSkew0 = 1, rotateSkew1 = -1
// and a translation of 1500 twips on both axes.
Matrix at(double xPx, double yPx, double scale = 1.0, double degrees = 0.0) {
    const double a = degrees * std::numbers::pi / 180.0;
    Matrix m;
    m.scaleX = scale * std::cos(a);
    m.scaleY = scale * std::cos(a);
    m.rotateSkew0 = scale * std::sin(a);
    m.rotateSkew1 = -scale * std::sin(a);
    m.translateX = tw(xPx);
    m.translateY = tw(yPx);
    return m;
}

// Shown at strength `a` (0..1) over the background. Mixing the colours towards the background
// looks the same as transparency on the plain stage, and opaque fills paint far faster.
ColorTransform fade(double a) {
    a = std::clamp(a, 0.0, 1.0);
    // At a = 0.5, mult is 128, and the background red of 18 adds 9. At a = 0 the colour becomes
    // exactly the background; at a = 1, mult is 256 and nothing is added.
    const auto mult = static_cast<std::int16_t>(std::lround(256 * a));
    const auto add = [&](std::uint8_t channel) {
        return static_cast<std::int16_t>(std::lround(channel * (1.0 - a)));
    };
    ColorTransform cx;
    cx.multR = mult;
    cx.multG = mult;
    cx.multB = mult;
    cx.addR = add(kBackground.r);
    cx.addG = add(kBackground.g);
    cx.addB = add(kBackground.b);
    return cx;
}

// Towards white by `amount` (0..1): the flash of something that just appeared.
ColorTransform flash(double amount) {
    ColorTransform cx;
    // An amount of 0.5 adds 115 to every channel; 0 leaves the colours unchanged.
    const auto add = static_cast<std::int16_t>(std::lround(230 * std::clamp(amount, 0.0, 1.0)));
    cx.addR = add;
    cx.addG = add;
    cx.addB = add;
    return cx;
}

double easeOut(double t) {
    const double u = 1.0 - std::clamp(t, 0.0, 1.0);
    return 1.0 - u * u * u;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

ShapeBuilder textShape(std::string_view text, double unitPx, Rgba color, double strokeUnits) {
    ShapeBuilder shape;
    // The stroke width is in twips. For the title, 1.5 units × 3.6 px × 20 gives 108.
    const auto width = static_cast<std::uint16_t>(std::lround(strokeUnits * unitPx * kTwips));
    TextStyle style;
    style.unitTwips = unitPx * kTwips;
    style.line = shape.addLine(width, color);
    // The origin (0, 0) is the start of the baseline, so the placement matrices position the
    // baseline.
    drawText(shape, text, Point{0, 0}, style);
    return shape;
}

void defineShapes(SwfWriter& out) {
    ShapeBuilder circle;
    // The emblem shapes are centred on their own origin, so the rotation and scale in at() turn
    // and grow them about their centre.
    circle.ellipse(Point{0, 0}, tw(44), tw(44), circle.addFill(kRed));
    out.defineShape(kCircle, circle);

    ShapeBuilder diamond;
    diamond.rectangle(Rect{tw(-34), tw(34), tw(-34), tw(34)}, diamond.addFill(kTeal));
    out.defineShape(kDiamond, diamond);

    ShapeBuilder bolt;
    const std::array<Point, 6> boltPoints = {Point{tw(6), tw(-44)}, Point{tw(-17), tw(6)},
                                             Point{tw(-2), tw(6)},  Point{tw(-8), tw(44)},
                                             Point{tw(17), tw(-8)}, Point{tw(2), tw(-8)}};
    bolt.polygon(boltPoints, bolt.addFill(kAmber));
    out.defineShape(kBolt, bolt);

    ShapeBuilder bar;
    // The bar starts at its own x = 0, so scaling X in bar() grows it rightwards from kTitleX. Its
    // length of 236 px is also the `right` edge that version() uses.
    bar.rectangle(Rect{0, tw(236), 0, tw(3)}, bar.addFill(kRed));
    out.defineShape(kBar, bar);

    out.defineShape(kTitleText, textShape("Zentravo", kTitleUnit, kTitle, 1.5));
    out.defineShape(kVersionText, textShape("2.81j", kVersionUnit, kVersion, 1.5));
    // The id kFirstDigits + i must match the id that digits() computes from the string index.
    for (std::size_t i = 0; i < kDigitStrings.size(); ++i) {
        out.defineShape(static_cast<std::uint16_t>(kFirstDigits + i),
                        textShape(kDigitStrings[i], kDigitUnit, kDigits, 1.4));
    }
}

void emblem(SwfWriter& out, int f) {
    if (f >= kIntroFrames) {
        return;
    }
    // Dividing by kIntroFrames - 1 (15) makes t exactly 1 at f = 15, so all three parts end at
    // (75, 75). Strength rises twice as fast and reaches full by f = 8.
    const double t = easeOut(static_cast<double>(f) / (kIntroFrames - 1));
    const double strength = std::min(1.0, 2.0 * f / (kIntroFrames - 1));
    const Matrix circle = at(lerp(-50, 75, t), 75);
    const Matrix diamond = at(75, lerp(-60, 75, t), 1.0, lerp(0, 225, t));
    const Matrix bolt = at(75, lerp(210, 75, t), lerp(0.4, 1.0, t));
    // After frame 15 nothing modifies these depths again until fadeOut, so they keep their final
    // state.
    if (f == 0) {
        out.place(dCircle, kCircle, circle, fade(strength));
        out.place(dDiamond, kDiamond, diamond, fade(strength));
        out.place(dBolt, kBolt, bolt, fade(strength));
    } else {
        out.modify(dCircle, circle, fade(strength));
        out.modify(dDiamond, diamond, fade(strength));
        out.modify(dBolt, bolt, fade(strength));
    }
}

void title(SwfWriter& out, int f) {
    const int k = f - kTitleStart;
    if (k < 0 || k >= kTitleFrames) {
        return;
    }
    const double t = easeOut(static_cast<double>(k) / (kTitleFrames - 1));
    // The title slides in from x = 420, just off the right edge, to 150, and its strength follows
    // the same eased t.
    const Matrix m = at(lerp(kWidth + 20, kTitleX, t), kTitleBaseline);
    if (k == 0) {
        out.place(dTitle, kTitleText, m, fade(t));
    } else {
        out.modify(dTitle, m, fade(t));
    }
}

void bar(SwfWriter& out, int f) {
    const int k = f - kBarStart;
    if (k < 0 || k >= kBarFrames) {
        return;
    }
    Matrix m = at(kTitleX, kTitleBaseline + 10);
    // The width is kept at least 0.02, because easeOut(0) is 0 and would otherwise scale the bar
    // to no width at all.
    m.scaleX = std::max(0.02, easeOut(static_cast<double>(k) / (kBarFrames - 1)));
    if (k == 0) {
        out.place(dBar, kBar, m);
    } else {
        out.modify(dBar, m);
    }
}

void version(SwfWriter& out, int f) {
    const int k = f - kVersionStart;
    // This range is inclusive, which gives three frames with amounts 1, 0.5 and 0. The last one
    // leaves the plain colours in place.
    if (k < 0 || k > kFlashFrames) {
        return;
    }
    const double right = kTitleX + 236;
    // The unit is passed in pixels, so the width comes back in pixels: (7.8 + 2.8 + 7.8 + 7.8 +
    // 4.0) × 1.7 = 51.34. The text is right-aligned to 386, so it starts at x ≈ 334.66.
    const double width = textWidth("2.81j", kVersionUnit);
    const double amount = 1.0 - static_cast<double>(k) / kFlashFrames;
    if (k == 0) {
        out.place(dVersion, kVersionText, at(right - width, kTitleBaseline + 33), flash(amount));
    } else {
        // With no matrix the object stays where it is; only its colour transform changes.
        out.modify(dVersion, std::nullopt, flash(amount));
    }
}

void digits(SwfWriter& out, int f) {
    const int k = f - kDigitsStart;
    if (k < 0 || k >= kDigitCycle * static_cast<int>(kDigitStrings.size())) {
        return;
    }
    // For example, k = 17 gives string 1 at phase 3. Phases 3 to 9 change nothing, and phases 11
    // to 13 leave the depth empty.
    const int string = k / kDigitCycle;
    const int phase = k % kDigitCycle;
    if (phase == 0) {
        const auto id = static_cast<std::uint16_t>(kFirstDigits + string);
        // Depth dDigits is free here, because the previous string was removed at phase 10 of its
        // cycle.
        out.place(dDigits, id, at(kTitleX, kTitleBaseline + 62), flash(1.0));
    } else if (phase <= kFlashFrames) {
        out.modify(dDigits, std::nullopt, flash(1.0 - static_cast<double>(phase) / kFlashFrames));
    } else if (phase == kDigitsShown) {
        out.remove(dDigits);
    }
}

void fadeOut(SwfWriter& out, int f) {
    const int k = f - kFadeStart;
    if (k < 0 || k > kFadeFrames) {
        return;
    }
    // Strength is 1 - (k + 1) / 8: k = 0 gives 0.875 and k = 7 gives 0. At k = 8 every depth from
    // dCircle to dVersion is removed. The digits are not touched here, because they are already
    // gone.
    for (std::uint16_t depth = dCircle; depth <= dVersion; ++depth) {
        if (k == kFadeFrames) {
            out.remove(depth);
        } else {
            out.modify(depth, std::nullopt, fade(1.0 - static_cast<double>(k + 1) / kFadeFrames));
        }
    }
}

}  // namespace

std::vector<std::uint8_t> makeLogo(Compression compression) {
    // The stage is 400 × 150 pixels, which is 8000 × 3000 twips.
    SwfWriter out(Rect{0, tw(kWidth), 0, tw(kHeight)}, kFps);
    out.setBackground(kBackground);
    defineShapes(out);
    for (int f = 0; f < kTotalFrames; ++f) {
        emblem(out, f);
        title(out, f);
        bar(out, f);
        version(out, f);
        digits(out, f);
        fadeOut(out, f);
        // The element functions all write to different depths. showFrame has to come after all of
        // them so that their changes fall into frame f.
        out.showFrame();
    }
    return out.finish(compression);
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> makeSeedMovies() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seeds;
    // The two logo files differ only in their compression.
    seeds.emplace_back("logo-cws.swf", makeLogo(Compression::Zlib));
    seeds.emplace_back("logo-fws.swf", makeLogo(Compression::None));

    // The older shape tags, curves, a replaced character and a removal, in six versions of files.
    for (const ShapeTag tag : {ShapeTag::DefineShape, ShapeTag::DefineShape2}) {
        SwfWriter out(Rect{0, tw(64), 0, tw(48)}, 12.5, 6);
        out.setBackground(Rgba{250, 250, 250, 255});
        ShapeBuilder shape;
        // These coordinates are raw twips, not pixels: a 40-twip line (2 px), with the outline
        // closed back onto its start point.
        shape.setLine(shape.addLine(40, Rgba{0, 0, 0, 255}));
        shape.setFill0(shape.addFill(Rgba{0, 128, 255, 255}));
        shape.moveTo(Point{100, 100});
        shape.curveTo(Point{600, 0}, Point{1100, 100});
        shape.lineTo(Point{1100, 800});
        shape.lineTo(Point{100, 800});
        shape.lineTo(Point{100, 100});
        out.defineShape(1, shape, tag);
        ShapeBuilder dot;
        dot.ellipse(Point{0, 0}, 80, 60, dot.addFill(Rgba{255, 0, 0, 255}));
        out.defineShape(2, dot, tag);
        // Frame 1 shows shape 1. Frame 2 moves it 4 px right and adds the dot, scaled to half and
        // turned 30°. Frame 3 removes shape 1, leaving only the dot.
        out.place(1, 1, Matrix{});
        out.showFrame();
        Matrix moved;
        moved.translateX = 80;
        out.modify(1, moved);
        out.place(2, 2, at(32, 24, 0.5, 30));
        out.showFrame();
        out.remove(1);
        out.showFrame();
        seeds.emplace_back(tag == ShapeTag::DefineShape ? "shape1.swf" : "shape2.swf",
                           out.finish(Compression::None));
    }
    return seeds;
}

}  // namespace rp::swfgen
