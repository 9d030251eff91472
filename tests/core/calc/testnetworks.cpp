/*
 * Build a heap-allocated ExperimentStore whose experiment 1 holds a ready network for the
 * calculation tests. availabilityNetwork writes the adjacency and availability matrices directly,
 * and both randomNetwork and fullMeshNetwork only build a pair list and availabilities to hand to
 * it. plannedNetwork instead places stations at pixel coordinates and lets ComputeDistances and
 * then ComputeAvailabilities derive the values, just as a calculation does.
 */
#include "testnetworks.h"

#include "calc/calculation.h"

#include <algorithm>
#include <random>

namespace netrel {

std::unique_ptr<ExperimentStore> availabilityNetwork(int n,
                                                     const std::vector<std::pair<int, int>> &links,
                                                     const std::vector<double> &availability)
{
    auto store = std::make_unique<ExperimentStore>();
    store->StationCount[1] = n;
    // The whole 10×10 matrix is set to -1 first, so the diagonal and every pair left out of links
    // keep -1.
    for (int i = 1; i <= MaxStations; ++i)
        for (int j = 1; j <= MaxStations; ++j)
            store->AvailabilityMatrix[1][i][j] = -1.0;
    // links[k] takes availability[k], so availability needs at least links.size() entries.
    for (std::size_t k = 0; k < links.size(); ++k) {
        const auto [i, j] = links[k];
        // Both directions are written, so the matrices stay symmetric.
        store->AdjacencyMatrix[1][i][j] = store->AdjacencyMatrix[1][j][i] = 1;
        store->AvailabilityMatrix[1][i][j] = store->AvailabilityMatrix[1][j][i] = availability[k];
    }
    return store;
}

std::unique_ptr<ExperimentStore> randomNetwork(int n, int links, unsigned seed)
{
    // The same seed gives the same choice of pairs and the same availabilities.
    std::mt19937 gen(seed);
    std::vector<std::pair<int, int>> pairs;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            pairs.emplace_back(i, j);
    std::shuffle(pairs.begin(), pairs.end(), gen);
    // After the shuffle, the first links pairs are the chosen ones.
    pairs.resize(static_cast<std::size_t>(links));
    std::uniform_int_distribution<int> hundredths(0, 100);
    std::vector<double> availability;
    for (std::size_t k = 0; k < pairs.size(); ++k)
        availability.push_back(hundredths(gen) * 0.01);
    return availabilityNetwork(n, pairs, availability);
}

std::unique_ptr<ExperimentStore> plannedNetwork(const std::vector<std::pair<int, int>> &stations,
                                                const std::vector<std::pair<int, int>> &links,
                                                double q)
{
    auto store = std::make_unique<ExperimentStore>();
    const int n = static_cast<int>(stations.size());
    store->StationCount[1] = n;
    for (int k = 1; k <= n; ++k) {
        // Stations are numbered from 1, while the vector is indexed from 0.
        store->StationX[1][k] = stations[static_cast<std::size_t>(k - 1)].first;
        store->StationY[1][k] = stations[static_cast<std::size_t>(k - 1)].second;
    }
    for (const auto &[i, j] : links)
        store->AdjacencyMatrix[1][i][j] = store->AdjacencyMatrix[1][j][i] = 1;
    store->Availability100 = q;
    // Distances must exist before availabilities, which are derived from them and from
    // Availability100.
    ComputeDistances(*store, 1);
    ComputeAvailabilities(*store, 1);
    return store;
}

std::unique_ptr<ExperimentStore> fullMeshNetwork(int n, double p)
{
    std::vector<std::pair<int, int>> links;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            links.emplace_back(i, j);
    return availabilityNetwork(n, links, std::vector<double>(links.size(), p));
}

} // namespace netrel
