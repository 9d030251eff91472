/*
 * Turns saved-work text into WorkFileData and moves its contents into a store. loadWorkFile reads
 * the file and hands the text to readWorkFile. readWorkFile checks the size, skips the byte order
 * mark, and refuses blank or foreign text. It then feeds each line to a Reader and turns any
 * Failure it throws into a line-numbered error. applyWorkFile and readWorkFileNetwork copy parsed
 * data into a live store only after the whole text has parsed.
 */
#include "model/workfile.h"
#include "model/workfilereader.h"

#include <fstream>
#include <system_error>
#include <utility>

namespace netrel {

using namespace workfile;

namespace {

WorkFileResult failed(int line, std::string message)
{
    WorkFileResult result;
    result.error = {line, std::move(message)};
    return result;
}

std::string sizeText(std::size_t bytes)
{
    // Whole mebibytes, rounded down: MaxWorkFileSize of 4 * 1024 * 1024 gives "4 МБ".
    return std::to_string(bytes / (1024 * 1024)) + " МБ";
}

} // namespace

WorkFileResult readWorkFile(std::string_view text)
{
    // loadWorkFile reads one byte past the limit, so a larger file on disk ends up refused here.
    if (text.size() > MaxWorkFileSize)
        return failed(0, "файл больше " + sizeText(MaxWorkFileSize) +
                             ": это не файл сохранённых опытов");
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return failed(1, "файл пуст");
    // A picture or a document opened by mistake is told so, not asked to be
    // saved in UTF-8.
    if (!isWorkFileText(text))
        return failed(1, "это не файл сохранённых опытов: его первая строка должна быть «" +
                             std::string(FormatName) + " " + std::to_string(WorkFileVersion) + "»");

    auto data = std::make_unique<WorkFileData>();
    Reader reader(*data);
    try {
        std::string problem;
        // Each line's byte problem is checked before the reader sees it. The callback's false
        // return ends the walk on the first such line, and last is reported as that line's number.
        const int last = forEachLine(text, [&](int number, std::string_view line) {
            problem = byteProblem(line);
            if (problem.empty())
                reader.line(number, line);
            return problem.empty();
        });
        if (!problem.empty())
            return failed(last, problem);
        // Runs after every line was accepted; it may still throw a Failure, which gets the line it
        // names.
        reader.finish(last);
    } catch (const Failure &failure) {
        return failed(failure.line, failure.message);
    }
    WorkFileResult result;
    result.data = std::move(data);
    return result;
}

WorkFileResult loadWorkFile(const std::filesystem::path &path)
{
    std::error_code error;
    // The error_code overload keeps a failed check from throwing; the open below then reports it.
    if (std::filesystem::is_directory(path, error))
        return failed(0, "это папка, а не файл");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return failed(0, "файл не удаётся открыть");
    // One byte over the limit is enough for readWorkFile to refuse a large file. A short read only
    // sets eof and fail, so bad() alone signals a read error, and gcount() trims the buffer.
    std::string text(MaxWorkFileSize + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad())
        return failed(0, "файл не удаётся прочитать");
    text.resize(static_cast<std::size_t>(file.gcount()));
    return readWorkFile(text);
}

void applyWorkFile(ExperimentStore &store, const WorkFileData &data)
{
    // The whole store is copy-assigned below, so these four fields are saved first and put back
    // afterwards.
    const std::int32_t current = store.CurrentExperiment;
    const auto colours = store.RankColour;
    std::string folder = std::move(store.BaseFolder);
    const bool editorMode = store.EditorMode;
    store = data.store;
    store.CurrentExperiment = current;
    store.RankColour = colours;
    store.BaseFolder = std::move(folder);
    store.EditorMode = editorMode;
}

std::string workFileErrorText(const std::string &fileName, const WorkFileError &error)
{
    std::string text = "Файл «" + fileName + "»";
    if (error.line > 0)
        text += ", строка " + std::to_string(error.line);
    return text + ": " + error.message;
}

bool isWorkFileText(std::string_view text)
{
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return false;
    text.remove_prefix(start);
    if (!text.starts_with(FormatName))
        return false;
    text.remove_prefix(FormatName.size());
    // The name must end the text or be followed by a blank, a line break or '#'. A longer word
    // that merely begins with the name is refused.
    return text.empty() || text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
           text.front() == '\n' || text.front() == '#';
}

std::optional<WorkFileError> readWorkFileNetwork(std::string_view text, int experiment,
                                                 ExperimentStore &store, int e)
{
    if (experiment < 1 || experiment > ExperimentCount)
        return WorkFileError{0, "опыта " + std::to_string(experiment) +
                                    " нет: номера опытов от 1 до " +
                                    std::to_string(ExperimentCount)};
    if (e < 1 || e > ExperimentCount)
        return WorkFileError{0, "опыта " + std::to_string(e) + " в программе нет"};
    const WorkFileResult result = readWorkFile(text);
    if (!result)
        return result.error;
    const ExperimentStore &source = result.data->store;
    // Reached only after the whole file parsed, so on any error the store is left unchanged.
    clearNetwork(store, e);
    store.StationCount[e] = source.StationCount[experiment];
    store.StationX[e] = source.StationX[experiment];
    store.StationY[e] = source.StationY[experiment];
    store.AdjacencyMatrix[e] = source.AdjacencyMatrix[experiment];
    return std::nullopt;
}

} // namespace netrel
