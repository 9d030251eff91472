#pragma once

#include "model/experimentstore.h"

#include <cstdint>

namespace netrel {

// The network of an experiment's last calculation, beside the plan the
// editor may have changed since. The exploration window, the report and a
// teacher's check show a result with the network that made it.

// Records experiment e's present plan as the calculated network.
void keepCalculatedNetwork(ExperimentStore &store, int e);

// True when e was calculated on a recorded network that differs from its
// present plan (stations, their places or links).
bool planChangedSinceCalculation(const ExperimentStore &store, int e);

// A short mark of e's calculated network (stations, places, links): equal
// networks give equal marks, so a point of the series can be told to belong
// to the network a file records. FNV-1a, the same on every platform.
std::uint64_t calculatedNetworkMark(const ExperimentStore &store, int e);

// A copy of the store whose experiment e has the network of its last
// calculation as its plan; the store as it is when that network is unknown.
ExperimentStore withCalculatedNetwork(const ExperimentStore &store, int e);

} // namespace netrel
