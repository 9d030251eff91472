#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace netrel {

// The five grades of the question file's header, best first: index 0 holds
// grade 1. A grade the file does not give keeps empty text and minimum 0.
struct Grades final
{
    static constexpr int count = 5;

    std::array<std::string, count> GradeText;
    std::array<std::int32_t, count> GradeMinimum{};

    // Number (1..5) of the grade a final score earns. The rules run from the
    // best grade down and a later match replaces an earlier one; a score of 0
    // and a score that no rule takes (below every minimum) get grade 5.
    int gradeFor(std::int32_t score) const;
    const std::string &textFor(std::int32_t score) const { return GradeText[gradeFor(score) - 1]; }
};

} // namespace netrel
