#pragma once

#include "calc/intervalcoverage.h"
#include "calc/linkimportance.h"
#include "calc/rankaverages.h"
#include "model/experimentstore.h"

#include <optional>
#include <ostream>
#include <vector>

namespace netrel {

// The exact tables at the calculation's rank that were asked for.
struct ExactTables
{
    std::optional<std::vector<std::vector<double>>> pairs;
    std::optional<ImportanceResult> importance;
    std::optional<IntervalCoverage> coverage;
};

// What one netrel-calc run prints: the matrices, the count table with the
// unrounded averages and their 95 % intervals (one per rank) and, when asked
// for, the exact expected counts, pair probabilities and link importance.
void writeTextReport(std::ostream &out, const ExperimentStore &store, int e,
                     const std::vector<RankAverage> &averages, const std::vector<double> *exact,
                     const ExactTables &tables = {});
void writeJsonReport(std::ostream &out, const ExperimentStore &store, int e,
                     const std::vector<RankAverage> &averages, const std::vector<double> *exact,
                     const ExactTables &tables = {});

} // namespace netrel
