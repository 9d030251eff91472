#include "common/numbertext.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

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

// The C library's number functions follow LC_NUMERIC, which Qt sets from the
// user's environment; the text must keep its digits under every locale a
// user may have and show only the separator the caller gives.
TEST(FloatText, SameDigitsUnderEveryUserLocale)
{
    struct Case
    {
        double value;
        const char *point;
        const char *comma;
    };
    const Case cases[] = {
        {0.0, "0", "0"},
        {1.0, "1", "1"},
        {-1.0, "-1", "-1"},
        {0.05, "0.05", "0,05"},
        {0.95, "0.95", "0,95"},
        {0.99999, "0.99999", "0,99999"},
        {100.0, "100", "100"},
        {1e-05, "0.00001", "0,00001"},
        {-0.125, "-0.125", "-0,125"},
    };
    const char *const locales[] = {"C", "ru_RU.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"};
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    for (const char *locale : locales) {
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr)
            << locale << " is not installed; scripts/setup generates it";
        for (const auto &c : cases) {
            EXPECT_EQ(floatText(c.value, '.'), c.point) << locale << " " << c.point;
            EXPECT_EQ(floatText(c.value, ','), c.comma) << locale << " " << c.point;
        }
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(IntText, PlainDecimalWithMinus)
{
    EXPECT_EQ(intText(-1), "-1");
    EXPECT_EQ(intText(0), "0");
    EXPECT_EQ(intText(127), "127");
}

} // namespace
} // namespace netrel
