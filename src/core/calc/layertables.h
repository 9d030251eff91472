#pragma once

#include "model/experimentstore.h"

#include <array>
#include <cstdint>
#include <vector>

namespace netrel {

// The tables that the layered calculations from each source share (see
// exactconnectivity.h): a state (F, V) is the set F of stations at the
// current hop distance inside the set V of all stations reached so far.
struct LayerTables
{
    using Mask = std::uint32_t;

    // Experiment e's network, already checked by checkConnectivityInput.
    LayerTables(const ExperimentStore &store, int e);
    // That many stations with the link availabilities given, checked likewise.
    LayerTables(const ValueMatrix &availability, int stations);

    int n = 0;
    Mask all = 0;
    // link[u][v]: the availability of the link u-v (stations from 0), 0
    // where there is none; linked[u]: the stations with a link to u, even
    // one of availability 0.
    std::array<std::array<double, MaxStations>, MaxStations> link{};
    std::array<Mask, MaxStations> linked{};
    // fail[F * n + v]: the probability that no link from F to v works.
    std::vector<double> fail;
    // ternary[M]: the sum of 3^i over the stations i of M, so that a state
    // with F inside V has the index ternary[V] + ternary[F].
    std::vector<std::uint32_t> ternary;
    std::size_t states = 1; // 3^n

    const double *failFrom(Mask F) const { return &fail[F * static_cast<std::size_t>(n)]; }
    std::uint32_t index(Mask F, Mask V) const { return ternary[V] + ternary[F]; }
};

} // namespace netrel
