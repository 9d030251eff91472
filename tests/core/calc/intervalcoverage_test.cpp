#include "calc/intervalcoverage.h"

#include "calc/calculation.h"
#include "calc/exactconnectivity.h"
#include "calc/uniformrandom.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace netrel {
namespace {

// The lab's ring of five stations with a chord, drawn on the plan and
// calculated as the work window calculates it.
std::unique_ptr<ExperimentStore> calculatedRing(double q, int K, int R, std::uint64_t seed)
{
    auto store = std::make_unique<ExperimentStore>();
    const int places[5][2] = {{100, 100}, {400, 80}, {600, 250}, {400, 450}, {120, 400}};
    for (const auto &p : places)
        addStation(*store, 1, p[0], p[1]);
    for (const auto &[i, j] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {2, 5}})
        addLink(*store, 1, i, j);
    UniformRandom random;
    random.setFixedSeed(seed);
    RunCalculation(*store, 1, q, K, R, random);
    return store;
}

// Each repetition is a calculation of its own seed: its interval is the one
// the work window (and netrel-calc --seed) gives for that seed, bit for bit,
// and the count of holding intervals is the count of those.
TEST(IntervalCoverage, EachRepetitionIsTheCalculationOfItsSeed)
{
    const auto store = calculatedRing(0.95, 100, 2, 4711);
    const std::uint64_t first = firstCoverageSeed(store->LastCalculation[1].seed);
    EXPECT_EQ(first, 4712u);
    const IntervalCoverage coverage = intervalCoverage(*store, 1, first, 20);
    ASSERT_EQ(coverage.intervals.size(), 20u);
    EXPECT_FALSE(coverage.stopped);
    EXPECT_EQ(coverage.rank, 2);
    EXPECT_EQ(coverage.trials, 100);
    EXPECT_DOUBLE_EQ(coverage.exact, exactConnectedPairs(*store, 1, 2)[1]);
    int holding = 0;
    for (int i = 1; i <= 20; ++i) {
        const auto again = calculatedRing(0.95, 100, 2, first + static_cast<std::uint64_t>(i - 1));
        const RankAverage &expected = again->Averages[1][2];
        EXPECT_EQ(coverage.intervals[static_cast<std::size_t>(i - 1)], expected) << i;
        if (expected.low <= coverage.exact && coverage.exact <= expected.high)
            ++holding;
        EXPECT_GE(expected.low, coverage.range.smallest);
        EXPECT_LE(expected.high, coverage.range.largest);
    }
    EXPECT_EQ(coverage.holding, holding);
}

// Where students work the promise holds: about 95 of 100 intervals hold the
// exact value (88 is more than four standard deviations of a binomial below).
TEST(IntervalCoverage, AboutNineteenOfTwentyIntervalsHoldTheExactValue)
{
    for (const double q : {0.5, 0.9, 0.95, 0.99}) {
        for (const int K : {30, 100}) {
            const auto store = calculatedRing(q, K, 2, 99);
            const IntervalCoverage coverage = intervalCoverage(*store, 1, 1000, 100);
            EXPECT_GE(coverage.holding, 88) << q << " x " << K;
            EXPECT_LE(coverage.holding, 100);
        }
    }
}

TEST(IntervalCoverage, StopsWhenAskedAndRefusesWhatCannotBeRepeated)
{
    const auto store = calculatedRing(0.9, 50, 2, 5);
    int asked = 0;
    const IntervalCoverage part = intervalCoverage(*store, 1, 1, 100, [&asked](int done) {
        asked = done;
        return done < 10;
    });
    EXPECT_EQ(part.intervals.size(), 10u);
    EXPECT_EQ(asked, 10);
    EXPECT_TRUE(part.stopped);
    // Asked to stop after the last repetition, the run was not cut short.
    const IntervalCoverage whole =
        intervalCoverage(*store, 1, 1, 10, [](int done) { return done < 10; });
    EXPECT_EQ(whole.intervals.size(), 10u);
    EXPECT_FALSE(whole.stopped);

    EXPECT_THROW(intervalCoverage(*store, 1, 1, 0), std::invalid_argument);
    EXPECT_THROW(intervalCoverage(*store, 5, 1, 10), std::invalid_argument);
    auto rankZero = std::make_unique<ExperimentStore>(*store);
    rankZero->PathRank[1] = 0;
    EXPECT_THROW(intervalCoverage(*rankZero, 1, 1, 10), std::invalid_argument);
    auto empty = std::make_unique<ExperimentStore>();
    EXPECT_THROW(intervalCoverage(*empty, 2, 1, 10), std::invalid_argument);
    // One station has no pair to join, whatever its counts say.
    auto alone = std::make_unique<ExperimentStore>(*store);
    alone->StationCount[1] = 1;
    EXPECT_THROW(intervalCoverage(*alone, 1, 1, 10), std::invalid_argument);
}

} // namespace
} // namespace netrel
