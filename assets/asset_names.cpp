/*
 * Builds the program icon from nine embedded PNGs, 16 to 512 pixels, each registered at its own
 * size.
 */
#include "assets/asset_names.h"

#include <QString>

namespace rp::assets {

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        icon.addFile(QStringLiteral(":/assets/icons/recallpad-%1.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

}  // namespace rp::assets
