#pragma once

#include <QString>

class QObject;

namespace netrel {

// Writes the texts that the shown windows display (captions, labels, fields,
// table cells, message boxes) to `path` whenever they change, one
// "object: text" line each. The real-window test reads what a person would
// read from it; the program turns it on only when NETREL_SCREEN_TEXT names
// a file.
void startScreenTextDump(QObject *owner, const QString &path);

// The text of the shown windows, as written by the dump.
QString screenText();

} // namespace netrel
