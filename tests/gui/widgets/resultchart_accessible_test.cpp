// The result chart in words: what describeResultChart gives the chart
// control, point by point and rank by rank, checked against the series the
// chart draws.
#include "model/experimentstore.h"
#include "ui/transparentimage.h"
#include "widgets/drawresultchart.h"

#include <QAccessible>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace netrel {
namespace {

struct Point
{
    double coefficient;
    std::vector<double> percents; // ranks 1..
    // As a student reads them: the coefficient and each percentage.
    const char *coefficientText;
    std::vector<const char *> percentTexts;
};

struct Case
{
    const char *name;
    int e;
    int rank;
    std::vector<Point> points;
    char separator;
};

// The description's pieces after "Кгот. ", one a point.
QStringList pointTexts(const QString &description)
{
    QStringList pieces = description.split(QStringLiteral("Кгот. "));
    pieces.removeFirst();
    return pieces;
}

TEST(ResultChartText, EveryPointSaysItsCoefficientAndThePercentageOfEveryRankDrawn)
{
    const std::vector<Case> cases = {
        {"one rank, one point", 1, 1, {{0.9, {45.5}, "0,9", {"45,5"}}}, ','},
        // Two places, ties to even as everywhere in the program.
        {"three ranks in order",
         2,
         3,
         {{0.5, {10, 20.25, 30}, "0,5", {"10", "20,25", "30"}},
          {0.95, {80, 90.125, 100}, "0,95", {"80", "90,12", "100"}}},
         ','},
        // Only the ten ranks the chart draws, whatever the path rank.
        {"rank beyond the chart",
         4,
         12,
         {{0.7,
           {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
           "0.7",
           {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}},
         '.'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_unique<ExperimentStore>();
        store->PathRank[c.e] = c.rank;
        for (const Point &point : c.points) {
            const int p = ++store->PointCount[c.e];
            store->PointCoefficient[c.e][p] = point.coefficient;
            for (std::size_t r = 0; r < point.percents.size(); ++r)
                store->PointPercent[c.e][p][static_cast<int>(r) + 1] = point.percents[r];
        }
        TransparentImage chart;
        describeResultChart(chart, *store, c.e, c.separator);

        EXPECT_EQ(chart.accessibleName(),
                  QStringLiteral("Диаграмма результатов опыта N%1").arg(c.e));
        const QString description = chart.accessibleDescription();
        const QStringList points = pointTexts(description);
        ASSERT_EQ(points.size(), static_cast<qsizetype>(c.points.size()))
            << description.toStdString();
        for (std::size_t p = 0; p < c.points.size(); ++p) {
            const Point &point = c.points[p];
            const QString &text = points[static_cast<qsizetype>(p)];
            EXPECT_TRUE(
                text.startsWith(QString::fromUtf8(point.coefficientText) + QLatin1Char(':')))
                << text.toStdString();
            for (std::size_t r = 0; r < point.percentTexts.size(); ++r) {
                const QString rank = QStringLiteral("ранг %1 — %2 %")
                                         .arg(r + 1)
                                         .arg(QString::fromUtf8(point.percentTexts[r]));
                EXPECT_TRUE(text.contains(rank))
                    << rank.toStdString() << " in " << text.toStdString();
            }
            // Nothing of a rank the chart does not draw.
            EXPECT_FALSE(
                text.contains(QStringLiteral("ранг %1 —").arg(point.percentTexts.size() + 1)));
        }
    }
}

TEST(ResultChartText, AChartWithoutPointsSaysSoAndFollowsTheSeries)
{
    auto store = std::make_unique<ExperimentStore>();
    store->PathRank[3] = 2;
    TransparentImage chart;
    describeResultChart(chart, *store, 3, ',');
    EXPECT_TRUE(chart.accessibleDescription().contains(QStringLiteral("точек на диаграмме нет")));
    EXPECT_TRUE(pointTexts(chart.accessibleDescription()).isEmpty());

    // A new point is told when the chart is drawn again, and a cleared
    // series is told as cleared.
    store->PointCount[3] = 1;
    store->PointCoefficient[3][1] = 0.8;
    store->PointPercent[3][1][1] = 50;
    store->PointPercent[3][1][2] = 75;
    describeResultChart(chart, *store, 3, ',');
    EXPECT_EQ(pointTexts(chart.accessibleDescription()),
              QStringList{QStringLiteral("0,8: ранг 1 — 50 %, ранг 2 — 75 %.")});
    store->PointCount[3] = 0;
    describeResultChart(chart, *store, 3, ',');
    EXPECT_TRUE(pointTexts(chart.accessibleDescription()).isEmpty());

    // To a screen reader the control is a chart with that name and text.
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&chart);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Chart);
    EXPECT_EQ(reader->text(QAccessible::Name), chart.accessibleName());
    EXPECT_EQ(reader->text(QAccessible::Description), chart.accessibleDescription());
}

} // namespace
} // namespace netrel
