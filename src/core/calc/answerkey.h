#pragma once

// The answer key of a network: the exact values a student's calculation
// should come near, in one place for every writer of them.

#include "model/experimentstore.h"

#include <array>
#include <string_view>
#include <vector>

namespace netrel {

// The coefficients of the course programme as the student types them: the
// digits after "0." of a 100 km section's availability (0,1 ... 0,99).
inline constexpr std::array<std::string_view, 7> CourseCoefficients = {"1", "2", "3", "5",
                                                                       "7", "9", "99"};

struct AnswerValue
{
    int rank = 0;
    // The exact expected number of connected ordered pairs within rank hops.
    double pairs = 0.0;
    // pairs as a percentage of n(n-1), all ordered pairs.
    double percent = 0.0;
};

// Experiment e's network at coefficient q, ranks 1..n-1: the link lengths and
// availabilities as the calculation computes them for q, then
// exactConnectedPairs, so the values equal netrel-calc --exact and the
// exploration window's. The store is not changed. Fewer than two stations
// give nothing; throws ConnectivityInputError as exactConnectedPairs does.
std::vector<AnswerValue> answerKey(const ExperimentStore &store, int e, double q);

} // namespace netrel
