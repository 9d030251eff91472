/*
 * Runs the Monte Carlo trials of one experiment as plain matrix steps. Each trial draws link
 * states into TrialMatrix, and boolean products then extend reach by one link per rank. The joined
 * ordered pairs at each rank are added to ConnectionCounts. runTrialsPlain advances the members k
 * and r and calls the steps in a fixed order: DrawTrial, StartRankPower, then for each rank a
 * RankPowerStep (skipped at rank 1) followed by CountConnections.
 */
#include "plaintrials.h"

#include "calc/uniformrandom.h"

namespace netrel {

namespace {

struct PlainTrials
{
    ExperimentStore &store;
    int e;
    UniformRandom &random;
    // n is read from store and e, so those members must stay declared before it.
    int n = store.StationCount[e];
    int r = 0;
    int k = 0;

    void DrawTrial()
    {
        auto &trial = store.TrialMatrix[e];
        for (int i = 1; i <= n; ++i) {
            for (int j = i; j <= n; ++j) {
                if (store.AvailabilityMatrix[e][i][j] == -1.0) {
                    trial[i][j] = 0;
                    trial[j][i] = 0;
                } else {
                    // A link works when the uniform draw falls below its availability; both halves
                    // get the same state, keeping the trial symmetric.
                    const int state = random.next() < store.AvailabilityMatrix[e][i][j] ? 1 : 0;
                    trial[i][j] = state;
                    trial[j][i] = state;
                }
                // Each station reaches itself, which lets the products below keep paths shorter
                // than the current rank.
                if (i == j)
                    trial[i][i] = 1;
            }
        }
    }

    void StartRankPower()
    {
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                store.RankMatrix[e][i][j] = store.TrialMatrix[e][i][j];
                store.StepMatrix[e][i][j] = store.TrialMatrix[e][i][j];
            }
    }

    void RankPowerStep()
    {
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                int sum = 0;
                for (int m = 1; m <= n; ++m)
                    sum += store.StepMatrix[e][j][m] * store.RankMatrix[e][m][i];
                // The pair is marked if some m links j to m and is reached from i within the
                // previous rank. The result goes to ProductMatrix so RankMatrix is not overwritten
                // while it is still being read.
                store.ProductMatrix[e][i][j] = sum > 0 ? 1 : 0;
            }
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                store.RankMatrix[e][i][j] = store.ProductMatrix[e][i][j];
    }

    void CountConnections()
    {
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (i != j && store.RankMatrix[e][i][j] == 1)
                    store.ConnectionCounts[e][r][k] += 1;
    }
};

} // namespace

void runTrialsPlain(ExperimentStore &store, int e, UniformRandom &random)
{
    PlainTrials plain{store, e, random};
    const int K = store.TrialCount[e];
    const int R = store.PathRank[e];
    for (plain.k = 1; plain.k <= K; ++plain.k) {
        plain.DrawTrial();
        plain.StartRankPower();
        for (plain.r = 1; plain.r <= R; ++plain.r) {
            if (plain.r > 1)
                plain.RankPowerStep();
            plain.CountConnections();
        }
    }
}

} // namespace netrel
