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

} // namespace

std::vector<ImportanceRow> importanceRanking(const ImportanceResult &result)
{
    std::vector<ImportanceRow> rows;
    for (const LinkImportance &link : result.links)
        rows.push_back({link.i, link.j, result.exact - link.without, link.perfect - result.exact});
    std::stable_sort(rows.begin(), rows.end(), [](const ImportanceRow &a, const ImportanceRow &b) {
        if (a.loss != b.loss)
            return a.loss > b.loss;
        return a.gain > b.gain;
    });
    return rows;
}

QString importanceRowText(const ImportanceRow &row, char separator)
{
    return QStringLiteral("%1–%2: −%3 без него, +%4 при Кгот. = 1")
        .arg(row.i)
        .arg(row.j)
        .arg(amountText(row.loss, 4, separator), amountText(row.gain, 4, separator));
}

void paintImportancePlan(QPainter &painter, const QRectF &area, const ExperimentStore &store, int e,
                         int rank, const ImportanceResult &result, char separator)
{
    const std::vector<ImportanceRow> rows = importanceRanking(result);
    double most = 0.0;
    for (const ImportanceRow &row : rows)
        most = std::max(most, row.loss);
    // Below this every link is as good as any other: drawn alike.
    constexpr double Negligible = 1e-3;
    const bool alike = most < Negligible;

    painter.save();
    QFont font = painter.font();
    font.setBold(false);
    font.setPixelSize(11);
    painter.setFont(font);

    const double listWidth = std::min(270.0, area.width() * 0.42);
    const QRectF planArea = area.adjusted(0, 0, -listWidth - 8.0, 0);
    const PlanFit fit(planArea);
    fit.paintGround(painter);

    // Links first, their labels over them, stations last.
    for (const ImportanceRow &row : rows) {
        if (!PlanFit::placed(store, e, row.i) || !PlanFit::placed(store, e, row.j))
            continue;
        const double share = alike ? 0.0 : std::max(0.0, row.loss) / most;
        painter.setPen(QPen(lossColour(share), 1.0 + 7.0 * share * std::max(0.5, fit.scale()),
                            Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(fit.station(store, e, row.i), fit.station(store, e, row.j));
    }
    const QFontMetricsF metrics(font);
    // A dense plan labels only its most important links; the list has all.
    // Links that all carry next to nothing are labelled by the list's note.
    const std::size_t labelled = alike ? 0 : rows.size() > 15 ? 10 : rows.size();
    for (std::size_t k = 0; k < labelled; ++k) {
        const ImportanceRow &row = rows[k];
        if (!PlanFit::placed(store, e, row.i) || !PlanFit::placed(store, e, row.j))
            continue;
        const QPointF middle = (fit.station(store, e, row.i) + fit.station(store, e, row.j)) / 2.0;
        const QString label = amountText(row.loss, 2, separator);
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
    line(QStringLiteral("Участки от самого важного: на сколько пар меньше без участка и "
                        "на сколько больше, будь он абсолютно надёжным"),
         false, QColor(0x40, 0x40, 0x40));
    if (alike)
        line(QStringLiteral("Отказ любого одного участка почти не меняет число связанных пар: "
                            "у сети большой запас обходных путей."),
             false, QColor(0x00, 0x60, 0x00));
    y += 2.0;
    int shown = 0;
    for (const ImportanceRow &row : rows) {
        if (!line(QStringLiteral("%1. ").arg(shown + 1) + importanceRowText(row, separator),
                  shown == 0, shown == 0 ? QColor(0x90, 0x00, 0x00) : Qt::black))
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
