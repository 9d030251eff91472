/*
 * Rounds to the nearest whole number by comparing the part above the floor with one half. Only a
 * tie uses the parity of the floor, so the result never depends on the process rounding mode.
 */
#include "common/rounding.h"

#include <cmath>

namespace netrel {

double roundHalfEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return below + 1.0;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

} // namespace netrel
