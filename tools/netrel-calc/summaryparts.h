#pragma once

// What the three forms of --summary share: each work's experiments with
// their results, and the texts of its verdicts.

#include "calc/workresults.h"
#include "worklist.h"

#include <ostream>
#include <string>
#include <vector>

namespace netrel::summary {

// The experiments worth a line: calculated, with a chart, or with a plan.
std::vector<ExperimentResults> experimentsOf(const CheckedWork &work);

// "результаты воспроизводятся", the first difference, or why the file
// could not be read.
std::string verifyText(const CheckedWork &work);

// "1–2 1–5 2–3": the en dash keeps a spreadsheet from reading a date.
std::string linksText(const std::vector<ResultLink> &links);

// The variant file whose network experiment e calculated; empty without a
// variants folder.
std::string variantText(const CheckedWork &work, int e);

// "да", "нет", or empty without an exact value.
std::string holdsText(const RankResult &rank);

// value with exactly `decimals` places and `separator`, locale-independent.
std::string fixedText(double value, int decimals, char separator);

void writeText(std::ostream &out, const std::vector<CheckedWork> &works, char separator);
void writeCsv(std::ostream &out, const std::vector<CheckedWork> &works, char separator);
void writeJson(std::ostream &out, const std::vector<CheckedWork> &works);

} // namespace netrel::summary
