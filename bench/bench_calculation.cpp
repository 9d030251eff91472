// The largest calculation: 10 stations, all 45 links, 500 trials, rank 9.
#include "calc/calculation.h"
#include "calc/uniformrandom.h"
#include "plaintrials.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace netrel;

std::unique_ptr<ExperimentStore> fullMesh()
{
    auto store = std::make_unique<ExperimentStore>();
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
    for (int k = 1; k <= MaxStations; ++k)
        addLink(*store, 1, k, k % MaxStations + 1);
    return store;
}

template <typename Network> void runFast(benchmark::State &state, Network network, double q)
{
    auto store = network();
    UniformRandom random;
    random.setFixedSeed(1);
    for (auto _ : state) {
        clearSeries(*store, 1);
        RunCalculation(*store, 1, q, 500, 9, random);
        benchmark::DoNotOptimize(store->ConnectionCounts[1][9][1]);
    }
}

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

BENCHMARK(FullMeshFast)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullMeshPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(RingFast)->Unit(benchmark::kMicrosecond);
BENCHMARK(RingPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(randomDraws)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
