#pragma once

#include <QImage>

namespace netrel {

class ArtworkWriter;

// The start picture, 800 x 550: an old rotary telephone on dark brown with
// the title of the lab work. Rows from 520 down are plain dark, because the
// picture buttons lie over them.
QImage startPicture();

// resources/pictures/start.png.
void writeStartPicture(ArtworkWriter &writer);

} // namespace netrel
