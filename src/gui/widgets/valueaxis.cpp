/*
 * Builds the vertical axis of a pair-count chart and draws its grid lines and labels. countAxis
 * pads, clamps and rounds the data span to whole steps. paintValueGrid then walks those steps
 * through the caller's py mapping.
 */
#include "widgets/valueaxis.h"

#include "widgets/explorationtext.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace netrel {

ValueAxis countAxis(double low, double high, const CountRange &range, double smallestPad)
{
    // Example: data 10..20 with smallestPad 0.5 gives a pad of 0.8.
    const double pad = std::max(smallestPad, (high - low) * 0.08);
    low = std::max<double>(range.smallest, low - pad);
    high = std::min<double>(range.largest, high + pad);
    // Clamping to the count range can collapse the span. It is then replaced by a one-unit span
    // starting half a unit lower, but never below 0.
    if (high <= low) {
        low = std::max(0.0, low - 0.5);
        high = low + 1.0;
    }
    ValueAxis axis;
    axis.step = niceStep(high - low, 6);
    // Widened outward to whole steps. For example, step 2 turns 9.2..20.8 into 8..22.
    axis.low = std::floor(low / axis.step) * axis.step;
    axis.high = std::ceil(high / axis.step) * axis.step;
    axis.decimals = axis.step < 1.0 ? (axis.step < 0.1 ? 2 : 1) : 0;
    return axis;
}

void paintValueGrid(QPainter &painter, const QRectF &area, const QRectF &chart,
                    const ValueAxis &axis, const std::function<double(double)> &py, char separator)
{
    // Half a step of slack keeps accumulated floating error from dropping the top line.
    for (double v = axis.low; v <= axis.high + axis.step / 2.0; v += axis.step) {
        painter.setPen(QPen(QColor(0xD8, 0xD8, 0xD8), 0.0));
        painter.drawLine(QPointF(chart.left(), py(v)), QPointF(chart.right(), py(v)));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), py(v) - 8.0, 48.0, 16.0),
                         Qt::AlignRight | Qt::AlignVCenter, fixedText(v, axis.decimals, separator));
    }
}

} // namespace netrel
