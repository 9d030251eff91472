/*
 * Writes the results of one experiment e of the store in one of two forms: an aligned text table
 * with Russian headings, or a JSON object. Both forms follow the same order: the header values,
 * the four n×n matrices, the per-rank count table, and then whichever exact tables were computed.
 * Matrices are read at indices 1..n and the rank table at ranks 1..R, while the averages and exact
 * vectors are read at r-1, so both must hold at least R entries. Every number goes through
 * std::to_chars or the shared number texts, so the output does not depend on the locale.
 */
#include "report.h"

#include "common/numbertext.h"
#include "common/plural.h"

#include <charconv>
#include <functional>
#include <iomanip>
#include <string>

namespace netrel {

namespace {

// Shortest text that reads back as the same double.
std::string jsonNumber(double value)
{
    // Without a format, to_chars writes the shortest form that reads back as the same double, at
    // most 24 characters, so 32 bytes fit. Nothing terminates the buffer, so result.ptr marks the
    // end of the text.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Fixed decimals for the table columns, independent of the locale.
std::string fixedText(double value, int decimals)
{
    // With chars_format::fixed the value is rounded to exactly `decimals` places, so 0.56789 with
    // 4 gives "0.5679", and the point is always '.' whatever the locale.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

// Cells are asked for with 1-based i and j, matching the store's matrices. Each row starts with
// its number and every cell is right-aligned to width 6, so a text longer than six characters
// pushes the later columns out of line. With n of 0 only the title, the bare header and the blank
// line are written.
void textMatrix(std::ostream &out, const char *title, int n,
                const std::function<std::string(int, int)> &cell)
{
    out << title << "\n";
    out << std::setw(6) << "АТС";
    for (int j = 1; j <= n; ++j)
        out << std::setw(6) << j;
    out << "\n";
    for (int i = 1; i <= n; ++i) {
        out << std::setw(3) << i;
        for (int j = 1; j <= n; ++j)
            out << std::setw(6) << cell(i, j);
        out << "\n";
    }
    out << "\n";
}

// Cell texts are written unquoted, so each one must already be a JSON value. The line always ends
// in a comma, because writeJsonReport puts max_count last.
void jsonMatrix(std::ostream &out, const char *key, int n,
                const std::function<std::string(int, int)> &cell)
{
    out << "  \"" << key << "\": [";
    for (int i = 1; i <= n; ++i) {
        out << (i > 1 ? ", " : "") << "[";
        for (int j = 1; j <= n; ++j)
            out << (j > 1 ? ", " : "") << cell(i, j);
        out << "]";
    }
    out << "],\n";
}

// The header numbers its columns up to pairs.size(), the number of rows, so the table is taken as
// square, one row and one column per station. Row i is labelled i+1, and each probability gets 4
// decimals in width 8.
void textPairs(std::ostream &out, int R, const std::vector<std::vector<double>> &pairs)
{
    out << "\nВероятность связи пар станций в пределах ранга " << R << ":\n";
    out << "   АТС";
    for (std::size_t j = 1; j <= pairs.size(); ++j)
        out << std::setw(8) << j;
    out << "\n";
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        out << std::setw(3) << i + 1 << "   ";
        for (const double p : pairs[i])
            out << std::setw(8) << fixedText(p, 4);
        out << "\n";
    }
}

// Loss is exact minus the value without the link, and gain is the value with a perfect link minus
// exact. For example, exact 10.5, without 9.25 and perfect 11 print a loss of 1.2500 and a gain of
// 0.5000.
void textImportance(std::ostream &out, int R, const ImportanceResult &importance)
{
    out << "\nВажность связей при ранге " << R
        << " (точное среднее число связанных пар: " << fixedText(importance.exact, 4) << "):\n";
    if (importance.links.empty()) {
        out << "  (в сети нет связей)\n";
        return;
    }
    out << "  Связь  Без связи    Потеря  Идеальная   Выигрыш  Дублирование\n";
    for (const LinkImportance &link : importance.links)
        out << std::setw(7) << std::to_string(link.i) + "-" + std::to_string(link.j)
            << std::setw(11) << fixedText(link.without, 4) << std::setw(10)
            << fixedText(importance.exact - link.without, 4) << std::setw(11)
            << fixedText(link.perfect, 4) << std::setw(10)
            << fixedText(link.perfect - importance.exact, 4) << std::setw(14)
            << fixedText(link.duplicate, 4) << "\n";
}

void textCoverage(std::ostream &out, const IntervalCoverage &coverage)
{
    // The repetition count is the number of intervals and goes through countText with the three
    // Russian plural forms; holding is then shown out of that same count.
    const auto repetitions = static_cast<std::int64_t>(coverage.intervals.size());
    out << "\nРасчёт повторён " << countText(repetitions, {"раз", "раза", "раз"})
        << " с начальными числами " << coverage.firstSeed << ", " << coverage.firstSeed + 1
        << ", ... (ранг " << coverage.rank << ", точное среднее " << fixedText(coverage.exact, 4)
        << "):\n";
    out << "95 % интервал содержит точное значение в " << coverage.holding << " из "
        << coverage.intervals.size() << "\n";
}

// Each table that is present adds one key whose line ends with a comma, in the order coverage,
// pairs, importance. Absent tables leave no key, so the caller must always write a final key after
// this. Intervals go out as [low, high] arrays in repetition order.
void jsonTables(std::ostream &out, const ExactTables &tables)
{
    if (tables.coverage) {
        const IntervalCoverage &coverage = *tables.coverage;
        out << "  \"coverage\": {\"first_seed\": " << coverage.firstSeed
            << ", \"repetitions\": " << coverage.intervals.size()
            << ", \"holding\": " << coverage.holding
            << ", \"exact\": " << jsonNumber(coverage.exact) << ", \"intervals\": [";
        for (std::size_t i = 0; i < coverage.intervals.size(); ++i)
            out << (i > 0 ? ", " : "") << "[" << jsonNumber(coverage.intervals[i].low) << ", "
                << jsonNumber(coverage.intervals[i].high) << "]";
        out << "]},\n";
    }
    if (tables.pairs) {
        out << "  \"pairs\": [";
        for (std::size_t i = 0; i < tables.pairs->size(); ++i) {
            out << (i > 0 ? ", " : "") << "[";
            const auto &row = (*tables.pairs)[i];
            for (std::size_t j = 0; j < row.size(); ++j)
                out << (j > 0 ? ", " : "") << jsonNumber(row[j]);
            out << "]";
        }
        out << "],\n";
    }
    if (tables.importance) {
        out << "  \"importance\": [";
        bool first = true;
        for (const LinkImportance &link : tables.importance->links) {
            out << (first ? "" : ", ") << "{\"link\": [" << link.i << ", " << link.j
                << "], \"without\": " << jsonNumber(link.without)
                << ", \"perfect\": " << jsonNumber(link.perfect)
                << ", \"duplicate\": " << jsonNumber(link.duplicate) << "}";
            first = false;
        }
        out << "],\n";
    }
}

} // namespace

// Columns 1 and 2 of ConnectionCounts[e][r] fill the mean and normalised-percent columns exactly
// as stored, while the unrounded average and its interval come from averages. The exact column
// appears in both the header and the rows only when exact is given.
void writeTextReport(std::ostream &out, const ExperimentStore &store, int e,
                     const std::vector<RankAverage> &averages, const std::vector<double> *exact,
                     const ExactTables &tables)
{
    const int n = store.StationCount[e];
    const int R = store.PathRank[e];
    out << "Станций: " << n << "\n";
    out << "Коэффициент готовности участка 100 км: " << floatText(store.Availability100, '.')
        << "\n";
    out << "Число испытаний: " << store.TrialCount[e] << "\n";
    out << "Ранг пути: " << R << "\n\n";
    // Wraps a matrix in a cell callable that captures it by reference instead of copying it; the
    // callable is used only inside the textMatrix call of the same statement.
    const auto intCell = [](const StationMatrix &m) {
        return [&m](int i, int j) { return intText(m[i][j]); };
    };
    textMatrix(out, "Матрица расстояний (км):", n, intCell(store.DistanceMatrix[e]));
    textMatrix(out, "Матрица коэффициентов готовности:", n,
               [&](int i, int j) { return floatText(store.AvailabilityMatrix[e][i][j], '.'); });
    textMatrix(out, "Матрица последнего испытания:", n, intCell(store.TrialMatrix[e]));
    textMatrix(out, "Матрица, возведённая в ранг:", n, intCell(store.RankMatrix[e]));
    out << "Ранг     Среднее  Нормированое, %  Без округления     95 % интервал";
    if (exact)
        out << "  Точное среднее";
    out << "\n";
    for (int r = 1; r <= R; ++r) {
        const RankAverage &average = averages[static_cast<std::size_t>(r - 1)];
        // For example, average 7.5, low 6.25 and high 8.75 give "7.50" and "[6.25; 8.75]" in the
        // last two columns.
        out << std::setw(4) << r << std::setw(12) << store.ConnectionCounts[e][r][1]
            << std::setw(17) << store.ConnectionCounts[e][r][2] << std::setw(16)
            << fixedText(average.average, 2) << std::setw(18)
            << "[" + fixedText(average.low, 2) + "; " + fixedText(average.high, 2) + "]";
        if (exact)
            out << std::setw(16) << fixedText((*exact)[static_cast<std::size_t>(r - 1)], 4);
        out << "\n";
    }
    out << "\nНаибольшее число связей в одном испытании: " << store.MaxCount[e] << "\n";
    // The optional tables follow in the order pairs, importance, coverage, each one only when it
    // was computed.
    if (tables.pairs)
        textPairs(out, R, *tables.pairs);
    if (tables.importance)
        textImportance(out, R, *tables.importance);
    if (tables.coverage)
        textCoverage(out, *tables.coverage);
}

// Same content and order as the text report. Each rank count is an object holding mean and percent
// from ConnectionCounts, plus the unrounded average with its ci95 pair. Every key before max_count
// ends with a comma, and max_count closes the object without one.
void writeJsonReport(std::ostream &out, const ExperimentStore &store, int e,
                     const std::vector<RankAverage> &averages, const std::vector<double> *exact,
                     const ExactTables &tables)
{
    const int n = store.StationCount[e];
    const int R = store.PathRank[e];
    out << "{\n";
    out << "  \"stations\": " << n << ",\n";
    out << "  \"coefficient\": " << jsonNumber(store.Availability100) << ",\n";
    out << "  \"trials\": " << store.TrialCount[e] << ",\n";
    out << "  \"rank\": " << R << ",\n";
    const auto intCell = [](const StationMatrix &m) {
        return [&m](int i, int j) { return std::to_string(m[i][j]); };
    };
    jsonMatrix(out, "distance", n, intCell(store.DistanceMatrix[e]));
    jsonMatrix(out, "availability", n,
               [&](int i, int j) { return jsonNumber(store.AvailabilityMatrix[e][i][j]); });
    jsonMatrix(out, "trial", n, intCell(store.TrialMatrix[e]));
    jsonMatrix(out, "reach", n, intCell(store.RankMatrix[e]));
    out << "  \"counts\": [";
    for (int r = 1; r <= R; ++r) {
        const RankAverage &average = averages[static_cast<std::size_t>(r - 1)];
        out << (r > 1 ? ", " : "") << "{\"rank\": " << r
            << ", \"mean\": " << store.ConnectionCounts[e][r][1]
            << ", \"percent\": " << store.ConnectionCounts[e][r][2]
            << ", \"average\": " << jsonNumber(average.average) << ", \"ci95\": ["
            << jsonNumber(average.low) << ", " << jsonNumber(average.high) << "]}";
    }
    out << "],\n";
    // Unlike the text report, the exact array holds every entry of the vector, not only the first
    // R.
    if (exact) {
        out << "  \"exact\": [";
        for (std::size_t r = 0; r < exact->size(); ++r)
            out << (r > 0 ? ", " : "") << jsonNumber((*exact)[r]);
        out << "],\n";
    }
    jsonTables(out, tables);
    out << "  \"max_count\": " << store.MaxCount[e] << "\n";
    out << "}\n";
}

} // namespace netrel
