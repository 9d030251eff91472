#pragma once

#include <QByteArray>
#include <QImage>

namespace netrel {

// Decodes a whole JPEG file held in memory with libjpeg. Greyscale, colour
// and CMYK pictures give a Format_RGB32 image. A corrupt or incomplete file
// (libjpeg reports an error or a warning about damaged data) gives a null
// image; libjpeg's messages are not printed.
QImage decodeJpeg(const QByteArray &data);

} // namespace netrel
