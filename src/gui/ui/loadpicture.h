#pragma once

#include <QImage>
#include <QString>

namespace netrel {

// The largest width and height of a picture the program loads; no window of
// it shows more. A file that declares more is refused from its header, before
// its pixels are read, with a message that gives the limit.
inline constexpr int MaxPictureSide = 4096;

// Loads a picture file. The relative path carries its own leading separator
// and may use the design's backslashes ("\images\graphfon.bmp"), which become
// '/'. The reader is chosen by the extension: .bmp and .png through Qt,
// .jpg and .jpeg through libjpeg. Resource paths (":/...") load too.
// The result is always a 32-bit image that can be painted on (RGB32, or
// ARGB32_Premultiplied for a picture with an alpha channel).
// Throws FileError naming the full path when the file is missing, cannot be
// read, is damaged, is larger than MaxPictureSide either way, or has an
// extension without a reader.
QImage loadPicture(const QString &folder, const QString &relativePath);
QImage loadPicture(const QString &path);

// folder + relativePath with the backslashes of relativePath turned into '/'
// and no doubled separator where the two meet.
QString picturePath(const QString &folder, const QString &relativePath);

} // namespace netrel
