// The exact pair matrix against going through every link state, and against
// the exact expected count it must add up to.
#include "calc/pairprobabilities.h"
#include "enumeratedcounts.h"
#include "testnetworks.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace netrel {
namespace {

// Adds every entry, the diagonal included; the diagonal is expected to be 0, so it adds nothing.
double sum(const std::vector<std::vector<double>> &matrix)
{
    double total = 0.0;
    for (const auto &row : matrix)
        for (const double value : row)
            total += value;
    return total;
}

TEST(PairProbabilities, AgreesWithEveryLinkStateOnRandomNetworks)
{
    using Case = RandomNetworkCase;
    // Sparse and dense, ranks 1, below, at and above n - 1.
    const Case cases[] = {
        {2, 1, 1, 31},  {3, 2, 2, 32},   {3, 3, 1, 33},   {4, 3, 3, 34},    {4, 6, 2, 35},
        {5, 4, 4, 36},  {5, 7, 2, 37},   {5, 10, 6, 38},  {6, 9, 3, 39},    {6, 15, 5, 40},
        {7, 10, 6, 41}, {7, 14, 2, 42},  {8, 12, 7, 43},  {8, 14, 4, 44},   {9, 13, 8, 45},
        {10, 9, 9, 46}, {10, 14, 3, 47}, {10, 14, 9, 48}, {10, 13, 15, 49},
    };
    for (const Case &c : cases) {
        const auto store = randomNetwork(c.stations, c.links, c.seed);
        // The matrices are 0-based: entry [i][j] is for stations i + 1 and j + 1, as the failure
        // message prints them.
        const auto exact = exactPairProbabilities(*store, 1, c.rank);
        // The enumerated oracle goes through every link state, so it gives the exact pair
        // probabilities to compare with.
        const auto oracle = enumeratedPairProbabilities(*store, 1, c.rank);
        const auto un = static_cast<std::size_t>(c.stations);
        ASSERT_EQ(exact.size(), un) << "seed " << c.seed;
        ASSERT_EQ(oracle.size(), un) << "seed " << c.seed;
        for (std::size_t i = 0; i < un; ++i) {
            ASSERT_EQ(exact[i].size(), un) << "seed " << c.seed;
            for (std::size_t j = 0; j < un; ++j)
                EXPECT_NEAR(exact[i][j], oracle[i][j], 1e-9)
                    << "seed " << c.seed << ", pair " << i + 1 << "-" << j + 1 << ", rank "
                    << c.rank;
        }
    }
}

TEST(PairProbabilities, AddUpToTheExactCountAndAreSymmetric)
{
    struct Case
    {
        const char *name;
        std::unique_ptr<ExperimentStore> store;
        int rank;
    };
    // Beyond the enumeration: the full mesh, dense random networks, and sure
    // links that make every branch certain.
    Case cases[] = {
        {"full mesh of 10, 0.5, rank 9", fullMeshNetwork(10, 0.5), 9},
        {"full mesh of 10, 0.05, rank 3", fullMeshNetwork(10, 0.05), 3},
        {"full mesh of 10, sure links, rank 9", fullMeshNetwork(10, 1.0), 9},
        {"full mesh of 9, failed links, rank 4", fullMeshNetwork(9, 0.0), 4},
        {"30 links of 10, rank 9", randomNetwork(10, 30, 61), 9},
        {"25 links of 10, rank 2", randomNetwork(10, 25, 62), 2},
        {"20 links of 9, rank 20", randomNetwork(9, 20, 63), 20},
    };
    for (const Case &c : cases) {
        const auto matrix = exactPairProbabilities(*c.store, 1, c.rank);
        const double exact = exactConnectedPairs(*c.store, 1, c.rank).back();
        // The matrix sums to the expected number of joined ordered pairs; the tolerance grows with
        // that count, as 1e-9 × (1 + exact).
        EXPECT_NEAR(sum(matrix), exact, 1e-9 * (1.0 + exact)) << c.name;
        for (std::size_t i = 0; i < matrix.size(); ++i) {
            // A station paired with itself is not counted, so the diagonal is exactly 0.
            EXPECT_EQ(matrix[i][i], 0.0) << c.name;
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_NEAR(matrix[i][j], matrix[j][i], 1e-12) << c.name;
                EXPECT_GE(matrix[i][j], 0.0) << c.name;
                // Each entry is a probability, kept within 0..1 up to rounding.
                EXPECT_LE(matrix[i][j], 1.0 + 1e-12) << c.name;
            }
        }
    }
}

TEST(PairProbabilities, HandWorkedChain)
{
    // 1 -0.8- 2 -0.5- 3: the ends meet only at rank 2, when both links work.
    const auto store = availabilityNetwork(3, {{1, 2}, {2, 3}}, {0.8, 0.5});
    // At rank 1 only direct links join a pair, so the ends 1 and 3 stay at 0.
    const std::vector<std::vector<double>> rank1 = {
        {0.0, 0.8, 0.0}, {0.8, 0.0, 0.5}, {0.0, 0.5, 0.0}};
    // At rank 2 the ends meet through station 2 with probability 0.8 × 0.5 = 0.4.
    const std::vector<std::vector<double>> rank2 = {
        {0.0, 0.8, 0.4}, {0.8, 0.0, 0.5}, {0.4, 0.5, 0.0}};
    const auto found1 = exactPairProbabilities(*store, 1, 1);
    const auto found2 = exactPairProbabilities(*store, 1, 2);
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            EXPECT_NEAR(found1[i][j], rank1[i][j], 1e-12) << i + 1 << "-" << j + 1;
            EXPECT_NEAR(found2[i][j], rank2[i][j], 1e-12) << i + 1 << "-" << j + 1;
        }
}

TEST(PairProbabilities, SmallOrEmptyNetworksGiveZeros)
{
    struct Case
    {
        const char *name;
        std::unique_ptr<ExperimentStore> store;
        int rank;
        std::size_t size;
    };
    // With no stations the matrix is 0 by 0; otherwise it is n by n, all zeros.
    Case cases[] = {
        {"no stations", availabilityNetwork(0, {}, {}), 1, 0},
        {"one station", availabilityNetwork(1, {}, {}), 1, 1},
        {"ten stations, no links", availabilityNetwork(10, {}, {}), 9, 10},
        {"rank 0", randomNetwork(5, 7, 71), 0, 5},
    };
    for (const Case &c : cases) {
        const auto matrix = exactPairProbabilities(*c.store, 1, c.rank);
        ASSERT_EQ(matrix.size(), c.size) << c.name;
        for (const auto &row : matrix) {
            ASSERT_EQ(row.size(), c.size) << c.name;
            for (const double value : row)
                EXPECT_EQ(value, 0.0) << c.name;
        }
    }
}

TEST(PairProbabilities, RanksBeyondTheStationsReachNoFurther)
{
    const auto store = randomNetwork(6, 8, 72);
    // With 6 stations a path has at most 5 links, so rank 20 must give exactly the rank-5 matrix.
    EXPECT_EQ(exactPairProbabilities(*store, 1, 20), exactPairProbabilities(*store, 1, 5));
}

TEST(PairProbabilities, RefusesWhatTheExactCountRefuses)
{
    struct Case
    {
        int stations;
        double availability; // of the link 1-2
        int experiment;
        int rank;
        const char *expected;
    };
    // Ranks are accepted only within 0..20, so both 21 and -1 are refused, as are availability 1.5
    // and an experiment that does not exist.
    const Case cases[] = {
        {11, 0.5, 1, 2, "the network has 11 stations"},
        {3, 1.5, 1, 2, "the availability of the link 1-2 is 1.5"},
        {3, 0.5, 1, 21, "rank 21 is outside 0..20"},
        {3, 0.5, 1, -1, "rank -1 is outside 0..20"},
        {3, 0.5, 5, 2, "experiment 5 does not exist"},
    };
    for (const Case &c : cases) {
        // The case sets the availability of link 1-2; link 2-3 is always 0.5.
        auto store = availabilityNetwork(3, {{1, 2}, {2, 3}}, {c.availability, 0.5});
        store->StationCount[1] = c.stations;
        try {
            exactPairProbabilities(*store, c.experiment, c.rank);
            ADD_FAILURE() << c.expected << ": no error";
        } catch (const ConnectivityInputError &error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace netrel
