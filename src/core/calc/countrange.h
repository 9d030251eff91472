#pragma once

#include "model/experimentstore.h"

#include <vector>

namespace netrel {

// The fewest and the most ordered station pairs that one random trial can
// join within a rank. Every trial's count lies in smallest..largest, and so
// do the mean and its interval.
struct CountRange
{
    int smallest = 0;
    int largest = 0;

    bool operator==(const CountRange &) const = default;
};

// For ranks 1..R, from the link availabilities as the trials read them: the
// upper triangle of the first n rows of availability, -1 where there is no
// link. A trial puts a link up when a draw from [0, 1) falls below its
// availability, so the smallest count comes from the links of availability 1
// alone and the largest from every link of availability above 0.
// Throws std::invalid_argument for n outside 0..MaxStations or R outside
// 0..MaxRanks.
std::vector<CountRange> trialCountRanges(const ValueMatrix &availability, int n, int R);

} // namespace netrel
