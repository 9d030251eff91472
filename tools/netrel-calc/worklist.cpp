#include "worklist.h"

#include "common/numbertext.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace netrel {

namespace {

constexpr int Reproduced = 0;
constexpr int NotAllReproduced = 1;
constexpr int BadInput = 2;

std::string readWhole(const std::string &file, std::string &problem)
{
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        problem = "это папка, а не файл";
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "файл не удаётся открыть";
        return {};
    }
    std::string text(MaxWorkFileSize + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        problem = "файл не удаётся прочитать";
        return {};
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// An argument quoted in a message: a few bytes, cut on a character boundary.
std::string cutText(std::string text)
{
    constexpr std::size_t Most = 40;
    if (text.size() <= Most)
        return text;
    std::size_t end = Most;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end) + "...";
}

} // namespace

std::vector<std::string> workFilesOf(const std::vector<std::string> &arguments,
                                     std::vector<CheckedWork> &unreadable)
{
    std::vector<std::string> files;
    for (const std::string &argument : arguments) {
        std::error_code error;
        if (!std::filesystem::is_directory(argument, error)) {
            files.push_back(argument);
            continue;
        }
        std::vector<std::string> found;
        std::filesystem::directory_iterator it(argument, error);
        if (error) {
            CheckedWork work;
            work.file = argument;
            work.problem = "папку не удаётся прочитать";
            unreadable.push_back(std::move(work));
            continue;
        }
        for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
            if (error)
                break;
            if (it->path().extension() == ".netrel")
                found.push_back(it->path().string());
        }
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

CheckedWork checkWork(const std::string &file)
{
    CheckedWork work;
    work.file = file;
    const std::string text = readWhole(file, work.problem);
    if (!work.problem.empty())
        return work;
    WorkFileResult result = readWorkFile(text);
    if (!result) {
        work.problem = (result.error.line > 0 ? "строка " + std::to_string(result.error.line) + ": "
                                              : std::string()) +
                       result.error.message;
        return work;
    }
    work.student = result.data->student;
    work.verify = verifyWork(*result.data, workFileVersion(text));
    work.data = std::move(*result.data);
    return work;
}

char localeSeparator()
{
    for (const char *name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char *value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return std::string_view(value).starts_with("ru") ? ',' : '.';
    }
    return '.';
}

int runVerify(const std::vector<std::string> &arguments)
{
    if (arguments.empty()) {
        std::cerr << "netrel-calc: --verify needs at least one work file (netrel-calc --help "
                     "shows the usage)\n";
        return BadInput;
    }
    std::vector<CheckedWork> works;
    const std::vector<std::string> files = workFilesOf(arguments, works);
    for (const std::string &file : files)
        works.push_back(checkWork(file));
    bool all = true;
    for (const CheckedWork &work : works) {
        if (!work.problem.empty()) {
            std::cout << work.file << ": не читается: " << work.problem << "\n";
            all = false;
            continue;
        }
        std::cout << verifyLine(work.student, work.verify) << "\n";
        all = all && work.verify.status == VerifyResult::Reproduced;
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "netrel-calc: cannot write to standard output\n";
        return BadInput;
    }
    return all ? Reproduced : NotAllReproduced;
}

int runSummary(const std::vector<std::string> &arguments)
{
    SummaryForm form = SummaryForm::Table;
    std::vector<std::string> paths;
    for (const std::string &argument : arguments) {
        if (argument == "--csv") {
            form = SummaryForm::Csv;
        } else if (argument == "--json") {
            form = SummaryForm::Json;
        } else if (argument.starts_with("-")) {
            std::cerr << "netrel-calc: unknown option '" << cutText(argument)
                      << "' after --summary (netrel-calc --help shows the usage)\n";
            return BadInput;
        } else {
            paths.push_back(argument);
        }
    }
    if (paths.empty()) {
        std::cerr << "netrel-calc: --summary needs work files or a folder (netrel-calc --help "
                     "shows the usage)\n";
        return BadInput;
    }
    std::vector<CheckedWork> works;
    const std::vector<std::string> files = workFilesOf(paths, works);
    for (const std::string &file : files)
        works.push_back(checkWork(file));
    writeSummary(std::cout, works, form, form == SummaryForm::Table ? ',' : localeSeparator());
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "netrel-calc: cannot write to standard output\n";
        return BadInput;
    }
    bool all = true;
    for (const CheckedWork &work : works)
        all = all && work.problem.empty() && work.verify.status == VerifyResult::Reproduced;
    return all ? Reproduced : NotAllReproduced;
}

} // namespace netrel
