// The layered exact connectivity against going through every link state, and
// against expectations worked out by hand.
#include "calc/exactconnectivity.h"

#include "calc/linkimportance.h"
#include "calc/pairprobabilities.h"
#include "enumeratedcounts.h"
#include "testnetworks.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace netrel {
namespace {

TEST(ExactConnectivity, AgreesWithEveryLinkStateOnRandomNetworks)
{
    using Case = RandomNetworkCase;
    // Sparse and dense, ranks below, at and above n - 1 (where the count
    // stops growing), up to the 16 links the enumeration still does quickly.
    const Case cases[] = {
        {2, 1, 1, 1},   {3, 2, 2, 2},    {3, 3, 4, 3},    {4, 3, 3, 4},    {4, 6, 3, 5},
        {5, 4, 4, 6},   {5, 7, 2, 7},    {5, 10, 6, 8},   {6, 5, 5, 9},    {6, 9, 5, 10},
        {6, 15, 5, 11}, {7, 6, 6, 12},   {7, 10, 6, 13},  {7, 16, 3, 14},  {8, 7, 7, 15},
        {8, 12, 7, 16}, {8, 16, 9, 17},  {9, 8, 8, 18},   {9, 13, 8, 19},  {9, 16, 8, 20},
        {10, 9, 9, 21}, {10, 12, 9, 22}, {10, 14, 5, 23}, {10, 16, 9, 24}, {10, 16, 20, 25},
        {10, 4, 9, 26},
    };
    for (const Case &c : cases) {
        // Two-decimal availabilities as the calculation stores them, the sure
        // 0 and 1 included.
        const auto store = randomNetwork(c.stations, c.links, c.seed);

        const auto exact = exactConnectedPairs(*store, 1, c.rank);
        const auto oracle = enumeratedExpectedCounts(*store, 1, c.rank);
        ASSERT_EQ(exact.size(), static_cast<std::size_t>(c.rank)) << "seed " << c.seed;
        ASSERT_EQ(oracle.size(), exact.size()) << "seed " << c.seed;
        for (int r = 1; r <= c.rank; ++r)
            EXPECT_NEAR(exact[static_cast<std::size_t>(r - 1)],
                        oracle[static_cast<std::size_t>(r - 1)], 1e-9)
                << "seed " << c.seed << ", " << c.stations << " stations, " << c.links
                << " links, rank " << r;
    }
}

TEST(ExactConnectivity, HandWorkedCases)
{
    struct Case
    {
        const char *name;
        std::unique_ptr<ExperimentStore> store;
        std::vector<double> expected;
    };
    Case cases[] = {
        // Rank 1: both links, each in two directions; rank 2 adds 1-3 when
        // both work.
        {"chain of three, 0.5", availabilityNetwork(3, {{1, 2}, {2, 3}}, {0.5, 0.5}), {2.0, 2.5}},
        {"chain of three, 0.8 and 0.5",
         availabilityNetwork(3, {{1, 2}, {2, 3}}, {0.8, 0.5}),
         {2.6, 2.6 + 2 * 0.4}},
        // The triangle's third side gives 1-3 a second way at rank 2 only.
        {"triangle, 0.5",
         availabilityNetwork(3, {{1, 2}, {2, 3}, {1, 3}}, {0.5, 0.5, 0.5}),
         {3.0, 6 * (1 - 0.5 * 0.75)}},
        {"two stations, 0.3", availabilityNetwork(2, {{1, 2}}, {0.3}), {0.6, 0.6, 0.6}},
        {"no links", availabilityNetwork(4, {}, {}), {0.0, 0.0, 0.0}},
        {"sure failure", availabilityNetwork(3, {{1, 2}, {2, 3}}, {0.0, 0.0}), {0.0, 0.0}},
        // A path of four with sure links: pairs 1, 2 and 3 hops apart.
        {"sure path of four",
         availabilityNetwork(4, {{1, 2}, {2, 3}, {3, 4}}, {1.0, 1.0, 1.0}),
         {6.0, 10.0, 12.0, 12.0}},
        {"one station", availabilityNetwork(1, {}, {}), {0.0, 0.0}},
        {"no stations", availabilityNetwork(0, {}, {}), {0.0}},
    };
    for (const Case &c : cases) {
        const auto exact = exactConnectedPairs(*c.store, 1, static_cast<int>(c.expected.size()));
        ASSERT_EQ(exact.size(), c.expected.size()) << c.name;
        for (std::size_t r = 0; r < exact.size(); ++r)
            EXPECT_NEAR(exact[r], c.expected[r], 1e-12) << c.name << ", rank " << r + 1;
    }
}

TEST(ExactConnectivity, FullMeshesFarBeyondEnumeration)
{
    // With sure links every pair is joined at rank 1 already.
    for (int n = 2; n <= MaxStations; ++n) {
        const auto exact = exactConnectedPairs(*fullMeshNetwork(n, 1.0), 1, n - 1);
        for (int r = 1; r <= n - 1; ++r)
            EXPECT_EQ(exact[static_cast<std::size_t>(r - 1)], n * (n - 1.0))
                << n << " stations, rank " << r;
    }
    // Equal availabilities p: a pair is joined within two hops unless its own
    // link and each of the n - 2 two-hop ways fail, and those are disjoint.
    struct Case
    {
        int n;
        double p;
    };
    const Case cases[] = {{10, 0.3}, {10, 0.05}, {9, 0.5}, {8, 0.11}};
    for (const Case &c : cases) {
        const auto exact = exactConnectedPairs(*fullMeshNetwork(c.n, c.p), 1, c.n - 1);
        const double pairs = c.n * (c.n - 1.0);
        EXPECT_NEAR(exact[0], pairs * c.p, 1e-9) << c.n << " stations, p " << c.p;
        EXPECT_NEAR(exact[1], pairs * (1 - (1 - c.p) * std::pow(1 - c.p * c.p, c.n - 2)), 1e-9)
            << c.n << " stations, p " << c.p;
        for (int r = 2; r <= c.n - 1; ++r) {
            EXPECT_GE(exact[static_cast<std::size_t>(r - 1)],
                      exact[static_cast<std::size_t>(r - 2)]);
            EXPECT_LE(exact[static_cast<std::size_t>(r - 1)], pairs);
        }
    }
}

TEST(ExactConnectivity, EveryExperimentGivesTheFiguresOfItsOwnNetwork)
{
    // The same network moved from experiment 1 to each of the four: the
    // exact figures move with it, the last experiment's included, and the
    // emptied experiment 1 no longer counts.
    for (const unsigned seed : {31u, 32u}) {
        const auto original = randomNetwork(7, 11, seed);
        const int R = 4;
        const std::vector<double> counts = exactConnectedPairs(*original, 1, R);
        const ImportanceResult importance = exactLinkImportance(*original, 1, R);
        const auto pairs = exactPairProbabilities(*original, 1, R);
        ASSERT_GT(counts.back(), 0.0);
        ASSERT_FALSE(importance.links.empty());
        for (int e = 1; e <= ExperimentCount; ++e) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", experiment " + std::to_string(e));
            auto store = std::make_unique<ExperimentStore>(*original);
            if (e != 1) {
                store->StationCount[e] = store->StationCount[1];
                store->AvailabilityMatrix[e] = store->AvailabilityMatrix[1];
                store->AdjacencyMatrix[e] = store->AdjacencyMatrix[1];
                clearNetwork(*store, 1);
            }
            EXPECT_EQ(exactConnectedPairs(*store, e, R), counts);
            const ImportanceResult moved = exactLinkImportance(*store, e, R);
            EXPECT_EQ(moved.exact, importance.exact);
            ASSERT_EQ(moved.links.size(), importance.links.size());
            for (std::size_t k = 0; k < moved.links.size(); ++k) {
                EXPECT_EQ(moved.links[k].i, importance.links[k].i);
                EXPECT_EQ(moved.links[k].j, importance.links[k].j);
                EXPECT_EQ(moved.links[k].without, importance.links[k].without);
                EXPECT_EQ(moved.links[k].perfect, importance.links[k].perfect);
            }
            EXPECT_EQ(exactPairProbabilities(*store, e, R), pairs);
            if (e != 1) {
                EXPECT_EQ(exactConnectedPairs(*store, 1, R), std::vector<double>(R, 0.0));
            }
        }
    }
}

// A result's availabilities beside the network that made it, which has
// fewer or more stations than the plan edited since: the count is that of
// the network given, not the store's.
TEST(ExactConnectivity, CountsTheNetworkItIsGivenBesideTheAvailabilities)
{
    const auto store = randomNetwork(8, 14, 31);
    for (const int n : {0, 1, 2, 5, 8}) {
        SCOPED_TRACE(std::to_string(n) + " stations");
        const auto calculated = std::make_unique<ExperimentStore>(*store);
        calculated->StationCount[1] = n;
        const auto oracle = enumeratedExpectedCounts(*calculated, 1, 4);
        const auto exact = exactConnectedPairs(store->AvailabilityMatrix[1], n, 4);
        ASSERT_EQ(exact.size(), oracle.size());
        for (std::size_t r = 0; r < exact.size(); ++r)
            EXPECT_NEAR(exact[r], oracle[r], 1e-9) << "rank " << r + 1;
    }
    const struct
    {
        int stations;
        double availability; // of the link 1-2
        int rank;
        const char *expected;
    } refused[] = {
        {11, 0.5, 2, "the network has 11 stations"},
        {3, 1.5, 2, "the availability of the link 1-2 is 1.5"},
        {3, 0.5, 21, "rank 21 is outside 0..20"},
    };
    for (const auto &c : refused) {
        const auto network = availabilityNetwork(3, {{1, 2}, {2, 3}}, {c.availability, 0.5});
        try {
            exactConnectedPairs(network->AvailabilityMatrix[1], c.stations, c.rank);
            ADD_FAILURE() << c.expected << ": no error";
        } catch (const ConnectivityInputError &error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what();
        }
    }
}

TEST(ExactConnectivity, RefusesWhatItCannotCalculate)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        int stations;
        double availability; // of the link 1-2
        int experiment;
        int rank;
        const char *expected;
    };
    const Case cases[] = {
        {11, 0.5, 1, 2, "the network has 11 stations; the exact calculation takes at most 10"},
        {-1, 0.5, 1, 2, "the network has -1 stations"},
        {3, 1.5, 1, 2, "the availability of the link 1-2 is 1.5; it must lie between 0 and 1"},
        {3, -0.01, 1, 2, "the availability of the link 1-2 is -0.01"},
        {3, nan, 1, 2, "the availability of the link 1-2 is nan"},
        {3, infinity, 1, 2, "the availability of the link 1-2 is inf"},
        {3, 0.5, 1, -1, "rank -1 is outside 0..20"},
        {3, 0.5, 1, 21, "rank 21 is outside 0..20"},
        {3, 0.5, 0, 2, "experiment 0 does not exist"},
        {3, 0.5, 5, 2, "experiment 5 does not exist"},
    };
    for (const Case &c : cases) {
        auto store = availabilityNetwork(3, {{1, 2}, {2, 3}}, {c.availability, 0.5});
        store->StationCount[1] = c.stations;
        try {
            exactConnectedPairs(*store, c.experiment, c.rank);
            ADD_FAILURE() << c.expected << ": no error";
        } catch (const ConnectivityInputError &error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what();
        }
    }
    // -1 is no link, not a bad availability; rank 0 asks for nothing.
    EXPECT_EQ(exactConnectedPairs(*availabilityNetwork(3, {{1, 2}}, {-1.0}), 1, 2),
              std::vector<double>({0.0, 0.0}));
    EXPECT_TRUE(exactConnectedPairs(*availabilityNetwork(3, {{1, 2}}, {0.5}), 1, 0).empty());
}

} // namespace
} // namespace netrel
