#pragma once

#include <QColor>

namespace netrel {

// The design gives colours as red, green, blue triples, in decimal or as one
// hexadecimal number 0xRRGGBB.
QColor designColour(int red, int green, int blue);
QColor designColour(unsigned rgb);

// The platform's named colours that the windows use.
QColor buttonFaceColour();      // window and header-cell background
QColor buttonHighlightColour(); // light edge of a raised cell
QColor buttonShadowColour();    // dark edge of a raised cell
QColor creamColour();           // chart panels
QColor skyBlueColour();         // chosen menu entry, matrix panel
QColor moneyGreenColour();      // hint window

} // namespace netrel
