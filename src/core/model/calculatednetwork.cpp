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
    store.CalculatedStationCount[e] = store.StationCount[e];
    store.CalculatedStationX[e] = store.StationX[e];
    store.CalculatedStationY[e] = store.StationY[e];
    store.CalculatedAdjacency[e] = store.AdjacencyMatrix[e];
    store.CalculatedNetworkKnown[e] = true;
}

bool planChangedSinceCalculation(const ExperimentStore &store, int e)
{
    if (!validExperiment(e) || !store.Performed[e] || !store.CalculatedNetworkKnown[e])
        return false;
    const int n = store.StationCount[e];
    if (n != store.CalculatedStationCount[e])
        return true;
    // Slots above the count may keep old values; they are not part of the plan.
    for (int i = 1; i <= n && i <= MaxStations; ++i) {
        if (store.StationX[e][i] != store.CalculatedStationX[e][i] ||
            store.StationY[e][i] != store.CalculatedStationY[e][i])
            return true;
        for (int j = 1; j <= n && j <= MaxStations; ++j)
            if ((store.AdjacencyMatrix[e][i][j] != 0) != (store.CalculatedAdjacency[e][i][j] != 0))
                return true;
    }
    return false;
}

std::uint64_t calculatedNetworkMark(const ExperimentStore &store, int e)
{
    std::uint64_t mark = 0xCBF29CE484222325ULL;
    const auto add = [&mark](std::int64_t value) {
        for (int b = 0; b < 8; ++b) {
            mark ^= static_cast<std::uint64_t>(value >> (8 * b)) & 0xFFu;
            mark *= 0x100000001B3ULL;
        }
    };
    if (!validExperiment(e))
        return mark;
    const int n = store.CalculatedStationCount[e];
    add(n);
    for (int i = 1; i <= n && i <= MaxStations; ++i) {
        add(store.CalculatedStationX[e][i]);
        add(store.CalculatedStationY[e][i]);
    }
    for (int i = 1; i <= n && i <= MaxStations; ++i)
        for (int j = i + 1; j <= n && j <= MaxStations; ++j)
            add(store.CalculatedAdjacency[e][i][j] != 0 ? 1 : 0);
    return mark;
}

ExperimentStore withCalculatedNetwork(const ExperimentStore &store, int e)
{
    ExperimentStore copy = store;
    if (!validExperiment(e) || !store.CalculatedNetworkKnown[e])
        return copy;
    copy.StationCount[e] = store.CalculatedStationCount[e];
    copy.StationX[e] = store.CalculatedStationX[e];
    copy.StationY[e] = store.CalculatedStationY[e];
    copy.AdjacencyMatrix[e] = store.CalculatedAdjacency[e];
    return copy;
}

} // namespace netrel
