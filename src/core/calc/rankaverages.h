#pragma once

#include "calc/countrange.h"
#include "model/experimentstore.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace netrel {

// The mean of one rank's counts of trials 1..k and its 95 % interval, within
// the counts a trial of that network can give (range, from trialCountRanges).
// The one interval method: the store, the saved work, the report, netrel-calc
// and the running interval of the exploration window all come from here.
// The interval is the middle 95 % of a Bayesian bootstrap of the mean with
// half a pseudo-trial at each end of the range, the bootstrap's law taken as
// the beta law of the same mean and variance on the range (exact when the
// counts take only the two end values); it always holds the mean and never
// leaves the range. One trial gives the whole range; a range of one
// count, as when every link is sure, gives that count alone.
// Throws std::invalid_argument for no counts, a range with a negative or
// reversed end, or a count outside the range.
RankAverage averageWithInterval(std::span<const std::int32_t> counts, CountRange range);

// For ranks 1..PathRank[e], from the raw counts of trials 1..TrialCount[e] in
// ConnectionCounts[e] and the ranges of the availabilities in
// AvailabilityMatrix[e] that drew them. They are raw only between runTrials
// and finishCalculation: finishing writes each rank's rounded mean and
// percentage over trials 1 and 2. RunCalculation with an averages argument
// takes them at that point.
// Throws std::invalid_argument for an unknown experiment, a trial count,
// rank or station count outside the store's limits, or a count that the
// availabilities cannot give.
std::vector<RankAverage> rankAverages(const ExperimentStore &store, int e);

} // namespace netrel
