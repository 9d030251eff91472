#include "calc/linkimportance.h"

#include "calc/layertables.h"

#include <array>
#include <bit>
#include <cstdint>

namespace netrel {

namespace {

using Mask = LayerTables::Mask;

struct State
{
    Mask F;
    Mask V;
    double mass;
};

// The stations outside V that a link from F may reach. Those without any
// link from F never join and carry no derivative; a link of availability 0
// or 1 stays in, since its branch of probability 0 still has one.
Mask reachable(const LayerTables &tables, Mask F, Mask V)
{
    Mask near = 0;
    for (Mask rest = F; rest != 0; rest &= rest - 1)
        near |= tables.linked[static_cast<std::size_t>(std::countr_zero(rest))];
    return near & tables.all & ~V;
}

// The layers of all sources with every state's probability mass, merged
// per layer as in exactConnectedPairs but with no branch pruned for having
// probability 0.
std::vector<std::vector<State>> forwardLayers(const LayerTables &tables, int R)
{
    std::vector<std::vector<State>> layers(1);
    for (int s = 0; s < tables.n; ++s) {
        const Mask source = Mask{1} << s;
        layers[0].push_back({source, source, 1.0});
    }
    // position[index]: 1 + the state's place in the layer being built, 0
    // when it is not there yet.
    std::vector<std::uint32_t> position(tables.states, 0);
    std::array<double, 1u << MaxStations> chance{};
    std::array<Mask, 1u << MaxStations> joinedSet{};
    for (int d = 0; d + 1 < R && !layers.back().empty(); ++d) {
        std::vector<State> next;
        for (const State &state : layers[static_cast<std::size_t>(d)]) {
            const Mask U = reachable(tables, state.F, state.V);
            const double *failFromF = tables.failFrom(state.F);
            std::array<Mask, MaxStations> station{};
            std::size_t k = 0;
            chance[0] = state.mass;
            for (Mask rest = U; rest != 0; rest &= rest - 1, ++k) {
                const auto v = static_cast<std::size_t>(std::countr_zero(rest));
                station[k] = Mask{1} << v;
                const double stays = failFromF[v];
                const std::size_t size = std::size_t{1} << k;
                for (std::size_t m = 0; m < size; ++m) {
                    chance[m + size] = chance[m] * (1.0 - stays);
                    chance[m] *= stays;
                }
            }
            for (std::size_t m = 1; m < (std::size_t{1} << k); ++m) {
                const Mask joined = joinedSet[m] =
                    joinedSet[m & (m - 1)] | station[std::countr_zero(m)];
                const Mask grown = state.V | joined;
                if (grown == tables.all)
                    continue;
                std::uint32_t &slot = position[tables.index(joined, grown)];
                if (slot == 0) {
                    next.push_back({joined, grown, 0.0});
                    slot = static_cast<std::uint32_t>(next.size());
                }
                next[slot - 1].mass += chance[m];
            }
        }
        for (const State &state : next)
            position[tables.index(state.F, state.V)] = 0;
        layers.push_back(std::move(next));
    }
    return layers;
}

} // namespace

ImportanceResult exactLinkImportance(const ExperimentStore &store, int e, int R)
{
    checkConnectivityInput(store, e, R);
    ImportanceResult result;
    const int n = store.StationCount[e];
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (store.AvailabilityMatrix[e][i][j] != -1.0)
                result.links.push_back({i, j});
    if (n < 2 || R == 0 || result.links.empty())
        return result;

    const LayerTables tables(store, e);
    const std::vector<std::vector<State>> layers = forwardLayers(tables, R);

    // Backwards through the layers: value[index] is the expected number of
    // stations a state of the next layer still joins within the rank, which
    // is the derivative of the count by that state's mass. The derivative
    // by a link u-v then comes from the states whose F holds u with v
    // outside V, through the probability that v stays apart.
    std::vector<double> value(tables.states, 0.0);
    std::vector<double> nextValue(tables.states, 0.0);
    std::array<std::array<double, MaxStations>, MaxStations> gradient{};
    // tree[(1 << j) + m]: the probability of the joined set m among the
    // first j uncertain stations; adjoint[m]: the value after the set m.
    std::array<double, 2u << MaxStations> tree{};
    std::array<double, 1u << MaxStations> adjoint{};
    std::array<Mask, 1u << MaxStations> joinedSet{};
    double exact = 0.0;
    for (std::size_t d = layers.size(); d-- > 0;) {
        const bool lastLayer = static_cast<int>(d) + 1 == R;
        for (const State &state : layers[d]) {
            const Mask U = reachable(tables, state.F, state.V);
            const double *failFromF = tables.failFrom(state.F);
            double G = 0.0;
            for (Mask rest = U; rest != 0; rest &= rest - 1)
                G += 1.0 - failFromF[std::countr_zero(rest)];
            // byStays[t]: the derivative of G by the t-th uncertain
            // station's probability of staying apart.
            std::array<double, MaxStations> byStays{};
            std::array<std::size_t, MaxStations> station{};
            std::size_t k = 0;
            for (Mask rest = U; rest != 0; rest &= rest - 1, ++k)
                station[k] = static_cast<std::size_t>(std::countr_zero(rest));
            if (lastLayer) {
                byStays.fill(-1.0);
            } else {
                tree[1] = 1.0;
                for (std::size_t j = 0; j < k; ++j) {
                    const double stays = failFromF[station[j]];
                    const std::size_t size = std::size_t{1} << j;
                    const double *from = &tree[size];
                    double *to = &tree[2 * size];
                    for (std::size_t m = 0; m < size; ++m) {
                        to[m] = from[m] * stays;
                        to[m + size] = from[m] * (1.0 - stays);
                    }
                }
                const std::size_t subsets = std::size_t{1} << k;
                adjoint[0] = 0.0; // nobody joins: the branch ends
                for (std::size_t m = 1; m < subsets; ++m) {
                    const Mask joined = joinedSet[m] =
                        joinedSet[m & (m - 1)] | Mask{1} << station[std::countr_zero(m)];
                    const Mask grown = state.V | joined;
                    adjoint[m] = grown == tables.all ? 0.0 : nextValue[tables.index(joined, grown)];
                }
                for (std::size_t m = 0; m < subsets; ++m)
                    G += tree[subsets + m] * adjoint[m];
                for (std::size_t j = k; j-- > 0;) {
                    const double stays = failFromF[station[j]];
                    const std::size_t size = std::size_t{1} << j;
                    const double *before = &tree[size];
                    double byStay = 0.0;
                    double byJoin = 0.0;
                    for (std::size_t m = 0; m < size; ++m) {
                        byStay += adjoint[m] * before[m];
                        byJoin += adjoint[m + size] * before[m];
                        adjoint[m] = adjoint[m] * stays + adjoint[m + size] * (1.0 - stays);
                    }
                    byStays[j] = byStay - byJoin - 1.0;
                }
            }
            value[tables.index(state.F, state.V)] = G;
            if (d == 0)
                exact += G;
            for (std::size_t t = 0; t < k; ++t) {
                const std::size_t v = station[t];
                const double weight = state.mass * byStays[t];
                for (Mask rest = state.F & tables.linked[v]; rest != 0; rest &= rest - 1) {
                    const auto u = static_cast<std::size_t>(std::countr_zero(rest));
                    // The probability that v stays apart from F but for u.
                    const double others = tables.failFrom(state.F & ~(Mask{1} << u))[v];
                    gradient[u][v] -= weight * others;
                }
            }
        }
        if (d + 1 < layers.size())
            for (const State &state : layers[d + 1])
                nextValue[tables.index(state.F, state.V)] = 0.0;
        value.swap(nextValue);
    }

    // The count is linear in each link's availability p: with its slope g,
    // the link always down gives E - p g and always up E + (1 - p) g.
    result.exact = exact;
    for (LinkImportance &link : result.links) {
        const auto u = static_cast<std::size_t>(link.i - 1);
        const auto v = static_cast<std::size_t>(link.j - 1);
        const double p = store.AvailabilityMatrix[e][link.i][link.j];
        const double slope = gradient[u][v] + gradient[v][u];
        link.without = exact - p * slope;
        link.perfect = exact + (1.0 - p) * slope;
        // The doubled link works with probability p + (1 - p) p: the slope
        // times the added (1 - p) p, i.e. p (perfect - E).
        link.duplicate = p * (link.perfect - exact);
    }
    return result;
}

} // namespace netrel
