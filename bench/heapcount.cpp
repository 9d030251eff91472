// In a file of its own so that the replaced operators are never inlined into a
// caller, where the compiler would take free() for a mismatched delete.
#include "heapcount.h"

#include <algorithm>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
std::size_t liveBytes = 0;
std::size_t peakBytes = 0;
} // namespace

std::size_t heapBytesInUse()
{
    return liveBytes;
}

std::size_t heapPeakBytes()
{
    return peakBytes;
}

void restartHeapPeak()
{
    peakBytes = liveBytes;
}

void *operator new(std::size_t size)
{
    void *block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    liveBytes += malloc_usable_size(block);
    peakBytes = std::max(peakBytes, liveBytes);
    return block;
}

void operator delete(void *block) noexcept
{
    if (block)
        liveBytes -= malloc_usable_size(block);
    std::free(block);
}

void operator delete(void *block, std::size_t) noexcept
{
    operator delete(block);
}
