/*
 * Checks that resultChartText turns one experiment's stored chart points into a single sentence of
 * text: a heading naming the ranks, then each point's coefficient with every rank's percent
 * rounded to hundredths, written with the given decimal separator. setPoints fills the store's
 * 1-based point slots, and the tests compare whole texts or count repeated pieces with
 * occurrences.
 */
#include "calc/resultcharttext.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace netrel {
namespace {

// One point as the test writes it: percents[0] belongs to rank 1.
struct ChartPoint
{
    double coefficient;
    std::vector<double> percents; // ranks 1, 2, ...
};

// The count is set apart from points.size(), so a case can fill more slots than it counts, or
// count slots it never fills.
void setPoints(ExperimentStore &store, int e, int rank, int count,
               const std::vector<ChartPoint> &points)
{
    store.PathRank[e] = rank;
    store.PointCount[e] = count;
    for (std::size_t p = 0; p < points.size(); ++p) {
        // Point slots and ranks in the store start at 1, so vector index 0 goes to slot 1 and rank
        // 1.
        const int slot = static_cast<int>(p) + 1;
        store.PointCoefficient[e][slot] = points[p].coefficient;
        for (std::size_t r = 0; r < points[p].percents.size(); ++r)
            store.PointPercent[e][slot][static_cast<int>(r) + 1] = points[p].percents[r];
    }
}

std::size_t occurrences(const std::string &text, const std::string &part)
{
    std::size_t n = 0;
    // Searching again from at + 1 also counts matches that overlap.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

const std::string Head = "Опыт N2: M(x)отн, % по коэффициенту готовности на 100 км";
const std::string NoPoints = "Опыт N2: точек на диаграмме нет.";

TEST(ResultChartText, NamesEveryPointAndRankItDraws)
{
    struct Case
    {
        const char *what;
        int rank;
        int count;
        std::vector<ChartPoint> points; // slots above count are filled too
        char separator;
        std::string expected;
    };
    // Either a point count of 0 or a rank of 0 gives the no-points text. The last two cases fill a
    // slot or a rank beyond what is drawn, to show that it stays out of the text. For example,
    // 12.3456 prints as 12,35 and 80.004 as 80, without trailing zeros.
    const std::vector<Case> cases = {
        {"no point yet", 2, 0, {{0.9, {10, 20}}}, ',', NoPoints},
        {"no rank", 0, 1, {{0.9, {10}}}, ',', NoPoints},
        {"one rank, rounded to hundredths",
         1,
         1,
         {{0.9, {12.3456}}},
         ',',
         Head + ", ранг 1. Кгот. 0,9: ранг 1 — 12,35 %."},
        {"two ranks, two points, a dot",
         2,
         2,
         {{0.95, {50, 25.5}}, {0.99, {80.004, 60.126}}},
         '.',
         Head + ", ранги 1–2. Кгот. 0.95: ранг 1 — 50 %, ранг 2 — 25.5 %."
                " Кгот. 0.99: ранг 1 — 80 %, ранг 2 — 60.13 %."},
        {"a slot above the count is left out",
         1,
         1,
         {{0.9, {10}}, {0.8, {20}}},
         ',',
         Head + ", ранг 1. Кгот. 0,9: ранг 1 — 10 %."},
        {"ranks above the one calculated are left out",
         1,
         1,
         {{0.9, {10, 20}}},
         ',',
         Head + ", ранг 1. Кгот. 0,9: ранг 1 — 10 %."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto store = std::make_unique<ExperimentStore>();
        setPoints(*store, 2, c.rank, c.count, c.points);
        EXPECT_EQ(resultChartText(*store, 2, c.separator), c.expected);
        // Another experiment's points are not these.
        EXPECT_EQ(resultChartText(*store, 1, c.separator), "Опыт N1: точек на диаграмме нет.");
    }
}

TEST(ResultChartText, DrawsAtMostTheShownRanksAndTheStoredPoints)
{
    auto store = std::make_unique<ExperimentStore>();
    // No slots are filled here, so the drawn points keep whatever the fresh store holds. With one
    // " — " per rank per point, the text has MaxPoints times ShownRanks of them.
    setPoints(*store, 2, ShownRanks + 2, MaxPoints + 5, {});
    const std::string text = resultChartText(*store, 2, '.');
    EXPECT_NE(text.find(", ранги 1–" + std::to_string(ShownRanks) + ". "), std::string::npos);
    EXPECT_EQ(occurrences(text, " Кгот. "), static_cast<std::size_t>(MaxPoints));
    EXPECT_EQ(occurrences(text, " — "), static_cast<std::size_t>(MaxPoints * ShownRanks));
    EXPECT_EQ(occurrences(text, " ранг " + std::to_string(ShownRanks) + " — "),
              static_cast<std::size_t>(MaxPoints));

    // The last experiment is one like the others.
    setPoints(*store, ExperimentCount, 1, 1, {{0.9, {10}}});
    EXPECT_EQ(resultChartText(*store, ExperimentCount, '.'),
              "Опыт N" + std::to_string(ExperimentCount) +
                  ": M(x)отн, % по коэффициенту готовности на 100 км, ранг 1. Кгот. 0.9: ранг 1 — "
                  "10 %.");
    // An experiment number outside 1..ExperimentCount gives an empty string, not the no-points
    // sentence.
    for (const int outside : {0, -1, ExperimentCount + 1})
        EXPECT_EQ(resultChartText(*store, outside, '.'), "") << outside;
}

} // namespace
} // namespace netrel
