#pragma once

#include <QCursor>

namespace netrel {

// The editor's plan cursors, built from the program's cursor resources:
// "ADD" (an arrow with a circled plus, hot spot 0, 0) for the first end of a
// new link, "DEL" (an arrow with a circled minus, hot spot 2, 3) for the
// first end of a link to remove. Call after the resources are registered.
QCursor addCursor();
QCursor delCursor();

} // namespace netrel
