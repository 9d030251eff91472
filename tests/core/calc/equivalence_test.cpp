// The bit-row trial loop against the plain matrix steps: for the same random
// sequence both must leave exactly the same store.
#include "calc/calculation.h"
#include "calc/uniformrandom.h"
#include "plaintrials.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace netrel {
namespace {

// Clears experiment e, places n stations at random plan coordinates, and joins each pair with
// probability density.
void randomNetwork(ExperimentStore &store, int e, std::mt19937 &gen, int n, double density)
{
    std::uniform_int_distribution<int> x(1, PlanWidth);
    std::uniform_int_distribution<int> y(1, PlanHeight);
    std::bernoulli_distribution linked(density);
    clearNetwork(store, e);
    for (int k = 1; k <= n; ++k)
        addStation(store, e, x(gen), y(gen));
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (linked(gen))
                addLink(store, e, i, j);
}

// Both stores start alike, and each round changes experiment e identically in both. So the whole
// stores stay equal only if the two loops agree on every round so far. Rounds cycle through
// experiments 1..ExperimentCount, and n can be 0.
TEST(TrialLoopEquivalence, SameStoreAsThePlainMatrixStepsOnRandomNetworks)
{
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> stations(0, MaxStations);
    std::uniform_int_distribution<int> trials(1, 60);
    std::uniform_real_distribution<double> density(0.0, 1.0);
    std::uniform_int_distribution<int> digits(1, 99);
    auto fast = std::make_unique<ExperimentStore>();
    auto plain = std::make_unique<ExperimentStore>();
    for (int round = 0; round < 300; ++round) {
        const int e = 1 + round % ExperimentCount;
        const int n = stations(gen);
        randomNetwork(*fast, e, gen, n, density(gen));
        plain->StationCount[e] = fast->StationCount[e];
        plain->StationX[e] = fast->StationX[e];
        plain->StationY[e] = fast->StationY[e];
        plain->AdjacencyMatrix[e] = fast->AdjacencyMatrix[e];
        // An availability in hundredths from 0.01 to 0.99.
        const double q = digits(gen) / 100.0;
        const int K = trials(gen);
        // With no stations the range 0..-1 would be invalid for uniform_int_distribution, so the
        // rank is taken as 1.
        const int R = n == 0 ? 1 : std::uniform_int_distribution<int>(0, n - 1)(gen);

        UniformRandom fastRandom;
        UniformRandom plainRandom;
        // The same fixed seed per round makes both loops consume the same stream of values.
        fastRandom.setFixedSeed(static_cast<std::uint64_t>(round));
        plainRandom.setFixedSeed(static_cast<std::uint64_t>(round));

        prepareCalculation(*fast, e, q, K, R, fastRandom);
        runTrials(*fast, e, fastRandom);
        finishCalculation(*fast, e);

        prepareCalculation(*plain, e, q, K, R, plainRandom);
        runTrialsPlain(*plain, e, plainRandom);
        finishCalculation(*plain, e);

        // The narrower checks come first, so a failure names the matrix that differs before the
        // whole-store comparison.
        ASSERT_EQ(fast->TrialMatrix[e], plain->TrialMatrix[e]) << "round " << round;
        ASSERT_EQ(fast->RankMatrix[e], plain->RankMatrix[e]) << "round " << round;
        ASSERT_EQ(fast->ConnectionCounts[e], plain->ConnectionCounts[e]) << "round " << round;
        ASSERT_TRUE(*fast == *plain) << "round " << round << ", n " << n << ", R " << R;
        // Both generators must also have drawn the same number of values.
        ASSERT_EQ(fastRandom.nextBits(), plainRandom.nextBits()) << "round " << round;
    }
}

// Builds a full mesh of MaxStations stations placed along a diagonal, and copies it before any
// calculation. RunCalculation must then leave exactly the store that the explicit steps with
// runTrialsPlain and keepRankAverages give.
TEST(TrialLoopEquivalence, RunCalculationUsesTheFastLoopWithTheSameResult)
{
    auto fast = std::make_unique<ExperimentStore>();
    for (int k = 1; k <= MaxStations; ++k)
        addStation(*fast, 1, 60 * k, 40 + 45 * k);
    for (int i = 1; i <= MaxStations; ++i)
        for (int j = i + 1; j <= MaxStations; ++j)
            addLink(*fast, 1, i, j);
    auto plain = std::make_unique<ExperimentStore>(*fast);
    UniformRandom a;
    UniformRandom b;
    a.setFixedSeed(99);
    b.setFixedSeed(99);
    ASSERT_EQ(RunCalculation(*fast, 1, 0.5, 500, 9, a), CalculationOutcome::Done);
    prepareCalculation(*plain, 1, 0.5, 500, 9, b);
    runTrialsPlain(*plain, 1, b);
    keepRankAverages(*plain, 1);
    finishCalculation(*plain, 1);
    EXPECT_TRUE(*fast == *plain);
}

} // namespace
} // namespace netrel
