#pragma once

#include "model/experimentstore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace netrel {

// The saved-work file: the four experiments in a plain UTF-8 text that a
// person can read and edit, that the work window saves and opens and that
// netrel-calc can calculate. The format is described in docs/workfile.md.

// Version 2 added the student, the test result, the coefficient and the seed
// of each experiment's last calculation, version 3 the network that
// calculation used, version 4 the inputs of the calculation of each point of
// a series, version 5 the calculations of each series in order and the
// test's answers; older files still open.
inline constexpr int WorkFileVersion = 5;
// Larger files are refused before they are read.
inline constexpr std::size_t MaxWorkFileSize = 4 * 1024 * 1024;
// The longest field text a file may hold.
inline constexpr std::size_t MaxInputDigits = 100;

// The work window's three fields for one experiment as they were typed:
// digits only, each possibly empty. The store keeps only the values used.
struct ExperimentInputs
{
    std::string coefficient; // the digits after "0."
    std::string trials;
    std::string rank;

    bool operator==(const ExperimentInputs &) const = default;
};

// Indexed from 0: inputs[e - 1] belongs to experiment e.
using WorkInputs = std::array<ExperimentInputs, ExperimentCount>;

// The knowledge test's result, as the test window's end screen gave it.
struct TestRecord
{
    std::int64_t points = 0;
    std::int64_t percent = 0;
    std::string grade; // the grade's text, "Отлично (5)"
    std::string date;  // YYYY-MM-DD, the day the test ended
    // What was ticked at each press of "Далее", in order: bit k - 1 for
    // answer k. Unknown in files saved before it was kept.
    std::optional<std::vector<std::uint8_t>> answers;
    // The fingerprint of the question file the test was taken with
    // (questionFileMark, quiz/testreplay.h).
    std::optional<std::uint64_t> questionsMark;

    bool operator==(const TestRecord &) const = default;
};

// Whose work it is: the registration texts and, once the test was finished,
// its result.
struct StudentRecord
{
    std::string surname;
    std::string group;
    std::optional<TestRecord> test;

    bool operator==(const StudentRecord &) const = default;
};

// The texts that selecting experiment e puts into the three fields: the
// digits after "0." of the largest coefficient of its series, its trials and
// its rank, each empty when 0. For the experiments other than the current
// one, whose typed texts the work window no longer holds.
ExperimentInputs selectionInputs(const ExperimentStore &store, int e);

// Everything a file holds, ready to be put into the program's store.
struct WorkFileData
{
    // The four experiments' networks, last results and result series, and
    // Availability100 of the last calculation. CurrentExperiment is the
    // experiment that was current when the file was saved; applyWorkFile
    // does not take it over, the work window selects it through its own
    // selection so that its experiment box and editor caption follow.
    // RankColour, BaseFolder and EditorMode are those of a fresh store.
    ExperimentStore store;
    WorkInputs inputs;
    StudentRecord student;
};

struct WorkFileError
{
    // 1-based line of the problem; 0 when it concerns the file as a whole
    // (too large, cannot be read, no such experiment).
    int line = 0;
    // One Russian sentence without the file name or the line number.
    std::string message;
};

// Either data or an error.
struct WorkFileResult
{
    std::unique_ptr<WorkFileData> data;
    WorkFileError error; // meaningful when data is empty

    explicit operator bool() const { return data != nullptr; }
};

// A store or inputs that no file can hold (a field with other characters
// than digits, or longer than MaxInputDigits); nothing is written then.
class WorkFileWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The text of a file that holds the four experiments of the store with
// their inputs, the store's CurrentExperiment and Availability100, and the
// student with the test result.
// The text is read back before it is returned, so a file that was written
// can always be opened; throws WorkFileWriteError otherwise.
std::string writeWorkFile(const ExperimentStore &store, const WorkInputs &inputs,
                          const StudentRecord &student = {});

// Reads a whole file's text. Changes nothing anywhere: the caller puts the
// data into its store with applyWorkFile.
WorkFileResult readWorkFile(std::string_view text);

// Reads the file at `path`, refusing one above MaxWorkFileSize before
// loading it.
WorkFileResult loadWorkFile(const std::filesystem::path &path);

// Replaces the four experiments of the store (networks, last results,
// series) and Availability100 by the data's. CurrentExperiment, RankColour,
// BaseFolder and EditorMode keep their values.
void applyWorkFile(ExperimentStore &store, const WorkFileData &data);

// "Файл «name», строка N: problem", without the line when it is 0.
std::string workFileErrorText(const std::string &fileName, const WorkFileError &error);

// True when the text starts like a saved-work file (its first word is the
// format's name), whatever its version and the rest; for telling it from a
// network file.
bool isWorkFileText(std::string_view text);

// For netrel-calc: checks the whole file, then replaces the network of
// experiment e of the store by that of experiment `experiment` (1..4) of
// the file. On an error the store is left as it was.
std::optional<WorkFileError> readWorkFileNetwork(std::string_view text, int experiment,
                                                 ExperimentStore &store, int e);

} // namespace netrel
