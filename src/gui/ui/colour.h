#pragma once

#include <QColor>

namespace netrel {

// The design gives colours as red, green, blue triples, in decimal or as one
// hexadecimal number 0xRRGGBB.
constexpr QColor designColour(int red, int green, int blue)
{
    return QColor(red, green, blue);
}
constexpr QColor designColour(unsigned rgb)
{
    return QColor(static_cast<int>((rgb >> 16) & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                  static_cast<int>(rgb & 0xFFu));
}

// The platform's named colours that the windows use.

// Window and header-cell background.
constexpr QColor buttonFaceColour()
{
    return designColour(0xF0F0F0);
}
// Light edge of a raised cell.
constexpr QColor buttonHighlightColour()
{
    return designColour(0xFFFFFF);
}
// Dark edge of a raised cell.
constexpr QColor buttonShadowColour()
{
    return designColour(0xA0A0A0);
}
// Chart panels.
constexpr QColor creamColour()
{
    return designColour(0xFFFBF0);
}
// Chosen menu entry, matrix panel.
constexpr QColor skyBlueColour()
{
    return designColour(0xA6CAF0);
}

} // namespace netrel
