/*
 * Turns experiment e's stored chart series into one text for a screen reader: a heading naming the
 * ranks shown, then each point's coefficient followed by the percentage of every shown rank,
 * written with the caller's decimal separator.
 */
#include "calc/resultcharttext.h"

#include "common/numbertext.h"
#include "common/rounding.h"

#include <algorithm>

namespace netrel {

namespace {

// A percentage as far as the chart can show it and a student can say it.
std::string percentText(double value, char separator)
{
    // Scales to hundredths, rounds to a whole number and scales back, so at most two decimals are
    // read out.
    return floatText(roundHalfEven(value * 100.0) / 100.0, separator);
}

} // namespace

std::string resultChartText(const ExperimentStore &store, int e, char separator)
{
    if (e < 1 || e > ExperimentCount)
        return {};
    // Clamping keeps a stored value outside the limits from indexing past the arrays; a negative
    // value counts as none and gives the no-points sentence.
    const int ranks = std::clamp(store.PathRank[e], 0, ShownRanks);
    const int points = std::clamp(store.PointCount[e], 0, MaxPoints);
    if (points == 0 || ranks == 0)
        return "Опыт N" + intText(e) + ": точек на диаграмме нет.";
    std::string text = "Опыт N" + intText(e) + ": M(x)отн, % по коэффициенту готовности на 100 км";
    text += ranks == 1 ? ", ранг 1." : ", ранги 1–" + intText(ranks) + ".";
    for (int p = 1; p <= points; ++p) {
        text += " Кгот. " + floatText(store.PointCoefficient[e][p], separator) + ":";
        for (int r = 1; r <= ranks; ++r) {
            text += " ранг " + intText(r) + " — " +
                    percentText(store.PointPercent[e][p][r], separator) + " %";
            text += r < ranks ? "," : ".";
        }
    }
    return text;
}

} // namespace netrel
