#pragma once

#include <QPixmap>
#include <QSize>

namespace rp {

// The settings window's background: a dark teal night sky with stars. Drawn in code, the same
// picture every time.
[[nodiscard]] QPixmap starFieldPicture(QSize size);

}  // namespace rp
