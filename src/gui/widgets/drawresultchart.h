#pragma once

#include "model/experimentstore.h"

class QFont;
class QImage;
class QPainter;
class QWidget;

namespace netrel {

class PictureBox;

// Draws experiment e's result chart over the background picture
// BaseFolder + "\images\graphfon.bmp": the legend of ranks 1..PathRank[e],
// its red frame and one curve per rank from the origin through the series.
// A background that cannot be loaded throws FileError and leaves the image
// as it was.
void DrawResultChart(PictureBox &image, const ExperimentStore &store, int e);

// Gives the control that shows experiment e's chart its name and, as its
// description, the chart in words (resultChartText), so that a screen reader
// reads what was drawn. Called whenever the chart is drawn again.
void describeResultChart(QWidget &chart, const ExperimentStore &store, int e,
                         char decimalSeparator);

// The drawing itself, on a loaded background.
void drawResultChartOn(QImage &picture, const ExperimentStore &store, int e);

// The same on any painter, in the chart's 350 x 250 coordinates (a PDF page
// scales them and keeps every line a vector). legendFont is the legend's,
// sized for that painter.
void paintResultChart(QPainter &painter, const ExperimentStore &store, int e,
                      const QFont &legendFont);

// What the background picture holds, as vectors: the white ground, the grid
// of coefficients 0..1 by 0.1 and percentages 0..100 by 10, and the axis
// labels (fractions with the given separator) and titles in labelFont.
void paintChartGrid(QPainter &painter, const QFont &labelFont, char decimalSeparator);

} // namespace netrel
