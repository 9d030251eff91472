/*
 * Recalculates each experiment of a loaded work file from its own records and checks that every
 * stored result comes out bit for bit. verifyWork first asks missingRecords whether each
 * experiment has the inputs it needs, then runs checkExperiment on each. An experiment never
 * calculated must hold nothing beyond a fresh store. A calculated one is redone on a Recalculation
 * store built from its recorded network and compared in full; then its series is replayed from the
 * recorded steps, or its points are redone from their own inputs. The first mismatch is thrown as
 * Difference, and a case that cannot be redone as Unverifiable.
 */
#include "verify.h"

#include "calc/calculation.h"
#include "calc/uniformrandom.h"
#include "common/numbertext.h"
#include "model/calculatednetwork.h"
#include "model/workfiletext.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace netrel {

namespace {

// The first difference found; thrown to end the comparison there.
struct Difference
{
    std::string text;
};

// A point made on a network the file does not hold cannot be made again.
struct Unverifiable
{
    std::string text;
};

// to_chars without a format gives the shortest text that reads back as the same double, so values
// that differ only in a low bit still print differently.
std::string shortest(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Integers and other non-double types go through std::to_string; for a double argument the
// non-template overload above is chosen.
template <typename T> std::string shortest(T value)
{
    return std::to_string(value);
}

// Doubles are compared by bit pattern rather than ==, so 0.0 and -0.0 differ and a NaN matches an
// identical NaN; e is used only in the message.
template <typename T> void compare(int e, const std::string &what, T stored, T recalculated)
{
    bool same = false;
    if constexpr (std::is_same_v<T, double>)
        same = std::bit_cast<std::uint64_t>(stored) == std::bit_cast<std::uint64_t>(recalculated);
    else
        same = stored == recalculated;
    // Throwing stops the whole check of the work at the first difference, and verifyWork catches
    // it.
    if (!same)
        throw Difference{"опыт " + std::to_string(e) + ", " + what + ": записано " +
                         shortest(stored) + ", пересчитано " + shortest(recalculated)};
}

// What a calculation needs besides the network.
struct Inputs
{
    double q;
    int K;
    int R;
    std::uint64_t seed;
};

// A store that holds experiment e's calculated network as its plan and is
// calculated again and again, its series emptied before each run.
class Recalculation
{
public:
    // Copies only the recorded calculated network of e (station count, coordinates and adjacency)
    // into a fresh store as its plan; everything else starts empty, so every compared number comes
    // from the recalculation.
    Recalculation(const ExperimentStore &stored, int e)
        : m_store(std::make_unique<ExperimentStore>()), m_e(e)
    {
        m_store->StationCount[e] = stored.CalculatedNetwork[e].stationCount;
        m_store->StationX[e] = stored.CalculatedNetwork[e].x;
        m_store->StationY[e] = stored.CalculatedNetwork[e].y;
        m_store->AdjacencyMatrix[e] = stored.CalculatedNetwork[e].adjacency;
    }

    // The whole calculation, averages included.
    const ExperimentStore &full(const Inputs &in)
    {
        // The steps run in this order on every call; prepare reseeds the generator, so a run
        // depends only on its inputs, not on earlier runs on the same generator.
        prepare(in);
        runTrials(*m_store, m_e, m_random);
        keepRankAverages(*m_store, m_e);
        finishCalculation(*m_store, m_e);
        return *m_store;
    }

    // A point's percentages need no averages.
    const ExperimentStore &point(const Inputs &in)
    {
        // Same as full but without keepRankAverages, which checkPointsByOwnInputs does not
        // compare.
        prepare(in);
        runTrials(*m_store, m_e, m_random);
        finishCalculation(*m_store, m_e);
        return *m_store;
    }

    // The series made again from nothing by its calculations in order.
    const ExperimentStore &series(const std::vector<SeriesStep> &steps, const std::string &where)
    {
        // The series is rebuilt from empty, and every calculation step must carry the mark of the
        // network this store was built from.
        clearSeries(*m_store, m_e);
        const std::uint64_t mark = calculatedNetworkMark(*m_store, m_e);
        int number = 0;
        for (const SeriesStep &step : steps) {
            // Reopening clears the slots above the current point count, as the saved file would
            // have dropped them, so later steps see the same state.
            if (step.kind == SeriesStep::Reopened) {
                // A file keeps no slots above the count.
                for (int p = m_store->PointCount[m_e] + 1; p <= MaxPoints; ++p)
                    clearPoint(p);
                continue;
            }
            // Only calculation steps are numbered in messages; reopen steps do not count.
            ++number;
            const std::string which = where + "расчёт серии " + std::to_string(number) +
                                      " (Кгот. " + floatText(step.coefficient, ',') + ")";
            if (step.network != mark)
                throw Unverifiable{which + ": сделан на другой сети, чем последний расчёт (план "
                                           "менялся при открытом редакторе)"};
            // A step the program would have refused is reported as a difference, not as
            // unverifiable.
            if (!seriesHasRoomFor(*m_store, m_e, step.coefficient))
                throw Difference{which + ": в серии уже " + std::to_string(MaxPoints) +
                                 " точек, такой расчёт программа не делает"};
            // Each step runs with its own recorded seed, coefficient, trials and rank.
            m_random.setFixedSeed(step.seed);
            prepareCalculation(*m_store, m_e, step.coefficient, step.trials, step.rank, m_random);
            runTrials(*m_store, m_e, m_random);
            finishCalculation(*m_store, m_e);
        }
        return *m_store;
    }

private:
    // Resets every field of slot p to its empty value.
    void clearPoint(int p)
    {
        ExperimentStore &s = *m_store;
        s.PointCoefficient[m_e][p] = 0.0;
        s.PointPercent[m_e][p].fill(0.0);
        s.PointInputs[m_e][p].trials = 0;
        s.PointInputs[m_e][p].rank = 0;
        s.PointInputs[m_e][p].seed = 0;
        s.PointInputs[m_e][p].network = 0;
        s.PointInputs[m_e][p].ownRanks = 0;
        s.PointInputs[m_e][p].known = false;
    }

    void prepare(const Inputs &in)
    {
        // Resetting the point count and zeroing slot 1's percentages starts each run with no
        // series; checkPointsByOwnInputs reads the run's percentages from slot 1.
        m_store->PointCount[m_e] = 0;
        m_store->PointPercent[m_e][1].fill(0.0);
        m_random.setFixedSeed(in.seed);
        prepareCalculation(*m_store, m_e, in.q, in.K, in.R, m_random);
    }

    std::unique_ptr<ExperimentStore> m_store;
    int m_e;
    UniformRandom m_random;
};

std::string rankText(int r)
{
    return " ранга " + std::to_string(r);
}

// Compares in a fixed order, so the message names the first field that differs: maximum count,
// connection counts for every rank and slot, averages, then each cell of the four n-by-n matrices.
void compareLast(const ExperimentStore &s, int e, const ExperimentStore &c)
{
    compare<std::int64_t>(e, "наибольшее число связей", s.MaxCount[e], c.MaxCount[e]);
    for (int r = 1; r <= MaxRanks; ++r)
        for (int k = 1; k <= MaxTrials; ++k) {
            // For messages, slot 1 is called the average count, slot 2 the normalized percent, and
            // each later slot k the count of trial k.
            const std::string what =
                k == 1   ? "среднее число связей" + rankText(r)
                : k == 2 ? "нормированный %" + rankText(r)
                         : "число связей" + rankText(r) + " в испытании " + std::to_string(k);
            compare<std::int64_t>(e, what, s.ConnectionCounts[e][r][k],
                                  c.ConnectionCounts[e][r][k]);
        }
    for (int r = 1; r <= MaxRanks; ++r) {
        const RankAverage &a = s.Averages[e][r];
        const RankAverage &b = c.Averages[e][r];
        compare(e, "среднее без округления" + rankText(r), a.average, b.average);
        compare(e, "нижняя граница интервала" + rankText(r), a.low, b.low);
        compare(e, "верхняя граница интервала" + rankText(r), a.high, b.high);
    }
    // The matrices are compared over the calculated network's stations only, indices 1..n.
    const int n = s.CalculatedNetwork[e].stationCount;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const std::string cell = " [" + std::to_string(i) + "," + std::to_string(j) + "]";
            compare<std::int64_t>(e, "длина пути" + cell, s.DistanceMatrix[e][i][j],
                                  c.DistanceMatrix[e][i][j]);
            compare(e, "коэффициент готовности пути" + cell, s.AvailabilityMatrix[e][i][j],
                    c.AvailabilityMatrix[e][i][j]);
            compare<std::int64_t>(e, "матрица испытаний" + cell, s.TrialMatrix[e][i][j],
                                  c.TrialMatrix[e][i][j]);
            compare<std::int64_t>(e, "матрица, возведённая в ранг" + cell, s.RankMatrix[e][i][j],
                                  c.RankMatrix[e][i][j]);
        }
}

// Point number and coefficient for messages; the noun can be swapped to fit the sentence.
std::string pointText(const ExperimentStore &s, int e, int p, const char *noun = "точка")
{
    return noun + (" " + std::to_string(p)) + " (Кгот. " +
           floatText(s.PointCoefficient[e][p], ',') + ")";
}

// The records an experiment needs, or why they are missing.
std::string missingRecords(const ExperimentStore &s, int e)
{
    const std::string where = "опыт " + std::to_string(e);
    // A calculated experiment needs the seed, a non-negative coefficient and the network of its
    // last calculation; an uncalculated one must have no points.
    if (s.Performed[e]) {
        if (!s.LastCalculation[e].seedKnown)
            return where + ": нет начального числа датчика последнего расчёта";
        if (s.LastCalculation[e].coefficient < 0.0)
            return where + ": нет Кгот. последнего расчёта";
        if (!s.CalculatedNetwork[e].known)
            return where + ": нет рассчитанной сети";
    } else if (s.PointCount[e] > 0) {
        return where + ": есть точки серии, но нет последнего расчёта";
    }
    // In either case every point must record the inputs it was calculated with.
    for (int p = 1; p <= s.PointCount[e]; ++p)
        if (!s.PointInputs[e][p].known)
            return where + ", " + pointText(s, e, p) + ": нет данных её расчёта";
    // An empty string means nothing is missing.
    return {};
}

// Every number of every point against the series made again.
void compareSeries(const ExperimentStore &s, int e, const ExperimentStore &c)
{
    // The point counts are compared first, so the loop below reads only points that both stores
    // have.
    compare(e, "число точек серии", s.PointCount[e], c.PointCount[e]);
    for (int p = 1; p <= s.PointCount[e]; ++p) {
        const std::string point = pointText(s, e, p);
        compare(e, point + ", Кгот.", s.PointCoefficient[e][p], c.PointCoefficient[e][p]);
        // Percentages are compared for all ShownRanks ranks, zeros included.
        for (int r = 1; r <= ShownRanks; ++r)
            compare(e, point + ", нормированный %" + rankText(r), s.PointPercent[e][p][r],
                    c.PointPercent[e][p][r]);
        if (!s.PointInputs[e][p].known)
            continue;
        compare(e, point + ", число испытаний", s.PointInputs[e][p].trials,
                c.PointInputs[e][p].trials);
        compare(e, point + ", ранг", s.PointInputs[e][p].rank, c.PointInputs[e][p].rank);
        compare(e, point + ", начальное число датчика", s.PointInputs[e][p].seed,
                c.PointInputs[e][p].seed);
        compare(e, point + ", метка сети", s.PointInputs[e][p].network,
                c.PointInputs[e][p].network);
        compare(e, point + ", число своих рангов", s.PointInputs[e][p].ownRanks,
                c.PointInputs[e][p].ownRanks);
    }
}

// A file without the series' calculations (an older version) records only
// what made each point's own ranks; a percentage above them came from
// another calculation that the file does not name.
void checkPointsByOwnInputs(const ExperimentStore &s, int e, Recalculation &again)
{
    const std::string where = "опыт " + std::to_string(e) + ", ";
    const std::uint64_t mark = calculatedNetworkMark(s, e);
    // The last calculation's path rank, limited to 0..ShownRanks.
    const int drawn = std::clamp(int{s.PathRank[e]}, 0, ShownRanks);
    for (int p = 1; p <= s.PointCount[e]; ++p) {
        const std::string point = pointText(s, e, p);
        // Points of a plan edited with the series kept were made on a
        // network the file no longer holds.
        if (s.PointInputs[e][p].network != mark)
            throw Unverifiable{where + point +
                               ": рассчитана на другой сети, чем последний расчёт (план "
                               "менялся при открытом редакторе)"};
        const Inputs in{s.PointCoefficient[e][p], s.PointInputs[e][p].trials,
                        s.PointInputs[e][p].rank, s.PointInputs[e][p].seed};
        // A point's own ranks cannot exceed its rank input or ShownRanks, and the clamp turns a
        // negative count into 0.
        const int ranks =
            std::clamp(int{s.PointInputs[e][p].ownRanks}, 0, std::min(in.R, ShownRanks));
        // A rank above the point's own ranks that is either drawn or non-zero has no recorded
        // source: with own ranks 2 and drawn 4, rank 3 is unverifiable even when it is zero.
        for (int r = ranks + 1; r <= ShownRanks; ++r)
            if (r <= drawn || s.PointPercent[e][p][r] != 0.0)
                throw Unverifiable{where + point + ", нормированный %" + rankText(r) +
                                   ": взят из другого расчёта, а какого - файл прежней версии "
                                   "не записывает"};
        // The point is redone from its own coefficient, trials, rank and seed, and only its own
        // ranks are compared, against slot 1 of the recalculation.
        const ExperimentStore &c = again.point(in);
        for (int r = 1; r <= ranks; ++r)
            compare(e, point + ", нормированный %" + rankText(r), s.PointPercent[e][p][r],
                    c.PointPercent[e][1][r]);
    }
}

// An experiment never calculated holds no results: the program sets them
// only by calculating, and nothing sets an experiment back to not calculated.
void checkNotCalculated(const ExperimentStore &s, int e)
{
    // A default-constructed store, built once, supplies the empty value of each result array.
    static const ExperimentStore fresh;
    // Throws a Difference naming what was found whenever a check fails.
    const auto none = [&](const std::string &what, bool same) {
        if (!same)
            throw Difference{"опыт " + std::to_string(e) + " не рассчитан, а в файле есть " + what};
    };
    none("число испытаний, ранг или наибольшее число связей",
         s.TrialCount[e] == 0 && s.PathRank[e] == 0 && s.MaxCount[e] == 0);
    none("кол-во связей", s.ConnectionCounts[e] == fresh.ConnectionCounts[e]);
    none("средние", s.Averages[e] == fresh.Averages[e]);
    none("матрицы", s.DistanceMatrix[e] == fresh.DistanceMatrix[e] &&
                        s.AvailabilityMatrix[e] == fresh.AvailabilityMatrix[e] &&
                        s.TrialMatrix[e] == fresh.TrialMatrix[e] &&
                        s.RankMatrix[e] == fresh.RankMatrix[e]);
    // The coefficient must also be zero or negative, and no series step may be recorded.
    none("рассчитанная сеть, Кгот. или начальное число расчёта",
         !s.CalculatedNetwork[e].known && !s.LastCalculation[e].seedKnown &&
             s.LastCalculation[e].coefficient <= 0.0 && s.SeriesCalculations[e].steps.empty());
}

void checkExperiment(const ExperimentStore &s, int e)
{
    if (!s.Performed[e]) {
        checkNotCalculated(s, e);
        return;
    }
    const int K = s.TrialCount[e];
    // A calculated experiment with fewer than one trial cannot have come from the program.
    if (K < 1)
        throw Difference{"опыт " + std::to_string(e) + ", число испытаний: записано " +
                         std::to_string(K) + ", а расчёт делает от 1 до " +
                         std::to_string(MaxTrials)};
    const Inputs last{s.LastCalculation[e].coefficient, K, s.PathRank[e],
                      s.LastCalculation[e].seed};
    const int count = s.PointCount[e];
    const std::string where = "опыт " + std::to_string(e) + ", ";

    // The last calculation made or replaced the point of its coefficient:
    // both record the same inputs.
    if (count > 0) {
        int p = 1;
        // The point is found by exact floating-point equality of coefficients, and the first match
        // is used.
        while (p <= count && s.PointCoefficient[e][p] != last.q)
            ++p;
        if (p > count)
            throw Difference{where + "в серии нет точки последнего расчёта (Кгот. " +
                             floatText(last.q, ',') + ")"};
        const std::string point = ", а у " + pointText(s, e, p, "точки") + " ";
        // Seed, trials and rank are checked in this order, and the first mismatch is reported with
        // both values.
        if (s.PointInputs[e][p].seed != last.seed)
            throw Difference{where + "начальное число датчика последнего расчёта " +
                             std::to_string(last.seed) + point +
                             std::to_string(s.PointInputs[e][p].seed)};
        if (s.PointInputs[e][p].trials != last.K)
            throw Difference{where + "число испытаний последнего расчёта " +
                             std::to_string(last.K) + point +
                             std::to_string(s.PointInputs[e][p].trials)};
        if (s.PointInputs[e][p].rank != last.R)
            throw Difference{where + "ранг пути последнего расчёта " + std::to_string(last.R) +
                             point + std::to_string(s.PointInputs[e][p].rank)};
    }

    Recalculation again(s, e);
    // The full recalculation comes first; the series then reuses the same store and rebuilds its
    // points.
    compareLast(s, e, again.full(last));

    // lost marks a file that does not hold the series' calculations; only then are the points
    // checked from their own inputs.
    if (!s.SeriesCalculations[e].lost)
        compareSeries(s, e, again.series(s.SeriesCalculations[e].steps, where));
    else
        checkPointsByOwnInputs(s, e, again);
}

} // namespace

// Reads the version from the text's first word. A leading three-byte prefix and any spaces or tabs
// are skipped, the word must equal workfile::FormatName and be followed by a space or tab, and the
// digits after further blanks are the version. Any failure gives 0; from_chars stops at the first
// non-digit, so "12x" gives 12 and "x" leaves 0.
int workFileVersion(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return 0;
    text.remove_prefix(start);
    const std::size_t space = text.find_first_of(" \t");
    if (space == std::string_view::npos || text.substr(0, space) != workfile::FormatName)
        return 0;
    text.remove_prefix(space);
    // min keeps remove_prefix in range when only blanks follow the name, leaving the text empty.
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    int version = 0;
    std::from_chars(text.data(), text.data() + text.size(), version);
    return version;
}

// Every experiment is checked for missing records before any is recalculated. For a file of an
// older version, a missing record is reported with one general reason instead of the specific one.
VerifyResult verifyWork(const WorkFileData &data, int version)
{
    const ExperimentStore &s = data.store;
    for (int e = 1; e <= ExperimentCount; ++e)
        if (const std::string missing = missingRecords(s, e); !missing.empty()) {
            if (version < WorkFileVersion)
                return {VerifyResult::NotVerifiable, "записан прежней версией программы"};
            return {VerifyResult::NotVerifiable, missing};
        }
    // Only Difference and Unverifiable are caught; a default-constructed result is returned when
    // every experiment passes.
    try {
        for (int e = 1; e <= ExperimentCount; ++e)
            checkExperiment(s, e);
    } catch (const Difference &difference) {
        return {VerifyResult::Different, difference.text};
    } catch (const Unverifiable &unverifiable) {
        return {VerifyResult::NotVerifiable, unverifiable.text};
    }
    return {};
}

std::string resultText(const VerifyResult &result)
{
    switch (result.status) {
    case VerifyResult::Reproduced:
        return "результаты воспроизводятся";
    case VerifyResult::Different:
        return "результаты не воспроизводятся: " + result.detail;
    case VerifyResult::NotVerifiable:
        // NotVerifiable, and any status not listed, gets the not-verifiable text.
        break;
    }
    return "не проверяется: " + result.detail;
}

std::string verifyLine(const StudentRecord &student, const VerifyResult &result)
{
    // An empty surname or group is replaced by a placeholder word, so the line always has both
    // parts.
    std::string who = student.surname.empty() ? "(без фамилии)" : student.surname;
    who += ' ';
    who += student.group.empty() ? "(без группы)" : student.group;
    return who + ": " + resultText(result);
}

} // namespace netrel
