#include "calc/linkimportance.h"

#include <memory>

namespace netrel {

ImportanceResult exactLinkImportance(const ExperimentStore &store, int e, int R)
{
    checkConnectivityInput(store, e, R);
    ImportanceResult result;
    const int n = store.StationCount[e];
    if (R > 0)
        result.exact = exactConnectedPairs(store, e, R).back();
    auto changed = std::make_unique<ExperimentStore>(store);
    auto &availability = changed->AvailabilityMatrix[e];
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const double a = store.AvailabilityMatrix[e][i][j];
            if (a == -1.0)
                continue;
            LinkImportance link{i, j};
            result.links.push_back(link);
            if (R == 0)
                continue;
            availability[i][j] = availability[j][i] = 0.0;
            link.without = exactConnectedPairs(*changed, e, R).back();
            availability[i][j] = availability[j][i] = 1.0;
            link.perfect = exactConnectedPairs(*changed, e, R).back();
            availability[i][j] = store.AvailabilityMatrix[e][i][j];
            availability[j][i] = store.AvailabilityMatrix[e][j][i];
            result.links.back() = link;
        }
    return result;
}

} // namespace netrel
