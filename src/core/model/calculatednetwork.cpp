/*
 * Keeps and compares the snapshot of an experiment's network that its last calculation used.
 * keepCalculatedNetwork copies the four plan fields into CalculatedNetwork and sets known. The
 * other functions compare that snapshot with the present plan, hash it, or build a plan or a whole
 * store from it. Each checks the experiment number first. Where the snapshot is unknown, each
 * falls back to the present plan or treats the two as matching.
 */
#include "model/calculatednetwork.h"

namespace netrel {

namespace {

bool validExperiment(int e)
{
    return e >= 1 && e <= ExperimentCount;
}

} // namespace

void keepCalculatedNetwork(ExperimentStore &store, int e)
{
    if (!validExperiment(e))
        return;
    store.CalculatedNetwork[e].stationCount = store.StationCount[e];
    store.CalculatedNetwork[e].x = store.StationX[e];
    store.CalculatedNetwork[e].y = store.StationY[e];
    store.CalculatedNetwork[e].adjacency = store.AdjacencyMatrix[e];
    store.CalculatedNetwork[e].known = true;
}

bool planChangedSinceCalculation(const ExperimentStore &store, int e)
{
    // An experiment never performed, or one without a recorded network, reports no change.
    if (!validExperiment(e) || !store.Performed[e] || !store.CalculatedNetwork[e].known)
        return false;
    const int n = store.StationCount[e];
    if (n != store.CalculatedNetwork[e].stationCount)
        return true;
    // Slots above the count may keep old values; they are not part of the plan.
    for (int i = 1; i <= n && i <= MaxStations; ++i) {
        if (store.StationX[e][i] != store.CalculatedNetwork[e].x[i] ||
            store.StationY[e][i] != store.CalculatedNetwork[e].y[i])
            return true;
        // Only whether a link exists counts, not its stored value, and both halves of the matrix
        // are compared.
        for (int j = 1; j <= n && j <= MaxStations; ++j)
            if ((store.AdjacencyMatrix[e][i][j] != 0) !=
                (store.CalculatedNetwork[e].adjacency[i][j] != 0))
                return true;
    }
    return false;
}

std::uint64_t calculatedNetworkMark(const ExperimentStore &store, int e)
{
    std::uint64_t mark = 0xCBF29CE484222325ULL;
    // Feeds the eight bytes of each value low byte first, so the mark does not depend on the
    // machine's byte order.
    const auto add = [&mark](std::int64_t value) {
        for (int b = 0; b < 8; ++b) {
            mark ^= static_cast<std::uint64_t>(value >> (8 * b)) & 0xFFu;
            mark *= 0x100000001B3ULL;
        }
    };
    // An experiment outside 1..ExperimentCount gets the starting value, the mark of no data at
    // all.
    if (!validExperiment(e))
        return mark;
    const int n = store.CalculatedNetwork[e].stationCount;
    add(n);
    // Only slots up to the count enter the mark, so values left in higher slots do not change it.
    for (int i = 1; i <= n && i <= MaxStations; ++i) {
        add(store.CalculatedNetwork[e].x[i]);
        add(store.CalculatedNetwork[e].y[i]);
    }
    // Only the upper triangle is hashed, and only as 0 or 1. The mark therefore ignores what the
    // lower half and the link values hold.
    for (int i = 1; i <= n && i <= MaxStations; ++i)
        for (int j = i + 1; j <= n && j <= MaxStations; ++j)
            add(store.CalculatedNetwork[e].adjacency[i][j] != 0 ? 1 : 0);
    return mark;
}

NetworkPlan presentPlan(const ExperimentStore &store, int e)
{
    if (!validExperiment(e))
        return {};
    NetworkPlan plan;
    plan.stationCount = store.StationCount[e];
    plan.x = store.StationX[e];
    plan.y = store.StationY[e];
    plan.adjacency = store.AdjacencyMatrix[e];
    return plan;
}

NetworkPlan calculatedPlan(const ExperimentStore &store, int e)
{
    if (validExperiment(e) && store.CalculatedNetwork[e].known)
        return static_cast<const NetworkPlan &>(store.CalculatedNetwork[e]);
    return presentPlan(store, e);
}

bool planIsCalculatedNetwork(const ExperimentStore &store, int e)
{
    // Unlike planChangedSinceCalculation, slots above the count and the
    // values of links count too: a copy differing there is not the store.
    return !validExperiment(e) || !store.CalculatedNetwork[e].known ||
           presentPlan(store, e) == static_cast<const NetworkPlan &>(store.CalculatedNetwork[e]);
}

ExperimentStore withCalculatedNetwork(const ExperimentStore &store, int e)
{
    ExperimentStore copy = store;
    if (!validExperiment(e) || !store.CalculatedNetwork[e].known)
        return copy;
    // Only the four network fields of e are replaced. Its results and series stay as the store has
    // them.
    copy.StationCount[e] = store.CalculatedNetwork[e].stationCount;
    copy.StationX[e] = store.CalculatedNetwork[e].x;
    copy.StationY[e] = store.CalculatedNetwork[e].y;
    copy.AdjacencyMatrix[e] = store.CalculatedNetwork[e].adjacency;
    return copy;
}

} // namespace netrel
