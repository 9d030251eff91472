#pragma once

#include <cstdint>
#include <string_view>

namespace netrel {

// Whole decimal number in the signed 32-bit range, optional leading blanks and
// sign, nothing after the digits. Anything else throws ConvertError with the
// text "'<text>' is not a valid integer value".
std::int32_t strToInt(std::string_view text);

// A text of decimal digits read as a number that saturates at `ceiling`
// instead of overflowing: a trials or rank field longer than any 32-bit
// number counts as "above the limit". An empty text or a non-digit throws
// ConvertError like strToInt.
std::int64_t digitsToIntSaturating(std::string_view digits, std::int64_t ceiling);

} // namespace netrel
