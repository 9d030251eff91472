/*
 * Tests that pluralForm picks one of the three noun forms in a PluralForms by the last two digits
 * of a count, and that countText writes the number, a space and that form. formByDigits is a
 * separate, character-based statement of the rule that pluralForm is compared against for 0..200.
 * The first thirty counts are also spelled out one by one. Further cases cover negative counts,
 * the int64 extremes, and a set of forms in which few and many are the same word.
 */
#include "common/plural.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace netrel {
namespace {

// The tests below show the order of the members: 1 gives the first word (one), 2 gives the second
// (few) and 5 gives the third (many).
constexpr PluralForms Trials{"испытание", "испытания", "испытаний"};

// The rule as a reader checks it by eye: the last two digits of the written
// number, with the teens apart.
std::string_view formByDigits(std::int64_t n)
{
    // to_string keeps the minus sign in front of the digits. For -12 the last two characters are
    // still '1' and '2', so the teens rule applies, while for -1 the tens character is '-'.
    const std::string digits = std::to_string(n);
    const char last = digits.back();
    // A single-digit number gets '0' as its tens, so it always reaches the switch on the last
    // digit.
    const char tens = digits.size() >= 2 ? digits[digits.size() - 2] : '0';
    // Any number whose last two digits are 10..19, such as 112, takes many whatever its last digit
    // is.
    if (tens == '1')
        return Trials.many;
    switch (last) {
    case '1':
        return Trials.one;
    case '2':
    case '3':
    case '4':
        return Trials.few;
    default:
        return Trials.many;
    }
}

TEST(Plural, TheFirstThirtyAsWritten)
{
    // o: one, f: few, m: many; 0..29.
    const std::string expected = "mofffmmmmm"
                                 "mmmmmmmmmm"
                                 "mofffmmmmm";
    for (int n = 0; n < static_cast<int>(expected.size()); ++n) {
        const char kind = expected[static_cast<std::size_t>(n)];
        // Any letter other than o or f counts as many.
        const std::string_view form = kind == 'o'   ? Trials.one
                                      : kind == 'f' ? Trials.few
                                                    : Trials.many;
        EXPECT_EQ(pluralForm(n, Trials), form) << n;
    }
}

TEST(Plural, UpTo200ByTheLastDigits)
{
    // The range includes the teens of the second hundred: 111..114 must take many, while 101 and
    // 121 take one.
    for (int n = 0; n <= 200; ++n)
        EXPECT_EQ(pluralForm(n, Trials), formByDigits(n)) << n;
}

TEST(Plural, CountTextWritesTheNumberAndItsForm)
{
    const struct
    {
        std::int64_t n;
        const char *text;
    } cases[] = {
        {0, "0 испытаний"},       {1, "1 испытание"},     {2, "2 испытания"},
        {4, "4 испытания"},       {5, "5 испытаний"},     {11, "11 испытаний"},
        {12, "12 испытаний"},     {14, "14 испытаний"},   {21, "21 испытание"},
        {22, "22 испытания"},     {100, "100 испытаний"}, {101, "101 испытание"},
        {111, "111 испытаний"},   {112, "112 испытаний"}, {121, "121 испытание"},
        {123, "123 испытания"},   {200, "200 испытаний"}, {500, "500 испытаний"},
        {1001, "1001 испытание"}, {-1, "-1 испытание"},   {-12, "-12 испытаний"},
        {-23, "-23 испытания"},
    };
    // A negative count takes the form of its magnitude, so -1 takes one, -12 many and -23 few, and
    // the minus sign stays in the text.
    for (const auto &c : cases)
        EXPECT_EQ(countText(c.n, Trials), c.text) << c.n;
}

TEST(Plural, OtherCasesAndTheExtremes)
{
    // After "после" the noun is in the genitive: one form for few and many.
    constexpr PluralForms after{"испытания", "испытаний", "испытаний"};
    // countText writes whatever string stands in the chosen slot, so with few and many equal, 2
    // gets the same word that many would give.
    EXPECT_EQ(countText(1, after), "1 испытания");
    EXPECT_EQ(countText(2, after), "2 испытаний");
    EXPECT_EQ(countText(21, after), "21 испытания");
    // The largest magnitudes end in 7 and 8.
    EXPECT_EQ(pluralForm(std::numeric_limits<std::int64_t>::max(), Trials), Trials.many);
    // The minimum, -9223372036854775808, has no positive counterpart in int64, yet its last digits
    // 08 must still give many.
    EXPECT_EQ(pluralForm(std::numeric_limits<std::int64_t>::min(), Trials), Trials.many);
    // max - 6 is 9223372036854775801; it ends in 01 and is not in the teens, so it takes one.
    EXPECT_EQ(pluralForm(std::numeric_limits<std::int64_t>::max() - 6, Trials), Trials.one);
}

} // namespace
} // namespace netrel
