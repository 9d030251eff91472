#pragma once

#include "model/experimentstore.h"
#include "model/workfile.h"

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

namespace netrel {

// What the lab report holds: the student, the date, every performed
// experiment of the store and the test's result or that it was not taken.
struct LabReport
{
    QString surname;
    QString group;
    QDate date;
    // The user's, for every fraction in the report.
    char decimalSeparator = ',';
    // Read only; null reports no experiment.
    const ExperimentStore *store = nullptr;
    // The three fields of each experiment; inputs[e - 1] is e's. Those of the
    // store's CurrentExperiment are as typed, which the report shows beside
    // the calculation's inputs when they differ.
    WorkInputs inputs;
    // Empty: the test was not taken (or not by this student).
    std::optional<TestRecord> quiz;
};

// A report file that cannot be written; the Russian message names the path
// and the reason.
class ReportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes the report as an A4 PDF with selectable text: the title and the
// student; per performed experiment its plan, its distance and availability
// tables, its inputs, a table per rank (rounded mean and percentage, the
// unrounded average with its 95 % interval and the exact expected value) and
// its result chart; the charts side by side; the test result. An existing
// file is replaced only when the new one is complete.
// The charts are vectors: the background's grid and the window's curves,
// drawn by the same code as on screen, so they stay sharp when zoomed or
// printed. Throws ReportError when the file cannot be written. Needs a
// QApplication.
void writeLabReport(const QString &path, const LabReport &report);

} // namespace netrel
