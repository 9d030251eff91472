#pragma once

#include "calc/countrange.h"

#include <QRectF>
#include <functional>

class QPainter;

namespace netrel {

// The vertical axis of a chart of pair counts: from low to high in steps of
// 1, 2 or 5 times a power of ten, labelled with `decimals` places.
struct ValueAxis
{
    double low = 0.0;
    double high = 1.0;
    double step = 1.0;
    int decimals = 0;
};

// The axis for data spanning low..high: padded by 8 % (at least `smallestPad`),
// kept within the counts a trial can give, a unit around a count that cannot
// vary, and widened to whole steps.
ValueAxis countAxis(double low, double high, const CountRange &range, double smallestPad);

// A light line and a label left of `chart` (inside `area`) at every step;
// `py` maps a value to its height.
void paintValueGrid(QPainter &painter, const QRectF &area, const QRectF &chart,
                    const ValueAxis &axis, const std::function<double(double)> &py,
                    char decimalSeparator);

} // namespace netrel
