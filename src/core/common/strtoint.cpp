/*
 * Parses decimal integer text: strictly within 32 bits for strToInt, and saturating at a ceiling
 * for digitsToIntSaturating. Both report bad text through one ConvertError thrower that quotes the
 * whole input.
 */
#include "common/strtoint.h"

#include "common/errors.h"

#include <limits>
#include <string>

namespace netrel {

namespace {

[[noreturn]] void fail(std::string_view text)
{
    throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::int32_t strToInt(std::string_view text)
{
    std::size_t pos = 0;
    // Only spaces are skipped, not tabs. Blanks after the digits are refused by the digit loop.
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size())
        fail(text);
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (!isDigit(text[pos]))
            fail(text);
        value = value * 10 + (text[pos] - '0');
        // Accumulating in 64 bits and stopping just past the 32-bit maximum keeps the loop from
        // overflowing. It still lets -2147483648 through, whose magnitude is exactly max + 1; the
        // check below refuses that magnitude with a plus sign.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            fail(text);
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min())
        fail(text);
    return static_cast<std::int32_t>(value);
}

std::int64_t digitsToIntSaturating(std::string_view digits, std::int64_t ceiling)
{
    if (digits.empty())
        fail(digits);
    std::int64_t value = 0;
    for (char c : digits) {
        if (!isDigit(c))
            fail(digits);
        // Past the ceiling the value stops growing, so it ends at most one digit beyond it. With
        // ceiling 500, "123456" stops at 1234 and yields 500.
        if (value <= ceiling)
            value = value * 10 + (c - '0');
    }
    return value > ceiling ? ceiling : value;
}

} // namespace netrel
