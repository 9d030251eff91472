#pragma once

#include <QColor>
#include <QRectF>
#include <vector>

class QPainter;

namespace netrel {

// The colour of a pair joined with probability p: red for unlikely, through
// yellow, to green for certain.
QColor pairColour(double p);

// View 4: the n x n matrix of the exact probabilities that stations i and j
// are joined within the rank, coloured, with the numbers (three decimals,
// the user's separator) in the cells.
void paintPairMatrix(QPainter &painter, const QRectF &area,
                     const std::vector<std::vector<double>> &probability, int rank,
                     char decimalSeparator);

} // namespace netrel
