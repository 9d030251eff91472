/*
 * Draws one trial of a calculation over the station plan. Links are solid red when the replay says
 * they worked in that trial and grey dashed when they failed. Stations are coloured by hop
 * distance from a chosen source, and a legend or hint strip goes below the plan. PlanFit fits the
 * plan into the area minus a LegendHeight strip, and trialPlanArea returns that same rectangle so
 * that click tests match the drawing. hopColour is used both for station fills and for the legend
 * swatches, so the two always agree.
 */
#include "widgets/trialplan.h"

#include "calc/trialreplay.h"
#include "widgets/explorationtext.h"
#include "widgets/planfit.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace netrel {

namespace {

// Height of the strip reserved under the plan for the legend or hint text; trialPlanArea removes
// it from the area.
constexpr double LegendHeight = 44.0;

const QColor SourceColour(0x1F, 0x4E, 0xD8);
const QColor CutOffColour(0xB0, 0xB0, 0xB0);

void paintLegend(QPainter &painter, const QRectF &box, int rank, int reachable)
{
    painter.save();
    const QFont font = viewFont(painter.font());
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    double x = box.left() + 4.0;
    double y = box.top() + 6.0;
    // Lays the items out left to right. x and y are captured by reference, so each call continues
    // where the last one ended. An item that would pass the right edge starts a new row 18 units
    // lower. Each item takes 18 + text width + 12.
    const auto item = [&](const QColor &colour, const QString &text, bool crossed) {
        const double width = 18.0 + metrics.horizontalAdvance(text) + 12.0;
        if (x + width > box.right()) {
            x = box.left() + 4.0;
            y += 18.0;
        }
        const QRectF swatch(x, y, 12.0, 12.0);
        painter.setPen(QPen(Qt::black, 0.0));
        painter.setBrush(colour);
        painter.drawEllipse(swatch);
        if (crossed) {
            painter.drawLine(swatch.topLeft(), swatch.bottomRight());
            painter.drawLine(swatch.topRight(), swatch.bottomLeft());
        }
        painter.drawText(QRectF(x + 16.0, y - 2.0, width, 16.0), Qt::AlignLeft | Qt::AlignVCenter,
                         text);
        x += width;
    };
    item(SourceColour, QStringLiteral("источник"), false);
    // Lists hop counts only up to both the rank and the number of other stations. For example,
    // rank 5 with 3 stations (2 reachable) shows "1 уч." and "2 уч." only.
    const int shown = std::min(rank, reachable);
    for (int hops = 1; hops <= shown; ++hops)
        item(hopColour(hops, rank), QStringLiteral("%1 уч.").arg(hops), false);
    // The last swatch is crossed like the cut-off stations on the plan.
    item(CutOffColour, QStringLiteral("не достигнута за %1 уч.").arg(rank), true);
    painter.restore();
}

} // namespace

QColor hopColour(int hops, int rank)
{
    if (hops == 0)
        return SourceColour;
    // Any negative distance is treated as not reached.
    if (hops < 0)
        return CutOffColour;
    // Green near the source to orange at the rank's limit.
    const double t = rank <= 1 ? 0.0 : static_cast<double>(hops - 1) / (rank - 1);
    return QColor::fromHsvF(static_cast<float>((120.0 - 95.0 * t) / 360.0), 0.75f, 0.9f);
}

QRectF trialPlanArea(const QRectF &area)
{
    return area.adjusted(0, 0, 0, -LegendHeight);
}

void paintTrialPlan(QPainter &painter, const QRectF &area, const TrialPlan &plan)
{
    const ExperimentStore &store = *plan.store;
    const int e = plan.e;
    const PlanFit fit(trialPlanArea(area));
    fit.paintGround(painter);
    // Clamped so that a bad count can never index past the matrices.
    const int n = std::clamp(store.StationCount[e], 0, MaxStations);
    const TrialReplay *replay = plan.replay;
    // The line width scales with the fitted plan but never drops below one unit.
    const double width = std::max(1.0, 2.5 * fit.scale());

    painter.save();
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            // Only pairs with a non-negative availability are links; the negated >= test also
            // rejects NaN. Pairs with an unplaced end station are skipped.
            if (!(store.AvailabilityMatrix[e][i][j] >= 0.0) || !PlanFit::placed(store, e, i) ||
                !PlanFit::placed(store, e, j))
                continue;
            // Without a replay, every link is drawn as working.
            const bool up = replay == nullptr || replay->linkUp(plan.trial, i, j);
            QPen pen(up ? QColor(0xD0, 0x00, 0x00) : QColor(0x70, 0x70, 0x70, 150),
                     up ? width * 1.6 : width);
            if (!up)
                pen.setStyle(Qt::DashLine);
            painter.setPen(pen);
            painter.drawLine(fit.station(store, e, i), fit.station(store, e, j));
        }
    painter.restore();

    std::vector<int> hops;
    const int rank = replay != nullptr ? replay->rank() : 0;
    // Distances are computed only with a replay and a source in 1..n. Otherwise hops stays empty,
    // and stations are drawn white with the hint text below.
    if (replay != nullptr && plan.source >= 1 && plan.source <= n)
        hops = replay->hopDistances(plan.trial, plan.source);
    for (int k = 1; k <= n; ++k) {
        if (!PlanFit::placed(store, e, k))
            continue;
        if (hops.empty()) {
            fit.paintStation(painter, store, e, k, Qt::white, QColor(0x00, 0x00, 0xA0));
            continue;
        }
        // Station k's distance is at index k − 1; 0 is the source and a negative value means not
        // reached.
        const int d = hops[static_cast<std::size_t>(k - 1)];
        fit.paintStation(painter, store, e, k, hopColour(d, rank),
                         d == 0 ? QColor(0x00, 0x00, 0x60) : QColor(0x30, 0x30, 0x30));
        if (d < 0) {
            // Cut off: crossed, readable without colour.
            const QPointF c = fit.station(store, e, k);
            const double r = fit.stationRadius();
            painter.save();
            painter.setPen(QPen(QColor(0x50, 0x50, 0x50), std::max(1.0, r / 6.0)));
            painter.drawLine(c + QPointF(-r, -r) * 0.7, c + QPointF(r, r) * 0.7);
            painter.drawLine(c + QPointF(r, -r) * 0.7, c + QPointF(-r, r) * 0.7);
            painter.restore();
        }
    }

    // Right under the plan, where the eye is.
    const QRectF legend(area.left(), fit.plan().bottom() + 2.0, area.width(), LegendHeight);
    if (hops.empty()) {
        painter.save();
        painter.setFont(viewFont(painter.font(), 12));
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.drawText(legend.adjusted(4, 2, -4, -2),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         QStringLiteral("Сплошные линии — участки, исправные в этом испытании; "
                                        "серые пунктирные — отказавшие. Щёлкните станцию: "
                                        "она станет источником, и станции окрасятся по числу "
                                        "участков пути от неё."));
        painter.restore();
    } else {
        // n − 1 excludes the source itself from the stations that can be reached.
        paintLegend(painter, legend, rank, n - 1);
    }
}

} // namespace netrel
