#include "calc/pairprobabilities.h"

#include "calc/layertables.h"

#include <bit>

namespace netrel {

std::vector<std::vector<double>> exactPairProbabilities(const ExperimentStore &store, int e, int R)
{
    checkConnectivityInput(store, e, R);
    const int n = store.StationCount[e];
    const auto un = static_cast<std::size_t>(n < 0 ? 0 : n);
    std::vector<std::vector<double>> probability(un, std::vector<double>(un, 0.0));
    if (n < 2 || R == 0)
        return probability;

    using Mask = LayerTables::Mask;
    const LayerTables tables(store, e);
    std::vector<double> mass(tables.states, 0.0);
    std::vector<double> nextMass(tables.states, 0.0);
    std::vector<Mask> active;
    std::vector<Mask> nextActive;
    std::array<double, 1u << (MaxStations - 1)> chance{};
    std::array<Mask, 1u << (MaxStations - 1)> joined{};

    // One source at a time, so that each state's mass stays that source's.
    for (std::size_t s = 0; s < un; ++s) {
        std::vector<double> &row = probability[s];
        const Mask source = Mask{1} << s;
        active.assign(1, source | source << 16);
        mass[tables.index(source, source)] = 1.0;
        for (int d = 0; d < R && !active.empty(); ++d) {
            const bool lastLayer = d + 1 == R;
            for (const Mask packed : active) {
                const Mask F = packed & 0xFFFF;
                const Mask V = packed >> 16;
                double &slot = mass[tables.index(F, V)];
                const double P = slot;
                slot = 0.0;
                const double *failFromF = tables.failFrom(F);
                Mask sure = 0;
                std::size_t size = 1;
                chance[0] = P;
                joined[0] = 0;
                for (Mask rest = tables.all & ~V; rest != 0; rest &= rest - 1) {
                    const auto v = static_cast<std::size_t>(std::countr_zero(rest));
                    const double stays = failFromF[v];
                    row[v] += P * (1.0 - stays);
                    if (lastLayer || stays == 1.0)
                        continue;
                    if (stays == 0.0) {
                        sure |= Mask{1} << v;
                        continue;
                    }
                    const double joins = 1.0 - stays;
                    for (std::size_t m = 0; m < size; ++m) {
                        chance[m + size] = chance[m] * joins;
                        joined[m + size] = joined[m] | (Mask{1} << v);
                        chance[m] *= stays;
                    }
                    size *= 2;
                }
                if (lastLayer)
                    continue;
                for (std::size_t m = 0; m < size; ++m) {
                    const Mask next = joined[m] | sure;
                    const Mask grown = V | next;
                    if (next == 0 || grown == tables.all || chance[m] == 0.0)
                        continue;
                    double &target = nextMass[tables.index(next, grown)];
                    if (target == 0.0)
                        nextActive.push_back(next | grown << 16);
                    target += chance[m];
                }
            }
            mass.swap(nextMass);
            active.swap(nextActive);
            nextActive.clear();
        }
        for (const Mask packed : active)
            mass[tables.index(packed & 0xFFFF, packed >> 16)] = 0.0;
    }
    return probability;
}

} // namespace netrel
