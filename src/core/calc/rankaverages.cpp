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

RankAverage averageWithInterval(std::span<const std::int32_t> counts, CountRange range)
{
    if (counts.empty())
        throw std::invalid_argument("no trial counts to average");
    const std::string rangeText =
        std::to_string(range.smallest) + ".." + std::to_string(range.largest);
    if (range.smallest < 0 || range.largest < range.smallest)
        throw std::invalid_argument("count range " + rangeText + " is not a range of counts");
    const double smallest = range.smallest;
    const double largest = range.largest;
    const double K = static_cast<double>(counts.size());
    double sum = 0.0;
    for (const std::int32_t c : counts) {
        if (c < range.smallest || c > range.largest)
            throw std::invalid_argument("trial count " + std::to_string(c) + " is outside " +
                                        rangeText);
        sum += c;
    }
    const double average = sum / K;
    // One trial shows nothing of the spread; a single possible count is
    // certain.
    if (range.largest == range.smallest)
        return {average, average, average};
    if (counts.size() == 1)
        return {average, smallest, largest};

    // Bayesian bootstrap: the mean is a Dirichlet-weighted sum of the trials
    // and of two pseudo-trials, weight 1/2 each, at the ends of the range.
    // Near full connectivity the trials may all agree; the pseudo-trials keep
    // in view the rare bad trial that they may not have met. Put at the
    // counts a trial can actually give, they keep the interval inside them.
    // For counts at the two ends this is exactly the Jeffreys interval. The
    // weighted mean's distribution is taken as the beta of the same mean and
    // variance over the range, which keeps its skew at the ends.
    constexpr double PseudoWeight = 0.5;
    const double span = largest - smallest;
    const double weight = K + 2.0 * PseudoWeight;
    // From the smallest count up, so that the range starts at 0.
    const double centre = (sum - K * smallest + PseudoWeight * span) / weight;
    // Two passes: the squares of deviations, not the difference of two large
    // sums.
    double squares = PseudoWeight * (centre * centre + (span - centre) * (span - centre));
    for (const std::int32_t c : counts) {
        const double deviation = (c - smallest) - centre;
        squares += deviation * deviation;
    }
    const double share = centre / span;
    const double variance = squares / (weight * (weight + 1.0)) / (span * span);
    // The pseudo-trials keep the variance above zero and below
    // share (1 - share) / (weight + 1), so both shapes are positive.
    const double shapes = share * (1.0 - share) / variance - 1.0;
    const double a = share * shapes;
    const double b = (1.0 - share) * shapes;
    // The trials' own mean always lies inside: with no spread at all it is
    // the exact value of a network whose links never fail.
    const double low = std::min(smallest + betaQuantile(a, b, 0.025) * span, average);
    const double high = std::max(smallest + betaQuantile(a, b, 0.975) * span, average);
    return {average, std::clamp(low, smallest, largest), std::clamp(high, smallest, largest)};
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

    const std::vector<CountRange> ranges = trialCountRanges(store.AvailabilityMatrix[e], n, R);
    std::vector<RankAverage> result;
    result.reserve(static_cast<std::size_t>(R));
    for (int r = 1; r <= R; ++r) {
        const auto &counts = store.ConnectionCounts[e][r];
        result.push_back(averageWithInterval(
            std::span<const std::int32_t>(&counts[1], static_cast<std::size_t>(K)),
            ranges[static_cast<std::size_t>(r - 1)]));
    }
    return result;
}

} // namespace netrel
