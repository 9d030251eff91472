#pragma once

#include <array>
#include <cstddef>

#ifdef NETREL_CHECKED_INDEX
#include <cstdio>
#include <cstdlib>
#endif

namespace netrel {

// A fixed array indexed from 1 to N, as every table of the store is.
// Checked builds stop on an index outside 1..N.
template <typename T, int N> class Array1
{
public:
    static constexpr int size() { return N; }

    T &operator[](int i)
    {
        check(i);
        return m_items[static_cast<std::size_t>(i - 1)];
    }
    const T &operator[](int i) const
    {
        check(i);
        return m_items[static_cast<std::size_t>(i - 1)];
    }

    void fill(const T &value) { m_items.fill(value); }

    bool operator==(const Array1 &) const = default;

private:
    static void check([[maybe_unused]] int i)
    {
#ifdef NETREL_CHECKED_INDEX
        if (i < 1 || i > N) {
            std::fprintf(stderr, "index %d outside 1..%d\n", i, N);
            std::abort();
        }
#endif
    }

    std::array<T, static_cast<std::size_t>(N)> m_items{};
};

} // namespace netrel
