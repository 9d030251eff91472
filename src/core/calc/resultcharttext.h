#pragma once

#include "model/experimentstore.h"

#include <string>

namespace netrel {

// What experiment e's result chart draws, in words for a screen reader: the
// ranks it shows (1..PathRank[e], at most ShownRanks), then every point of
// the series with its coefficient and each rank's percentage, with the
// user's decimal separator; or that there is no point yet.
std::string resultChartText(const ExperimentStore &store, int e, char separator);

} // namespace netrel
