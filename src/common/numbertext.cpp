/*
 * Turns numbers into display text, with the decimal separator held in one process-wide variable
 * that is '.' until setDecimalSeparator changes it. floatText takes rounded digits and an exponent
 * from %.14e and lays them out in plain notation itself, so no exponent ever appears in the
 * result.
 */
#include "common/numbertext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace netrel {

namespace {
char g_separator = '.';
} // namespace

char decimalSeparator()
{
    return g_separator;
}
void setDecimalSeparator(char separator)
{
    g_separator = separator;
}

std::string intText(std::int64_t value)
{
    return std::to_string(value);
}

std::string floatText(double value, char separator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    // Both 0.0 and -0.0 compare equal to zero, so neither reaches the digit code and "-0" never
    // appears.
    if (value == 0.0)
        return "0";

    // 15 significant digits in scientific form give the digits and the
    // exponent; they are then laid out in plain notation.
    char buffer[64];
    // One digit, a point and 14 more give 15 significant digits, rounded; 0.1 comes out as
    // "1.00000000000000e-01".
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    std::string text(buffer);
    const bool negative = text[0] == '-';
    if (negative)
        text.erase(0, 1);
    const auto ePos = text.find('e');
    // The exponent follows the 'e'; it is -1 in the 0.1 example.
    const int exponent = std::atoi(text.c_str() + ePos + 1);
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i)
        if (text[i] != '.')
            digits += text[i];
    // Trailing zeros are trimmed but at least one digit is kept: 0.1 leaves "1".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string whole;
    std::string fraction;
    // Examples: 0.1 has exponent -1, so pointAfter is 0, giving "0" and fraction "1". 0.005 has
    // pointAfter -2, giving fraction "005". 1234.5 has digits "12345" and pointAfter 4, giving
    // "1234" and "5". 1e20 has pointAfter 21, giving "1" followed by 20 zeros.
    const int pointAfter = exponent + 1; // digits before the separator
    if (pointAfter <= 0) {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-pointAfter), '0') + digits;
    } else if (static_cast<std::size_t>(pointAfter) >= digits.size()) {
        whole = digits + std::string(static_cast<std::size_t>(pointAfter) - digits.size(), '0');
    } else {
        whole = digits.substr(0, static_cast<std::size_t>(pointAfter));
        fraction = digits.substr(static_cast<std::size_t>(pointAfter));
    }
    std::string result = negative ? "-" : "";
    result += whole;
    if (!fraction.empty()) {
        result += separator;
        result += fraction;
    }
    return result;
}

} // namespace netrel
