// Link importance against going through every link state with the link
// forced down and up, and against two exact evaluations per link.
#include "calc/linkimportance.h"
#include "enumeratedcounts.h"
#include "testnetworks.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace netrel {
namespace {

// Both [i][j] and [j][i] of experiment 1 are written, so the matrix stays symmetric for linksOf
// and the exact counts.
void setLink(ExperimentStore &store, int i, int j, double availability)
{
    store.AvailabilityMatrix[1][i][j] = store.AvailabilityMatrix[1][j][i] = availability;
}

// The links in the order the result lists them.
std::vector<std::pair<int, int>> linksOf(const ExperimentStore &store)
{
    // Only the upper triangle is scanned and -1.0 marks a missing link, so each link appears once,
    // ordered by its first station and then its second.
    std::vector<std::pair<int, int>> links;
    for (int i = 1; i <= store.StationCount[1]; ++i)
        for (int j = i + 1; j <= store.StationCount[1]; ++j)
            if (store.AvailabilityMatrix[1][i][j] != -1.0)
                links.emplace_back(i, j);
    return links;
}

// Some links made sure to fail or to work, where a pruned branch of
// probability 0 still has a derivative.
void makeSomeSure(ExperimentStore &store)
{
    const auto links = linksOf(store);
    // Every third link is changed, counting from the first: even positions k become 0.0 and odd
    // ones 1.0, so with 7 links k = 0, 3 and 6 become 0, 1 and 0.
    for (std::size_t k = 0; k < links.size(); k += 3)
        setLink(store, links[k].first, links[k].second, k % 2 ? 1.0 : 0.0);
}

// Compares every link's values with `evaluate` run on a copy of the store
// with that link at 0 and at 1.
template <typename Evaluate>
void expectForcedValues(const ExperimentStore &store, int rank, const std::string &name,
                        Evaluate evaluate)
{
    const ImportanceResult result = exactLinkImportance(store, 1, rank);
    EXPECT_NEAR(result.exact, evaluate(store), 1e-9) << name;
    const auto links = linksOf(store);
    ASSERT_EQ(result.links.size(), links.size()) << name;
    // One copy serves all links; each link is forced to 0 and then to 1 in it, and is put back
    // before the next link is tried.
    auto changed = std::make_unique<ExperimentStore>(store);
    for (std::size_t k = 0; k < links.size(); ++k) {
        const auto [i, j] = links[k];
        const LinkImportance &link = result.links[k];
        EXPECT_EQ(link.i, i) << name;
        EXPECT_EQ(link.j, j) << name;
        setLink(*changed, i, j, 0.0);
        EXPECT_NEAR(link.without, evaluate(*changed), 1e-9) << name << ", link " << i << "-" << j;
        setLink(*changed, i, j, 1.0);
        EXPECT_NEAR(link.perfect, evaluate(*changed), 1e-9) << name << ", link " << i << "-" << j;
        // A second, independent link along it: availability 1 - (1 - a)^2.
        const double a = store.AvailabilityMatrix[1][i][j];
        // The expected count is linear in one link's availability, so raising a to 2a - a² adds
        // a(1 - a)(perfect - without), which equals a(perfect - exact).
        EXPECT_NEAR(link.duplicate, a * (link.perfect - result.exact), 1e-12)
            << name << ", link " << i << "-" << j;
        setLink(*changed, i, j, 1.0 - (1.0 - a) * (1.0 - a));
        EXPECT_NEAR(result.exact + link.duplicate, evaluate(*changed), 1e-9)
            << name << ", link " << i << "-" << j;
        // Putting a back here means each later link is evaluated with only itself forced, not with
        // earlier links still at 0 or 1.
        setLink(*changed, i, j, a);
        // A working link can never lower the count, so the gain is not negative and exact lies
        // between without and perfect, within 1e-9 for rounding.
        EXPECT_GE(link.duplicate, -1e-9) << name << ", link " << i << "-" << j;
        EXPECT_LE(link.without, result.exact + 1e-9) << name << ", link " << i << "-" << j;
        EXPECT_LE(result.exact, link.perfect + 1e-9) << name << ", link " << i << "-" << j;
    }
}

TEST(LinkImportance, AgreesWithEveryLinkStateOnRandomNetworks)
{
    using Case = RandomNetworkCase;
    const Case cases[] = {
        {2, 1, 1, 81},  {3, 2, 2, 82},   {3, 3, 1, 83},  {4, 5, 3, 84},  {5, 7, 2, 85},
        {5, 10, 4, 86}, {6, 9, 5, 87},   {6, 11, 2, 88}, {7, 10, 6, 89}, {8, 10, 7, 90},
        {9, 10, 3, 91}, {10, 10, 9, 92}, {6, 8, 12, 93},
    };
    for (const Case &c : cases) {
        // Each network is tried as drawn and again with every third link made sure, so branches of
        // probability 0 or 1 are covered too.
        for (const bool sure : {false, true}) {
            auto store = randomNetwork(c.stations, c.links, c.seed);
            if (sure)
                makeSomeSure(*store);
            expectForcedValues(*store, c.rank,
                               "seed " + std::to_string(c.seed) + (sure ? ", sure links" : ""),
                               [&](const ExperimentStore &s) {
                                   // The last entry of the enumerated counts is compared with the
                                   // result's exact value and with each forced copy's value.
                                   return enumeratedExpectedCounts(s, 1, c.rank).back();
                               });
        }
    }
}

TEST(LinkImportance, EqualsTwoExactEvaluationsBeyondTheEnumeration)
{
    struct Case
    {
        const char *name;
        std::unique_ptr<ExperimentStore> store;
        int rank;
    };
    // The mesh is changed before it is moved into the case array, since makeSomeSure needs the
    // store itself.
    auto mixedMesh = fullMeshNetwork(8, 0.9);
    makeSomeSure(*mixedMesh);
    // In the all-1.0 and all-0.0 meshes the duplicate gain is 0: at a = 1 perfect equals exact,
    // and at a = 0 the factor a is 0.
    Case cases[] = {
        {"full mesh of 10, 0.5, rank 3", fullMeshNetwork(10, 0.5), 3},
        {"full mesh of 8, 0.9 with sure links, rank 7", std::move(mixedMesh), 7},
        {"full mesh of 7, all sure to work, rank 6", fullMeshNetwork(7, 1.0), 6},
        {"full mesh of 8, all sure to fail, rank 3", fullMeshNetwork(8, 0.0), 3},
        {"20 links of 9, rank 4", randomNetwork(9, 20, 95), 4},
        {"20 links of 10, rank 1", randomNetwork(10, 20, 96), 1},
    };
    for (const Case &c : cases)
        expectForcedValues(*c.store, c.rank, c.name, [&](const ExperimentStore &s) {
            // The exact count takes the place of the enumeration for networks too large for it,
            // with the same checks.
            return exactConnectedPairs(s, 1, c.rank).back();
        });
}

TEST(LinkImportance, SmallOrEmptyNetworks)
{
    struct Case
    {
        const char *name;
        std::unique_ptr<ExperimentStore> store;
        int rank;
        std::size_t links;
    };
    // The rank-0 case still lists all 7 links, but every value for them is exactly 0.
    Case cases[] = {
        {"no stations", availabilityNetwork(0, {}, {}), 1, 0},
        {"one station", availabilityNetwork(1, {}, {}), 1, 0},
        {"ten stations, no links", availabilityNetwork(10, {}, {}), 9, 0},
        // Rank 0 joins nothing, whatever the links.
        {"rank 0", randomNetwork(5, 7, 97), 0, 7},
    };
    for (const Case &c : cases) {
        // Exact equality is expected, with no rounding slack, since nothing is connected.
        const ImportanceResult result = exactLinkImportance(*c.store, 1, c.rank);
        EXPECT_EQ(result.exact, 0.0) << c.name;
        ASSERT_EQ(result.links.size(), c.links) << c.name;
        for (const LinkImportance &link : result.links) {
            EXPECT_EQ(link.without, 0.0) << c.name;
            EXPECT_EQ(link.perfect, 0.0) << c.name;
            EXPECT_EQ(link.duplicate, 0.0) << c.name;
        }
    }
}

TEST(LinkImportance, OneLinkOfTwoStations)
{
    // The pair is joined in both directions exactly when the link works.
    const auto store = availabilityNetwork(2, {{1, 2}}, {0.3});
    const ImportanceResult result = exactLinkImportance(*store, 1, 5);
    // Two ordered pairs, each joined with probability 0.3, give 0.6 even at rank 5.
    EXPECT_NEAR(result.exact, 0.6, 1e-12);
    ASSERT_EQ(result.links.size(), 1u);
    EXPECT_NEAR(result.links[0].without, 0.0, 1e-12);
    // Forced up, both ordered pairs are joined; the duplicate formula then gives 0.3 × (2.0 - 0.6)
    // = 0.42.
    EXPECT_NEAR(result.links[0].perfect, 2.0, 1e-12);
    // Doubled, it works with probability 0.51: 0.42 more ordered pairs.
    EXPECT_NEAR(result.links[0].duplicate, 0.42, 1e-12);
}

TEST(LinkImportance, TheLinkLostMostIsNotTheOneBestDuplicated)
{
    // The lab's ring of five with the chord 1-3, at 0.9 per 100 km, rank 2:
    // 1-5 loses most when cut, yet 3-4, longer and less available, gains
    // more from a second link.
    const auto store = plannedNetwork({{200, 100}, {450, 80}, {600, 260}, {380, 430}, {150, 330}},
                                      {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {1, 3}}, 0.9);
    const ImportanceResult result = exactLinkImportance(*store, 1, 2);
    // Returns a copy; a missing link records a failure and yields a default LinkImportance so the
    // checks that follow still run.
    const auto find = [&](int i, int j) {
        for (const LinkImportance &link : result.links)
            if (link.i == i && link.j == j)
                return link;
        ADD_FAILURE() << "no link " << i << "-" << j;
        return LinkImportance{};
    };
    const LinkImportance ring15 = find(1, 5);
    const LinkImportance ring34 = find(3, 4);
    // The loss on cutting a link is exact - without, and no link's loss exceeds that of 1-5.
    for (const LinkImportance &link : result.links)
        EXPECT_LE(result.exact - link.without, result.exact - ring15.without + 1e-12)
            << link.i << "-" << link.j;
    EXPECT_NEAR(result.exact - ring15.without, 4.1309, 5e-5);
    EXPECT_NEAR(ring15.duplicate, 0.124, 5e-4);
    EXPECT_NEAR(ring34.duplicate, 0.162, 5e-4);
    EXPECT_GT(ring34.duplicate, ring15.duplicate);
    // No link gains more from a second one than 3-4.
    for (const LinkImportance &link : result.links)
        EXPECT_LE(link.duplicate, ring34.duplicate + 1e-12) << link.i << "-" << link.j;
}

TEST(LinkImportance, RefusesWhatTheExactCountRefuses)
{
    struct Case
    {
        int stations;
        double availability; // of the link 1-2
        int rank;
        const char *expected;
    };
    // The tests above take 10 stations, while a count of 11 is refused.
    const Case cases[] = {
        {11, 0.5, 2, "the network has 11 stations"},
        {3, -0.5, 2, "the availability of the link 1-2 is -0.5"},
        {3, 0.5, 21, "rank 21 is outside 0..20"},
    };
    for (const Case &c : cases) {
        auto store = availabilityNetwork(3, {{1, 2}, {2, 3}}, {c.availability, 0.5});
        // Only the count is overwritten after the three-station network is built; the links stay
        // as they were.
        store->StationCount[1] = c.stations;
        try {
            exactLinkImportance(*store, 1, c.rank);
            ADD_FAILURE() << c.expected << ": no error";
        } catch (const ConnectivityInputError &error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace netrel
