/*
 * Rebuilds an experiment's random trials from a seed and answers questions about each one. The
 * constructor replays the draws into per-trial bit rows, where bit j of row i means station j is
 * one working hop from i. The queries then read those rows with bit operations. Bit 0 is unused
 * because stations are numbered from 1.
 */
#include "calc/trialreplay.h"

#include "calc/uniformrandom.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace netrel {

namespace {

void checkRange(const char *what, int value, int low, int high)
{
    if (value < low || value > high)
        throw std::out_of_range(std::string(what) + " " + std::to_string(value) + " is outside " +
                                std::to_string(low) + ".." + std::to_string(high));
}

void checkStored(const char *what, int value, int high)
{
    if (value < 0 || value > high)
        throw std::invalid_argument(std::string("the stored ") + what + " " +
                                    std::to_string(value) + " is outside 0.." +
                                    std::to_string(high));
}

} // namespace

TrialReplay::TrialReplay(const ExperimentStore &store, int e, std::uint64_t seed)
{
    if (e < 1 || e > ExperimentCount)
        throw std::invalid_argument("experiment " + std::to_string(e) + " does not exist (1.." +
                                    std::to_string(ExperimentCount) + ")");
    const int n = store.StationCount[e];
    const int K = store.TrialCount[e];
    checkStored("station count", n, MaxStations);
    checkStored("trial count", K, MaxTrials);
    checkStored("rank", store.PathRank[e], MaxRanks);
    m_stations = n;
    m_rank = store.PathRank[e];

    // The pairs in runTrials' order, the diagonal included, as it draws one
    // number for every pair that does not hold -1.
    struct Pair
    {
        int i;
        int j;
        double availability;
    };
    std::vector<Pair> pairs;
    // Every pair with i <= j whose availability is not -1 gets a draw, including i == j, whose bit
    // is already set; this keeps the draw count and order aligned with runTrials.
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j)
            if (store.AvailabilityMatrix[e][i][j] != -1.0)
                pairs.push_back({i, j, store.AvailabilityMatrix[e][i][j]});

    UniformRandom random;
    random.seed(seed);
    m_trials.resize(static_cast<std::size_t>(K));
    for (Rows &rows : m_trials) {
        for (int i = 1; i <= n; ++i)
            rows[static_cast<std::size_t>(i)] = static_cast<BitRow>(1u << i);
        for (const Pair &pair : pairs)
            if (random.next() < pair.availability) {
                rows[static_cast<std::size_t>(pair.i)] |= static_cast<BitRow>(1u << pair.j);
                rows[static_cast<std::size_t>(pair.j)] |= static_cast<BitRow>(1u << pair.i);
            }
    }
}

const TrialReplay::Rows &TrialReplay::trial(int k) const
{
    checkRange("trial", k, 1, trialCount());
    return m_trials[static_cast<std::size_t>(k - 1)];
}

bool TrialReplay::linkUp(int k, int i, int j) const
{
    const Rows &rows = trial(k);
    checkRange("station", i, 1, m_stations);
    checkRange("station", j, 1, m_stations);
    // The diagonal bit is the station itself, so i == j reports false.
    return i != j && (rows[static_cast<std::size_t>(i)] & (1u << j)) != 0;
}

std::vector<int> TrialReplay::hopDistances(int k, int source) const
{
    const Rows &rows = trial(k);
    checkRange("station", source, 1, m_stations);
    std::vector<int> distance(static_cast<std::size_t>(m_stations), -1);
    distance[static_cast<std::size_t>(source - 1)] = 0;
    unsigned reached = 1u << source;
    unsigned layer = reached;
    // Breadth-first by whole layers: each hop ORs the rows of the stations newly reached and keeps
    // only unseen ones; it stops after R hops or when no new station appears.
    for (int hop = 1; hop <= m_rank && layer != 0; ++hop) {
        unsigned next = 0;
        for (unsigned rest = layer; rest != 0; rest &= rest - 1)
            next |= rows[static_cast<std::size_t>(std::countr_zero(rest))];
        layer = next & ~reached;
        reached |= layer;
        for (unsigned rest = layer; rest != 0; rest &= rest - 1)
            distance[static_cast<std::size_t>(std::countr_zero(rest) - 1)] = hop;
    }
    return distance;
}

int TrialReplay::connectedPairs(int k, int r) const
{
    const Rows &rows = trial(k);
    checkRange("rank", r, 1, m_rank);
    // Reach within r hops, row by row, as the calculation grows it.
    Rows reach = rows;
    for (int step = 2; step <= r; ++step) {
        Rows next{};
        for (int i = 1; i <= m_stations; ++i) {
            BitRow grown = reach[static_cast<std::size_t>(i)];
            // rest is a copy of the row as it stood before this step, so each step adds exactly
            // one hop rather than a chain.
            for (unsigned rest = grown; rest != 0; rest &= rest - 1)
                grown |= rows[static_cast<std::size_t>(std::countr_zero(rest))];
            next[static_cast<std::size_t>(i)] = grown;
        }
        reach = next;
    }
    // Example: a chain 1-2-3 with both links up gives rows of 2, 3 and 2 bits at r = 1, so 7 - 3 =
    // 4 ordered pairs; at r = 2 every row is full, so 9 - 3 = 6.
    int count = -m_stations; // every row holds its own station
    for (int i = 1; i <= m_stations; ++i)
        count += std::popcount(reach[static_cast<std::size_t>(i)]);
    return count;
}

} // namespace netrel
