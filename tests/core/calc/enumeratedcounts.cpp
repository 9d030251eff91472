/*
 * Serves as an exhaustive oracle. It lists each link of experiment e from the upper triangle of
 * its availability matrix, then walks every up/down state of those links recursively, weighting
 * each state by the product of availabilities. For each state of non-zero probability, it grows
 * reach sets hop by hop as bitmasks. It adds the probability-weighted count of connected ordered
 * pairs per rank, each pair's reach probability at rank R, and the fewest and most counts. All
 * three public functions run the same enumeration and return one of its results, or an empty one
 * when there are too many links.
 */
#include "enumeratedcounts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

namespace netrel {

namespace {

using BitRow = std::uint16_t;
using Rows = std::array<BitRow, MaxStations + 1>;

struct Link
{
    int i;
    int j;
    double availability;
};

struct Enumeration
{
    int n;
    int R;
    std::vector<Link> links;
    std::vector<double> expected;
    std::vector<std::vector<double>> pairs; // at rank R
    std::vector<CountRange> ranges;         // over the states visited

    // Each level decides one link: up, weighted by its availability, or down, weighted by 1 -
    // availability. Branches of zero probability are cut, so a sure link never takes its down
    // branch and the ranges cover only possible states. For example, links of 1.0 and 0.5 give two
    // leaves of 0.5 each.
    void visit(std::size_t index, const Rows &rows, double probability)
    {
        if (probability == 0.0)
            return;
        if (index == links.size()) {
            addCounts(rows, probability);
            return;
        }
        const Link &link = links[index];
        // The rows are copied so that the unchanged rows are still there for the down branch.
        Rows working = rows;
        working[static_cast<std::size_t>(link.i)] |= static_cast<BitRow>(1u << link.j);
        working[static_cast<std::size_t>(link.j)] |= static_cast<BitRow>(1u << link.i);
        visit(index + 1, working, probability * link.availability);
        visit(index + 1, rows, probability * (1.0 - link.availability));
    }

    // Each row starts with the station's own bit plus its working neighbours, which is the reach
    // at rank 1. Each further rank ORs in the trial rows of every station already reached, adding
    // one hop.
    void addCounts(const Rows &trial, double probability)
    {
        Rows reach = trial;
        for (int r = 1; r <= R; ++r) {
            if (r > 1) {
                Rows next{};
                for (int i = 1; i <= n; ++i) {
                    BitRow grown = reach[static_cast<std::size_t>(i)];
                    for (int m = 1; m <= n; ++m)
                        if (reach[static_cast<std::size_t>(i)] & (1u << m))
                            grown |= trial[static_cast<std::size_t>(m)];
                    next[static_cast<std::size_t>(i)] = grown;
                }
                reach = next;
            }
            // The count starts at -n because each row holds the station's own bit. For a working
            // chain 1-2-3, the rank-1 popcounts are 2 + 3 + 2 = 7, and 7 - 3 = 4 pairs.
            int count = -n;
            for (int i = 1; i <= n; ++i)
                count += std::popcount(reach[static_cast<std::size_t>(i)]);
            expected[static_cast<std::size_t>(r - 1)] += probability * count;
            CountRange &range = ranges[static_cast<std::size_t>(r - 1)];
            range.smallest = std::min(range.smallest, count);
            range.largest = std::max(range.largest, count);
        }
        // The reach after the loop is that of rank R; R >= 1 keeps rank 0 from adding anything.
        // The j != i check drops the own bit.
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (R >= 1 && j != i && (reach[static_cast<std::size_t>(i)] & (1u << j)))
                    pairs[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] +=
                        probability;
    }
};

// Every link state of e's network, or nothing beyond MaxEnumeratedLinks links.
bool enumerate(Enumeration &run, const ExperimentStore &store, int e)
{
    // A negative station count is treated as 0 for sizing.
    const auto un = static_cast<std::size_t>(run.n < 0 ? 0 : run.n);
    run.pairs.assign(un, std::vector<double>(un, 0.0));
    // The ranges start at the extreme int values, so the first visited state sets both bounds.
    run.ranges.assign(static_cast<std::size_t>(run.R),
                      {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()});
    for (int i = 1; i <= run.n; ++i)
        for (int j = i + 1; j <= run.n; ++j)
            if (store.AvailabilityMatrix[e][i][j] != -1.0)
                run.links.push_back({i, j, store.AvailabilityMatrix[e][i][j]});
    // Over the limit, nothing is visited and the caller returns an empty result.
    if (run.links.size() > MaxEnumeratedLinks)
        return false;
    Rows start{};
    for (int i = 1; i <= run.n; ++i)
        start[static_cast<std::size_t>(i)] = static_cast<BitRow>(1u << i);
    run.visit(0, start, 1.0);
    return true;
}

} // namespace

std::vector<double> enumeratedExpectedCounts(const ExperimentStore &store, int e, int R)
{
    // The fields are filled in declaration order: n, R, no links, R zeroed expectations, and pairs
    // and ranges, which enumerate fills.
    Enumeration run{
        store.StationCount[e], R, {}, std::vector<double>(static_cast<std::size_t>(R)), {}, {}};
    if (!enumerate(run, store, e))
        return {};
    return run.expected;
}

std::vector<std::vector<double>> enumeratedPairProbabilities(const ExperimentStore &store, int e,
                                                             int R)
{
    Enumeration run{
        store.StationCount[e], R, {}, std::vector<double>(static_cast<std::size_t>(R)), {}, {}};
    if (!enumerate(run, store, e))
        return {};
    return run.pairs;
}

std::vector<CountRange> enumeratedCountRanges(const ExperimentStore &store, int e, int R)
{
    Enumeration run{
        store.StationCount[e], R, {}, std::vector<double>(static_cast<std::size_t>(R)), {}, {}};
    if (!enumerate(run, store, e))
        return {};
    return run.ranges;
}

} // namespace netrel
