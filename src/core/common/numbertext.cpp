/*
 * Turns numbers into the text that windows and files show: integers through the standard library,
 * doubles in plain decimal notation with no exponent. floatText takes the digits and the exponent
 * from a scientific to_chars rendering. It drops the sign, the point and the trailing zeros, then
 * places the caller's separator where the exponent puts it.
 */
#include "common/numbertext.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace netrel {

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
    // Both 0.0 and -0.0 compare equal here, so negative zero is written as 0 without a sign.
    if (value == 0.0)
        return "0";

    // 15 significant digits in scientific form give the digits and the
    // exponent; they are then laid out in plain notation. to_chars writes
    // '.' whatever the C locale says.
    char buffer[64];
    // Precision 14 after the point is one leading digit plus 14. For example, 1234.5 comes out as
    // 1.23450000000000e+03.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    if (error != std::errc())
        return "NAN";
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // The sign is taken off so that index 0 of text is the leading digit.
    const bool negative = text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const auto ePos = text.find('e');
    int exponent = 0;
    const std::string_view exponentText = text.substr(ePos + 1);
    // from_chars does not accept a '+' sign, so it is skipped. The exponent is the power of ten of
    // the leading digit, 3 in the example above.
    const char *exponentStart = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(exponentStart, exponentText.data() + exponentText.size(), exponent);
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i)
        if (text[i] != '.')
            digits += text[i];
    // Trailing zeros of the mantissa go: 1.23450000000000 leaves the digits "12345", and a whole
    // power of ten leaves just "1".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string whole;
    std::string fraction;
    // With digits 12345 and exponent 3, pointAfter is 4: whole "1234", fraction "5", giving
    // 1234.5, or 1234,5 with ','. For 0.0012345 the exponent is -3 and pointAfter -2, so two zeros
    // go before the digits: 0.0012345.
    const int pointAfter = exponent + 1; // digits before the separator
    if (pointAfter <= 0) {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-pointAfter), '0') + digits;
    } else if (static_cast<std::size_t>(pointAfter) >= digits.size()) {
        // For 1e20, digits "1" and pointAfter 21 give 20 appended zeros and no fraction, so no
        // separator is written.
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
