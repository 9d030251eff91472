/*
 * Runs the --verify and --summary commands: checks the arguments, turns folders into work files,
 * reads and recalculates each work, re-scores its test, names copies and, for the summary,
 * variants, then prints and picks the exit status. Control goes parseArguments, then gather
 * (workFilesOf, checkWork, checkTestOf, markCopies, markVariants), then verifyReport or
 * writeSummary, then finish. Usage problems and an empty work list are refused on standard error
 * before anything is printed. Files or folders that cannot be read stay in the list as rows with
 * their problem.
 */
#include "worklist.h"

#include "common/numbertext.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>

namespace netrel {

namespace {

// The exit statuses: 0 when every work is fully verified, 1 when any is not, 2 for a refusal or a
// failed write.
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
    // At most MaxWorkFileSize + 1 bytes are read, so a longer file is passed on cut one byte past
    // the limit rather than read whole.
    std::string text(MaxWorkFileSize + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        problem = "файл не удаётся прочитать";
        return {};
    }
    // A short file sets eof and fail, which are not errors here; gcount gives the bytes actually
    // read.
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
    // Steps back over UTF-8 continuation bytes so the cut falls before a character's first byte.
    // Example: "-" and 20 Cyrillic letters (41 bytes) has a continuation byte at 40, so it is cut
    // at 39, keeping 19 letters and adding "...".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end) + "...";
}

} // namespace

std::vector<std::string> workFilesOf(const std::vector<std::string> &arguments,
                                     std::vector<CheckedWork> &unreadable)
{
    std::vector<std::string> files;
    const auto problem = [&](const std::string &argument, const char *text) {
        CheckedWork work;
        work.file = argument;
        work.problem = text;
        unreadable.push_back(std::move(work));
    };
    for (const std::string &argument : arguments) {
        std::error_code error;
        // A missing path is not a folder, so it is passed on as a file and its problem shows when
        // checkWork reads it.
        if (!std::filesystem::is_directory(argument, error)) {
            files.push_back(argument);
            continue;
        }
        std::vector<std::string> found;
        std::filesystem::directory_iterator it(argument, error);
        if (error) {
            problem(argument, "папку не удаётся прочитать");
            continue;
        }
        for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
            // An error while listing stops the listing with the files found so far.
            if (error)
                break;
            std::error_code kind;
            if (it->path().extension() == ".netrel" && !it->is_directory(kind))
                found.push_back(it->path().string());
        }
        // A folder meant to hold the class's works that holds none is a
        // mistake, not a class that passed.
        if (found.empty())
            problem(argument, "это папка, и в ней нет файлов .netrel");
        // Sorted within each folder only; the arguments keep their own order.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    // A file named twice is one work, not a copy of itself.
    std::vector<std::string> unique;
    std::vector<std::filesystem::path> seen;
    for (const std::string &file : files) {
        std::error_code error;
        // The key makes "a.netrel" and "./a.netrel" one file; when it cannot be made, the name as
        // written is the key. The first naming is kept.
        std::filesystem::path key = std::filesystem::weakly_canonical(file, error);
        if (error)
            key = file;
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(key);
        unique.push_back(file);
    }
    return unique;
}

CheckedWork checkWork(const std::string &file)
{
    CheckedWork work;
    work.file = file;
    const std::string text = readWhole(file, work.problem);
    // A non-empty problem means nothing else of the work is filled.
    if (!work.problem.empty())
        return work;
    WorkFileResult result = readWorkFile(text);
    if (!result) {
        // The parser's line number leads the message only when it is above 0.
        work.problem = (result.error.line > 0 ? "строка " + std::to_string(result.error.line) + ": "
                                              : std::string()) +
                       result.error.message;
        return work;
    }
    // The student is copied before data is moved in; verifyWork takes its version from the raw
    // text's first line.
    work.student = result.data->student;
    work.verify = verifyWork(*result.data, workFileVersion(text));
    work.data = std::move(*result.data);
    return work;
}

char localeSeparator()
{
    for (const char *name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char *value = std::getenv(name);
        // The first variable set to a non-empty value decides: "ru_RU.UTF-8" gives ',', "C" gives
        // '.'; with none set, '.'.
        if (value != nullptr && *value != '\0')
            return std::string_view(value).starts_with("ru") ? ',' : '.';
    }
    return '.';
}

namespace {

// The options both commands take besides the works.
struct WorkArguments
{
    std::vector<std::string> paths;
    std::string questionFile;
    std::string variantsFolder;
    SummaryForm form = SummaryForm::Table;
};

// Nothing on standard output yet: a usage problem, or no work at all.
int refuse(const std::string &command, const std::string &problem)
{
    std::cerr << "netrel-calc: " << command << ": " << problem
              << " (netrel-calc --help shows the usage)\n";
    // Returns BadInput so a caller can set its status in the same step.
    return BadInput;
}

// The works, or an empty list after refuse() has said why.
std::optional<std::vector<CheckedWork>> gather(const std::string &command,
                                               const WorkArguments &arguments, int &status)
{
    if (arguments.paths.empty()) {
        status = refuse(command, "needs work files or a folder of them");
        return std::nullopt;
    }
    std::vector<CheckedWork> works;
    // Rows for unreadable folders are added to works first, so they come before the works read
    // from files.
    const std::vector<std::string> files = workFilesOf(arguments.paths, works);
    if (files.empty()) {
        std::string where;
        for (const CheckedWork &work : works)
            where += (where.empty() ? "" : "; ") + work.file + ": " + work.problem;
        // With no file left, each folder's problem is quoted in the refusal.
        status = refuse(command, "no work to check (" + where + ")");
        return std::nullopt;
    }
    // The question file is found once and shared by every work.
    const QuestionSource questions = questionSource(arguments.questionFile);
    for (const std::string &file : files) {
        works.push_back(checkWork(file));
        checkTestOf(works.back(), questions);
    }
    // Copies are marked only after every work is read, since they compare works with each other; a
    // failed variants folder refuses the whole command.
    markCopies(works);
    std::string problem;
    if (!arguments.variantsFolder.empty() &&
        !markVariants(works, arguments.variantsFolder, problem)) {
        status = refuse(command, problem);
        return std::nullopt;
    }
    return works;
}

std::optional<WorkArguments> parseArguments(const std::string &command,
                                            const std::vector<std::string> &arguments, bool forms,
                                            int &status)
{
    // forms is false for --verify, so --csv, --json and --variants-folder are unknown options
    // there. A later --csv or --json overrides an earlier one, and options may stand between
    // paths.
    WorkArguments parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (forms && argument == "--csv") {
            parsed.form = SummaryForm::Csv;
        } else if (forms && argument == "--json") {
            parsed.form = SummaryForm::Json;
        } else if (forms && argument == "--variants-folder") {
            if (i + 1 >= arguments.size()) {
                status = refuse(command, "--variants-folder needs the folder of the variants");
                return std::nullopt;
            }
            parsed.variantsFolder = arguments[++i];
        } else if (argument == "--questions") {
            if (i + 1 >= arguments.size()) {
                status = refuse(command, "--questions needs the question file");
                return std::nullopt;
            }
            parsed.questionFile = arguments[++i];
        } else if (argument.starts_with("-")) {
            status = refuse(command, "unknown option '" + cutText(argument) + "'");
            return std::nullopt;
        } else {
            parsed.paths.push_back(argument);
        }
    }
    return parsed;
}

int finish(const std::vector<CheckedWork> &works)
{
    // Flushed first so a failed write shows in the stream's state and exits 2 instead of a status
    // claiming the works were checked.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "netrel-calc: cannot write to standard output\n";
        return BadInput;
    }
    const bool all = std::all_of(works.begin(), works.end(), fullyVerified);
    return all ? Reproduced : NotAllReproduced;
}

} // namespace

int runVerify(const std::vector<std::string> &arguments)
{
    // status stays BadInput unless a refusal sets it; it is read only when parsing or gathering
    // failed.
    int status = BadInput;
    const auto parsed = parseArguments("--verify", arguments, false, status);
    if (!parsed)
        return status;
    const auto works = gather("--verify", *parsed, status);
    if (!works)
        return status;
    for (const CheckedWork &work : *works)
        std::cout << verifyReport(work) << "\n";
    return finish(*works);
}

int runSummary(const std::vector<std::string> &arguments)
{
    int status = BadInput;
    const auto parsed = parseArguments("--summary", arguments, true, status);
    if (!parsed)
        return status;
    const auto works = gather("--summary", *parsed, status);
    if (!works)
        return status;
    writeSummary(std::cout, *works, parsed->form, localeSeparator());
    return finish(*works);
}

} // namespace netrel
