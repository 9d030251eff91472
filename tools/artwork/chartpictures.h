#pragma once

#include <QImage>

namespace netrel {

class ArtworkWriter;

// The empty result chart, 350 x 250: grid, tick labels and axis titles.
QImage chartBackground();
// A filled-in chart for the theory pages: the background with the legend and
// three rank curves drawn the way the program draws them.
QImage exampleChart();

// data/images/graphfon.bmp and data/Texts/images/chart.png.
void writeChartPictures(ArtworkWriter &writer);

} // namespace netrel
