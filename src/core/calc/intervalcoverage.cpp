/*
 * Repeats an experiment's last calculation with consecutive seeds, replaying each repetition's
 * trials through TrialReplay and turning their connected-pair counts at the stored rank into a 95
 * % interval with averageWithInterval. Each interval is then checked against the exact expectation
 * from exactConnectedPairs. The exact value and the range of possible counts are computed once,
 * before the loop, since they do not depend on the seed. One counts buffer of K entries is
 * refilled for every repetition.
 */
#include "calc/intervalcoverage.h"

#include "calc/exactconnectivity.h"
#include "calc/rankaverages.h"
#include "calc/trialreplay.h"

#include <stdexcept>
#include <string>

namespace netrel {

std::uint64_t firstCoverageSeed(std::uint64_t calculationSeed)
{
    return calculationSeed + 1; // wraps at the top, as the seeds do
}

IntervalCoverage intervalCoverage(const ExperimentStore &store, int e, std::uint64_t firstSeed,
                                  int repetitions, const std::function<bool(int)> &keepGoing)
{
    if (e < 1 || e > ExperimentCount)
        throw std::invalid_argument("experiment " + std::to_string(e) + " does not exist");
    if (repetitions < 1)
        throw std::invalid_argument("at least one repetition is needed");
    const int R = store.PathRank[e];
    const int K = store.TrialCount[e];
    const int n = store.StationCount[e];
    // The store's counts are checked against the model limits before they size any buffer or index
    // any table.
    if (R < 1 || R > MaxRanks || K < 1 || K > MaxTrials || n < 2 || n > MaxStations)
        throw std::invalid_argument("the calculation has no counts to repeat (stations " +
                                    std::to_string(n) + ", trials " + std::to_string(K) +
                                    ", rank " + std::to_string(R) + ")");

    IntervalCoverage result;
    result.rank = R;
    result.trials = K;
    result.firstSeed = firstSeed;
    result.exact = exactConnectedPairs(store, e, R).back();
    result.range = trialCountRanges(store.AvailabilityMatrix[e], n, R).back();
    result.intervals.reserve(static_cast<std::size_t>(repetitions));
    std::vector<std::int32_t> counts(static_cast<std::size_t>(K));
    for (int i = 1; i <= repetitions; ++i) {
        const TrialReplay trials(store, e, firstSeed + static_cast<std::uint64_t>(i - 1));
        for (int k = 1; k <= K; ++k)
            counts[static_cast<std::size_t>(k - 1)] = trials.connectedPairs(k, R);
        const RankAverage interval = averageWithInterval(counts, result.range);
        result.intervals.push_back(interval);
        // Both bounds are inclusive, so an interval whose end equals the exact value still counts
        // as holding.
        if (interval.low <= result.exact && result.exact <= interval.high)
            ++result.holding;
        // Stopping at the final repetition leaves stopped false: with repetitions 3 and keepGoing
        // false at i = 3, every asked-for interval was done.
        if (keepGoing && !keepGoing(i)) {
            result.stopped = i < repetitions;
            break;
        }
    }
    return result;
}

} // namespace netrel
