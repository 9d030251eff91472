// The means of the random trials against the exact expectation.
#include "calc/calculation.h"
#include "calc/exactconnectivity.h"
#include "calc/uniformrandom.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace netrel {
namespace {

struct Network
{
    std::unique_ptr<ExperimentStore> store = std::make_unique<ExperimentStore>();
};

Network randomNetwork(std::mt19937 &gen, int fewest = 3, int most = 7)
{
    Network network;
    auto &store = *network.store;
    const int n = std::uniform_int_distribution<int>(fewest, most)(gen);
    std::uniform_int_distribution<int> x(1, PlanWidth);
    std::uniform_int_distribution<int> y(1, PlanHeight);
    for (int k = 1; k <= n; ++k)
        addStation(store, 1, x(gen), y(gen));
    // A ring keeps every station in play, chords make it interesting.
    for (int k = 1; k <= n; ++k)
        addLink(store, 1, k, k % n + 1);
    std::bernoulli_distribution chord(0.3);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 2; j <= n; ++j)
            if (chord(gen))
                addLink(store, 1, i, j);
    return network;
}

// True when every rank's mean lies within the rounding plus five standard
// errors of the exact expectation. The standard deviation comes from the raw
// counts of trials 3..K, which the calculation leaves in place.
bool meansAgree(const ExperimentStore &store, const std::vector<double> &exact, std::string &why)
{
    const int K = store.TrialCount[1];
    for (int r = 1; r <= store.PathRank[1]; ++r) {
        double sum = 0;
        double squares = 0;
        for (int k = 3; k <= K; ++k) {
            sum += store.ConnectionCounts[1][r][k];
            squares += double(store.ConnectionCounts[1][r][k]) * store.ConnectionCounts[1][r][k];
        }
        const double m = sum / (K - 2);
        const double sd = std::sqrt(std::max(0.0, squares / (K - 2) - m * m));
        const double bound = 0.5 + 5.0 * std::max(sd, 0.5) / std::sqrt(double(K));
        const double mean = store.ConnectionCounts[1][r][1];
        const double expected = exact[static_cast<std::size_t>(r - 1)];
        if (std::fabs(mean - expected) > bound) {
            why = "rank " + std::to_string(r) + ": mean " + std::to_string(mean) + ", exact " +
                  std::to_string(expected) + ", bound " + std::to_string(bound);
            return false;
        }
    }
    return true;
}

TEST(Statistics, MeansOf500TrialsMatchTheExactExpectation)
{
    std::mt19937 gen(2026);
    for (int round = 0; round < 12; ++round) {
        Network network = randomNetwork(gen);
        auto &store = *network.store;
        const int n = store.StationCount[1];
        const double q = std::uniform_int_distribution<int>(30, 95)(gen) / 100.0;
        UniformRandom random;
        random.setFixedSeed(static_cast<std::uint64_t>(1000 + round));
        ASSERT_EQ(RunCalculation(store, 1, q, 500, n - 1, random), CalculationOutcome::Done);
        const auto exact = exactConnectedPairs(store, 1, n - 1);
        ASSERT_EQ(exact.size(), static_cast<std::size_t>(n - 1));
        std::string why;
        EXPECT_TRUE(meansAgree(store, exact, why)) << "network " << round << ": " << why;
    }
}

TEST(Statistics, AWrongAvailabilityIsCaught)
{
    // Treating every link as a 100 km section (availability q itself) instead
    // of q^(D/100): the check must notice on each of these networks.
    std::mt19937 gen(31);
    for (int round = 0; round < 5; ++round) {
        Network network = randomNetwork(gen);
        auto &store = *network.store;
        const int n = store.StationCount[1];
        const double q = 0.5;
        UniformRandom random;
        random.setFixedSeed(static_cast<std::uint64_t>(round));
        prepareCalculation(store, 1, q, 500, n - 1, random);
        const auto exact = exactConnectedPairs(store, 1, n - 1);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (store.AvailabilityMatrix[1][i][j] != -1.0)
                    store.AvailabilityMatrix[1][i][j] = q;
        runTrials(store, 1, random);
        finishCalculation(store, 1);
        std::string why;
        EXPECT_FALSE(meansAgree(store, exact, why)) << "network " << round;
    }
}

TEST(Statistics, ExactCountsOfSmallCases)
{
    auto store = std::make_unique<ExperimentStore>();
    // Chain 1-2-3 with availabilities a and b: rank 1 expects 2a + 2b,
    // rank 2 adds the pair 1-3 in both directions with probability ab.
    addStation(*store, 1, 100, 100);
    addStation(*store, 1, 300, 100);
    addStation(*store, 1, 500, 100);
    addLink(*store, 1, 1, 2);
    addLink(*store, 1, 2, 3);
    store->StationCount[1] = 3;
    store->AvailabilityMatrix[1][1][2] = store->AvailabilityMatrix[1][2][1] = 0.8;
    store->AvailabilityMatrix[1][2][3] = store->AvailabilityMatrix[1][3][2] = 0.5;
    store->AvailabilityMatrix[1][1][3] = store->AvailabilityMatrix[1][3][1] = -1.0;
    for (int i = 1; i <= 3; ++i)
        store->AvailabilityMatrix[1][i][i] = -1.0;
    const auto exact = exactConnectedPairs(*store, 1, 2);
    ASSERT_EQ(exact.size(), 2u);
    EXPECT_NEAR(exact[0], 2 * 0.8 + 2 * 0.5, 1e-12);
    EXPECT_NEAR(exact[1], 2 * 0.8 + 2 * 0.5 + 2 * 0.4, 1e-12);
}

TEST(Statistics, NinetyFivePercentIntervalsHoldTheExactValueAsOftenAsTheyShould)
{
    // 100 trials per calculation, every rank of networks of 4 to 10
    // stations. Too narrow an interval (s / K instead of s / sqrt(K), one
    // standard error instead of 1.96) or one around the wrong centre drops the
    // share well below 88 %; the whole range every time would lift it to 100 %.
    // Coefficients up to 0.5 keep the counts off n(n-1): where nearly every
    // trial joins all pairs, 100 trials often show no spread at all and the
    // interval shrinks to a point beside the exact value.
    std::mt19937 gen(4242);
    int intervals = 0;
    int inside = 0;
    for (int round = 0; round < 90; ++round) {
        Network network = randomNetwork(gen, 4, 10);
        auto &store = *network.store;
        const int n = store.StationCount[1];
        const double q = std::uniform_int_distribution<int>(10, 50)(gen) / 100.0;
        UniformRandom random;
        random.setFixedSeed(static_cast<std::uint64_t>(5000 + round));
        std::vector<RankAverage> averages;
        ASSERT_EQ(RunCalculation(store, 1, q, 100, n - 1, random, averages),
                  CalculationOutcome::Done);
        const auto exact = exactConnectedPairs(store, 1, n - 1);
        ASSERT_EQ(averages.size(), exact.size());
        for (std::size_t r = 0; r < exact.size(); ++r) {
            ++intervals;
            inside += averages[r].low - 1e-9 <= exact[r] && exact[r] <= averages[r].high + 1e-9;
        }
    }
    ASSERT_GE(intervals, 400);
    const double share = double(inside) / intervals;
    EXPECT_GE(share, 0.88) << inside << " of " << intervals;
    EXPECT_LE(share, 0.99) << inside << " of " << intervals;
}

} // namespace
} // namespace netrel
