#include "calc/rankaverages.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace netrel {

namespace {

void checkRange(int value, int low, int high, const char *what)
{
    if (value < low || value > high)
        throw std::invalid_argument(std::string(what) + " " + std::to_string(value) +
                                    " is outside " + std::to_string(low) + ".." +
                                    std::to_string(high));
}

} // namespace

RankAverage averageWithInterval(std::span<const std::int32_t> counts, int mostPairs)
{
    if (counts.empty())
        throw std::invalid_argument("no trial counts to average");
    if (mostPairs < 0)
        throw std::invalid_argument("most pairs " + std::to_string(mostPairs) + " is negative");
    const double most = mostPairs;
    const double K = static_cast<double>(counts.size());
    double sum = 0.0;
    for (const std::int32_t c : counts)
        sum += c;
    const double average = sum / K;
    RankAverage entry{average, 0.0, most};
    if (counts.size() > 1) {
        // Two passes: the squares of deviations, not the difference of
        // two large sums.
        double squares = 0.0;
        for (const std::int32_t c : counts) {
            const double deviation = c - average;
            squares += deviation * deviation;
        }
        const double halfWidth = 1.96 * std::sqrt(squares / (K - 1)) / std::sqrt(K);
        entry.low = std::clamp(average - halfWidth, 0.0, most);
        entry.high = std::clamp(average + halfWidth, 0.0, most);
    }
    return entry;
}

std::vector<RankAverage> rankAverages(const ExperimentStore &store, int e)
{
    checkRange(e, 1, ExperimentCount, "experiment");
    const int n = store.StationCount[e];
    const int K = store.TrialCount[e];
    const int R = store.PathRank[e];
    checkRange(n, 0, MaxStations, "station count");
    checkRange(K, 1, MaxTrials, "trial count");
    checkRange(R, 0, MaxRanks, "path rank");

    std::vector<RankAverage> result;
    result.reserve(static_cast<std::size_t>(R));
    for (int r = 1; r <= R; ++r) {
        const auto &counts = store.ConnectionCounts[e][r];
        result.push_back(averageWithInterval(
            std::span<const std::int32_t>(&counts[1], static_cast<std::size_t>(K)), n * (n - 1)));
    }
    return result;
}

} // namespace netrel
