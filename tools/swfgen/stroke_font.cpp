/*
 * Turns text into line edges of a ShapeBuilder, using a small stroke font kept as glyph path
 * strings. drawText goes left to right, looks up each character's glyph, parses its M/L/Q
 * operations with numbers(), and maps grid units to twips from the cap line. textWidth adds up the
 * same advances without drawing, so the two agree on width. Characters without a glyph advance by
 * kBlankAdvance.
 */
#include "tools/swfgen/stroke_font.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace rp::swfgen {

namespace {

struct Glyph {
    char c;
    double advance;
    // Pen path: "M x y" starts a stroke, "L x y" draws a line, "Q cx cy x y" a curve.
    std::string_view path;
};

constexpr std::array kGlyphs = {
    Glyph{'Z', 8.6, "M0.5 0 L7.5 0 L0.5 10 L7.5 10"},
    Glyph{'e', 7.6, "M0.6 7 L6.4 7 Q6.4 4 3.5 4 Q0.6 4 0.6 7 Q0.6 10 3.6 10 Q5.4 10 6.3 8.9"},
    Glyph{'n', 7.6, "M0.6 4 L0.6 10 M0.6 6.6 Q1.2 4 3.6 4 Q6.2 4 6.2 6.6 L6.2 10"},
    Glyph{'t', 5.6, "M2.2 1.2 L2.2 8.4 Q2.2 10 4 10 Q4.6 10 5 9.8 M0.4 4 L4.8 4"},
    Glyph{'r', 5.6, "M0.6 4 L0.6 10 M0.6 6.9 Q1.4 4 4.8 4"},
    Glyph{'a', 7.6, "M6.2 4 L6.2 10 M6.2 7 Q6.2 4 3.5 4 Q0.7 4 0.7 7 Q0.7 10 3.5 10 Q6.2 10 6.2 7"},
    Glyph{'v', 7.0, "M0.3 4 L3.3 10 L6.3 4"},
    Glyph{'o', 7.6, "M3.5 4 Q6.5 4 6.5 7 Q6.5 10 3.5 10 Q0.5 10 0.5 7 Q0.5 4 3.5 4"},
    Glyph{'j', 4.0, "M2.4 4 L2.4 11.4 Q2.4 13 0.6 13 M2.4 1.6 L2.4 1.9"},
    Glyph{'.', 2.8, "M1 9.8 L1.2 9.8"},
    Glyph{'0', 7.8, "M3.6 0 Q7 0 7 5 Q7 10 3.6 10 Q0.2 10 0.2 5 Q0.2 0 3.6 0"},
    Glyph{'1', 7.8, "M1.2 2 L4 0 L4 10 M1.4 10 L6.6 10"},
    Glyph{'2', 7.8, "M0.6 2.6 Q1.2 0 3.6 0 Q6.6 0 6.6 2.8 Q6.6 5 0.6 10 L7 10"},
    Glyph{'3', 7.8,
          "M0.6 1 Q2 0 3.6 0 Q6.4 0 6.4 2.5 Q6.4 4.8 3.2 4.8 Q6.9 4.8 6.9 7.4 Q6.9 10 3.6 10 "
          "Q1.6 10 0.4 8.8"},
    Glyph{'4', 7.8, "M5.2 10 L5.2 0 L0.2 7 L7.2 7"},
    Glyph{
        '5', 7.8,
        "M6.6 0 L1.2 0 L0.8 4.6 Q2.2 3.8 3.7 3.8 Q6.9 3.8 6.9 6.9 Q6.9 10 3.6 10 Q1.6 10 0.4 8.8"},
    Glyph{'6', 7.8,
          "M5.9 0.6 Q4.9 0 3.7 0 Q0.4 0 0.4 5.5 Q0.4 10 3.7 10 Q6.9 10 6.9 7 Q6.9 4 3.7 4 Q1.1 4 "
          "0.4 6.5"},
    Glyph{'7', 7.8, "M0.2 0 L7 0 L2.6 10"},
    Glyph{'8', 7.8,
          "M3.6 4.6 Q0.9 4.6 0.9 2.3 Q0.9 0 3.6 0 Q6.3 0 6.3 2.3 Q6.3 4.6 3.6 4.6 Q0.4 4.6 0.4 7.3 "
          "Q0.4 10 3.6 10 Q6.8 10 6.8 7.3 Q6.8 4.6 3.6 4.6"},
    Glyph{'9', 7.8,
          "M6.8 4.5 Q6.1 6 3.5 6 Q0.3 6 0.3 3 Q0.3 0 3.5 0 Q6.8 0 6.8 4.5 Q6.8 10 3.5 10 Q2.1 10 "
          "1.3 9.4"},
};

constexpr double kBlankAdvance = 5.0;

// A linear search over the table. It returns nullptr when a character has no glyph, and both
// callers treat that as a blank.
const Glyph* find(char c) {
    for (const Glyph& g : kGlyphs) {
        if (g.c == c) {
            return &g;
        }
    }
    return nullptr;
}

// Reads `count` numbers from pos, skipping spaces, and leaves pos just after the last one. For
// example, "M0.5 0 L…" with pos 1 and count 2 gives {0.5, 0}, with pos on the space before L. The
// copy into a std::string gives strtod a terminated buffer.
std::vector<double> numbers(std::string_view path, std::size_t& pos, int count) {
    std::vector<double> out;
    const std::string text(path);
    for (int i = 0; i < count; ++i) {
        while (pos < text.size() && text[pos] == ' ') {
            ++pos;
        }
        char* end = nullptr;
        out.push_back(std::strtod(text.c_str() + pos, &end));
        pos = static_cast<std::size_t>(end - text.c_str());
    }
    return out;
}

}  // namespace

// The unit is only a scale factor: the logo passes pixels per unit and so gets pixels back.
double textWidth(std::string_view text, double unitTwips) {
    double width = 0;
    for (char c : text) {
        const Glyph* g = find(c);
        width += (g ? g->advance : kBlankAdvance) * unitTwips;
    }
    return width;
}

double drawText(movie::ShapeBuilder& shape, std::string_view text, movie::Point origin,
                const TextStyle& style) {
    double x = origin.x;
    // Grid y = 0 is the cap line, 10 units above the baseline. With 72 twips per unit, top is
    // origin.y - 720.
    const double top = origin.y - 10 * style.unitTwips;
    const auto at = [&](double gx, double gy) {
        return movie::Point{static_cast<std::int32_t>(std::lround(x + gx * style.unitTwips)),
                            static_cast<std::int32_t>(std::lround(top + gy * style.unitTwips))};
    };
    // Both fill styles are cleared so the strokes enclose no fill and only the line style draws.
    shape.setFill0(0);
    shape.setFill1(0);
    shape.setLine(style.line);
    for (char c : text) {
        const Glyph* g = find(c);
        if (g) {
            std::size_t pos = 0;
            while (pos < g->path.size()) {
                // Any character that is not M, L or Q, such as the space between operations, is
                // consumed here and ignored.
                const char op = g->path[pos++];
                if (op == 'M') {
                    const auto p = numbers(g->path, pos, 2);
                    shape.moveTo(at(p[0], p[1]));
                } else if (op == 'L') {
                    const auto p = numbers(g->path, pos, 2);
                    shape.lineTo(at(p[0], p[1]));
                } else if (op == 'Q') {
                    const auto p = numbers(g->path, pos, 4);
                    shape.curveTo(at(p[0], p[1]), at(p[2], p[3]));
                }
            }
        }
        // The advance is added whether or not a glyph was found, so unknown characters still leave
        // a gap.
        x += (g ? g->advance : kBlankAdvance) * style.unitTwips;
    }
    return x - origin.x;
}

}  // namespace rp::swfgen
