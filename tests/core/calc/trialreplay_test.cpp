// Replaying a calculation's trials from its seed gives back the very counts
// and link states that calculation produced.
#include "calc/calculation.h"
#include "calc/trialreplay.h"
#include "calc/uniformrandom.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace netrel {
namespace {

// One parameter row: station pixels, links, coefficient q, trial count K, rank R, and the seed
// that the calculation and the replay share.
struct Network
{
    const char *name;
    std::vector<std::pair<int, int>> stations;
    std::vector<std::pair<int, int>> links;
    double q;
    int K;
    int R;
    // 64 bits wide, so the ring case can use a seed larger than 32 bits.
    std::uint64_t seed;
};

// Every pair i<j of stations 1 to n, which is n(n-1)/2 links; 45 for ten stations.
std::vector<std::pair<int, int>> allPairs(int n)
{
    std::vector<std::pair<int, int>> links;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            links.emplace_back(i, j);
    return links;
}

std::vector<std::pair<int, int>> tenStations()
{
    std::vector<std::pair<int, int>> stations;
    for (int k = 1; k <= MaxStations; ++k)
        stations.emplace_back(40 + 70 * k, 30 + 45 * k);
    return stations;
}

// The rows cover a sparse network, a full mesh, a rank above the station count, a zero coefficient
// with only stations 1 to 4 linked, and a single trial.
const Network networks[] = {
    {"six stations, eight links",
     {{100, 100}, {300, 90}, {500, 120}, {120, 300}, {330, 320}, {560, 330}},
     {{1, 2}, {2, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 5}, {5, 6}, {2, 6}},
     0.9,
     500,
     5,
     20261217},
    {"full mesh of ten, rank 9", tenStations(), allPairs(MaxStations), 0.5, 300, 9, 7},
    {"ring of ten, rank 20 beyond the stations",
     tenStations(),
     {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 1}},
     0.95,
     200,
     20,
     123456789012345ULL},
    {"every link fails", tenStations(), allPairs(4), 0.0, 50, 3, 99},
    {"one trial", {{100, 100}, {300, 100}}, {{1, 2}}, 0.9, 1, 1, 5},
};

class TrialReplayTest : public ::testing::TestWithParam<Network>
{
protected:
    std::unique_ptr<ExperimentStore> owned = std::make_unique<ExperimentStore>();
    ExperimentStore &store = *owned;
    UniformRandom random;

    void SetUp() override
    {
        const Network &network = GetParam();
        for (const auto &[x, y] : network.stations)
            ASSERT_TRUE(addStation(store, 2, x, y));
        for (const auto &[i, j] : network.links)
            addLink(store, 2, i, j);
        // The same seed is later passed to TrialReplay, which redraws the trials from it.
        random.setFixedSeed(network.seed);
    }
};

TEST_P(TrialReplayTest, CountsEqualTheRawCountsOfTheCalculation)
{
    const Network &network = GetParam();
    // The two steps are called separately, so ConnectionCounts is read as it stands right after
    // the trials.
    prepareCalculation(store, 2, network.q, network.K, network.R, random);
    runTrials(store, 2, random);

    const TrialReplay replay(store, 2, network.seed);
    ASSERT_EQ(replay.trialCount(), network.K);
    ASSERT_EQ(replay.rank(), network.R);
    ASSERT_EQ(replay.stationCount(), static_cast<int>(network.stations.size()));
    for (int k = 1; k <= network.K; ++k)
        for (int r = 1; r <= network.R; ++r)
            ASSERT_EQ(replay.connectedPairs(k, r), store.ConnectionCounts[2][r][k])
                << "trial " << k << ", rank " << r;

    // The calculation keeps the last trial's links and reach.
    const int n = replay.stationCount();
    // TrialMatrix and RankMatrix hold only the last trial, so trial K is the one compared.
    for (int i = 1; i <= n; ++i) {
        const std::vector<int> distance = replay.hopDistances(network.K, i);
        for (int j = 1; j <= n; ++j) {
            if (i == j)
                continue;
            EXPECT_EQ(replay.linkUp(network.K, i, j), store.TrialMatrix[2][i][j] == 1)
                << i << "-" << j;
            EXPECT_EQ(replay.linkUp(network.K, i, j), replay.linkUp(network.K, j, i));
            const int d = distance[static_cast<std::size_t>(j - 1)];
            // A pair counts in RankMatrix exactly when the replayed hop distance is at least 1,
            // that is, reachable within R hops.
            EXPECT_EQ(d >= 1, store.RankMatrix[2][i][j] == 1) << i << "-" << j;
        }
    }
}

TEST_P(TrialReplayTest, HopDistancesAddUpToTheCounts)
{
    const Network &network = GetParam();
    // Only the prepared inputs are needed; no trials are run here.
    prepareCalculation(store, 2, network.q, network.K, network.R, random);
    const TrialReplay replay(store, 2, network.seed);
    const int n = replay.stationCount();
    // Every seventh trial (1, 8, 15, …) keeps the test short.
    for (int k = 1; k <= replay.trialCount(); k += 7) {
        // within[d] counts ordered pairs d hops apart; index 0 is unused.
        std::vector<int> within(static_cast<std::size_t>(network.R + 1), 0);
        for (int source = 1; source <= n; ++source) {
            const std::vector<int> distance = replay.hopDistances(k, source);
            ASSERT_EQ(distance.size(), static_cast<std::size_t>(n));
            EXPECT_EQ(distance[static_cast<std::size_t>(source - 1)], 0);
            for (int j = 1; j <= n; ++j) {
                const int d = distance[static_cast<std::size_t>(j - 1)];
                if (j == source)
                    continue;
                // Distances beyond R are not reported: a pair is either -1 or 1 to R hops apart.
                ASSERT_TRUE(d == -1 || (d >= 1 && d <= network.R)) << d;
                if (d == 1) {
                    EXPECT_TRUE(replay.linkUp(k, source, j));
                }
                if (d >= 1)
                    ++within[static_cast<std::size_t>(d)];
            }
        }
        int cumulative = 0;
        // connectedPairs(k, r) counts ordered pairs within r hops. For example, a path 1-2-3 with
        // both links up gives 4 pairs at one hop and 2 at two, so the counts are 4 and 6.
        for (int r = 1; r <= network.R; ++r) {
            cumulative += within[static_cast<std::size_t>(r)];
            EXPECT_EQ(cumulative, replay.connectedPairs(k, r)) << "trial " << k << ", rank " << r;
        }
    }
}

TEST_P(TrialReplayTest, MeansEqualTheFinishedCalculation)
{
    const Network &network = GetParam();
    ASSERT_EQ(RunCalculation(store, 2, network.q, network.K, network.R, random),
              CalculationOutcome::Done);
    const TrialReplay replay(store, 2, network.seed);
    for (int r = 1; r <= network.R; ++r) {
        double sum = 0.0;
        for (int k = 1; k <= replay.trialCount(); ++k)
            sum += replay.connectedPairs(k, r);
        // The mean over the K replayed trials must equal the stored average to within a few ulps.
        EXPECT_DOUBLE_EQ(sum / network.K, store.Averages[2][r].average) << "rank " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, TrialReplayTest, ::testing::ValuesIn(networks));

TEST(TrialReplay, ACalculationSeededFromTheClockReplaysFromTheSeedItKept)
{
    auto store = std::make_unique<ExperimentStore>();
    for (const auto &[x, y] : tenStations())
        addStation(*store, 3, x, y);
    for (const auto &[i, j] : allPairs(MaxStations))
        addLink(*store, 3, i, j);
    // Without a fixed seed, the calculation must keep the seed it used in LastCalculation so that
    // it can be replayed.
    UniformRandom random; // no fixed seed: the clock, as in the program
    ASSERT_EQ(RunCalculation(*store, 3, 0.7, 200, 4, random), CalculationOutcome::Done);
    ASSERT_TRUE(store->LastCalculation[3].seedKnown);
    const TrialReplay replay(*store, 3, store->LastCalculation[3].seed);
    for (int r = 1; r <= 4; ++r) {
        double sum = 0.0;
        for (int k = 1; k <= replay.trialCount(); ++k)
            sum += replay.connectedPairs(k, r);
        EXPECT_DOUBLE_EQ(sum / 200, store->Averages[3][r].average) << "rank " << r;
    }
}

TEST(TrialReplay, AnotherSeedGivesOtherTrials)
{
    auto store = std::make_unique<ExperimentStore>();
    for (const auto &[x, y] : tenStations())
        addStation(*store, 1, x, y);
    for (const auto &[i, j] : allPairs(MaxStations))
        addLink(*store, 1, i, j);
    UniformRandom random;
    random.setFixedSeed(1);
    prepareCalculation(*store, 1, 0.5, 100, 2, random);
    runTrials(*store, 1, random);
    // The trials were drawn with seed 1, but the replay uses seed 2.
    const TrialReplay replay(*store, 1, 2);
    int differing = 0;
    for (int k = 1; k <= 100; ++k)
        differing += replay.connectedPairs(k, 1) != store->ConnectionCounts[1][1][k];
    // More than half of the 100 rank-1 counts must differ.
    EXPECT_GT(differing, 50);
}

TEST(TrialReplay, BeforeAnyCalculationThereAreNoTrials)
{
    ExperimentStore store;
    addStation(store, 1, 100, 100);
    const TrialReplay replay(store, 1, 42);
    // With nothing calculated, the trial count is 0, so even trial 1 is out of range.
    EXPECT_EQ(replay.trialCount(), 0);
    EXPECT_THROW(replay.connectedPairs(1, 1), std::out_of_range);
    EXPECT_THROW(replay.hopDistances(1, 1), std::out_of_range);
}

TEST(TrialReplay, RefusesWhatItCannotReplay)
{
    auto store = std::make_unique<ExperimentStore>();
    addStation(*store, 1, 100, 100);
    addStation(*store, 1, 300, 100);
    addLink(*store, 1, 1, 2);
    UniformRandom random;
    // Three trials, rank 1, two stations; these fix the bounds tested below.
    prepareCalculation(*store, 1, 0.9, 3, 1, random);
    const TrialReplay replay(*store, 1, 0);

    struct Case
    {
        const char *name;
        void (*call)(const TrialReplay &);
    };
    // Trials run 1 to 3, ranks 1 to 1, and stations 1 to 2 in either position; 11 is also beyond
    // MaxStations.
    const Case outOfRange[] = {
        {"trial 0", [](const TrialReplay &t) { t.connectedPairs(0, 1); }},
        {"trial 4", [](const TrialReplay &t) { t.linkUp(4, 1, 2); }},
        {"rank 2", [](const TrialReplay &t) { t.connectedPairs(1, 2); }},
        {"rank 0", [](const TrialReplay &t) { t.connectedPairs(1, 0); }},
        {"station 3", [](const TrialReplay &t) { t.hopDistances(1, 3); }},
        {"station 0", [](const TrialReplay &t) { t.linkUp(1, 0, 2); }},
        {"first station 3", [](const TrialReplay &t) { t.linkUp(1, 3, 1); }},
        {"second station 3", [](const TrialReplay &t) { t.linkUp(1, 1, 3); }},
        {"second station 0", [](const TrialReplay &t) { t.linkUp(1, 2, 0); }},
        {"second station 11", [](const TrialReplay &t) { t.linkUp(1, 1, 11); }},
    };
    for (const Case &c : outOfRange)
        EXPECT_THROW(c.call(replay), std::out_of_range) << c.name;

    // Experiment numbers 0 and 5 are rejected when the replay is built.
    EXPECT_THROW(TrialReplay(*store, 0, 1), std::invalid_argument);
    EXPECT_THROW(TrialReplay(*store, 5, 1), std::invalid_argument);

    // Stored numbers no calculation leaves, as an edited file may hold them.
    struct Stored
    {
        const char *name;
        void (*spoil)(ExperimentStore &, int e);
    };
    const Stored stored[] = {
        {"trials 501", [](ExperimentStore &s, int e) { s.TrialCount[e] = MaxTrials + 1; }},
        {"trials -1", [](ExperimentStore &s, int e) { s.TrialCount[e] = -1; }},
        {"stations 11", [](ExperimentStore &s, int e) { s.StationCount[e] = MaxStations + 1; }},
        {"stations -1", [](ExperimentStore &s, int e) { s.StationCount[e] = -1; }},
        {"rank 21", [](ExperimentStore &s, int e) { s.PathRank[e] = MaxRanks + 1; }},
        {"rank -1", [](ExperimentStore &s, int e) { s.PathRank[e] = -1; }},
    };
    for (const Stored &c : stored) {
        // Each case spoils its own copy, so the cases do not add up.
        auto spoilt = std::make_unique<ExperimentStore>(*store);
        c.spoil(*spoilt, 1);
        EXPECT_THROW(TrialReplay(*spoilt, 1, 1), std::invalid_argument) << c.name;
    }
    // The limits themselves are taken.
    auto largest = std::make_unique<ExperimentStore>(*store);
    largest->TrialCount[1] = MaxTrials;
    largest->PathRank[1] = MaxRanks;
    EXPECT_EQ(TrialReplay(*largest, 1, 1).rank(), MaxRanks);
}

// A file may hold an availability on the diagonal, which the calculation
// then draws a number for like any other pair: the replay must draw it too,
// or every later link of every trial shifts; and a station is never linked
// to itself, whatever its diagonal holds.
TEST(TrialReplay, ADiagonalAvailabilityTakesItsDrawAsInTheCalculation)
{
    struct Case
    {
        const char *name;
        // Each entry is the value put on station i's diagonal.
        std::vector<double> diagonal; // stations 1.., -1 as the calculation leaves it
    };
    const Case cases[] = {
        {"every station sure", {1.0, 1.0, 1.0, 1.0, 1.0, 1.0}},
        {"every station never", {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
        {"some stations, uneven", {0.5, -1.0, 0.93, -1.0, -1.0, 0.07}},
        {"the last station only", {-1.0, -1.0, -1.0, -1.0, -1.0, 0.3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_unique<ExperimentStore>();
        for (const auto &[x, y] : networks[0].stations)
            ASSERT_TRUE(addStation(*store, 4, x, y));
        for (const auto &[i, j] : networks[0].links)
            addLink(*store, 4, i, j);
        UniformRandom random;
        random.setFixedSeed(2024);
        prepareCalculation(*store, 4, 0.8, 300, 3, random);
        for (int i = 1; i <= 6; ++i) {
            // prepareCalculation leaves the diagonal at -1; it is overwritten after preparing and
            // before the trials are drawn.
            ASSERT_EQ(store->AvailabilityMatrix[4][i][i], -1.0);
            store->AvailabilityMatrix[4][i][i] = c.diagonal[static_cast<std::size_t>(i - 1)];
        }
        runTrials(*store, 4, random);

        // The replay uses seed 2024, the same seed the calculation drew with.
        const TrialReplay replay(*store, 4, 2024);
        ASSERT_EQ(replay.trialCount(), 300);
        int differing = 0;
        int selfLinked = 0;
        for (int k = 1; k <= 300; ++k) {
            for (int r = 1; r <= 3; ++r)
                differing += replay.connectedPairs(k, r) != store->ConnectionCounts[4][r][k];
            for (int i = 1; i <= 6; ++i)
                selfLinked += replay.linkUp(k, i, i);
        }
        // No count differs in any trial or rank, so the replay consumed the same draws in the same
        // order.
        EXPECT_EQ(differing, 0);
        // No station is ever reported linked to itself.
        EXPECT_EQ(selfLinked, 0);
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j)
                if (i != j) {
                    // The last trial's link states must match the TrialMatrix the calculation
                    // kept.
                    EXPECT_EQ(replay.linkUp(300, i, j), store->TrialMatrix[4][i][j] == 1)
                        << i << "-" << j;
                }
    }
}

} // namespace
} // namespace netrel
