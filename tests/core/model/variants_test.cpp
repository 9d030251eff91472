// The class's network variants: what every variant must be, and that a seed
// makes the same set anywhere.
#include "model/variants.h"

#include "model/networkfile.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace netrel {
namespace {

using Adjacency = std::vector<std::vector<bool>>;

// Builds an n×n table indexed from 0 out of the 1-based link pairs, setting both directions. Every
// link end must lie in 1..n.
Adjacency adjacencyOf(const VariantNetwork &variant)
{
    const std::size_t n = variant.stations.size();
    Adjacency adjacent(n, std::vector<bool>(n, false));
    for (const auto &[i, j] : variant.links)
        adjacent[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] =
            adjacent[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)] = true;
    return adjacent;
}

// A depth-first search from station index 0, using a stack; the table needs at least one station.
// The network is connected when every station is reached.
bool connected(const Adjacency &adjacent)
{
    std::vector<bool> reached(adjacent.size(), false);
    std::vector<std::size_t> open{0};
    reached[0] = true;
    while (!open.empty()) {
        const std::size_t u = open.back();
        open.pop_back();
        for (std::size_t v = 0; v < adjacent.size(); ++v)
            if (adjacent[u][v] && !reached[v]) {
                reached[v] = true;
                open.push_back(v);
            }
    }
    return std::all_of(reached.begin(), reached.end(), [](bool r) { return r; });
}

// Whether b is a renumbering of a: stations mapped one by one, each new
// station's links to those already mapped kept.
bool renumbering(const Adjacency &a, const Adjacency &b, std::vector<std::size_t> &map,
                 std::vector<bool> &used)
{
    // k stations of a are already mapped, so station k is the next one to place.
    const std::size_t k = map.size();
    if (k == a.size())
        return true;
    for (std::size_t candidate = 0; candidate < b.size(); ++candidate) {
        if (used[candidate])
            continue;
        // A candidate with a different number of links can never match, so it is skipped before
        // any pair is checked.
        bool fits = std::count(a[k].begin(), a[k].end(), true) ==
                    std::count(b[candidate].begin(), b[candidate].end(), true);
        // Only the links to stations that are already mapped are compared. Every pair is checked
        // once, when its later station is placed, so a full map proves the two tables equal.
        for (std::size_t m = 0; m < k && fits; ++m)
            fits = a[k][m] == b[candidate][map[m]];
        if (!fits)
            continue;
        // On failure deeper down, the candidate is taken back and the next one is tried. Example:
        // path 1-2-3-4 maps onto links 1–3, 3–4, 2–4 as 1→1, 2→3, 3→4, 4→2.
        map.push_back(candidate);
        used[candidate] = true;
        if (renumbering(a, b, map, used))
            return true;
        map.pop_back();
        used[candidate] = false;
    }
    return false;
}

bool sameUpToNumbering(const VariantNetwork &a, const VariantNetwork &b)
{
    // Different station or link counts rule out a match at once, without any search.
    if (a.stations.size() != b.stations.size() || a.links.size() != b.links.size())
        return false;
    std::vector<std::size_t> map;
    std::vector<bool> used(b.stations.size(), false);
    return renumbering(adjacencyOf(a), adjacencyOf(b), map, used);
}

TEST(VariantRandom, IsSplitmix64)
{
    // The published splitmix64 outputs for seed 0, so that the variants of a
    // seed are the same with any compiler and library.
    VariantRandom random(0);
    EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFu);
    EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4u);
    EXPECT_EQ(random.next(), 0x06C45D188009454Fu);
}

TEST(VariantRandom, BelowStaysInRangeAndReachesEveryValue)
{
    VariantRandom random(42);
    // A bound of 1 allows only 0. For 711, 20000 draws give about 28 hits per value, so a value
    // that never shows up points to a fault, not to chance.
    for (const int bound : {1, 2, 5, 711, 442}) {
        std::set<int> seen;
        for (int draw = 0; draw < 20000; ++draw) {
            const int value = random.below(bound);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, bound);
            seen.insert(value);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), bound) << "bound " << bound;
    }
}

TEST(Variants, EveryVariantIsADrawablePlanOfAConnectedNetwork)
{
    // Seed 0 and the largest seed cover both ends of the seed range.
    for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2024},
                                     std::numeric_limits<std::uint64_t>::max()}) {
        const std::vector<VariantNetwork> variants = makeVariants(MaxVariants, seed);
        ASSERT_EQ(variants.size(), static_cast<std::size_t>(MaxVariants));
        std::set<int> sizes;
        for (std::size_t v = 0; v < variants.size(); ++v) {
            const VariantNetwork &variant = variants[v];
            const int n = static_cast<int>(variant.stations.size());
            const auto m = static_cast<int>(variant.links.size());
            SCOPED_TRACE("seed " + std::to_string(seed) + ", variant " + std::to_string(v + 1));
            sizes.insert(n);
            // Between n−1 links (the fewest a connected network can have) and 2n−1.
            ASSERT_GE(n, 6);
            ASSERT_LE(n, 10);
            EXPECT_GE(m, n - 1);
            EXPECT_LE(m, 2 * n - 1);

            // Inside the plan and placeable one by one as the editor allows.
            const auto store = std::make_unique<ExperimentStore>();
            for (const auto &[x, y] : variant.stations) {
                EXPECT_GE(x, 30);
                EXPECT_LE(x, PlanWidth - 30);
                EXPECT_GE(y, 30);
                EXPECT_LE(y, PlanHeight - 30);
                EXPECT_TRUE(isFreeSpot(*store, 1, x, y)) << x << ", " << y;
                addStation(*store, 1, x, y);
            }
            // Each link once, lower station first, in order.
            for (std::size_t l = 0; l < variant.links.size(); ++l) {
                const auto &[i, j] = variant.links[l];
                EXPECT_TRUE(1 <= i && i < j && j <= n) << i << "-" << j;
                if (l > 0) {
                    // Pairs compare first by i, then by j, so a strict increase means the list is
                    // sorted and has no repeats.
                    EXPECT_LT(variant.links[l - 1], variant.links[l]);
                }
            }
            EXPECT_TRUE(connected(adjacencyOf(variant)));
        }
        // Every size of network occurs in a class-sized set.
        EXPECT_EQ(sizes, (std::set<int>{6, 7, 8, 9, 10}));
    }
}

TEST(Variants, NoTwoAreTheSameNetworkEvenRenumbered)
{
    // Only pairs of equal size reach the renumbering search, so the count shows that the search
    // ran often enough to matter.
    const std::vector<VariantNetwork> variants = makeVariants(120, 77);
    int compared = 0;
    for (std::size_t a = 0; a < variants.size(); ++a)
        for (std::size_t b = a + 1; b < variants.size(); ++b) {
            if (variants[a].stations.size() == variants[b].stations.size() &&
                variants[a].links.size() == variants[b].links.size())
                ++compared;
            EXPECT_FALSE(sameUpToNumbering(variants[a], variants[b]))
                << "variants " << a + 1 << " and " << b + 1;
        }
    // The check did meet networks of equal size to tell apart.
    EXPECT_GT(compared, 50);
}

TEST(Variants, RenumberingCheckFindsARenumberedNetwork)
{
    // The test's own check would pass everything if it could not see this.
    const VariantNetwork path{{{50, 50}, {150, 50}, {250, 50}, {350, 50}},
                              {{1, 2}, {2, 3}, {3, 4}}};
    const VariantNetwork renumbered{{{50, 50}, {150, 50}, {250, 50}, {350, 50}},
                                    {{1, 3}, {2, 4}, {3, 4}}};
    const VariantNetwork star{{{50, 50}, {150, 50}, {250, 50}, {350, 50}},
                              {{1, 2}, {1, 3}, {1, 4}}};
    EXPECT_TRUE(sameUpToNumbering(path, renumbered));
    EXPECT_FALSE(sameUpToNumbering(path, star));
}

TEST(Variants, ASeedMakesTheSameSetAndALargerSetBeginsWithIt)
{
    // The same seed must give an equal list. The 7-variant list must be the first 7 of the 40, and
    // the next seed must give a different set.
    const auto large = makeVariants(40, 123456);
    EXPECT_EQ(makeVariants(40, 123456), large);
    const auto small = makeVariants(7, 123456);
    EXPECT_TRUE(std::equal(small.begin(), small.end(), large.begin()));
    EXPECT_NE(makeVariants(7, 123457), small);
}

TEST(Variants, CountOutsideTheLimitsIsRefused)
{
    // Zero, a negative count and one over MaxVariants are each refused; a count of 1 is accepted.
    for (const int count : {0, -1, MaxVariants + 1})
        EXPECT_THROW(makeVariants(count, 1), std::invalid_argument) << count;
    EXPECT_EQ(makeVariants(1, 1).size(), 1u);
}

TEST(Variants, PutIntoAStoreAndThroughTheNetworkFile)
{
    const auto owned = std::make_unique<ExperimentStore>();
    ExperimentStore &store = *owned;
    // A larger network there first: nothing of it may stay.
    for (int k = 1; k <= MaxStations; ++k)
        addStation(store, 3, 40 * k, 40 * k);
    for (int k = 2; k <= MaxStations; ++k)
        addLink(store, 3, 1, k);
    for (const VariantNetwork &variant : makeVariants(5, 9)) {
        // Each variant is put over the one before it, so the check also covers a smaller network
        // replacing a larger one.
        putVariant(variant, store, 3);
        const auto read = std::make_unique<ExperimentStore>();
        readNetworkText(writeNetworkText(store, 3), "variant.net", *read, 1);
        const int n = static_cast<int>(variant.stations.size());
        ASSERT_EQ(read->StationCount[1], n);
        for (int i = 1; i <= MaxStations; ++i) {
            // Slots past the variant's station count must be back to (0, 0).
            const auto place =
                i <= n ? variant.stations[static_cast<std::size_t>(i - 1)] : std::pair{0, 0};
            EXPECT_EQ(store.StationX[3][i], place.first);
            EXPECT_EQ(store.StationY[3][i], place.second);
            EXPECT_EQ(read->StationX[1][i], place.first);
            for (int j = 1; j <= MaxStations; ++j) {
                // Links are stored lower station first, so the pair is looked up as (min, max).
                // Checking both (i, j) and (j, i) proves the matrix is symmetric.
                const bool linked =
                    std::find(variant.links.begin(), variant.links.end(),
                              std::pair{std::min(i, j), std::max(i, j)}) != variant.links.end();
                EXPECT_EQ(store.AdjacencyMatrix[3][i][j], linked ? 1 : 0) << i << "-" << j;
                EXPECT_EQ(read->AdjacencyMatrix[1][i][j], linked ? 1 : 0) << i << "-" << j;
            }
        }
    }
}

} // namespace
} // namespace netrel
