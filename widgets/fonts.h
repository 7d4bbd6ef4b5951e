#pragma once

#include <QFont>
#include <QString>

class QApplication;

namespace rp::fonts {

// Faces from the packages in tools/packages.txt.
inline constexpr const char* kGothic = "Noto Sans CJK JP";  // Japanese gothic (fonts-noto-cjk)
inline constexpr const char* kPop = "MotoyaLMaru";          // rounded pop style (motoya maruberi)
inline constexpr const char* kSans = "Liberation Sans";     // Arial metrics (fonts-liberation2)

// Returns a font of `points` sized in pixels at 96 dpi, so it keeps its size relative to the
// twips layout whatever dpi the screen reports.
[[nodiscard]] QFont gothic(double points, bool bold = false);
[[nodiscard]] QFont pop(double points);
[[nodiscard]] QFont sans(double points, bool bold = false);
// The heavy face of numbers, marks and the answer box (in place of Arial Black, which Debian does
// not ship).
[[nodiscard]] QFont heavy(double points);

// Fusion style and the gothic face for menus, message boxes and every other text.
void applyApplicationLook(QApplication& app);

// Returns the font at the largest size, up to its own, at which `caption` fits `width` pixels on
// one line. The Japanese face is wider than the one the captions were designed for, so a caption
// designed to just fit its box may need a slightly smaller size.
[[nodiscard]] QFont fittedFont(QFont font, const QString& caption, int width);

// Draws `text` once off screen so the glyphs are cached before the first real paint needs them.
void warmGlyphs(const QFont& font, const QString& text);

}  // namespace rp::fonts
