#pragma once

#include <QImage>
#include <QPoint>

namespace netrel {

class ArtworkWriter;

// The editor's link cursors, 32 x 32, only black, white and transparent
// pixels: an arrow whose tip is the hot spot and a circled sign at its lower
// right (plus for adding a link, minus for removing one).
QImage linkCursor(bool plus, QPoint tip);

// Hot spots the editor installs the cursors with.
inline constexpr QPoint AddCursorHotSpot(0, 0);
inline constexpr QPoint DelCursorHotSpot(2, 3);

// resources/cursors/add.png and del.png.
void writeCursors(ArtworkWriter &writer);

} // namespace netrel
