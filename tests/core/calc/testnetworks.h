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

// Experiment 1 drawn on the plan: stations at plan pixels, the links'
// availabilities from their lengths and coefficient q per 100 km, as the
// calculation computes them.
std::unique_ptr<ExperimentStore> plannedNetwork(const std::vector<std::pair<int, int>> &stations,
                                                const std::vector<std::pair<int, int>> &links,
                                                double q);

// Every pair of n stations linked with availability p.
std::unique_ptr<ExperimentStore> fullMeshNetwork(int n, double p);

} // namespace netrel
