/*
 * Computes the exact expected count of ordered station pairs joined within 1..R hops by moving
 * probability mass over layer states (F, V) instead of sampling. The input checks run first.
 * LayerTables then supplies the joint failure chances and state indices, and every source starts
 * with mass 1 in its own state. Each pass of the layer loop adds the expected size of the next
 * layer and spreads the mass onto successor states; these layer sizes accumulate into the per-rank
 * results.
 */
#include "calc/exactconnectivity.h"

#include "calc/layertables.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <string>

namespace netrel {

namespace {

using Mask = std::uint32_t;

// to_chars writes the shortest text that reads back as the same double, including nan, whereas
// std::to_string would print six fixed decimals.
std::string numberText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// One state (F, V) packed as F | V << 16, stations numbered from bit 0.
Mask packState(Mask F, Mask V)
{
    return F | (V << 16);
}

void checkNetworkInput(const ValueMatrix &availability, int n, int R)
{
    if (n < 0 || n > MaxStations)
        throw ConnectivityInputError("the network has " + std::to_string(n) +
                                     " stations; the exact calculation takes at most " +
                                     std::to_string(MaxStations));
    if (R < 0 || R > MaxRanks)
        throw ConnectivityInputError("rank " + std::to_string(R) + " is outside 0.." +
                                     std::to_string(MaxRanks));
    // Only the upper triangle is checked, since that is the part the trials and layers read.
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            const double a = availability[i][j];
            // Written so that NaN fails as well.
            if (a != -1.0 && !(a >= 0.0 && a <= 1.0))
                throw ConnectivityInputError("the availability of the link " + std::to_string(i) +
                                             "-" + std::to_string(j) + " is " + numberText(a) +
                                             "; it must lie between 0 and 1");
        }
    }
}

void checkExperiment(int e)
{
    if (e < 1 || e > ExperimentCount)
        throw ConnectivityInputError("experiment " + std::to_string(e) + " does not exist (1.." +
                                     std::to_string(ExperimentCount) + ")");
}

} // namespace

void checkConnectivityInput(const ExperimentStore &store, int e, int R)
{
    checkExperiment(e);
    checkNetworkInput(store.AvailabilityMatrix[e], store.StationCount[e], R);
}

std::vector<double> exactConnectedPairs(const ExperimentStore &store, int e, int R)
{
    checkExperiment(e);
    return exactConnectedPairs(store.AvailabilityMatrix[e], store.StationCount[e], R);
}

std::vector<double> exactConnectedPairs(const ValueMatrix &availability, int n, int R)
{
    checkNetworkInput(availability, n, R);
    std::vector<double> result(static_cast<std::size_t>(R), 0.0);
    // With fewer than two stations no pair exists, and rank 0 asks for nothing, so the zero result
    // stands.
    if (n < 2 || R == 0)
        return result;

    const LayerTables tables(availability, n);
    const Mask all = tables.all;
    const auto un = static_cast<std::size_t>(n);
    const std::vector<double> &fail = tables.fail;
    const std::vector<std::uint32_t> &ternary = tables.ternary;

    // The layers of all sources share one table: the expectations are sums
    // over states, so states reached from different sources can be merged.
    const std::size_t states = tables.states;
    std::vector<double> mass(states, 0.0);
    std::vector<double> nextMass(states, 0.0);
    std::vector<Mask> active;
    std::vector<Mask> nextActive;
    active.reserve(states);
    nextActive.reserve(states);
    // Sources use bits from 0 here. Each source starts with mass 1, so the summed expectations
    // count pairs from every source, that is, ordered pairs.
    for (std::size_t s = 0; s < un; ++s) {
        const Mask source = Mask{1} << s;
        mass[ternary[source] * 2] = 1.0;
        active.push_back(packState(source, source));
    }

    // V always holds the source, so at most n - 1 stations can be uncertain, and the outcome
    // tables need 2^(MaxStations - 1) entries.
    std::array<double, 1u << (MaxStations - 1)> chance{};
    std::array<Mask, 1u << (MaxStations - 1)> joined{};
    double reached = 0.0;
    int d = 0;
    for (; d < R && !active.empty(); ++d) {
        const bool lastLayer = d + 1 == R;
        double layerSize = 0.0;
        for (const Mask packed : active) {
            const Mask F = packed & 0xFFFF;
            const Mask V = packed >> 16;
            double &slot = mass[ternary[V] + ternary[F]];
            const double P = slot;
            // Zeroing each slot as it is read leaves this buffer all zero once the layer is done,
            // ready to serve as nextMass after the swap; the target == 0 test below relies on
            // that.
            slot = 0.0;
            const double *failFromF = &fail[F * un];

            // Stations outside V that surely join, and those that may.
            double expected = 0.0;
            Mask sure = 0;
            std::size_t size = 1;
            chance[0] = P;
            joined[0] = 0;
            for (Mask rest = all & ~V; rest != 0; rest &= rest - 1) {
                const auto v = static_cast<std::size_t>(std::countr_zero(rest));
                const double stays = failFromF[v];
                // The sum of the join chances of all stations outside V is the expected size of
                // the next layer. Weighted by P, it is this state's share of the pairs first
                // reached at hop d + 1.
                expected += 1.0 - stays;
                // The last layer needs only that expectation, and a station that never joins adds
                // no branch.
                if (lastLayer || stays == 1.0)
                    continue;
                if (stays == 0.0) {
                    sure |= Mask{1} << v;
                    continue;
                }
                const double joins = 1.0 - stays;
                // Each uncertain station doubles the outcome table. Example: P = 1 with join
                // chances 0.5 and then 0.2 gives chances 0.4, 0.4, 0.1 and 0.1 for joining none,
                // the first, the second, and both.
                for (std::size_t m = 0; m < size; ++m) {
                    chance[m + size] = chance[m] * joins;
                    joined[m + size] = joined[m] | (Mask{1} << v);
                    chance[m] *= stays;
                }
                size *= 2;
            }
            layerSize += P * expected;
            if (lastLayer)
                continue;

            for (std::size_t m = 0; m < size; ++m) {
                const Mask next = joined[m] | sure;
                const Mask grown = V | next;
                // An empty layer ends the branch, and so does a full V.
                if (next == 0 || grown == all || chance[m] == 0.0)
                    continue;
                // Outcomes that lead to the same (next, grown) state, from this state or any
                // other, add into one slot. The state is listed only once, when its slot first
                // becomes nonzero.
                double &target = nextMass[ternary[grown] + ternary[next]];
                if (target == 0.0)
                    nextActive.push_back(packState(next, grown));
                target += chance[m];
            }
        }
        reached += layerSize;
        // result[d] is cumulative: the expected number of pairs within d + 1 hops.
        result[static_cast<std::size_t>(d)] = reached;
        mass.swap(nextMass);
        active.swap(nextActive);
        nextActive.clear();
    }
    // Every branch has ended: higher ranks reach no further.
    for (; d < R; ++d)
        result[static_cast<std::size_t>(d)] = reached;
    return result;
}

} // namespace netrel
