#pragma once

#include "calc/rankaverages.h"
#include "model/experimentstore.h"

#include <vector>

namespace netrel {

class UniformRandom;

enum class CalculationOutcome
{
    Done,
    // The series already holds 100 points and the coefficient is a new one:
    // nothing was changed.
    SeriesFull,
};

// One calculation for experiment e: link lengths and availabilities, K random
// trials with the counts of connected ordered pairs for ranks 1..R, their
// means and percentages, and a new point of e's result series.
// q is the availability of a 100 km section (0 <= q < 1; 0 makes every link
// fail), K is 1..500, R is 0..n-1 (1 when n is 0).
CalculationOutcome RunCalculation(ExperimentStore &store, int e, double q, int K, int R,
                                  UniformRandom &random);
// The same, and the unrounded average of every rank's counts with its 95 %
// interval into averages (empty when nothing was calculated).
CalculationOutcome RunCalculation(ExperimentStore &store, int e, double q, int K, int R,
                                  UniformRandom &random, std::vector<RankAverage> &averages);

// False when a calculation with coefficient q would need a 101st point.
bool seriesHasRoomFor(const ExperimentStore &store, int e, double q);

// The pipeline's parts, so that another trial loop can be put between them
// (the tests compare the plain matrix transcription with the fast one).
// Before the trials: inputs into the store, tables cleared, re-seeding,
// lengths and availabilities.
void prepareCalculation(ExperimentStore &store, int e, double q, int K, int R,
                        UniformRandom &random);
void ComputeDistances(ExperimentStore &store, int e);
void ComputeAvailabilities(ExperimentStore &store, int e);
// The trials with bit rows: same draws, same counts and same final matrices
// as the matrix transcription.
void runTrials(ExperimentStore &store, int e, UniformRandom &random);
// Between the trials and finishing, while the counts are still raw: each
// rank's unrounded average and interval into Averages[e].
void keepRankAverages(ExperimentStore &store, int e);
// After the trials: means, maximum, percentages, the new point and the
// series order and merge.
void finishCalculation(ExperimentStore &store, int e);

// Availability of a link of D km for a 100 km section of q, rounded to two
// decimals; 0 when q is 0.
double linkAvailability(int D, double q);

} // namespace netrel
