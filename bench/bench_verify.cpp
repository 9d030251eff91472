// netrel-calc --verify on the largest work a file can hold: four experiments
// of ten fully linked stations, each with 100 points of 500 trials at rank 9
// (target: under 1 s for the file, reading included).
#include "calc/calculation.h"
#include "calc/uniformrandom.h"
#include "model/workfile.h"
#include "verify.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace netrel;

std::string largestWork()
{
    auto store = std::make_unique<ExperimentStore>();
    for (int e = 1; e <= ExperimentCount; ++e) {
        for (int k = 0; k < MaxStations; ++k)
            addStation(*store, e, 60 + 70 * k, 40 + 45 * k + 10 * e);
        for (int i = 1; i <= MaxStations; ++i)
            for (int j = i + 1; j <= MaxStations; ++j)
                addLink(*store, e, i, j);
        UniformRandom random;
        for (int p = 1; p <= MaxPoints; ++p) {
            random.setFixedSeed(1000 * e + p);
            RunCalculation(*store, e, 0.005 * p, MaxTrials, MaxStations - 1, random);
        }
    }
    return writeWorkFile(*store, {}, {"Петров", "ИКТ-21", std::nullopt});
}

void VerifyLargestWork(benchmark::State &state)
{
    const std::string text = largestWork();
    for (auto _ : state) {
        const WorkFileResult read = readWorkFile(text);
        const VerifyResult result = verifyWork(*read.data, workFileVersion(text));
        if (result.status != VerifyResult::Reproduced)
            throw std::runtime_error(result.detail);
        benchmark::DoNotOptimize(result);
    }
    state.counters["file_bytes"] = static_cast<double>(text.size());
}

} // namespace

BENCHMARK(VerifyLargestWork)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
