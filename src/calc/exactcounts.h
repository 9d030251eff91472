#pragma once

#include "model/experimentstore.h"

#include <vector>

namespace netrel {

inline constexpr int MaxExactLinks = 24;

// The exact expected number of connected ordered pairs for ranks 1..R of
// experiment e, by going through every state of its links with the
// availabilities already in AvailabilityMatrix[e]. Empty when the network has
// more than MaxExactLinks links.
std::vector<double> exactExpectedCounts(const ExperimentStore &store, int e, int R);

} // namespace netrel
