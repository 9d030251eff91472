/*
 * Runs one Monte Carlo calculation of a network's connectivity and adds its result to the
 * experiment's point series. RunCalculation first refuses a coefficient that would overflow the
 * series. prepareCalculation then stores the inputs, reseeds the generator and derives link
 * lengths and availabilities. runTrials draws K random link states and counts, per rank, the
 * ordered pairs joined within that many hops, and keepRankAverages copies the raw statistics.
 * finishCalculation turns the counts into means and percentages and inserts the new point in
 * coefficient order. All state lives in the ExperimentStore under index e, so these steps must run
 * in that order.
 */
#include "calc/calculation.h"

#include "calc/uniformrandom.h"
#include "common/rounding.h"
#include "model/calculatednetwork.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace netrel {

namespace {

using BitRow = std::uint16_t;

// Stations are numbered from 1, so bit 0 of a row is never set.
BitRow bit(int station)
{
    return static_cast<BitRow>(1u << station);
}

// Example: n = 3 with only stations 1 and 2 linked gives rows {1,2}, {1,2} and {3}, with popcounts
// 2 + 2 + 1 = 5, and 5 - 3 = 2 ordered pairs.
int connectedPairs(const std::array<BitRow, MaxStations + 1> &rows, int n)
{
    int count = 0;
    for (int i = 1; i <= n; ++i)
        count += std::popcount(rows[static_cast<std::size_t>(i)]);
    return count - n; // every row holds its own station
}

// Expands bit rows into a 0/1 matrix over rows and columns 1..n; entries beyond n keep their old
// values.
void writeBitMatrix(StationMatrix &matrix, const std::array<BitRow, MaxStations + 1> &rows, int n)
{
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            matrix[i][j] = (rows[static_cast<std::size_t>(i)] & bit(j)) ? 1 : 0;
}

void clearMatrix(StationMatrix &matrix)
{
    for (int i = 1; i <= MaxStations; ++i)
        matrix[i].fill(0);
}

// One calculation too many leaves the series' history unknown until the
// series is cleared. A calculation always knows its seed and network
// (prepareCalculation keeps them).
void recordSeriesStep(ExperimentStore &store, int e, int K, int R)
{
    SeriesHistory &history = store.SeriesCalculations[e];
    if (history.lost)
        return;
    if (history.steps.size() >= MaxSeriesSteps) {
        history = {{}, true};
        return;
    }
    // The step pairs this run's coefficient, K and R with the seed and network mark that
    // prepareCalculation stored for e.
    history.steps.push_back({SeriesStep::Calculation, store.Availability100, K, R,
                             store.LastCalculation[e].seed, calculatedNetworkMark(store, e)});
}

} // namespace

// Computes q^(D/100) as exp(-(D/100)·ln(1/q)) and rounds it to hundredths, half to even. Example:
// D = 200 and q = 0.9 give 0.81, and D = 0 gives 1 for any q above 0.
double linkAvailability(int D, double q)
{
    // ln(1/q) has no finite value at q = 0, so that case returns before the formula.
    if (q <= 0.0)
        return 0.0;
    const double value = std::exp(-(D / 100.0) * std::log(1.0 / q));
    return roundHalfEven(value / 0.01) * 0.01;
}

bool seriesHasRoomFor(const ExperimentStore &store, int e, double q)
{
    const int count = store.PointCount[e];
    if (count < MaxPoints)
        return true;
    // A full series still has room when q equals a stored coefficient exactly, because
    // finishCalculation then merges the new point into that one instead of adding a point.
    for (int p = 1; p <= count; ++p)
        if (store.PointCoefficient[e][p] == q)
            return true;
    return false;
}

// Slots past the last rank found are reset, so no average from an earlier calculation survives.
void keepRankAverages(ExperimentStore &store, int e)
{
    const std::vector<RankAverage> found = rankAverages(store, e);
    for (int r = 1; r <= MaxRanks; ++r)
        store.Averages[e][r] = r <= static_cast<int>(found.size())
                                   ? found[static_cast<std::size_t>(r - 1)]
                                   : RankAverage{};
}

namespace {

CalculationOutcome runCalculation(ExperimentStore &store, int e, double q, int K, int R,
                                  UniformRandom &random, std::vector<RankAverage> *averages)
{
    if (averages)
        averages->clear();
    // Checked before prepareCalculation, so a refused calculation leaves the store unchanged.
    if (!seriesHasRoomFor(store, e, q))
        return CalculationOutcome::SeriesFull;
    prepareCalculation(store, e, q, K, R, random);
    runTrials(store, e, random);
    // Before finishing writes the means over trials 1 and 2.
    keepRankAverages(store, e);
    // Only ranks 1..R are handed back, though Averages[e] holds all MaxRanks slots.
    if (averages)
        for (int r = 1; r <= store.PathRank[e]; ++r)
            averages->push_back(store.Averages[e][r]);
    finishCalculation(store, e);
    return CalculationOutcome::Done;
}

} // namespace

CalculationOutcome RunCalculation(ExperimentStore &store, int e, double q, int K, int R,
                                  UniformRandom &random)
{
    return runCalculation(store, e, q, K, R, random, nullptr);
}

CalculationOutcome RunCalculation(ExperimentStore &store, int e, double q, int K, int R,
                                  UniformRandom &random, std::vector<RankAverage> &averages)
{
    return runCalculation(store, e, q, K, R, random, &averages);
}

void prepareCalculation(ExperimentStore &store, int e, double q, int K, int R,
                        UniformRandom &random)
{
    // Availability100 is the shared coefficient that ComputeAvailabilities and finishCalculation
    // read, so it is set first.
    store.Availability100 = q;
    store.Performed[e] = true;
    store.TrialCount[e] = K;
    store.PathRank[e] = R;
    store.LastCalculation[e].coefficient = q;
    // Every calculation reseeds from the clock; the seed is read back and kept so that the new
    // point and the series step can name it.
    random.reseedFromClock();
    store.LastCalculation[e].seed = random.lastSeed();
    store.LastCalculation[e].seedKnown = true;
    keepCalculatedNetwork(store, e);
    // MaxCount starts at 1, not 0, so the percentages in finishCalculation never divide by zero;
    // when every count is 0, every percentage is 0.
    store.MaxCount[e] = 1;
    for (int r = 1; r <= MaxRanks; ++r)
        store.ConnectionCounts[e][r].fill(0);
    clearMatrix(store.TrialMatrix[e]);
    clearMatrix(store.RankMatrix[e]);
    clearMatrix(store.StepMatrix[e]);
    clearMatrix(store.ProductMatrix[e]);
    // Availabilities are derived from the distances, so ComputeDistances must run first.
    ComputeDistances(store, e);
    ComputeAvailabilities(store, e);
}

// The length in km is the Euclidean pixel distance, scaled by the adjacency entry and by
// KmPerPixel, then truncated toward zero. A value of -1 marks a pair where either direction has a
// 0 adjacency entry. Each pair is visited as (i, j) and again as (j, i), and the later visit sets
// both entries.
void ComputeDistances(ExperimentStore &store, int e)
{
    const int n = store.StationCount[e];
    auto &x = store.StationX[e];
    auto &y = store.StationY[e];
    auto &adj = store.AdjacencyMatrix[e];
    auto &dist = store.DistanceMatrix[e];
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const std::int32_t dx = x[i] - x[j];
            const std::int32_t dy = y[i] - y[j];
            const std::int32_t s = dx * dx + dy * dy;
            const auto d = static_cast<std::int32_t>(std::sqrt(static_cast<double>(s)) * adj[i][j] *
                                                     KmPerPixel);
            dist[i][j] = d;
            dist[j][i] = d;
            if (adj[j][i] == 0 || adj[i][j] == 0) {
                dist[i][j] = -1;
                dist[j][i] = -1;
            }
        }
    }
}

// A length of 0 gives availability 1 when q is above 0; -1 passes through as "no link".
void ComputeAvailabilities(ExperimentStore &store, int e)
{
    const int n = store.StationCount[e];
    const double q = store.Availability100;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const int D = store.DistanceMatrix[e][i][j];
            store.AvailabilityMatrix[e][i][j] = D == -1 ? -1.0 : linkAvailability(D, q);
        }
    }
}

void runTrials(ExperimentStore &store, int e, UniformRandom &random)
{
    const int n = store.StationCount[e];
    const int K = store.TrialCount[e];
    const int R = store.PathRank[e];

    // The linked pairs in the order in which a trial draws their states.
    struct LinkedPair
    {
        int i;
        int j;
        double availability;
    };
    // Pairs are taken with j ≥ i, so a station paired with itself is listed whenever its entry is
    // not -1. Its draw sets a bit that is already set but still uses one number from the
    // generator.
    std::array<LinkedPair, MaxStations *(MaxStations + 1) / 2> pairs{};
    std::size_t pairCount = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j)
            if (store.AvailabilityMatrix[e][i][j] != -1.0)
                pairs[pairCount++] = {i, j, store.AvailabilityMatrix[e][i][j]};

    std::array<BitRow, MaxStations + 1> trial{};
    std::array<BitRow, MaxStations + 1> reach{};
    std::array<BitRow, MaxStations + 1> next{};
    auto &counts = store.ConnectionCounts[e];

    // Each trial starts from rows that hold only their own station, then puts up each listed link
    // whose draw falls below its availability.
    for (int k = 1; k <= K; ++k) {
        for (int i = 1; i <= n; ++i)
            trial[static_cast<std::size_t>(i)] = bit(i);
        for (std::size_t p = 0; p < pairCount; ++p) {
            const LinkedPair &pair = pairs[p];
            if (random.next() < pair.availability) {
                trial[static_cast<std::size_t>(pair.i)] |= bit(pair.j);
                trial[static_cast<std::size_t>(pair.j)] |= bit(pair.i);
            }
        }
        reach = trial;
        // With rank 0 nothing is counted, but the draws above are still made.
        if (R < 1)
            continue;
        int count = connectedPairs(reach, n);
        counts[1][k] = count;
        bool settled = false;
        // Each rank extends every reach row by one hop, ORing the row with the trial links of
        // every station already in it. next is built in full before it replaces reach, which keeps
        // the growth to exactly one hop per rank. Example: the path 1-2-3 counts 4 pairs at rank 1
        // and 6 at rank 2, after which no row changes.
        for (int r = 2; r <= R; ++r) {
            // Once a rank adds no station, later ranks cannot add any either, so their count
            // repeats without further work.
            if (!settled) {
                bool changed = false;
                for (int i = 1; i <= n; ++i) {
                    BitRow row = reach[static_cast<std::size_t>(i)];
                    BitRow grown = row;
                    for (BitRow rest = row; rest != 0; rest &= static_cast<BitRow>(rest - 1))
                        grown |= trial[static_cast<std::size_t>(std::countr_zero(rest))];
                    next[static_cast<std::size_t>(i)] = grown;
                    changed = changed || grown != row;
                }
                reach = next;
                if (changed)
                    count = connectedPairs(reach, n);
                else
                    settled = true;
            }
            counts[r][k] = count;
        }
    }

    // The matrices show only the last trial: its links, and its reach at rank R, which is the
    // links themselves when R is below 2.
    if (K >= 1) {
        writeBitMatrix(store.TrialMatrix[e], trial, n);
        writeBitMatrix(store.StepMatrix[e], trial, n);
        writeBitMatrix(store.RankMatrix[e], reach, n);
        if (R >= 2)
            writeBitMatrix(store.ProductMatrix[e], reach, n);
    }
}

void finishCalculation(ExperimentStore &store, int e)
{
    const int K = store.TrialCount[e];
    const int R = store.PathRank[e];
    auto &counts = store.ConnectionCounts[e];

    // Slot 1 holds trial 1's count, so adding trials 2..K leaves the sum there; the sum is then
    // replaced by the mean, rounded half to even, and trial 1's raw count is gone from here on.
    // MaxCount takes the largest single-trial count over all ranks, and it is read before slot 1
    // changes.
    for (int r = 1; r <= R; ++r) {
        for (int k = 1; k <= K; ++k) {
            const std::int32_t v = counts[r][k];
            if (v > store.MaxCount[e])
                store.MaxCount[e] = v;
            if (k >= 2)
                counts[r][1] += v;
        }
        counts[r][1] = static_cast<std::int32_t>(
            roundHalfEven(static_cast<double>(counts[r][1]) / static_cast<double>(K)));
    }
    Array1<double, ShownRanks> percent{};
    // Percentages need a second pass because they divide by MaxCount over all ranks. Example: a
    // mean of 5 with MaxCount 6 gives 83, and that value overwrites trial 2's count in slot 2.
    for (int r = 1; r <= R; ++r) {
        const auto pct = static_cast<std::int32_t>(roundHalfEven(
            static_cast<double>(counts[r][1]) * 100.0 / static_cast<double>(store.MaxCount[e])));
        counts[r][2] = pct;
        if (r <= ShownRanks)
            percent[r] = pct;
    }

    // The series with room for the appended point, which the merge may drop
    // again when its coefficient is already there.
    struct Point
    {
        double coefficient;
        Array1<double, ShownRanks> percent;
        // What made the point; moves with its coefficient.
        std::int32_t trials;
        std::int32_t rank;
        std::uint64_t seed;
        std::uint64_t network;
        std::int32_t own;
        bool known;
    };
    // One slot past MaxPoints holds the appended point while a full series waits for the merge to
    // drop a duplicate.
    Array1<Point, MaxPoints + 1> series{};
    int count = store.PointCount[e];
    for (int p = 1; p <= count; ++p)
        series[p] = {store.PointCoefficient[e][p],     store.PointPercent[e][p],
                     store.PointInputs[e][p].trials,   store.PointInputs[e][p].rank,
                     store.PointInputs[e][p].seed,     store.PointInputs[e][p].network,
                     store.PointInputs[e][p].ownRanks, store.PointInputs[e][p].known};
    ++count;
    series[count].coefficient = store.Availability100;
    series[count].trials = K;
    series[count].rank = R;
    series[count].seed = store.LastCalculation[e].seed;
    series[count].network = calculatedNetworkMark(store, e);
    series[count].own = R < ShownRanks ? R : ShownRanks;
    // The point's inputs count as known only when both the seed and the kept network are known.
    series[count].known = store.LastCalculation[e].seedKnown && store.CalculatedNetwork[e].known;
    if (count <= MaxPoints)
        series[count].percent = store.PointPercent[e][count];
    for (int r = 1; r <= R && r <= ShownRanks; ++r)
        series[count].percent[r] = percent[r];

    const std::int32_t swapRanks = R < ShownRanks ? R : ShownRanks;
    // Bubble sort by coefficient, ascending. It swaps only when one coefficient is strictly
    // greater, so the appended point stays after a stored point with the same coefficient.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int p = 1; p <= count - 1; ++p) {
            if (series[p].coefficient > series[p + 1].coefficient) {
                std::swap(series[p].coefficient, series[p + 1].coefficient);
                std::swap(series[p].trials, series[p + 1].trials);
                std::swap(series[p].rank, series[p + 1].rank);
                std::swap(series[p].seed, series[p + 1].seed);
                std::swap(series[p].network, series[p + 1].network);
                std::swap(series[p].known, series[p + 1].known);
                // The ranks above swapRanks stay where they were.
                std::swap(series[p].own, series[p + 1].own);
                // The percentages above swapRanks stay in place, so a moved point can no longer
                // claim them; own is cut to swapRanks.
                series[p].own = std::min(series[p].own, swapRanks);
                series[p + 1].own = std::min(series[p + 1].own, swapRanks);
                for (int s = 1; s <= swapRanks; ++s)
                    std::swap(series[p].percent[s], series[p + 1].percent[s]);
                swapped = true;
            }
        }
    }

    const int before = count;
    bool merged = false;
    // An equal neighbour pair is resolved by shifting everything from p + 1 one place left. This
    // drops the earlier, stored point and keeps the newly computed one, and count falls by one at
    // most.
    for (int p = 1; p <= before - 1; ++p) {
        if (series[p].coefficient == series[p + 1].coefficient) {
            for (int t = p + 1; t <= before; ++t)
                series[t - 1] = series[t];
            merged = true;
        }
    }
    if (merged)
        --count;

    // At most MaxPoints slots are written. When RunCalculation has checked seriesHasRoomFor, a
    // 101st point always merges away before this.
    const int written = before < MaxPoints ? before : MaxPoints;
    for (int p = 1; p <= written; ++p) {
        store.PointCoefficient[e][p] = series[p].coefficient;
        store.PointPercent[e][p] = series[p].percent;
        store.PointInputs[e][p].trials = series[p].trials;
        store.PointInputs[e][p].rank = series[p].rank;
        store.PointInputs[e][p].seed = series[p].seed;
        store.PointInputs[e][p].network = series[p].network;
        store.PointInputs[e][p].ownRanks = series[p].own;
        store.PointInputs[e][p].known = series[p].known;
    }
    store.PointCount[e] = count;
    recordSeriesStep(store, e, K, R);
}

} // namespace netrel
