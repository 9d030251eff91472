#pragma once

#include "widgets/labreport.h"

#include <QString>
#include <optional>

namespace netrel {

// Written once at registration by the main window, read by the test window.
// The test's result is added when the test ends, for the lab report.
struct StudentInfo
{
    QString StudentSurname;
    QString StudentGroup;
    std::optional<QuizOutcome> quizOutcome;
};

} // namespace netrel
