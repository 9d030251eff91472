#pragma once

#include "common/textgrid.h"
#include "model/experimentstore.h"

namespace netrel {

// The work window's tables, filled from the store for CurrentExperiment.
// Tables of fractions take the user's decimal separator.
// Cells are (column, row) from 0; row 0 and column 0 are headers. Matrix
// element [i][j] goes to column i, row j.
inline constexpr int MatrixGridSize = 11;
inline constexpr int CountGridColumns = 3;

TextGrid makeMatrixGrid();
TextGrid makeCountGrid();

void FillAdjacencyTable(TextGrid &grid, const ExperimentStore &store);
void FillDistanceTable(TextGrid &grid, const ExperimentStore &store);
void FillAvailabilityTable(TextGrid &grid, const ExperimentStore &store, char separator);
void FillLinkTable(TextGrid &grid, const ExperimentStore &store, char separator);
void FillTrialTable(TextGrid &grid, const ExperimentStore &store);
void FillRankTable(TextGrid &grid, const ExperimentStore &store);
void FillCountTable(TextGrid &grid, const ExperimentStore &store);

// The result tables of experiment e for the network its results belong to
// (calculatedPlan, model/calculatednetwork.h), which may differ from the plan
// edited since: the network decides the stations shown, the store's result
// tables of e the values.
void FillDistanceTable(TextGrid &grid, const ExperimentStore &store, int e,
                       const NetworkPlan &network);
void FillAvailabilityTable(TextGrid &grid, const ExperimentStore &store, int e,
                           const NetworkPlan &network, char separator);
void FillLinkTable(TextGrid &grid, const ExperimentStore &store, int e, const NetworkPlan &network,
                   char separator);
void FillTrialTable(TextGrid &grid, const ExperimentStore &store, int e,
                    const NetworkPlan &network);
void FillRankTable(TextGrid &grid, const ExperimentStore &store, int e, const NetworkPlan &network);
void FillCountTable(TextGrid &grid, const ExperimentStore &store, int e);

// What a cell of the combined length and availability table holds, which
// decides its colour.
enum class LinkCellKind
{
    Header,
    Availability,
    Length,
    Diagonal
};
LinkCellKind linkCellKind(int column, int row);

} // namespace netrel
