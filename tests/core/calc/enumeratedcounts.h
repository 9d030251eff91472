#pragma once

#include "calc/countrange.h"
#include "model/experimentstore.h"

#include <vector>

namespace netrel {

inline constexpr int MaxEnumeratedLinks = 24;

// The oracle for the exact connectivity: the expected number of connected
// ordered pairs for ranks 1..R of experiment e, found by going through every
// state of its links (2^links of them) with the availabilities in
// AvailabilityMatrix[e]. Empty when the network has more than
// MaxEnumeratedLinks links.
std::vector<double> enumeratedExpectedCounts(const ExperimentStore &store, int e, int R);

// The same way, the probability [i-1][j-1] that station j is reached from
// station i within R hops (n x n). Empty beyond MaxEnumeratedLinks links.
std::vector<std::vector<double>> enumeratedPairProbabilities(const ExperimentStore &store, int e,
                                                             int R);

// The same way, the fewest and the most connected ordered pairs for ranks
// 1..R over the link states of non-zero probability. Empty beyond
// MaxEnumeratedLinks links.
std::vector<CountRange> enumeratedCountRanges(const ExperimentStore &store, int e, int R);

} // namespace netrel
