#pragma once

#include "model/experimentstore.h"

#include <stdexcept>
#include <vector>

namespace netrel {

// The unrounded average of one rank's trial counts and its 95 % confidence
// interval: average -/+ 1.96 s / sqrt(K) with the sample standard deviation s,
// clipped to the possible counts [0, n(n-1)]. A single trial says nothing
// about the spread, so with K = 1 the interval is the whole [0, n(n-1)].
struct RankAverage
{
    double average = 0.0;
    double low = 0.0;
    double high = 0.0;
};

// For ranks 1..PathRank[e], from the raw counts of trials 1..TrialCount[e] in
// ConnectionCounts[e]. They are raw only between runTrials and
// finishCalculation: finishing writes each rank's rounded mean and percentage
// over trials 1 and 2. RunCalculation with an averages argument takes them at
// that point.
// Throws std::invalid_argument for an unknown experiment or a trial count,
// rank or station count outside the store's limits.
std::vector<RankAverage> rankAverages(const ExperimentStore &store, int e);

} // namespace netrel
