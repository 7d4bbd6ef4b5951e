#pragma once

// The maker's mark and the fonts of the artwork.

#include <QFont>
#include <QPainter>
#include <QRectF>

namespace art {

// A bold Latin face (Liberation Sans, Arial's metric twin) at a pixel size.
[[nodiscard]] QFont brandFont(int pixelSize, QFont::Weight weight);
// A Japanese gothic face at a pixel size.
[[nodiscard]] QFont japaneseFont(int pixelSize, QFont::Weight weight);

// The maker's mark (a V of two light strokes with a spark above it), fitted into a square box.
void drawMakerMark(QPainter& p, const QRectF& box);
// The mark followed by the maker's name and line, fitted into the box (dark ink, for paper).
void drawMakerLogo(QPainter& p, const QRectF& box);

}  // namespace art
