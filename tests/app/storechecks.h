#pragma once

#include <QStringList>

namespace netrel {

struct ExperimentStore;
struct WindowTable;

// What must hold in the store after every user event, whatever the user
// did: networks numbered without gaps with their free slots at 0, 0, every
// two stations at least 35 pixels apart in x or y, symmetric links without
// loops and only between existing stations, and each result series ordered
// by strictly ascending coefficient. Empty when all holds.
QStringList storeViolations(const ExperimentStore &store);

// What must hold in the windows: the work window's three input fields hold
// digits only and the editor's picks name stations that can exist.
QStringList windowViolations(const WindowTable &windows);

} // namespace netrel
