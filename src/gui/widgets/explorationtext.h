#pragma once

#include "model/experimentstore.h"

#include <QFont>
#include <QString>

namespace netrel {

// A number with exactly `decimals` digits after the user's separator, ties
// to even, so that the columns of the exploration views line up.
QString fixedText(double value, int decimals, char separator);

// A non-negative amount (a negative one is written as 0): `decimals` places
// as fixedText, but two significant digits when it is smaller than that
// shows, so that a tiny effect does not read as none; below a millionth, as
// fixedText (rounding noise of the exact calculation).
QString amountText(double value, int decimals, char separator);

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

// The one line that says the plan was edited after the calculation that the
// views and the report show.
QString planChangedNote();

} // namespace netrel
