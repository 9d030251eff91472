#pragma once

#include <QString>

namespace netrel {

// Written once at registration by the main window, read by the test window.
struct StudentInfo
{
    QString StudentSurname;
    QString StudentGroup;
};

} // namespace netrel
