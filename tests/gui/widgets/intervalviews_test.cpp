// What the exploration window teaches about the interval: its width and what
// four times the trials would give, and the repeated calculations of
// "Что значит 95 %".
#include "calc/calculation.h"
#include "calc/exactconnectivity.h"
#include "calc/intervalcoverage.h"
#include "calc/uniformrandom.h"
#include "paintedtext.h"
#include "widgets/coveragechart.h"
#include "widgets/estimatechart.h"
#include "widgets/explorationtext.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace netrel {
namespace {

std::unique_ptr<ExperimentStore> calculatedRing(double q, int K, std::uint64_t seed)
{
    auto store = std::make_unique<ExperimentStore>();
    for (const auto &[x, y] : {std::pair{200, 100}, {450, 80}, {600, 260}, {380, 430}, {150, 330}})
        addStation(*store, 1, x, y);
    for (const auto &[i, j] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {1, 3}})
        addLink(*store, 1, i, j);
    UniformRandom random;
    random.setFixedSeed(seed);
    RunCalculation(*store, 1, q, K, 2, random);
    return store;
}

// The width line: the interval's own width, half of it for four times the
// trials, and whether the exact value is inside, in the user's separator.
TEST(EstimateWidth, SaysTheWidthWhatFourTimesTheTrialsGiveAndWhereTheExactValueIs)
{
    const auto store = calculatedRing(0.9, 100, 3);
    const std::vector<EstimateCurve> curves =
        estimateCurves(*store, 1, exactConnectedPairs(*store, 1, 2));
    const EstimateCurve &curve = curves[1];
    const RankAverage &last = curve.running.back();
    const QString line = estimateWidthLine(curve, ',');
    EXPECT_TRUE(line.contains(QStringLiteral("Ширина интервала ") +
                              fixedText(last.high - last.low, 4, ',')))
        << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("при 400 испытаниях")));
    EXPECT_TRUE(line.contains(fixedText((last.high - last.low) / 2.0, 4, ',')));
    // The width of the ends as written: 19,9546 − 19,3538, not 0,6007 of
    // the unrounded ends.
    EstimateCurve written = curve;
    written.running.back().low = 19.35384;
    written.running.back().high = 19.95456;
    EXPECT_TRUE(
        estimateWidthLine(written, ',').contains(QStringLiteral("Ширина интервала 0,6008;")))
        << estimateWidthLine(written, ',').toStdString();
    const bool inside = last.low <= curve.exact && curve.exact <= last.high;
    EXPECT_EQ(line.contains(QStringLiteral("внутри интервала")), inside);
    EXPECT_EQ(line.contains(QStringLiteral("вне интервала")), !inside);

    // An exact value moved outside is said to be outside.
    EstimateCurve off = curve;
    off.exact = last.high + 1.0;
    EXPECT_TRUE(estimateWidthLine(off, ',').contains(QStringLiteral("вне интервала")));
    // A single possible count has no width to halve.
    EstimateCurve point = curve;
    point.running.back() = RankAverage{4.0, 4.0, 4.0};
    EXPECT_TRUE(estimateWidthLine(point, ',').contains(QStringLiteral("одна точка")));

    // The chart writes it, and marks the trial view 1 shows.
    const QStringList texts =
        paintedTexts([&](QPainter &painter,
                         const QRectF &area) { paintEstimateChart(painter, area, curve, ',', 37); },
                     QSizeF(640, 420));
    const QString all = texts.join(QLatin1Char(' '));
    EXPECT_TRUE(all.contains(QStringLiteral("испытание 37"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Ширина интервала"))) << all.toStdString();
}

// The coverage view: one bar per repetition, red where the interval misses
// the exact value, and the count in words.
TEST(CoverageChart, DrawsEveryIntervalAndCountsThoseThatHold)
{
    const auto store = calculatedRing(0.95, 100, 11);
    const IntervalCoverage coverage =
        intervalCoverage(*store, 1, firstCoverageSeed(store->LastCalculation[1].seed), 100);
    ASSERT_EQ(coverage.intervals.size(), 100u);
    EXPECT_EQ(
        coverageLine(coverage),
        QStringLiteral("%1 из 100 интервалов содержат точное значение").arg(coverage.holding));
    const QStringList texts =
        paintedTexts([&](QPainter &painter,
                         const QRectF &area) { paintCoverageChart(painter, area, coverage, ','); },
                     QSizeF(760, 460));
    EXPECT_TRUE(texts.join(QLatin1Char(' ')).contains(coverageLine(coverage)));

    // Red pixels exactly when some interval misses.
    QImage image(760, 460, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintCoverageChart(painter, QRectF(0, 0, 760, 460), coverage, ',');
    }
    int red = 0;
    for (int y = 40; y < 460 - 74; ++y)
        for (int x = 52; x < 760 - 14; ++x)
            if (image.pixelColor(x, y) == QColor(0xD0, 0x00, 0x00))
                ++red;
    EXPECT_EQ(red > 0, coverage.holding < 100) << coverage.holding;

    // The verb and the noun agree with their numbers.
    IntervalCoverage few = coverage;
    few.intervals.resize(21);
    few.holding = 21;
    EXPECT_EQ(coverageLine(few), QStringLiteral("21 из 21 интервала содержит точное значение"));
    few.holding = 20;
    EXPECT_EQ(coverageLine(few), QStringLiteral("20 из 21 интервала содержат точное значение"));
}

// However many repetitions, the numbers below the bars stand apart: the
// spin box allows up to 1000.
TEST(CoverageChart, TheRepetitionNumbersNeverOverlap)
{
    const auto store = calculatedRing(0.95, 30, 11);
    const IntervalCoverage one =
        intervalCoverage(*store, 1, firstCoverageSeed(store->LastCalculation[1].seed), 1);
    ASSERT_EQ(one.intervals.size(), 1u);
    for (const std::size_t n : {10u, 21u, 100u, 350u, 999u}) {
        IntervalCoverage coverage = one;
        coverage.intervals.assign(n, one.intervals.front());
        coverage.holding = static_cast<int>(n);
        std::vector<QRectF> labels;
        for (const PaintedText &line : paintedTextBoxes(
                 [&](QPainter &painter, const QRectF &area) {
                     paintCoverageChart(painter, area, coverage, ',');
                 },
                 QSizeF(770, 464))) {
            bool number = false;
            line.text.toInt(&number);
            // The repetition numbers stand in one row below the chart.
            if (number && line.box.top() > 464 - 62)
                labels.push_back(line.box);
        }
        ASSERT_GE(labels.size(), 2u) << n;
        for (std::size_t k = 1; k < labels.size(); ++k)
            EXPECT_GT(labels[k].left(), labels[k - 1].right() + 4.0) << n << ' ' << k;
    }
}

} // namespace
} // namespace netrel
