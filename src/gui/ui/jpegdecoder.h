#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace netrel {

// What decoding a JPEG file gave.
struct DecodedJpeg
{
    enum class Outcome
    {
        Picture,  // `image` holds the whole picture
        Damaged,  // not a JPEG, incomplete, or libjpeg warned about its data
        TooLarge, // the header declares a side beyond the limit
    };

    Outcome outcome = Outcome::Damaged;
    QImage image;
    // Width and height as the header declares them; empty when no header
    // could be read.
    QSize declaredSize;
    // Scan lines decoded before the decoder finished or gave up.
    int rowsDecoded = 0;
};

// Decodes a whole JPEG file held in memory with libjpeg. Greyscale, colour
// and CMYK pictures give a Format_RGB32 image. A header that declares a width
// or height above `maxSide` is refused before anything of the picture's size
// is allocated: a few kilobytes can declare gigabytes. Decoding stops at the
// first error or warning about damaged data (libjpeg would otherwise make up
// the rest of the picture); libjpeg's messages are not printed.
DecodedJpeg decodeJpeg(const QByteArray &data, int maxSide);

} // namespace netrel
