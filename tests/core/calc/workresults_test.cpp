// One experiment's results as the report and the summary read them, against
// the enumeration of every link state and against numbers worked by hand.
#include "calc/workresults.h"

#include "calc/calculation.h"
#include "calc/uniformrandom.h"
#include "enumeratedcounts.h"
#include "model/calculatednetwork.h"
#include "testnetworks.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace netrel {
namespace {

void calculate(ExperimentStore &store, int e, double q, int K, int R, std::uint64_t seed)
{
    UniformRandom random;
    random.setFixedSeed(seed);
    ASSERT_EQ(RunCalculation(store, e, q, K, R, random), CalculationOutcome::Done);
}

// A ring of five stations with a chord, drawn on the plan.
std::unique_ptr<ExperimentStore> ringWork(int e)
{
    auto store = std::make_unique<ExperimentStore>();
    const int places[][2] = {{100, 100}, {500, 100}, {600, 400}, {300, 480}, {60, 380}};
    for (const auto &[x, y] : places)
        addStation(*store, e, x, y);
    for (int i = 1; i <= 5; ++i)
        addLink(*store, e, i, i % 5 + 1);
    addLink(*store, e, 1, 3);
    return store;
}

TEST(WorkResults, ExactValuesAreThoseOfEveryLinkState)
{
    const struct
    {
        int e;
        double q;
        int K;
        int R;
    } cases[] = {{1, 0.9, 60, 4}, {2, 0.5, 30, 2}, {3, 0.99, 200, 3}, {4, 0.7, 1, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.e);
        const auto store = ringWork(c.e);
        calculate(*store, c.e, c.q, c.K, c.R, 7);
        const auto oracle = enumeratedExpectedCounts(*store, c.e, c.R);
        const ExperimentResults results = workResults(*store, c.e);
        EXPECT_TRUE(results.performed);
        EXPECT_EQ(results.coefficient, c.q);
        EXPECT_EQ(results.trials, c.K);
        EXPECT_EQ(results.rank, c.R);
        ASSERT_EQ(results.ranks.size(), static_cast<std::size_t>(c.R));
        ASSERT_EQ(oracle.size(), results.ranks.size());
        for (int r = 1; r <= c.R; ++r) {
            const RankResult &rank = results.ranks[static_cast<std::size_t>(r - 1)];
            EXPECT_EQ(rank.rank, r);
            ASSERT_TRUE(rank.exact);
            EXPECT_NEAR(*rank.exact, oracle[static_cast<std::size_t>(r - 1)], 1e-9);
            // The interval is the one the calculation kept.
            EXPECT_EQ(rank.measured, store->Averages[c.e][r]);
            EXPECT_LE(rank.measured.low, rank.measured.average);
            EXPECT_LE(rank.measured.average, rank.measured.high);
        }
    }
}

// Two stations, one link of availability p: either both ordered pairs are
// joined or none, so the expected count is 2p at every rank.
TEST(WorkResults, TheVerdictComparesTheIntervalWithTheExactValue)
{
    const struct
    {
        double p;
        RankAverage measured;
        bool holds;
    } cases[] = {
        {0.5, {1.2, 0.6, 1.8}, true},
        {0.5, {1.0, 1.0, 1.0}, true},        // a one-point interval on the value
        {0.5, {1.5, 1.0, 2.0}, true},        // the value on the low end
        {0.5, {0.5, 0.0, 1.0}, true},        // the value on the high end
        {0.5, {1.5, 1.0000001, 2.0}, false}, // just above it: not rounded in
        {0.5, {0.4, 0.0, 0.9999999}, false}, // just below it
        {0.25, {1.0, 0.6, 1.4}, false},      // 0.5 lies below
        {1.0, {2.0, 2.0, 2.0}, true},        // a sure link
        {0.0, {0.0, 0.0, 0.0}, true},        // a link that is always down
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.measured.low);
        auto store = availabilityNetwork(2, {{1, 2}}, {c.p});
        store->Performed[1] = true;
        store->PathRank[1] = 1;
        store->TrialCount[1] = 10;
        store->LastCalculation[1].coefficient = 0.9;
        store->Averages[1][1] = c.measured;
        const ExperimentResults results = workResults(*store, 1);
        ASSERT_EQ(results.ranks.size(), 1u);
        ASSERT_TRUE(results.ranks[0].exact);
        EXPECT_DOUBLE_EQ(*results.ranks[0].exact, 2 * c.p);
        EXPECT_EQ(results.ranks[0].holds, c.holds);
    }
}

// A path 1-2-3 with availabilities a and b: rank 1 joins 2a + 2b ordered
// pairs, rank 2 adds 1-3 both ways with ab.
TEST(WorkResults, APathWorkedByHand)
{
    auto store = availabilityNetwork(3, {{1, 2}, {2, 3}}, {0.9, 0.6});
    store->Performed[1] = true;
    store->PathRank[1] = 3;
    store->TrialCount[1] = 1;
    const ExperimentResults results = workResults(*store, 1);
    ASSERT_EQ(results.ranks.size(), 3u);
    const double expected[] = {3.0, 3.0 + 1.08, 3.0 + 1.08};
    for (std::size_t r = 0; r < 3; ++r) {
        ASSERT_TRUE(results.ranks[r].exact);
        EXPECT_NEAR(*results.ranks[r].exact, expected[r], 1e-12);
    }
}

TEST(WorkResults, ResultsBelongToTheCalculatedNetworkNotToALaterPlan)
{
    const auto store = ringWork(2);
    calculate(*store, 2, 0.8, 50, 3, 11);
    const auto before = enumeratedExpectedCounts(*store, 2, 3);
    // Edits after the calculation: a station moved, one added, a link gone.
    moveStation(*store, 2, 1, 120, 90);
    addStation(*store, 2, 700, 200);
    addLink(*store, 2, 6, 2);
    removeLink(*store, 2, 1, 3);
    ASSERT_TRUE(planChangedSinceCalculation(*store, 2));

    const ExperimentResults results = workResults(*store, 2);
    EXPECT_TRUE(results.networkKnown);
    const std::vector<ResultStation> stations{
        {100, 100}, {500, 100}, {600, 400}, {300, 480}, {60, 380}};
    EXPECT_EQ(results.stations, stations);
    const std::vector<ResultLink> links{{1, 2}, {1, 3}, {1, 5}, {2, 3}, {3, 4}, {4, 5}};
    EXPECT_EQ(results.links, links);
    ASSERT_EQ(results.ranks.size(), 3u);
    for (std::size_t r = 0; r < 3; ++r)
        EXPECT_NEAR(*results.ranks[r].exact, before[r], 1e-9);
}

TEST(WorkResults, PointsCarryTheirOwnInputsInCoefficientOrder)
{
    const auto store = ringWork(1);
    // 0.9 first, then smaller ones: the series is reordered.
    calculate(*store, 1, 0.9, 60, 3, 101);
    calculate(*store, 1, 0.5, 40, 2, 202);
    calculate(*store, 1, 0.7, 80, 3, 303);
    const ExperimentResults results = workResults(*store, 1);
    ASSERT_EQ(results.points.size(), 3u);
    const struct
    {
        double q;
        int K;
        int R;
    } expected[] = {{0.5, 40, 2}, {0.7, 80, 3}, {0.9, 60, 3}};
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(results.points[p].coefficient, expected[p].q);
        EXPECT_TRUE(results.points[p].inputsKnown);
        EXPECT_EQ(results.points[p].trials, expected[p].K);
        EXPECT_EQ(results.points[p].rank, expected[p].R);
        // The chart draws the ranks of the last calculation.
        EXPECT_EQ(results.points[p].percent.size(), 3u);
    }
    // The point of the last calculation holds its normalised percentages.
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(results.points[1].percent[static_cast<std::size_t>(r - 1)],
                  store->ConnectionCounts[1][r][2]);
    EXPECT_EQ(results.coefficient, 0.7);
}

TEST(WorkResults, APointOfAHigherRankKeepsItsOwnRanks)
{
    const auto store = ringWork(1);
    calculate(*store, 1, 0.6, 60, 3, 5);
    std::vector<double> first;
    for (int r = 1; r <= 3; ++r)
        first.push_back(store->ConnectionCounts[1][r][2]);
    // A larger coefficient goes after it, so the point at 0.6 is not moved
    // and keeps all three of its ranks, though the chart now draws two.
    calculate(*store, 1, 0.9, 40, 2, 6);
    const ExperimentResults results = workResults(*store, 1);
    ASSERT_EQ(results.points.size(), 2u);
    EXPECT_EQ(results.points[0].percent, first);
    EXPECT_EQ(results.points[1].percent.size(), 2u);
}

TEST(WorkResults, AnExperimentNeverCalculatedHasItsPlanAndNoResults)
{
    const auto store = ringWork(3);
    const ExperimentResults results = workResults(*store, 3);
    EXPECT_FALSE(results.performed);
    EXPECT_EQ(results.stations.size(), 5u);
    EXPECT_EQ(results.links.size(), 6u);
    EXPECT_TRUE(results.ranks.empty());
    EXPECT_TRUE(results.points.empty());
    EXPECT_EQ(results.coefficient, UnknownCoefficient);
    EXPECT_THROW(workResults(*store, 0), std::invalid_argument);
    EXPECT_THROW(workResults(*store, ExperimentCount + 1), std::invalid_argument);
}

TEST(WorkResults, ANetworkTheExactCalculationCannotTakeHasNoExactValues)
{
    auto store = availabilityNetwork(2, {{1, 2}}, {1.5});
    store->Performed[1] = true;
    store->PathRank[1] = 1;
    store->TrialCount[1] = 1;
    store->Averages[1][1] = {2.0, 2.0, 2.0};
    const ExperimentResults results = workResults(*store, 1);
    ASSERT_EQ(results.ranks.size(), 1u);
    EXPECT_FALSE(results.ranks[0].exact);
    EXPECT_FALSE(results.ranks[0].holds);
}

} // namespace
} // namespace netrel
