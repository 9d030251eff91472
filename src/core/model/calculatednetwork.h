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

// Experiment e's plan as the editor holds it now; an empty network for an
// experiment outside 1..ExperimentCount.
NetworkPlan presentPlan(const ExperimentStore &store, int e);

// The network experiment e's results belong to: that of its last
// calculation, or its present plan when that network is unknown (and for an
// experiment outside 1..ExperimentCount, an empty network). A few hundred
// bytes, where the store is hundreds of kilobytes.
NetworkPlan calculatedPlan(const ExperimentStore &store, int e);

// True when withCalculatedNetwork(store, e) would equal the store, slot for
// slot: the plan was not edited since the calculation, or that network is
// unknown. The store then shows the calculation as it is, without a copy.
bool planIsCalculatedNetwork(const ExperimentStore &store, int e);

// A copy of the store whose experiment e has the network of its last
// calculation as its plan; the store as it is when that network is unknown.
// For the calculations that take a whole store, such as the exploration's;
// the network alone is calculatedPlan.
ExperimentStore withCalculatedNetwork(const ExperimentStore &store, int e);

} // namespace netrel
