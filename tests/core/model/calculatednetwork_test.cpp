#include "model/calculatednetwork.h"

#include "calc/calculation.h"
#include "calc/tablefill.h"
#include "calc/uniformrandom.h"
#include "model/workfile.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace netrel {
namespace {

// Seven stations in a ring with one chord, calculated as a student would.
std::unique_ptr<ExperimentStore> calculatedRing(int e)
{
    auto store = std::make_unique<ExperimentStore>();
    const int places[7][2] = {{100, 100}, {300, 80},  {500, 120}, {600, 300},
                              {450, 480}, {200, 450}, {80, 300}};
    for (const auto &p : places)
        addStation(*store, e, p[0], p[1]);
    for (int i = 1; i <= 7; ++i)
        addLink(*store, e, i, i % 7 + 1);
    addLink(*store, e, 1, 4);
    UniformRandom random;
    random.setFixedSeed(2024);
    RunCalculation(*store, e, 0.5, 100, 2, random);
    return store;
}

// Every edit a student makes in the editor after calculating, and whether
// it changes the plan.
TEST(CalculatedNetwork, EveryEditOfThePlanIsNoticedAndTheCalculatedOneKept)
{
    const struct
    {
        const char *name;
        std::function<void(ExperimentStore &, int)> edit;
        bool changed;
    } cases[] = {
        {"nothing", [](ExperimentStore &, int) {}, false},
        {"a station added", [](ExperimentStore &s, int e) { addStation(s, e, 700, 500); }, true},
        {"a station added and linked",
         [](ExperimentStore &s, int e) {
             addStation(s, e, 700, 500);
             addLink(s, e, 8, 3);
         },
         true},
        {"station 1 deleted", [](ExperimentStore &s, int e) { deleteStation(s, e, 1); }, true},
        {"a station moved", [](ExperimentStore &s, int e) { moveStation(s, e, 3, 520, 130); },
         true},
        {"a station moved only up",
         [](ExperimentStore &s, int e) { moveStation(s, e, 2, 300, 70); }, true},
        {"the last station moved", [](ExperimentStore &s, int e) { moveStation(s, e, 7, 90, 300); },
         true},
        {"a link removed", [](ExperimentStore &s, int e) { removeLink(s, e, 1, 4); }, true},
        {"a link added", [](ExperimentStore &s, int e) { addLink(s, e, 2, 5); }, true},
        {"a link removed and put back",
         [](ExperimentStore &s, int e) {
             removeLink(s, e, 1, 4);
             addLink(s, e, 4, 1);
         },
         false},
        {"the plan cleared", [](ExperimentStore &s, int e) { clearNetwork(s, e); }, true},
    };
    for (const int e : {1, 4}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in experiment " + std::to_string(e));
            const auto store = calculatedRing(e);
            const auto before = std::make_unique<ExperimentStore>(*store);
            c.edit(*store, e);
            EXPECT_EQ(planChangedSinceCalculation(*store, e), c.changed);

            // The copy for the views has the calculated seven stations and
            // eight links, whatever the plan is now; the rest is untouched.
            const auto shown = std::make_unique<ExperimentStore>(withCalculatedNetwork(*store, e));
            EXPECT_EQ(shown->StationCount[e], 7);
            EXPECT_TRUE(shown->StationX[e] == before->StationX[e]);
            EXPECT_TRUE(shown->StationY[e] == before->StationY[e]);
            EXPECT_TRUE(shown->AdjacencyMatrix[e] == before->AdjacencyMatrix[e]);
            EXPECT_TRUE(shown->AvailabilityMatrix[e] == store->AvailabilityMatrix[e]);
            EXPECT_EQ(shown->LastCalculation[e].seed, store->LastCalculation[e].seed);
            for (int other = 1; other <= ExperimentCount; ++other) {
                if (other != e) {
                    EXPECT_EQ(shown->StationCount[other], store->StationCount[other]);
                }
            }
        }
    }
}

TEST(CalculatedNetwork, ACalculationTakesThePlanAsItIsThen)
{
    const auto store = calculatedRing(2);
    addStation(*store, 2, 700, 500);
    addLink(*store, 2, 8, 3);
    ASSERT_TRUE(planChangedSinceCalculation(*store, 2));
    UniformRandom random;
    random.setFixedSeed(5);
    RunCalculation(*store, 2, 0.5, 100, 2, random);
    EXPECT_FALSE(planChangedSinceCalculation(*store, 2));
    EXPECT_EQ(store->CalculatedNetwork[2].stationCount, 8);
    EXPECT_EQ(store->CalculatedNetwork[2].adjacency[8][3], 1);
}

// The network a result belongs to, taken alone, is the one the copy of the
// whole store puts in place, and the tables filled for it are those the
// copy gives: after any edit, with the network known or not, and for an
// experiment other than the current one.
TEST(CalculatedNetwork, TheResultsNetworkAloneShowsWhatTheCopyShows)
{
    const struct
    {
        const char *name;
        std::function<void(ExperimentStore &, int)> edit;
        // Whether the copy differs from the store while the network is known.
        bool copyDiffers;
    } cases[] = {
        {"nothing", [](ExperimentStore &, int) {}, false},
        {"a station added and linked",
         [](ExperimentStore &s, int e) {
             addStation(s, e, 700, 500);
             addLink(s, e, 8, 3);
         },
         true},
        {"station 1 deleted", [](ExperimentStore &s, int e) { deleteStation(s, e, 1); }, true},
        {"a station moved", [](ExperimentStore &s, int e) { moveStation(s, e, 3, 520, 130); },
         true},
        {"a link removed", [](ExperimentStore &s, int e) { removeLink(s, e, 1, 4); }, true},
        {"the plan cleared", [](ExperimentStore &s, int e) { clearNetwork(s, e); }, true},
        // Not a change of the plan, yet the copy is not the store.
        {"a slot above the count", [](ExperimentStore &s, int e) { s.StationX[e][9] = 40; }, true},
    };
    const auto cells = [](const TextGrid &grid) {
        std::vector<std::string> all;
        for (int c = 0; c < grid.columns(); ++c)
            for (int r = 0; r < grid.rows(); ++r)
                all.push_back(grid.cell(c, r));
        return all;
    };
    for (const int e : {1, 4}) {
        for (const bool known : {true, false}) {
            for (const auto &c : cases) {
                SCOPED_TRACE(std::string(c.name) + " in experiment " + std::to_string(e) +
                             (known ? "" : ", network unknown"));
                const auto store = calculatedRing(e);
                store->CalculatedNetwork[e].known = known;
                store->CurrentExperiment = e == 1 ? 2 : 1;
                c.edit(*store, e);
                const auto copy =
                    std::make_unique<ExperimentStore>(withCalculatedNetwork(*store, e));
                const NetworkPlan network = calculatedPlan(*store, e);
                EXPECT_TRUE(network == presentPlan(*copy, e));
                EXPECT_EQ(network.stationCount, known ? 7 : store->StationCount[e]);
                EXPECT_EQ(planIsCalculatedNetwork(*store, e), *copy == *store);
                EXPECT_EQ(planIsCalculatedNetwork(*store, e), !(known && c.copyDiffers));

                copy->CurrentExperiment = e;
                const std::function<void(TextGrid &)> fromCopy[] = {
                    [&](TextGrid &g) { FillDistanceTable(g, *copy); },
                    [&](TextGrid &g) { FillAvailabilityTable(g, *copy, ','); },
                    [&](TextGrid &g) { FillLinkTable(g, *copy, ','); },
                    [&](TextGrid &g) { FillTrialTable(g, *copy); },
                    [&](TextGrid &g) { FillRankTable(g, *copy); },
                    [&](TextGrid &g) { FillCountTable(g, *copy); },
                };
                const std::function<void(TextGrid &)> fromNetwork[] = {
                    [&](TextGrid &g) { FillDistanceTable(g, *store, e, network); },
                    [&](TextGrid &g) { FillAvailabilityTable(g, *store, e, network, ','); },
                    [&](TextGrid &g) { FillLinkTable(g, *store, e, network, ','); },
                    [&](TextGrid &g) { FillTrialTable(g, *store, e, network); },
                    [&](TextGrid &g) { FillRankTable(g, *store, e, network); },
                    [&](TextGrid &g) { FillCountTable(g, *store, e); },
                };
                for (std::size_t t = 0; t < std::size(fromCopy); ++t) {
                    // Grids that held a larger table before, as the window's do.
                    TextGrid expected = makeMatrixGrid();
                    TextGrid shown = makeMatrixGrid();
                    for (int k = 0; k < MatrixGridSize; ++k) {
                        expected.setCell(k, k, "old");
                        shown.setCell(k, k, "old");
                    }
                    fromCopy[t](expected);
                    fromNetwork[t](shown);
                    EXPECT_EQ(cells(shown), cells(expected)) << "table " << t;
                }
            }
        }
    }
    const auto store = calculatedRing(1);
    for (const int outside : {0, 5}) {
        EXPECT_TRUE(calculatedPlan(*store, outside) == NetworkPlan{});
        EXPECT_TRUE(planIsCalculatedNetwork(*store, outside));
    }
}

// Results read from a file that did not keep the network: the plan stands
// in, and nothing claims it changed.
TEST(CalculatedNetwork, AnUnknownNetworkLeavesThePlanInItsPlace)
{
    const auto store = calculatedRing(1);
    store->CalculatedNetwork[1].known = false;
    deleteStation(*store, 1, 1);
    EXPECT_FALSE(planChangedSinceCalculation(*store, 1));
    const auto shown = std::make_unique<ExperimentStore>(withCalculatedNetwork(*store, 1));
    EXPECT_EQ(shown->StationCount[1], 6);
    // Nor for an experiment number out of range.
    EXPECT_FALSE(planChangedSinceCalculation(*store, 0));
    EXPECT_FALSE(planChangedSinceCalculation(*store, 5));
}

// The mark tells a point's network from any other: each coordinate of each
// station, each link and the count count; the same network gives the same.
TEST(CalculatedNetwork, TheMarkTellsEveryChangeOfTheNetwork)
{
    const auto store = calculatedRing(2);
    const std::uint64_t mark = calculatedNetworkMark(*store, 2);
    EXPECT_EQ(calculatedNetworkMark(*calculatedRing(2), 2), mark);
    std::vector<std::function<void(ExperimentStore &)>> changes;
    for (int k = 1; k <= 7; ++k) {
        changes.push_back([k](ExperimentStore &s) { ++s.CalculatedNetwork[2].x[k]; });
        changes.push_back([k](ExperimentStore &s) { ++s.CalculatedNetwork[2].y[k]; });
    }
    changes.push_back([](ExperimentStore &s) { s.CalculatedNetwork[2].adjacency[1][4] = 0; });
    changes.push_back([](ExperimentStore &s) { s.CalculatedNetwork[2].adjacency[2][5] = 1; });
    changes.push_back([](ExperimentStore &s) { s.CalculatedNetwork[2].stationCount = 6; });
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE("change " + std::to_string(i));
        auto changed = std::make_unique<ExperimentStore>(*store);
        changes[i](*changed);
        EXPECT_NE(calculatedNetworkMark(*changed, 2), mark);
    }
}

// An experiment read as not calculated has no results to be stale, whatever
// network lines its file holds.
TEST(CalculatedNetwork, ANotCalculatedExperimentIsNeverChanged)
{
    const auto store = calculatedRing(3);
    moveStation(*store, 3, 2, 310, 90);
    ASSERT_TRUE(planChangedSinceCalculation(*store, 3));
    store->Performed[3] = false;
    EXPECT_FALSE(planChangedSinceCalculation(*store, 3));
}

// The saved work keeps the calculated network beside the edited plan, so a
// reopened work shows the same as before it was saved.
TEST(CalculatedNetwork, TheSavedWorkKeepsItBesideTheEditedPlan)
{
    const auto store = calculatedRing(3);
    deleteStation(*store, 3, 1);
    addStation(*store, 3, 700, 500);
    const std::string text = writeWorkFile(*store, WorkInputs{});
    EXPECT_NE(text.find("\ncalcnetwork 7\n"), std::string::npos);
    EXPECT_NE(text.find("\ncalclink 1 4\n"), std::string::npos);
    const WorkFileResult result = readWorkFile(text);
    ASSERT_TRUE(result) << result.error.line << ": " << result.error.message;
    const ExperimentStore &read = result.data->store;
    EXPECT_TRUE(read.CalculatedNetwork[3].known);
    EXPECT_FALSE(read.CalculatedNetwork[1].known);
    EXPECT_EQ(read.CalculatedNetwork[3].stationCount, 7);
    EXPECT_TRUE(read.CalculatedNetwork[3].x == store->CalculatedNetwork[3].x);
    EXPECT_TRUE(read.CalculatedNetwork[3].y == store->CalculatedNetwork[3].y);
    EXPECT_TRUE(read.CalculatedNetwork[3].adjacency == store->CalculatedNetwork[3].adjacency);
    EXPECT_TRUE(planChangedSinceCalculation(read, 3));
    EXPECT_TRUE(sameExperiments(read, *store));
    EXPECT_EQ(writeWorkFile(read, WorkInputs{}), text);
}

// The calculated network's lines follow the rules of the plan's, and the
// station positions keep the editor's limits in both.
TEST(CalculatedNetwork, BadLinesOfTheNetworksAreRefusedWithTheirLine)
{
    const std::string head = "netrel-work 3\nexperiment 2\nexperiment 3\nexperiment 4\n"
                             "experiment 1\nperformed yes\n";
    const struct
    {
        const char *name;
        std::string lines;
        int line;
        std::string problem;
    } cases[] = {
        {"a station before the count", "calcstation 10 10\n", 7, "до строки «calcnetwork N»"},
        {"more stations than counted", "calcnetwork 1\ncalcstation 10 10\ncalcstation 20 20\n", 9,
         "больше станций"},
        {"fewer stations than counted", "calcnetwork 3\ncalcstation 10 10\n", 7,
         "1 строк «calcstation»"},
        {"a link to a station not there", "calcnetwork 2\ncalcstation 10 10\ncalclink 1 2\n", 9,
         "путь к станции 2"},
        {"a link to itself", "calcnetwork 1\ncalcstation 10 10\ncalclink 1 1\n", 9, "к ней самой"},
        {"eleven stations", "calcnetwork 11\n", 7, "вне пределов 0..10"},
        {"the count twice", "calcnetwork 0\ncalcnetwork 0\n", 8, "повторяется"},
        {"X of 0 in the plan", "station 0 10\n", 7, "X «0» вне пределов 1..790"},
        {"Y of 0 in the plan", "station 10 0\n", 7, "Y «0» вне пределов 1..521"},
        {"X of 791 in the plan", "station 791 10\n", 7, "X «791» вне пределов 1..790"},
        {"Y of 522 in the calculated network", "calcnetwork 1\ncalcstation 10 522\n", 8,
         "Y «522» вне пределов 1..521"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFileResult result = readWorkFile(head + c.lines);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error.line, c.line);
        EXPECT_NE(result.error.message.find(c.problem), std::string::npos) << result.error.message;
    }
    // The corners of the plan are places like any other.
    const WorkFileResult corners =
        readWorkFile(head + "station 1 1\nstation 790 521\ncalcnetwork 2\ncalcstation 1 521\n"
                            "calcstation 790 1\ncalclink 2 1\n");
    ASSERT_TRUE(corners) << corners.error.message;
    EXPECT_EQ(corners.data->store.CalculatedNetwork[1].adjacency[1][2], 1);
}

} // namespace
} // namespace netrel
