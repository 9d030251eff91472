#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace netrel {

// The row of keys above a chart: each a swatch and its caption in the
// painter's font, left to right from `start`.
class ChartLegend
{
public:
    ChartLegend(QPainter &painter, QPointF start) : m_painter(painter), m_at(start) {}

    // `drawSwatch` draws the key's sample in a 22 x 8 box beside the caption.
    void key(const QString &caption, const std::function<void(const QRectF &swatch)> &drawSwatch);

private:
    QPainter &m_painter;
    QPointF m_at;
};

} // namespace netrel
