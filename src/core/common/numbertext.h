#pragma once

#include <cstdint>
#include <string>

namespace netrel {

// Plain decimal integer with a minus sign where negative.
std::string intText(std::int64_t value);

// General float text: plain decimal notation (never an exponent), at most 15
// significant digits, no trailing zeros, `separator` between the whole and the
// fractional part; whole values are written like integers (1, 0, -1). The
// digits never depend on the process locale; the caller passes the user's
// separator (the windows get it at start-up, files and tools use '.').
std::string floatText(double value, char separator);

} // namespace netrel
