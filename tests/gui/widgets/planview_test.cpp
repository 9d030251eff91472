/*
 * Checks the plan widget at both scales: where station pictures and link lines land, how they
 * follow the experiment store, how mouse presses reach the pressed signal, and the work plan's
 * colours. Positions come from the static picturePosition and lineEnd. A plan shows a change in
 * the store only after tick is called. Each fixture test owns one heap store and builds its plans
 * over it.
 */
#include "ui/picturebox.h"
#include "widgets/planview.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace netrel {
namespace {

TEST(PlanGeometry, PositionsAtBothScales)
{
    using S = PlanView::Scale;
    // Editor pictures sit 15 px up and left of the station point. At work scale the point is
    // halved first: 101 / 2 − 15 = 35.5 is cut to 35, and 57 / 2 − 15 = 13.5 is cut to 13.
    EXPECT_EQ(PlanView::picturePosition(S::Editor, 101, 57), QPoint(86, 42));
    EXPECT_EQ(PlanView::picturePosition(S::Work, 101, 57), QPoint(35, 13));
    // Line ends are the point itself in the editor; at work scale they are halved and cut, so 101
    // / 2 = 50.5 gives 50.
    EXPECT_EQ(PlanView::lineEnd(S::Work, 101, 57), QPoint(50, 28));
    EXPECT_EQ(PlanView::lineEnd(S::Editor, 101, 57), QPoint(101, 57));
    // Trunc(x / 2 - 15) truncates towards zero, also below zero.
    EXPECT_EQ(PlanView::picturePosition(S::Work, 20, 20), QPoint(-5, -5));
    // 29 / 2 − 15 = −0.5 and 31 / 2 − 15 = 0.5 both cut to 0; in the next check, 521 / 2 − 15 =
    // 245.5 is cut to 245.
    EXPECT_EQ(PlanView::picturePosition(S::Work, 29, 31), QPoint(0, 0));
    EXPECT_EQ(PlanView::picturePosition(S::Work, 790, 521), QPoint(380, 245));
}

class PlanTest : public ::testing::Test
{
protected:
    std::unique_ptr<ExperimentStore> owned = std::make_unique<ExperimentStore>();
    ExperimentStore &store = *owned;
};

TEST_F(PlanTest, PicturesAndLinesFollowTheStoreAtEveryTick)
{
    PlanView editor(PlanView::Scale::Editor, store);
    PlanView work(PlanView::Scale::Work, store);
    editor.tick();
    work.tick();
    for (int k = 1; k <= MaxStations; ++k) {
        EXPECT_TRUE(editor.stationPicture(k)->isHidden());
        EXPECT_TRUE(work.stationPicture(k)->isHidden());
    }
    EXPECT_TRUE(editor.lines().empty());

    addStation(store, 1, 101, 57);
    addStation(store, 1, 301, 257);
    addLink(store, 1, 1, 2);
    editor.tick();
    work.tick();
    EXPECT_EQ(editor.stationPicture(1)->pos(), QPoint(86, 42));
    EXPECT_EQ(work.stationPicture(1)->pos(), QPoint(35, 13));
    EXPECT_FALSE(editor.stationPicture(2)->isHidden());
    EXPECT_TRUE(editor.stationPicture(3)->isHidden());
    EXPECT_EQ(editor.stationPicture(1)->size(), QSize(31, 31));
    EXPECT_EQ(work.stationPicture(1)->size(), QSize(17, 17));
    // Each link is stored both ways and drawn from both ends.
    ASSERT_EQ(work.lines().size(), 2u);
    // Station 2 at (301, 257) halves to (150, 128).
    EXPECT_EQ(work.lines()[0], QLine(QPoint(50, 28), QPoint(150, 128)));
    EXPECT_EQ(editor.lines()[0], QLine(QPoint(101, 57), QPoint(301, 257)));
    EXPECT_EQ(work.lineSurface()->geometry(), QRect(-3, -4, 404, 270));

    // A removed link is gone from both plans at the next tick.
    removeLink(store, 1, 1, 2);
    editor.tick();
    work.tick();
    EXPECT_TRUE(editor.lines().empty());
    EXPECT_TRUE(work.lines().empty());

    // The plan follows CurrentExperiment.
    store.CurrentExperiment = 2;
    work.tick();
    EXPECT_TRUE(work.stationPicture(1)->isHidden());
}

TEST_F(PlanTest, PicturesFollowCoordinatesNotTheCount)
{
    PlanView editor(PlanView::Scale::Editor, store);
    // The store is filled by hand so that the station count and the placed coordinates disagree.
    store.StationCount[1] = 2;
    store.StationX[1][1] = 0; // within the count but at x 0: no picture
    store.StationY[1][1] = 100;
    store.StationX[1][2] = 200;
    store.StationY[1][2] = 200;
    store.AdjacencyMatrix[1][1][2] = store.AdjacencyMatrix[1][2][1] = 1;
    store.StationX[1][5] = 400; // above the count, but placed
    store.StationY[1][5] = 300;
    editor.tick();
    EXPECT_TRUE(editor.stationPicture(1)->isHidden());
    EXPECT_FALSE(editor.stationPicture(5)->isHidden());
    // The link is still drawn from both ends, starting at (0, 100), although station 1 has no
    // picture.
    ASSERT_EQ(editor.lines().size(), 2u);
    EXPECT_EQ(editor.lines()[0].p1(), QPoint(0, 100));
}

TEST_F(PlanTest, PressesReachThePanelThroughPicturesAndLines)
{
    PlanView editor(PlanView::Scale::Editor, store);
    editor.resize(790, 521);
    addStation(store, 1, 200, 150);
    editor.tick();
    editor.show();
    QSignalSpy spy(&editor, &PlanView::pressed);
    // The click lands inside station 1's picture, which starts at (185, 135) and is 31 px wide,
    // and still reaches the signal in panel coordinates.
    QTest::mouseClick(&editor, Qt::LeftButton, {}, QPoint(200, 150)); // on the picture
    QTest::mouseClick(&editor, Qt::RightButton, {}, QPoint(400, 300));
    // The middle button emits nothing, since the third signal already holds the press at (500,
    // 300).
    QTest::mouseClick(&editor, Qt::MiddleButton, {}, QPoint(400, 300));
    // A double click arrives as a press and a double-click event; the
    // second press counts as one more press.
    QTest::mouseClick(&editor, Qt::LeftButton, {}, QPoint(500, 300));
    QTest::mouseDClick(&editor, Qt::LeftButton, {}, QPoint(500, 300));
    ASSERT_EQ(spy.count(), 4);
    EXPECT_EQ(spy.at(0).at(0).toPoint(), QPoint(200, 150));
    EXPECT_EQ(spy.at(0).at(1).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(spy.at(1).at(1).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(spy.at(2).at(0).toPoint(), QPoint(500, 300));
    EXPECT_EQ(spy.at(3).at(0).toPoint(), QPoint(500, 300));
}

TEST_F(PlanTest, TheWorkPlanDrawsRedLinesOnAqua)
{
    PlanView work(PlanView::Scale::Work, store);
    work.resize(395, 270);
    addStation(store, 1, 100, 400);
    addStation(store, 1, 700, 400);
    addLink(store, 1, 1, 2);
    work.tick();
    const QImage shot = work.grab().toImage();
    // The line runs along y = 200 of the surface, which is y = 196 of the panel.
    EXPECT_EQ(shot.pixel(200, 196) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shot.pixel(200, 150) & 0xFFFFFF, 0x00FFFFu);
}

} // namespace
} // namespace netrel
