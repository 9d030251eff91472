/*
 * Loads a BMP, PNG or JPEG picture into a QImage, choosing the decoder by the file's lower-cased
 * suffix, and throws FileError with a message naming the path on any failure. BMP and PNG go
 * through Qt's reader with format detection turned off; BMP first passes a check that the file
 * holds every row its header promises. JPEG bytes go to decodeJpeg, and a null result counts as
 * damage. Every picture is returned as RGB32, or as premultiplied ARGB32 when it has alpha.
 */
#include "ui/loadpicture.h"

#include "common/errors.h"
#include "ui/jpegdecoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <cstdint>

namespace netrel {

namespace {

[[noreturn]] void fail(const QString &format, const QString &path)
{
    // The format must contain %1, which receives the path.
    throw FileError(format.arg(path).toStdString());
}

[[noreturn]] void failOpen(const QString &path)
{
    fail(QStringLiteral("Не удаётся открыть файл \"%1\""), path);
}

[[noreturn]] void failDamaged(const QString &path)
{
    fail(QStringLiteral("Файл \"%1\" повреждён или не является рисунком"), path);
}

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    // Failing to open and failing to read give different messages.
    if (!file.open(QIODevice::ReadOnly))
        failOpen(path);
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("Ошибка чтения файла \"%1\""), path);
    return data;
}

// Qt's BMP reader fills the missing rows of a cut-off file and reports
// success; an uncompressed bitmap must hold every row its header promises.
bool bitmapComplete(const QByteArray &data)
{
    constexpr qsizetype FileHeaderSize = 14;
    // Fourteen bytes of file header plus 16 of the info header are needed to reach the size
    // fields. Shorter data, or data not starting with BM, passes unchecked.
    if (data.size() < FileHeaderSize + 16 || data[0] != 'B' || data[1] != 'M')
        return true; // the reader itself refuses what is not a bitmap
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const quint32 dataOffset = qFromLittleEndian<quint32>(bytes + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(bytes + 14);
    // An info header under 40 bytes is the older core layout, whose fields lie elsewhere. The full
    // 40 bytes must be present to read up to the compression field.
    if (headerSize < 40 || data.size() < FileHeaderSize + 40)
        return true; // OS/2 headers: left to the reader
    const qint64 width = qFromLittleEndian<qint32>(bytes + 18);
    const qint64 height = qFromLittleEndian<qint32>(bytes + 22);
    const quint16 bitCount = qFromLittleEndian<quint16>(bytes + 28);
    const quint32 compression = qFromLittleEndian<quint32>(bytes + 30);
    constexpr quint32 Uncompressed = 0;
    constexpr quint32 BitFields = 3;
    if (compression != Uncompressed && compression != BitFields)
        return true;
    if (width <= 0 || bitCount == 0)
        return true;
    // Rows are padded to 4 bytes. For example, width 10 at 24 bits gives (240 + 31) / 32 = 8
    // words, so 32 bytes per row.
    const qint64 stride = ((width * bitCount + 31) / 32) * 4;
    // A negative height marks top-down row order; the row count is the same.
    const qint64 rows = height < 0 ? -height : height;
    return static_cast<qint64>(dataOffset) + stride * rows <= data.size();
}

QImage readWithQt(const QString &path, const char *format)
{
    const QByteArray data = readWhole(path);
    if (qstrcmp(format, "bmp") == 0 && !bitmapComplete(data))
        failDamaged(path);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // With detection off, a file whose content does not match its suffix fails instead of being
    // decoded as another format.
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        failDamaged(path);
    return image;
}

// Pictures with alpha keep it premultiplied; all others become RGB32. An image already in the
// target format is returned as is.
QImage paintable(const QImage &image)
{
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return image.format() == format ? image : image.convertToFormat(format);
}

} // namespace

// Backslashes become slashes, and one slash is dropped when both parts supply it. For example,
// "/work/" with "\images\graphfon.bmp" gives "/work/images/graphfon.bmp"; "/work" with the same
// path gives the same result.
QString picturePath(const QString &folder, const QString &relativePath)
{
    QString relative = relativePath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.endsWith(QLatin1Char('/')) && relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return folder + relative;
}

QImage loadPicture(const QString &folder, const QString &relativePath)
{
    return loadPicture(picturePath(folder, relativePath));
}

QImage loadPicture(const QString &path)
{
    // Backslashes are converted here too, so full paths given directly also work.
    const QString full = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString suffix = QFileInfo(full).suffix().toLower();
    QImage image;
    if (suffix == QLatin1String("bmp")) {
        image = readWithQt(full, "bmp");
    } else if (suffix == QLatin1String("png")) {
        image = readWithQt(full, "png");
    } else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
        image = decodeJpeg(readWhole(full));
        if (image.isNull())
            failDamaged(full);
    } else {
        // Any other suffix, including none, is refused before reading the file.
        fail(QStringLiteral("Неизвестный формат рисунка: \"%1\""), full);
    }
    return paintable(image);
}

} // namespace netrel
