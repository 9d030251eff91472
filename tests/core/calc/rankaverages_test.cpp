// The unrounded averages of the trial counts and their 95 % intervals.
#include "calc/calculation.h"
#include "calc/rankaverages.h"
#include "calc/uniformrandom.h"
#include "common/rounding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace netrel {
namespace {

TEST(RankAverages, WorkedByHand)
{
    struct Case
    {
        const char *name;
        int stations;
        std::vector<int> counts; // of one rank, trials 1..K
        double average;
        double low;
        double high;
    };
    // s is the sample standard deviation (divided by K - 1); half width
    // 1.96 s / sqrt(K).
    const Case cases[] = {
        // s = sqrt(2), half width 1.96.
        {"two trials", 3, {2, 4}, 3.0, 1.04, 4.96},
        // s = 3, half width 2.94, the top clipped to n(n-1) = 6.
        {"clipped above", 3, {0, 6, 6, 6}, 4.5, 1.56, 6.0},
        // s = 1, half width 0.98, the bottom clipped to 0.
        {"clipped below", 3, {0, 0, 0, 2}, 0.5, 0.0, 1.48},
        {"no spread", 4, {6, 6, 6}, 6.0, 6.0, 6.0},
        // A single trial tells nothing about the spread.
        {"one trial", 4, {5}, 5.0, 0.0, 12.0},
        {"one trial of ten stations", 10, {0}, 0.0, 0.0, 90.0},
        // s = sqrt(10 / 3) with the mean in trial 1 larger than the rest.
        {"largest first",
         5,
         {9, 5, 7, 3},
         6.0,
         6.0 - 1.96 * std::sqrt(20.0 / 3) / 2,
         6.0 + 1.96 * std::sqrt(20.0 / 3) / 2},
    };
    for (const Case &c : cases) {
        auto store = std::make_unique<ExperimentStore>();
        const int K = static_cast<int>(c.counts.size());
        store->StationCount[2] = c.stations;
        store->TrialCount[2] = K;
        store->PathRank[2] = 2;
        for (int k = 1; k <= K; ++k) {
            store->ConnectionCounts[2][1][k] = c.counts[static_cast<std::size_t>(k - 1)];
            store->ConnectionCounts[2][2][k] = 1; // a second rank, not mixed in
        }
        const auto averages = rankAverages(*store, 2);
        ASSERT_EQ(averages.size(), 2u) << c.name;
        EXPECT_NEAR(averages[0].average, c.average, 1e-12) << c.name;
        EXPECT_NEAR(averages[0].low, c.low, 1e-12) << c.name;
        EXPECT_NEAR(averages[0].high, c.high, 1e-12) << c.name;
        EXPECT_EQ(averages[1].average, 1.0) << c.name;
    }
}

TEST(RankAverages, RefusesCountsOutsideTheStoreLimits)
{
    struct Case
    {
        int experiment;
        int stations;
        int trials;
        int rank;
        const char *expected;
    };
    const Case cases[] = {
        {0, 3, 10, 2, "experiment 0 is outside 1..4"},
        {1, 11, 10, 2, "station count 11 is outside 0..10"},
        {1, 3, 0, 2, "trial count 0 is outside 1..500"},
        {1, 3, 501, 2, "trial count 501 is outside 1..500"},
        {1, 3, 10, -1, "path rank -1 is outside 0..20"},
        {1, 3, 10, 21, "path rank 21 is outside 0..20"},
    };
    for (const Case &c : cases) {
        auto store = std::make_unique<ExperimentStore>();
        store->StationCount[1] = c.stations;
        store->TrialCount[1] = c.trials;
        store->PathRank[1] = c.rank;
        try {
            rankAverages(*store, c.experiment);
            ADD_FAILURE() << c.expected << ": no error";
        } catch (const std::invalid_argument &error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what();
        }
    }
}

TEST(RankAverages, TheCalculationTakesThemFromTheRawCounts)
{
    auto store = std::make_unique<ExperimentStore>();
    const int positions[][2] = {{100, 100}, {400, 100}, {400, 400}, {100, 400}, {250, 250}};
    for (const auto &p : positions)
        addStation(*store, 1, p[0], p[1]);
    const int links[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {3, 5}};
    for (const auto &l : links)
        addLink(*store, 1, l[0], l[1]);
    const int K = 40;
    const int R = 4;

    // The same trials once more, stopped before the means are written.
    auto raw = std::make_unique<ExperimentStore>(*store);
    UniformRandom first;
    first.setFixedSeed(77);
    prepareCalculation(*raw, 1, 0.5, K, R, first);
    runTrials(*raw, 1, first);

    UniformRandom second;
    second.setFixedSeed(77);
    std::vector<RankAverage> averages{{1, 2, 3}};
    ASSERT_EQ(RunCalculation(*store, 1, 0.5, K, R, second, averages), CalculationOutcome::Done);
    ASSERT_EQ(averages.size(), static_cast<std::size_t>(R));
    for (int r = 1; r <= R; ++r) {
        double sum = 0;
        for (int k = 1; k <= K; ++k)
            sum += raw->ConnectionCounts[1][r][k];
        const RankAverage &a = averages[static_cast<std::size_t>(r - 1)];
        EXPECT_DOUBLE_EQ(a.average, sum / K) << "rank " << r;
        // The stored mean is this average rounded.
        EXPECT_EQ(store->ConnectionCounts[1][r][1], roundHalfEven(a.average)) << "rank " << r;
        EXPECT_LE(a.low, a.average);
        EXPECT_GE(a.high, a.average);
        EXPECT_LT(a.high - a.low, 20.0) << "rank " << r; // not the whole [0, 20]
    }

    // A refused calculation leaves no averages of an earlier one behind.
    store->PointCount[1] = MaxPoints;
    for (int p = 1; p <= MaxPoints; ++p)
        store->PointCoefficient[1][p] = p / 1000.0;
    EXPECT_EQ(RunCalculation(*store, 1, 0.5, K, R, second, averages),
              CalculationOutcome::SeriesFull);
    EXPECT_TRUE(averages.empty());
}

} // namespace
} // namespace netrel
