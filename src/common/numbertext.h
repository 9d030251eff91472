#pragma once

#include <cstdint>
#include <string>

namespace netrel {

// The decimal separator of the user's locale. The program sets it once at
// start-up from the system locale; the core itself defaults to '.'.
char decimalSeparator();
void setDecimalSeparator(char separator);

// Plain decimal integer with a minus sign where negative.
std::string intText(std::int64_t value);

// General float text: plain decimal notation (never an exponent), at most 15
// significant digits, no trailing zeros, `separator` between the whole and the
// fractional part; whole values are written like integers (1, 0, -1).
std::string floatText(double value, char separator);
inline std::string floatText(double value)
{
    return floatText(value, decimalSeparator());
}

} // namespace netrel
