#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace netrel {

class ArtworkWriter;

// A picture of a button's words in bold italic script, centred on a
// transparent ground, with a thin light halo so that the words read both on
// the dark start picture and on a cream panel.
QImage pictureButton(const QString &words, int width, int height, const QColor &colour);

// resources/buttons/*.png.
void writePictureButtons(ArtworkWriter &writer);

} // namespace netrel
