// netrel-calc --summary: each work's experiments with their results, as
// text, CSV or JSON; what they share.
#include "summaryparts.h"

#include <charconv>

namespace netrel {

namespace summary {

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

std::string testCheckText(const CheckedWork &work)
{
    if (!work.test)
        return {};
    const std::string &detail = work.test->detail;
    switch (work.test->status) {
    case VerifyResult::Reproduced:
        return "тест воспроизводится";
    case VerifyResult::Different:
        return "тест не воспроизводится" + (detail.empty() ? "" : ": " + detail);
    case VerifyResult::NotVerifiable:
        break;
    }
    return "тест не проверяется" + (detail.empty() ? "" : ": " + detail);
}

std::string copiesText(const CheckedWork &work)
{
    std::string text;
    for (const std::string &file : work.copies)
        text += (text.empty() ? "" : ", ") + file;
    return text;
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
    const auto index = static_cast<std::size_t>(e - 1);
    return index < work.variants.size() ? work.variants[index] : std::string();
}

std::string holdsText(const RankResult &rank)
{
    if (!rank.exact)
        return {};
    return rank.holds ? "да" : "нет";
}

std::string fixedText(double value, int decimals, char separator)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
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
