#pragma once

#include "calc/rankaverages.h"
#include "model/experimentstore.h"

#include <ostream>
#include <vector>

namespace netrel {

// What one netrel-calc run prints: the matrices, the count table with the
// unrounded averages and their 95 % intervals (one per rank) and, when asked
// for, the exact expected counts.
void writeTextReport(std::ostream &out, const ExperimentStore &store, int e,
                     const std::vector<RankAverage> &averages, const std::vector<double> *exact);
void writeJsonReport(std::ostream &out, const ExperimentStore &store, int e,
                     const std::vector<RankAverage> &averages, const std::vector<double> *exact);

} // namespace netrel
