/*
 * Builds the answer key in a store of its own. Experiment e's network is copied into slot 1,
 * lengths and availabilities are computed there at q, and exactConnectedPairs' per-rank counts
 * become rows that also show each count as a percentage of all n(n-1) ordered pairs.
 */
#include "calc/answerkey.h"

#include "calc/calculation.h"
#include "calc/exactconnectivity.h"
#include "model/networkfile.h"

#include <memory>

namespace netrel {

std::vector<AnswerValue> answerKey(const ExperimentStore &store, int e, double q)
{
    const int n = store.StationCount[e];
    if (n < 2)
        return {};
    // A store of its own: the calculation's steps write the process-wide
    // coefficient and e's result tables.
    const auto work = std::make_unique<ExperimentStore>();
    // Slot 1 of the private store, unrelated to e's number in the caller's store.
    constexpr int w = 1;
    takeNetwork(*work, w, store, e);
    work->Availability100 = q;
    ComputeDistances(*work, w);
    ComputeAvailabilities(*work, w);
    // The result holds one entry per rank, and rank r is read at index r-1.
    const std::vector<double> pairs = exactConnectedPairs(*work, w, n - 1);
    // Example: n = 10 gives 90 ordered pairs, so an expected count of 45 is 50 %.
    const double most = static_cast<double>(n) * (n - 1);
    std::vector<AnswerValue> values;
    for (int r = 1; r <= n - 1; ++r) {
        const double count = pairs[static_cast<std::size_t>(r - 1)];
        values.push_back({r, count, count * 100.0 / most});
    }
    return values;
}

} // namespace netrel
