// The means of the random trials against the exact expectation.
#include "calc/calculation.h"
#include "calc/countrange.h"
#include "calc/exactconnectivity.h"
#include "calc/rankaverages.h"
#include "calc/uniformrandom.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace netrel {
namespace {

struct Network
{
    std::unique_ptr<ExperimentStore> store = std::make_unique<ExperimentStore>();
};

Network randomNetwork(std::mt19937 &gen, int fewest = 3, int most = 7)
{
    Network network;
    auto &store = *network.store;
    const int n = std::uniform_int_distribution<int>(fewest, most)(gen);
    std::uniform_int_distribution<int> x(1, PlanWidth);
    std::uniform_int_distribution<int> y(1, PlanHeight);
    for (int k = 1; k <= n; ++k)
        addStation(store, 1, x(gen), y(gen));
    // A ring keeps every station in play, chords make it interesting.
    for (int k = 1; k <= n; ++k)
        addLink(store, 1, k, k % n + 1);
    std::bernoulli_distribution chord(0.3);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 2; j <= n; ++j)
            if (chord(gen))
                addLink(store, 1, i, j);
    return network;
}

// True when every rank's mean lies within the rounding plus five standard
// errors of the exact expectation. The standard deviation comes from the raw
// counts of trials 3..K, which the calculation leaves in place.
bool meansAgree(const ExperimentStore &store, const std::vector<double> &exact, std::string &why)
{
    const int K = store.TrialCount[1];
    for (int r = 1; r <= store.PathRank[1]; ++r) {
        double sum = 0;
        double squares = 0;
        for (int k = 3; k <= K; ++k) {
            sum += store.ConnectionCounts[1][r][k];
            squares += double(store.ConnectionCounts[1][r][k]) * store.ConnectionCounts[1][r][k];
        }
        const double m = sum / (K - 2);
        const double sd = std::sqrt(std::max(0.0, squares / (K - 2) - m * m));
        const double bound = 0.5 + 5.0 * std::max(sd, 0.5) / std::sqrt(double(K));
        const double mean = store.ConnectionCounts[1][r][1];
        const double expected = exact[static_cast<std::size_t>(r - 1)];
        if (std::fabs(mean - expected) > bound) {
            why = "rank " + std::to_string(r) + ": mean " + std::to_string(mean) + ", exact " +
                  std::to_string(expected) + ", bound " + std::to_string(bound);
            return false;
        }
    }
    return true;
}

TEST(Statistics, MeansOf500TrialsMatchTheExactExpectation)
{
    std::mt19937 gen(2026);
    for (int round = 0; round < 12; ++round) {
        Network network = randomNetwork(gen);
        auto &store = *network.store;
        const int n = store.StationCount[1];
        const double q = std::uniform_int_distribution<int>(30, 95)(gen) / 100.0;
        UniformRandom random;
        random.setFixedSeed(static_cast<std::uint64_t>(1000 + round));
        ASSERT_EQ(RunCalculation(store, 1, q, 500, n - 1, random), CalculationOutcome::Done);
        const auto exact = exactConnectedPairs(store, 1, n - 1);
        ASSERT_EQ(exact.size(), static_cast<std::size_t>(n - 1));
        std::string why;
        EXPECT_TRUE(meansAgree(store, exact, why)) << "network " << round << ": " << why;
    }
}

TEST(Statistics, AWrongAvailabilityIsCaught)
{
    // Treating every link as a 100 km section (availability q itself) instead
    // of q^(D/100): the check must notice on each of these networks.
    std::mt19937 gen(31);
    for (int round = 0; round < 5; ++round) {
        Network network = randomNetwork(gen);
        auto &store = *network.store;
        const int n = store.StationCount[1];
        const double q = 0.5;
        UniformRandom random;
        random.setFixedSeed(static_cast<std::uint64_t>(round));
        prepareCalculation(store, 1, q, 500, n - 1, random);
        const auto exact = exactConnectedPairs(store, 1, n - 1);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (store.AvailabilityMatrix[1][i][j] != -1.0)
                    store.AvailabilityMatrix[1][i][j] = q;
        runTrials(store, 1, random);
        finishCalculation(store, 1);
        std::string why;
        EXPECT_FALSE(meansAgree(store, exact, why)) << "network " << round;
    }
}

TEST(Statistics, ExactCountsOfSmallCases)
{
    auto store = std::make_unique<ExperimentStore>();
    // Chain 1-2-3 with availabilities a and b: rank 1 expects 2a + 2b,
    // rank 2 adds the pair 1-3 in both directions with probability ab.
    addStation(*store, 1, 100, 100);
    addStation(*store, 1, 300, 100);
    addStation(*store, 1, 500, 100);
    addLink(*store, 1, 1, 2);
    addLink(*store, 1, 2, 3);
    store->StationCount[1] = 3;
    store->AvailabilityMatrix[1][1][2] = store->AvailabilityMatrix[1][2][1] = 0.8;
    store->AvailabilityMatrix[1][2][3] = store->AvailabilityMatrix[1][3][2] = 0.5;
    store->AvailabilityMatrix[1][1][3] = store->AvailabilityMatrix[1][3][1] = -1.0;
    for (int i = 1; i <= 3; ++i)
        store->AvailabilityMatrix[1][i][i] = -1.0;
    const auto exact = exactConnectedPairs(*store, 1, 2);
    ASSERT_EQ(exact.size(), 2u);
    EXPECT_NEAR(exact[0], 2 * 0.8 + 2 * 0.5, 1e-12);
    EXPECT_NEAR(exact[1], 2 * 0.8 + 2 * 0.5 + 2 * 0.4, 1e-12);
}

// The networks students draw: a ring, a star with arms of several lengths, a
// 3 x 3 grid, a chain of long links and a ring of ten with two chords. At
// 0.99 the short links round to availability 1, so some ranks are certain.
std::vector<Network> drawnNetworks()
{
    using Plan = std::pair<std::vector<std::pair<int, int>>, std::vector<std::pair<int, int>>>;
    std::vector<Plan> plans;
    Plan ring;
    for (int k = 0; k < 8; ++k) {
        ring.first.emplace_back(395 + static_cast<int>(240 * std::cos(k * 3.14159265 / 4)),
                                260 + static_cast<int>(240 * std::sin(k * 3.14159265 / 4)));
        ring.second.emplace_back(k + 1, (k + 1) % 8 + 1);
    }
    plans.push_back(ring);
    Plan star{{{395, 260}}, {}};
    const int arms[] = {100, 200, 250, 380, 150, 240};
    for (int k = 0; k < 6; ++k) {
        star.first.emplace_back(
            395 + static_cast<int>(arms[k] * std::cos(k * 3.14159265 / 3)),
            260 + static_cast<int>(arms[k] * 0.65 * std::sin(k * 3.14159265 / 3)));
        star.second.emplace_back(1, k + 2);
    }
    plans.push_back(star);
    Plan grid;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            grid.first.emplace_back(100 + 290 * j, 40 + 220 * i);
            const int s = 3 * i + j + 1;
            if (j < 2)
                grid.second.emplace_back(s, s + 1);
            if (i < 2)
                grid.second.emplace_back(s, s + 3);
        }
    plans.push_back(grid);
    plans.push_back({{{20, 20}, {400, 100}, {780, 30}, {600, 500}, {50, 500}},
                     {{1, 2}, {2, 3}, {3, 4}, {4, 5}}});
    Plan ten{{{60, 80},
              {700, 60},
              {760, 300},
              {640, 500},
              {380, 470},
              {120, 500},
              {30, 300},
              {250, 250},
              {500, 200},
              {420, 330}},
             {{1, 5}, {3, 8}}};
    for (int k = 1; k <= 10; ++k)
        ten.second.emplace_back(k, k % 10 + 1);
    plans.push_back(ten);

    std::vector<Network> networks;
    for (const auto &[stations, links] : plans) {
        Network network;
        for (const auto &[x, y] : stations)
            addStation(*network.store, 1, x, y);
        for (const auto &[i, j] : links)
            addLink(*network.store, 1, i, j);
        networks.push_back(std::move(network));
    }
    return networks;
}

// The textbook interval, mean -/+ 1.96 s / sqrt(K), for the width beside it.
double normalWidth(const ExperimentStore &store, int r)
{
    const int K = store.TrialCount[1];
    double sum = 0;
    for (int k = 1; k <= K; ++k)
        sum += store.ConnectionCounts[1][r][k];
    const double mean = sum / K;
    double squares = 0;
    for (int k = 1; k <= K; ++k)
        squares +=
            (store.ConnectionCounts[1][r][k] - mean) * (store.ConnectionCounts[1][r][k] - mean);
    const double most = store.StationCount[1] * (store.StationCount[1] - 1);
    const double half = 1.96 * std::sqrt(squares / (K - 1)) / std::sqrt(double(K));
    return std::min(mean + half, most) - std::max(mean - half, 0.0);
}

TEST(Statistics, NinetyFivePercentIntervalsHoldTheExactValueInEveryCell)
{
    // Every interval counts, those of certain ranks too. The normal interval
    // shrinks to a point where nearly every trial joins all pairs and fails
    // most cells from 0.8 up; an interval of the whole range would pass here
    // and fail the width.
    const double coefficients[] = {0.5, 0.8, 0.9, 0.95, 0.99};
    const int trialCounts[] = {30, 100, 500};
    const int repeats = 24;
    std::vector<Network> networks = drawnNetworks();
    double width = 0;
    double normal = 0;
    int outsideTheRange = 0; // past what a trial of the network can give
    for (const double q : coefficients) {
        for (const int K : trialCounts) {
            int intervals = 0;
            int inside = 0;
            for (std::size_t net = 0; net < networks.size(); ++net) {
                ExperimentStore &store = *networks[net].store;
                const int R = store.StationCount[1] - 1;
                std::vector<double> exact;
                for (int repeat = 0; repeat < repeats; ++repeat) {
                    UniformRandom random;
                    random.setFixedSeed(static_cast<std::uint64_t>(100000 * q) + 1000 * K +
                                        100 * net + repeat);
                    // Stopped before trials 1 and 2 make way for the mean, so the
                    // normal width comes from the same raw counts.
                    prepareCalculation(store, 1, q, K, R, random);
                    runTrials(store, 1, random);
                    const std::vector<RankAverage> averages = rankAverages(store, 1);
                    if (exact.empty())
                        exact = exactConnectedPairs(store, 1, R);
                    ASSERT_EQ(averages.size(), exact.size());
                    const std::vector<CountRange> ranges =
                        trialCountRanges(store.AvailabilityMatrix[1], store.StationCount[1], R);
                    for (int r = 1; r <= R; ++r) {
                        const RankAverage &a = averages[static_cast<std::size_t>(r - 1)];
                        const double value = exact[static_cast<std::size_t>(r - 1)];
                        const CountRange &range = ranges[static_cast<std::size_t>(r - 1)];
                        outsideTheRange += a.low < range.smallest || a.high > range.largest;
                        ++intervals;
                        inside += a.low - 1e-9 <= value && value <= a.high + 1e-9;
                        if (q == 0.5 && K == 100) {
                            width += a.high - a.low;
                            normal += normalWidth(store, r);
                        }
                    }
                }
            }
            const double share = double(inside) / intervals;
            std::cout << "coefficient " << q << ", " << K << " trials: " << inside << " of "
                      << intervals << " hold the exact value\n";
            EXPECT_GE(share, 0.93)
                << "coefficient " << q << ", " << K << " trials: " << inside << " of " << intervals;
        }
    }
    EXPECT_EQ(outsideTheRange, 0);
    // Where the normal interval is right, not much wider than it.
    std::cout << "mean width at 0.5 and 100 trials: " << width / normal
              << " of the normal interval's\n";
    EXPECT_LE(width, 1.25 * normal);
}

// The recommended program of the lab: a hexagon ring of about 30 km sides,
// the star, the ring with three diagonals and the chain; rank 5, 500 trials,
// coefficients 0.1 to 0.99. Its reports must show the exact value inside the
// interval row after row, bar the few misses that 95 % allows.
TEST(Statistics, TheLabProgramsReportsHoldTheExactValues)
{
    std::vector<std::pair<int, int>> hexagon;
    for (int k = 0; k < 6; ++k)
        hexagon.emplace_back(
            395 + static_cast<int>(std::lround(250 * std::cos(k * 3.14159265 / 3))),
            260 + static_cast<int>(std::lround(250 * std::sin(k * 3.14159265 / 3))));
    const std::vector<std::pair<int, int>> ring = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}};
    std::vector<std::pair<int, int>> mesh = ring;
    mesh.insert(mesh.end(), {{1, 4}, {2, 5}, {3, 6}});
    const std::vector<std::pair<int, int>> chain(ring.begin(), ring.end() - 1);
    std::vector<std::pair<int, int>> starStations = hexagon;
    starStations[0] = {395, 260};
    const std::vector<std::pair<int, int>> star = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}};
    const struct
    {
        const std::vector<std::pair<int, int>> &stations;
        const std::vector<std::pair<int, int>> &links;
    } experiments[] = {{hexagon, ring}, {starStations, star}, {hexagon, mesh}, {hexagon, chain}};
    const double coefficients[] = {0.1, 0.2, 0.3, 0.5, 0.7, 0.9, 0.99};

    int rows = 0;
    int inside = 0;
    int outsideTheRange = 0;
    std::uint64_t seed = 1;
    for (const auto &x : experiments) {
        auto store = std::make_unique<ExperimentStore>();
        for (const auto &[px, py] : x.stations)
            addStation(*store, 1, px, py);
        for (const auto &[i, j] : x.links)
            addLink(*store, 1, i, j);
        for (const double q : coefficients) {
            UniformRandom random;
            random.setFixedSeed(seed++);
            ASSERT_EQ(RunCalculation(*store, 1, q, 500, 5, random), CalculationOutcome::Done);
            const auto exact = exactConnectedPairs(*store, 1, 5);
            const auto ranges = trialCountRanges(store->AvailabilityMatrix[1], 6, 5);
            for (int r = 1; r <= 5; ++r) {
                const RankAverage &a = store->Averages[1][r];
                const CountRange &range = ranges[static_cast<std::size_t>(r - 1)];
                outsideTheRange += a.low < range.smallest || a.high > range.largest;
                const double value = exact[static_cast<std::size_t>(r - 1)];
                ++rows;
                const bool holds = a.low - 1e-9 <= value && value <= a.high + 1e-9;
                inside += holds;
                if (!holds)
                    std::cout << "coefficient " << q << ", rank " << r << ": exact " << value
                              << " outside " << a.low << " .. " << a.high << "\n";
            }
        }
    }
    std::cout << inside << " of " << rows << " rows hold the exact value\n";
    EXPECT_GE(inside, 0.93 * rows) << inside << " of " << rows;
    EXPECT_EQ(outsideTheRange, 0);
}

} // namespace
} // namespace netrel
