/*
 * Tests number-to-text conversion. floatText writes a double in plain notation, never with an
 * exponent, with the given separator or the process-wide one. Trailing zeros are dropped and at
 * most 15 significant digits are kept, so 0.01 * 94 prints as 0.94. intText writes plain decimals
 * with a leading minus.
 */
#include "common/numbertext.h"

#include <gtest/gtest.h>

namespace netrel {
namespace {

TEST(FloatText, GeneralFormatWithGivenSeparator)
{
    struct Case
    {
        double value;
        char separator;
        const char *text;
    };
    // 1.0 / 3.0 gives fifteen threes, the most significant digits written; 1e20 is written out in
    // full with all its zeros.
    const Case cases[] = {
        {0.95, ',', "0,95"},
        {0.95, '.', "0.95"},
        {0.5, ',', "0,5"},
        {0.05, ',', "0,05"},
        {0.00001, ',', "0,00001"}, // plain notation, never 1E-5
        {0.12345, ',', "0,12345"},
        {1.0, ',', "1"},
        {0.0, ',', "0"},
        {-1.0, ',', "-1"},
        {100.0, ',', "100"},
        {0.94, '.', "0.94"},
        {0.01 * 94, '.', "0.94"}, // 0.9400000000000001 has 16 digits
        {1.0 / 3.0, '.', "0.333333333333333"},
        {123456789012345.0, '.', "123456789012345"},
        {1e20, '.', "100000000000000000000"},
        {-0.25, ',', "-0,25"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(floatText(c.value, c.separator), c.text) << c.value;
}

TEST(FloatText, ProcessSeparatorIsUsedByDefault)
{
    // The saved separator is restored at the end; EXPECT failures do not return early, so the
    // restore always runs and later tests see the original.
    const char saved = decimalSeparator();
    setDecimalSeparator(',');
    EXPECT_EQ(floatText(0.95), "0,95");
    setDecimalSeparator('.');
    EXPECT_EQ(floatText(0.95), "0.95");
    setDecimalSeparator(saved);
}

TEST(IntText, PlainDecimalWithMinus)
{
    EXPECT_EQ(intText(-1), "-1");
    EXPECT_EQ(intText(0), "0");
    EXPECT_EQ(intText(127), "127");
}

} // namespace
} // namespace netrel
