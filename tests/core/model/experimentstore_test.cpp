/*
 * Tests the station and link editing of ExperimentStore for one experiment at a time, copying one
 * experiment's network onto another, hit testing and free-spot checks, clearing a series, and the
 * sameExperiments comparison. Experiments and stations are numbered from 1, and a station slot
 * above the count holds 0, 0. The StoreTest fixture owns one fresh store per test, and build fills
 * an experiment through addStation and addLink, so each later edit starts from a network made by
 * the same functions.
 */
#include "model/experimentstore.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace netrel {
namespace {

class StoreTest : public ::testing::Test
{
protected:
    // owned is declared before store, so it is initialized first and the reference binds to a live
    // object.
    std::unique_ptr<ExperimentStore> owned = std::make_unique<ExperimentStore>();
    ExperimentStore &store = *owned;

    void build(int e, const std::vector<std::pair<int, int>> &stations,
               const std::vector<std::pair<int, int>> &links)
    {
        // ASSERT inside a void helper only returns from build. A refused station therefore skips
        // the remaining stations and links, but the calling test goes on.
        for (const auto &[x, y] : stations)
            ASSERT_TRUE(addStation(store, e, x, y));
        // addLink's result is not checked here; LinksStaySymmetricWithoutDiagonal shows that a
        // link to a number beyond the count is not made.
        for (const auto &[i, j] : links)
            addLink(store, e, i, j);
    }
};

TEST_F(StoreTest, FreshStoreIsEmptyWithExperimentOneCurrent)
{
    EXPECT_EQ(store.CurrentExperiment, 1);
    for (int e = 1; e <= ExperimentCount; ++e) {
        EXPECT_EQ(store.StationCount[e], 0);
        EXPECT_EQ(store.PointCount[e], 0);
        EXPECT_EQ(store.TrialCount[e], 0);
        EXPECT_EQ(store.PathRank[e], 0);
        EXPECT_FALSE(store.Performed[e]);
    }
    EXPECT_FALSE(store.EditorMode);
    EXPECT_EQ(store.Availability100, 0.0);
    // Low byte red: rank 1 red, rank 4 pink-violet FF,00,80, rank 6 brown 80,40,00.
    EXPECT_EQ(store.RankColour[1], 0x0000FFu);
    EXPECT_EQ(store.RankColour[4], 0x8000FFu);
    EXPECT_EQ(store.RankColour[6], 0x004080u);
    EXPECT_EQ(store.RankColour[9], 0x000000u);
    EXPECT_EQ(store.RankColour[10], 0x800080u);
}

TEST_F(StoreTest, DeletingStationTwoOfFourRenumbersAndKeepsOnlyTheOtherLinks)
{
    build(1, {{100, 100}, {200, 100}, {300, 100}, {400, 100}}, {{1, 2}, {2, 3}, {3, 4}});
    // Deleting station 2 moves stations 3 and 4 down to 2 and 3 and zeroes the freed slot 4. The
    // 3-4 link moves with them and becomes 2-3, while the links 1-2 and 2-3 that touched the
    // deleted station are gone.
    deleteStation(store, 1, 2);
    EXPECT_EQ(store.StationCount[1], 3);
    EXPECT_EQ(store.StationX[1][1], 100);
    EXPECT_EQ(store.StationX[1][2], 300);
    EXPECT_EQ(store.StationX[1][3], 400);
    EXPECT_EQ(store.StationX[1][4], 0);
    EXPECT_EQ(store.StationY[1][4], 0);
    // The whole 10-by-10 matrix is checked, so a stale entry in a row or column above the new
    // count also fails the test.
    for (int i = 1; i <= MaxStations; ++i)
        for (int j = 1; j <= MaxStations; ++j) {
            const bool link = (i == 2 && j == 3) || (i == 3 && j == 2);
            EXPECT_EQ(store.AdjacencyMatrix[1][i][j], link ? 1 : 0) << i << "," << j;
        }
}

TEST_F(StoreTest, DeletingTheFirstAndTheLastStation)
{
    build(1, {{100, 100}, {200, 100}, {300, 100}}, {{1, 2}, {1, 3}, {2, 3}});
    // Deleting the last station needs no shifting, but its row, its column and its coordinates
    // must still be cleared.
    deleteStation(store, 1, 3);
    EXPECT_EQ(store.StationCount[1], 2);
    EXPECT_EQ(store.AdjacencyMatrix[1][1][2], 1);
    EXPECT_EQ(store.AdjacencyMatrix[1][1][3], 0);
    EXPECT_EQ(store.AdjacencyMatrix[1][3][1], 0);
    EXPECT_EQ(store.StationX[1][3], 0);
    // Station 200 moves into slot 1, and the 1-2 link that joined it to the deleted station must
    // not survive as a self link at 1,1.
    deleteStation(store, 1, 1);
    EXPECT_EQ(store.StationCount[1], 1);
    EXPECT_EQ(store.StationX[1][1], 200);
    EXPECT_EQ(store.AdjacencyMatrix[1][1][2], 0);
    EXPECT_EQ(store.AdjacencyMatrix[1][1][1], 0);
    // A number outside the count changes nothing.
    deleteStation(store, 1, 5);
    EXPECT_EQ(store.StationCount[1], 1);
}

TEST_F(StoreTest, CopyingThreeStationsOverFive)
{
    build(1, {{50, 50}, {100, 100}, {150, 150}, {200, 200}, {250, 250}}, {{1, 5}, {4, 5}, {2, 3}});
    build(2, {{400, 60}, {500, 200}, {300, 300}}, {{1, 2}, {2, 3}});
    const ExperimentStore before = store;
    // The target experiment comes first and the source second. Slots 4 and 5 of the target held
    // stations before the copy and must end at 0, 0, while the source is left as it was.
    copyNetwork(store, 1, 2);
    EXPECT_EQ(store.StationCount[1], 3);
    EXPECT_EQ(store.StationX[1], store.StationX[2]);
    EXPECT_EQ(store.StationY[1], store.StationY[2]);
    EXPECT_EQ(store.AdjacencyMatrix[1], store.AdjacencyMatrix[2]);
    for (int k = 4; k <= MaxStations; ++k) {
        EXPECT_EQ(store.StationX[1][k], 0);
        EXPECT_EQ(store.StationY[1][k], 0);
    }
    EXPECT_EQ(store.StationCount[2], before.StationCount[2]);
    EXPECT_EQ(store.AdjacencyMatrix[2], before.AdjacencyMatrix[2]);
}

TEST_F(StoreTest, CopyingOntoItselfChangesNothing)
{
    build(3, {{100, 100}, {300, 100}}, {{1, 2}});
    const auto x = store.StationX[3];
    const auto adjacency = store.AdjacencyMatrix[3];
    // The target is also the source here, so it must come through the copy intact; a copy that
    // cleared the target before reading the source would wipe it.
    copyNetwork(store, 3, 3);
    EXPECT_EQ(store.StationCount[3], 2);
    EXPECT_EQ(store.StationX[3], x);
    EXPECT_EQ(store.AdjacencyMatrix[3], adjacency);
}

TEST_F(StoreTest, AnEleventhStationIsRefused)
{
    // Ten stations fill every slot, so the eleventh is refused and the count stays at 10.
    for (int k = 1; k <= MaxStations; ++k)
        ASSERT_TRUE(addStation(store, 1, 40 * k, 100));
    EXPECT_FALSE(addStation(store, 1, 700, 400));
    EXPECT_EQ(store.StationCount[1], 10);
}

TEST_F(StoreTest, MovesAreRefusedForSlotsAboveTheCount)
{
    build(1, {{100, 100}, {200, 200}}, {});
    EXPECT_TRUE(moveStation(store, 1, 2, 300, 300));
    EXPECT_EQ(store.StationX[1][2], 300);
    // Slot 3 is above the count of 2, so the move returns false and the slot stays at 0, 0.
    EXPECT_FALSE(moveStation(store, 1, 3, 400, 400));
    EXPECT_EQ(store.StationX[1][3], 0);
    EXPECT_EQ(store.StationY[1][3], 0);
}

TEST_F(StoreTest, LinksStaySymmetricWithoutDiagonal)
{
    build(1, {{100, 100}, {200, 200}, {300, 300}}, {});
    // A link is stored in both directions whichever order its ends are given in. A self link, or a
    // link to slot 4 when the count is 3, is ignored, and removing a link clears both directions.
    addLink(store, 1, 3, 1);
    EXPECT_EQ(store.AdjacencyMatrix[1][1][3], 1);
    EXPECT_EQ(store.AdjacencyMatrix[1][3][1], 1);
    addLink(store, 1, 2, 2);
    EXPECT_EQ(store.AdjacencyMatrix[1][2][2], 0);
    addLink(store, 1, 1, 4); // beyond the count
    EXPECT_EQ(store.AdjacencyMatrix[1][1][4], 0);
    removeLink(store, 1, 1, 3);
    EXPECT_EQ(store.AdjacencyMatrix[1][1][3], 0);
    EXPECT_EQ(store.AdjacencyMatrix[1][3][1], 0);
}

TEST_F(StoreTest, HitBoxIsTheOpenSquareOf29Pixels)
{
    build(1, {{200, 150}}, {});
    struct Case
    {
        int x, y, hit;
    };
    // With the station at 200, 150, a point hits when it is less than 15 pixels off on both axes:
    // 186 and 214 hit, 185 and 215 miss, which gives a 29-pixel square. hitStation returns the
    // station's number, 1 here, or 0 for no hit.
    const Case cases[] = {
        {200, 150, 1}, {186, 150, 1}, {214, 150, 1}, {200, 136, 1}, {214, 164, 1},
        {185, 150, 0}, {215, 150, 0}, {200, 135, 0}, {200, 165, 0}, {0, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hitStation(store, 1, c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(StoreTest, FreeSpotKeeps35PixelsFromEverySlot)
{
    // Empty slots sit at 0, 0, so nothing near the corner is free.
    EXPECT_FALSE(isFreeSpot(store, 1, 20, 20));
    // The point 35, 20 is 35 pixels from the empty slots' 0, 0 along x, which is enough even
    // though it is only 20 off along y.
    EXPECT_TRUE(isFreeSpot(store, 1, 35, 20));
    EXPECT_TRUE(isFreeSpot(store, 1, 200, 150));
    build(1, {{200, 150}}, {});
    struct Case
    {
        int x, y;
        bool free;
    };
    // Each edge of the 35-pixel rule around the station, the upper one
    // (200, 115 free; 200, 116 not) included. The top row and the left
    // column are never free: a 0 coordinate means "no station".
    const Case cases[] = {
        {220, 150, false}, {240, 150, true},  {235, 150, true},  {234, 184, false},
        {200, 185, true},  {165, 150, true},  {166, 116, false}, {200, 150, false},
        {200, 115, true},  {200, 116, false}, {0, 300, false},   {300, 0, false},
        {0, 0, false},     {1, 300, true},    {300, 1, true},
    };
    // A spot is taken when any slot, empty ones at 0, 0 included, lies less than 35 pixels away on
    // both axes. For example, 234, 184 is 34 off on each axis and taken, while 235, 150 is 35 off
    // in x and free.
    for (const auto &c : cases)
        EXPECT_EQ(isFreeSpot(store, 1, c.x, c.y), c.free) << c.x << "," << c.y;
}

TEST_F(StoreTest, ClearingASeriesTouchesOnlyThatExperiment)
{
    for (int e = 1; e <= 2; ++e) {
        // Both experiments get the same series, so the test can show that clearing experiment 2
        // leaves experiment 1's values alone.
        store.PointCount[e] = 2;
        store.PointCoefficient[e][1] = 0.5;
        store.PointPercent[e][1][1] = 40;
    }
    // clearSeries must zero the stored coefficients and percents as well as the point count.
    clearSeries(store, 2);
    EXPECT_EQ(store.PointCount[2], 0);
    EXPECT_EQ(store.PointCoefficient[2][1], 0.0);
    EXPECT_EQ(store.PointPercent[2][1][1], 0.0);
    EXPECT_EQ(store.PointCount[1], 2);
    EXPECT_EQ(store.PointPercent[1][1][1], 40.0);
}

// "Unsaved work?" asks sameExperiments: a change of any experiment's data is
// work, a process-wide value or the mark of a file having been read is not.
TEST(SameExperiments, EveryFieldOfAnExperimentCounts)
{
    // The original has one Calculation step, so that changing its seed, or appending a Reopened
    // step after it, has something to compare against.
    const auto original = std::make_unique<ExperimentStore>();
    original->SeriesCalculations[2].steps.push_back({SeriesStep::Calculation, 0.9, 10, 1, 7, 8});
    const struct
    {
        const char *what;
        void (*change)(ExperimentStore &);
        bool same;
    } cases[] = {
        {"a station", [](ExperimentStore &s) { s.StationX[1][3] = 5; }, false},
        {"a matrix element", [](ExperimentStore &s) { s.ProductMatrix[4][2][2] = 1; }, false},
        {"a point's own ranks", [](ExperimentStore &s) { s.PointInputs[3][100].ownRanks = 1; },
         false},
        {"the calculated network", [](ExperimentStore &s) { s.CalculatedNetwork[1].known = true; },
         false},
        {"a calculation of the series",
         [](ExperimentStore &s) { s.SeriesCalculations[2].steps[0].seed = 9; }, false},
        {"a lost history", [](ExperimentStore &s) { s.SeriesCalculations[1].lost = true; }, false},
        {"a file read after the last calculation",
         [](ExperimentStore &s) {
             // Appending a Reopened step still counts as the same work, whereas changing the seed
             // of the Calculation step, or setting the lost flag, does not.
             s.SeriesCalculations[2].steps.push_back({SeriesStep::Reopened, 0, 0, 0, 0, 0});
         },
         true},
        {"the current experiment", [](ExperimentStore &s) { s.CurrentExperiment = 3; }, true},
        {"the editor mode", [](ExperimentStore &s) { s.EditorMode = true; }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto changed = std::make_unique<ExperimentStore>(*original);
        c.change(*changed);
        // Both argument orders are checked, so the result must not depend on which store is passed
        // first.
        EXPECT_EQ(sameExperiments(*original, *changed), c.same);
        EXPECT_EQ(sameExperiments(*changed, *original), c.same);
    }
}

#ifdef NETREL_CHECKED_INDEX
TEST(Array1Death, IndexOutsideTheRangeStops)
{
    Array1<int, 4> values{};
    // With NETREL_CHECKED_INDEX defined, Array1<int, 4> accepts only the indices 1..4; index 0 or
    // 5 stops the process with a message naming the index and the range.
    EXPECT_DEATH(values[0] = 1, "index 0 outside 1..4");
    EXPECT_DEATH(values[5] = 1, "index 5 outside 1..4");
}
#endif

} // namespace
} // namespace netrel
