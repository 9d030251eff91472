// Each point of a series keeps the inputs of the calculation that made it,
// through the series' order and merge, the file and clearing.
#include "calc/calculation.h"
#include "calc/uniformrandom.h"
#include "model/calculatednetwork.h"
#include "model/workfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace netrel {
namespace {

std::unique_ptr<ExperimentStore> ring()
{
    auto store = std::make_unique<ExperimentStore>();
    const int places[][2] = {{100, 100}, {400, 100}, {400, 400}, {100, 400}};
    for (const auto &[x, y] : places)
        addStation(*store, 2, x, y);
    for (int i = 1; i <= 4; ++i)
        addLink(*store, 2, i, i % 4 + 1);
    return store;
}

struct Inputs
{
    double q;
    int K;
    int R;
    std::uint64_t seed;
};

void calculate(ExperimentStore &store, const Inputs &run)
{
    UniformRandom random;
    random.setFixedSeed(run.seed);
    ASSERT_EQ(RunCalculation(store, 2, run.q, run.K, run.R, random), CalculationOutcome::Done);
}

TEST(PointInputs, FollowTheirCoefficientThroughOrderAndMerge)
{
    auto store = ring();
    // Out of order, and 0.8 again with other inputs: the later one wins.
    const Inputs runs[] = {{0.8, 50, 2, 11}, {0.5, 30, 1, 22}, {0.9, 70, 3, 33}, {0.8, 90, 3, 44}};
    for (const Inputs &run : runs)
        calculate(*store, run);
    const std::uint64_t mark = calculatedNetworkMark(*store, 2);
    const Inputs expected[] = {{0.5, 30, 1, 22}, {0.8, 90, 3, 44}, {0.9, 70, 3, 33}};
    // The sort of the rank-1 calculation of 0.5 moved only rank 1 of 0.8's
    // first point; the later 0.8 replaced it with all three of its own.
    const int ownRanks[] = {1, 3, 3};
    ASSERT_EQ(store->PointCount[2], 3);
    for (int p = 1; p <= 3; ++p) {
        const Inputs &want = expected[p - 1];
        SCOPED_TRACE(p);
        EXPECT_EQ(store->PointCoefficient[2][p], want.q);
        EXPECT_EQ(store->PointInputs[2][p].trials, want.K);
        EXPECT_EQ(store->PointInputs[2][p].rank, want.R);
        EXPECT_EQ(store->PointInputs[2][p].seed, want.seed);
        EXPECT_EQ(store->PointInputs[2][p].network, mark);
        EXPECT_EQ(store->PointInputs[2][p].ownRanks, ownRanks[p - 1]);
        EXPECT_TRUE(store->PointInputs[2][p].known);
    }

    // Another network gives another mark.
    moveStation(*store, 2, 1, 101, 100);
    calculate(*store, {0.7, 10, 1, 5});
    EXPECT_NE(store->PointInputs[2][2].network, mark);
    EXPECT_EQ(store->PointInputs[2][2].network, calculatedNetworkMark(*store, 2));
    // 0.9 moved one place right under a rank-1 sort: rank 1 is all it keeps.
    EXPECT_EQ(store->PointCoefficient[2][4], 0.9);
    EXPECT_EQ(store->PointInputs[2][4].ownRanks, 1);

    auto changed = std::make_unique<ExperimentStore>(*store);
    changed->PointInputs[2][3].seed += 1;
    EXPECT_FALSE(sameExperiments(*store, *changed));

    clearSeries(*store, 2);
    for (int p = 1; p <= MaxPoints; ++p) {
        EXPECT_FALSE(store->PointInputs[2][p].known);
        EXPECT_EQ(store->PointInputs[2][p].seed, 0u);
    }
}

TEST(PointInputs, SurviveTheFileAndOlderVersionsLeaveThemUnknown)
{
    auto store = ring();
    calculate(*store, {0.6, 40, 2, 18446744073709551615ULL});
    calculate(*store, {0.9, 20, 3, 7});
    const std::string text = writeWorkFile(*store, {});
    EXPECT_TRUE(text.starts_with("netrel-work 5\n"));
    EXPECT_NE(text.find("pointinputs 40 2 18446744073709551615 "), std::string::npos);
    const WorkFileResult read = readWorkFile(text);
    ASSERT_TRUE(read) << read.error.message;
    EXPECT_TRUE(sameExperiments(read.data->store, *store));

    // The same text as version 3 without the point lines: unknown inputs.
    std::string older = "netrel-work 3" + text.substr(text.find('\n'));
    for (std::size_t at; (at = older.find("pointinputs")) != std::string::npos;)
        older.erase(at, older.find('\n', at) + 1 - at);
    const WorkFileResult old = readWorkFile(older);
    ASSERT_TRUE(old) << old.error.message;
    EXPECT_EQ(old.data->store.PointCount[2], 2);
    EXPECT_FALSE(old.data->store.PointInputs[2][1].known);
    EXPECT_FALSE(old.data->store.PointInputs[2][2].known);
}

TEST(PointInputs, MisplacedOrBadLinesAreRefused)
{
    const std::string head = "netrel-work 4\nexperiment 2\nexperiment 3\nexperiment 4\n"
                             "experiment 1\n";
    const struct
    {
        const char *body;
        const char *message;
    } cases[] = {
        {"pointinputs 10 1 5 6 1\n", "после своей строки «point»"},
        {"point 0.5 10\npointinputs 10 1 5 6 1\npointinputs 10 1 5 6 1\n", "по одной на точку"},
        {"point 0.5 10\npointinputs 0 1 5 6 1\n", "число испытаний точки «0» вне пределов"},
        {"point 0.5 10\npointinputs 10 10 5 6 1\n", "ранг пути точки «10» вне пределов"},
        {"point 0.5 10\npointinputs 10 1 -5 6 1\n", "начальное число датчика точки «-5»"},
        {"point 0.5 10\npointinputs 10 2 5 6 3\n",
         "число своих рангов точки «3» вне пределов 0..2"},
        {"point 0.5 10\npointinputs 10 1 5 6\n", "ожидалась строка вида «pointinputs"},
    };
    for (const auto &c : cases) {
        const WorkFileResult r = readWorkFile(head + c.body);
        ASSERT_FALSE(r) << c.body;
        EXPECT_NE(r.error.message.find(c.message), std::string::npos)
            << c.body << " -> " << r.error.message;
    }
}

// Each calculation joins the series' history, in order; one past the most
// the history keeps gives it up as unknown until the series is cleared, and
// the file then holds no calculations for it.
TEST(SeriesHistory, KeepsEachCalculationUntilTooManyThenIsLost)
{
    auto store = ring();
    calculate(*store, {0.9, 20, 2, 11});
    calculate(*store, {0.5, 30, 1, 12});
    const auto &steps = store->SeriesCalculations[2].steps;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], (SeriesStep{SeriesStep::Calculation, 0.9, 20, 2, 11,
                                    calculatedNetworkMark(*store, 2)}));
    EXPECT_EQ(steps[1].seed, 12u);
    EXPECT_EQ(steps[1].trials, 30);

    store->SeriesCalculations[2].steps.resize(MaxSeriesSteps);
    calculate(*store, {0.7, 20, 2, 13});
    EXPECT_TRUE(store->SeriesCalculations[2].lost);
    EXPECT_TRUE(store->SeriesCalculations[2].steps.empty());
    calculate(*store, {0.8, 20, 2, 14});
    EXPECT_TRUE(store->SeriesCalculations[2].steps.empty());
    EXPECT_EQ(writeWorkFile(*store, {}).find("\nstep "), std::string::npos);
    clearSeries(*store, 2);
    calculate(*store, {0.8, 20, 2, 15});
    EXPECT_FALSE(store->SeriesCalculations[2].lost);
    EXPECT_EQ(store->SeriesCalculations[2].steps.size(), 1u);
}

} // namespace
} // namespace netrel
