#include "calc/pairprobabilities.h"

#include "calc/layertables.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <utility>

namespace netrel {

namespace {

using Mask = LayerTables::Mask;

// The layers of all sources merged as in exactConnectedPairs, with each
// state's mass split by source: from layer 1 on the source of a state (F, V)
// lies in V \ F, so the split takes |V \ F| numbers, kept in station order.
//
// A state (F', V') of the next layer is reached only from states with
// V = V' \ F', so a layer is worked through one V at a time: the states
// (F, V) add their branches into a small block of sums over the subsets F'
// outside V, written to the next layer once. A state keeps its mass and its
// split side by side, and the states of one V follow each other, so a block
// reads them in order.
class SplitLayers
{
public:
    explicit SplitLayers(const LayerTables &tables) : m_tables(tables)
    {
        const std::size_t masks = std::size_t{1} << tables.n;
        m_bits.assign(masks, 0);
        for (std::size_t M = 1; M < masks; ++M)
            m_bits[M] = static_cast<std::uint8_t>(m_bits[M >> 1] + (M & 1));
        m_stationsBefore.assign(masks + 1, 0);
        for (std::size_t M = 0; M < masks; ++M)
            m_stationsBefore[M + 1] = m_stationsBefore[M] + m_bits[M];
        m_blockStart.assign(masks + 1, 0);
        for (std::size_t V = 0; V < masks; ++V) {
            const std::size_t locals = std::size_t{1} << m_bits[V];
            m_blockStart[V + 1] =
                m_blockStart[V] +
                static_cast<std::uint32_t>(locals * (1 + m_bits[V]) - m_stationsBefore[locals]);
        }
        m_data.assign(m_blockStart.back(), 0.0);
        m_nextData.assign(m_blockStart.back(), 0.0);
        m_blocks.assign(masks, 0);
        m_nextBlocks.assign(masks, 0);
    }

    std::vector<std::vector<double>> run(int R)
    {
        const auto un = static_cast<std::size_t>(m_tables.n);
        bool any = false;
        for (std::size_t s = 0; s < un; ++s) {
            const Mask source = Mask{1} << s;
            m_data[region(source, 1)] = 1.0; // F = V = the source
            m_blocks[source] = 1;
            any = true;
        }
        for (int d = 0; d < R && any; ++d) {
            any = false;
            for (Mask V = 1; V < m_tables.all; ++V) {
                if (!m_blocks[V])
                    continue;
                m_blocks[V] = 0;
                any = block(V, d, d + 1 == R) || any;
            }
            m_data.swap(m_nextData);
            m_blocks.swap(m_nextBlocks);
        }
        std::vector<std::vector<double>> probability(un, std::vector<double>(un));
        for (std::size_t s = 0; s < un; ++s)
            for (std::size_t v = s + 1; v < un; ++v)
                probability[s][v] = probability[v][s] = m_probability[s][v];
        return probability;
    }

private:
    // Where the state (F, V) keeps its mass and then its split, F numbered
    // as local by the stations of V: the states before it in its block
    // take 1 + |V| - |F| numbers each.
    std::uint32_t region(Mask V, std::size_t local) const
    {
        return m_blockStart[V] +
               static_cast<std::uint32_t>(local * (1u + m_bits[V]) - m_stationsBefore[local]);
    }

    // The states (F, V) of layer d; true when they lead to a next layer.
    bool block(Mask V, int d, bool lastLayer)
    {
        const Mask outside = m_tables.all & ~V;
        const std::size_t width = m_bits[V];
        const std::size_t subsets = std::size_t{1} << m_bits[outside];
        // inside[k], place[v]: the stations of V in order and each station's
        // bit among the subsets of outside (or its place in V).
        std::array<Mask, MaxStations> inside{};
        std::array<std::uint32_t, MaxStations> place{};
        std::array<Mask, MaxStations> station{};
        std::array<std::uint32_t, MaxStations> below{}; // stations of V below
        {
            std::size_t k = 0;
            for (Mask rest = V; rest != 0; rest &= rest - 1, ++k) {
                inside[k] = rest & (0u - rest);
                place[static_cast<std::size_t>(std::countr_zero(rest))] =
                    static_cast<std::uint32_t>(k);
            }
            k = 0;
            for (Mask rest = outside; rest != 0; rest &= rest - 1, ++k) {
                station[k] = rest & (0u - rest);
                below[k] = m_bits[V & (station[k] - 1)];
                place[static_cast<std::size_t>(std::countr_zero(rest))] = 1u << k;
            }
        }
        if (!lastLayer)
            targets(V, subsets, station, below);

        std::array<double, MaxStations> sourceMass{};
        std::array<std::size_t, MaxStations> sourceStation{};
        std::array<std::uint32_t, MaxStations> sourcePlace{};
        const auto highest = static_cast<std::size_t>(std::bit_width(outside) - 1);
        const std::size_t locals = std::size_t{1} << width;
        for (std::size_t local = 1; local < locals; ++local) {
            const Mask F = m_inner[local] =
                m_inner[local & (local - 1)] | inside[std::countr_zero(local)];
            double *data = &m_data[region(V, local)];
            const double P = data[0];
            if (P == 0.0)
                continue;
            data[0] = 0.0;

            // The sources, their masses and their places in the split of
            // the states this one leads to, whose V' \ F' is this V. The
            // matrix is symmetric, so only sources below a station still
            // outside are followed: the pairs of the others are found from
            // the other end.
            const Mask sources = d == 0 ? F : V & ~F;
            std::size_t count = 0;
            double *split = data + 1;
            for (Mask rest = sources; rest != 0; rest &= rest - 1, ++split) {
                const auto s = static_cast<std::size_t>(std::countr_zero(rest));
                const double mass = d == 0 ? P : *split;
                if (d > 0)
                    *split = 0.0;
                if (s >= highest)
                    continue;
                sourceStation[count] = s;
                sourceMass[count] = mass;
                sourcePlace[count] = place[s];
                ++count;
            }
            if (count == 0)
                continue;

            const double *failFromF = m_tables.failFrom(F);
            // Each station outside joins the next layer with this chance.
            std::array<double, MaxStations> joinsAt{};
            for (Mask rest = outside; rest != 0; rest &= rest - 1) {
                const auto v = static_cast<std::size_t>(std::countr_zero(rest));
                joinsAt[v] = 1.0 - failFromF[v];
            }
            for (std::size_t t = 0; t < count; ++t) {
                auto &row = m_probability[sourceStation[t]];
                for (std::size_t v = 0; v < MaxStations; ++v)
                    row[v] += sourceMass[t] * joinsAt[v];
            }
            if (lastLayer)
                continue;

            std::uint32_t sure = 0;
            std::size_t size = 1;
            m_chance[0] = P;
            m_joined[0] = 0;
            for (Mask rest = outside; rest != 0; rest &= rest - 1) {
                const auto v = static_cast<std::size_t>(std::countr_zero(rest));
                const double stays = failFromF[v];
                const double joins = joinsAt[v];
                if (stays == 1.0)
                    continue;
                if (stays == 0.0) {
                    sure |= place[v];
                    continue;
                }
                for (std::size_t m = 0; m < size; ++m) {
                    m_chance[m + size] = m_chance[m] * joins;
                    m_joined[m + size] = m_joined[m] | place[v];
                    m_chance[m] *= stays;
                }
                size *= 2;
            }
            // Each source's share of a branch is its share of P. When every
            // station outside may or may not join, branch m is the subset m.
            const double share = 1.0 / P;
            if (size == subsets) {
                add(m_sum.data(), size, 1.0);
                for (std::size_t t = 0; t < count; ++t)
                    add(&m_sumSplit[sourcePlace[t] * MaxSubsets], size, sourceMass[t] * share);
            } else {
                for (std::size_t m = 0; m < size; ++m)
                    m_joined[m] |= sure;
                scatter(m_sum.data(), size, 1.0);
                for (std::size_t t = 0; t < count; ++t)
                    scatter(&m_sumSplit[sourcePlace[t] * MaxSubsets], size, sourceMass[t] * share);
            }
        }
        if (lastLayer)
            return false;
        // The sums go to the next layer, and start again from zero.
        bool any = false;
        for (std::size_t local = 0; local < subsets; ++local) {
            if (m_sum[local] == 0.0)
                continue;
            // An empty F' ends the branch and so does a full V + F'.
            const bool ends = local == 0 || local + 1 == subsets;
            double *target = m_target[local];
            target[0] = m_sum[local];
            m_sum[local] = 0.0;
            for (std::size_t t = 0; t < width; ++t) {
                target[t + 1] = m_sumSplit[t * MaxSubsets + local];
                m_sumSplit[t * MaxSubsets + local] = 0.0;
            }
            if (!ends) {
                m_nextBlocks[V | m_frontier[local]] = 1;
                any = true;
            }
        }
        return any;
    }

    // size is a power of two; two at a time is what the compiler makes
    // vector operations of.
    void add(double *sums, std::size_t size, double factor)
    {
        const double *chance = m_chance.data();
        if (size == 1) {
            sums[0] += chance[0] * factor;
            return;
        }
        for (std::size_t m = 0; m < size; m += 2) {
            const double a = sums[m] + chance[m] * factor;
            const double b = sums[m + 1] + chance[m + 1] * factor;
            sums[m] = a;
            sums[m + 1] = b;
        }
    }
    void scatter(double *sums, std::size_t size, double factor)
    {
        for (std::size_t m = 0; m < size; ++m)
            sums[m_joined[m]] += m_chance[m] * factor;
    }

    // Where the branches of block V go: for each subset F' of the stations
    // outside V, the mass and split of the state (F', V + F') of the next
    // layer, F' numbered there by the stations of V + F'. An empty F' ends
    // the branch and so does a full V + F': they go to a scratch place.
    void targets(Mask V, std::size_t subsets, const std::array<Mask, MaxStations> &station,
                 const std::array<std::uint32_t, MaxStations> &below)
    {
        m_target[0] = m_target[subsets - 1] = m_scratch.data();
        // local[m]: F' numbered among V + F'. Adding the highest station k
        // of m leaves the places of the lower ones as they were.
        m_local[0] = 0;
        for (std::size_t m = 1; m < subsets; ++m) {
            const auto k = static_cast<std::size_t>(std::bit_width(m) - 1);
            const std::size_t lower = m ^ (std::size_t{1} << k);
            m_frontier[m] = m_frontier[lower] | station[k];
            m_local[m] = m_local[lower] | 1u << (below[k] + m_bits[lower]);
            if (m + 1 == subsets)
                break;
            m_target[m] = &m_nextData[region(V | m_frontier[m], m_local[m])];
        }
    }

    const LayerTables &m_tables;
    std::vector<std::uint8_t> m_bits;            // bits[M]: the stations in M
    std::vector<std::uint32_t> m_stationsBefore; // of the masks below M
    std::vector<std::uint32_t> m_blockStart;     // the first state of each V
    std::vector<double> m_data;
    std::vector<double> m_nextData;
    // blocks[V]: whether the layer has a state (F, V).
    std::vector<std::uint8_t> m_blocks;
    std::vector<std::uint8_t> m_nextBlocks;
    std::array<std::array<double, MaxStations>, MaxStations> m_probability{};
    // The subsets of V and of the stations outside it, as stations.
    std::array<Mask, 1u << MaxStations> m_inner{}; // [0] stays empty
    std::array<Mask, 1u << MaxStations> m_frontier{};
    std::array<std::uint32_t, 1u << MaxStations> m_local{};
    std::array<double *, 1u << MaxStations> m_target{};
    std::array<double, 1 + MaxStations> m_scratch{};
    // The branches of one block by the subset that joins, and their split
    // by the source's place in V.
    static constexpr std::size_t MaxSubsets = 1u << (MaxStations - 1);
    std::array<double, MaxSubsets> m_sum{};
    std::array<double, MaxSubsets * MaxStations> m_sumSplit{};
    std::array<double, 1u << (MaxStations - 1)> m_chance{};
    std::array<std::uint32_t, 1u << (MaxStations - 1)> m_joined{};
};

} // namespace

std::vector<std::vector<double>> exactPairProbabilities(const ExperimentStore &store, int e, int R)
{
    checkConnectivityInput(store, e, R);
    const int n = store.StationCount[e];
    if (n < 2 || R == 0)
        return std::vector<std::vector<double>>(static_cast<std::size_t>(n < 0 ? 0 : n),
                                                std::vector<double>(static_cast<std::size_t>(n)));
    const LayerTables tables(store, e);
    // Its block sums are some 80 KB: not for a worker thread's stack.
    return std::make_unique<SplitLayers>(tables)->run(R);
}

} // namespace netrel
