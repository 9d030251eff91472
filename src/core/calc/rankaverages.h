#pragma once

#include "model/experimentstore.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace netrel {

// The mean of one rank's counts of trials 1..k (each in 0..mostPairs, with
// mostPairs = n(n-1)) and its 95 % interval. The one interval method: the
// store, the saved work, the report, netrel-calc and the running interval of
// the exploration window all come from here.
// The interval is the middle 95 % of a Bayesian bootstrap of the mean with
// half a pseudo-trial at each end of 0..mostPairs; it always holds the mean.
// One trial gives the whole range.
// Throws std::invalid_argument for no counts, a negative mostPairs or a count
// outside 0..mostPairs.
RankAverage averageWithInterval(std::span<const std::int32_t> counts, int mostPairs);

// For ranks 1..PathRank[e], from the raw counts of trials 1..TrialCount[e] in
// ConnectionCounts[e]. They are raw only between runTrials and
// finishCalculation: finishing writes each rank's rounded mean and percentage
// over trials 1 and 2. RunCalculation with an averages argument takes them at
// that point.
// Throws std::invalid_argument for an unknown experiment or a trial count,
// rank or station count outside the store's limits.
std::vector<RankAverage> rankAverages(const ExperimentStore &store, int e);

} // namespace netrel
