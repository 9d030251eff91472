#pragma once

#include <QFont>
#include <QString>

namespace netrel {

// The families the artwork uses; all of them carry Cyrillic glyphs.
inline const QString ScriptFamily = QStringLiteral("Z003");
inline const QString SerifFamily = QStringLiteral("P052");
inline const QString SansFamily = QStringLiteral("PT Sans");
// P052's italic н reads as и; PT Serif's italic has the Russian letter forms.
inline const QString ItalicSerifFamily = QStringLiteral("PT Serif");

// A font of the given family at a pixel size. Warns once per family when the
// family is not installed, because the pictures would then change their look.
QFont artFont(const QString &family, int pixelSize, bool bold = false, bool italic = false);

} // namespace netrel
