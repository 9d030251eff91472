/*
 * Tests the pure helpers behind the exploration window: number text (fixedText, amountText), the
 * importance ranking and its line, the pair matrix's cell texts and colours, hop colours,
 * PlanFit's layout and hit test, estimate curves built from a seeded calculation, and the messages
 * of explorationBlocker. Painted output is read through paintedTexts, which runs a paint callback
 * over an area of the given size and returns the strings it drew. Each calculation seeds
 * UniformRandom with a fixed value, so the numbers repeat from run to run.
 */
#include "calc/calculation.h"
#include "calc/exactconnectivity.h"
#include "calc/uniformrandom.h"
#include "paintedtext.h"
#include "widgets/estimatechart.h"
#include "widgets/explorationtext.h"
#include "widgets/importanceplan.h"
#include "widgets/pairmatrix.h"
#include "widgets/planfit.h"
#include "widgets/trialplan.h"

#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace netrel {
namespace {

// One case row shared by the fixedText and amountText tests; text holds the expected output as
// UTF-8.
struct FixedCase
{
    double value;
    int decimals;
    char separator;
    const char *text;
};

TEST(FixedText, AlwaysTheGivenNumberOfDecimals)
{
    // Covers these cases: trailing zeros are padded, -0.00001 at two decimals prints without a
    // minus sign, 19.999999 carries into the whole part as "20,00", and zero decimals print no
    // separator.
    const FixedCase cases[] = {
        {0.5, 3, ',', "0,500"},       {12.0, 4, ',', "12,0000"},   {2.00005, 4, '.', "2.0000"},
        {0.12345, 4, ',', "0,1234"},  {0.12355, 4, ',', "0,1236"}, {-0.00001, 2, ',', "0,00"},
        {19.999999, 2, ',', "20,00"}, {7.25, 0, ',', "7"},         {1.0 / 3.0, 3, '.', "0.333"},
    };
    for (const FixedCase &c : cases) {
        EXPECT_EQ(fixedText(c.value, c.decimals, c.separator), QString::fromUtf8(c.text))
            << c.value;
    }
}

TEST(AmountText, TinyAmountsKeepTwoSignificantDigits)
{
    // Below the decimals, amountText shows more digits until two significant ones appear: 0.00021
    // at 4 decimals gives "0,00021" and 2.1e-6 gives "0,0000021". Zero, −1e-15 and 1.5e-12 still
    // print plain zeros.
    const FixedCase cases[] = {
        {0.4669, 4, ',', "0,4669"},    {0.0012, 4, ',', "0,0012"},  {0.00021, 4, ',', "0,00021"},
        {2.1e-6, 4, ',', "0,0000021"}, {0.0, 4, ',', "0,0000"},     {-1e-15, 4, ',', "0,0000"},
        {0.047, 2, '.', "0.047"},      {1.5e-12, 4, ',', "0,0000"}, {0.25, 2, ',', "0,25"},
    };
    for (const FixedCase &c : cases)
        EXPECT_EQ(amountText(c.value, c.decimals, c.separator), QString::fromUtf8(c.text))
            << c.value;
}

TEST(ImportanceRanking, ByLossMostLossFirstThenMostGain)
{
    ImportanceResult result;
    result.exact = 10.0;
    // From the assertions, loss = exact − third field and gain = fourth field − exact. For (1,3),
    // loss is 10 − 7 = 3 and gain is 10.1 − 10 = 0.1; the fifth field, 0.2, is the duplication
    // figure shown in the text.
    result.links = {
        {1, 2, 9.0, 10.5, 0.1}, {1, 3, 7.0, 10.1, 0.2}, {2, 3, 9.0, 11.0, 0.3}, {3, 4, 10.0, 10.0}};
    const std::vector<ImportanceRow> rows = importanceRanking(result, ImportanceOrder::Loss);
    ASSERT_EQ(rows.size(), 4U);
    // Expected order: (1,3) with loss 3; then (2,3) and (1,2), both with loss 1, where the tie is
    // broken by gain, 1.0 ahead of 0.5; then (3,4) with loss 0.
    const std::pair<int, int> order[] = {{1, 3}, {2, 3}, {1, 2}, {3, 4}};
    for (std::size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(std::make_pair(rows[k].i, rows[k].j), order[k]) << k;
    EXPECT_DOUBLE_EQ(rows[0].loss, 3.0);
    EXPECT_DOUBLE_EQ(rows[1].gain, 1.0);
    EXPECT_EQ(
        importanceRowText(rows[0], ','),
        QStringLiteral(
            "1–3: дублирование +0,2000; без него −3,0000; если никогда не отказывает +0,1000"));
}

TEST(PairMatrix, EveryProbabilityInItsCellWithTheUsersSeparator)
{
    // A symmetric matrix with a zero diagonal, so each off-diagonal value is painted in two cells.
    // Values are rounded to three decimals, so 0.9026 appears as "0,903".
    const std::vector<std::vector<double>> p = {
        {0.0, 0.9026, 0.12345}, {0.9026, 0.0, 1.0}, {0.12345, 1.0, 0.0}};
    const QStringList texts = paintedTexts(
        [&](QPainter &painter, const QRectF &area) {
            paintPairMatrix(painter, area, p, 2, PairForm::Joined, ',');
        },
        QSizeF(500, 500));
    for (const char *cell : {"0,903", "0,123", "1,000"})
        EXPECT_EQ(texts.count(QString::fromUtf8(cell)), 2)
            << cell << texts.join(QLatin1Char('|')).toStdString();
    // Each station number appears twice, once as a row header and once as a column header.
    for (const char *header : {"1", "2", "3"})
        EXPECT_EQ(texts.count(QString::fromUtf8(header)), 2) << header;
    EXPECT_FALSE(texts.join(QLatin1Char(' ')).contains(QStringLiteral("0.")));
}

TEST(PairMatrix, ColourRunsFromRedToGreen)
{
    EXPECT_NEAR(pairColour(0.0).hueF(), 0.0, 0.01);
    EXPECT_NEAR(pairColour(1.0).hueF(), 1.0 / 3.0, 0.01);
    // Starts below any real hue, so the loop requires the hue to rise strictly over all eleven
    // steps from 0 to 1.
    float previous = -1.0f;
    for (int k = 0; k <= 10; ++k) {
        const float hue = pairColour(k / 10.0).hueF();
        EXPECT_GT(hue, previous) << k;
        previous = hue;
    }
    // Out of range clamps instead of wrapping round the colour circle.
    EXPECT_EQ(pairColour(-0.5), pairColour(0.0));
    EXPECT_EQ(pairColour(2.0), pairColour(1.0));
}

TEST(HopColour, EveryDistanceItsOwnColour)
{
    for (int rank = 1; rank <= 9; ++rank) {
        // Hops 0 and −1 are seeded into the set first, so every distance from 1 to rank must
        // differ from them and from each other.
        std::set<QRgb> seen = {hopColour(0, rank).rgb(), hopColour(-1, rank).rgb()};
        for (int hops = 1; hops <= rank; ++hops)
            EXPECT_TRUE(seen.insert(hopColour(hops, rank).rgb()).second) << rank << ' ' << hops;
    }
}

struct HitCase
{
    QPointF offset; // from station 2's centre, in radii
    // 0 means the point hits no station.
    int station;
};

TEST(PlanFit, KeepsThePlansProportionsAndFindsStations)
{
    auto store = std::make_unique<ExperimentStore>();
    ASSERT_TRUE(addStation(*store, 1, 100, 100));
    ASSERT_TRUE(addStation(*store, 1, 395, 260));
    const PlanFit fit(QRectF(10, 20, 790, 1000));
    // In an area taller than the plan, the plan keeps its size and is centred vertically: its top
    // is 20 + (1000 − PlanHeight) / 2.
    EXPECT_EQ(fit.plan(), QRectF(10, 20 + (1000 - PlanHeight) / 2.0, PlanWidth, PlanHeight));
    const QPointF centre = fit.station(*store, 1, 2);
    EXPECT_EQ(centre, QPointF(10 + 395, fit.plan().top() + 260));
    const HitCase cases[] = {
        {{0, 0}, 2}, {{0.9, 0}, 2}, {{0, -0.95}, 2}, {{1.1, 0}, 0}, {{0.8, 0.8}, 0}};
    for (const HitCase &c : cases)
        EXPECT_EQ(fit.stationAt(*store, 1, centre + c.offset * fit.stationRadius()), c.station)
            << c.offset.x() << ' ' << c.offset.y();
    // A small plan keeps its stations big enough to click.
    EXPECT_GE(PlanFit(QRectF(0, 0, 200, 130)).stationRadius(), 7.0);
}

TEST(EstimateCurves, EndOnTheCalculationsAveragesAndStartFromTheWholeRange)
{
    auto store = std::make_unique<ExperimentStore>();
    for (const auto &[x, y] : {std::pair{100, 100}, {400, 120}, {600, 300}, {300, 450}})
        ASSERT_TRUE(addStation(*store, 1, x, y));
    for (const auto &[i, j] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}})
        addLink(*store, 1, i, j);
    UniformRandom random;
    random.setFixedSeed(777);
    RunCalculation(*store, 1, 0.8, 60, 3, random);
    ASSERT_TRUE(store->LastCalculation[1].seedKnown);
    const std::vector<double> exact = exactConnectedPairs(*store, 1, 3);

    const std::vector<EstimateCurve> curves = estimateCurves(*store, 1, exact);
    ASSERT_EQ(curves.size(), 3U);
    for (int r = 1; r <= 3; ++r) {
        const EstimateCurve &curve = curves[static_cast<std::size_t>(r - 1)];
        ASSERT_EQ(curve.running.size(), 60U);
        // Four stations give 4 × 3 = 12 ordered pairs.
        EXPECT_EQ(curve.mostPairs, 12);
        // Five uncertain links: 0..10 pairs at rank 1, 0..12 from rank 2 on.
        EXPECT_EQ(curve.range, (CountRange{0, r == 1 ? 10 : 12})) << r;
        EXPECT_EQ(curve.exact, exact[static_cast<std::size_t>(r - 1)]);
        // The last running interval equals the stored average for that rank, and the first one
        // spans the whole possible range.
        EXPECT_EQ(curve.running.back(), store->Averages[1][r]) << r;
        EXPECT_EQ(curve.running.front().low, curve.range.smallest);
        EXPECT_EQ(curve.running.front().high, curve.range.largest);
        for (const RankAverage &a : curve.running)
            EXPECT_TRUE(curve.range.smallest <= a.low && a.low <= a.average &&
                        a.average <= a.high && a.high <= curve.range.largest);
    }
    const QString summary = estimateSummary(curves[2], ',');
    EXPECT_TRUE(summary.contains(fixedText(store->Averages[1][3].low, 4, ',')));
    EXPECT_TRUE(summary.contains(fixedText(exact[2], 4, ',')));
    // The chart writes its closing numbers.
    const QStringList texts =
        paintedTexts([&](QPainter &painter,
                         const QRectF &area) { paintEstimateChart(painter, area, curves[2], ','); },
                     QSizeF(640, 400));
    EXPECT_TRUE(
        texts.join(QLatin1Char(' ')).contains(fixedText(store->Averages[1][3].average, 4, ',')));
}

TEST(EstimateCurves, AChainOfSureLinksHasNoBandAndAnAxisAroundItsCount)
{
    // Both links round to availability 1 at 0.99: every trial joins the same
    // 4 pairs, so every running interval is that count alone and the axis
    // stays around it, not up to the 6 pairs of three stations.
    auto store = std::make_unique<ExperimentStore>();
    for (const auto &[x, y] : {std::pair{100, 100}, {150, 100}, {200, 100}})
        ASSERT_TRUE(addStation(*store, 1, x, y));
    addLink(*store, 1, 1, 2);
    addLink(*store, 1, 2, 3);
    UniformRandom random;
    random.setFixedSeed(5);
    RunCalculation(*store, 1, 0.99, 20, 1, random);
    const std::vector<EstimateCurve> curves =
        estimateCurves(*store, 1, exactConnectedPairs(*store, 1, 1));
    ASSERT_EQ(curves.size(), 1U);
    EXPECT_EQ(curves[0].range, (CountRange{4, 4}));
    ASSERT_EQ(curves[0].running.size(), 20U);
    for (const RankAverage &a : curves[0].running)
        EXPECT_EQ(a, (RankAverage{4.0, 4.0, 4.0}));
    EXPECT_TRUE(
        estimateSummary(curves[0], ',').contains(QStringLiteral("интервал 4,0000 – 4,0000")));
    // The vertical axis spans a unit around 4 in tenths ("3,4" .. "4,6");
    // the trials' axis below has whole numbers.
    const QStringList texts =
        paintedTexts([&](QPainter &painter,
                         const QRectF &area) { paintEstimateChart(painter, area, curves[0], ','); },
                     QSizeF(640, 400));
    // Counts tick labels with exactly one digit after the comma; there must be at least three,
    // each between 3.3 and 4.7.
    int tenths = 0;
    for (const QString &text : texts) {
        if (!QRegularExpression(QStringLiteral("^\\d+,\\d$")).match(text).hasMatch())
            continue;
        ++tenths;
        const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        EXPECT_TRUE(value >= 3.3 && value <= 4.7) << text.toStdString();
    }
    EXPECT_GE(tenths, 3) << texts.join(QLatin1Char('|')).toStdString();
}

struct BlockCase
{
    const char *name;
    int stations;
    bool linked;
    bool performed;
    int rank;
    const char *line; // empty: nothing blocks
};

TEST(ExplorationBlocker, OneLineForEveryInputThatCannotBeExplored)
{
    // Case "rank beyond the stations" expects no block: a rank of 7 with three stations is still
    // accepted.
    const BlockCase cases[] = {
        {"fine", 3, true, true, 2, ""},
        {"not calculated", 3, true, false, 2, "ещё не рассчитан"},
        {"no station", 0, false, true, 1, "нет станций"},
        {"one station", 1, false, true, 1, "одна станция"},
        {"ten without links", 10, false, true, 9, "нет ни одного участка"},
        {"rank 0", 3, true, true, 0, "рангом пути 0"},
        {"rank beyond the stations", 3, true, true, 7, ""},
    };
    for (const BlockCase &c : cases) {
        auto store = std::make_unique<ExperimentStore>();
        for (int k = 1; k <= c.stations; ++k)
            ASSERT_TRUE(addStation(*store, 1, 50 + 70 * k, 50 + 45 * k));
        for (int i = 1; i <= MaxStations; ++i)
            for (int j = 1; j <= MaxStations; ++j)
                store->AvailabilityMatrix[1][i][j] =
                    c.linked && i <= c.stations && j <= c.stations && i != j ? 0.9 : -1.0;
        store->Performed[1] = c.performed;
        store->PathRank[1] = c.rank;
        store->TrialCount[1] = 30;
        const QString line = explorationBlocker(*store, 1);
        // An empty expected line means explorationBlocker must return an empty string.
        if (*c.line == '\0')
            EXPECT_TRUE(line.isEmpty()) << c.name << ": " << line.toStdString();
        else
            EXPECT_TRUE(line.contains(QString::fromUtf8(c.line)))
                << c.name << ": " << line.toStdString();
    }
}

} // namespace
} // namespace netrel
