#pragma once

#include <QPixmap>
#include <QSize>

namespace rp {

// The results window's background: a dark blue gradient with two pale circles and the maker's
// name in white at the lower right. Drawn in code; it holds no pure red, so none of it is
// see-through.
[[nodiscard]] QPixmap resultsBackgroundPicture(QSize size);

}  // namespace rp
