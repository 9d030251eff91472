// Pictures for high-density screens: which of "name.ext" and its twin
// "name@2x.ext" is shown, and at what size.
#include "common/errors.h"
#include "ui/loadpicture.h"
#include "ui/picturebox.h"

#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace netrel;

namespace {

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The file is opened read-write because setFileTime works on an open file; the ASSERTs return from
// this helper only.
void setTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// The two colours tell, by pixel (0, 0), whether the 1x file or its twin was loaded.
const QColor OneX(200, 0, 0);
const QColor TwoX(0, 0, 200);

struct Case
{
    const char *name;
    qreal ratio;
    std::optional<QSize> twinSize; // no twin when empty
    int twinAgeSeconds;            // positive: the twin is older than the 1x file
    bool twinDamaged;
    bool twinShown;
};

TEST(ScreenPicture, TheTwinOnlyWhereItMatchesTheOneXPicture)
{
    // The twin must be exactly twice the 30 x 20 size, 60 x 40; 64 x 40 and 30 x 20 are refused. A
    // ratio of 1.25 still takes the twin, and a ratio of 1 never does. A twin one second older is
    // accepted, but one an hour older is not.
    const std::vector<Case> cases{
        {"ratio 2, twin", 2.0, QSize(60, 40), 0, false, true},
        {"ratio 1.25, twin", 1.25, QSize(60, 40), 0, false, true},
        {"ratio 1 keeps the 1x file", 1.0, QSize(60, 40), 0, false, false},
        {"no twin", 2.0, std::nullopt, 0, false, false},
        // A teacher replaced the 1x file after the twin was made.
        {"twin older than the 1x file", 2.0, QSize(60, 40), 3600, false, false},
        // Copied one after the other, a moment apart.
        {"twin written a second before", 2.0, QSize(60, 40), 1, false, true},
        {"twin of another size", 2.0, QSize(64, 40), 0, false, false},
        {"twin the same size", 2.0, QSize(30, 20), 0, false, false},
        {"damaged twin", 2.0, QSize(60, 40), 0, true, false},
    };
    // Every file time is set from this one value, so the age of the twin never depends on when the
    // files were written.
    const QDateTime now = QDateTime::currentDateTime().addSecs(-7200);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture.bmp"));
        ASSERT_TRUE(filled(QSize(30, 20), OneX).save(path, "BMP"));
        setTime(path, now);
        if (c.twinSize) {
            const QString twin = dir.filePath(QStringLiteral("picture@2x.bmp"));
            if (c.twinDamaged) {
                QFile file(twin);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("BM not a bitmap");
            } else {
                ASSERT_TRUE(filled(*c.twinSize, TwoX).save(twin, "BMP"));
            }
            // twinAgeSeconds 3600 dates the twin an hour before the 1x file; 0 gives both the same
            // time.
            setTime(twin, now.addSecs(-c.twinAgeSeconds));
        }

        const QImage shown = loadPictureForRatio(path, c.ratio);
        // Either way it takes the 1x picture's place on screen.
        EXPECT_EQ(shownSize(shown), QSize(30, 20));
        EXPECT_EQ(shown.pixelColor(0, 0), c.twinShown ? TwoX : OneX);
        // A twin is shown at ratio 2 even on a 1.25 screen.
        EXPECT_EQ(shown.devicePixelRatio(), c.twinShown ? 2.0 : 1.0);
    }
}

TEST(ScreenPicture, AMissingOneXFileIsAnErrorEvenWithATwin)
{
    QTemporaryDir dir;
    ASSERT_TRUE(filled(QSize(60, 40), TwoX).save(dir.filePath(QStringLiteral("p@2x.png")), "PNG"));
    // A twin on its own is not enough: the 1x file has to exist.
    EXPECT_THROW(loadPictureForRatio(dir.filePath(QStringLiteral("p.png")), 2.0), FileError);
}

TEST(ScreenPicture, TwinPathsAndTheBuiltInTwins)
{
    // @2x goes before the extension of the file name only, so dots in folder names are ignored;
    // backslashes become slashes, and a name with no extension just gets @2x added.
    EXPECT_EQ(doubleSizePath(QStringLiteral("a/b.c/1.bmp")), QStringLiteral("a/b.c/1@2x.bmp"));
    EXPECT_EQ(doubleSizePath(QStringLiteral("\\images\\ats\\1ch.bmp")),
              QStringLiteral("/images/ats/1ch@2x.bmp"));
    EXPECT_EQ(doubleSizePath(QStringLiteral("dir.x/name")), QStringLiteral("dir.x/name@2x"));
    // Every built-in picture the windows show has its twin.
    for (const char *name :
         {":/pictures/start.png", ":/pictures/credits.png", ":/buttons/start.png",
          ":/stations/editor1.bmp", ":/stations/work10.bmp"}) {
        SCOPED_TRACE(name);
        // A ratio of 2 on the result shows the twin was found, and its shown size must equal the
        // size of the 1x picture.
        const QImage picture = loadPictureForRatio(QString::fromLatin1(name), 2.0);
        EXPECT_EQ(picture.devicePixelRatio(), 2.0);
        EXPECT_EQ(shownSize(picture), loadPicture(QString::fromLatin1(name)).size());
    }
}

TEST(ScreenPicture, EnlargedForDrawingAtTheNextWholeRatio)
{
    // Only the corner (29, 19) is TwoX. At 1.25, 1.5 and 2 the picture comes back at 60 x 40, so
    // each pixel becomes a 2 x 2 block: the corner fills 58..59 by 38..39, while (57, 38), made
    // from (28, 19), stays OneX. A ratio of 1 leaves the picture as it is.
    QImage picture = filled(QSize(30, 20), OneX);
    picture.setPixelColor(29, 19, TwoX);
    for (const qreal ratio : {1.25, 1.5, 2.0}) {
        const QImage enlarged = atPixelRatio(picture, ratio);
        EXPECT_EQ(enlarged.size(), QSize(60, 40)) << ratio;
        EXPECT_EQ(shownSize(enlarged), QSize(30, 20)) << ratio;
        // Pixel by pixel: no blend at the corner's edge.
        EXPECT_EQ(enlarged.pixelColor(58, 38), TwoX) << ratio;
        EXPECT_EQ(enlarged.pixelColor(57, 38), OneX) << ratio;
    }
    EXPECT_EQ(atPixelRatio(picture, 1.0).size(), QSize(30, 20));
}

TEST(ScreenPicture, APictureBoxTakesTheShownSize)
{
    // The box takes the shown size, 60 x 40 at ratio 2 giving 30 x 20, for both its size and its
    // size hint.
    QImage twin = filled(QSize(60, 40), TwoX);
    twin.setDevicePixelRatio(2.0);
    PictureBox box;
    box.setPicture(twin);
    EXPECT_EQ(box.size(), QSize(30, 20));
    EXPECT_EQ(box.sizeHint(), QSize(30, 20));
}

} // namespace
