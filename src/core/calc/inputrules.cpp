/*
 * Validates and converts the digit strings of the input fields, substituting defaults for
 * out-of-range coefficient and trial entries and checking the rank against the station count.
 */
#include "calc/inputrules.h"

#include "common/strtoint.h"

namespace netrel {

namespace {
// Far above every limit and still inside 32 bits.
constexpr std::int64_t Ceiling = 1'000'000'000;
} // namespace

std::string coefficientDefault(const std::string &digits)
{
    if (digits == "0" || digits.size() > 5)
        return "5";
    return digits;
}

// The digits are read as a decimal fraction: "95" gives 95 / 100 = 0.95, and "5" gives 0.5.
double coefficientValue(const std::string &digits)
{
    double divisor = 1.0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        divisor *= 10.0;
    return static_cast<double>(strToInt(digits)) / divisor;
}

std::string trialsDefault(const std::string &digits)
{
    // The saturating read keeps a very long digit string from overflowing before the range test.
    const std::int64_t value = digitsToIntSaturating(digits, Ceiling);
    if (value < 1 || value > 500)
        return "250";
    return digits;
}

bool rankAboveLimit(const std::string &digits, int stationCount)
{
    return digitsToIntSaturating(digits, Ceiling) > stationCount - 1;
}

std::string rankLimitMessage(int stationCount)
{
    return "Максимальный ранг не может превышать n-1, т.е. " + std::to_string(stationCount - 1);
}

std::int32_t fieldValue(const std::string &digits)
{
    return strToInt(digits);
}

} // namespace netrel
