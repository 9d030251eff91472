#pragma once

#include <QImage>

namespace netrel {

class ArtworkWriter;

// The credits picture of the about window, 614 x 372: a sheet held by a
// binder clip with the title of the lab work and the credits of the project.
QImage creditsPicture();

// resources/pictures/credits.png.
void writeCreditsPicture(ArtworkWriter &writer);

} // namespace netrel
