/*
 * Makes views 1 and 2 with their accessible names and gives each a paint function together with
 * its spoken text.
 */
#include "windows/explorationviews.h"

#include "widgets/estimatechart.h"
#include "widgets/explorationviewtexts.h"
#include "widgets/paintedview.h"
#include "windows/explorationfigures.h"

namespace netrel {

PaintedView *makeTrialView(QWidget *page)
{
    return new PaintedView(QStringLiteral("Одно испытание: план сети"), page, QAccessible::Graphic);
}

PaintedView *makeEstimateView(QWidget *page)
{
    return new PaintedView(QStringLiteral("Оценка и число испытаний: график"), page);
}

void showTrialPlan(PaintedView &view, const TrialPlan &plan,
                   const std::shared_ptr<const ExperimentStore> &store)
{
    // The plan carries a raw pointer into the snapshot; capturing store keeps that snapshot alive
    // for as long as the view keeps this function.
    view.setPaint([plan, store](QPainter &painter,
                                const QRectF &area) { paintTrialPlan(painter, area, plan); },
                  trialPlanText(plan));
}

void showEstimateChart(PaintedView &view, const std::shared_ptr<const ExplorationFigures> &figures,
                       const EstimateCurve *curve, char separator, int marked)
{
    view.setPaint(
        [figures, curve, separator, marked](QPainter &painter, const QRectF &area) {
            paintEstimateChart(painter, area, *curve, separator, marked);
        },
        estimateChartText(*curve, separator));
}

} // namespace netrel
