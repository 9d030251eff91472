/*
 * Builds the editor's 32 x 32 link cursors pixel by pixel. The Arrow rows are copied with their
 * first character placed at the tip point, then a white disc with a black ring and a black bar
 * (and a cross bar for plus) is painted at the lower right over the arrow. writeCursors saves the
 * plus cursor built at AddCursorHotSpot and the minus cursor built at DelCursorHotSpot as
 * resources.
 */
#include "cursors.h"

#include "artworkwriter.h"

#include <array>
#include <cmath>

namespace netrel {

namespace {

// The classic arrow pointer: B black, W white, anything else transparent.
constexpr std::array<const char *, 19> Arrow = {
    "B",         "BB",         "BWB",        "BWWB",        "BWWWB",        "BWWWWB",   "BWWWWWB",
    "BWWWWWWB",  "BWWWWWWWB",  "BWWWWWWWWB", "BWWWWWWWWWB", "BWWWWWWBBBBB", "BWWWBWWB", "BWWB BWWB",
    "BWB  BWWB", "BB    BWWB", "B     BWWB", "       BWWB", "        BB",
};

} // namespace

QImage linkCursor(bool plus, QPoint tip)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);

    // Rows have different lengths and are read up to their terminator. With tip (2, 3), the last
    // row lands at y 21.
    for (int row = 0; row < int(Arrow.size()); ++row) {
        const char *line = Arrow[std::size_t(row)];
        for (int column = 0; line[column] != '\0'; ++column) {
            const int x = tip.x() + column;
            const int y = tip.y() + row;
            // Pixels past the right or bottom edge are dropped. Spaces leave the transparent fill.
            if (x >= 32 || y >= 32)
                continue;
            if (line[column] == 'B')
                image.setPixel(x, y, black);
            else if (line[column] == 'W')
                image.setPixel(x, y, white);
        }
    }

    // The sign: a black ring on a white disc, centred between pixels 22 and 23.
    const double centre = 23.0;
    // A pixel whose centre lies within 6.6 of (23, 23) turns white, and one within 6.6 to 8.2
    // turns black. For example, pixel (23, 15) has d ≈ 7.52, so it is black.
    for (int y = 14; y < 32; ++y) {
        for (int x = 14; x < 32; ++x) {
            const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            if (d < 6.6)
                image.setPixel(x, y, white);
            else if (d < 8.2)
                image.setPixel(x, y, black);
        }
    }
    // Both bars are two pixels thick, covering rows or columns 22 and 23 from 19 to 26, inside the
    // white disc.
    for (int i = 19; i <= 26; ++i) {
        image.setPixel(i, 22, black);
        image.setPixel(i, 23, black);
        if (plus) {
            image.setPixel(22, i, black);
            image.setPixel(23, i, black);
        }
    }
    return image;
}

void writeCursors(ArtworkWriter &writer)
{
    writer.saveResource(linkCursor(true, AddCursorHotSpot), QStringLiteral("cursors/add.png"));
    writer.saveResource(linkCursor(false, DelCursorHotSpot), QStringLiteral("cursors/del.png"));
}

} // namespace netrel
