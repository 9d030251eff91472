// The fewest and the most pairs a trial can join, which bound the intervals.
#include "calc/calculation.h"
#include "calc/countrange.h"
#include "calc/uniformrandom.h"
#include "enumeratedcounts.h"
#include "testnetworks.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace netrel {
namespace {

// Returns the n - 1 links 1-2, 2-3, ..., (n-1)-n of a chain. For n of 0 or 1 the loop does not run
// and the list is empty; for n = 3 it gives {1,2} and {2,3}.
std::vector<std::pair<int, int>> chainLinks(int n)
{
    std::vector<std::pair<int, int>> links;
    for (int k = 1; k < n; ++k)
        links.emplace_back(k, k + 1);
    return links;
}

TEST(TrialCountRanges, SmallNetworksByHand)
{
    // One network with an availability per link, in the order of links. The number of ranks asked
    // for is the length of expected, so an empty expected asks for rank 0.
    struct Case
    {
        const char *name;
        int n;
        std::vector<std::pair<int, int>> links;
        std::vector<double> availability;
        std::vector<CountRange> expected; // ranks 1, 2, ...
    };
    // Worked example, sure chain of three: rank 1 joins 1-2 and 2-3 both ways, giving 4 ordered
    // pairs; rank 2 adds 1-3 both ways, giving 6; rank 3 finds nothing more. In the uncertain
    // chain of ten, the largest count at rank r is twice the pairs at most r hops apart: 2*9 = 18,
    // then 18 + 2*8 = 34. In "sure parts" the fewest at rank 1 are the five sure links both ways,
    // 10; the uncertain 2-3 raises this to 12.
    const Case cases[] = {
        {"sure chain", 3, chainLinks(3), {1.0, 1.0}, {{4, 4}, {6, 6}, {6, 6}}},
        {"one sure link", 3, chainLinks(3), {1.0, 0.5}, {{2, 4}, {2, 6}}},
        {"one link never up", 3, chainLinks(3), {0.0, 0.5}, {{0, 2}, {0, 2}}},
        {"the least availability still works", 3, chainLinks(3), {0.01, 0.99}, {{0, 4}, {0, 6}}},
        {"no links", 3, {}, {}, {{0, 0}, {0, 0}}},
        {"one station", 1, {}, {}, {{0, 0}}},
        {"no rank", 4, chainLinks(4), {0.5, 0.5, 0.5}, {}},
        {"uncertain chain of ten",
         10,
         chainLinks(10),
         std::vector<double>(9, 0.9),
         {{0, 18}, {0, 34}, {0, 48}, {0, 60}, {0, 70}, {0, 78}, {0, 84}, {0, 88}, {0, 90}}},
        {"sure chain of ten",
         10,
         chainLinks(10),
         std::vector<double>(9, 1.0),
         {{18, 18}, {34, 34}, {48, 48}}},
        // The sure 1-2 and 3-4 meet through the uncertain 2-3 only; the
        // triangle 4-5-6 is sure all round.
        {"sure parts",
         6,
         {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {4, 6}},
         {1.0, 0.7, 1.0, 1.0, 1.0, 1.0},
         {{10, 12}, {14, 20}, {14, 26}, {14, 30}}},
    };
    for (const Case &c : cases) {
        // The network is built in experiment 1, and only its availability matrix, n and R reach
        // trialCountRanges.
        const auto store = availabilityNetwork(c.n, c.links, c.availability);
        const int R = static_cast<int>(c.expected.size());
        // The whole vector is compared, so a wrong length fails as well as a wrong bound.
        EXPECT_EQ(trialCountRanges(store->AvailabilityMatrix[1], c.n, R), c.expected) << c.name;
    }
}

TEST(TrialCountRanges, AreTheFewestAndMostOfEveryPossibleLinkState)
{
    // Random networks with two-decimal availabilities, the sure 0 and 1
    // included, against every link state of non-zero probability; the
    // trials drawn on them never leave the ranges.
    const RandomNetworkCase cases[] = {
        {2, 1, 1, 1},   {3, 3, 2, 2},    {4, 5, 3, 3},   {5, 6, 4, 4},    {5, 10, 4, 5},
        {6, 8, 5, 6},   {7, 9, 6, 7},    {7, 12, 3, 8},  {8, 10, 7, 9},   {8, 14, 7, 10},
        {9, 11, 8, 11}, {10, 12, 9, 12}, {10, 9, 9, 13}, {10, 14, 5, 14}, {10, 16, 12, 15},
    };
    for (const RandomNetworkCase &c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        auto store = randomNetwork(c.stations, c.links, c.seed);
        // Sure links in each network, so that the smallest counts are not all 0.
        const int n = c.stations;
        // Makes chain links 1-2, 4-5, 7-8, ... sure, both halves of the symmetric matrix together.
        // It only does so where a link exists, since -1.0 marks a pair without one; for n = 10
        // that is at most three links.
        for (int k = 1; k < n; k += 3)
            if (store->AvailabilityMatrix[1][k][k + 1] != -1.0)
                store->AvailabilityMatrix[1][k][k + 1] = store->AvailabilityMatrix[1][k + 1][k] =
                    1.0;
        const std::vector<CountRange> ranges =
            trialCountRanges(store->AvailabilityMatrix[1], n, c.rank);
        // The computed ranges must match exactly the fewest and most counts over all link states
        // the enumeration visits.
        EXPECT_EQ(ranges, enumeratedCountRanges(*store, 1, c.rank));

        // Runs MaxTrials trials at the case's rank on the same network, with the generator seeded
        // from the case seed. Each drawn trial's connection count must lie within its rank's
        // range.
        store->TrialCount[1] = MaxTrials;
        store->PathRank[1] = c.rank;
        UniformRandom random;
        random.seed(c.seed);
        runTrials(*store, 1, random);
        for (int r = 1; r <= c.rank; ++r) {
            // Ranks start at 1 and ranges at index 0.
            const CountRange &range = ranges[static_cast<std::size_t>(r - 1)];
            for (int k = 1; k <= MaxTrials; ++k) {
                const int count = store->ConnectionCounts[1][r][k];
                EXPECT_TRUE(range.smallest <= count && count <= range.largest)
                    << "rank " << r << ", trial " << k << ": " << count;
            }
        }
    }
}

TEST(TrialCountRanges, RefusesStationsAndRanksOutsideTheLimits)
{
    // The matrix contents play no part, because each case must be refused on n or R alone.
    const ValueMatrix none{};
    const struct
    {
        int n;
        int R;
        const char *expected;
    } cases[] = {
        {11, 1, "station count 11 is outside 0..10"},
        {-1, 1, "station count -1 is outside 0..10"},
        {3, 21, "path rank 21 is outside 0..20"},
        {3, -1, "path rank -1 is outside 0..20"},
    };
    for (const auto &c : cases) {
        // A call that returns counts as a failure. A thrown invalid_argument passes only if its
        // message contains the expected text.
        try {
            trialCountRanges(none, c.n, c.R);
            ADD_FAILURE() << c.expected << ": no error";
        } catch (const std::invalid_argument &error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace netrel
