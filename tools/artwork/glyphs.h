#pragma once

#include <QImage>

namespace netrel {

class ArtworkWriter;

// Small pictures on a transparent ground.
QImage calculatorGlyph(); // 24 x 24
QImage attentionGlyph();  // 24 x 24
QImage pencilGlyph();     // 24 x 24
QImage lifebuoyIcon();    // 33 x 33
QImage applicationIcon(); // 64 x 64

// The button glyph bitmaps (magenta key), the lifebuoy, the pencil and
// calculator glyphs and the application icon.
void writeGlyphs(ArtworkWriter &writer);

} // namespace netrel
