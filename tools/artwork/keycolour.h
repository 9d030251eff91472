#pragma once

#include <QColor>
#include <QImage>

namespace netrel {

// The transparent key of the button glyph bitmaps: the platform takes the
// colour of the lower-left pixel as transparent.
inline const QColor KeyMagenta(255, 0, 255);

// Turns an antialiased picture on a transparent ground into an opaque one on
// the key colour. Edge pixels become either fully the drawing or fully the
// key, so no pinkish fringe survives the key test.
QImage flattenOnKey(const QImage &image, const QColor &key);

// Turns an antialiased picture into one of opaque black, opaque white and
// fully transparent pixels (a monochrome cursor).
QImage toMonochrome(const QImage &image);

} // namespace netrel
