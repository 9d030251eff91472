#pragma once

#include "model/experimentstore.h"

class QImage;

namespace netrel {

class PictureBox;

// Draws experiment e's result chart over the background picture
// BaseFolder + "\images\graphfon.bmp": the legend of ranks 1..PathRank[e],
// its red frame and one curve per rank from the origin through the series.
// A background that cannot be loaded throws FileError and leaves the image
// as it was.
void DrawResultChart(PictureBox &image, const ExperimentStore &store, int e);

// The drawing itself, on a loaded background.
void drawResultChartOn(QImage &picture, const ExperimentStore &store, int e);

} // namespace netrel
