#pragma once

#include "calc/exactconnectivity.h"
#include "model/experimentstore.h"

#include <vector>

namespace netrel {

// probability[i-1][j-1]: the exact probability that station j is joined to
// station i by working links within R hops (n x n, diagonal 0), for
// experiment e with AvailabilityMatrix[e] (upper triangle, -1 = no link).
// The matrix is symmetric and sums to exactConnectedPairs(store, e, R)[R-1].
// Throws ConnectivityInputError like exactConnectedPairs.
std::vector<std::vector<double>> exactPairProbabilities(const ExperimentStore &store, int e, int R);

} // namespace netrel
