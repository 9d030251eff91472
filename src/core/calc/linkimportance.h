#pragma once

#include "calc/exactconnectivity.h"
#include "model/experimentstore.h"

#include <vector>

namespace netrel {

struct LinkImportance
{
    int i = 0; // stations, i < j, 1-based
    int j = 0;
    double without = 0.0; // exact expected connected ordered pairs within R, the link always down
    double perfect = 0.0; // the same with the link always up
    // What a second, independent link along it adds: availability a becomes
    // 1 - (1 - a)^2, and as the count is linear in a this is a (perfect - E).
    double duplicate = 0.0;
};

struct ImportanceResult
{
    double exact = 0.0;                // exact expected connected ordered pairs within R
    std::vector<LinkImportance> links; // every link, in the order i = 1..n, j = i+1..n
};

// How much each link of experiment e carries: the exact expected number of
// ordered pairs connected within R hops with the link as it is, always down
// and always up, and what duplicating it would add. Throws ConnectivityInputError like
// exactConnectedPairs.
ImportanceResult exactLinkImportance(const ExperimentStore &store, int e, int R);

} // namespace netrel
