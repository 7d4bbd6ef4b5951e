#pragma once

// Fonts of the About and design windows.

#include <QFont>
#include <QString>

namespace rp {

// The Japanese gothic face of these windows at a point size (MS PGothic where present).
[[nodiscard]] QFont gothicFont(double points);

// The font at the largest size, up to its own, at which the caption fits the width on one line.
// Faces without MS PGothic's narrow kana need a little less than the designed size.
[[nodiscard]] QFont fittedFont(QFont font, const QString& caption, int width);

}  // namespace rp
