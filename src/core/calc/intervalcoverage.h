#pragma once

#include "calc/countrange.h"
#include "model/experimentstore.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace netrel {

// What "95 %" promises, shown by doing it: an experiment's last calculation
// repeated with other seeds, each repetition's 95 % interval of the mean at
// the calculation's rank, and how many of them hold the exact value.
struct IntervalCoverage
{
    int rank = 0;
    int trials = 0;
    // The exact expected count at that rank, the line the intervals aim at.
    double exact = 0.0;
    // The counts one trial can give; every interval lies inside.
    CountRange range;
    // One per repetition done, in order; repetition i drew its trials from
    // the seed firstSeed + i - 1.
    std::vector<RankAverage> intervals;
    std::uint64_t firstSeed = 0;
    // Intervals with low <= exact <= high.
    int holding = 0;
    // Fewer repetitions than asked for: stopped on the way.
    bool stopped = false;
};

// The seed of the first repetition for a calculation that started from
// `seed`: the next one, so that no repetition is the calculation itself.
std::uint64_t firstCoverageSeed(std::uint64_t calculationSeed);

// Repeats experiment e's last calculation of the store (its stations,
// availabilities, trials and rank) `repetitions` times with the seeds
// firstSeed, firstSeed + 1, ... The trials are drawn as the calculation draws
// them, so netrel-calc --seed S gives repetition i's trials with S =
// firstSeed + i - 1. `keepGoing(done)` is asked after every repetition;
// false stops there. Throws std::invalid_argument for an experiment that
// cannot be calculated exactly or whose counts are not set (no stations,
// rank 0, no trials) and for repetitions below 1.
IntervalCoverage intervalCoverage(const ExperimentStore &store, int e, std::uint64_t firstSeed,
                                  int repetitions, const std::function<bool(int)> &keepGoing = {});

} // namespace netrel
