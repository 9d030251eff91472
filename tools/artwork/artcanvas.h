#pragma once

#include <QImage>

namespace netrel {

// The scale the pictures are drawn at: 1 for the files the program reads and
// 2 for their twins "name@2x.ext" for high-density screens. The drawing code
// works in the 1x picture's coordinates; the canvas's pixel ratio makes the
// painter draw them at the scale.
void setArtScale(int scale);
int artScale();

// A picture of width x height points at the current scale.
QImage canvas(int width, int height, QImage::Format format);

} // namespace netrel
