/*
 * Counts the exact and replayed figures of one experiment from a snapshot of the store, at the
 * experiment's own path rank. Any exception from the exact calculations becomes exactError, and
 * whatever was assigned before the throw is kept. Curves are estimated only when the trials' seed
 * is known; otherwise both curves and curvesError stay empty.
 */
#include "windows/explorationfigures.h"

#include "calc/exactconnectivity.h"
#include "calc/pairprobabilities.h"

#include <exception>

namespace netrel {

std::shared_ptr<const ExplorationFigures>
countExplorationFigures(const std::shared_ptr<const ExperimentStore> &store, int e)
{
    auto figures = std::make_shared<ExplorationFigures>();
    const ExperimentStore &s = *store;
    const int R = s.PathRank[e];
    std::vector<double> exact;
    try {
        exact = exactConnectedPairs(s, e, R);
        figures->importance = exactLinkImportance(s, e, R);
        figures->pairs = exactPairProbabilities(s, e, R);
    } catch (const std::exception &error) {
        figures->exactError = QStringLiteral("Точный расчёт для этого опыта невозможен (%1).")
                                  .arg(QString::fromUtf8(error.what()));
    }
    if (!s.LastCalculation[e].seedKnown)
        return figures;
    try {
        figures->curves = estimateCurves(s, e, exact);
    } catch (const std::exception &error) {
        // A failure leaves no partial curves behind.
        figures->curves.clear();
        figures->curvesError = QStringLiteral("Испытания этого расчёта не удалось повторить (%1).")
                                   .arg(QString::fromUtf8(error.what()));
    }
    return figures;
}

} // namespace netrel
