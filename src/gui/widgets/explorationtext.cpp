/*
 * Supplies the text helpers shared by the exploration views: fixed-width and small-amount number
 * formatting, a noise-tolerant equality test, Russian name lists, axis steps, the calculation
 * caption, and the check of whether an experiment can be explored. fixedText is the base
 * formatter, and amountText falls back to it. Both explorationBlocker overloads bound-check e
 * first, then pass a station count to blockerFor. blockerFor runs its tests in a fixed order and
 * returns the first message that applies.
 */
#include "widgets/explorationtext.h"

#include "common/numbertext.h"
#include "common/plural.h"
#include "common/rounding.h"
#include "model/experimentstore.h"

#include <algorithm>
#include <cmath>

namespace netrel {

namespace {

// Reads only the upper triangle i < j. An entry below zero, such as the -1 that blockerFor accepts
// as "no link", is not counted as a link.
bool hasLink(const ExperimentStore &store, int e, int n)
{
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (store.AvailabilityMatrix[e][i][j] >= 0.0)
                return true;
    return false;
}

// Experiment e's blocker when its network has n stations.
QString blockerFor(const ExperimentStore &store, int e, int n)
{
    // The order matters. The matrix scans further down run only after n is known to lie in
    // 2..MaxStations, so they read indexes 1..n and no further.
    if (!store.Performed[e])
        return QStringLiteral("Опыт N%1 ещё не рассчитан: задайте Кгот., число испытаний и ранг "
                              "пути, нажмите «Расcчитать» и откройте исследование снова.")
            .arg(e);
    if (n < 2)
        return QStringLiteral("В опыте N%1 %2: пар станций нет, исследовать нечего. Добавьте "
                              "станции и участки в редакторе плана и рассчитайте опыт.")
            .arg(e)
            .arg(n <= 0 ? QStringLiteral("нет станций") : QStringLiteral("одна станция"));
    if (n > MaxStations)
        return QStringLiteral("В опыте N%1 больше %2: такой план программа не считает.")
            .arg(e)
            .arg(QString::fromStdString(countText(MaxStations, {"станции", "станций", "станций"})));
    if (!hasLink(store, e, n))
        return QStringLiteral("В опыте N%1 нет ни одного участка: ни одна пара станций не "
                              "связана, исследовать нечего. Соедините станции в редакторе плана "
                              "и рассчитайте опыт.")
            .arg(e);
    const int R = store.PathRank[e];
    if (R < 1 || R > MaxRanks)
        return QStringLiteral("Опыт N%1 рассчитан с рангом пути %2: пары не подсчитывались. "
                              "Задайте ранг пути от 1 до %3 и рассчитайте опыт.")
            .arg(e)
            .arg(R)
            .arg(n - 1);
    const int K = store.TrialCount[e];
    if (K < 1 || K > MaxTrials)
        return QStringLiteral("Опыт N%1 рассчитан с числом испытаний %2: задайте от 1 до %3 и "
                              "рассчитайте опыт.")
            .arg(e)
            .arg(K)
            .arg(MaxTrials);
    // Each entry must be exactly -1 (no link) or lie within [0, 1]. The negated range test also
    // catches NaN, because every comparison with NaN is false.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const double p = store.AvailabilityMatrix[e][i][j];
            if (p != -1.0 && !(p >= 0.0 && p <= 1.0))
                return QStringLiteral("Коэффициент готовности участка %1–%2 в опыте N%3 "
                                      "повреждён: рассчитайте опыт заново.")
                    .arg(i)
                    .arg(j)
                    .arg(e);
        }
    // An empty string means the experiment can be explored.
    return {};
}

} // namespace

// Scales by 10^decimals, rounds half to even, scales back and formats through floatText, then pads
// with zeros. For example, 2.5 with decimals 4 gives "2,5", which has 1 digit after the separator,
// so three zeros are appended to make "2,5000". Non-finite input becomes a dash.
QString fixedText(double value, int decimals, char separator)
{
    if (!std::isfinite(value))
        return QStringLiteral("—");
    const double scale = std::pow(10.0, decimals);
    std::string digits = floatText(roundHalfEven(value * scale) / scale, separator);
    // A small negative value that rounds to zero is written as 0, not -0.
    if (digits == "-0")
        digits = "0";
    if (decimals <= 0)
        return QString::fromStdString(digits);
    const auto point = digits.find(separator);
    std::size_t present = 0;
    // An integer result has no separator yet, so one is added before the zeros.
    if (point == std::string::npos)
        digits += separator;
    else
        present = digits.size() - point - 1;
    if (present < static_cast<std::size_t>(decimals))
        digits.append(static_cast<std::size_t>(decimals) - present, '0');
    return QString::fromStdString(digits);
}

QString amountText(double value, int decimals, char separator)
{
    if (!std::isfinite(value))
        return fixedText(value, decimals, separator);
    value = std::max(0.0, value);
    // Below a millionth of a pair the digits are rounding noise of the exact
    // calculation, not an effect.
    constexpr double Noise = 1e-6;
    // Values at or above 10^(1-decimals) already show two significant digits; with 4 decimals that
    // threshold is 0.001. For example, 0.00003 lies below it: log10 is about -4.52, the floor is
    // -5, so places = 6 and the text is "0,000030".
    if (value < Noise || value >= std::pow(10.0, 1 - decimals))
        return fixedText(value, decimals, separator);
    const int places = std::min(15, 1 - static_cast<int>(std::floor(std::log10(value))));
    return fixedText(value, std::max(decimals, places), separator);
}

bool equalButForNoise(double a, double b)
{
    // The tolerance grows with the larger magnitude, and the absolute term lets figures near zero
    // compare equal. For example, 100 and 100.00000005 differ by 5e-8, which is within 1e-7 +
    // 1e-12, so they count as equal.
    return std::abs(a - b) <= RelativeNoise * std::max(std::abs(a), std::abs(b)) + AbsoluteNoise;
}

QString listedNames(const QStringList &names)
{
    constexpr qsizetype Shown = 3;
    // An empty list gives an empty string, and a single name is returned as it is.
    if (names.size() <= 1)
        return names.join(QString());
    // Five or more names: for example, five give the first three, then "и ещё 2".
    if (names.size() > Shown + 1)
        return names.first(Shown).join(QStringLiteral(", ")) +
               QStringLiteral(" и ещё %1").arg(names.size() - Shown);
    return names.first(names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" и ") +
           names.last();
}

double niceStep(double span, int count)
{
    // A span that is zero, negative or NaN gives a step of 1.
    if (!(span > 0.0))
        return 1.0;
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // For example, span 37 with count 8 gives raw 4.625 and power 1; the first m with raw ≤
    // m·power is 5, so the step is 5.
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power)
            return m * power;
    return 10.0 * power;
}

QString calculationCaption(int e, double coefficient, int trials, int rank, char separator)
{
    // The coefficient is compared exactly with the UnknownCoefficient value.
    const QString q = coefficient == UnknownCoefficient
                          ? QStringLiteral("не записан")
                          : QString::fromStdString(floatText(coefficient, separator));
    return QStringLiteral("Опыт N%1: Кгот. %2, испытаний %3, ранг пути %4")
        .arg(e)
        .arg(q)
        .arg(trials)
        .arg(rank);
}

QString explorationBlocker(const ExperimentStore &store, int e)
{
    // An e outside 1..ExperimentCount is refused before any array is indexed by it.
    if (e < 1 || e > ExperimentCount)
        return QStringLiteral("Опыт не выбран.");
    return blockerFor(store, e, store.StationCount[e]);
}

QString explorationBlocker(const ExperimentStore &store, int e, const NetworkPlan &network)
{
    if (e < 1 || e > ExperimentCount)
        return QStringLiteral("Опыт не выбран.");
    // Takes the station count from the given network instead of the store; every other test still
    // reads the store's entries for e.
    return blockerFor(store, e, network.stationCount);
}

QString planChangedNote()
{
    return QStringLiteral("План изменён после расчёта: показан рассчитанный план. Нажмите "
                          "«Расcчитать», чтобы исследовать новый.");
}

QFont viewFont(const QFont &base, int pixels)
{
    // Works on a copy, so the caller's font stays unchanged.
    QFont font = base;
    font.setBold(false);
    font.setPixelSize(pixels);
    return font;
}

} // namespace netrel
