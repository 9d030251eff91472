#pragma once

#include "model/experimentstore.h"

#include <ostream>
#include <vector>

namespace netrel {

// What one netrel-calc run prints: the matrices, the count table and, when
// asked for, the exact expected counts.
void writeTextReport(std::ostream &out, const ExperimentStore &store, int e,
                     const std::vector<double> *exact);
void writeJsonReport(std::ostream &out, const ExperimentStore &store, int e,
                     const std::vector<double> *exact);

} // namespace netrel
