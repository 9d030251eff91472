/*
 * Tests that roundHalfEven sends exact halves to the even neighbour and every other value to the
 * nearest integer, whatever floating-point rounding mode is set.
 */
#include "common/rounding.h"

#include <cfenv>
#include <gtest/gtest.h>

namespace netrel {
namespace {

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour)
{
    const double cases[][2] = {
        {2.5, 2},  {3.5, 4},    {0.5, 0},   {1.5, 2},    {-2.5, -2}, {-3.5, -4},
        {2.4, 2},  {2.6, 3},    {66.6, 67}, {66.5, 66},  {94.0, 94}, {0.0, 0},
        {-0.4, 0}, {93.58, 94}, {4.5, 4},   {99.5, 100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(roundHalfEven(c[0]), c[1]) << c[0];
}

TEST(RoundHalfEven, IndependentOfTheRoundingMode)
{
    // The mode is restored at the end so that later tests in the process run under the mode they
    // started with.
    const int saved = std::fegetround();
    std::fesetround(FE_UPWARD);
    // FE_UPWARD must not lift 2.5 to 3, and FE_DOWNWARD must not drop 3.5 to 3.
    EXPECT_EQ(roundHalfEven(2.5), 2.0);
    EXPECT_EQ(roundHalfEven(2.4), 2.0);
    std::fesetround(FE_DOWNWARD);
    EXPECT_EQ(roundHalfEven(3.5), 4.0);
    EXPECT_EQ(roundHalfEven(3.6), 4.0);
    std::fesetround(saved);
}

} // namespace
} // namespace netrel
