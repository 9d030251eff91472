/*
 * Implements the store's starting state and the edits the windows make to one experiment's network
 * and series. Stations occupy slots 1..StationCount[e] of StationX, StationY and AdjacencyMatrix,
 * and each link is set in both halves of the matrix. Adding, deleting and copying zero the slots
 * and matrix rows they free or reuse. The functions take e as given; an experiment number outside
 * 1..ExperimentCount is caught only in Array1's checked builds.
 */
#include "model/experimentstore.h"

#include <algorithm>

namespace netrel {

ExperimentStore::ExperimentStore()
{
    // The tables are already zero from their initialisers, so only the rank colours need setting.
    fillRankColours(*this);
}

void fillRankColours(ExperimentStore &store)
{
    const ColourValue colours[ShownRanks] = {
        rgbValue(0xFF, 0x00, 0x00), rgbValue(0x00, 0xFF, 0x00), rgbValue(0x00, 0x00, 0xFF),
        rgbValue(0xFF, 0x00, 0x80), rgbValue(0x00, 0xFF, 0xFF), rgbValue(0x80, 0x40, 0x00),
        rgbValue(0x80, 0x80, 0x00), rgbValue(0xFF, 0x80, 0x00), rgbValue(0x00, 0x00, 0x00),
        rgbValue(0x80, 0x00, 0x80),
    };
    // Colour r of the charts is entry r - 1 of the list, because RankColour counts from 1.
    for (int r = 1; r <= ShownRanks; ++r)
        store.RankColour[r] = colours[r - 1];
}

bool SeriesHistory::operator==(const SeriesHistory &other) const
{
    // A trailing Reopened step is left out of the length, so a history read back from a file
    // equals the one that was saved. std::equal then compares only that common length.
    const auto length = [](const std::vector<SeriesStep> &list) {
        return !list.empty() && list.back().kind == SeriesStep::Reopened ? list.size() - 1
                                                                         : list.size();
    };
    return lost == other.lost && length(steps) == length(other.steps) &&
           std::equal(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(length(steps)),
                      other.steps.begin());
}

bool sameExperiments(const ExperimentStore &a, const ExperimentStore &b)
{
    // Comparing the ExperimentTables base leaves out the process-wide values declared in
    // ExperimentStore.
    return static_cast<const ExperimentTables &>(a) == static_cast<const ExperimentTables &>(b);
}

double largestCoefficient(const ExperimentStore &store, int e)
{
    const int count = store.PointCount[e];
    // An empty series would index slot 0, outside 1..MaxPoints, so it answers 0 instead.
    return count > 0 ? store.PointCoefficient[e][count] : 0.0;
}

void clearSeries(ExperimentStore &store, int e)
{
    store.PointCount[e] = 0;
    store.PointCoefficient[e].fill(0.0);
    for (int p = 1; p <= MaxPoints; ++p)
        store.PointPercent[e][p].fill(0.0);
    store.PointInputs[e].fill(PointCalculation{});
    store.SeriesCalculations[e] = {};
}

void clearNetwork(ExperimentStore &store, int e)
{
    store.StationCount[e] = 0;
    store.StationX[e].fill(0);
    store.StationY[e].fill(0);
    for (int i = 1; i <= MaxStations; ++i)
        store.AdjacencyMatrix[e][i].fill(0);
}

void copyNetwork(ExperimentStore &store, int e, int s)
{
    if (e == s)
        return;
    const int n = store.StationCount[s];
    // Clearing first leaves e's slots above n at zero, even when s has fewer stations than e had.
    clearNetwork(store, e);
    store.StationCount[e] = n;
    for (int i = 1; i <= n; ++i) {
        store.StationX[e][i] = store.StationX[s][i];
        store.StationY[e][i] = store.StationY[s][i];
        for (int j = 1; j <= n; ++j)
            store.AdjacencyMatrix[e][i][j] = store.AdjacencyMatrix[s][i][j];
    }
}

bool addStation(ExperimentStore &store, int e, int x, int y)
{
    if (store.StationCount[e] >= MaxStations)
        return false;
    // The new station takes the next slot. Its row and column are zeroed across all ten slots, so
    // a link left there by an earlier network cannot reappear.
    const int k = ++store.StationCount[e];
    store.StationX[e][k] = x;
    store.StationY[e][k] = y;
    for (int j = 1; j <= MaxStations; ++j) {
        store.AdjacencyMatrix[e][k][j] = 0;
        store.AdjacencyMatrix[e][j][k] = 0;
    }
    return true;
}

bool moveStation(ExperimentStore &store, int e, int k, int x, int y)
{
    if (k < 1 || k > store.StationCount[e])
        return false;
    store.StationX[e][k] = x;
    store.StationY[e][k] = y;
    return true;
}

void deleteStation(ExperimentStore &store, int e, int k)
{
    const int n = store.StationCount[e];
    if (k < 1 || k > n)
        return;
    auto &adj = store.AdjacencyMatrix[e];
    // Compacts the matrix in place. Each entry moves to the same or a lower row and column, so
    // row-major order reads every source before it is overwritten. With n 4 and k 2, entry (3, 4)
    // moves to (2, 3).
    for (int i = 1; i <= n; ++i) {
        if (i == k)
            continue;
        const int ni = i > k ? i - 1 : i;
        for (int j = 1; j <= n; ++j) {
            if (j == k)
                continue;
            const int nj = j > k ? j - 1 : j;
            adj[ni][nj] = adj[i][j];
        }
    }
    // Row and column n now hold stale copies and are zeroed. The diagonal is zeroed too, since no
    // station links to itself.
    for (int m = 1; m <= n; ++m) {
        adj[n][m] = 0;
        adj[m][n] = 0;
        adj[m][m] = 0;
    }
    // Coordinates move down one slot from k. Freed slot n becomes 0, 0, which the rest of the
    // store reads as an empty slot.
    for (int m = k; m <= n - 1; ++m) {
        store.StationX[e][m] = store.StationX[e][m + 1];
        store.StationY[e][m] = store.StationY[e][m + 1];
    }
    store.StationX[e][n] = 0;
    store.StationY[e][n] = 0;
    store.StationCount[e] = n - 1;
}

void addLink(ExperimentStore &store, int e, int i, int j)
{
    const int n = store.StationCount[e];
    // Self-links and stations outside 1..count are ignored without a report. Both halves are set
    // so the matrix stays symmetric.
    if (i == j || i < 1 || j < 1 || i > n || j > n)
        return;
    store.AdjacencyMatrix[e][i][j] = 1;
    store.AdjacencyMatrix[e][j][i] = 1;
}

void removeLink(ExperimentStore &store, int e, int i, int j)
{
    const int n = store.StationCount[e];
    // Unlike addLink, this accepts i equal to j, which clears that diagonal entry.
    if (i < 1 || j < 1 || i > n || j > n)
        return;
    store.AdjacencyMatrix[e][i][j] = 0;
    store.AdjacencyMatrix[e][j][i] = 0;
}

int hitStation(const ExperimentStore &store, int e, int x, int y)
{
    for (int k = 1; k <= store.StationCount[e]; ++k) {
        const int sx = store.StationX[e][k];
        const int sy = store.StationY[e][k];
        // The strict bounds give a box from sx - 14 to sx + 14, 29 pixels wide. Where boxes
        // overlap, the lowest-numbered station wins.
        if (sx - 15 < x && x < sx + 15 && sy - 15 < y && y < sy + 15)
            return k;
    }
    return 0;
}

bool isFreeSpot(const ExperimentStore &store, int e, int x, int y)
{
    // A 0 coordinate means "no station": a station put there would be
    // counted by the calculation yet never drawn.
    if (x <= 0 || y <= 0)
        return false;
    // All ten slots are checked, not just up to the count. Empty slots sit at 0, 0, so (20, 20) is
    // refused even in a network with no stations.
    for (int k = 1; k <= MaxStations; ++k) {
        const int sx = store.StationX[e][k];
        const int sy = store.StationY[e][k];
        if (!(x <= sx - 35 || x >= sx + 35 || y <= sy - 35 || y >= sy + 35))
            return false;
    }
    return true;
}

} // namespace netrel
