/*
 * Checks how the typed coefficient, trial count and path rank are turned into values or replaced
 * by defaults, and the message for a rank above the station count less one.
 */
#include "calc/inputrules.h"

#include <gtest/gtest.h>

namespace netrel {
namespace {

TEST(InputRules, CoefficientDefaultsAndValue)
{
    // The single "0" and six-digit strings fall back to "5", while "00" and the five-digit "12345"
    // stay as typed.
    EXPECT_EQ(coefficientDefault("0"), "5");
    EXPECT_EQ(coefficientDefault("000001"), "5");
    EXPECT_EQ(coefficientDefault("123456"), "5");
    EXPECT_EQ(coefficientDefault("00"), "00");
    EXPECT_EQ(coefficientDefault("12345"), "12345");
    EXPECT_EQ(coefficientDefault("95"), "95");
    // The digits are read as a fraction after a decimal point, so a leading zero matters ("05"
    // gives 0.05) and trailing zeros do not.
    EXPECT_EQ(coefficientValue("95"), 0.95);
    EXPECT_EQ(coefficientValue("5"), 0.5);
    EXPECT_EQ(coefficientValue("05"), 0.05);
    EXPECT_EQ(coefficientValue("00000"), 0.0);
    EXPECT_EQ(coefficientValue("12345"), 0.12345);
    // "9" and "90" give exactly the same coefficient, so the second
    // calculation replaces the first one's point.
    EXPECT_EQ(coefficientValue("9"), coefficientValue("90"));
    EXPECT_EQ(coefficientValue("5"), coefficientValue("50000"));
}

TEST(InputRules, TrialsOutsideOneToFiveHundredBecome250)
{
    // Each row pairs typed text with what trialsDefault returns; an in-range value keeps its
    // leading zeros, as "0007" shows.
    const char *cases[][2] = {
        {"1", "1"},
        {"500", "500"},
        {"250", "250"},
        {"0", "250"},
        {"000", "250"},
        {"501", "250"},
        {"600", "250"},
        {"0007", "0007"},
        {"99999999999999999999999", "250"}, // beyond 32 bits counts as above
    };
    for (const auto &c : cases)
        EXPECT_EQ(trialsDefault(c[0]), c[1]) << c[0];
}

TEST(InputRules, RankLimitIsStationsLessOne)
{
    // The limit is the station count less one: with 3 stations it is 2, so 7 is above it while 2
    // and 0 are not.
    EXPECT_TRUE(rankAboveLimit("7", 3));
    EXPECT_FALSE(rankAboveLimit("2", 3));
    EXPECT_FALSE(rankAboveLimit("0", 3));
    EXPECT_TRUE(rankAboveLimit("1", 1));
    EXPECT_FALSE(rankAboveLimit("0", 1));
    EXPECT_TRUE(rankAboveLimit("0", 0)); // the limit is -1
    EXPECT_TRUE(rankAboveLimit("99999999999999999999", 10));
    EXPECT_EQ(rankLimitMessage(3), "Максимальный ранг не может превышать n-1, т.е. 2");
    EXPECT_EQ(rankLimitMessage(0), "Максимальный ранг не может превышать n-1, т.е. -1");
}

} // namespace
} // namespace netrel
