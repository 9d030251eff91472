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

std::vector<RankAverage> rankAverages(const ExperimentStore &store, int e)
{
    checkRange(e, 1, ExperimentCount, "experiment");
    const int n = store.StationCount[e];
    const int K = store.TrialCount[e];
    const int R = store.PathRank[e];
    checkRange(n, 0, MaxStations, "station count");
    checkRange(K, 1, MaxTrials, "trial count");
    checkRange(R, 0, MaxRanks, "path rank");

    const double most = static_cast<double>(n) * (n - 1);
    std::vector<RankAverage> result;
    result.reserve(static_cast<std::size_t>(R));
    for (int r = 1; r <= R; ++r) {
        const auto &counts = store.ConnectionCounts[e][r];
        double sum = 0.0;
        for (int k = 1; k <= K; ++k)
            sum += counts[k];
        const double average = sum / K;
        RankAverage entry{average, 0.0, most};
        if (K > 1) {
            // Two passes: the squares of deviations, not the difference of
            // two large sums.
            double squares = 0.0;
            for (int k = 1; k <= K; ++k) {
                const double deviation = counts[k] - average;
                squares += deviation * deviation;
            }
            const double halfWidth = 1.96 * std::sqrt(squares / (K - 1)) / std::sqrt(double(K));
            entry.low = std::clamp(average - halfWidth, 0.0, most);
            entry.high = std::clamp(average + halfWidth, 0.0, most);
        }
        result.push_back(entry);
    }
    return result;
}

} // namespace netrel
