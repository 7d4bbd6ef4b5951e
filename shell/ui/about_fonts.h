#pragma once

// Caption fitting for the About and design windows.

#include <QFont>
#include <QString>

namespace rp {

// Returns the font at the largest size, up to its own, at which the caption fits the width on one
// line. The stand-in Japanese face is wider than the designed one, so a caption designed to just
// fit its box may need a slightly smaller size.
[[nodiscard]] QFont fittedFont(QFont font, const QString& caption, int width);

}  // namespace rp
