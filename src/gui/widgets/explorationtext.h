#pragma once

#include "model/experimentstore.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace netrel {

// A number with exactly `decimals` digits after the user's separator, ties
// to even, so that the columns of the exploration views line up.
QString fixedText(double value, int decimals, char separator);

// A non-negative amount (a negative one is written as 0): `decimals` places
// as fixedText, but two significant digits when it is smaller than that
// shows, so that a tiny effect does not read as none; below a millionth, as
// fixedText (rounding noise of the exact calculation).
QString amountText(double value, int decimals, char separator);

// The rounding noise of the exact calculation: its figures (expected pair
// counts, their changes, probabilities) are sums whose last bits depend on
// the order of adding, so two figures equal in theory may differ by that much.
inline constexpr double RelativeNoise = 1e-9;
inline constexpr double AbsoluteNoise = 1e-12;

// Whether two exact figures are equal but for that noise: apart by no more
// than RelativeNoise of the larger plus AbsoluteNoise. The one rule by which
// the views order figures and name ties.
bool equalButForNoise(double a, double b);

// Names in a Russian list: "1–3", "1–3 и 1–5", "2–4, 3–5 и 1–2"; of more
// than four, the first three and "и ещё N".
QString listedNames(const QStringList &names);

// The font the views write in: `base`'s family, regular, `pixels` high,
// alike on the screen and, scaled with the painter, on a report page.
QFont viewFont(const QFont &base, int pixels = 11);

// A step of 1, 2 or 5 times a power of ten giving about `count` divisions
// of `span`, for the axes of the views.
double niceStep(double span, int count);

// "Опыт N2: Кгот. 0,95, испытаний 100, ранг 3": the inputs of the last
// calculation the views show.
QString calculationCaption(int e, double coefficient, int trials, int rank, char separator);

// Why experiment e's last calculation cannot be explored (not calculated,
// fewer than two stations, no link, no rank, a damaged availability), in one
// line for the student, or empty when it can.
QString explorationBlocker(const ExperimentStore &store, int e);
// The same for the network e's results belong to (calculatedPlan), which a
// plan edited since may differ from.
QString explorationBlocker(const ExperimentStore &store, int e, const NetworkPlan &network);

// The one line that says the plan was edited after the calculation that the
// views show, and what to do about it (for the window).
QString planChangedNote();

} // namespace netrel
