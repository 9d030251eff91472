#pragma once

#include "model/experimentstore.h"

#include <memory>
#include <utility>
#include <vector>

namespace netrel {

// Experiment 1 given by its availabilities alone: pairs without a link hold
// -1, as ComputeAvailabilities leaves them.
std::unique_ptr<ExperimentStore> availabilityNetwork(int n,
                                                     const std::vector<std::pair<int, int>> &links,
                                                     const std::vector<double> &availability);

// links of the n(n-1)/2 pairs of n stations, chosen by seed, with two-decimal
// availabilities as the calculation stores them, the sure 0 and 1 included.
std::unique_ptr<ExperimentStore> randomNetwork(int n, int links, unsigned seed);

// One row of the tables that compare with the enumeration: a random network
// and the rank to check it at.
struct RandomNetworkCase
{
    int stations;
    int links;
    int rank;
    unsigned seed;
};

// Every pair of n stations linked with availability p.
std::unique_ptr<ExperimentStore> fullMeshNetwork(int n, double p);

} // namespace netrel
