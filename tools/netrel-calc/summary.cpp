// netrel-calc --summary: one row per saved work, as a table, CSV or JSON.
#include "worklist.h"

#include "common/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace netrel {

namespace {

// What a row shows of one experiment.
struct ExperimentFacts
{
    int stations = 0;
    int links = 0;
    std::vector<double> coefficients; // of the series
    int largestRank = 0;
};

ExperimentFacts factsOf(const ExperimentStore &s, int e)
{
    ExperimentFacts facts;
    facts.stations = s.StationCount[e];
    for (int i = 1; i <= facts.stations; ++i)
        for (int j = i + 1; j <= facts.stations; ++j)
            facts.links += s.AdjacencyMatrix[e][i][j] != 0 ? 1 : 0;
    for (int p = 1; p <= s.PointCount[e]; ++p) {
        facts.coefficients.push_back(s.PointCoefficient[e][p]);
        if (s.PointInputsKnown[e][p])
            facts.largestRank = std::max(facts.largestRank, int{s.PointRank[e][p]});
    }
    if (s.Performed[e])
        facts.largestRank = std::max(facts.largestRank, int{s.PathRank[e]});
    return facts;
}

std::string verifyText(const CheckedWork &work)
{
    if (!work.problem.empty())
        return "не читается: " + work.problem;
    switch (work.verify.status) {
    case VerifyResult::Reproduced:
        return "результаты воспроизводятся";
    case VerifyResult::Different:
        return "результаты не воспроизводятся: " + work.verify.detail;
    case VerifyResult::NotVerifiable:
        break;
    }
    return "не проверяется: " + work.verify.detail;
}

std::string coefficientsText(const std::vector<double> &values, char separator)
{
    std::string text;
    for (const double q : values) {
        if (!text.empty())
            text += ' ';
        text += floatText(q, separator);
    }
    return text;
}

// The cells of a row, in the order of the header.
std::vector<std::string> cellsOf(const CheckedWork &work, char separator)
{
    std::vector<std::string> cells{work.file, work.student.surname, work.student.group};
    const auto &test = work.student.test;
    cells.push_back(test ? std::to_string(test->points) : "");
    cells.push_back(test ? std::to_string(test->percent) : "");
    cells.push_back(test ? test->grade : "");
    cells.push_back(test ? test->date : "");
    for (int e = 1; e <= ExperimentCount; ++e) {
        if (!work.data) {
            cells.insert(cells.end(), 4, "");
            continue;
        }
        const ExperimentFacts facts = factsOf(work.data->store, e);
        cells.push_back(std::to_string(facts.stations));
        cells.push_back(std::to_string(facts.links));
        cells.push_back(coefficientsText(facts.coefficients, separator));
        cells.push_back(facts.largestRank > 0 ? std::to_string(facts.largestRank) : "");
    }
    cells.push_back(verifyText(work));
    return cells;
}

std::vector<std::string> header()
{
    std::vector<std::string> names{"Файл",    "Фамилия", "Группа", "Баллы",
                                   "% теста", "Оценка",  "Дата"};
    for (int e = 1; e <= ExperimentCount; ++e) {
        const std::string n = std::to_string(e);
        names.push_back("Опыт " + n + ": станции");
        names.push_back("Опыт " + n + ": пути");
        names.push_back("Опыт " + n + ": Кгот.");
        names.push_back("Опыт " + n + ": ранг");
    }
    names.push_back("Проверка");
    return names;
}

// Characters, not bytes, so that Cyrillic columns line up.
std::size_t widthOf(const std::string &text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void writeTable(std::ostream &out, const std::vector<std::vector<std::string>> &rows)
{
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto &row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], widthOf(row[c]));
    for (const auto &row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            if (c + 1 < row.size())
                line += std::string(widths[c] - widthOf(row[c]) + 2, ' ');
        }
        out << line << "\n";
    }
}

std::string csvField(const std::string &text)
{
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

std::string jsonString(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            const char digits[] = "0123456789abcdef";
            out += "\\u00";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string jsonNumber(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void writeJson(std::ostream &out, const std::vector<CheckedWork> &works)
{
    out << "[";
    for (std::size_t w = 0; w < works.size(); ++w) {
        const CheckedWork &work = works[w];
        out << (w > 0 ? ",\n " : "\n ") << "{\"file\": " << jsonString(work.file);
        if (!work.problem.empty()) {
            out << ", \"error\": " << jsonString(work.problem) << "}";
            continue;
        }
        out << ", \"surname\": " << jsonString(work.student.surname)
            << ", \"group\": " << jsonString(work.student.group);
        if (const auto &test = work.student.test)
            out << ", \"test\": {\"points\": " << test->points << ", \"percent\": " << test->percent
                << ", \"grade\": " << jsonString(test->grade)
                << ", \"date\": " << jsonString(test->date) << "}";
        else
            out << ", \"test\": null";
        out << ",\n  \"experiments\": [";
        for (int e = 1; e <= ExperimentCount; ++e) {
            const ExperimentFacts facts = factsOf(work.data->store, e);
            out << (e > 1 ? ", " : "") << "{\"stations\": " << facts.stations
                << ", \"links\": " << facts.links << ", \"coefficients\": [";
            for (std::size_t p = 0; p < facts.coefficients.size(); ++p)
                out << (p > 0 ? ", " : "") << jsonNumber(facts.coefficients[p]);
            out << "], \"largest_rank\": " << facts.largestRank << "}";
        }
        const char *status = work.verify.status == VerifyResult::Reproduced  ? "reproduced"
                             : work.verify.status == VerifyResult::Different ? "different"
                                                                             : "not_verifiable";
        out << "],\n  \"verify\": {\"status\": \"" << status
            << "\", \"text\": " << jsonString(verifyText(work)) << "}}";
    }
    out << "\n]\n";
}

} // namespace

void writeSummary(std::ostream &out, const std::vector<CheckedWork> &works, SummaryForm form,
                  char separator)
{
    if (form == SummaryForm::Json) {
        writeJson(out, works);
        return;
    }
    std::vector<std::vector<std::string>> rows{header()};
    for (const CheckedWork &work : works)
        rows.push_back(cellsOf(work, separator));
    if (form == SummaryForm::Table) {
        writeTable(out, rows);
        return;
    }
    // Spreadsheets take UTF-8 only with the mark.
    out << "\xEF\xBB\xBF";
    for (const auto &row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c)
            out << (c > 0 ? ";" : "") << csvField(row[c]);
        out << "\r\n";
    }
}

} // namespace netrel
