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

// A picture for the screen. Where the screen's pixel ratio is above 1 (a
// desktop scaled to 125 %, 150 % or 200 %), the twin "name@2x.ext" beside
// "name.ext" is loaded in its place, marked with pixel ratio 2 so that it
// keeps the picture's size on screen and shows sharp. The 1x file stays the
// reference: the twin is taken only when it is exactly twice its size and not
// older than it (by more than a minute, which copying may put between them),
// so a teacher's replacement of the 1x file (newer, or of another size) is
// what shows. Without a usable twin (none, damaged) the 1x
// picture comes back and Qt enlarges it. Errors are those of loadPicture for
// the 1x file.
QImage loadScreenPicture(const QString &folder, const QString &relativePath);
QImage loadScreenPicture(const QString &path);
// The same for a given pixel ratio; loadScreenPicture asks the application's.
QImage loadPictureForRatio(const QString &path, qreal pixelRatio);
// A picture to be drawn on at the screen's pixel ratio: one of a lower ratio
// is enlarged pixel by pixel to the next whole ratio, so that what is drawn
// on it afterwards is as sharp as the screen allows.
QImage atScreenRatio(const QImage &picture);
QImage atPixelRatio(const QImage &picture, qreal pixelRatio);
// "images/ats/1.bmp" -> "images/ats/1@2x.bmp".
QString doubleSizePath(const QString &path);
// The size a picture takes on screen (its pixel size over its pixel ratio).
QSize shownSize(const QImage &picture);

// folder + relativePath with the backslashes of relativePath turned into '/'
// and no doubled separator where the two meet.
QString picturePath(const QString &folder, const QString &relativePath);

} // namespace netrel
