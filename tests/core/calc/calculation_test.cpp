/*
 * Tests RunCalculation and its helpers on small networks built with addStation and addLink, using
 * a fixed seed so the random link trials repeat. A run fills DistanceMatrix in whole km with -1
 * where there is no link, AvailabilityMatrix, and ConnectionCounts per rank and trial. After
 * finishing, trial slot 1 holds each rank's rounded mean, slot 2 its percentage against MaxCount,
 * and slots from 3 keep the raw counts. Each run also adds or replaces a point in the experiment's
 * series, which stays ordered by coefficient. Tests build first and then run; run fails unless the
 * outcome is Done.
 */
#include "calc/calculation.h"
#include "calc/uniformrandom.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace netrel {
namespace {

class CalculationTest : public ::testing::Test
{
protected:
    // store refers into owned, so owned must be declared first: members are initialised in
    // declaration order.
    std::unique_ptr<ExperimentStore> owned = std::make_unique<ExperimentStore>();
    ExperimentStore &store = *owned;
    UniformRandom random;

    // Reseeded before each test, so every test draws the same trials whatever ran before it.
    void SetUp() override { random.setFixedSeed(20261217); }

    // Stations are numbered in the order they are added, starting at 1, and links name them by
    // those numbers.
    void build(int e, const std::vector<std::pair<int, int>> &stations,
               const std::vector<std::pair<int, int>> &links)
    {
        for (const auto &[x, y] : stations)
            ASSERT_TRUE(addStation(store, e, x, y));
        for (const auto &[i, j] : links)
            addLink(store, e, i, j);
    }

    // q is the coefficient, K the number of trials and R the path rank; the store keeps them as
    // Availability100, TrialCount and PathRank.
    void run(int e, double q, int K, int R)
    {
        ASSERT_EQ(RunCalculation(store, e, q, K, R, random), CalculationOutcome::Done);
    }
};

// Station 1 to 2 is a 300 by 400 offset, 500 px by the 3-4-5 triangle. Unlinked pairs and the
// diagonal stay -1.
TEST_F(CalculationTest, LengthsTruncateAt0127KmPerPixel)
{
    // 500 px is 63.5 km, 40 px 5.08 km, 200 px 25.4 km.
    build(1, {{100, 100}, {400, 500}, {440, 500}, {640, 500}}, {{1, 2}, {2, 3}, {3, 4}});
    run(1, 0.9, 1, 1);
    const auto &d = store.DistanceMatrix[1];
    EXPECT_EQ(d[1][2], 63);
    EXPECT_EQ(d[2][1], 63);
    EXPECT_EQ(d[2][3], 5);
    EXPECT_EQ(d[3][4], 25);
    EXPECT_EQ(d[1][3], -1);
    EXPECT_EQ(d[1][4], -1);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(d[i][i], -1);
}

// Availability is q to the power D / 100, rounded: 0.9^0.5 = 0.9487 gives 0.95 and 0.9^0.63 =
// 0.9358 gives 0.94. A zero coefficient gives 0 even at 0 km, where the power would give 1.
TEST_F(CalculationTest, AvailabilityIsRoundedToTwoDecimals)
{
    struct Case
    {
        int D;
        double q;
        double expected;
    };
    const Case cases[] = {
        {50, 0.9, 0.95},     {63, 0.9, 0.94},  {100, 0.9, 0.9}, {0, 0.9, 1.0},
        {120, 0.99999, 1.0}, {200, 0.5, 0.25}, {25, 0.0, 0.0},  {0, 0.0, 0.0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(linkAvailability(c.D, c.q), c.expected, 1e-12) << c.D << " km, q " << c.q;
}

// A working trial joins both ordered pairs of the one link, so each raw count is 0 or 2. The mean
// rounds to 2, the maximum is 2, and the percentage is 2 * 100 / 2 = 100.
TEST_F(CalculationTest, OneLinkOf63KmCountsTwoWhenItWorks)
{
    build(1, {{100, 100}, {400, 500}}, {{1, 2}});
    run(1, 0.9, 500, 1);
    EXPECT_EQ(store.DistanceMatrix[1][1][2], 63);
    EXPECT_NEAR(store.AvailabilityMatrix[1][1][2], 0.94, 1e-12);
    EXPECT_EQ(store.AvailabilityMatrix[1][1][1], -1.0);
    int working = 0;
    for (int k = 3; k <= 500; ++k) {
        const int count = store.ConnectionCounts[1][1][k];
        ASSERT_TRUE(count == 0 || count == 2) << count;
        working += count / 2;
    }
    EXPECT_GT(working, 430); // 0.94 of 498 is about 468
    EXPECT_EQ(store.MaxCount[1], 2);
    EXPECT_EQ(store.ConnectionCounts[1][1][1], 2);
    EXPECT_EQ(store.ConnectionCounts[1][1][2], 100);
    EXPECT_EQ(store.PointCount[1], 1);
    EXPECT_EQ(store.PointCoefficient[1][1], 0.9);
    EXPECT_EQ(store.PointPercent[1][1][1], 100.0);
}

// At 0.99999 the availability rounds to 1, so every trial has both links. Rank 1 counts 4 ordered
// pairs, rank 2 adds 1-3 both ways for 6, and 4 * 100 / 6 = 66.7 rounds to 67.
TEST_F(CalculationTest, ChainOfThreeWithSureLinks)
{
    build(1, {{100, 100}, {300, 100}, {500, 100}}, {{1, 2}, {2, 3}});
    run(1, 0.99999, 50, 2);
    for (int k = 3; k <= 50; ++k) {
        EXPECT_EQ(store.ConnectionCounts[1][1][k], 4);
        EXPECT_EQ(store.ConnectionCounts[1][2][k], 6);
    }
    EXPECT_EQ(store.ConnectionCounts[1][1][1], 4);
    EXPECT_EQ(store.ConnectionCounts[1][2][1], 6);
    EXPECT_EQ(store.MaxCount[1], 6);
    EXPECT_EQ(store.ConnectionCounts[1][1][2], 67);
    EXPECT_EQ(store.ConnectionCounts[1][2][2], 100);
    EXPECT_EQ(store.PointPercent[1][1][1], 67.0);
    EXPECT_EQ(store.PointPercent[1][1][2], 100.0);
    // Ranks above the path rank stay empty.
    EXPECT_EQ(store.ConnectionCounts[1][3][1], 0);
    // The last trial at rank 2: all three joined; the trial itself lacks 1-3.
    EXPECT_EQ(store.RankMatrix[1][1][3], 1);
    // Stations 1 and 3 have no direct link, so the trial matrix lacks them; they are joined only
    // at rank 2.
    EXPECT_EQ(store.TrialMatrix[1][1][3], 0);
    EXPECT_EQ(store.TrialMatrix[1][2][2], 1);
    // After a run the step and product matrices equal the trial and rank matrices.
    EXPECT_EQ(store.StepMatrix[1], store.TrialMatrix[1]);
    EXPECT_EQ(store.ProductMatrix[1], store.RankMatrix[1]);
}

// With rank 0 every count stays 0 and MaxCount stays 1, and the point still gets 0 percent at
// every shown rank.
TEST_F(CalculationTest, RankZeroCountsNothing)
{
    build(1, {{100, 100}, {300, 100}, {500, 100}}, {{1, 2}, {2, 3}});
    run(1, 0.9, 20, 0);
    for (int r = 1; r <= MaxRanks; ++r)
        for (int k = 1; k <= MaxTrials; ++k)
            ASSERT_EQ(store.ConnectionCounts[1][r][k], 0);
    EXPECT_EQ(store.MaxCount[1], 1);
    EXPECT_EQ(store.PointCount[1], 1);
    for (int r = 1; r <= ShownRanks; ++r)
        EXPECT_EQ(store.PointPercent[1][1][r], 0.0);
    // The trial is still drawn, and the rank matrix equals it.
    EXPECT_EQ(store.RankMatrix[1], store.TrialMatrix[1]);
    // The trial matrix holds 1 on its diagonal, though counts skip i == j.
    EXPECT_EQ(store.TrialMatrix[1][1][1], 1);
    EXPECT_TRUE(store.Performed[1]);
}

// finishCalculation works on counts set by hand. Means of 2.5, 3.5 and 5.5 become 2, 4 and 6, ties
// going to the even number. The maximum covers every rank and trial, trial 1 included. Percentages
// are mean * 100 / maximum, rounded.
TEST_F(CalculationTest, MeansRoundTiesToEvenAndTheMaximumCoversEveryTrial)
{
    struct Case
    {
        const char *name;
        std::vector<std::vector<int>> counts; // per rank, trials 1..K
        std::vector<int> means;
        int maximum;
        std::vector<int> percents; // after all means, against the maximum
    };
    const Case cases[] = {
        // 2.5, 3.5, 5.5; the maximum in the last trial.
        {"ties", {{2, 3}, {3, 4}, {5, 6}}, {2, 4, 6}, 6, {33, 67, 100}}, // 200 / 6
        // The largest count of all sits in trial 1 (of rank 2): 4 * 100 / 9
        // and 6 * 100 / 9. Without trial 1 the maximum would be 5.
        {"largest in trial 1", {{8, 2, 2}, {9, 5, 4}}, {4, 6}, 9, {44, 67}},
        // Trial 1 of rank 1 only; every other count is smaller.
        {"largest in trial 1 of rank 1", {{7, 1, 1, 1}, {3, 3, 3, 3}}, {2, 3}, 7, {29, 43}},
    };
    for (const Case &c : cases) {
        const int R = static_cast<int>(c.counts.size());
        const int K = static_cast<int>(c.counts[0].size());
        store.TrialCount[1] = K;
        store.PathRank[1] = R;
        // Reset for each case so one case's maximum does not carry into the next.
        store.MaxCount[1] = 1;
        for (int r = 1; r <= R; ++r)
            for (int k = 1; k <= K; ++k)
                store.ConnectionCounts[1][r][k] =
                    c.counts[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(k - 1)];
        store.Availability100 = 0.5;
        finishCalculation(store, 1);
        EXPECT_EQ(store.MaxCount[1], c.maximum) << c.name;
        for (int r = 1; r <= R; ++r) {
            EXPECT_EQ(store.ConnectionCounts[1][r][1], c.means[static_cast<std::size_t>(r - 1)])
                << c.name << ", rank " << r;
            EXPECT_EQ(store.ConnectionCounts[1][r][2], c.percents[static_cast<std::size_t>(r - 1)])
                << c.name << ", rank " << r;
        }
    }
}

// With one trial, each rank's mean is that trial's count: rank 1 counts ordered pairs linked in
// the trial matrix, and rank 3 those joined in the rank matrix. Twenty seeds give different
// trials.
TEST_F(CalculationTest, SingleTrialMeanIsItsCount)
{
    build(1, {{100, 100}, {300, 100}, {300, 300}, {100, 300}}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
    for (int attempt = 0; attempt < 20; ++attempt) {
        random.setFixedSeed(static_cast<std::uint64_t>(attempt));
        run(1, 0.5, 1, 3);
        const int rank1 = [&] {
            int count = 0;
            for (int i = 1; i <= 4; ++i)
                for (int j = 1; j <= 4; ++j)
                    count += i != j && store.TrialMatrix[1][i][j] == 1;
            return count;
        }();
        EXPECT_EQ(store.ConnectionCounts[1][1][1], rank1);
        int rank3 = 0;
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                rank3 += i != j && store.RankMatrix[1][i][j] == 1;
        EXPECT_EQ(store.ConnectionCounts[1][3][1], rank3);
    }
}

// Points sort by coefficient whatever the order of runs. A run at a coefficient already present
// replaces that point in place, taking the new run's percentages from trial slot 2.
TEST_F(CalculationTest, SeriesStaysOrderedAndTheLaterEqualPointWins)
{
    build(1, {{100, 100}, {300, 100}, {500, 100}}, {{1, 2}, {2, 3}});
    run(1, 0.9, 100, 2);
    run(1, 0.8, 100, 2);
    ASSERT_EQ(store.PointCount[1], 2);
    EXPECT_EQ(store.PointCoefficient[1][1], 0.8);
    EXPECT_EQ(store.PointCoefficient[1][2], 0.9);
    run(1, 0.9, 100, 2);
    ASSERT_EQ(store.PointCount[1], 2);
    EXPECT_EQ(store.PointCoefficient[1][1], 0.8);
    EXPECT_EQ(store.PointCoefficient[1][2], 0.9);
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(store.PointPercent[1][2][r], store.ConnectionCounts[1][r][2]);
    run(1, 0.5, 100, 2);
    run(1, 0.7, 100, 2);
    ASSERT_EQ(store.PointCount[1], 4);
    const double order[] = {0.5, 0.7, 0.8, 0.9};
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(store.PointCoefficient[1][p], order[p - 1]);
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(store.PointPercent[1][2][r], store.ConnectionCounts[1][r][2]);
}

// 0.99999 goes after 0.7 and 0.9 as point 3. With the count cut back to 2, a run at 0.5 goes in
// front and shifts the older points up with their percentages 11 and 22.
TEST_F(CalculationTest, ANewPointBeforeAllOthersCarriesItsOwnPercentages)
{
    // Sure links give fixed percentages; a chain of two stations has 100.
    build(1, {{100, 100}, {300, 100}}, {{1, 2}});
    store.PointCount[1] = 2;
    store.PointCoefficient[1][1] = 0.7;
    store.PointCoefficient[1][2] = 0.9;
    store.PointPercent[1][1][1] = 11;
    store.PointPercent[1][2][1] = 22;
    run(1, 0.99999, 10, 1);
    ASSERT_EQ(store.PointCount[1], 3);
    EXPECT_EQ(store.PointCoefficient[1][3], 0.99999);
    EXPECT_EQ(store.PointPercent[1][3][1], 100.0);
    store.PointCount[1] = 2;
    run(1, 0.5, 10, 1);
    EXPECT_EQ(store.PointCoefficient[1][1], 0.5);
    EXPECT_EQ(store.PointCoefficient[1][2], 0.7);
    EXPECT_EQ(store.PointPercent[1][2][1], 11.0);
    EXPECT_EQ(store.PointPercent[1][3][1], 22.0);
}

// The series holds 100 points, 0.001 to 0.1. 0.5 is new, so the run is refused with SeriesFull and
// the whole store compares equal. 0.05 is point 50, so that run replaces it and the count stays
// 100.
TEST_F(CalculationTest, AHundredAndFirstCoefficientIsRefusedWithoutChange)
{
    build(1, {{100, 100}, {300, 100}}, {{1, 2}});
    store.PointCount[1] = MaxPoints;
    for (int p = 1; p <= MaxPoints; ++p)
        store.PointCoefficient[1][p] = p / 1000.0;
    const ExperimentStore before = store;
    EXPECT_FALSE(seriesHasRoomFor(store, 1, 0.5));
    EXPECT_EQ(RunCalculation(store, 1, 0.5, 10, 1, random), CalculationOutcome::SeriesFull);
    EXPECT_TRUE(store == before);
    // A coefficient already there replaces its point.
    EXPECT_EQ(RunCalculation(store, 1, 0.05, 10, 1, random), CalculationOutcome::Done);
    EXPECT_EQ(store.PointCount[1], MaxPoints);
    EXPECT_EQ(store.PointCoefficient[1][50], 0.05);
    EXPECT_EQ(store.PointPercent[1][50][1], store.ConnectionCounts[1][1][2]);
    EXPECT_EQ(store.PointCoefficient[1][51], 0.051);
}

// A zero coefficient gives every link availability 0, not NaN. Nothing is counted, MaxCount stays
// 1, and the point is still recorded.
TEST_F(CalculationTest, ZeroCoefficientMakesEveryLinkFail)
{
    build(1, {{100, 100}, {300, 100}, {300, 300}}, {{1, 2}, {2, 3}, {1, 3}});
    run(1, 0.0, 30, 2);
    EXPECT_EQ(store.AvailabilityMatrix[1][1][2], 0.0);
    EXPECT_FALSE(std::isnan(store.AvailabilityMatrix[1][2][3]));
    EXPECT_EQ(store.ConnectionCounts[1][1][1], 0);
    EXPECT_EQ(store.ConnectionCounts[1][2][2], 0);
    EXPECT_EQ(store.MaxCount[1], 1);
    EXPECT_EQ(store.PointCoefficient[1][1], 0.0);
}

// Runs with no station at rank 1, or one station at rank 0, still finish: counts stay 0, the
// distance diagonal is -1 and the trial diagonal 1.
TEST_F(CalculationTest, FewerThanTwoStationsRunAllTheSame)
{
    run(1, 0.9, 10, 1); // n = 0, rank 1
    EXPECT_EQ(store.ConnectionCounts[1][1][1], 0);
    EXPECT_EQ(store.ConnectionCounts[1][1][2], 0);
    build(2, {{100, 100}}, {});
    run(2, 0.9, 10, 0);
    EXPECT_EQ(store.PointCount[2], 1);
    EXPECT_EQ(store.DistanceMatrix[2][1][1], -1);
    EXPECT_EQ(store.TrialMatrix[2][1][1], 1);
}

// Running experiment 1 leaves experiment 2's counts, points and rank as they were; TrialCount and
// Availability100 hold the last run's K and q.
TEST_F(CalculationTest, OnlyTheCalculatedExperimentChanges)
{
    build(1, {{100, 100}, {300, 100}}, {{1, 2}});
    build(2, {{100, 100}, {300, 100}, {300, 300}}, {{1, 2}, {2, 3}});
    run(2, 0.9, 50, 2);
    const auto experiment2 = store.ConnectionCounts[2];
    run(1, 0.8, 50, 1);
    EXPECT_EQ(store.ConnectionCounts[2], experiment2);
    EXPECT_EQ(store.PointCount[2], 1);
    EXPECT_EQ(store.PathRank[2], 2);
    EXPECT_EQ(store.TrialCount[1], 50);
    EXPECT_EQ(store.Availability100, 0.8);
}

} // namespace
} // namespace netrel
