// netrel-calc --summary: each work as a block of aligned lines for reading
// in a terminal or printing.
#include "summaryparts.h"

#include "common/numbertext.h"
#include "common/plural.h"

#include <algorithm>

namespace netrel::summary {

namespace {

// Characters, not bytes, so that Cyrillic columns line up.
std::size_t widthOf(const std::string &text)
{
    // Counts the bytes that do not begin with the bit pair 10, which are the first bytes of UTF-8
    // characters; "Ранг" is 8 bytes but width 4, so Cyrillic and ASCII cells pad alike.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Rows under a header, each column as wide as its widest cell; numbers to
// the right, the header's words too, so that they stand over them.
void writeTable(std::ostream &out, const std::string &indent,
                const std::vector<std::vector<std::string>> &rows)
{
    // The number of columns is taken from the first row, the header, and every caller builds each
    // row to the header's length.
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto &row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], widthOf(row[c]));
    for (const auto &row : rows) {
        std::string line = indent;
        // Each cell is padded on its left to the column width, plus a two-space gap before every
        // column but the first: width 7 and cell "12" in column 1 give 7 spaces, then "12".
        for (std::size_t c = 0; c < row.size(); ++c)
            line += std::string(widths[c] - widthOf(row[c]) + (c > 0 ? 2 : 0), ' ') + row[c];
        out << line << "\n";
    }
}

// Gives the test result as one line, or "нет" when the student record has no test; the text from
// testCheckText is added in parentheses only when it is non-empty.
std::string testLine(const CheckedWork &work)
{
    const auto &test = work.student.test;
    if (!test)
        return "нет";
    std::string line = countText(test->points, {"балл", "балла", "баллов"}) + ", " +
                       intText(test->percent) + " %, " + test->grade + ", " + test->date;
    if (const std::string check = testCheckText(work); !check.empty())
        line += " (" + check + ")";
    return line;
}

void writeExperiment(std::ostream &out, const CheckedWork &work, const ExperimentResults &results,
                     char separator)
{
    const auto stations = static_cast<std::int64_t>(results.stations.size());
    const auto links = static_cast<std::int64_t>(results.links.size());
    out << "  Опыт " << results.experiment << ": "
        << countText(stations, {"станция", "станции", "станций"}) << ", "
        << countText(links, {"связь", "связи", "связей"});
    if (!results.links.empty())
        out << " (" << linksText(results.links) << ")";
    // If the experiment was performed but its calculated network was not recorded, the counts
    // above come from the plan, and the line says so.
    if (results.performed && !results.networkKnown)
        out << "; сеть расчёта не записана, показан план";
    if (const std::string variant = variantText(work, results.experiment); !variant.empty())
        out << "; вариант: " << variant;
    out << "\n";
    if (results.performed) {
        // UnknownCoefficient marks a last calculation whose coefficient was not recorded, which is
        // printed as words rather than a number.
        const std::string coefficient = results.coefficient == UnknownCoefficient
                                            ? std::string("не записан")
                                            : floatText(results.coefficient, separator);
        out << "    Последний расчёт: Кгот. " << coefficient << ", испытаний " << results.trials
            << ", ранг пути " << results.rank << "\n";
        std::vector<std::vector<std::string>> rows{
            {"Ранг", "Среднее", "95 % интервал", "Точное", "Интервал содержит точное"}};
        for (const RankResult &rank : results.ranks)
            rows.push_back({intText(rank.rank), fixedText(rank.measured.average, 4, separator),
                            fixedText(rank.measured.low, 4, separator) + " – " +
                                fixedText(rank.measured.high, 4, separator),
                            rank.exact ? fixedText(*rank.exact, 4, separator) : "—",
                            rank.exact ? holdsText(rank) : "нет точного значения"});
        // The table is written only when at least one rank row follows the header.
        if (rows.size() > 1)
            writeTable(out, "      ", rows);
    }
    // An experiment with series points but no last calculation still shows its points, so this
    // line needs both to be absent.
    if (!results.performed && results.points.empty())
        out << "    Не рассчитывался.\n";
    if (results.points.empty())
        return;
    out << "    Точки графика:\n";
    // Points may hold different numbers of rank percentages; the point with the most sets the rank
    // columns, e.g. points with 2, 4 and 3 percentages give four.
    std::size_t ranks = 0;
    for (const PointResult &point : results.points)
        ranks = std::max(ranks, point.percent.size());
    std::vector<std::string> header{"Точка", "Кгот.", "Испытаний", "Ранг пути"};
    for (std::size_t r = 1; r <= ranks; ++r)
        header.push_back("% ранга " + std::to_string(r));
    std::vector<std::vector<std::string>> rows{header};
    for (std::size_t p = 0; p < results.points.size(); ++p) {
        const PointResult &point = results.points[p];
        // Points whose calculation inputs are unknown show "?" for trials and rank.
        std::vector<std::string> row{std::to_string(p + 1), floatText(point.coefficient, separator),
                                     point.inputsKnown ? intText(point.trials) : "?",
                                     point.inputsKnown ? intText(point.rank) : "?"};
        // Shorter points get empty cells so that every row is as long as the header, which
        // writeTable sizes the columns by.
        for (std::size_t r = 0; r < ranks; ++r)
            row.push_back(r < point.percent.size() ? floatText(point.percent[r], separator) : "");
        rows.push_back(std::move(row));
    }
    writeTable(out, "      ", rows);
}

} // namespace

// Each work becomes one block, in the order given.
void writeText(std::ostream &out, const std::vector<CheckedWork> &works, char separator)
{
    for (std::size_t w = 0; w < works.size(); ++w) {
        const CheckedWork &work = works[w];
        // The blank line goes only between works, not before the first.
        if (w > 0)
            out << "\n";
        // A work with a problem gets a single line with its verify text, and none of its student,
        // test or experiment details.
        if (!work.problem.empty()) {
            out << work.file << ": " << verifyText(work) << "\n";
            continue;
        }
        out << work.file << ": " << work.student.surname << ", " << work.student.group << "\n";
        out << "  Тест: " << testLine(work) << "\n";
        out << "  Проверка: " << verifyText(work) << "\n";
        if (!work.copies.empty())
            out << "  копия: " << copiesText(work) << "\n";
        const std::vector<ExperimentResults> experiments = experimentsOf(work);
        // Set when any experiment was performed or has points; if none was, one line for the whole
        // work follows the per-experiment lines.
        bool calculated = false;
        for (const ExperimentResults &results : experiments) {
            writeExperiment(out, work, results, separator);
            calculated = calculated || results.performed || !results.points.empty();
        }
        if (!calculated)
            out << "  Опыты не рассчитывались.\n";
    }
}

} // namespace netrel::summary
