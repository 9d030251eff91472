/*
 * Fits the editor's plan into a rectangle at one scale for both axes, centred, and maps the store
 * coordinates of experiment e into it for hit tests and drawing. The constructor fixes the plan
 * rectangle and the scale. station, stationAt and paintStation all go through these two values,
 * and stationRadius grows with the scale.
 */
#include "widgets/planfit.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

namespace netrel {

PlanFit::PlanFit(const QRectF &area)
{
    // The smaller ratio keeps the proportions. For example, an area twice as wide as the plan and
    // just as tall gives scale 1, with a margin of half a plan width on each side.
    m_scale = std::min(area.width() / PlanWidth, area.height() / PlanHeight);
    const QSizeF size(PlanWidth * m_scale, PlanHeight * m_scale);
    m_plan =
        QRectF(area.left() + (area.width() - size.width()) / 2.0,
               area.top() + (area.height() - size.height()) / 2.0, size.width(), size.height());
}

QPointF PlanFit::station(const ExperimentStore &store, int e, int k) const
{
    return {m_plan.left() + store.StationX[e][k] * m_scale,
            m_plan.top() + store.StationY[e][k] * m_scale};
}

bool PlanFit::placed(const ExperimentStore &store, int e, int k)
{
    // A station with either coordinate at 0 counts as unplaced, even if the other is not 0.
    return store.StationX[e][k] != 0 && store.StationY[e][k] != 0;
}

double PlanFit::stationRadius() const
{
    // Sized as the editor's 29-pixel station pictures, but never too small to read.
    return std::max(7.0, 14.5 * m_scale);
}

int PlanFit::stationAt(const ExperimentStore &store, int e, QPointF point) const
{
    const double radius = stationRadius();
    // The count is clamped so that the loop stays within 1..MaxStations.
    const int n = std::clamp(store.StationCount[e], 0, MaxStations);
    // Searched from the highest number down, so where circles overlap the highest-numbered station
    // is returned. Comparing squared distances avoids a square root.
    for (int k = n; k >= 1; --k) {
        if (!placed(store, e, k))
            continue;
        const QPointF d = point - station(store, e, k);
        if (d.x() * d.x() + d.y() * d.y() <= radius * radius)
            return k;
    }
    return 0;
}

void PlanFit::paintGround(QPainter &painter) const
{
    painter.save();
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 0.0));
    painter.setBrush(QColor(0xEC, 0xFF, 0xFF));
    painter.drawRect(m_plan);
    painter.restore();
}

void PlanFit::paintStation(QPainter &painter, const ExperimentStore &store, int e, int k,
                           const QColor &fill, const QColor &edge) const
{
    const QPointF c = station(store, e, k);
    const double radius = stationRadius();
    painter.save();
    // The edge pen and the digit size both follow the radius, with floors of 1 px and 6 px.
    painter.setPen(QPen(edge, std::max(1.0, radius / 7.0)));
    painter.setBrush(fill);
    painter.drawEllipse(c, radius, radius);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(6, static_cast<int>(radius * 1.1)));
    painter.setFont(font);
    // Dark fills take white digits.
    painter.setPen(fill.lightness() < 140 ? Qt::white : Qt::black);
    painter.drawText(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius),
                     Qt::AlignCenter, QString::number(k));
    painter.restore();
}

} // namespace netrel
