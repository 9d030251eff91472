#pragma once

// What the parts of the lab report share: its fonts, gaps and number forms.

#include "model/experimentstore.h"

#include <QFont>
#include <QString>
#include <string>

namespace netrel {

class ReportPages;
struct LabReport;

namespace report {

extern const QString Title;
extern const QString NoValue;

inline constexpr double HeadingGap = 3.0;
inline constexpr double BlockGap = 6.0;
inline constexpr double CaptionHeight = 6.0;
inline constexpr double ChartHeightPerWidth = 250.0 / 350.0;

QFont titleFont();
QFont headingFont();
QFont captionFont();
QFont bodyFont();
QFont noteFont();
QFont smallFont(bool bold);

QString text(const std::string &value);
// Rounded to 4 decimals, ties to even, and always written with all four so
// that the columns line up.
QString fourDecimals(double value, char separator);
bool performed(const ExperimentStore *store, int e);
QString experimentName(int e);

// The coefficient of e's last calculation (LastCalculation), as every
// page states it: "0,95", or "не записан" for a file that did not keep it.
QString calculatedCoefficientText(const ExperimentStore &store, int e, char separator);

// Why performed experiment e's chart is empty: its series was cleared after
// the calculation, by an edit of the plan (`planChanged`) or otherwise by
// opening the editor or typing in the rank field. Empty when the chart has
// points or e was not calculated.
QString emptiedSeriesReason(const ExperimentStore &store, int e, bool planChanged);

// For paper: what was calculated, and that the plan was changed after it.
QString planChangedPaperNote(const ExperimentStore &store, int e, char separator);

// Experiment e's chart as vectors in the box at (x, y) of the given width:
// the background's grid and the window's legend and curves, scaled from the
// window's 350 x 250 pixels; `note`, if any, across its middle.
void drawChart(ReportPages &pages, const LabReport &report, int e, double x, double y, double width,
               const QString &note = {});

} // namespace report
} // namespace netrel
