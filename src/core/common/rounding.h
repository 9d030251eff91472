#pragma once

namespace netrel {

// Nearest whole number, ties to the even neighbour (2.5 -> 2, 3.5 -> 4),
// whatever the floating-point rounding mode of the process.
double roundHalfEven(double value);

} // namespace netrel
