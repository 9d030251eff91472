// The unrounded averages of the trial counts and their 95 % intervals.
#include "calc/betadistribution.h"
#include "calc/calculation.h"
#include "calc/rankaverages.h"
#include "calc/uniformrandom.h"
#include "common/rounding.h"
#include "testnetworks.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace netrel {
namespace {

// Counts of a network that can join anything from none to all `most` pairs.
RankAverage ofCounts(const std::vector<std::int32_t> &counts, int most)
{
    return averageWithInterval(counts, CountRange{0, most});
}

std::vector<std::int32_t> twoValued(int atTop, int atBottom, CountRange range)
{
    std::vector<std::int32_t> counts(static_cast<std::size_t>(atTop), range.largest);
    counts.insert(counts.end(), static_cast<std::size_t>(atBottom), range.smallest);
    return counts;
}

TEST(AverageWithInterval, CountsAtTheEndsGiveTheJeffreysInterval)
{
    // Trials at the two ends of the range are a proportion of its span; the
    // interval is then Jeffreys' one, the quantiles of Beta(S + 1/2, F + 1/2)
    // laid over the range, with its end when S or F is 0.
    const struct
    {
        CountRange range;
        int atTop;
        int atBottom;
    } cases[] = {{{0, 6}, 3, 1},    {{0, 90}, 10, 20}, {{0, 2}, 99, 1}, {{0, 20}, 250, 250},
                 {{0, 12}, 0, 30},  {{0, 12}, 30, 0},  {{4, 6}, 3, 1},  {{18, 90}, 10, 20},
                 {{10, 12}, 30, 0}, {{2, 8}, 0, 30},   {{1, 2}, 99, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.atTop) + " of " + std::to_string(c.atTop + c.atBottom) +
                     " in " + std::to_string(c.range.smallest) + ".." +
                     std::to_string(c.range.largest));
        const RankAverage a = averageWithInterval(twoValued(c.atTop, c.atBottom, c.range), c.range);
        const double S = c.atTop + 0.5;
        const double F = c.atBottom + 0.5;
        const double low = c.range.smallest;
        const double span = c.range.largest - low;
        EXPECT_NEAR(a.average, low + span * double(c.atTop) / (c.atTop + c.atBottom), 1e-12);
        EXPECT_NEAR(a.low, c.atTop == 0 ? low : low + span * betaQuantile(S, F, 0.025), 1e-9);
        EXPECT_NEAR(a.high,
                    c.atBottom == 0 ? c.range.largest : low + span * betaQuantile(S, F, 0.975),
                    1e-9);
    }
}

TEST(AverageWithInterval, MovingTheRangeMovesTheInterval)
{
    // The same trials measured from another smallest count: the interval
    // moves with them and keeps its width.
    const std::vector<std::int32_t> counts = {3, 5, 4, 6, 6, 2, 5, 6};
    const RankAverage a = averageWithInterval(counts, {2, 6});
    std::vector<std::int32_t> moved;
    for (const std::int32_t c : counts)
        moved.push_back(c + 10);
    const RankAverage m = averageWithInterval(moved, {12, 16});
    EXPECT_NEAR(m.average, a.average + 10, 1e-12);
    EXPECT_NEAR(m.low, a.low + 10, 1e-9);
    EXPECT_NEAR(m.high, a.high + 10, 1e-9);
    EXPECT_GT(a.low, 2.0);
    EXPECT_LT(a.high, 6.0);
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

TEST(AverageWithInterval, OneTrialOrOnePossibleCount)
{
    // One trial shows no spread: the whole range. A range of one count (no
    // pairs, or only sure links) leaves nothing to estimate, however many
    // trials there are.
    const struct
    {
        std::vector<std::int32_t> counts;
        CountRange range;
        RankAverage expected;
    } cases[] = {
        {{5}, {0, 12}, {5.0, 0.0, 12.0}},        {{5}, {3, 9}, {5.0, 3.0, 9.0}},
        {{4}, {4, 4}, {4.0, 4.0, 4.0}},          {{0, 0, 0}, {0, 0}, {0.0, 0.0, 0.0}},
        {{4, 4, 4, 4}, {4, 4}, {4.0, 4.0, 4.0}}, {{18, 18}, {18, 18}, {18.0, 18.0, 18.0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(averageWithInterval(c.counts, c.range), c.expected)
            << c.counts.size() << " trials in " << c.range.smallest << ".." << c.range.largest;
}

TEST(AverageWithInterval, RefusesCountsNoCalculationGives)
{
    const struct
    {
        std::vector<std::int32_t> counts;
        CountRange range;
        const char *expected;
    } cases[] = {
        {{}, {0, 12}, "no trial counts"},
        {{1, 2}, {0, -2}, "count range 0..-2 is not a range of counts"},
        {{1, 2}, {-1, 2}, "count range -1..2 is not a range of counts"},
        {{5, 5}, {6, 5}, "count range 6..5 is not a range of counts"},
        {{1, 13}, {0, 12}, "trial count 13 is outside 0..12"},
        {{-1, 2}, {0, 12}, "trial count -1 is outside 0..12"},
        {{4, 3}, {4, 12}, "trial count 3 is outside 4..12"},
        {{4, 5}, {4, 4}, "trial count 5 is outside 4..4"},
    };
    for (const auto &c : cases) {
        try {
            averageWithInterval(c.counts, c.range);
            ADD_FAILURE() << c.expected << ": no error";
        } catch (const std::invalid_argument &error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what();
        }
    }
}

TEST(RankAverages, EachRankFromItsOwnTrialsAndRange)
{
    // Four stations: 1-2 sure, 2-3, 3-4 and 1-3 uncertain, 1-4 never up. A
    // trial joins 2..8 pairs at rank 1 and 2..12 within two hops.
    const auto network =
        availabilityNetwork(4, {{1, 2}, {2, 3}, {3, 4}, {1, 3}, {1, 4}}, {1.0, 0.5, 0.5, 0.3, 0.0});
    auto store = std::make_unique<ExperimentStore>();
    const int K = 6;
    store->StationCount[2] = 4;
    store->AvailabilityMatrix[2] = network->AvailabilityMatrix[1];
    store->TrialCount[2] = K;
    store->PathRank[2] = 2;
    const std::vector<std::int32_t> first = {8, 6, 8, 8, 2, 8};
    const std::vector<std::int32_t> second = {12, 2, 6, 12, 4, 10};
    for (int k = 1; k <= K; ++k) {
        store->ConnectionCounts[2][1][k] = first[static_cast<std::size_t>(k - 1)];
        store->ConnectionCounts[2][2][k] = second[static_cast<std::size_t>(k - 1)];
        store->ConnectionCounts[2][3][k] = 70; // above the rank, not read
    }
    store->ConnectionCounts[2][1][K + 1] = 50; // beyond the trials, not read
    const auto averages = rankAverages(*store, 2);
    ASSERT_EQ(averages.size(), 2u);
    EXPECT_EQ(averages[0], averageWithInterval(first, {2, 8}));
    EXPECT_EQ(averages[1], averageWithInterval(second, {2, 12}));
    EXPECT_NE(averages[0], ofCounts(first, 12));

    // A count these availabilities cannot give is refused, not averaged.
    store->ConnectionCounts[2][1][3] = 10;
    EXPECT_THROW(rankAverages(*store, 2), std::invalid_argument);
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
    const std::vector<CountRange> ranges = trialCountRanges(store->AvailabilityMatrix[1], 5, R);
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
        const CountRange &range = ranges[static_cast<std::size_t>(r - 1)];
        EXPECT_TRUE(range.smallest <= a.low && a.high <= range.largest) << "rank " << r;
    }

    // A refused calculation leaves no averages of an earlier one behind.
    store->PointCount[1] = MaxPoints;
    for (int p = 1; p <= MaxPoints; ++p)
        store->PointCoefficient[1][p] = p / 1000.0;
    EXPECT_EQ(RunCalculation(*store, 1, 0.5, K, R, second, averages),
              CalculationOutcome::SeriesFull);
    EXPECT_TRUE(averages.empty());
}

// Networks whose intervals, with the pseudo-trials at 0 and n(n-1), went
// past what a trial can give: 7 stations and 9 links near full
// connectivity (at most 18 pairs, the high end was 18.08), and a chain of
// two sure links (always 4 pairs, the interval was 3.66 - 4.24).
TEST(RankAverages, IntervalsStayWithinWhatTheNetworkCanReach)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<int, int>> stations;
        std::vector<std::pair<int, int>> links;
        double q;
        int trials;
        CountRange range; // at rank 1
    };
    const Case cases[] = {
        {"7 stations, 9 links",
         {{100, 100}, {300, 100}, {500, 100}, {100, 300}, {300, 300}, {500, 300}, {300, 480}},
         {{1, 2}, {2, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 5}, {5, 6}, {5, 7}, {4, 7}},
         0.95,
         100,
         {0, 18}},
        {"chain of sure links",
         {{100, 100}, {150, 100}, {200, 100}},
         {{1, 2}, {2, 3}},
         0.99,
         20,
         {4, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_unique<ExperimentStore>();
        for (const auto &[x, y] : c.stations)
            addStation(*store, 1, x, y);
        for (const auto &[i, j] : c.links)
            addLink(*store, 1, i, j);
        const int n = store->StationCount[1];
        const int R = n - 1;
        int pastTheTop = 0; // intervals over 0..n(n-1) that leave the range
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            UniformRandom random;
            random.setFixedSeed(seed);
            prepareCalculation(*store, 1, c.q, c.trials, R, random);
            runTrials(*store, 1, random);
            const std::vector<CountRange> ranges =
                trialCountRanges(store->AvailabilityMatrix[1], n, R);
            ASSERT_EQ(ranges.front(), c.range);
            const std::vector<RankAverage> averages = rankAverages(*store, 1);
            for (int r = 1; r <= R; ++r) {
                const CountRange &range = ranges[static_cast<std::size_t>(r - 1)];
                const auto &raw = store->ConnectionCounts[1][r];
                // Stopped after every trial, as the exploration window shows it.
                for (int k = 1; k <= c.trials; ++k) {
                    const std::span<const std::int32_t> counts(&raw[1],
                                                               static_cast<std::size_t>(k));
                    const RankAverage a = averageWithInterval(counts, range);
                    EXPECT_TRUE(range.smallest <= a.low && a.low <= a.average &&
                                a.average <= a.high && a.high <= range.largest)
                        << "seed " << seed << ", rank " << r << ", " << k << " trials: " << a.low
                        << " .. " << a.high;
                    if (range.smallest == range.largest) {
                        EXPECT_EQ(a, (RankAverage{1.0 * range.smallest, 1.0 * range.smallest,
                                                  1.0 * range.smallest}));
                    }
                    if (k == c.trials) {
                        EXPECT_EQ(a, averages[static_cast<std::size_t>(r - 1)]);
                        const RankAverage wide = ofCounts(
                            std::vector<std::int32_t>(counts.begin(), counts.end()), n * (n - 1));
                        pastTheTop += wide.high > range.largest || wide.low < range.smallest;
                    }
                }
            }
        }
        // The cases matter: the whole-range interval left their ranges.
        EXPECT_GT(pastTheTop, 0);
    }
}

} // namespace
} // namespace netrel
