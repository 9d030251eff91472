#pragma once

#include "model/experimentstore.h"

#include <stdexcept>
#include <vector>

namespace netrel {

// A network or rank the exact calculation cannot take; the message says why.
class ConnectivityInputError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// The exact expected number of ordered station pairs joined by working links
// within r hops, for r = 1..R, of experiment e's network with the link
// availabilities in AvailabilityMatrix[e] (the upper triangle, as the trials
// read it; -1 marks a pair without a link). This is what the means of the
// random trials estimate.
//
// Hop distances are decided layer by layer from each source: given the
// stations F at the current distance and all stations V reached so far, a
// station outside V joins the next layer with probability
// 1 - prod over u in F of (1 - p_uv), independently of the others, since its
// links to the earlier layers are already known to be down. So the work
// depends on the stations (at most 3^10 states per layer), not on the links.
//
// Throws ConnectivityInputError for more than ten stations, an availability
// outside [0, 1] or NaN, a rank outside 0..MaxRanks or an unknown experiment.
std::vector<double> exactConnectedPairs(const ExperimentStore &store, int e, int R);

// The same for a network of n stations with the link availabilities given:
// a result's availabilities beside the network that made it, which the plan
// may no longer be. Throws ConnectivityInputError alike.
std::vector<double> exactConnectedPairs(const ValueMatrix &availability, int n, int R);

// The checks of exactConnectedPairs alone, for the calculations built on the
// same layers.
void checkConnectivityInput(const ExperimentStore &store, int e, int R);

} // namespace netrel
