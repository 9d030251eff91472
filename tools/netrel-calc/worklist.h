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

// The lines of --help about them.
inline constexpr const char *WorkUsage =
    "       netrel-calc --verify WORK_FILE...\n"
    "  recalculates each experiment's last calculation and every point of its chart from\n"
    "  the inputs the file records and compares every number exactly; one line per file:\n"
    "  \"<Фамилия> <Группа>: результаты воспроизводятся\", the first difference, or\n"
    "  \"не проверяется\" for a file without the records (saved by an older version);\n"
    "  exit status 0 only when all files reproduce\n"
    "       netrel-calc --summary [--csv | --json] WORK_FILE... | FOLDER\n"
    "  one row per work file (a FOLDER: its *.netrel files by name): student, test,\n"
    "  stations, links, coefficients and largest rank of each experiment, and the\n"
    "  result of --verify; an aligned table, or CSV (UTF-8 with a byte order mark,\n"
    "  separator ';', decimal comma when LC_ALL, LC_NUMERIC or LANG is Russian) or JSON\n";

// The command lines themselves; the status netrel-calc exits with.
int runVerify(const std::vector<std::string> &arguments);
int runSummary(const std::vector<std::string> &arguments);

} // namespace netrel
