// Picture loading: the reader by extension, the design's backslash paths,
// resources, the size limit, and a FileError naming the file for everything
// that fails.
#include "common/errors.h"
#include "ui/jpegdecoder.h"
#include "ui/loadpicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <vector>

using namespace netrel;

namespace {

// Compares only red, green and blue, each within the tolerance, and ignores alpha; with tolerance
// 40, (220, 30, 10) still counts as pure red.
bool near(QRgb actual, QColor expected, int tolerance)
{
    return std::abs(qRed(actual) - expected.red()) <= tolerance &&
           std::abs(qGreen(actual) - expected.green()) <= tolerance &&
           std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

// 40 x 20: left half red, right half blue.
QImage twoColourPicture()
{
    // Both fills cover the whole 40 x 20 image, so no pixel is left unset; x 0..19 is red and x
    // 20..39 is blue, and the format test samples x 5 and x 34, well clear of the border at 20.
    QImage image(40, 20, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 20, 20, QColor(255, 0, 0));
    painter.fillRect(20, 0, 20, 20, QColor(0, 0, 255));
    return image;
}

// A failed open is only a non-fatal expectation naming the path, and readAll on the unopened file
// gives an empty array, so the calling test goes on.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// ASSERT_TRUE in a void helper returns from this helper only; the calling test carries on with no
// file written, and only the recorded failure shows it.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A CMYK JPEG the way Adobe writes it (inverted values), made with libjpeg,
// because Qt cannot write one. Every pixel is pure red.
QByteArray cmykRedJpeg(int width, int height)
{
    // The standard libjpeg error manager ends the process on a fatal error instead of returning,
    // so any failure here stops the whole test run.
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest makes libjpeg allocate and grow the output buffer itself; buffer and size hold
    // the whole file only after jpeg_finish_compress, and the buffer is released with std::free
    // further down.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    // in_color_space has to be set before jpeg_set_defaults, which picks the file's colour space
    // and component settings from it.
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Every pixel is the same, so this one row of four samples per pixel is filled once and
    // written for every scanline.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 4);
    for (int x = 0; x < width; ++x) {
        // C 0, M 100 %, Y 100 %, K 0, inverted.
        row[static_cast<std::size_t>(x) * 4 + 0] = 255;
        row[static_cast<std::size_t>(x) * 4 + 1] = 0;
        row[static_cast<std::size_t>(x) * 4 + 2] = 0;
        row[static_cast<std::size_t>(x) * 4 + 3] = 255;
    }
    // Each jpeg_write_scanlines call writes one row and advances next_scanline, so the loop writes
    // exactly height rows.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied out before the libjpeg buffer is freed, so the returned array owns its
    // data.
    QByteArray bytes(reinterpret_cast<const char *>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

// Something for the encoders to chew on in every row.
QImage busyPicture(int width, int height)
{
    // Each channel is a different function of x and y; pixel (3, 2) is qRgb(27, 6, 1). Varied
    // pixels keep the encoded file mostly scan data, so cutting it by a fraction lands inside the
    // picture rather than in its headers.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (x ^ y) % 256));
    }
    return image;
}

// Encodes into memory under the named format at quality 90; the progressive flag matters only to
// JPEG. A failed write is recorded as an expectation failure, and whatever reached the buffer is
// still returned.
QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return buffer.data();
}

// The JPEG with its frame header (SOF0..SOF2) declaring another size; the
// scan data stays that of the real picture.
QByteArray withJpegSize(QByteArray jpeg, int width, int height)
{
    // Walks the segments after SOI: each one is FF, a marker byte and a big-endian length that
    // counts itself but not the two marker bytes. The loop stops at the first byte that is not FF.
    // Requiring at + 9 <= size guarantees that the width field at offsets 7..8 lies inside the
    // data.
    qsizetype at = 2; // past SOI
    while (at + 9 <= jpeg.size() && static_cast<uchar>(jpeg[at]) == 0xFF) {
        const auto marker = static_cast<uchar>(jpeg[at + 1]);
        auto *segment = reinterpret_cast<uchar *>(jpeg.data()) + at;
        // In a SOF0..SOF2 segment the precision byte comes after the length, then the height at
        // offset 5 and the width at offset 7, both big-endian 16-bit; only these four bytes
        // change.
        if (marker >= 0xC0 && marker <= 0xC2) {
            qToBigEndian<quint16>(static_cast<quint16>(height), segment + 5);
            qToBigEndian<quint16>(static_cast<quint16>(width), segment + 7);
            return jpeg;
        }
        // For example, a segment at 2 whose length reads 16 puts the next marker at 20.
        at += 2 + qFromBigEndian<quint16>(segment + 2);
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// The bitmap with its info header declaring another size.
QByteArray withBitmapSize(QByteArray bmp, int width, int height)
{
    // In a bitmap the 14-byte file header comes first, and the info header's signed little-endian
    // width and height follow at file offsets 18 and 22; the pixel data is left untouched.
    auto *bytes = reinterpret_cast<uchar *>(bmp.data());
    qToLittleEndian<qint32>(width, bytes + 18);
    qToLittleEndian<qint32>(height, bytes + 22);
    return bmp;
}

// A JPEG cut off in the middle of its scan data.
QByteArray cutJpeg(const QByteArray &jpeg)
{
    // Keeps the first half: a 10 000-byte file keeps 5 000 bytes and loses its end-of-image
    // marker.
    return jpeg.left(jpeg.size() / 2);
}

// A restart marker in the middle of a scan that has no restart interval:
// libjpeg warns "Corrupt JPEG data" there.
QByteArray markerInScan(QByteArray jpeg)
{
    // Two bytes in the middle become FF D3, one of the RST0..RST7 restart markers; with no restart
    // interval declared, libjpeg does not expect one there.
    const qsizetype middle = jpeg.size() / 2;
    jpeg[middle] = static_cast<char>(0xFF);
    jpeg[middle + 1] = static_cast<char>(0xD3);
    return jpeg;
}

// The loader's message has to match this text exactly; the 4096 limit is part of the text, and the
// size filled in is the one the file declares.
QString tooLargeMessage(const QString &path, int width, int height)
{
    return QStringLiteral("Рисунок \"%1\" слишком велик (%2 × %3 точек): допускается не более "
                          "4096 × 4096 точек")
        .arg(path)
        .arg(width)
        .arg(height);
}

QString damagedMessage(const QString &path)
{
    return QStringLiteral("Файл \"%1\" повреждён или не является рисунком").arg(path);
}

class LoadPictureTest : public ::testing::Test
{
protected:
    // Each test gets a fresh temporary folder, removed with the fixture; images/icons is made up
    // front because the format test saves two levels down.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("images/icons")));
    }

    // Joins with a forward slash; the failure tests look for this exact full path, in quotes, in
    // the error messages.
    QString path(const QString &relative) const { return dir.path() + QLatin1Char('/') + relative; }

    QTemporaryDir dir;
};

struct FormatCase
{
    const char *fileName;
    const char *saveFormat;
    int tolerance; // JPEG is lossy
};

TEST_F(LoadPictureTest, ReadsEachFormatThroughBackslashPath)
{
    // Upper-case names and both .jpg and .jpeg are included, so the loader has to match extensions
    // without regard to case.
    const FormatCase cases[] = {
        {"calc.bmp", "BMP", 0},    {"calc.png", "PNG", 0},  {"calc.jpg", "JPEG", 40},
        {"calc.jpeg", "JPEG", 40}, {"CALC2.BMP", "BMP", 0}, {"lamp2.JPG", "JPEG", 40},
    };
    const QImage source = twoColourPicture();
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.fileName);
        const QString name = QString::fromLatin1(c.fileName);
        // The format is named when saving, so each file really holds the format its case lists,
        // whatever its name.
        ASSERT_TRUE(source.save(path(QStringLiteral("images/icons/") + name), c.saveFormat, 95));

        // The design path starts with a backslash and uses backslashes throughout; the loader has
        // to join it to the folder as images/icons/name.
        const QImage image = loadPicture(dir.path(), QStringLiteral("\\images\\icons\\") + name);

        ASSERT_EQ(image.size(), QSize(40, 20));
        // Every format, JPEG included, comes back as RGB32 when the source has no alpha.
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_TRUE(near(image.pixel(5, 10), QColor(255, 0, 0), c.tolerance));
        EXPECT_TRUE(near(image.pixel(34, 10), QColor(0, 0, 255), c.tolerance));
    }
}

TEST_F(LoadPictureTest, ResultCanBePaintedOn)
{
    // An 8-bit indexed bitmap would refuse a painter; the loader widens it.
    QImage indexed = twoColourPicture().convertToFormat(QImage::Format_Indexed8);
    ASSERT_TRUE(indexed.save(path(QStringLiteral("images/indexed.bmp")), "BMP"));

    // A forward-slash design path is accepted as well.
    QImage image = loadPicture(dir.path(), QStringLiteral("/images/indexed.bmp"));
    {
        QPainter painter(&image);
        painter.fillRect(0, 0, 2, 2, QColor(0, 255, 0));
    }
    // (1, 1) lies inside the 2 x 2 green fill, and (34, 10) is still exact blue, so widening the
    // indexed picture kept its colours.
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(34, 10), qRgb(0, 0, 255));
}

TEST_F(LoadPictureTest, PngKeepsItsAlphaChannel)
{
    QImage source(10, 10, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    source.setPixel(5, 5, qRgba(0, 128, 0, 255));
    ASSERT_TRUE(source.save(path(QStringLiteral("alpha.png")), "PNG"));

    // The loader has to keep the PNG's alpha: the fully transparent (0, 0) must stay at alpha 0,
    // not be flattened onto a background.
    const QImage image = loadPicture(dir.path(), QStringLiteral("/alpha.png"));

    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(image.pixel(5, 5), qRgba(0, 128, 0, 255));
}

TEST_F(LoadPictureTest, JpegGreyscaleAndCmykBecomeRgb)
{
    // A Grayscale8 picture is saved as a one-component JPEG; after loading, its grey of 100 must
    // come back within 3 on each channel.
    QImage grey(16, 16, QImage::Format_Grayscale8);
    grey.fill(100);
    ASSERT_TRUE(grey.save(path(QStringLiteral("grey.jpg")), "JPEG", 95));
    // The CMYK file comes from cmykRedJpeg because Qt cannot write one; the loader must turn its
    // inverted values into red within 8.
    writeBytes(path(QStringLiteral("cmyk.jpg")), cmykRedJpeg(16, 16));

    const QImage greyImage = loadPicture(dir.path(), QStringLiteral("/grey.jpg"));
    const QImage cmykImage = loadPicture(dir.path(), QStringLiteral("/cmyk.jpg"));

    ASSERT_EQ(greyImage.size(), QSize(16, 16));
    EXPECT_TRUE(near(greyImage.pixel(8, 8), QColor(100, 100, 100), 3));
    ASSERT_EQ(cmykImage.size(), QSize(16, 16));
    EXPECT_TRUE(near(cmykImage.pixel(8, 8), QColor(255, 0, 0), 8));
}

TEST_F(LoadPictureTest, BuiltInResourcesLoad)
{
    // With the folder ":", the backslash design path becomes a path under the Qt resource prefix;
    // the one-argument overload takes the full resource path itself.
    const QImage bitmap =
        loadPicture(QStringLiteral(":"), QStringLiteral("\\netrel-test-ui\\tiny.bmp"));
    const QImage jpeg = loadPicture(QStringLiteral(":/netrel-test-ui/tiny.jpg"));

    ASSERT_EQ(bitmap.size(), QSize(4, 3));
    // The bitmap pixel must match exactly; the JPEG, being lossy, may be off by up to 8.
    EXPECT_EQ(bitmap.pixel(2, 1), qRgb(10, 200, 30));
    ASSERT_EQ(jpeg.size(), QSize(16, 8));
    EXPECT_TRUE(near(jpeg.pixel(8, 4), QColor(200, 40, 40), 8));
}

TEST_F(LoadPictureTest, FailuresThrowFileErrorNamingTheFullPath)
{
    const QImage source = twoColourPicture();
    // Good files to cut or misname.
    ASSERT_TRUE(source.save(path(QStringLiteral("good.bmp")), "BMP"));
    // Mostly scan data, so that a cut lands in the middle of the picture's
    // data rather than in its header.
    QImage busy(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < busy.height(); ++y) {
        for (int x = 0; x < busy.width(); ++x)
            busy.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (x ^ y) % 256));
    }
    ASSERT_TRUE(busy.save(path(QStringLiteral("good.jpg")), "JPEG", 90));
    ASSERT_TRUE(source.save(path(QStringLiteral("good.png")), "PNG"));
    const QByteArray bmp = fileBytes(path(QStringLiteral("good.bmp")));
    const QByteArray jpg = fileBytes(path(QStringLiteral("good.jpg")));
    const QByteArray png = fileBytes(path(QStringLiteral("good.png")));

    // cut.bmp loses the last 200 bytes of its pixels, and header.bmp keeps 20 bytes, fewer than
    // the 14-byte file header plus an info header.
    writeBytes(path(QStringLiteral("cut.bmp")), bmp.left(bmp.size() - 200));
    writeBytes(path(QStringLiteral("header.bmp")), bmp.left(20));
    writeBytes(path(QStringLiteral("cut.jpg")), jpg.left(jpg.size() * 3 / 4));
    writeBytes(path(QStringLiteral("cut.png")), png.left(png.size() / 2));
    QByteArray garbage(300, '\0');
    // The pattern starts 11, 84, 157, 230, 47, so the file does not begin with the JPEG start
    // marker FF D8.
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 73 + 11) % 256);
    writeBytes(path(QStringLiteral("garbage.jpg")), garbage);
    QByteArray badScan = jpg;
    // Fills the last quarter with FF except the final two bytes, which keeps the end-of-image
    // marker a JPEG writer puts last.
    for (qsizetype i = badScan.size() * 3 / 4; i < badScan.size() - 2; ++i)
        badScan[i] = static_cast<char>(0xFF); // markers where data should be
    writeBytes(path(QStringLiteral("badscan.jpg")), badScan);
    writeBytes(path(QStringLiteral("empty.jpg")), QByteArray());
    // PNG bytes under a .bmp name, under an unknown .gif extension and under no extension at all
    // must each fail, not load.
    writeBytes(path(QStringLiteral("png-named.bmp")), png);
    writeBytes(path(QStringLiteral("picture.gif")), png);
    writeBytes(path(QStringLiteral("noextension")), png);
    // A folder named like a bitmap exists but cannot be read as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.bmp")));

    const char *const names[] = {
        "missing.bmp",   "missing.jpg", "images/missing.png", "cut.bmp",     "header.bmp",
        "cut.jpg",       "cut.png",     "garbage.jpg",        "badscan.jpg", "empty.jpg",
        "png-named.bmp", "picture.gif", "noextension",        "folder.bmp",
    };
    for (const char *name : names) {
        SCOPED_TRACE(name);
        const QString full = path(QString::fromLatin1(name));
        // For example, "images/missing.png" becomes "\images\missing.png", while the message must
        // name the forward-slash full path in double quotes.
        const QString relative =
            QStringLiteral("\\") + QString::fromLatin1(name).replace(u'/', u'\\');
        try {
            loadPicture(dir.path(), relative);
            // ADD_FAILURE records the failure and lets the loop go on to the next name; an
            // exception other than FileError would leave the test.
            ADD_FAILURE() << "no error";
        } catch (const FileError &error) {
            const QString message = QString::fromUtf8(error.what());
            EXPECT_TRUE(message.contains(QLatin1Char('"') + full + QLatin1Char('"')))
                << message.toStdString();
        }
    }
}

TEST_F(LoadPictureTest, PicturesBeyondTheLimitAreRefusedFromTheirHeader)
{
    enum class Expect
    {
        Loads,
        TooLarge,
        Damaged
    };
    struct Case
    {
        const char *fileName;
        QByteArray bytes;
        Expect expect;
        QSize size; // loaded, or declared when too large
    };
    // The small 16 x 16 files are for patching headers; the 64 x 256 JPEG is big enough that its
    // midpoint falls in scan data.
    const QByteArray smallJpeg = encoded(busyPicture(16, 16), "JPEG");
    const QByteArray smallBmp = encoded(busyPicture(16, 16), "BMP");
    const QByteArray biggerJpeg = encoded(busyPicture(64, 256), "JPEG");
    const std::vector<Case> cases{
        // Up to the limit each way.
        {"wide.jpg", encoded(busyPicture(4096, 8), "JPEG"), Expect::Loads, {4096, 8}},
        {"tall.jpg", encoded(busyPicture(8, 4096), "JPEG"), Expect::Loads, {8, 4096}},
        {"wide.png", encoded(busyPicture(4096, 1), "PNG"), Expect::Loads, {4096, 1}},
        {"tall.bmp", encoded(busyPicture(1, 4096), "BMP"), Expect::Loads, {1, 4096}},
        // One more either way.
        {"wider.jpg", withJpegSize(smallJpeg, 4097, 16), Expect::TooLarge, {4097, 16}},
        {"taller.jpg", withJpegSize(smallJpeg, 16, 4097), Expect::TooLarge, {16, 4097}},
        {"wider.png", encoded(busyPicture(4097, 1), "PNG"), Expect::TooLarge, {4097, 1}},
        {"taller.bmp", encoded(busyPicture(1, 4097), "BMP"), Expect::TooLarge, {1, 4097}},
        // A few kilobytes that declare 20000 x 20000: refused from the
        // header, not after gigabytes of made-up rows.
        {"huge.jpg", withJpegSize(smallJpeg, 20000, 20000), Expect::TooLarge, {20000, 20000}},
        {"huge-progressive.jpg",
         withJpegSize(encoded(busyPicture(16, 16), "JPEG", true), 20000, 20000),
         Expect::TooLarge,
         {20000, 20000}},
        // The size is the clearer message even though the rows are missing too.
        {"huge.bmp", withBitmapSize(smallBmp, 20000, 20000), Expect::TooLarge, {20000, 20000}},
        // Damaged scan data within the limit.
        {"cut.jpg", cutJpeg(biggerJpeg), Expect::Damaged, {}},
        {"marker.jpg", markerInScan(biggerJpeg), Expect::Damaged, {}},
    };
    // A case expected to load checks the size it loaded; a case expected to fail checks the
    // message word for word.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileName);
        const QString name = QString::fromLatin1(c.fileName);
        writeBytes(path(name), c.bytes);
        const QString full = path(name);
        try {
            // If a case that should fail loads anyway, the EXPECT_EQ on Expect::Loads fails, with
            // "loaded".
            const QImage image = loadPicture(dir.path(), QLatin1Char('/') + name);
            EXPECT_EQ(c.expect, Expect::Loads) << "loaded";
            EXPECT_EQ(image.size(), c.size);
        } catch (const FileError &error) {
            const QString message = QString::fromUtf8(error.what());
            switch (c.expect) {
            case Expect::Loads:
                ADD_FAILURE() << message.toStdString();
                break;
            case Expect::TooLarge:
                // The message carries the declared size, not the real one: wider.jpg holds a 16 x
                // 16 picture but must be reported as 4097 x 16.
                EXPECT_EQ(message.toStdString(),
                          tooLargeMessage(full, c.size.width(), c.size.height()).toStdString());
                break;
            case Expect::Damaged:
                EXPECT_EQ(message.toStdString(), damagedMessage(full).toStdString());
                break;
            }
        }
    }
}

// maxSide is the limit handed to the decoder, and maxRows is an upper bound on rowsDecoded.
TEST(JpegDecoder, RefusesFromTheHeaderAndStopsAtTheFirstDamagedData)
{
    using Outcome = DecodedJpeg::Outcome;
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int maxSide;
        Outcome outcome;
        QSize declared;
        int maxRows; // the decoder gets no further than this
    };
    const QByteArray jpeg = encoded(busyPicture(64, 256), "JPEG");
    const QByteArray progressive = encoded(busyPicture(64, 256), "JPEG", true);
    // With maxSide 255, 256 rows are refused with 0 rows decoded, so the refusal comes from the
    // header alone. The damaged files still report the header's 64 x 256 but may decode at most
    // 255 rows. Input that is not a JPEG, or is empty, reports an empty declared size.
    const std::vector<Case> cases{
        {"whole", jpeg, 256, Outcome::Picture, {64, 256}, 256},
        {"whole progressive", progressive, 256, Outcome::Picture, {64, 256}, 256},
        {"one row over the limit", jpeg, 255, Outcome::TooLarge, {64, 256}, 0},
        {"declares 20000",
         withJpegSize(jpeg, 20000, 20000),
         4096,
         Outcome::TooLarge,
         {20000, 20000},
         0},
        // libjpeg would make up the missing half and warn; nothing past the
        // warning is decoded.
        {"cut in half", cutJpeg(jpeg), 256, Outcome::Damaged, {64, 256}, 255},
        {"marker in the scan", markerInScan(jpeg), 256, Outcome::Damaged, {64, 256}, 255},
        {"not a JPEG", QByteArray("BM not a jpeg at all"), 4096, Outcome::Damaged, {}, 0},
        {"empty", QByteArray(), 4096, Outcome::Damaged, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedJpeg decoded = decodeJpeg(c.bytes, c.maxSide);
        EXPECT_EQ(decoded.outcome, c.outcome);
        EXPECT_EQ(decoded.declaredSize, c.declared);
        EXPECT_LE(decoded.rowsDecoded, c.maxRows);
        // Only a Picture outcome carries an image, and its size and row count must equal the
        // declared size; every other outcome must leave the image null.
        if (c.outcome == Outcome::Picture) {
            EXPECT_EQ(decoded.image.size(), c.declared);
            EXPECT_EQ(decoded.rowsDecoded, c.declared.height());
        } else {
            EXPECT_TRUE(decoded.image.isNull());
        }
    }
}

TEST_F(LoadPictureTest, MissingFileMessage)
{
    try {
        loadPicture(dir.path(), QStringLiteral("\\images\\graphfon.bmp"));
        FAIL() << "no error";
    } catch (const FileError &error) {
        // The message names the folder joined to the design path, with its backslashes turned into
        // forward slashes.
        EXPECT_EQ(
            QString::fromUtf8(error.what()),
            QStringLiteral("Не удаётся открыть файл \"%1/images/graphfon.bmp\"").arg(dir.path()));
    }
    // A missing resource fails with the same error type as a missing file on disk.
    EXPECT_THROW(loadPicture(QStringLiteral(":/netrel-test-ui/missing.jpg")), FileError);
}

TEST(PicturePath, JoinsFolderAndDesignPath)
{
    struct Case
    {
        const char *folder;
        const char *relative;
        const char *expected;
    };
    // A trailing slash on the folder is not doubled, and an empty folder leaves the design path as
    // it stands, starting with its slash.
    const Case cases[] = {
        {"/opt/netrel", "\\images\\graphfon.bmp", "/opt/netrel/images/graphfon.bmp"},
        {"/opt/netrel", "/images/lamp.jpg", "/opt/netrel/images/lamp.jpg"},
        {"/opt/netrel/", "\\images\\ats\\1ch.bmp", "/opt/netrel/images/ats/1ch.bmp"},
        {"", "/vopros.txt", "/vopros.txt"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(picturePath(QString::fromUtf8(c.folder), QString::fromUtf8(c.relative)),
                  QString::fromUtf8(c.expected));
    }
}

} // namespace
