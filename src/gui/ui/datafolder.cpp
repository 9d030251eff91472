/*
 * Checks whether a folder holds vopros.txt as a file and images as a folder, and picks the run
 * folder by that test.
 */
#include "ui/datafolder.h"

#include <QDir>
#include <QFileInfo>

namespace netrel {

bool holdsProgramData(const QString &folder)
{
    const QDir dir(folder);
    return QFileInfo(dir.filePath(QStringLiteral("vopros.txt"))).isFile() &&
           QFileInfo(dir.filePath(QStringLiteral("images"))).isDir();
}

QString chooseDataFolder(const QString &current, const QString &executableFolder)
{
    if (holdsProgramData(current))
        return current;
    // cleanPath folds the "..", so an executable folder /opt/x/bin gives /opt/x/share/netrel.
    const QString installed =
        QDir::cleanPath(QDir(executableFolder).filePath(QStringLiteral("../share/netrel")));
    if (holdsProgramData(installed))
        return installed;
    return current;
}

} // namespace netrel
