#include "calc/rankaverages.h"

#include "calc/betadistribution.h"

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
    for (const std::int32_t c : counts) {
        if (c < 0 || c > mostPairs)
            throw std::invalid_argument("trial count " + std::to_string(c) + " is outside 0.." +
                                        std::to_string(mostPairs));
        sum += c;
    }
    const double average = sum / K;
    // One trial shows nothing of the spread; no pairs, nothing to estimate.
    if (counts.size() == 1 || mostPairs == 0)
        return {average, mostPairs == 0 ? average : 0.0, mostPairs == 0 ? average : most};

    // Bayesian bootstrap: the mean is a Dirichlet-weighted sum of the trials
    // and of two pseudo-trials, weight 1/2 each, at 0 and n(n-1). Near full
    // connectivity the trials may all agree; the pseudo-trials keep in view
    // the rare bad trial that they may not have met. For 0/1 data this is
    // exactly the Jeffreys interval. The weighted mean's distribution is taken
    // as the beta of the same mean and variance, which keeps its skew at the
    // ends of the range.
    constexpr double PseudoWeight = 0.5;
    const double weight = K + 2.0 * PseudoWeight;
    const double centre = (sum + PseudoWeight * most) / weight;
    // Two passes: the squares of deviations, not the difference of two large
    // sums.
    double squares = PseudoWeight * (centre * centre + (most - centre) * (most - centre));
    for (const std::int32_t c : counts) {
        const double deviation = c - centre;
        squares += deviation * deviation;
    }
    const double share = centre / most;
    const double variance = squares / (weight * (weight + 1.0)) / (most * most);
    // The pseudo-trials keep the variance above zero and below
    // share (1 - share) / (weight + 1), so both shapes are positive.
    const double shapes = share * (1.0 - share) / variance - 1.0;
    const double a = share * shapes;
    const double b = (1.0 - share) * shapes;
    // The trials' own mean always lies inside: with no spread at all it is
    // the exact value of a network whose links never fail.
    const double low = std::min(betaQuantile(a, b, 0.025) * most, average);
    const double high = std::max(betaQuantile(a, b, 0.975) * most, average);
    return {average, std::clamp(low, 0.0, most), std::clamp(high, 0.0, most)};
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
