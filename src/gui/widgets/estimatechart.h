#pragma once

#include "calc/countrange.h"
#include "model/experimentstore.h"

#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace netrel {

// One rank's estimate as the trials grow: the running mean of connected
// ordered pairs and its 95 % interval after trials 1..k, k = 1..K, and the
// exact value the mean estimates.
struct EstimateCurve
{
    int rank = 1;
    int mostPairs = 0; // n(n-1)
    CountRange range;  // what one trial can give; the interval stays inside
    std::vector<RankAverage> running;
    double exact = 0.0;
};

// Every rank's curve, 1..PathRank[e], from the trials of e's last
// calculation drawn again from its seed; `exact` holds the exact values of
// ranks 1..R (NaN where missing). Throws std::invalid_argument or
// std::out_of_range as TrialReplay and averageWithInterval do; call only
// when LastCalculation[e].seedKnown.
std::vector<EstimateCurve> estimateCurves(const ExperimentStore &store, int e,
                                          const std::vector<double> &exact);

// The running means, each trial's 95 % interval as one shaded band, and the
// exact value as a dashed line; below, the last trial's numbers as text.
// `markedTrial` (1..K, 0 for none) is marked by a vertical line: the trial
// that view 1 shows.
void paintEstimateChart(QPainter &painter, const QRectF &area, const EstimateCurve &curve,
                        char decimalSeparator, int markedTrial = 0);

// What the width teaches: "Ширина интервала 1,2000; при 400 испытаниях
// (вчетверо больше) она была бы около 0,6000 — вдвое уже." and whether the
// exact value lies inside.
QString estimateWidthLine(const EstimateCurve &curve, char decimalSeparator);

// "После 100 испытаний: среднее 12,3400, 95 % интервал 11,9000 – 12,7000,
// точное значение 12,2958": the closing line of the chart.
QString estimateSummary(const EstimateCurve &curve, char decimalSeparator);

} // namespace netrel
