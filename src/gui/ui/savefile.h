#pragma once

#include <QByteArray>
#include <QString>

namespace netrel {

// Writes bytes to path through a temporary file beside it that replaces the
// old file only once every byte is on the disk, so a failure (a full disk,
// no rights) leaves an earlier file exactly as it was. Returns an empty text
// on success, otherwise the reason in the system's words.
QString saveFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace netrel
