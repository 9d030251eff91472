#include "ui/loadpicture.h"

#include "common/errors.h"
#include "ui/jpegdecoder.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace netrel {

namespace {

[[noreturn]] void fail(const QString &format, const QString &path)
{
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

[[noreturn]] void failTooLarge(const QString &path, QSize declared)
{
    // One pass over the placeholders: a path may hold "%2" itself.
    const QString message =
        QStringLiteral("Рисунок \"%1\" слишком велик (%2 × %3 точек): допускается не более "
                       "%4 × %5 точек")
            .arg(path, QString::number(declared.width()), QString::number(declared.height()),
                 QString::number(MaxPictureSide), QString::number(MaxPictureSide));
    throw FileError(message.toStdString());
}

bool tooLarge(QSize declared)
{
    return declared.width() > MaxPictureSide || declared.height() > MaxPictureSide;
}

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failOpen(path);
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("Ошибка чтения файла \"%1\""), path);
    return data;
}

// The fields of a Windows bitmap's info header that the loader checks
// itself. Absent for what is not a bitmap and for OS/2 headers: those are
// left to the reader.
struct BitmapInfo
{
    quint32 dataOffset;
    qint64 width;
    qint64 height; // negative for a bitmap stored top row first
    quint16 bitCount;
    quint32 compression;

    QSize size() const
    {
        const auto side = [](qint64 value) {
            return static_cast<int>(std::min<qint64>(value < 0 ? -value : value, INT_MAX));
        };
        return QSize(side(width), side(height));
    }
};

std::optional<BitmapInfo> bitmapInfo(const QByteArray &data)
{
    constexpr qsizetype FileHeaderSize = 14;
    if (data.size() < FileHeaderSize + 40 || data[0] != 'B' || data[1] != 'M')
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    if (qFromLittleEndian<quint32>(bytes + 14) < 40)
        return std::nullopt;
    return BitmapInfo{qFromLittleEndian<quint32>(bytes + 10), qFromLittleEndian<qint32>(bytes + 18),
                      qFromLittleEndian<qint32>(bytes + 22), qFromLittleEndian<quint16>(bytes + 28),
                      qFromLittleEndian<quint32>(bytes + 30)};
}

// Qt's BMP reader fills the missing rows of a cut-off file and reports
// success; an uncompressed bitmap must hold every row its header promises.
bool bitmapComplete(const BitmapInfo &info, qsizetype fileSize)
{
    constexpr quint32 Uncompressed = 0;
    constexpr quint32 BitFields = 3;
    if (info.compression != Uncompressed && info.compression != BitFields)
        return true;
    if (info.width <= 0 || info.bitCount == 0)
        return true;
    const qint64 stride = ((info.width * info.bitCount + 31) / 32) * 4;
    const qint64 rows = info.height < 0 ? -info.height : info.height;
    return static_cast<qint64>(info.dataOffset) + stride * rows <= fileSize;
}

QImage readWithQt(const QString &path, const char *format)
{
    const QByteArray data = readWhole(path);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    // The size from the header, before the reader allocates by it. Checked
    // first: a huge declared size is the clearer message for a file that
    // is short as well. Qt's BMP reader gives no size above 16384, so a
    // bitmap's own header says it.
    const std::optional<BitmapInfo> bitmap =
        qstrcmp(format, "bmp") == 0 ? bitmapInfo(data) : std::nullopt;
    const QSize declared = bitmap ? bitmap->size() : reader.size();
    if (tooLarge(declared))
        failTooLarge(path, declared);
    if (bitmap && !bitmapComplete(*bitmap, data.size()))
        failDamaged(path);
    QImage image = reader.read();
    if (image.isNull())
        failDamaged(path);
    return image;
}

QImage paintable(const QImage &image)
{
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return image.format() == format ? image : image.convertToFormat(format);
}

} // namespace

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
    const QString full = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString suffix = QFileInfo(full).suffix().toLower();
    QImage image;
    if (suffix == QLatin1String("bmp")) {
        image = readWithQt(full, "bmp");
    } else if (suffix == QLatin1String("png")) {
        image = readWithQt(full, "png");
    } else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
        DecodedJpeg decoded = decodeJpeg(readWhole(full), MaxPictureSide);
        if (decoded.outcome == DecodedJpeg::Outcome::TooLarge)
            failTooLarge(full, decoded.declaredSize);
        if (decoded.outcome != DecodedJpeg::Outcome::Picture)
            failDamaged(full);
        image = std::move(decoded.image);
    } else {
        fail(QStringLiteral("Неизвестный формат рисунка: \"%1\""), full);
    }
    return paintable(image);
}

QString doubleSizePath(const QString &path)
{
    const QString full = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = full.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = full.lastIndexOf(QLatin1Char('.'));
    const qsizetype at = dot > slash ? dot : full.size();
    return full.left(at) + QStringLiteral("@2x") + full.mid(at);
}

QSize shownSize(const QImage &picture)
{
    return picture.deviceIndependentSize().toSize();
}

QImage loadPictureForRatio(const QString &path, qreal pixelRatio)
{
    QImage picture = loadPicture(path);
    if (pixelRatio <= 1.0)
        return picture;
    const QString twinPath = doubleSizePath(path);
    const QFileInfo original(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QFileInfo twinFile(twinPath);
    if (!twinFile.exists())
        return picture;
    // A copy or an unpacked archive writes the two files in any order, a
    // moment apart; a replaced picture is newer by far more than that.
    // Built-in pictures may carry no time; then the size alone decides.
    constexpr qint64 CopyingMoment = 60;
    const QDateTime originalTime = original.lastModified();
    const QDateTime twinTime = twinFile.lastModified();
    if (originalTime.isValid() && twinTime.isValid() &&
        twinTime.secsTo(originalTime) > CopyingMoment)
        return picture;
    QImage twin;
    try {
        twin = loadPicture(twinPath);
    } catch (const FileError &) {
        // The 1x picture is the reference and it loaded.
        return picture;
    }
    if (twin.size() != picture.size() * 2)
        return picture;
    twin.setDevicePixelRatio(2.0);
    return twin;
}

QImage atPixelRatio(const QImage &picture, qreal pixelRatio)
{
    if (picture.isNull() || picture.devicePixelRatio() >= pixelRatio)
        return picture;
    const int ratio = static_cast<int>(std::ceil(pixelRatio));
    QImage enlarged =
        picture.scaled(shownSize(picture) * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    enlarged.setDevicePixelRatio(ratio);
    return enlarged;
}

QImage atScreenRatio(const QImage &picture)
{
    return atPixelRatio(picture, qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0);
}

QImage loadScreenPicture(const QString &path)
{
    return loadPictureForRatio(path, qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0);
}

QImage loadScreenPicture(const QString &folder, const QString &relativePath)
{
    return loadScreenPicture(picturePath(folder, relativePath));
}

} // namespace netrel
