#pragma once

#include "model/experimentstore.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace netrel {

// The editor's plan (PlanWidth x PlanHeight) fitted into a rectangle with its
// proportions kept, for the views that draw the plan on screen and on paper.
class PlanFit
{
public:
    explicit PlanFit(const QRectF &area);

    // The plan's rectangle inside the area.
    const QRectF &plan() const { return m_plan; }
    double scale() const { return m_scale; }
    // Station k's centre; its editor position is that of its picture's middle.
    QPointF station(const ExperimentStore &store, int e, int k) const;
    // Whether station k has a place (the store marks "none" with 0, 0).
    static bool placed(const ExperimentStore &store, int e, int k);
    // The station 1..n whose circle holds the point, or 0.
    int stationAt(const ExperimentStore &store, int e, QPointF point) const;
    double stationRadius() const;

    // The aqua ground and frame of the plan.
    void paintGround(QPainter &painter) const;
    // Station k's numbered circle, filled.
    void paintStation(QPainter &painter, const ExperimentStore &store, int e, int k,
                      const QColor &fill, const QColor &edge) const;

private:
    QRectF m_plan;
    double m_scale = 1.0;
};

} // namespace netrel
