#pragma once

#include <cstddef>

// Heap bytes in use and their peak since the last restart, counted by the
// global operator new and delete of the benchmark program (as glibc's malloc
// sizes the blocks). Single-threaded use only.
std::size_t heapBytesInUse();
std::size_t heapPeakBytes();
void restartHeapPeak();
