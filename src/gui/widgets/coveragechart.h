#pragma once

#include "calc/intervalcoverage.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace netrel {

// "96 из 100 интервалов содержат точное значение".
QString coverageLine(const IntervalCoverage &coverage);

// Each repetition's 95 % interval as a vertical bar against the exact value
// as a horizontal line, the bars that miss it in red; the count below.
void paintCoverageChart(QPainter &painter, const QRectF &area, const IntervalCoverage &coverage,
                        char decimalSeparator);

} // namespace netrel
