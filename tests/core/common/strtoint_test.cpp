/*
 * Tests strToInt, which reads a whole decimal int or throws ConvertError with a fixed message that
 * quotes the input. Also tests digitsToIntSaturating, which reads digits only and clamps at a
 * given ceiling instead of failing on large values.
 */
#include "common/errors.h"
#include "common/strtoint.h"

#include <gtest/gtest.h>

namespace netrel {
namespace {

TEST(StrToInt, AcceptsDecimalWithBlanksAndSign)
{
    // Leading blanks and a sign are accepted, leading zeros are ignored, and both int limits can
    // be reached exactly.
    EXPECT_EQ(strToInt("0"), 0);
    EXPECT_EQ(strToInt("42"), 42);
    EXPECT_EQ(strToInt("  7"), 7);
    EXPECT_EQ(strToInt("-3"), -3);
    EXPECT_EQ(strToInt("+3"), 3);
    EXPECT_EQ(strToInt("007"), 7);
    EXPECT_EQ(strToInt("2147483647"), 2147483647);
    // The minimum is written as -2147483647 - 1 because 2147483648 on its own does not fit in an
    // int before the minus is applied.
    EXPECT_EQ(strToInt("-2147483648"), -2147483647 - 1);
}

TEST(StrToInt, RejectsWithTheConversionMessage)
{
    // The refused inputs include trailing blanks, a lone sign, values one past either int limit, a
    // fraction and bytes that are not digits.
    const char *bad[] = {"",
                         " ",
                         "-",
                         "1 ",
                         "1a",
                         "a",
                         "2147483648",
                         "-2147483649",
                         "99999999999999999999",
                         "1.5",
                         "/images/x.jpg",
                         "\xD0\xB4"};
    for (const char *text : bad) {
        try {
            strToInt(text);
            // This is reached only when no exception was thrown; an exception of any other type is
            // not caught here and fails the test.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConvertError &error) {
            EXPECT_EQ(std::string(error.what()),
                      "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST(DigitsToIntSaturating, LongNumbersStopAtTheCeiling)
{
    EXPECT_EQ(digitsToIntSaturating("250", 1000), 250);
    EXPECT_EQ(digitsToIntSaturating("0000", 1000), 0);
    // Anything above the ceiling returns the ceiling, even input far beyond int range, while empty
    // input or a non-digit still throws.
    EXPECT_EQ(digitsToIntSaturating("1001", 1000), 1000);
    EXPECT_EQ(digitsToIntSaturating("99999999999999999999999999", 1000), 1000);
    EXPECT_THROW(digitsToIntSaturating("", 1000), ConvertError);
    EXPECT_THROW(digitsToIntSaturating("1-", 1000), ConvertError);
}

} // namespace
} // namespace netrel
