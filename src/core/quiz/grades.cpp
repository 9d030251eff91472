#include "quiz/grades.h"

namespace netrel {

int Grades::gradeFor(std::int32_t score) const
{
    const auto &min = GradeMinimum;
    int grade = 0;
    if (score >= min[0])
        grade = 1;
    for (int g = 2; g <= count; ++g) {
        if (min[g - 1] <= score && score < min[g - 2])
            grade = g;
    }
    if (score == 0)
        grade = count;
    // Nothing matched: above 0 yet below the lowest minimum, or negative.
    return grade == 0 ? count : grade;
}

} // namespace netrel
