/*
 * Ranks a network's links by what each does to the exact expected number of connected pairs, turns
 * the ranking into text and draws it on view 3's plan. importanceRanking builds one row per link
 * from an ImportanceResult and sorts it by the chosen order, breaking near-ties by the second
 * figure and then by station numbers. leadingRows and bestDuplicates take the leading run of that
 * ranking, and the text and painting functions read these. Figures under NoEffect count as no
 * effect, so rounding noise neither reorders links nor shows as a signed zero. paintImportancePlan
 * ranks again on each call and restores the painter's state when it ends.
 */
#include "widgets/importanceplan.h"

#include "widgets/explorationtext.h"
#include "widgets/planfit.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <iterator>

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

// Folds figures under NoEffect to exactly zero before they are compared, so that, say, 3e-7 and
// −2e-7 both sort as 0 and tie instead of splitting two links that are equally useless.
double shownEffect(double value)
{
    return std::abs(value) < NoEffect ? 0.0 : value;
}

// Sorts [from, to) from the largest figure down and hands each run of
// figures equal but for noise to `within`, which orders it further; a run
// is all that are equal to its largest.
template <typename Iterator, typename Figure, typename Within>
void orderByFigure(Iterator from, Iterator to, Figure figure, Within within)
{
    std::stable_sort(from, to, [&](const auto &a, const auto &b) { return figure(a) > figure(b); });
    while (from != to) {
        Iterator end = std::next(from);
        // Each row is compared with the run's first row rather than with the row before it, so a
        // chain of small steps still ends the run.
        while (end != to && equalButForNoise(figure(*end), figure(*from)))
            ++end;
        within(from, end);
        from = end;
    }
}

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
    // In the Duplicate order the duplicating gain leads and the loss breaks its ties; in the Loss
    // order the loss leads and the gain were the link perfect breaks them.
    const bool byDuplicate = order == ImportanceOrder::Duplicate;
    const auto first = [byDuplicate](const ImportanceRow &row) {
        return shownEffect(byDuplicate ? row.duplicate : row.loss);
    };
    const auto then = [byDuplicate](const ImportanceRow &row) {
        return shownEffect(byDuplicate ? row.loss : row.gain);
    };
    // Links equal but for the exact calculation's rounding noise tie, so
    // that they stay in station order.
    using Rows = std::vector<ImportanceRow>::iterator;
    // Three levels: runs of the first figure, inside each the runs of the second, inside those the
    // station pair. Example in the Loss order: links 2–4 and 1–3 that both lose 0.5000 and gain
    // 0.1000 end up 1–3 before 2–4.
    orderByFigure(rows.begin(), rows.end(), first, [&](Rows from, Rows to) {
        orderByFigure(from, to, then, [](Rows a, Rows b) {
            std::sort(a, b, [](const ImportanceRow &x, const ImportanceRow &y) {
                return std::make_pair(x.i, x.j) < std::make_pair(y.i, y.j);
            });
        });
    });
    return rows;
}

std::size_t leadingRows(const std::vector<ImportanceRow> &rows, ImportanceOrder order)
{
    // A leader with no effect leads nothing, so no row is highlighted and bestDuplicates returns
    // none.
    if (!leadStandsOut(rows, order))
        return 0;
    const double lead = orderedValue(rows.front(), order);
    std::size_t count = 1;
    while (count < rows.size() && equalButForNoise(orderedValue(rows[count], order), lead))
        ++count;
    return count;
}

double orderedValue(const ImportanceRow &row, ImportanceOrder order)
{
    return order == ImportanceOrder::Duplicate ? row.duplicate : row.loss;
}

QString effectText(double value, QChar sign, int decimals, char separator)
{
    // Written as a negated comparison so that a NaN also reads as "0" instead of reaching
    // amountText.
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
    // Checked against NoEffect, not ImportanceNegligible: a leader of 0.0005 is still highlighted
    // although the plan then draws every link alike.
    return !rows.empty() && orderedValue(rows.front(), order) >= NoEffect;
}

std::vector<std::pair<int, int>> bestDuplicates(const ImportanceResult &result)
{
    // Always ranked by the duplicating gain, whatever order the view shows, so the blue links and
    // the legend stay the same when the order changes.
    const std::vector<ImportanceRow> rows = importanceRanking(result, ImportanceOrder::Duplicate);
    std::vector<std::pair<int, int>> best;
    for (std::size_t k = 0; k < leadingRows(rows, ImportanceOrder::Duplicate); ++k)
        best.emplace_back(rows[k].i, rows[k].j);
    return best;
}

QString bestDuplicateText(const ImportanceResult &result)
{
    const std::vector<std::pair<int, int>> best = bestDuplicates(result);
    QStringList names;
    for (const auto &[i, j] : best)
        names.push_back(QStringLiteral("%1–%2").arg(i).arg(j));
    if (names.empty())
        return {};
    if (names.size() == 1)
        return names.front() + QStringLiteral(": его выгоднее всего дублировать");
    return listedNames(names) + QStringLiteral(": их выгоднее всего дублировать (равны)");
}

void paintImportancePlan(QPainter &painter, const QRectF &area, const ExperimentStore &store, int e,
                         const ImportanceResult &result, ImportanceOrder order, char separator)
{
    const std::vector<ImportanceRow> rows = importanceRanking(result, order);
    const std::vector<std::pair<int, int>> best = bestDuplicates(result);
    const bool byDuplicate = order == ImportanceOrder::Duplicate;
    double most = 0.0;
    for (const ImportanceRow &row : rows)
        most = std::max(most, orderedValue(row, order));
    // Under ImportanceNegligible the differences are too small to show, and dividing by a `most`
    // of 0 is avoided as well.
    const bool alike = most < ImportanceNegligible;

    painter.save();
    const QFont font = viewFont(painter.font());
    painter.setFont(font);

    const double legendHeight = best.empty() ? 0.0 : 18.0;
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
        // Negative figures count as a share of 0. Example: most 2.0 and a row at 1.0 give a share
        // of 0.5, and with a fit scale of 1 a width of 1 + 7 × 0.5 × 1 = 4.5; a scale under 0.5
        // counts as 0.5.
        const double share = alike ? 0.0 : std::max(0.0, orderedValue(row, order)) / most;
        const double width = 1.0 + 7.0 * share * std::max(0.5, fit.scale());
        const QPointF from = fit.station(store, e, row.i);
        const QPointF to = fit.station(store, e, row.j);
        if (std::find(best.begin(), best.end(), std::make_pair(row.i, row.j)) != best.end()) {
            // Two blue lines side by side: the second link it deserves.
            const QPointF along = to - from;
            const double length = std::hypot(along.x(), along.y());
            // A perpendicular of length width / 2 + 2, so the two blue lines sit on either side of
            // where the single line would run; a link whose stations coincide gets no offset and
            // its two lines overlap.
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
    // Stations come last so that their circles cover the line ends; the count is clamped to
    // 0…MaxStations so a stored count outside that range neither skips nor overruns.
    const int n = std::clamp(store.StationCount[e], 0, MaxStations);
    for (int k = 1; k <= n; ++k)
        if (PlanFit::placed(store, e, k))
            fit.paintStation(painter, store, e, k, Qt::white, QColor(0x00, 0x00, 0xA0));
    if (!best.empty()) {
        const double y = planArea.bottom() + 9.0;
        painter.setPen(QPen(duplicateColour(), 2.0));
        painter.drawLine(QPointF(planArea.left() + 4.0, y - 2.5),
                         QPointF(planArea.left() + 28.0, y - 2.5));
        painter.drawLine(QPointF(planArea.left() + 4.0, y + 2.5),
                         QPointF(planArea.left() + 28.0, y + 2.5));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(planArea.left() + 34.0, y - 8.0, planArea.width() - 34.0, 16.0),
                         Qt::AlignLeft | Qt::AlignVCenter, bestDuplicateText(result));
    }

    painter.restore();
}

} // namespace netrel
