#pragma once

namespace netrel {

// Registers the built-in pictures and cursors; the program and the window
// tests call it once before any window is made.
void initResources();

} // namespace netrel
