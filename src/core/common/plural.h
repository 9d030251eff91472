#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace netrel {

// The three forms a Russian noun takes after a number, in the case the
// sentence needs: `one` after 1, 21, 31, ... (not 11); `few` after 2..4,
// 22..24, ... (not 12..14); `many` after the rest, 0 and 11..14 included.
// In the nominative: {"испытание", "испытания", "испытаний"}; after "после"
// (genitive): {"испытания", "испытаний", "испытаний"}.
struct PluralForms
{
    std::string_view one;
    std::string_view few;
    std::string_view many;
};

// The form that follows n; a negative n takes the form of its magnitude.
std::string_view pluralForm(std::int64_t n, const PluralForms &forms);

// n, a space and its form: "21 испытание", "5 испытаний".
std::string countText(std::int64_t n, const PluralForms &forms);

} // namespace netrel
