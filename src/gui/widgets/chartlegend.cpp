/*
 * Each key call draws one swatch and caption at the current position and then moves right past it,
 * so successive calls lay out a row.
 */
#include "widgets/chartlegend.h"

#include <QFontMetricsF>
#include <QPainter>

namespace netrel {

void ChartLegend::key(const QString &caption,
                      const std::function<void(const QRectF &swatch)> &drawSwatch)
{
    m_painter.save();
    drawSwatch(QRectF(m_at.x(), m_at.y() + 2.0, 22.0, 8.0));
    m_painter.restore();
    m_painter.setPen(Qt::black);
    m_painter.drawText(QRectF(m_at.x() + 26.0, m_at.y() - 1.0, 400.0, 14.0),
                       Qt::AlignLeft | Qt::AlignVCenter, caption);
    // The step is 26 for the swatch and gap, plus the caption's width, plus 16 before the next
    // key.
    m_at.rx() += 26.0 + QFontMetricsF(m_painter.font()).horizontalAdvance(caption) + 16.0;
}

} // namespace netrel
