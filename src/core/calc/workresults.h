#pragma once

#include "model/experimentstore.h"

#include <optional>
#include <vector>

namespace netrel {

// The results one experiment of a work gives, as plain data: the network its
// last calculation used, that calculation's means and intervals beside the
// exact expected counts, and the chart's points. The PDF report and
// netrel-calc --summary both read them from here, so they cannot disagree.

struct ResultStation
{
    int x = 0;
    int y = 0;

    bool operator==(const ResultStation &) const = default;
};

struct ResultLink
{
    int i = 0; // i < j, stations numbered from 1
    int j = 0;

    bool operator==(const ResultLink &) const = default;
};

// One rank of the last calculation.
struct RankResult
{
    int rank = 0;
    // Averages[e][rank]: the unrounded mean and its 95 % interval.
    RankAverage measured;
    // The exact expected count of ordered pairs joined within `rank` hops;
    // empty when the exact calculation cannot take the network.
    std::optional<double> exact;
    // low <= exact <= high on the values as they are, not as they are
    // written: the rule of the estimate chart and the coverage count.
    // False when there is no exact value.
    bool holds = false;
};

// One point of the chart's series.
struct PointResult
{
    double coefficient = 0.0;
    // The inputs of the calculation that made the point; trials and rank
    // are 0 when the file did not record them.
    bool inputsKnown = false;
    int trials = 0;
    int rank = 0;
    // The percentages of the ranks the chart draws, 1..min(PathRank,
    // ShownRanks), and of the point's own calculation's ranks beyond them
    // (PointInputs ownRanks, when its inputs are known).
    std::vector<double> percent;
};

struct ExperimentResults
{
    int experiment = 0;
    bool performed = false;
    // False when the file predates the record of the calculated network:
    // the plan stands in for it.
    bool networkKnown = false;
    // The calculated network; the plan for an experiment never calculated.
    std::vector<ResultStation> stations;
    std::vector<ResultLink> links;
    // LastCalculation coefficient: UnknownCoefficient when not recorded.
    double coefficient = UnknownCoefficient;
    int trials = 0;
    int rank = 0;
    // Ranks 1..rank of the last calculation; empty when not performed.
    std::vector<RankResult> ranks;
    std::vector<PointResult> points;
};

// Experiment e's results in the store. Throws std::invalid_argument for an
// experiment outside 1..ExperimentCount.
ExperimentResults workResults(const ExperimentStore &store, int e);

} // namespace netrel
