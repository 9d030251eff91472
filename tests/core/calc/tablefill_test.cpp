/*
 * Checks the functions that write one experiment's tables into text grids: lengths,
 * availabilities, the combined link table, adjacency, trial and rank matrices, and the count
 * table. The fixture draws five stations and three links in experiment 1 and runs a seeded
 * calculation. Each test then fills a fresh grid from makeMatrixGrid or makeCountGrid and reads
 * single cells, with row 0 and column 0 holding headers. Some tables mark a pair with no link as
 * "-1" and others as "   ---". The last test hands each fill an explicit experiment and network
 * plan and checks that this plan, not the store's current experiment or edited plan, fixes which
 * cells are written.
 */
#include "calc/calculation.h"
#include "calc/tablefill.h"
#include "calc/uniformrandom.h"
#include "model/calculatednetwork.h"

#include <gtest/gtest.h>
#include <memory>

namespace netrel {
namespace {

class TableFillTest : public ::testing::Test
{
protected:
    // The store is held on the heap and used through the reference below; the last test copies it
    // with ExperimentStore's copy constructor.
    std::unique_ptr<ExperimentStore> owned = std::make_unique<ExperimentStore>();
    ExperimentStore &store = *owned;

    // Stations are added to experiment 1 in array order, so station k is the k-th pair of pixel
    // coordinates.
    void SetUp() override
    {
        // Five stations; links 1-2, 2-5 and 3-4; station 5 is 400 px from 2.
        const int xy[5][2] = {{100, 100}, {300, 100}, {300, 300}, {500, 300}, {300, 500}};
        for (const auto &p : xy)
            addStation(store, 1, p[0], p[1]);
        addLink(store, 1, 1, 2);
        addLink(store, 1, 2, 5);
        addLink(store, 1, 3, 4);
        UniformRandom random;
        // A fixed seed makes the trial and rank matrices repeat from run to run; some checks below
        // compare against them directly.
        random.setFixedSeed(5);
        // Experiment 1, coefficient 0.9, 100 trials, rank 2; the count table's columns 3 to 10
        // rely on this rank of 2.
        ASSERT_EQ(RunCalculation(store, 1, 0.9, 100, 2, random), CalculationOutcome::Done);
    }
};

TEST_F(TableFillTest, DistanceAndAvailabilityShowMinusOneWithoutALink)
{
    TextGrid distance = makeMatrixGrid();
    FillDistanceTable(distance, store);
    EXPECT_EQ(distance.cell(0, 0), "АТС");
    // The distance table writes headers 1 to 10 even though only five stations exist.
    EXPECT_EQ(distance.cell(10, 0), "10");
    EXPECT_EQ(distance.cell(0, 10), "10");
    // Stations 2 (300,100) and 5 (300,500) are 400 px apart; the length is shown without its
    // fraction, so 50.8 becomes "50", not "51".
    EXPECT_EQ(distance.cell(2, 5), "50"); // 400 px = 50.8 km
    EXPECT_EQ(distance.cell(5, 2), "50");
    EXPECT_EQ(distance.cell(1, 3), "-1");
    // The diagonal counts as a pair with no link.
    EXPECT_EQ(distance.cell(4, 4), "-1");
    // Cells beyond the station count stay empty.
    EXPECT_EQ(distance.cell(6, 6), "");

    TextGrid availability = makeMatrixGrid();
    // The third argument is the decimal separator written into the value.
    FillAvailabilityTable(availability, store, ',');
    // The availability is shown with two decimals, so 0.9487 becomes "0,95".
    EXPECT_EQ(availability.cell(2, 5), "0,95"); // 0.9^0.5 = 0.9487
    EXPECT_EQ(availability.cell(1, 3), "-1");
    EXPECT_EQ(availability.cell(3, 3), "-1");
    EXPECT_EQ(availability.cell(5, 0), "5");
    // Unlike the distance table, headers stop at the station count.
    EXPECT_EQ(availability.cell(6, 0), "");
}

TEST_F(TableFillTest, LinkTablePutsLengthsBelowAndAvailabilitiesAboveTheDiagonal)
{
    TextGrid grid = makeMatrixGrid();
    FillLinkTable(grid, store, ',');
    EXPECT_EQ(grid.cell(0, 0), "АТС");
    // The length gets three leading spaces, while the availability in the mirrored cell gets none.
    EXPECT_EQ(grid.cell(2, 5), "   50");
    EXPECT_EQ(linkCellKind(2, 5), LinkCellKind::Length);
    EXPECT_EQ(grid.cell(5, 2), "0,95");
    EXPECT_EQ(linkCellKind(5, 2), LinkCellKind::Availability);
    // A missing link shows "   ---" on both sides of the diagonal and on the diagonal itself.
    EXPECT_EQ(grid.cell(1, 3), "   ---");
    EXPECT_EQ(grid.cell(3, 1), "   ---");
    EXPECT_EQ(grid.cell(3, 3), "   ---");
    EXPECT_EQ(linkCellKind(3, 3), LinkCellKind::Diagonal);
    // Any cell in row 0 or column 0 is a header, whatever the other index is.
    EXPECT_EQ(linkCellKind(0, 3), LinkCellKind::Header);
    EXPECT_EQ(linkCellKind(3, 0), LinkCellKind::Header);
    EXPECT_EQ(grid.cell(7, 8), "");
}

TEST_F(TableFillTest, LinkTableWithoutStationsHasOnlyHeaders)
{
    // The fixture only fills experiment 1, so experiment 2 has no stations.
    store.CurrentExperiment = 2;
    TextGrid grid = makeMatrixGrid();
    // A stale value checks that the fill clears inner cells it does not write.
    grid.setCell(4, 4, "old");
    FillLinkTable(grid, store, ',');
    EXPECT_EQ(grid.cell(0, 0), "АТС");
    // Headers 1 to 10 are still written with no stations, and every inner cell is blank.
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(grid.cell(k, 0), std::to_string(k));
        for (int r = 1; r <= 10; ++r)
            EXPECT_EQ(grid.cell(k, r), "");
    }
}

TEST_F(TableFillTest, AdjacencyKeepsHeadersAboveTheStationCount)
{
    TextGrid grid = makeMatrixGrid();
    FillAdjacencyTable(grid, store);
    EXPECT_EQ(grid.cell(5, 0), "5");
    EXPECT_EQ(grid.cell(2, 5), "1");
    EXPECT_EQ(grid.cell(1, 5), "0");
    // The adjacency fill never writes the corner cell.
    EXPECT_EQ(grid.cell(0, 0), ""); // left as it was
    // The network shrinks to three stations in the editor.
    deleteStation(store, 1, 5);
    // Three stations remain.
    deleteStation(store, 1, 4);
    FillAdjacencyTable(grid, store);
    // Headers written by the earlier fill above the new count stay in place, but inner cells there
    // are cleared.
    EXPECT_EQ(grid.cell(4, 0), "4");
    EXPECT_EQ(grid.cell(0, 5), "5");
    EXPECT_EQ(grid.cell(4, 4), "");
    EXPECT_EQ(grid.cell(3, 3), "0");
    EXPECT_EQ(grid.cell(1, 2), "1");
    // Lengths are those of the last calculation until the next one.
    TextGrid distance = makeMatrixGrid();
    FillDistanceTable(distance, store);
    // Stations 1 (100,100) and 2 (300,100) are 200 px apart, shown as "25" (about 25.4 km).
    EXPECT_EQ(distance.cell(1, 2), "25");
    // Lengths come from the last calculation, but the station count comes from the edited plan, so
    // pair 2-5 is blank.
    EXPECT_EQ(distance.cell(2, 5), "");
}

TEST_F(TableFillTest, TrialRankAndCountTables)
{
    TextGrid trial = makeMatrixGrid();
    FillTrialTable(trial, store);
    TextGrid rank = makeMatrixGrid();
    FillRankTable(rank, store);
    for (int i = 1; i <= 5; ++i) {
        // The trial table shows 1 on the diagonal.
        EXPECT_EQ(trial.cell(i, i), "1");
        for (int j = 1; j <= 5; ++j) {
            EXPECT_EQ(trial.cell(i, j), std::to_string(store.TrialMatrix[1][i][j]));
            EXPECT_EQ(rank.cell(i, j), std::to_string(store.RankMatrix[1][i][j]));
        }
    }
    // Stations 1 and 3 have no link, so this pair is never up in a trial.
    EXPECT_EQ(trial.cell(1, 3), "0");

    TextGrid counts = makeCountGrid();
    FillCountTable(counts, store);
    EXPECT_EQ(counts.cell(0, 0), "Rang");
    EXPECT_EQ(counts.cell(1, 0), "Среднее");
    EXPECT_EQ(counts.cell(2, 0), "Нормированое, %");
    // The count table has a column per rank up to 10.
    EXPECT_EQ(counts.cell(0, 10), "10");
    // Row 1 of column r reads ConnectionCounts[1][r][1] and row 2 reads ConnectionCounts[1][r][2].
    EXPECT_EQ(counts.cell(1, 1), std::to_string(store.ConnectionCounts[1][1][1]));
    EXPECT_EQ(counts.cell(2, 2), std::to_string(store.ConnectionCounts[1][2][2]));
    // Ranks above the calculated rank 2 show "0".
    for (int r = 3; r <= 10; ++r) {
        EXPECT_EQ(counts.cell(1, r), "0");
        EXPECT_EQ(counts.cell(2, r), "0");
    }
}

// The tables of results follow the network they were calculated for, given
// apart from the store: the plan edited since, or another current experiment,
// must not decide what they show.
TEST_F(TableFillTest, TablesOfAnExperimentShowTheStationsOfTheNetworkGiven)
{
    deleteStation(store, 1, 5);
    deleteStation(store, 1, 4);
    store.CurrentExperiment = 2;
    // Experiment 1's plan now has three stations, while its calculation was made with five.
    ASSERT_EQ(store.StationCount[1], 3);
    // The same store with experiment 1 current, for the values.
    auto current = std::make_unique<ExperimentStore>(store);
    current->CurrentExperiment = 1;
    using Fill = void (*)(TextGrid &, const ExperimentStore &, int, const NetworkPlan &);
    using FillCurrent = void (*)(TextGrid &, const ExperimentStore &);
    // For each table: the fill taking an explicit experiment and plan, the fill reading the
    // current experiment, and whether headers run past the station count.
    const struct
    {
        const char *table;
        Fill fill;
        FillCurrent fillCurrent;
        bool allHeaders; // headers 1..10 whatever the count
    } tables[] = {
        {"distance",
         [](TextGrid &g, const ExperimentStore &s, int e, const NetworkPlan &n) {
             // Captureless lambdas convert to the function-pointer types and fix the separator to
             // ','.
             FillDistanceTable(g, s, e, n);
         },
         [](TextGrid &g, const ExperimentStore &s) { FillDistanceTable(g, s); }, true},
        {"availability",
         [](TextGrid &g, const ExperimentStore &s, int e, const NetworkPlan &n) {
             FillAvailabilityTable(g, s, e, n, ',');
         },
         [](TextGrid &g, const ExperimentStore &s) { FillAvailabilityTable(g, s, ','); }, false},
        {"links",
         [](TextGrid &g, const ExperimentStore &s, int e, const NetworkPlan &n) {
             FillLinkTable(g, s, e, n, ',');
         },
         [](TextGrid &g, const ExperimentStore &s) { FillLinkTable(g, s, ','); }, true},
        {"trials",
         [](TextGrid &g, const ExperimentStore &s, int e, const NetworkPlan &n) {
             FillTrialTable(g, s, e, n);
         },
         [](TextGrid &g, const ExperimentStore &s) { FillTrialTable(g, s); }, false},
        {"ranks",
         [](TextGrid &g, const ExperimentStore &s, int e, const NetworkPlan &n) {
             FillRankTable(g, s, e, n);
         },
         [](TextGrid &g, const ExperimentStore &s) { FillRankTable(g, s); }, false},
    };
    for (const auto &t : tables) {
        // Experiment 1's calculated plan and its present plan; n is read from each.
        for (const NetworkPlan &network : {calculatedPlan(store, 1), presentPlan(store, 1)}) {
            const int n = network.stationCount;
            SCOPED_TRACE(std::string(t.table) + ", stations " + std::to_string(n));
            TextGrid grid = makeMatrixGrid();
            t.fill(grid, store, 1, network);
            EXPECT_EQ(grid.cell(n, 0), std::to_string(n));
            EXPECT_EQ(grid.cell(0, n), std::to_string(n));
            // Only the distance and link tables write a header past n.
            EXPECT_EQ(grid.cell(n + 1, 0), t.allHeaders ? std::to_string(n + 1) : "");
            // Every inner cell up to MaxStations must be filled exactly when both of its indices
            // are within n.
            for (int i = 1; i <= MaxStations; ++i)
                for (int j = 1; j <= MaxStations; ++j)
                    EXPECT_EQ(grid.cell(i, j).empty(), i > n || j > n) << i << ' ' << j;
        }
        // For the present plan, exactly what the current experiment's table shows.
        TextGrid given = makeMatrixGrid();
        // Filling store explicitly for experiment 1 with the present plan must give the same grid,
        // headers included, as the current-experiment fill of the copy.
        t.fill(given, store, 1, presentPlan(store, 1));
        TextGrid shown = makeMatrixGrid();
        t.fillCurrent(shown, *current);
        for (int i = 0; i < MatrixGridSize; ++i)
            for (int j = 0; j < MatrixGridSize; ++j)
                EXPECT_EQ(given.cell(i, j), shown.cell(i, j)) << t.table << ' ' << i << ' ' << j;
    }
    // Values are those of experiment 1 beyond the edited plan too.
    TextGrid trial = makeMatrixGrid();
    // With the calculated plan, pair 5-2 is written from experiment 1's trial matrix even though
    // the edited plan has no station 5.
    FillTrialTable(trial, store, 1, calculatedPlan(store, 1));
    EXPECT_EQ(trial.cell(5, 2), std::to_string(store.TrialMatrix[1][5][2]));
    EXPECT_EQ(trial.cell(5, 5), "1");
}

} // namespace
} // namespace netrel
