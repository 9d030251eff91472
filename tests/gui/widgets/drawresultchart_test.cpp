/*
 * Checks DrawResultChart by reading pixels of the PictureBox after drawing experiment 1 of a store
 * filled by the fixture. Each test sets PathRank, adds points with addPoint, draws, and compares
 * pixels with pure red on the 350×250 picture: the legend frame, the rank numbers, and curves
 * starting from the origin at (25, 220). SetUp points BaseFolder at the test data so the
 * background picture loads. The last test points it at an empty folder instead and expects a
 * FileError, with the picture and the store both unchanged.
 */
#include "common/errors.h"
#include "testpaths.h"
#include "ui/loadpicture.h"
#include "ui/picturebox.h"
#include "widgets/drawresultchart.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace netrel {
namespace {

const QRgb Red = qRgb(255, 0, 0);

class ChartTest : public ::testing::Test
{
protected:
    std::unique_ptr<ExperimentStore> owned = std::make_unique<ExperimentStore>();
    ExperimentStore &store = *owned;
    PictureBox image;

    void SetUp() override { store.BaseFolder = netrel::testing::dataDir(); }

    // Pre-increments PointCount[e], so points are numbered from 1, and percents fill ranks from 1
    // upward. For example, addPoint(1, 0.5, {57}) sets PointCount[1] = 1, PointCoefficient[1][1] =
    // 0.5 and PointPercent[1][1][1] = 57.
    void addPoint(int e, double coefficient, std::initializer_list<double> percents)
    {
        const int p = ++store.PointCount[e];
        store.PointCoefficient[e][p] = coefficient;
        int r = 1;
        for (double percent : percents)
            store.PointPercent[e][p][r++] = percent;
    }

    // Masks off the alpha byte so comparisons look only at the RGB channels.
    QRgb pixel(int x, int y) const { return image.picture().pixel(x, y) & 0xFFFFFF; }
    bool isRed(int x, int y) const { return pixel(x, y) == (Red & 0xFFFFFF); }
};

TEST_F(ChartTest, LegendFrameGrowsWithTheRank)
{
    for (int n : {0, 1, 3, 9}) {
        store.PathRank[1] = n;
        DrawResultChart(image, store, 1);
        ASSERT_EQ(image.picture().size(), QSize(350, 250));
        // The frame's right edge moves 15 pixels per rank: 175 for rank 0 and 310 for rank 9. Only
        // that one column is red, never its neighbours.
        const int right = 175 + 15 * n;
        EXPECT_TRUE(isRed(88, 14)) << n;
        EXPECT_TRUE(isRed(right, 14)) << n;
        EXPECT_TRUE(isRed((88 + right) / 2, 3)) << n;
        EXPECT_TRUE(isRed((88 + right) / 2, 25)) << n;
        EXPECT_FALSE(isRed(right + 1, 14)) << n;
        EXPECT_FALSE(isRed(right - 1, 14)) << n;
    }
}

TEST_F(ChartTest, LegendNumbersInRankColours)
{
    store.PathRank[1] = 3;
    DrawResultChart(image, store, 1);
    // Some pixel of each number's box has the rank's colour.
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int i = 1; i <= 3; ++i) {
        bool found = false;
        // Each legend number sits in a 15-pixel-wide box starting at x = 170, so rank 1 occupies x
        // 170..184 and rank 3 occupies x 200..214.
        for (int x = 170 + 15 * (i - 1); x < 170 + 15 * i && !found; ++x)
            for (int y = 7; y < 24 && !found; ++y)
                found = pixel(x, y) == (colours[i - 1] & 0xFFFFFF);
        EXPECT_TRUE(found) << "rank " << i;
    }
}

TEST_F(ChartTest, OnePointGivesOneSegmentFromTheOrigin)
{
    store.PathRank[1] = 1;
    addPoint(1, 0.5, {57});
    DrawResultChart(image, store, 1);
    // x = 25 + 300 × coefficient and y = 220 − 190 × percent / 100. So coefficient 0.5 with 57 %
    // lands at (175, 111.7), which rounds to 112.
    EXPECT_TRUE(isRed(25, 220));
    EXPECT_TRUE(isRed(175, 112));
    // Halfway along the segment, within the line's one-pixel staircase.
    bool onLine = false;
    // The segment's midpoint is (100, 166), and the search allows two pixels either side of it.
    for (int y = 164; y <= 168; ++y)
        onLine = onLine || isRed(100, y);
    EXPECT_TRUE(onLine);
    EXPECT_FALSE(isRed(176, 112));
    EXPECT_FALSE(isRed(200, 100));
}

TEST_F(ChartTest, HundredPercentAtY30AndZeroOnTheBottomLine)
{
    store.PathRank[1] = 2;
    addPoint(1, 0.3, {0, 100});
    addPoint(1, 1.0, {100, 100});
    DrawResultChart(image, store, 1);
    // Rank 2 (green) drawn after rank 1 covers the shared stretch.
    EXPECT_EQ(pixel(115, 30), qRgb(0, 255, 0) & 0xFFFFFF);
    EXPECT_EQ(pixel(325, 30), qRgb(0, 255, 0) & 0xFFFFFF);
    // Rank 1 is at 0 % for coefficient 0.3, so it runs along the bottom line from x = 25 to x = 25
    // + 300 × 0.3 = 115.
    EXPECT_TRUE(isRed(60, 220)); // rank 1 along y = 220 up to x = 115
    EXPECT_TRUE(isRed(115, 220));
}

TEST_F(ChartTest, NothingAccumulatesBetweenDrawings)
{
    store.PathRank[1] = 1;
    addPoint(1, 0.5, {57});
    DrawResultChart(image, store, 1);
    const QImage first = image.picture();
    DrawResultChart(image, store, 1);
    EXPECT_EQ(image.picture(), first);
    // 10 % rises 190 × 0.1 = 19 pixels above the bottom line, so the point moves from y = 112 to y
    // = 201.
    store.PointPercent[1][1][1] = 10;
    DrawResultChart(image, store, 1);
    EXPECT_FALSE(isRed(175, 112));
    EXPECT_TRUE(isRed(175, 220 - 19));
    // A series without points: legend and frame, no curves.
    clearSeries(store, 1);
    DrawResultChart(image, store, 1);
    EXPECT_FALSE(isRed(175, 201));
    EXPECT_TRUE(isRed(88, 14));
}

TEST_F(ChartTest, MissingBackgroundNamesTheFileAndKeepsThePicture)
{
    store.PathRank[1] = 1;
    addPoint(1, 0.5, {57});
    DrawResultChart(image, store, 1);
    const QImage before = image.picture();
    QTemporaryDir empty;
    store.BaseFolder = empty.path().toStdString();
    // A copy of the store taken before the failing draw, so that operator== can show the failure
    // left the store unchanged.
    const ExperimentStore storeBefore = store;
    try {
        DrawResultChart(image, store, 1);
        FAIL() << "no error";
    } catch (const FileError &error) {
        // The message must name the full path, made of BaseFolder followed by
        // /images/graphfon.bmp.
        EXPECT_NE(
            std::string(error.what()).find(empty.path().toStdString() + "/images/graphfon.bmp"),
            std::string::npos)
            << error.what();
    }
    EXPECT_EQ(image.picture(), before);
    EXPECT_TRUE(store == storeBefore);
}

} // namespace
} // namespace netrel
