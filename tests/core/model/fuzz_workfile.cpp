// libFuzzer target: arbitrary bytes as a saved-work file. A refused file
// must come with a line inside the file and a short message without NUL; a
// file that is read must be written back to a text that reads again and
// writes the same text; the network of one experiment must come out the way
// netrel-calc asks for it. Anything else (a crash, a sanitizer report, a
// hang) is a bug. Built and run by scripts/fuzz.
#include "model/workfile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace netrel;

int lineCount(std::string_view text)
{
    const auto breaks = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const bool unterminated = !text.empty() && text.back() != '\n';
    return std::max(1, breaks + (unterminated ? 1 : 0));
}

void checkError(const WorkFileError &error, std::string_view text)
{
    if (error.line < 0 || error.line > lineCount(text))
        __builtin_trap();
    if (error.message.empty() || error.message.size() > 600 ||
        error.message.find('\0') != std::string::npos)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const WorkFileResult result = readWorkFile(text);

    // The first byte picks the experiment netrel-calc asks for, now and then
    // one that does not exist.
    const int experiment = size > 0 ? data[0] % (ExperimentCount + 2) : 1;
    auto store = std::make_unique<ExperimentStore>();
    const auto before = std::make_unique<ExperimentStore>(*store);
    const auto networkError = readWorkFileNetwork(text, experiment, *store, 1);
    const bool experimentExists = experiment >= 1 && experiment <= ExperimentCount;

    if (!result) {
        checkError(result.error, text);
        if (!networkError || !(*store == *before))
            __builtin_trap();
        return 0;
    }

    if (networkError.has_value() == experimentExists)
        __builtin_trap();
    if (experimentExists) {
        const ExperimentStore &read = result.data->store;
        if (store->StationCount[1] != read.StationCount[experiment] ||
            !(store->StationX[1] == read.StationX[experiment]) ||
            !(store->AdjacencyMatrix[1] == read.AdjacencyMatrix[experiment]))
            __builtin_trap();
    }

    std::string written;
    try {
        written = writeWorkFile(result.data->store, result.data->inputs);
    } catch (const WorkFileWriteError &) {
        __builtin_trap(); // read, but no longer writable
    }
    const WorkFileResult again = readWorkFile(written);
    if (!again)
        __builtin_trap();
    if (writeWorkFile(again.data->store, again.data->inputs) != written)
        __builtin_trap();
    return 0;
}
