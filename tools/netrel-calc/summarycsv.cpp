// netrel-calc --summary --csv: a long table for a spreadsheet, one value per
// cell, so that a teacher can filter by work, experiment, row kind or rank.
#include "summaryparts.h"

#include "common/numbertext.h"

namespace netrel::summary {

namespace {

using Row = std::vector<std::string>;

// The 27 column titles in output order. The first three are filled by position in workRow and the
// rest through Column.
const Row Header{
    "Файл",        "Фамилия",        "Группа",          "Опыт",       "Строка",
    "Точка",       "Станций",        "Связей",          "Связи",      "Вариант",
    "Кгот.",       "Испытаний",      "Ранг пути",       "Ранг",       "%",
    "Среднее",     "Нижняя граница", "Верхняя граница", "Точное",     "Интервал содержит точное",
    "Баллы теста", "% теста",        "Оценка",          "Дата теста", "Тест проверен",
    "Проверка",    "Копии"};

enum Column
{
    // Starting at 3 makes each enumerator equal to its title's index in Header, from Опыт at 3 to
    // Копии at 26, so a new column must be inserted at the same place in both lists.
    Experiment = 3,
    Kind,
    Point,
    Stations,
    LinkCount,
    Links,
    Variant,
    Coefficient,
    Trials,
    PathRank,
    Rank,
    Percent,
    Mean,
    Low,
    High,
    Exact,
    Holds,
    TestPoints,
    TestPercent,
    TestGrade,
    TestDate,
    TestCheck,
    Verify,
    Copies,
};

std::string field(const std::string &text)
{
    // Only the row delimiter ';', a quote or a line break forces quoting. Inner quotes are
    // doubled, so a"b;c becomes "a""b;c".
    if (text.find_first_of(";\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// The cells every row of the work repeats: who, the test, the verdicts.
Row workRow(const CheckedWork &work)
{
    // Sizing the row to Header gives every row all 27 cells, and the unset ones are written as
    // empty fields.
    Row row(Header.size());
    row[0] = work.file;
    row[1] = work.student.surname;
    row[2] = work.student.group;
    if (const auto &test = work.student.test) {
        row[TestPoints] = intText(test->points);
        row[TestPercent] = intText(test->percent);
        row[TestGrade] = test->grade;
        row[TestDate] = test->date;
    }
    row[TestCheck] = testCheckText(work);
    row[Verify] = verifyText(work);
    row[Copies] = copiesText(work);
    return row;
}

void writeRow(std::ostream &out, const Row &row)
{
    for (std::size_t c = 0; c < row.size(); ++c)
        out << (c > 0 ? ";" : "") << field(row[c]);
    out << "\r\n";
}

} // namespace

// For each work this writes one "расчёт" row per rank of the last calculation, then one "точка"
// row per chart point and drawn rank, each repeating the work's common cells. Numbers use
// floatText with the chosen separator.
void writeCsv(std::ostream &out, const std::vector<CheckedWork> &works, char separator)
{
    const auto number = [separator](double value) { return floatText(value, separator); };
    // Spreadsheets take UTF-8 only with the mark.
    out << "\xEF\xBB\xBF";
    writeRow(out, Header);
    for (const CheckedWork &work : works) {
        const Row common = workRow(work);
        bool written = false;
        for (const ExperimentResults &results : experimentsOf(work)) {
            // Each level copies the cells of the level above, so the experiment cells are set once
            // and the rank or point cells are layered on a fresh copy.
            Row experiment = common;
            experiment[Experiment] = intText(results.experiment);
            experiment[Stations] = intText(static_cast<std::int64_t>(results.stations.size()));
            experiment[LinkCount] = intText(static_cast<std::int64_t>(results.links.size()));
            experiment[Links] = linksText(results.links);
            experiment[Variant] = variantText(work, results.experiment);
            for (const RankResult &rank : results.ranks) {
                Row row = experiment;
                row[Kind] = "расчёт";
                // An unknown coefficient leaves the cell empty instead of printing the marker
                // value.
                if (results.coefficient != UnknownCoefficient)
                    row[Coefficient] = number(results.coefficient);
                row[Trials] = intText(results.trials);
                row[PathRank] = intText(results.rank);
                row[Rank] = intText(rank.rank);
                row[Mean] = number(rank.measured.average);
                row[Low] = number(rank.measured.low);
                row[High] = number(rank.measured.high);
                if (rank.exact)
                    row[Exact] = number(*rank.exact);
                row[Holds] = holdsText(rank);
                writeRow(out, row);
                written = true;
            }
            for (std::size_t p = 0; p < results.points.size(); ++p) {
                const PointResult &point = results.points[p];
                Row row = experiment;
                row[Kind] = "точка";
                row[Point] = intText(static_cast<std::int64_t>(p + 1));
                row[Coefficient] = number(point.coefficient);
                if (point.inputsKnown) {
                    row[Trials] = intText(point.trials);
                    row[PathRank] = intText(point.rank);
                }
                // A point without a drawn rank still gets its row.
                if (point.percent.empty())
                    writeRow(out, row);
                // The same row is reused across ranks and only Rank and Percent change, so every
                // rank row carries the point's other cells.
                for (std::size_t r = 0; r < point.percent.size(); ++r) {
                    row[Rank] = intText(static_cast<std::int64_t>(r + 1));
                    row[Percent] = number(point.percent[r]);
                    writeRow(out, row);
                }
                // A point counts as written even with no ranks, because it got its own row above.
                written = true;
            }
        }
        // Every work is in the class table, calculated or not.
        if (!written) {
            // An unreadable work still gets its one row, with Kind left empty and the reason in
            // the Проверка cell from verifyText.
            Row row = common;
            if (work.problem.empty())
                row[Kind] = "нет расчётов";
            writeRow(out, row);
        }
    }
}

} // namespace netrel::summary
