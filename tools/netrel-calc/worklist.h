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
    // The test result re-scored from the recorded answers; empty when the
    // work holds no test result.
    std::optional<VerifyResult> test;
    // The other files that share a calculation with this one (the same seed).
    std::vector<std::string> copies;
    // Which of the teacher's variant files each experiment's calculated
    // network is (variants[e - 1]); empty without a variants folder.
    std::vector<std::string> variants;
};

// The files that the arguments name: a file as it is, a folder as its
// *.netrel files sorted by name (a folder that cannot be read as a row of
// its own with the problem).
std::vector<std::string> workFilesOf(const std::vector<std::string> &arguments,
                                     std::vector<CheckedWork> &unreadable);

CheckedWork checkWork(const std::string &file);

// The question file the tests are re-scored with: its bytes, or why there
// are none.
struct QuestionSource
{
    std::string file;
    std::optional<std::string> bytes;
    std::string problem;
};

// The file given, else vopros.txt of the current folder, else the one
// installed beside netrel-calc (../share/netrel/vopros.txt).
QuestionSource questionSource(const std::string &given);

// Fills work.test from the work's test record and the question file.
void checkTestOf(CheckedWork &work, const QuestionSource &questions);

// Fills each work's copies: the other files with a calculation of the same
// seed (the seeds are the calculations' times in nanoseconds).
void markCopies(std::vector<CheckedWork> &works);

// Fills each work's variants: the file of FOLDER (its *.net files) whose
// network each experiment calculated. False with a message when the folder
// holds no network file that can be read.
bool markVariants(std::vector<CheckedWork> &works, const std::string &folder, std::string &problem);

// Read, every number reproduced, the test (if any) re-scored alike, no copy.
bool fullyVerified(const CheckedWork &work);

// What re-scoring the test said; empty when the work holds no test.
std::string testCheckText(const CheckedWork &work);

// The copies' files joined with ", ".
std::string copiesText(const CheckedWork &work);

// --verify's line for the work, starting with its file name.
std::string verifyReport(const CheckedWork &work);

enum class SummaryForm
{
    Table,
    Csv,
    Json,
};

// The works with their results (calc/workresults.h). Text and CSV write
// fractions with separator; JSON numbers as JSON numbers.
void writeSummary(std::ostream &out, const std::vector<CheckedWork> &works, SummaryForm form,
                  char separator);

// ',' when LC_ALL, LC_NUMERIC or LANG (the first one set) asks for Russian.
char localeSeparator();

// The lines of --help about them.
inline constexpr const char *WorkUsage =
    "       netrel-calc --verify [--questions FILE] WORK_FILE... | FOLDER\n"
    "  makes again, from the inputs the file records, each experiment's last calculation\n"
    "  and its whole chart series (every calculation of the series in order), compares\n"
    "  every number exactly, and re-scores the test from the recorded answers with the\n"
    "  question file (FILE, else vopros.txt of the current folder, else the installed\n"
    "  one); works that share a calculation's seed are named as copies. One line per\n"
    "  file: \"FILE: <Фамилия> <Группа>: результаты воспроизводятся\", the first\n"
    "  difference, or \"не проверяется\" with what the file lacks; exit status 0 only\n"
    "  when every number of every file, the test included, was recalculated and\n"
    "  matched and no work is a copy; 2 when there is no work to check\n"
    "       netrel-calc --summary [--csv|--json] [--questions FILE] [--variants-folder DIR]\n"
    "                   WORK_FILE...|FOLDER\n"
    "  the class table (a FOLDER: its *.netrel files by name): per work the student, the\n"
    "  test and whether it re-scores alike, the result of --verify and the copies; per\n"
    "  experiment the calculated network, each chart point's coefficient, trials, rank\n"
    "  and percentages, and per rank of the last calculation the mean, its 95 %\n"
    "  interval, the exact expected count and whether the interval holds it. Text by\n"
    "  work, or CSV (one value per cell and row per work, experiment, point and rank;\n"
    "  UTF-8 with a byte order mark, separator ';') or JSON; a decimal comma in text\n"
    "  and CSV when LC_ALL, LC_NUMERIC or LANG is Russian. --variants-folder names the\n"
    "  variant file (DIR/*.net, as --variants makes them) whose network each experiment\n"
    "  calculated\n";

// The command lines themselves; the status netrel-calc exits with.
int runVerify(const std::vector<std::string> &arguments);
int runSummary(const std::vector<std::string> &arguments);

} // namespace netrel
