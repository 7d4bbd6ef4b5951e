#include "shell/ui/about_fonts.h"

#include <QFontMetrics>
#include <QStringList>

namespace rp {

QFont gothicFont(double points) {
    QFont font;
    font.setFamilies({QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPointSizeF(points);
    return font;
}

QFont fittedFont(QFont font, const QString& caption, int width) {
    while (font.pointSizeF() > 6.0 && QFontMetrics(font).horizontalAdvance(caption) > width - 1) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    return font;
}

}  // namespace rp
