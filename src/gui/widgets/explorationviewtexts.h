#pragma once

#include "calc/intervalcoverage.h"
#include "widgets/estimatechart.h"
#include "widgets/importancelist.h"
#include "widgets/importanceplan.h"
#include "widgets/pairmatrix.h"
#include "widgets/trialplan.h"

#include <QString>
#include <vector>

namespace netrel {

// The exploration window's views in words, for a screen reader: each says
// the numbers its drawing shows, written as the drawing writes them (the
// user's decimal separator), from the same data.

// View 1: which links worked in the trial and which failed; with a source,
// the stations by their hop distance from it.
QString trialPlanText(const TrialPlan &plan);

// View 2: the running mean and its interval at the trials the axis marks
// (the first, every step, the last), then the closing lines of the chart.
QString estimateChartText(const EstimateCurve &curve, char decimalSeparator);

// View 3: the links most worth duplicating, then every link's figures in
// the list's order.
QString importancePlanText(const ImportanceResult &result, ImportanceOrder order,
                           char decimalSeparator);
// The list beside it: its paragraphs, one a line.
QString importanceListText(const std::vector<ImportanceLine> &lines);

// View 4: every pair's probability as its cell writes it, in the form shown.
QString pairMatrixText(const std::vector<std::vector<double>> &probability, int rank, PairForm form,
                       char decimalSeparator);

// View 5: the exact value, the count of intervals that hold it and every
// repetition's interval, those that miss it named.
QString coverageChartText(const IntervalCoverage &coverage, char decimalSeparator);

} // namespace netrel
