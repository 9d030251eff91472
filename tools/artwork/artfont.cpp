/*
 * Builds the artwork's fonts and warns on standard error the first time a family that is not
 * installed is requested.
 */
#include "artfont.h"

#include <QFontDatabase>
#include <QSet>

#include <cstdio>

namespace netrel {

QFont artFont(const QString &family, int pixelSize, bool bold, bool italic)
{
    // The set is static, so each missing family is reported once per run. The font is still
    // returned, and Qt substitutes another family.
    static QSet<QString> warned;
    if (!QFontDatabase::hasFamily(family) && !warned.contains(family)) {
        warned.insert(family);
        std::fprintf(stderr, "netrel-artwork: font family \"%s\" is not installed\n",
                     qPrintable(family));
    }
    QFont font(family);
    // The pixel size is clamped to at least 1, because zero or negative sizes are not valid Qt
    // pixel sizes.
    font.setPixelSize(qMax(1, pixelSize));
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace netrel
