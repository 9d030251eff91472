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

// The double line of the link most worth duplicating.
const QColor DuplicateColour(0x00, 0x50, 0xC8);

} // namespace

std::vector<ImportanceRow> importanceRanking(const ImportanceResult &result, ImportanceOrder order)
{
    std::vector<ImportanceRow> rows;
    for (const LinkImportance &link : result.links)
        rows.push_back({link.i, link.j, result.exact - link.without, link.perfect - result.exact,
                        link.duplicate});
    std::stable_sort(rows.begin(), rows.end(),
                     [order](const ImportanceRow &a, const ImportanceRow &b) {
                         if (order == ImportanceOrder::Duplicate) {
                             if (a.duplicate != b.duplicate)
                                 return a.duplicate > b.duplicate;
                             return a.loss > b.loss;
                         }
                         if (a.loss != b.loss)
                             return a.loss > b.loss;
                         return a.gain > b.gain;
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
                         int rank, const ImportanceResult &result, ImportanceOrder order,
                         char separator)
{
    const std::vector<ImportanceRow> rows = importanceRanking(result, order);
    const std::pair<int, int> best = bestDuplicate(result);
    const bool byDuplicate = order == ImportanceOrder::Duplicate;
    double most = 0.0;
    for (const ImportanceRow &row : rows)
        most = std::max(most, orderedValue(row, order));
    // Below this every link is as good as any other: drawn alike.
    constexpr double Negligible = 1e-3;
    const bool alike = most < Negligible;

    painter.save();
    QFont font = painter.font();
    font.setBold(false);
    font.setPixelSize(11);
    painter.setFont(font);

    const double listWidth = std::min(270.0, area.width() * 0.42);
    const double legendHeight = best.first != 0 ? 18.0 : 0.0;
    const QRectF planArea = area.adjusted(0, 0, -listWidth - 8.0, -legendHeight);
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
                QPen(DuplicateColour, std::max(2.0, width / 2.0), Qt::SolidLine, Qt::RoundCap));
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
        painter.setPen(QPen(DuplicateColour, 2.0));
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

    // The list.
    const QRectF list(area.right() - listWidth, area.top(), listWidth, area.height());
    double y = list.top();
    const auto line = [&](const QString &text, bool bold, const QColor &colour) {
        QFont f = font;
        f.setBold(bold);
        painter.setFont(f);
        painter.setPen(colour);
        const QRectF box(list.left(), y, list.width(), 1000.0);
        const QRectF used =
            painter.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        // The last line stays free for "… и ещё".
        if (used.bottom() > list.bottom() - 16.0)
            return false;
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        y = used.bottom() + 2.0;
        return true;
    };
    line(QStringLiteral("Ожидаемое число связанных пар (ранг %1): %2")
             .arg(rank)
             .arg(fixedText(result.exact, 4, separator)),
         true, Qt::black);
    line(byDuplicate ? QStringLiteral("Участки по выигрышу от дублирования: на сколько пар "
                                      "больше, если рядом проложить второй такой же участок")
                     : QStringLiteral("Участки по потере: на сколько пар меньше, если участок "
                                      "отключить навсегда"),
         false, QColor(0x40, 0x40, 0x40));
    // Nothing to choose between: no line stands out.
    const bool noEffect = !leadStandsOut(rows, order);
    if (alike) {
        const QString note =
            byDuplicate ? (noEffect ? QStringLiteral("Второй участок рядом с любым из участков не "
                                                     "прибавит связанных пар: участки не "
                                                     "отказывают или у сети большой запас "
                                                     "обходных путей.")
                                    : QStringLiteral("Второй участок рядом с любым из участков "
                                                     "почти не прибавит связанных пар."))
            : noEffect  ? QStringLiteral("Отказ любого одного участка не меняет число связанных "
                                          "пар: у сети большой запас обходных путей.")
                        : QStringLiteral("Отказ любого одного участка почти не меняет число "
                                          "связанных пар: у сети большой запас обходных путей.");
        line(note, false, QColor(0x00, 0x60, 0x00));
    }
    y += 2.0;
    int shown = 0;
    for (const ImportanceRow &row : rows) {
        const bool first = shown == 0 && !noEffect;
        if (!line(QStringLiteral("%1. ").arg(shown + 1) + importanceRowText(row, separator), first,
                  first ? (byDuplicate ? DuplicateColour : QColor(0x90, 0x00, 0x00)) : Qt::black))
            break;
        ++shown;
    }
    if (shown < static_cast<int>(rows.size())) {
        painter.setFont(font);
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.drawText(QRectF(list.left(), list.bottom() - 14.0, list.width(), 14.0),
                         Qt::AlignLeft, QStringLiteral("… и ещё %1").arg(rows.size() - shown));
    }
    painter.restore();
}

} // namespace netrel
