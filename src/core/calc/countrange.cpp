#include "calc/countrange.h"

#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace netrel {

namespace {

using BitRow = std::uint16_t;
using Rows = std::array<BitRow, MaxStations + 1>;

void checkRange(int value, int low, int high, const char *what)
{
    if (value < low || value > high)
        throw std::invalid_argument(std::string(what) + " " + std::to_string(value) +
                                    " is outside " + std::to_string(low) + ".." +
                                    std::to_string(high));
}

// Ordered pairs joined within r hops over the links of rows (row i: the
// stations linked to i, and i itself), for r = 1..R; grown as the trials
// grow their reach.
std::vector<int> pairsWithin(const Rows &links, int n, int R)
{
    std::vector<int> counts;
    counts.reserve(static_cast<std::size_t>(R));
    Rows reach = links;
    for (int r = 1; r <= R; ++r) {
        if (r > 1) {
            Rows next{};
            for (int i = 1; i <= n; ++i) {
                BitRow grown = reach[static_cast<std::size_t>(i)];
                for (BitRow rest = grown; rest != 0; rest &= static_cast<BitRow>(rest - 1))
                    grown |= links[static_cast<std::size_t>(std::countr_zero(rest))];
                next[static_cast<std::size_t>(i)] = grown;
            }
            reach = next;
        }
        int count = -n; // every row holds its own station
        for (int i = 1; i <= n; ++i)
            count += std::popcount(reach[static_cast<std::size_t>(i)]);
        counts.push_back(count);
    }
    return counts;
}

} // namespace

std::vector<CountRange> trialCountRanges(const ValueMatrix &availability, int n, int R)
{
    checkRange(n, 0, MaxStations, "station count");
    checkRange(R, 0, MaxRanks, "path rank");
    Rows sure{};
    Rows possible{};
    for (int i = 1; i <= n; ++i)
        sure[static_cast<std::size_t>(i)] = possible[static_cast<std::size_t>(i)] =
            static_cast<BitRow>(1u << i);
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            const double a = availability[i][j];
            if (a == -1.0)
                continue;
            const auto both = [&](Rows &rows) {
                rows[static_cast<std::size_t>(i)] |= static_cast<BitRow>(1u << j);
                rows[static_cast<std::size_t>(j)] |= static_cast<BitRow>(1u << i);
            };
            // Draws lie in [0, 1): availability 1 never fails, 0 never works
            // (nor does NaN, which no draw falls below).
            if (a >= 1.0)
                both(sure);
            if (a > 0.0)
                both(possible);
        }
    }
    const std::vector<int> smallest = pairsWithin(sure, n, R);
    const std::vector<int> largest = pairsWithin(possible, n, R);
    std::vector<CountRange> ranges;
    ranges.reserve(static_cast<std::size_t>(R));
    for (std::size_t r = 0; r < smallest.size(); ++r)
        ranges.push_back({smallest[r], largest[r]});
    return ranges;
}

} // namespace netrel
