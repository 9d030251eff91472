/*
 * Checks a plan's spoken description against the store: the station count, each station's position
 * in kilometres and each link's length must all match. The text is parsed with three patterns,
 * store coordinates are scaled by 0.127 km per unit, and the first mismatch is reported.
 * spokenDescription fetches the text from the plan's accessibility interface.
 */
#include "spokenplan.h"

#include <QAccessible>
#include <QRegularExpression>
#include <cmath>
#include <map>
#include <utility>

using namespace netrel;

namespace {

// Half a tenth of a kilometre, which a position said to a tenth may be off by.
constexpr double Tenth = 0.05 + 1e-9;

// Takes the decimal comma as spoken; text that is not a number reads as 0.
double number(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

} // namespace

::testing::AssertionResult spokenPlanMatches(const QString &text, const ExperimentStore &store,
                                             int e)
{
    const int n = store.StationCount[e];
    const QRegularExpression countPattern(QStringLiteral("Станций: (\\d+)\\."));
    const QRegularExpressionMatch countMatch = countPattern.match(text);
    // Only the first count sentence is read.
    if (!countMatch.hasMatch() || countMatch.captured(1).toInt() != n)
        return ::testing::AssertionFailure()
               << "no station count " << n << " in: " << text.toStdString();

    const QRegularExpression stationPattern(
        QStringLiteral("Станция (\\d+): \\(([0-9,]+); ([0-9,]+)\\) км\\."));
    int stations = 0;
    for (const QRegularExpressionMatch &m : stationPattern.globalMatch(text)) {
        const int k = m.captured(1).toInt();
        ++stations;
        // Stations must be said as 1, 2, 3 and so on, with no gaps or repeats.
        if (k != stations)
            return ::testing::AssertionFailure() << "station " << k << " out of order";
        // StationX 100 gives 12.7 km, so "12,7" passes and "12,8" fails, being off by more than
        // Tenth.
        const double x = store.StationX[e][k] * 0.127;
        const double y = store.StationY[e][k] * 0.127;
        if (std::abs(number(m.captured(2)) - x) > Tenth ||
            std::abs(number(m.captured(3)) - y) > Tenth)
            return ::testing::AssertionFailure()
                   << "station " << k << " said at " << m.captured(0).toStdString() << ", is at "
                   << x << "; " << y << " km";
    }
    if (stations != n)
        return ::testing::AssertionFailure() << stations << " stations said, " << n << " held";

    std::map<std::pair<int, int>, int> held;
    // Only pairs with i < j are held, so a link said as "3–1" has the key (3, 1) and never matches
    // the held (1, 3). Lengths are floored: stations at (0, 0) and (300, 400) lie 500 units apart,
    // 63.5 km, held as 63.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (store.AdjacencyMatrix[e][i][j] == 1)
                held[{i, j}] = static_cast<int>(
                    std::floor(std::hypot(store.StationX[e][i] - store.StationX[e][j],
                                          store.StationY[e][i] - store.StationY[e][j]) *
                               0.127));
    std::map<std::pair<int, int>, int> said;
    const QRegularExpression linkPattern(QStringLiteral("Путь (\\d+)–(\\d+): (\\d+) км\\."));
    // A pair said twice keeps its last length.
    for (const QRegularExpressionMatch &m : linkPattern.globalMatch(text))
        said[{m.captured(1).toInt(), m.captured(2).toInt()}] = m.captured(3).toInt();
    // The whole maps are compared, so a missing, extra or misnumbered link fails alike, and the
    // message lists both sides.
    if (said != held) {
        auto failure = ::testing::AssertionFailure() << "links said:";
        for (const auto &[ends, km] : said)
            failure << " " << ends.first << "-" << ends.second << "=" << km;
        failure << "; held:";
        for (const auto &[ends, km] : held)
            failure << " " << ends.first << "-" << ends.second << "=" << km;
        return failure;
    }
    return ::testing::AssertionSuccess();
}

QString spokenDescription(QObject *plan)
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(plan);
    // An object without an accessibility interface yields an empty description.
    return reader == nullptr ? QString() : reader->text(QAccessible::Description);
}
