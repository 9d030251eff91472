/*
 * Turns each exploration view's data into one paragraph for a screen reader. It uses the same
 * formatters as the drawings (fixedText, cutText, mostCutPairText, estimateSummary,
 * importanceRowText), so the numbers heard match the numbers shown. trialPlanText asks a
 * TrialReplay for one trial's link states and hop distances. estimateChartText works out the
 * axis's marked trials again through niceStep. pairMatrixText passes its cut-form figures through
 * spokenPowers so that superscript exponents are read aloud as words.
 */
#include "widgets/explorationviewtexts.h"

#include "calc/trialreplay.h"
#include "common/plural.h"
#include "widgets/coveragechart.h"
#include "widgets/explorationtext.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace netrel {

namespace {

QString pairName(int i, int j)
{
    return QStringLiteral("%1–%2").arg(i).arg(j);
}

QString namesOrNone(const QStringList &names)
{
    // An empty list is read as "нет".
    return names.isEmpty() ? QStringLiteral("нет") : names.join(QStringLiteral(", "));
}

// Powers of ten as a reader can say them: "4,0·10⁻⁴" becomes
// "4,0 × 10 в степени −4".
QString spokenPowers(const QString &text)
{
    // Matches "·10" followed by superscript digits or a superscript minus. The pattern is static,
    // so it is compiled once.
    static const QRegularExpression power(QStringLiteral("·10([⁻⁰¹²³⁴⁵⁶⁷⁸⁹]+)"));
    const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString spoken;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : power.globalMatch(text)) {
        QString exponent;
        for (const QChar c : match.captured(1)) {
            const qsizetype digit = superscripts.indexOf(c);
            // A superscript digit maps to the plain digit at its index in `superscripts`. The only
            // other character the pattern can capture, the superscript minus, becomes U+2212.
            exponent += digit >= 0 ? QChar(static_cast<char16_t>(u'0' + digit)) : QChar(0x2212);
        }
        // Copies the text between matches unchanged. Text with no match comes back as it was,
        // through the final append.
        spoken += text.mid(from, match.capturedStart() - from) +
                  QStringLiteral(" × 10 в степени ") + exponent;
        from = match.capturedEnd();
    }
    return spoken + text.mid(from);
}

QString countWords(std::int64_t n, const PluralForms &forms)
{
    return QString::fromStdString(countText(n, forms));
}

} // namespace

QString trialPlanText(const TrialPlan &plan)
{
    // Without both a store and a replay there is nothing to say.
    if (plan.store == nullptr || plan.replay == nullptr)
        return {};
    const ExperimentStore &store = *plan.store;
    const int e = plan.e;
    // Clamping keeps the loops within the matrix bounds even if the stored station count is out of
    // range.
    const int n = std::clamp(store.StationCount[e], 0, MaxStations);
    QStringList up;
    QStringList down;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (store.AvailabilityMatrix[e][i][j] >= 0.0)
                (plan.replay->linkUp(plan.trial, i, j) ? up : down) << pairName(i, j);
    QString text = QStringLiteral("Испытание %1 из %2. Исправны участки: %3. Отказали: %4.")
                       .arg(plan.trial)
                       .arg(plan.replay->trialCount())
                       .arg(namesOrNone(up), namesOrNone(down));
    // Without a valid source, only the link sentence is given.
    if (plan.source < 1 || plan.source > n)
        return text + QStringLiteral(" Источник не выбран.");
    const int rank = plan.replay->rank();
    // hopDistances must have at least n entries, indexed by station − 1. A negative entry marks a
    // station not reached within the rank, and stations are listed only for distances 1..rank.
    const std::vector<int> hops = plan.replay->hopDistances(plan.trial, plan.source);
    text += QStringLiteral(" Источник — станция %1.").arg(plan.source);
    for (int d = 1; d <= rank; ++d) {
        QStringList stations;
        for (int k = 1; k <= n; ++k)
            if (hops[static_cast<std::size_t>(k - 1)] == d)
                stations << QString::number(k);
        if (!stations.isEmpty())
            text +=
                QStringLiteral(" За %1 уч.: %2.").arg(d).arg(stations.join(QStringLiteral(", ")));
    }
    QStringList cutOff;
    for (int k = 1; k <= n; ++k)
        if (hops[static_cast<std::size_t>(k - 1)] < 0)
            cutOff << QString::number(k);
    return text +
           QStringLiteral(" Не достигнуты за %1 уч.: %2.").arg(rank).arg(namesOrNone(cutOff));
}

QString estimateChartText(const EstimateCurve &curve, char separator)
{
    const int K = static_cast<int>(curve.running.size());
    // An empty curve gives empty text.
    if (K == 0)
        return {};
    QString text = QStringLiteral("Связанные пары станций, ранг %1 (из %2 возможных).")
                       .arg(curve.rank)
                       .arg(curve.mostPairs);
    // The trials the chart's axis marks.
    const double step = std::max(1.0, niceStep(K - 1.0, 8));
    std::vector<int> marked;
    // After the first trial, the loop jumps straight to `step` and then adds `step`. For example,
    // K = 100 gives niceStep(99, 8) = 20, so the marks are 1, 20, 40, 60, 80, 100. K = 1 gives a
    // step of 1 and the single mark 1.
    for (double k = 1.0; k <= K; k = (k == 1.0 && step > 1.0) ? step : k + step)
        marked.push_back(static_cast<int>(k));
    // The last trial is always named. For example, K = 47 gives a step of 10 and marks 1, 10, 20,
    // 30, 40, then 47.
    if (marked.back() != K)
        marked.push_back(K);
    QStringList points;
    for (const int k : marked) {
        const RankAverage &at = curve.running[static_cast<std::size_t>(k - 1)];
        points << QStringLiteral("после %1 — среднее %2, интервал %3 – %4")
                      .arg(k)
                      .arg(fixedText(at.average, 4, separator), fixedText(at.low, 4, separator),
                           fixedText(at.high, 4, separator));
    }
    text += QStringLiteral(" По ходу испытаний: ") + points.join(QStringLiteral("; ")) +
            QStringLiteral(".");
    // A NaN exact value is left unsaid.
    if (std::isfinite(curve.exact))
        text += QStringLiteral(" Точное значение %1.").arg(fixedText(curve.exact, 4, separator));
    return text + QLatin1Char(' ') + estimateSummary(curve, separator) + QStringLiteral(". ") +
           estimateWidthLine(curve, separator);
}

QString importancePlanText(const ImportanceResult &result, ImportanceOrder order, char separator)
{
    // Uses the same ranking call as the list, so the spoken order follows the displayed one.
    const std::vector<ImportanceRow> rows = importanceRanking(result, order);
    QString text = order == ImportanceOrder::Duplicate
                       ? QStringLiteral("Участки по выигрышу от дублирования.")
                       : QStringLiteral("Участки по потере при отказе.");
    if (const QString best = bestDuplicateText(result); !best.isEmpty())
        text += QLatin1Char(' ') + best + QLatin1Char('.');
    for (const ImportanceRow &row : rows)
        text += QLatin1Char(' ') + importanceRowText(row, separator) + QLatin1Char('.');
    return text;
}

QString importanceListText(const std::vector<ImportanceLine> &lines)
{
    QStringList texts;
    for (const ImportanceLine &line : lines)
        texts << line.text;
    // Bold and colour are dropped; one paragraph per line.
    return texts.join(QLatin1Char('\n'));
}

QString pairMatrixText(const std::vector<std::vector<double>> &probability, int rank, PairForm form,
                       char separator)
{
    // Expects a square matrix and reads only its upper triangle, 0-based, for pairs i < j.
    const int n = static_cast<int>(probability.size());
    const bool cut = form == PairForm::Cut;
    QString text = cut ? QStringLiteral("Вероятность разрыва 1 − p пар станций: не связаны путём "
                                        "не длиннее %1 уч. ")
                                 .arg(rank) +
                             spokenPowers(mostCutPairText(probability, separator))
                       : QStringLiteral("Вероятность p того, что пара станций связана путём не "
                                        "длиннее %1 уч.")
                             .arg(rank);
    QStringList cells;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const double p =
                probability[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
            cells << pairName(i, j) + QStringLiteral(": ") +
                         (cut ? spokenPowers(cutText(std::max(0.0, 1.0 - p), separator))
                              : fixedText(p, 3, separator));
        }
    if (!cells.isEmpty())
        text += QLatin1Char(' ') + cells.join(QStringLiteral("; ")) + QLatin1Char('.');
    return text;
}

QString coverageChartText(const IntervalCoverage &coverage, char separator)
{
    const int N = static_cast<int>(coverage.intervals.size());
    if (N == 0)
        return {};
    // A multi-string arg fills the lowest markers in turn: %1 and %2 first, then %3, then %4 to
    // %6.
    QString text = QStringLiteral("Расчёт повторён %1 по %2, ранг %3. Точное значение %4. %5%6.")
                       .arg(countWords(N, {"раз", "раза", "раз"}),
                            countWords(coverage.trials, {"испытанию", "испытания", "испытаний"}))
                       .arg(coverage.rank)
                       .arg(fixedText(coverage.exact, 4, separator), coverageLine(coverage),
                            coverage.stopped ? QStringLiteral(" (остановлено)") : QString());
    QStringList intervals;
    for (int i = 1; i <= N; ++i) {
        const RankAverage &interval = coverage.intervals[static_cast<std::size_t>(i - 1)];
        // An interval holds the exact value when it lies within both ends inclusive. An interval
        // that misses it is flagged "не содержит".
        const bool holds = interval.low <= coverage.exact && coverage.exact <= interval.high;
        intervals << QStringLiteral("%1) %2 – %3%4")
                         .arg(i)
                         .arg(fixedText(interval.low, 4, separator),
                              fixedText(interval.high, 4, separator),
                              holds ? QString() : QStringLiteral(", не содержит"));
    }
    return text + QStringLiteral(" Интервалы: ") + intervals.join(QStringLiteral("; ")) +
           QLatin1Char('.');
}

} // namespace netrel
