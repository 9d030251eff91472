#pragma once

#include "model/experimentstore.h"

#include <stdexcept>
#include <vector>

namespace netrel {

// For ranks 1..PathRank[e], from the raw counts of trials 1..TrialCount[e] in
// ConnectionCounts[e]. They are raw only between runTrials and
// finishCalculation: finishing writes each rank's rounded mean and percentage
// over trials 1 and 2. RunCalculation with an averages argument takes them at
// that point.
// Throws std::invalid_argument for an unknown experiment or a trial count,
// rank or station count outside the store's limits.
std::vector<RankAverage> rankAverages(const ExperimentStore &store, int e);

} // namespace netrel
