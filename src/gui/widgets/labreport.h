#pragma once

#include "model/experimentstore.h"
#include "model/workfile.h"

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

namespace netrel {

// The knowledge test's result as its end screen shows it: the score and the
// percentage as whole lines ("Набранно баллов: 15", "Процент правильных
// ответов: 75 %") and the grade's text ("Отлично (5)").
struct QuizOutcome
{
    QString score;
    QString percent;
    QString grade;
};

// What the lab report holds: the student, the date, every performed
// experiment of the store and, when the test was finished, its result.
struct LabReport
{
    QString surname;
    QString group;
    QDate date;
    // The user's, for every fraction in the report.
    char decimalSeparator = ',';
    // Read only; null reports no experiment. Its BaseFolder gives the chart
    // background, as on screen.
    const ExperimentStore *store = nullptr;
    // The typed coefficient digits of each experiment; inputs[e - 1] is e's.
    WorkInputs inputs;
    std::optional<QuizOutcome> quiz;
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
// Throws ReportError when the file cannot be written, and FileError (before
// anything is written) when the chart background cannot be loaded. Needs a
// QApplication: the charts are drawn by the same code as on screen.
void writeLabReport(const QString &path, const LabReport &report);

} // namespace netrel
