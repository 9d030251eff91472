/*
 * Builds the screen-reader text of the current experiment's plan, together with the distance
 * helpers it uses. planText puts the editing state first when one is given. It then gives the
 * station count and each station's position, and then the number of links followed by each link
 * with its length in whole kilometres.
 */
#include "widgets/plantext.h"

#include "common/numbertext.h"

#include <QStringList>
#include <cmath>

namespace netrel {

QString kilometreText(int pixels, char separator)
{
    // pixels·KmPerPixel is rounded to tenths of a kilometre before floatText formats it.
    const double tenths = std::round(pixels * KmPerPixel * 10.0);
    return QString::fromStdString(floatText(tenths / 10.0, separator));
}

int linkKilometres(const ExperimentStore &store, int e, int i, int j)
{
    const std::int32_t dx = store.StationX[e][i] - store.StationX[e][j];
    const std::int32_t dy = store.StationY[e][i] - store.StationY[e][j];
    // The Euclidean pixel distance times KmPerPixel is truncated toward zero, not rounded. For
    // example, dx 3 and dy 4 give 5 pixels, and any fraction of 5·KmPerPixel is dropped.
    return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)) * KmPerPixel);
}

namespace {

// (x; y) with the decimal comma free to stand inside the numbers.
QString positionText(QPoint p, char separator)
{
    return QStringLiteral("(%1; %2) км")
        .arg(kilometreText(p.x(), separator), kilometreText(p.y(), separator));
}

QString editingText(const ExperimentStore &store, const PlanEditing &editing, char separator)
{
    const int e = store.CurrentExperiment;
    QStringList parts;
    parts << (editing.stationMode ? QStringLiteral("Режим станций.")
                                  : QStringLiteral("Режим соединительных путей."));
    QString cross = QStringLiteral("Крестик: %1").arg(positionText(editing.cross, separator));
    // hitStation tells whether the cross stands on a station; if it does, that station is named.
    const int hit = hitStation(store, e, editing.cross.x(), editing.cross.y());
    if (hit != 0)
        cross += QStringLiteral(", на станции %1").arg(hit);
    parts << cross + QLatin1Char('.');
    if (editing.typed != 0)
        parts << QStringLiteral("Набран номер %1.").arg(editing.typed);
    // A station being moved is told only in station mode, and a link's first end only in link
    // mode.
    if (editing.stationMode && editing.picks.moving != 0)
        parts << QStringLiteral("Переносится станция %1.").arg(editing.picks.moving);
    if (!editing.stationMode && editing.picks.linkStart != 0)
        parts << QStringLiteral("Выбрана первая станция %1.").arg(editing.picks.linkStart);
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString planText(const ExperimentStore &store, const std::optional<PlanEditing> &editing,
                 char separator)
{
    const int e = store.CurrentExperiment;
    const int n = store.StationCount[e];
    QStringList parts;
    if (editing)
        parts << editingText(store, *editing, separator);

    parts << QStringLiteral("Станций: %1.").arg(n);
    // Every station 1..n is listed, an unplaced one with whatever position the store holds for it.
    for (int k = 1; k <= n; ++k)
        parts << QStringLiteral("Станция %1: %2.")
                     .arg(k)
                     .arg(positionText({store.StationX[e][k], store.StationY[e][k]}, separator));

    QStringList links;
    // Only pairs with i < j are read, so each pair is told at most once.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (store.AdjacencyMatrix[e][i][j] == 1)
                links << QStringLiteral("Путь %1–%2: %3 км.")
                             .arg(i)
                             .arg(j)
                             .arg(linkKilometres(store, e, i, j));
    // The count comes before the links it counts.
    parts << QStringLiteral("Соединительных путей: %1.").arg(links.size());
    parts << links;
    return parts.join(QLatin1Char(' '));
}

} // namespace netrel
