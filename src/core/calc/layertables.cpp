/*
 * Builds the shared tables from the upper triangle of the availability matrix: symmetric link
 * availabilities, neighbour masks, and for every nonempty station subset F its per-station failure
 * products and its base-3 index part. Each subset's entries come from the subset without its
 * lowest station, a smaller mask that is always filled before it.
 */
#include "calc/layertables.h"

#include <bit>

namespace netrel {

LayerTables::LayerTables(const ExperimentStore &store, int e)
    : LayerTables(store.AvailabilityMatrix[e], store.StationCount[e])
{}

LayerTables::LayerTables(const ValueMatrix &availability, int stations) : n(stations)
{
    const auto un = static_cast<std::size_t>(n);
    const std::size_t subsets = std::size_t{1} << un;
    all = static_cast<Mask>(subsets - 1);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const double a = availability[i][j];
            // A value of -1 marks no link; the pair keeps link 0, so its factor 1 - 0 leaves fail
            // unchanged.
            if (a == -1.0)
                continue;
            const auto u = static_cast<std::size_t>(i - 1);
            const auto v = static_cast<std::size_t>(j - 1);
            link[u][v] = link[v][u] = a;
            linked[u] |= Mask{1} << v;
            linked[v] |= Mask{1} << u;
        }
    fail.assign(subsets * un, 1.0);
    ternary.assign(subsets, 0);
    std::array<std::uint32_t, MaxStations> power3{};
    for (std::size_t i = 0; i < un; ++i, states *= 3)
        power3[i] = static_cast<std::uint32_t>(states);
    // For example F = 6 (stations 1 and 2): low is 1 and rest is 4, so ternary[6] = ternary[4] + 3
    // = 9 + 3 = 12.
    for (Mask F = 1; F <= all; ++F) {
        const auto low = static_cast<std::size_t>(std::countr_zero(F));
        const Mask rest = F & (F - 1);
        ternary[F] = ternary[rest] + power3[low];
        for (std::size_t v = 0; v < un; ++v)
            fail[F * un + v] = fail[rest * un + v] * (1.0 - link[low][v]);
    }
}

} // namespace netrel
