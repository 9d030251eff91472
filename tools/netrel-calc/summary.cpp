// netrel-calc --summary: each work's experiments with their results, as
// text, CSV or JSON; what they share.
#include "summaryparts.h"

#include <charconv>

namespace netrel {

namespace summary {

// Experiments 1..ExperimentCount are kept in ascending order when they were performed, have chart
// points or have stations. An unreadable work, which has no data, gives an empty list.
std::vector<ExperimentResults> experimentsOf(const CheckedWork &work)
{
    std::vector<ExperimentResults> experiments;
    if (!work.data)
        return experiments;
    for (int e = 1; e <= ExperimentCount; ++e) {
        ExperimentResults results = workResults(work.data->store, e);
        if (results.performed || !results.points.empty() || !results.stations.empty())
            experiments.push_back(std::move(results));
    }
    return experiments;
}

std::string verifyText(const CheckedWork &work)
{
    // A reading problem takes precedence over the verification result.
    return work.problem.empty() ? resultText(work.verify) : "не читается: " + work.problem;
}

std::string linksText(const std::vector<ResultLink> &links)
{
    std::string text;
    for (const ResultLink &link : links)
        text +=
            (text.empty() ? "" : " ") + std::to_string(link.i) + "\u2013" + std::to_string(link.j);
    return text;
}

std::string variantText(const CheckedWork &work, int e)
{
    // Experiment numbers are 1-based. Any e past the list gives an empty text, and so does e of 0,
    // whose index wraps to the largest size_t.
    const auto index = static_cast<std::size_t>(e - 1);
    return index < work.variants.size() ? work.variants[index] : std::string();
}

std::string holdsText(const RankResult &rank)
{
    // Without an exact value the holds flag has no meaning, so the text stays empty.
    if (!rank.exact)
        return {};
    return rank.holds ? "да" : "нет";
}

std::string fixedText(double value, int decimals, char separator)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // For example, 3.14159 with 2 decimals and ',' gives "3,14". Only the point is swapped,
    // because fixed output has no digit grouping.
    std::string text(buffer, result.ptr);
    for (char &c : text)
        if (c == '.')
            c = separator;
    return text;
}

} // namespace summary

void writeSummary(std::ostream &out, const std::vector<CheckedWork> &works, SummaryForm form,
                  char separator)
{
    switch (form) {
    case SummaryForm::Table:
        summary::writeText(out, works, separator);
        return;
    case SummaryForm::Csv:
        summary::writeCsv(out, works, separator);
        return;
    case SummaryForm::Json:
        summary::writeJson(out, works);
        return;
    }
}

} // namespace netrel
