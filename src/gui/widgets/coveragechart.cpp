/*
 * Shows interval coverage. Each repeated calculation's 95 % interval is drawn as a bar, blue if it
 * contains the exact value and red if not. The exact value is a dashed horizontal line across all
 * the bars. coverageLine builds the counting sentence that is printed in bold under the chart.
 * paintCoverageChart fits a value axis around every interval and the exact value, labels the
 * repetitions, and draws the bars, the legend and the closing lines. It saves and restores the
 * painter, so the caller's painter state comes back unchanged.
 */
#include "widgets/coveragechart.h"

#include "common/plural.h"
#include "widgets/chartlegend.h"
#include "widgets/explorationtext.h"
#include "widgets/valueaxis.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace netrel {

namespace {

const QColor HoldingColour(0x30, 0x60, 0xB0);
const QColor MissingColour(0xD0, 0x00, 0x00);
const QColor ExactColour(0x00, 0x00, 0x00);

QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

} // namespace

QString coverageLine(const IntervalCoverage &coverage)
{
    const int done = static_cast<int>(coverage.intervals.size());
    // "из 100 интервалов", "из 21 интервала"; the verb agrees with the first number.
    const QString of = text(pluralForm(done, {"интервала", "интервалов", "интервалов"}));
    const QString verb = text(pluralForm(coverage.holding, {"содержит", "содержат", "содержат"}));
    // The arguments fill in order: the holding count, the total, the noun form chosen by the total
    // and the verb form chosen by the holding count.
    return QStringLiteral("%1 из %2 %3 %4 точное значение")
        .arg(coverage.holding)
        .arg(done)
        .arg(of, verb);
}

void paintCoverageChart(QPainter &painter, const QRectF &area, const IntervalCoverage &coverage,
                        char separator)
{
    const int N = static_cast<int>(coverage.intervals.size());
    // With no intervals there is no range to fit and the slot width would divide by zero, so
    // nothing is drawn.
    if (N == 0)
        return;
    painter.save();
    const QFont font = viewFont(painter.font());
    painter.setFont(font);

    // The margins leave 52 on the left for value labels and 40 on top for the title and legend.
    // The 62 at the bottom holds the repetition numbers, the axis caption and the two closing
    // lines.
    const QRectF chart = area.adjusted(52.0, 40.0, -14.0, -62.0);
    // The range starts at the exact value, so its line is always inside, and then widens to every
    // interval's ends.
    double low = coverage.exact;
    double high = coverage.exact;
    for (const RankAverage &interval : coverage.intervals) {
        low = std::min(low, interval.low);
        high = std::max(high, interval.high);
    }
    // The axis ends that countAxis returns replace the raw range; py then maps values linearly,
    // with low at the chart's bottom edge.
    const ValueAxis axis = countAxis(low, high, coverage.range, 0.25);
    low = axis.low;
    high = axis.high;
    const auto py = [&](double v) {
        return chart.bottom() - (v - low) / (high - low) * chart.height();
    };
    // Each repetition gets an equal slot and is centred in it. For example, N = 100 on 500 pixels
    // gives slot 5, and repetition 1 sits 2.5 pixels in from the left edge.
    const double slot = chart.width() / N;
    const auto px = [&](int i) { return chart.left() + (i - 0.5) * slot; };

    paintValueGrid(painter, area, chart, axis, py, separator);
    // A label about every 45 pixels, at 1, 2 or 5 times a power of ten.
    const int every = std::max(
        1, static_cast<int>(niceStep(N, std::max(2, static_cast<int>(chart.width() / 45.0)))));
    // Repetition 1 is always labelled, then each multiple of every. With every = 20 the labels are
    // 1, 20, 40, and so on.
    for (int i = 1; i <= N; ++i) {
        if (i != 1 && i % every != 0)
            continue;
        painter.drawText(QRectF(px(i) - 15.0, chart.bottom() + 2.0, 30.0, 14.0), Qt::AlignCenter,
                         QString::number(i));
    }
    painter.setPen(QPen(Qt::black, 0.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(chart);
    painter.drawText(QRectF(chart.left(), chart.bottom() + 15.0, chart.width(), 14.0),
                     Qt::AlignCenter, QStringLiteral("повторение расчёта"));
    painter.drawText(QRectF(area.left(), area.top() + 2.0, area.width(), 16.0),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Расчёт повторён с новыми случайными числами: %1 по %2, "
                                    "ранг %3; у каждого свой 95 % интервал")
                         .arg(QString::fromStdString(countText(N, {"раз", "раза", "раз"})))
                         .arg(QString::fromStdString(
                             countText(coverage.trials, {"испытанию", "испытания", "испытаний"})))
                         .arg(coverage.rank));

    painter.save();
    // The bars and the exact line are clipped to the frame widened by one pixel, so strokes lying
    // on its edge are kept.
    painter.setClipRect(chart.adjusted(-1.0, -1.0, 1.0, 1.0));
    // A bar takes 45 % of its slot but stays between 1 and 6 pixels: slot 5 gives 2.25, and slot
    // 40 is capped at 6.
    const double width = std::clamp(slot * 0.45, 1.0, 6.0);
    for (int i = 1; i <= N; ++i) {
        const RankAverage &interval = coverage.intervals[static_cast<std::size_t>(i - 1)];
        const bool holds = interval.low <= coverage.exact && coverage.exact <= interval.high;
        const QColor colour = holds ? HoldingColour : MissingColour;
        // A bar at least two pixels tall, so that a one-point interval shows.
        const double top = std::min(py(interval.high), py(interval.low) - 2.0);
        painter.fillRect(QRectF(px(i) - width / 2.0, top, width, py(interval.low) - top), colour);
        painter.setPen(QPen(Qt::white, 0.0));
        // A short white tick across the bar marks the interval's average.
        painter.drawLine(QPointF(px(i) - width / 2.0, py(interval.average)),
                         QPointF(px(i) + width / 2.0, py(interval.average)));
    }
    // exactPen is kept outside the clipped block, so the legend's third key draws the same dashed
    // line.
    QPen exactPen(ExactColour, 1.6);
    exactPen.setStyle(Qt::DashLine);
    painter.setPen(exactPen);
    painter.drawLine(QPointF(chart.left(), py(coverage.exact)),
                     QPointF(chart.right(), py(coverage.exact)));
    // This ends the clip, so the legend and the text below are not cut to the chart.
    painter.restore();

    // Legend above the chart.
    ChartLegend legend(painter, QPointF(chart.left() + 4.0, area.top() + 21.0));
    // bar copies the colour into the drawer it returns. The drawer paints an upright 6 x 12 block
    // like the chart's bars instead of filling the whole swatch.
    const auto bar = [&](const QColor &colour) {
        return [&painter, colour](const QRectF &s) {
            painter.fillRect(QRectF(s.center().x() - 3.0, s.top() - 2.0, 6.0, 12.0), colour);
        };
    };
    legend.key(QStringLiteral("содержит точное значение"), bar(HoldingColour));
    legend.key(QStringLiteral("не содержит"), bar(MissingColour));
    legend.key(QStringLiteral("точное значение %1").arg(fixedText(coverage.exact, 4, separator)),
               [&](const QRectF &s) {
                   painter.setPen(exactPen);
                   painter.drawLine(QPointF(s.left(), s.center().y()),
                                    QPointF(s.right(), s.center().y()));
               });

    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    // This is the coverage sentence, with a note appended when coverage.stopped is set.
    painter.drawText(QRectF(area.left() + 8.0, chart.bottom() + 32.0, area.width() - 16.0, 16.0),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     coverageLine(coverage) +
                         (coverage.stopped ? QStringLiteral(" (остановлено)") : QString()));
    painter.setFont(font);
    painter.drawText(QRectF(area.left() + 8.0, chart.bottom() + 47.0, area.width() - 16.0, 14.0),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("«95 %» обещает: примерно 19 интервалов из 20 накрывают точное "
                                    "значение, а каждый двадцатый промахивается."));
    // Restores the painter state that was saved on entry, font included.
    painter.restore();
}

} // namespace netrel
