// The unrounded averages of the trial counts and their 95 % intervals.
#include "calc/betadistribution.h"
#include "calc/calculation.h"
#include "calc/rankaverages.h"
#include "calc/uniformrandom.h"
#include "common/rounding.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace netrel {
namespace {

RankAverage ofCounts(const std::vector<std::int32_t> &counts, int most)
{
    return averageWithInterval(counts, most);
}

std::vector<std::int32_t> twoValued(int atTop, int atBottom, int most)
{
    std::vector<std::int32_t> counts(static_cast<std::size_t>(atTop), most);
    counts.insert(counts.end(), static_cast<std::size_t>(atBottom), 0);
    return counts;
}

TEST(AverageWithInterval, CountsAtTheEndsGiveTheJeffreysInterval)
{
    // Trials that join every pair or none are a proportion times n(n-1);
    // the interval is then Jeffreys' one, the quantiles of
    // Beta(S + 1/2, F + 1/2), with the end at 0 or 1 when S or F is 0.
    const struct
    {
        int most;
        int atTop;
        int atBottom;
    } cases[] = {{6, 3, 1}, {90, 10, 20}, {2, 99, 1}, {20, 250, 250}, {12, 0, 30}, {12, 30, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.atTop) + " of " + std::to_string(c.atTop + c.atBottom));
        const RankAverage a = ofCounts(twoValued(c.atTop, c.atBottom, c.most), c.most);
        const double S = c.atTop + 0.5;
        const double F = c.atBottom + 0.5;
        EXPECT_NEAR(a.average, c.most * double(c.atTop) / (c.atTop + c.atBottom), 1e-12);
        EXPECT_NEAR(a.low, c.atTop == 0 ? 0.0 : c.most * betaQuantile(S, F, 0.025), 1e-9);
        EXPECT_NEAR(a.high, c.atBottom == 0 ? c.most : c.most * betaQuantile(S, F, 0.975), 1e-9);
    }
}

TEST(AverageWithInterval, MirroredCountsGiveTheMirroredInterval)
{
    // Counting the pairs not joined instead of those joined turns the
    // interval over: nothing favours one end of the range.
    const std::vector<std::vector<std::int32_t>> samples = {
        {12, 12, 12, 12, 10, 12, 12, 12, 12, 12, 12, 12}, {3, 9, 4, 4}, {0, 0, 1, 0, 0}};
    for (const auto &counts : samples) {
        std::vector<std::int32_t> mirrored;
        for (const std::int32_t c : counts)
            mirrored.push_back(12 - c);
        const RankAverage a = ofCounts(counts, 12);
        const RankAverage m = ofCounts(mirrored, 12);
        EXPECT_NEAR(a.average, 12 - m.average, 1e-12);
        EXPECT_NEAR(a.low, 12 - m.high, 1e-9);
        EXPECT_NEAR(a.high, 12 - m.low, 1e-9);
        EXPECT_LT(a.low, a.average);
        EXPECT_GT(a.high, a.average);
    }
}

TEST(AverageWithInterval, SteadyCountsKeepTheirValueInside)
{
    // A network whose links never fail gives the same count every trial;
    // that count is then the exact value, and the interval must hold it.
    for (const int K : {2, 30, 500}) {
        for (const int c : {0, 5, 12}) {
            SCOPED_TRACE(std::to_string(c) + " in each of " + std::to_string(K) + " trials");
            const RankAverage a =
                ofCounts(std::vector<std::int32_t>(static_cast<std::size_t>(K), c), 12);
            EXPECT_EQ(a.average, c);
            EXPECT_LE(a.low, c);
            EXPECT_GE(a.high, c);
            EXPECT_EQ(a.low == 0.0, c == 0);
            EXPECT_EQ(a.high == 12.0, c == 12);
        }
    }
    // More agreeing trials, a narrower interval.
    const auto width = [](int K) {
        const RankAverage a =
            ofCounts(std::vector<std::int32_t>(static_cast<std::size_t>(K), 12), 12);
        return a.high - a.low;
    };
    EXPECT_LT(width(500), width(100));
    EXPECT_LT(width(100), width(30));
    EXPECT_LT(width(30), 12.0 / 2);
}

TEST(AverageWithInterval, WellSpreadCountsGiveAboutTheNormalInterval)
{
    // Far from the ends and over many trials the mean is close to normal;
    // the interval must then be the familiar mean -/+ 1.96 s / sqrt(K).
    std::vector<std::int32_t> counts;
    for (int k = 0; k < 500; ++k)
        counts.push_back(30 + (k * 7) % 31);
    double sum = 0;
    for (const std::int32_t c : counts)
        sum += c;
    const double mean = sum / 500;
    double squares = 0;
    for (const std::int32_t c : counts)
        squares += (c - mean) * (c - mean);
    const double halfWidth = 1.96 * std::sqrt(squares / 499) / std::sqrt(500.0);
    const RankAverage a = ofCounts(counts, 90);
    EXPECT_DOUBLE_EQ(a.average, mean);
    EXPECT_NEAR(a.low, mean - halfWidth, 0.03 * halfWidth);
    EXPECT_NEAR(a.high, mean + halfWidth, 0.03 * halfWidth);
}

TEST(AverageWithInterval, OneTrialOrNoPairs)
{
    // One trial shows no spread: the whole range. Without pairs the count
    // is 0 for sure.
    const RankAverage one = ofCounts({5}, 12);
    EXPECT_EQ(one, (RankAverage{5.0, 0.0, 12.0}));
    const RankAverage none = ofCounts({0, 0, 0}, 0);
    EXPECT_EQ(none, (RankAverage{0.0, 0.0, 0.0}));
}

TEST(AverageWithInterval, RefusesCountsNoCalculationGives)
{
    const struct
    {
        std::vector<std::int32_t> counts;
        int most;
        const char *expected;
    } cases[] = {
        {{}, 12, "no trial counts"},
        {{1, 2}, -2, "most pairs -2 is negative"},
        {{1, 13}, 12, "trial count 13 is outside 0..12"},
        {{-1, 2}, 12, "trial count -1 is outside 0..12"},
    };
    for (const auto &c : cases) {
        try {
            averageWithInterval(c.counts, c.most);
            ADD_FAILURE() << c.expected << ": no error";
        } catch (const std::invalid_argument &error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what();
        }
    }
}

TEST(RankAverages, EachRankFromItsOwnTrials)
{
    auto store = std::make_unique<ExperimentStore>();
    const int K = 6;
    store->StationCount[2] = 4;
    store->TrialCount[2] = K;
    store->PathRank[2] = 2;
    const std::vector<std::int32_t> first = {12, 10, 12, 12, 6, 12};
    const std::vector<std::int32_t> second = {1, 0, 0, 3, 0, 0};
    for (int k = 1; k <= K; ++k) {
        store->ConnectionCounts[2][1][k] = first[static_cast<std::size_t>(k - 1)];
        store->ConnectionCounts[2][2][k] = second[static_cast<std::size_t>(k - 1)];
        store->ConnectionCounts[2][3][k] = 7; // above the rank, not read
    }
    store->ConnectionCounts[2][1][K + 1] = 5; // beyond the trials, not read
    const auto averages = rankAverages(*store, 2);
    ASSERT_EQ(averages.size(), 2u);
    EXPECT_EQ(averages[0], ofCounts(first, 12));
    EXPECT_EQ(averages[1], ofCounts(second, 12));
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
