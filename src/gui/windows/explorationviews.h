#pragma once

#include "widgets/trialplan.h"

#include <QString>
#include <memory>

class QWidget;

namespace netrel {

class PaintedView;
struct EstimateCurve;
struct ExplorationFigures;

// Views 1 and 2 of the exploration window as a screen reader knows them:
// made with their names, and drawn with their words.
PaintedView *makeTrialView(QWidget *page);
PaintedView *makeEstimateView(QWidget *page);

// View 1: trial `plan` of the calculation in `store` (kept while drawn).
void showTrialPlan(PaintedView &view, const TrialPlan &plan,
                   const std::shared_ptr<const ExperimentStore> &store);

// View 2: `curve`, one of `figures` (kept while drawn), with trial `marked`.
void showEstimateChart(PaintedView &view, const std::shared_ptr<const ExplorationFigures> &figures,
                       const EstimateCurve *curve, char decimalSeparator, int marked);

} // namespace netrel
