/*
 * Replays an experiment's trials to show how its estimate of connected station pairs settles. For
 * every rank, estimateCurves computes the mean and 95 % interval after each prefix of trials,
 * together with the exact value when one is given. estimateSummary and estimateWidthLine put a
 * curve's final numbers into sentences. paintEstimateChart draws the interval as a shaded band,
 * the mean as a line and the exact value as a dashed line. It also draws an optional marked trial,
 * a legend, and the two sentences underneath.
 */
#include "widgets/estimatechart.h"

#include "calc/rankaverages.h"
#include "calc/trialreplay.h"
#include "common/plural.h"
#include "common/rounding.h"
#include "widgets/chartlegend.h"
#include "widgets/explorationtext.h"
#include "widgets/valueaxis.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace netrel {

std::vector<EstimateCurve> estimateCurves(const ExperimentStore &store, int e,
                                          const std::vector<double> &exact)
{
    // The replay is built from the seed recorded in LastCalculation[e].
    const TrialReplay replay(store, e, store.LastCalculation[e].seed);
    const int K = replay.trialCount();
    const int n = replay.stationCount();
    // counts is shared across ranks and fully overwritten for each one.
    std::vector<std::int32_t> counts(static_cast<std::size_t>(K));
    const std::vector<CountRange> ranges =
        trialCountRanges(store.AvailabilityMatrix[e], n, replay.rank());
    std::vector<EstimateCurve> curves;
    for (int r = 1; r <= replay.rank(); ++r) {
        EstimateCurve curve;
        curve.rank = r;
        // The largest possible count is n(n - 1); for example, n = 10 gives 90.
        curve.mostPairs = n * (n - 1);
        curve.range = ranges[static_cast<std::size_t>(r - 1)];
        // Ranks beyond the supplied exact values get NaN, which later drops the exact line and the
        // inside-or-outside sentence.
        curve.exact = r <= static_cast<int>(exact.size()) ? exact[static_cast<std::size_t>(r - 1)]
                                                          : std::nan("");
        for (int k = 1; k <= K; ++k)
            counts[static_cast<std::size_t>(k - 1)] = replay.connectedPairs(k, r);
        curve.running.reserve(counts.size());
        // Trials 1..k for every k: the interval as the calculation would have
        // given it had it stopped there.
        for (std::size_t k = 1; k <= counts.size(); ++k)
            curve.running.push_back(
                averageWithInterval(std::span<const std::int32_t>(counts.data(), k), curve.range));
        curves.push_back(std::move(curve));
    }
    return curves;
}

QString estimateSummary(const EstimateCurve &curve, char separator)
{
    if (curve.running.empty())
        return {};
    const RankAverage &last = curve.running.back();
    // There is one running entry per prefix, so the size is the number of trials.
    const auto trials = static_cast<std::int64_t>(curve.running.size());
    return QStringLiteral("После %1 (ранг %2): среднее %3, 95 % интервал %4 – %5, "
                          "точное значение %6")
        .arg(QString::fromStdString(countText(trials, {"испытания", "испытаний", "испытаний"})))
        .arg(curve.rank)
        .arg(fixedText(last.average, 4, separator), fixedText(last.low, 4, separator),
             fixedText(last.high, 4, separator), fixedText(curve.exact, 4, separator));
}

QString estimateWidthLine(const EstimateCurve &curve, char separator)
{
    if (curve.running.empty())
        return {};
    const RankAverage &last = curve.running.back();
    const auto trials = static_cast<std::int64_t>(curve.running.size());
    // The width of the interval as its ends are written (four places), so
    // that a student who subtracts them gets the same.
    const auto written = [](double value) { return roundHalfEven(value * 1e4) / 1e4; };
    // For example, ends 0.31234 and 0.35678 are written as 0.3123 and 0.3568, so the width is
    // 0.0445 rather than 0.0444 from the raw ends.
    const double width = written(last.high) - written(last.low);
    QString line;
    // A written width of zero or less takes the one-point sentence.
    if (width <= 0.0) {
        line = QStringLiteral("Интервал — одна точка: при этих участках каждое испытание даёт "
                              "одно и то же число пар.");
    } else {
        // The width falls as one over the square root of the trials.
        line = QStringLiteral("Ширина интервала %1; при %2 (вчетверо больше) она была бы около "
                              "%3 — вдвое уже.")
                   .arg(fixedText(width, 4, separator),
                        QString::fromStdString(
                            countText(4 * trials, {"испытании", "испытаниях", "испытаниях"})),
                        fixedText(width / 2.0, 4, separator));
    }
    // Without a finite exact value, the comparison sentence is left off.
    if (!std::isfinite(curve.exact))
        return line;
    // The test uses the unrounded ends, and an exact value equal to an end counts as inside.
    const bool inside = last.low <= curve.exact && curve.exact <= last.high;
    return line + QLatin1Char(' ') +
           (inside ? QStringLiteral("Точное значение лежит внутри интервала.")
                   : QStringLiteral("Точное значение вне интервала: так бывает примерно в одном "
                                    "расчёте из двадцати."));
}

void paintEstimateChart(QPainter &painter, const QRectF &area, const EstimateCurve &curve,
                        char separator, int markedTrial)
{
    const int K = static_cast<int>(curve.running.size());
    if (K == 0)
        return;
    painter.save();
    const QFont font = viewFont(painter.font());
    painter.setFont(font);

    // The margins are 52 left and 40 top for the title and legend. The bottom 74 holds the trial
    // numbers, the axis caption and the 44-high box of closing sentences.
    const QRectF chart = area.adjusted(52.0, 40.0, -14.0, -74.0);

    // The vertical range holds the band from the tenth of the trials on (the
    // fifth at least) and the exact line: the first trials' band spans
    // everything and would flatten the rest.
    const int from = std::min(K, std::max(5, K / 10)) - 1;
    const bool exactKnown = std::isfinite(curve.exact);
    // Without an exact value, the range is seeded from the mean at index from instead.
    double low = exactKnown ? curve.exact : curve.running[static_cast<std::size_t>(from)].average;
    double high = low;
    for (int k = from; k < K; ++k) {
        low = std::min(low, curve.running[static_cast<std::size_t>(k)].low);
        high = std::max(high, curve.running[static_cast<std::size_t>(k)].high);
    }
    const ValueAxis axis = countAxis(low, high, curve.range, 0.5);
    low = axis.low;
    high = axis.high;

    const auto px = [&](double k) {
        // A single trial sits in the middle, which also avoids dividing by K - 1 = 0. Otherwise
        // trial 1 is at the left edge and trial K at the right.
        return K == 1 ? chart.center().x() : chart.left() + (k - 1.0) / (K - 1.0) * chart.width();
    };
    // A few pixels inside the frame, so that a mean or an exact value at
    // the very top or bottom of the range stays in sight.
    constexpr double Inset = 5.0;
    const auto py = [&](double v) {
        // With Inset 5, a value equal to low lands 5 pixels above the bottom edge.
        return chart.bottom() - Inset - (v - low) / (high - low) * (chart.height() - 2.0 * Inset);
    };

    // Grid and axes.
    paintValueGrid(painter, area, chart, axis, py, separator);
    // kStep is never less than one trial.
    const double kStep = std::max(1.0, niceStep(K - 1.0, 8));
    // After trial 1 the loop jumps to kStep itself and then steps by it. With kStep 50 the marks
    // are 1, 50, 100 and so on; with kStep 1, every trial is marked.
    for (double k = 1.0; k <= K; k = (k == 1.0 && kStep > 1.0) ? kStep : k + kStep) {
        painter.setPen(QPen(QColor(0xE4, 0xE4, 0xE4), 0.0));
        painter.drawLine(QPointF(px(k), chart.top()), QPointF(px(k), chart.bottom()));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(px(k) - 20.0, chart.bottom() + 2.0, 40.0, 14.0), Qt::AlignCenter,
                         QString::number(static_cast<int>(k)));
    }
    painter.setPen(QPen(Qt::black, 0.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(chart);
    painter.drawText(QRectF(chart.left(), chart.bottom() + 15.0, chart.width(), 14.0),
                     Qt::AlignCenter, QStringLiteral("число испытаний"));
    painter.drawText(QRectF(area.left(), area.top() + 2.0, area.width(), 16.0),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Связанные пары станций, ранг %1 (из %2 возможных)")
                         .arg(curve.rank)
                         .arg(curve.mostPairs));

    painter.save();
    painter.setClipRect(chart);
    // The band: the upper edge forward, the lower edge back.
    QPainterPath band;
    // The band starts at trial 1's upper end; the first lineTo repeats that point.
    band.moveTo(px(1), py(curve.running[0].high));
    for (int k = 1; k <= K; ++k)
        band.lineTo(px(k), py(curve.running[static_cast<std::size_t>(k - 1)].high));
    for (int k = K; k >= 1; --k)
        band.lineTo(px(k), py(curve.running[static_cast<std::size_t>(k - 1)].low));
    // Closing the path joins trial 1's lower end back up to its upper end.
    band.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4A, 0x90, 0xE2, 70));
    painter.drawPath(band);

    QPen exactPen(QColor(0xC0, 0x00, 0x00), 1.6);
    exactPen.setStyle(Qt::DashLine);
    painter.setPen(exactPen);
    // A NaN exact value draws no line, though the pen is still set.
    if (exactKnown)
        painter.drawLine(QPointF(chart.left(), py(curve.exact)),
                         QPointF(chart.right(), py(curve.exact)));

    QPainterPath mean;
    mean.moveTo(px(1), py(curve.running[0].average));
    for (int k = 2; k <= K; ++k)
        mean.lineTo(px(k), py(curve.running[static_cast<std::size_t>(k - 1)].average));
    painter.setPen(QPen(QColor(0x10, 0x30, 0x90), 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mean);
    // One trial is a point, not a line.
    if (K == 1) {
        painter.setBrush(QColor(0x10, 0x30, 0x90));
        painter.drawEllipse(QPointF(px(1), py(curve.running[0].average)), 3.0, 3.0);
    }
    // The trial that view 1 shows.
    if (markedTrial >= 1 && markedTrial <= K) {
        QPen marker(QColor(0x20, 0x80, 0x20), 1.0);
        marker.setStyle(Qt::DotLine);
        painter.setPen(marker);
        painter.drawLine(QPointF(px(markedTrial), chart.top()),
                         QPointF(px(markedTrial), chart.bottom()));
    }
    // The marker's caption is drawn after the clip is removed. Its 120-wide box is clamped between
    // the chart's left edge and 120 before its right edge, so a mark at trial 1 puts the caption
    // at chart.left().
    painter.restore();
    if (markedTrial >= 1 && markedTrial <= K) {
        painter.setPen(QColor(0x20, 0x80, 0x20));
        const double x = std::clamp(px(markedTrial) - 60.0, chart.left(), chart.right() - 120.0);
        painter.drawText(QRectF(x, chart.top() + 2.0, 120.0, 14.0), Qt::AlignCenter,
                         QStringLiteral("испытание %1").arg(markedTrial));
    }

    // Legend above the chart, then the closing numbers below it.
    ChartLegend legend(painter, QPointF(chart.left() + 4.0, area.top() + 21.0));
    // The three keys repeat the pens and brush used for the mean, the band and the exact line.
    legend.key(QStringLiteral("среднее"), [&](const QRectF &s) {
        painter.setPen(QPen(QColor(0x10, 0x30, 0x90), 1.6));
        painter.drawLine(QPointF(s.left(), s.center().y()), QPointF(s.right(), s.center().y()));
    });
    legend.key(QStringLiteral("95 % интервал"), [&](const QRectF &s) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x4A, 0x90, 0xE2, 70));
        painter.drawRect(s);
    });
    legend.key(QStringLiteral("точное значение"), [&](const QRectF &s) {
        painter.setPen(exactPen);
        painter.drawLine(QPointF(s.left(), s.center().y()), QPointF(s.right(), s.center().y()));
    });

    painter.setPen(Qt::black);
    // The summary and width sentences are drawn on separate lines, wrapped inside a 44-high box
    // under the axis caption.
    painter.drawText(QRectF(area.left() + 4.0, chart.bottom() + 30.0, area.width() - 8.0, 44.0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     estimateSummary(curve, separator) + QLatin1Char('\n') +
                         estimateWidthLine(curve, separator));
    // Restores the painter state that was saved at the start.
    painter.restore();
}

} // namespace netrel
