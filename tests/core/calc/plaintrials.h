#pragma once

#include "model/experimentstore.h"

namespace netrel {

class UniformRandom;

// The trials as plain matrix steps, one routine per step in the order the
// calculation is defined: the reference for the bit-row trial loop.
void runTrialsPlain(ExperimentStore &store, int e, UniformRandom &random);

} // namespace netrel
