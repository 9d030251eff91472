#pragma once

#include <cstdint>
#include <optional>

namespace netrel {

// Uniform generator over 0 <= x < 1 (xoshiro256**, 53-bit mantissa). The
// calculation re-seeds it from the clock at its start unless a fixed seed was
// set, which tests and netrel-calc --seed do to make a run repeatable.
class UniformRandom
{
public:
    UniformRandom();

    void seed(std::uint64_t value);
    void reseedFromClock();

    // The value of the last seed() or reseedFromClock(): seeding with it again
    // repeats the same draws, which is how a calculation's trials are replayed.
    std::uint64_t lastSeed() const { return m_lastSeed; }

    // A fixed seed makes every reseedFromClock() use it instead of the clock.
    void setFixedSeed(std::optional<std::uint64_t> value) { m_fixedSeed = value; }

    double next() { return static_cast<double>(nextBits() >> 11) * 0x1.0p-53; }

    std::uint64_t nextBits()
    {
        const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t m_state[4]{};
    std::uint64_t m_lastSeed = 0;
    std::optional<std::uint64_t> m_fixedSeed;
};

} // namespace netrel
