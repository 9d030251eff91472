/*
 * Builds the texts beside view 1's plan from a TrialReplay: the running means of every rank, the
 * line for the current trial, and the chosen station's matrix rows. Each function reads the replay
 * for trial k at the replay's rank. The sums behind the means come from the caller, which adds
 * each trial's counts as it steps.
 */
#include "windows/explorationtrialtext.h"

#include "calc/trialreplay.h"
#include "common/plural.h"
#include "widgets/explorationtext.h"

#include <QStringList>
#include <vector>

namespace netrel {

QString meansText(const std::vector<long long> &sums, int k, int K, char separator)
{
    QString means =
        QStringLiteral("Средние числа связанных пар за %1:")
            .arg(QString::fromStdString(countText(k, {"испытание", "испытания", "испытаний"})));
    // A k below 1 skips the ranks and avoids dividing by zero. Example: a rank-1 sum of 150 over k
    // = 4 trials gives 37.5, passed to fixedText with 4 and the separator.
    for (std::size_t r = 1; r <= sums.size() && k >= 1; ++r)
        means += QStringLiteral("\nранг %1: %2")
                     .arg(r)
                     .arg(fixedText(static_cast<double>(sums[r - 1]) / k, 4, separator));
    if (k == K)
        means += QStringLiteral("\n\nВсе испытания показаны: это числа окна «Выполнение работы».");
    return means;
}

QString trialLineText(const TrialReplay &replay, int k)
{
    const int n = replay.stationCount();
    const int R = replay.rank();
    // n * (n - 1) counts ordered pairs, each direction separately: 7 stations give 42.
    return QStringLiteral("Испытание %1 из %2: связано пар в пределах ранга %3 — %4 из %5")
        .arg(k)
        .arg(replay.trialCount())
        .arg(R)
        .arg(replay.connectedPairs(k, R))
        .arg(n * (n - 1));
}

QString sourceRowsText(const TrialReplay &replay, int k, int source)
{
    const int n = replay.stationCount();
    const int R = replay.rank();
    // A source of 0, meaning no station chosen, brings the hint instead of rows.
    if (source < 1 || source > n)
        return QStringLiteral("Щёлкните станцию на плане: здесь появятся её строки матриц "
                              "«После испытаний» и «Возведённая в ранг».");
    // The tables hold 1 on the diagonal: a station reaches itself.
    QStringList trialRow;
    QStringList rankRow;
    const std::vector<int> hops = replay.hopDistances(k, source);
    int reached = 0;
    for (int j = 1; j <= n; ++j) {
        trialRow << ((j == source || replay.linkUp(k, source, j)) ? QStringLiteral("1")
                                                                  : QStringLiteral("0"));
        // A non-negative hop distance marks a station reached within the rank. The source itself
        // is written as 1 but is not counted in reached.
        const bool within = hops[static_cast<std::size_t>(j - 1)] >= 0;
        rankRow << (within ? QStringLiteral("1") : QStringLiteral("0"));
        if (within && j != source)
            ++reached;
    }
    return QStringLiteral("Станция %1, испытание %2.\n"
                          "Её строка матрицы «После испытаний»:\n%3\n"
                          "Её строка матрицы, возведённой в ранг %4:\n%5\n"
                          "Станций, достижимых из неё не более чем за %4 уч.: %6. Сумма таких "
                          "чисел по всем строкам — %7: "
                          "это «Кол-во связей» ранга %4 в этом испытании.")
        .arg(source)
        .arg(k)
        .arg(trialRow.join(QLatin1Char(' ')))
        .arg(R)
        .arg(rankRow.join(QLatin1Char(' ')))
        .arg(reached)
        .arg(replay.connectedPairs(k, R));
}

} // namespace netrel
