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

// Experiment e's chart as vectors in the box at (x, y) of the given width:
// the background's grid and the window's legend and curves, scaled from the
// window's 350 x 250 pixels.
void drawChart(ReportPages &pages, const LabReport &report, int e, double x, double y,
               double width);

} // namespace report
} // namespace netrel
