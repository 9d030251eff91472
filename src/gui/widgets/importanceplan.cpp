#include "widgets/importanceplan.h"

#include "widgets/explorationtext.h"
#include "widgets/planfit.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace netrel {

namespace {

// Light orange for a link that carries nothing, dark red for the one that
// carries most.
QColor lossColour(double share)
{
    const double t = std::clamp(share, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(0.98 - 0.45 * t),
                            static_cast<float>(0.75 - 0.75 * t),
                            static_cast<float>(0.45 - 0.45 * t));
}

// Below a millionth of a pair an effect is rounding noise of the exact
// calculation (as amountText takes it): none.
constexpr double NoEffect = 1e-6;

} // namespace

QColor duplicateColour()
{
    return QColor(0x00, 0x50, 0xC8);
}

std::vector<ImportanceRow> importanceRanking(const ImportanceResult &result, ImportanceOrder order)
{
    std::vector<ImportanceRow> rows;
    for (const LinkImportance &link : result.links)
        rows.push_back({link.i, link.j, result.exact - link.without, link.perfect - result.exact,
                        link.duplicate});
    // Links equal but for the exact calculation's rounding noise tie, so
    // that they stay in station order.
    const auto key = [](double value) {
        return std::abs(value) < NoEffect ? 0.0 : std::round(value * 1e9);
    };
    std::stable_sort(
        rows.begin(), rows.end(), [order, key](const ImportanceRow &a, const ImportanceRow &b) {
            const bool byDuplicate = order == ImportanceOrder::Duplicate;
            const double a1 = key(byDuplicate ? a.duplicate : a.loss);
            const double b1 = key(byDuplicate ? b.duplicate : b.loss);
            if (a1 != b1)
                return a1 > b1;
            return key(byDuplicate ? a.loss : a.gain) > key(byDuplicate ? b.loss : b.gain);
        });
    return rows;
}

double orderedValue(const ImportanceRow &row, ImportanceOrder order)
{
    return order == ImportanceOrder::Duplicate ? row.duplicate : row.loss;
}

QString effectText(double value, QChar sign, int decimals, char separator)
{
    if (!(std::abs(value) >= NoEffect))
        return QStringLiteral("0");
    return sign + amountText(value, decimals, separator);
}

QString importanceRowText(const ImportanceRow &row, char separator)
{
    return QStringLiteral("%1–%2: дублирование %3; без него %4; если никогда не отказывает %5")
        .arg(row.i)
        .arg(row.j)
        .arg(effectText(row.duplicate, QLatin1Char('+'), 4, separator),
             effectText(row.loss, QChar(0x2212), 4, separator),
             effectText(row.gain, QLatin1Char('+'), 4, separator));
}

bool leadStandsOut(const std::vector<ImportanceRow> &rows, ImportanceOrder order)
{
    return !rows.empty() && orderedValue(rows.front(), order) >= NoEffect;
}

std::pair<int, int> bestDuplicate(const ImportanceResult &result)
{
    const std::vector<ImportanceRow> rows = importanceRanking(result, ImportanceOrder::Duplicate);
    if (!leadStandsOut(rows, ImportanceOrder::Duplicate))
        return {0, 0};
    return {rows.front().i, rows.front().j};
}

void paintImportancePlan(QPainter &painter, const QRectF &area, const ExperimentStore &store, int e,
                         const ImportanceResult &result, ImportanceOrder order, char separator)
{
    const std::vector<ImportanceRow> rows = importanceRanking(result, order);
    const std::pair<int, int> best = bestDuplicate(result);
    const bool byDuplicate = order == ImportanceOrder::Duplicate;
    double most = 0.0;
    for (const ImportanceRow &row : rows)
        most = std::max(most, orderedValue(row, order));
    const bool alike = most < ImportanceNegligible;

    painter.save();
    const QFont font = viewFont(painter.font());
    painter.setFont(font);

    const double legendHeight = best.first != 0 ? 18.0 : 0.0;
    const QRectF planArea = area.adjusted(0, 0, 0, -legendHeight);
    const PlanFit fit(planArea);
    fit.paintGround(painter);

    const auto placed = [&](const ImportanceRow &row) {
        return PlanFit::placed(store, e, row.i) && PlanFit::placed(store, e, row.j);
    };
    // Links first, their labels over them, stations last.
    for (const ImportanceRow &row : rows) {
        if (!placed(row))
            continue;
        const double share = alike ? 0.0 : std::max(0.0, orderedValue(row, order)) / most;
        const double width = 1.0 + 7.0 * share * std::max(0.5, fit.scale());
        const QPointF from = fit.station(store, e, row.i);
        const QPointF to = fit.station(store, e, row.j);
        if (std::make_pair(row.i, row.j) == best) {
            // Two blue lines side by side: the second link it deserves.
            const QPointF along = to - from;
            const double length = std::hypot(along.x(), along.y());
            const QPointF normal =
                length > 0.0 ? QPointF(-along.y(), along.x()) * ((width / 2.0 + 2.0) / length)
                             : QPointF();
            painter.setPen(
                QPen(duplicateColour(), std::max(2.0, width / 2.0), Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(from + normal, to + normal);
            painter.drawLine(from - normal, to - normal);
            continue;
        }
        painter.setPen(QPen(lossColour(share), width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(from, to);
    }
    const QFontMetricsF metrics(font);
    // A dense plan labels only its first links; the list has all. Links
    // that all carry next to nothing are labelled by the list's note.
    const std::size_t labelled = alike ? 0 : rows.size() > 15 ? 10 : rows.size();
    for (std::size_t k = 0; k < labelled; ++k) {
        const ImportanceRow &row = rows[k];
        if (!placed(row))
            continue;
        const QPointF middle = (fit.station(store, e, row.i) + fit.station(store, e, row.j)) / 2.0;
        const QString label = effectText(
            orderedValue(row, order), byDuplicate ? QLatin1Char('+') : QChar(0x2212), 2, separator);
        const double w = metrics.horizontalAdvance(label) + 4.0;
        const QRectF box(middle.x() - w / 2.0, middle.y() - 7.0, w, 14.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 215));
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, label);
    }
    const int n = std::clamp(store.StationCount[e], 0, MaxStations);
    for (int k = 1; k <= n; ++k)
        if (PlanFit::placed(store, e, k))
            fit.paintStation(painter, store, e, k, Qt::white, QColor(0x00, 0x00, 0xA0));
    if (best.first != 0) {
        const double y = planArea.bottom() + 9.0;
        painter.setPen(QPen(duplicateColour(), 2.0));
        painter.drawLine(QPointF(planArea.left() + 4.0, y - 2.5),
                         QPointF(planArea.left() + 28.0, y - 2.5));
        painter.drawLine(QPointF(planArea.left() + 4.0, y + 2.5),
                         QPointF(planArea.left() + 28.0, y + 2.5));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(planArea.left() + 34.0, y - 8.0, planArea.width() - 34.0, 16.0),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1–%2: его выгоднее всего дублировать")
                             .arg(best.first)
                             .arg(best.second));
    }

    painter.restore();
}

} // namespace netrel
