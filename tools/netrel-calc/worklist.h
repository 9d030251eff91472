#pragma once

// netrel-calc --verify and --summary: saved works checked and listed.

#include "verify.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace netrel {

// One saved work as the checks see it: read, or why it could not be.
struct CheckedWork
{
    std::string file;    // as given or found in a folder
    std::string problem; // empty when the file was read
    StudentRecord student;
    std::optional<WorkFileData> data;
    VerifyResult verify;
};

// The files that the arguments name: a file as it is, a folder as its
// *.netrel files sorted by name (a folder that cannot be read as a row of
// its own with the problem).
std::vector<std::string> workFilesOf(const std::vector<std::string> &arguments,
                                     std::vector<CheckedWork> &unreadable);

CheckedWork checkWork(const std::string &file);

enum class SummaryForm
{
    Table,
    Csv,
    Json,
};

// One row per work. The table and CSV write fractions with separator.
void writeSummary(std::ostream &out, const std::vector<CheckedWork> &works, SummaryForm form,
                  char separator);

// ',' when LC_ALL, LC_NUMERIC or LANG (the first one set) asks for Russian.
char localeSeparator();

// The command lines themselves; the status netrel-calc exits with.
int runVerify(const std::vector<std::string> &arguments);
int runSummary(const std::vector<std::string> &arguments);

} // namespace netrel
