/*
 * Gathers one experiment's results into plain data: the calculated network's stations and links,
 * each rank's measured mean beside the exact value when it can be computed, and every chart point
 * with its percentages. Stored counts are clamped before they index the arrays.
 */
#include "calc/workresults.h"

#include "calc/exactconnectivity.h"
#include "model/calculatednetwork.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace netrel {

ExperimentResults workResults(const ExperimentStore &store, int e)
{
    if (e < 1 || e > ExperimentCount)
        throw std::invalid_argument("experiment " + std::to_string(e) + " does not exist");
    // The results belong to the network that made them, not to a plan
    // edited since.
    const NetworkPlan network = calculatedPlan(store, e);

    ExperimentResults results;
    results.experiment = e;
    results.performed = store.Performed[e];
    results.networkKnown = store.CalculatedNetwork[e].known;
    // Clamped so that a bad stored station count cannot index past x and y.
    const int n = std::clamp(int{network.stationCount}, 0, MaxStations);
    for (int k = 1; k <= n; ++k)
        results.stations.push_back({network.x[k], network.y[k]});
    // Each link is listed once, from the upper triangle only, so i < j.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (network.adjacency[i][j] != 0)
                results.links.push_back({i, j});

    // R is clamped for the loops, while results.rank keeps the stored value.
    const int R = std::clamp(int{store.PathRank[e]}, 0, MaxRanks);
    if (results.performed) {
        results.coefficient = store.LastCalculation[e].coefficient;
        results.trials = store.TrialCount[e];
        results.rank = store.PathRank[e];
        std::vector<double> exact;
        if (R > 0) {
            // On ConnectivityInputError exact stays empty, so no rank below gets an exact value
            // and holds stays false.
            try {
                exact = exactConnectedPairs(store.AvailabilityMatrix[e], network.stationCount, R);
            } catch (const ConnectivityInputError &) {
                // A network the exact calculation cannot take has no exact values.
            }
        }
        for (int r = 1; r <= R; ++r) {
            RankResult rank;
            rank.rank = r;
            rank.measured = store.Averages[e][r];
            const auto index = static_cast<std::size_t>(r - 1);
            // Guards against an exact vector shorter than R.
            if (index < exact.size()) {
                rank.exact = exact[index];
                // Compares raw doubles, so an exact value equal to either end counts as inside.
                rank.holds =
                    rank.measured.low <= exact[index] && exact[index] <= rank.measured.high;
            }
            results.ranks.push_back(rank);
        }
    }

    const int drawn = std::min(R, ShownRanks);
    const int points = std::clamp(int{store.PointCount[e]}, 0, MaxPoints);
    for (int p = 1; p <= points; ++p) {
        PointResult point;
        point.coefficient = store.PointCoefficient[e][p];
        point.inputsKnown = store.PointInputs[e][p].known;
        if (point.inputsKnown) {
            point.trials = store.PointInputs[e][p].trials;
            point.rank = store.PointInputs[e][p].rank;
        }
        // A point of a higher rank than the last calculation keeps its own
        // ranks' percentages, which the chart no longer draws.
        const int own = point.inputsKnown
                            ? std::clamp(int{store.PointInputs[e][p].ownRanks}, 0, ShownRanks)
                            : 0;
        // Example: with drawn 3 and a point whose own ranks are 5, the point keeps 5 percentages;
        // a point with unknown inputs keeps only drawn.
        for (int r = 1; r <= std::max(drawn, own); ++r)
            point.percent.push_back(store.PointPercent[e][p][r]);
        results.points.push_back(std::move(point));
    }
    return results;
}

} // namespace netrel
