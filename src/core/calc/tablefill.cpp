/*
 * Fills the work window's text grids from the experiment store: station matrices go into an 11 x
 * 11 grid with numbered headers, rank counts into a three-column grid. Each public filler takes
 * either CurrentExperiment with its present station count, or an experiment with the network its
 * results belong to. It then hands off to one of three helpers: the generic matrix block, the
 * distance table or the combined length and availability table. Clearing spares row 0 and column
 * 0, so headers written before or after it stay.
 */
#include "calc/tablefill.h"

#include "common/numbertext.h"

#include <cstdint>

namespace netrel {

namespace {

// Has the same three-space lead that lengths get, so missing links and lengths line up in a
// column.
const std::string NoLink = "   ---";

void writeHeaders(TextGrid &grid, int m)
{
    for (int k = 1; k <= m; ++k) {
        grid.setCell(k, 0, intText(k));
        grid.setCell(0, k, intText(k));
    }
}

void clearData(TextGrid &grid)
{
    // Starts at 1 on both axes, so headers survive; it clears the whole grid rather than only the
    // n x n block, so a plan with fewer stations leaves no old values behind.
    for (int c = 1; c < MatrixGridSize; ++c)
        for (int r = 1; r < MatrixGridSize; ++r)
            grid.setCell(c, r, {});
}

// All ten headers under "АТС", data cleared.
void startFullTable(TextGrid &grid)
{
    clearData(grid);
    grid.setCell(0, 0, "АТС");
    writeHeaders(grid, MaxStations);
}

// The int32 overload ignores the separator; the matrix's element type picks the overload in
// fillStationBlock.
std::string cellText(std::int32_t value, char /*separator*/)
{
    return intText(value);
}
std::string cellText(double value, char separator)
{
    return floatText(value, separator);
}

// Headers 1..n only (higher ones keep their text), data cleared, then the
// n x n block of experiment e's matrix.
template <typename Matrix>
void fillStationBlock(TextGrid &grid, const Array1<Matrix, ExperimentCount> &matrices, int e, int n,
                      char separator = '.')
{
    writeHeaders(grid, n);
    clearData(grid);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            grid.setCell(i, j, cellText(matrices[e][i][j], separator));
}

void fillDistances(TextGrid &grid, const ExperimentStore &store, int e, int n)
{
    startFullTable(grid);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            grid.setCell(i, j, intText(store.DistanceMatrix[e][i][j]));
}

void fillLinks(TextGrid &grid, const ExperimentStore &store, int e, int n, char separator)
{
    // Lengths go on and above the diagonal (column i, row j >= i) from DistanceMatrix[i][j]; for
    // example, cell (1,3) holds the length of link 1-3.
    startFullTable(grid);
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j) {
            const int d = store.DistanceMatrix[e][i][j];
            grid.setCell(i, j, d == -1 ? NoLink : "   " + intText(d));
        }
    // This pass runs second and writes column j, row i from AvailabilityMatrix[j][i], so on the
    // diagonal its text replaces the length; cell (3,1) gets the availability of link 1-3.
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j) {
            const double a = store.AvailabilityMatrix[e][j][i];
            grid.setCell(j, i, a == -1.0 ? NoLink : floatText(a, separator));
        }
}

// The current experiment's number of stations in its present plan.
int currentStations(const ExperimentStore &store)
{
    return store.StationCount[store.CurrentExperiment];
}

} // namespace

TextGrid makeMatrixGrid()
{
    return TextGrid(MatrixGridSize, MatrixGridSize);
}
TextGrid makeCountGrid()
{
    return TextGrid(CountGridColumns, MatrixGridSize);
}

void FillDistanceTable(TextGrid &grid, const ExperimentStore &store)
{
    fillDistances(grid, store, store.CurrentExperiment, currentStations(store));
}

void FillAdjacencyTable(TextGrid &grid, const ExperimentStore &store)
{
    fillStationBlock(grid, store.AdjacencyMatrix, store.CurrentExperiment, currentStations(store));
}

void FillAvailabilityTable(TextGrid &grid, const ExperimentStore &store, char separator)
{
    fillStationBlock(grid, store.AvailabilityMatrix, store.CurrentExperiment,
                     currentStations(store), separator);
}

void FillTrialTable(TextGrid &grid, const ExperimentStore &store)
{
    fillStationBlock(grid, store.TrialMatrix, store.CurrentExperiment, currentStations(store));
}

void FillRankTable(TextGrid &grid, const ExperimentStore &store)
{
    fillStationBlock(grid, store.RankMatrix, store.CurrentExperiment, currentStations(store));
}

void FillCountTable(TextGrid &grid, const ExperimentStore &store)
{
    FillCountTable(grid, store, store.CurrentExperiment);
}

void FillLinkTable(TextGrid &grid, const ExperimentStore &store, char separator)
{
    fillLinks(grid, store, store.CurrentExperiment, currentStations(store), separator);
}

void FillDistanceTable(TextGrid &grid, const ExperimentStore &store, int e,
                       const NetworkPlan &network)
{
    fillDistances(grid, store, e, network.stationCount);
}

void FillAvailabilityTable(TextGrid &grid, const ExperimentStore &store, int e,
                           const NetworkPlan &network, char separator)
{
    fillStationBlock(grid, store.AvailabilityMatrix, e, network.stationCount, separator);
}

void FillLinkTable(TextGrid &grid, const ExperimentStore &store, int e, const NetworkPlan &network,
                   char separator)
{
    fillLinks(grid, store, e, network.stationCount, separator);
}

void FillTrialTable(TextGrid &grid, const ExperimentStore &store, int e, const NetworkPlan &network)
{
    fillStationBlock(grid, store.TrialMatrix, e, network.stationCount);
}

void FillRankTable(TextGrid &grid, const ExperimentStore &store, int e, const NetworkPlan &network)
{
    fillStationBlock(grid, store.RankMatrix, e, network.stationCount);
}

void FillCountTable(TextGrid &grid, const ExperimentStore &store, int e)
{
    // Columns 1 and 2 read slots 1 and 2 of each rank's counts, which hold the rounded mean and
    // the percentage once a calculation is finished; rows run to ShownRanks whatever the
    // experiment's rank.
    grid.setCell(0, 0, "Rang");
    grid.setCell(1, 0, "Среднее");
    grid.setCell(2, 0, "Нормированое, %");
    for (int r = 1; r <= ShownRanks; ++r) {
        grid.setCell(0, r, intText(r));
        grid.setCell(1, r, intText(store.ConnectionCounts[e][r][1]));
        grid.setCell(2, r, intText(store.ConnectionCounts[e][r][2]));
    }
}

LinkCellKind linkCellKind(int column, int row)
{
    // Matches fillLinks: a row above its column, as in cell (3,1), holds an availability, and a
    // row below its column, as in cell (1,3), holds a length.
    if (column == 0 || row == 0)
        return LinkCellKind::Header;
    if (row < column)
        return LinkCellKind::Availability;
    if (row > column)
        return LinkCellKind::Length;
    return LinkCellKind::Diagonal;
}

} // namespace netrel
