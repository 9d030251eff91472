#include "calc/tablefill.h"

#include "common/numbertext.h"

#include <cstdint>

namespace netrel {

namespace {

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

std::string cellText(std::int32_t value, char /*separator*/)
{
    return intText(value);
}
std::string cellText(double value, char separator)
{
    return floatText(value, separator);
}

// Headers 1..n only (higher ones keep their text), data cleared, then the
// n x n block of the current experiment's matrix.
template <typename Matrix>
void fillStationBlock(TextGrid &grid, const ExperimentStore &store,
                      const Array1<Matrix, ExperimentCount> &matrices, char separator = '.')
{
    const int e = store.CurrentExperiment;
    const int n = store.StationCount[e];
    writeHeaders(grid, n);
    clearData(grid);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            grid.setCell(i, j, cellText(matrices[e][i][j], separator));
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
    const int e = store.CurrentExperiment;
    const int n = store.StationCount[e];
    startFullTable(grid);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            grid.setCell(i, j, intText(store.DistanceMatrix[e][i][j]));
}

void FillAdjacencyTable(TextGrid &grid, const ExperimentStore &store)
{
    fillStationBlock(grid, store, store.AdjacencyMatrix);
}

void FillAvailabilityTable(TextGrid &grid, const ExperimentStore &store, char separator)
{
    fillStationBlock(grid, store, store.AvailabilityMatrix, separator);
}

void FillTrialTable(TextGrid &grid, const ExperimentStore &store)
{
    fillStationBlock(grid, store, store.TrialMatrix);
}

void FillRankTable(TextGrid &grid, const ExperimentStore &store)
{
    fillStationBlock(grid, store, store.RankMatrix);
}

void FillCountTable(TextGrid &grid, const ExperimentStore &store)
{
    const int e = store.CurrentExperiment;
    grid.setCell(0, 0, "Rang");
    grid.setCell(1, 0, "Среднее");
    grid.setCell(2, 0, "Нормированое, %");
    for (int r = 1; r <= ShownRanks; ++r) {
        grid.setCell(0, r, intText(r));
        grid.setCell(1, r, intText(store.ConnectionCounts[e][r][1]));
        grid.setCell(2, r, intText(store.ConnectionCounts[e][r][2]));
    }
}

void FillLinkTable(TextGrid &grid, const ExperimentStore &store, char separator)
{
    const int e = store.CurrentExperiment;
    const int n = store.StationCount[e];
    startFullTable(grid);
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j) {
            const int d = store.DistanceMatrix[e][i][j];
            grid.setCell(i, j, d == -1 ? NoLink : "   " + intText(d));
        }
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j) {
            const double a = store.AvailabilityMatrix[e][j][i];
            grid.setCell(j, i, a == -1.0 ? NoLink : floatText(a, separator));
        }
}

LinkCellKind linkCellKind(int column, int row)
{
    if (column == 0 || row == 0)
        return LinkCellKind::Header;
    if (row < column)
        return LinkCellKind::Availability;
    if (row > column)
        return LinkCellKind::Length;
    return LinkCellKind::Diagonal;
}

} // namespace netrel
