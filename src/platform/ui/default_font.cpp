/*
 * Builds a QFont from a family, a size and style bits, adding an installed CJK family as a
 * fallback when the requested family is missing.
 */
#include "platform/ui/default_font.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "platform/ui/painting.h"

QFont MakeFont(const QString& family, double size, bool pixels, int style) {
    QFont font;
    QStringList families{family};
    const QString cjk = u"WenQuanYi Micro Hei"_qs;
    if (!QFontDatabase::hasFamily(family) && QFontDatabase::hasFamily(cjk)) {
        families.append(cjk);
    }
    font.setFamilies(families);
    if (pixels) {
        // Pixel sizes are rounded and never drop below 1: 0.4 gives 1, 12.6 gives 13.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    } else {
        // A point size of 0 or less becomes 9.
        font.setPointSizeF(size > 0 ? size : 9.0);
    }
    font.setBold((style & kFontStyleBold) != 0);
    font.setItalic((style & kFontStyleItalic) != 0);
    return font;
}
