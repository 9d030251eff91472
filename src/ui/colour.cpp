/*
 * Turns colours given as decimal triples or as 0xRRGGBB numbers into QColor, and gives the fixed
 * RGB values the windows use for named platform colours.
 */
#include "ui/colour.h"

namespace netrel {

QColor designColour(int red, int green, int blue)
{
    return QColor(red, green, blue);
}

// Red comes from bits 16 to 23, green from bits 8 to 15 and blue from bits 0 to 7; for example,
// 0x123456 gives red 0x12, green 0x34 and blue 0x56.
QColor designColour(unsigned rgb)
{
    return QColor(static_cast<int>((rgb >> 16) & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                  static_cast<int>(rgb & 0xFFu));
}

// These are fixed values; the running platform's palette is never queried.
QColor buttonFaceColour()
{
    return QColor(240, 240, 240);
}
QColor buttonHighlightColour()
{
    return QColor(255, 255, 255);
}
QColor buttonShadowColour()
{
    return QColor(160, 160, 160);
}
QColor creamColour()
{
    return QColor(255, 251, 240);
}
QColor skyBlueColour()
{
    return QColor(166, 202, 240);
}
QColor moneyGreenColour()
{
    return QColor(192, 220, 192);
}

} // namespace netrel
