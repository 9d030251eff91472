#pragma once

#include "model/experimentstore.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace netrel {

class TrialReplay;

// One trial of a calculation on the plan: what view 1 of the exploration
// window shows.
struct TrialPlan
{
    const ExperimentStore *store = nullptr;
    int e = 1;
    const TrialReplay *replay = nullptr;
    int trial = 1;  // 1..K
    int source = 0; // the station whose hop distances are shown, 0 for none
};

// The colour of a station `hops` links away from the source (1..rank), the
// source's (0) and that of one not reached within the rank (-1).
QColor hopColour(int hops, int rank);

// Links that worked solid, those that failed faded and dashed; with a
// source, every station coloured by its hop distance in this trial and a
// legend of the colours below the plan.
void paintTrialPlan(QPainter &painter, const QRectF &area, const TrialPlan &plan);

// The plan's part of the area (the legend takes the rest), for hit tests.
QRectF trialPlanArea(const QRectF &area);

} // namespace netrel
