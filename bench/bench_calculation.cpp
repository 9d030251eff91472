// The largest calculation: 10 stations, all 45 links, 500 trials, rank 9;
// and the exact expected counts beside those trials and beside going through
// every link state.
#include "calc/calculation.h"
#include "calc/exactconnectivity.h"
#include "calc/intervalcoverage.h"
#include "calc/linkimportance.h"
#include "calc/pairprobabilities.h"
#include "calc/uniformrandom.h"
#include "enumeratedcounts.h"
#include "heapcount.h"
#include "plaintrials.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace netrel;

// Builds experiment 1 with MaxStations stations and one link for every pair i<j, so n stations get
// n(n-1)/2 links, 45 for ten.
std::unique_ptr<ExperimentStore> fullMesh()
{
    auto store = std::make_unique<ExperimentStore>();
    // Station k sits at (40+70k, 30+45k): k=1 gives (110, 75), and no two stations share a point.
    for (int k = 1; k <= MaxStations; ++k)
        addStation(*store, 1, 40 + 70 * k, 30 + 45 * k);
    for (int i = 1; i <= MaxStations; ++i)
        for (int j = i + 1; j <= MaxStations; ++j)
            addLink(*store, 1, i, j);
    return store;
}

// A sparse ring needs every rank step, the hardest case for the power loop.
std::unique_ptr<ExperimentStore> ring()
{
    auto store = std::make_unique<ExperimentStore>();
    for (int k = 1; k <= MaxStations; ++k)
        addStation(*store, 1, 40 + 70 * k, 30 + 45 * k);
    // k % MaxStations + 1 links each station to the next and wraps the last back to 1: with ten
    // stations, k=10 gives 10%10+1 = 1, so the ring has exactly MaxStations links.
    for (int k = 1; k <= MaxStations; ++k)
        addLink(*store, 1, k, k % MaxStations + 1);
    return store;
}

// The network is built and the generator seeded once, outside the timed loop, so only the
// calculation itself is timed. Later iterations continue the same random sequence rather than
// repeating the first one's draws.
template <typename Network> void runFast(benchmark::State &state, Network network, double q)
{
    auto store = network();
    UniformRandom random;
    random.setFixedSeed(1);
    for (auto _ : state) {
        // Series 1 is cleared before every run, so each iteration starts experiment 1 from the
        // same state instead of continuing the previous run's results.
        clearSeries(*store, 1);
        RunCalculation(*store, 1, q, 500, 9, random);
        // Reading one cell of the result keeps the compiler from treating the calculation as
        // unused.
        benchmark::DoNotOptimize(store->ConnectionCounts[1][9][1]);
    }
}

// Does the same work as runFast in its three stages, with runTrialsPlain in place of the trial
// loop inside RunCalculation. Network, q, 500 trials, rank 9 and seed all match, so the two times
// can be set side by side.
template <typename Network> void runPlain(benchmark::State &state, Network network, double q)
{
    auto store = network();
    UniformRandom random;
    random.setFixedSeed(1);
    for (auto _ : state) {
        clearSeries(*store, 1);
        prepareCalculation(*store, 1, q, 500, 9, random);
        runTrialsPlain(*store, 1, random);
        finishCalculation(*store, 1);
        benchmark::DoNotOptimize(store->ConnectionCounts[1][9][1]);
    }
}

// Ten stations and 20 links: a ring with ten chords, 2^20 link states.
std::unique_ptr<ExperimentStore> twentyLinks()
{
    // The ten chords are distinct and none joins ring neighbours, so the network has exactly 20
    // links and 2^20 = 1048576 link states.
    auto store = ring();
    const int chords[][2] = {{1, 3},  {2, 5}, {3, 7}, {4, 8},  {5, 9},
                             {6, 10}, {1, 6}, {2, 8}, {4, 10}, {3, 9}};
    for (const auto &chord : chords)
        addLink(*store, 1, chord[0], chord[1]);
    return store;
}

// Lengths and availabilities as a calculation leaves them.
template <typename Network> std::unique_ptr<ExperimentStore> prepared(Network network, double q)
{
    // Only prepareCalculation runs: lengths and availabilities are set for the exact routines to
    // read, but no trials are made.
    auto store = network();
    UniformRandom random;
    random.setFixedSeed(1);
    prepareCalculation(*store, 1, q, 500, 9, random);
    return store;
}

// Times the generator alone: 500 × 45 = 22500 draws, one for each link in each trial of the
// full-mesh run. The draws are summed so they cannot be dropped.
void randomDraws(benchmark::State &state)
{
    UniformRandom random;
    random.seed(1);
    for (auto _ : state) {
        double sum = 0;
        for (int k = 0; k < 500 * 45; ++k)
            sum += random.next();
        benchmark::DoNotOptimize(sum);
    }
}

void FullMeshFast(benchmark::State &state)
{
    runFast(state, fullMesh, 0.5);
}
void FullMeshPlain(benchmark::State &state)
{
    runPlain(state, fullMesh, 0.5);
}
void RingFast(benchmark::State &state)
{
    runFast(state, ring, 0.9);
}
void RingPlain(benchmark::State &state)
{
    runPlain(state, ring, 0.9);
}

// After the timed loop, one more untimed call measures memory.
void FullMeshExact(benchmark::State &state)
{
    const auto store = prepared(fullMesh, 0.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(exactConnectedPairs(*store, 1, 9));
    // Live bytes are taken before the call and the peak is restarted from them, so peak minus
    // before is the most extra heap the call held at any one time.
    const std::size_t before = heapBytesInUse();
    restartHeapPeak();
    benchmark::DoNotOptimize(exactConnectedPairs(*store, 1, 9));
    state.counters["peak_heap_bytes"] = static_cast<double>(heapPeakBytes() - before);
}
// The importance of all 45 links and the pair matrix, beside FullMeshExact
// on the same network.
void FullMeshImportance(benchmark::State &state)
{
    const auto store = prepared(fullMesh, 0.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(exactLinkImportance(*store, 1, 9));
    const std::size_t before = heapBytesInUse();
    restartHeapPeak();
    benchmark::DoNotOptimize(exactLinkImportance(*store, 1, 9));
    state.counters["peak_heap_bytes"] = static_cast<double>(heapPeakBytes() - before);
}
// Same pattern as FullMeshExact: timed calls first, then one call measured for peak heap.
void FullMeshPairs(benchmark::State &state)
{
    const auto store = prepared(fullMesh, 0.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(exactPairProbabilities(*store, 1, 9));
    const std::size_t before = heapBytesInUse();
    restartHeapPeak();
    benchmark::DoNotOptimize(exactPairProbabilities(*store, 1, 9));
    state.counters["peak_heap_bytes"] = static_cast<double>(heapPeakBytes() - before);
}
// "Что значит 95 %": 100 repetitions of 100 trials on the full mesh, each
// with its interval; the window's fifth view asks for this at most.
void FullMeshCoverage(benchmark::State &state)
{
    // The 100-trial calculation at 0.95 runs once before the loop, untimed; only intervalCoverage
    // is measured.
    auto store = fullMesh();
    UniformRandom random;
    random.setFixedSeed(1);
    RunCalculation(*store, 1, 0.95, 100, 9, random);
    for (auto _ : state)
        benchmark::DoNotOptimize(intervalCoverage(*store, 1, 2, 100));
}
void TwentyLinksExact(benchmark::State &state)
{
    const auto store = prepared(twentyLinks, 0.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(exactConnectedPairs(*store, 1, 9));
}
// Set beside TwentyLinksExact on the same prepared network, which is why it is reported in
// milliseconds.
void TwentyLinksEnumerated(benchmark::State &state)
{
    const auto store = prepared(twentyLinks, 0.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(enumeratedExpectedCounts(*store, 1, 9));
}

// Most results are in microseconds; the coverage and enumerated runs use milliseconds.
BENCHMARK(FullMeshFast)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullMeshPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(RingFast)->Unit(benchmark::kMicrosecond);
BENCHMARK(RingPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(randomDraws)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullMeshExact)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullMeshImportance)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullMeshPairs)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullMeshCoverage)->Unit(benchmark::kMillisecond);
BENCHMARK(TwentyLinksExact)->Unit(benchmark::kMicrosecond);
BENCHMARK(TwentyLinksEnumerated)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
