// netrel-calc --summary --json: the same data nested, works -> experiments
// -> the last calculation's ranks and the chart's points.
#include "summaryparts.h"

#include <charconv>
#include <cmath>

namespace netrel::summary {

namespace {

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

// Shortest text that reads back as the same double; JSON has no infinity.
std::string jsonNumber(double value)
{
    // Infinity and NaN have no JSON form and are written as null.
    if (!std::isfinite(value))
        return "null";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string statusName(const VerifyResult &result)
{
    // Returns the name already quoted. NotVerifiable, and any status the switch does not list,
    // falls through to "not_verifiable".
    switch (result.status) {
    case VerifyResult::Reproduced:
        return "\"reproduced\"";
    case VerifyResult::Different:
        return "\"different\"";
    case VerifyResult::NotVerifiable:
        break;
    }
    return "\"not_verifiable\"";
}

void writeTest(std::ostream &out, const CheckedWork &work)
{
    const auto &test = work.student.test;
    // A work without test data gets null. With test data but no check result, only the check is
    // null.
    if (!test) {
        out << "null";
        return;
    }
    out << "{\"points\": " << test->points << ", \"percent\": " << test->percent
        << ", \"grade\": " << jsonString(test->grade) << ", \"date\": " << jsonString(test->date)
        << ", \"check\": ";
    if (work.test)
        out << "{\"status\": " << statusName(*work.test)
            << ", \"text\": " << jsonString(testCheckText(work)) << "}";
    else
        out << "null";
    out << "}";
}

// Writes one experiment object. The variant is null when empty, and last_calculation is null
// unless the experiment was performed; inside it, coefficient is null for UnknownCoefficient and
// holds is null whenever exact is.
void writeExperiment(std::ostream &out, const CheckedWork &work, const ExperimentResults &results)
{
    const std::string variant = variantText(work, results.experiment);
    out << "{\"experiment\": " << results.experiment
        << ", \"variant\": " << (variant.empty() ? std::string("null") : jsonString(variant))
        << ", \"performed\": " << (results.performed ? "true" : "false")
        << ", \"network_known\": " << (results.networkKnown ? "true" : "false")
        << ",\n    \"stations\": [";
    // Station coordinates and link ends are streamed with operator<< as they are stored.
    for (std::size_t k = 0; k < results.stations.size(); ++k)
        out << (k > 0 ? ", " : "") << "[" << results.stations[k].x << ", " << results.stations[k].y
            << "]";
    out << "], \"links\": [";
    for (std::size_t l = 0; l < results.links.size(); ++l)
        out << (l > 0 ? ", " : "") << "[" << results.links[l].i << ", " << results.links[l].j
            << "]";
    out << "],\n    \"last_calculation\": ";
    if (!results.performed) {
        out << "null";
    } else {
        out << "{\"coefficient\": "
            << (results.coefficient == UnknownCoefficient ? "null"
                                                          : jsonNumber(results.coefficient))
            << ", \"trials\": " << results.trials << ", \"rank\": " << results.rank
            << ", \"ranks\": [";
        for (std::size_t r = 0; r < results.ranks.size(); ++r) {
            const RankResult &rank = results.ranks[r];
            // Ranks are separated by a comma and a line break, so each rank object sits on its own
            // indented line.
            out << (r > 0 ? "," : "") << "\n      {\"rank\": " << rank.rank
                << ", \"mean\": " << jsonNumber(rank.measured.average)
                << ", \"low\": " << jsonNumber(rank.measured.low)
                << ", \"high\": " << jsonNumber(rank.measured.high)
                << ", \"exact\": " << (rank.exact ? jsonNumber(*rank.exact) : "null")
                << ", \"holds\": " << (rank.exact ? (rank.holds ? "true" : "false") : "null")
                << "}";
        }
        out << "]}";
    }
    out << ",\n    \"points\": [";
    for (std::size_t p = 0; p < results.points.size(); ++p) {
        const PointResult &point = results.points[p];
        // A point whose inputs are unknown has null trials and rank, but keeps its coefficient and
        // its percent list, one value per drawn rank, which may be empty.
        out << (p > 0 ? "," : "") << "\n      {\"coefficient\": " << jsonNumber(point.coefficient)
            << ", \"trials\": " << (point.inputsKnown ? std::to_string(point.trials) : "null")
            << ", \"rank\": " << (point.inputsKnown ? std::to_string(point.rank) : "null")
            << ", \"percent\": [";
        for (std::size_t r = 0; r < point.percent.size(); ++r)
            out << (r > 0 ? ", " : "") << jsonNumber(point.percent[r]);
        out << "]}";
    }
    out << "]}";
}

} // namespace

// Writes a JSON array with one object per work. Elements are separated by ",\n " after the first
// "\n ", so an empty list gives "[\n]\n".
void writeJson(std::ostream &out, const std::vector<CheckedWork> &works)
{
    out << "[";
    for (std::size_t w = 0; w < works.size(); ++w) {
        const CheckedWork &work = works[w];
        out << (w > 0 ? ",\n " : "\n ") << "{\"file\": " << jsonString(work.file);
        // An unreadable work is closed right after its error, holding only file and error, and the
        // loop moves on.
        if (!work.problem.empty()) {
            out << ", \"error\": " << jsonString(work.problem) << "}";
            continue;
        }
        out << ", \"surname\": " << jsonString(work.student.surname)
            << ", \"group\": " << jsonString(work.student.group) << ",\n  \"test\": ";
        writeTest(out, work);
        out << ",\n  \"verify\": {\"status\": " << statusName(work.verify)
            << ", \"text\": " << jsonString(verifyText(work)) << "},\n  \"copies\": [";
        for (std::size_t c = 0; c < work.copies.size(); ++c)
            out << (c > 0 ? ", " : "") << jsonString(work.copies[c]);
        out << "],\n  \"experiments\": [";
        // experimentsOf decides which experiments appear, the same choice the CSV and text forms
        // use.
        const std::vector<ExperimentResults> experiments = experimentsOf(work);
        for (std::size_t e = 0; e < experiments.size(); ++e) {
            out << (e > 0 ? ",\n   " : "\n   ");
            writeExperiment(out, work, experiments[e]);
        }
        out << "]}";
    }
    out << "\n]\n";
}

} // namespace netrel::summary
