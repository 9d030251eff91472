#pragma once

#include "calc/linkimportance.h"
#include "model/experimentstore.h"
#include "widgets/estimatechart.h"

#include <QString>
#include <memory>
#include <vector>

namespace netrel {

// What views 2, 3 and 4 of the exploration window show of one calculation:
// the running estimates from its replayed trials and the exact figures.
struct ExplorationFigures
{
    // Ranks 1..R; empty when the trials were not recorded.
    std::vector<EstimateCurve> curves;
    QString curvesError;
    ImportanceResult importance;
    std::vector<std::vector<double>> pairs;
    // Empty when the exact figures were counted.
    QString exactError;
};

// Counts them for experiment e of a copy of the store that nothing else
// changes; runs off the window thread.
std::shared_ptr<const ExplorationFigures>
countExplorationFigures(const std::shared_ptr<const ExperimentStore> &store, int e);

} // namespace netrel
