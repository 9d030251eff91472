#pragma once

#include "model/workfile.h"

#include <QString>
#include <optional>

namespace netrel {

// Written at registration by the main window, read by the test window.
// The test's result is added when the test ends, for the lab report and the
// saved work; opening a saved work may bring another student's.
struct StudentInfo
{
    QString StudentSurname;
    QString StudentGroup;
    std::optional<TestRecord> quizOutcome;
};

} // namespace netrel
