/*
 * Keeps one file-wide scale that setArtScale sets and canvas reads. Every canvas made after a call
 * is sized and ratioed at that scale.
 */
#include "artcanvas.h"

namespace netrel {

namespace {

int currentScale = 1;

} // namespace

void setArtScale(int scale)
{
    currentScale = scale;
}

int artScale()
{
    return currentScale;
}

QImage canvas(int width, int height, QImage::Format format)
{
    QImage image(width * currentScale, height * currentScale, format);
    image.setDevicePixelRatio(currentScale);
    return image;
}

} // namespace netrel
