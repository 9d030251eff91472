#pragma once

#include <QString>

namespace netrel {

// True when `folder` holds what the program reads at run time: the question
// file and the pictures.
bool holdsProgramData(const QString &folder);

// The folder the program should run in: the current one when it holds the
// program's data (as in a course folder), else the installed data folder
// beside the executable (`../share/netrel`, so a moved tree still works),
// else the current one, whose missing files are then reported as usual.
QString chooseDataFolder(const QString &current, const QString &executableFolder);

} // namespace netrel
