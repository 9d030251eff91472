#pragma once

#include <cstdint>
#include <string>

namespace netrel {

// The defaults and limits that the calculate command applies to the three
// fields before a calculation. All take the field texts (digits only).

// "0" or more than five digits become "5"; other texts stay.
std::string coefficientDefault(const std::string &digits);

// The coefficient of a 100 km section from the digits after "0.":
// "95" -> 0.95, "05" -> 0.05, "00" -> 0.
double coefficientValue(const std::string &digits);

// A number of trials below 1 or above 500 becomes "250"; numbers too long for
// any integer count as above 500.
std::string trialsDefault(const std::string &digits);

// The rank limit n - 1 when the rank text exceeds it, else nothing; numbers
// too long for any integer count as above the limit.
bool rankAboveLimit(const std::string &digits, int stationCount);

// "Максимальный ранг не может превышать n-1, т.е. " followed by the limit.
std::string rankLimitMessage(int stationCount);

// The value of a digits-only field that has passed the rules above.
std::int32_t fieldValue(const std::string &digits);

} // namespace netrel
