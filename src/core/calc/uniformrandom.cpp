/*
 * Seeds the generator's four state words from one 64-bit value through splitMix, and picks that
 * value from a fixed seed or from the clock.
 */
#include "calc/uniformrandom.h"

#include <chrono>

namespace netrel {

namespace {

std::uint64_t splitMix(std::uint64_t &x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

UniformRandom::UniformRandom()
{
    seed(0);
}

void UniformRandom::seed(std::uint64_t value)
{
    // Recorded before splitMix advances the local copy, so lastSeed is the value the caller
    // passed.
    m_lastSeed = value;
    for (auto &word : m_state)
        word = splitMix(value);
}

void UniformRandom::reseedFromClock()
{
    if (m_fixedSeed) {
        seed(*m_fixedSeed);
        return;
    }
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seed(static_cast<std::uint64_t>(ticks));
}

} // namespace netrel
