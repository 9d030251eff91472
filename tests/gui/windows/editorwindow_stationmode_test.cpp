// Station mode: adding on free spots only, the ten-station limit, picking and
// moving, deleting with renumbering, and a missing bitmap file.
#include "editorfixture.h"
#include "testpaths.h"

#include "common/errors.h"
#include "ui/picturebox.h"
#include "widgets/planview.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace netrel;
using netrel::testing::control;

namespace {

class StationMode : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openEditor();
    }

    void expectPictureAt(int k, QPoint centre)
    {
        const PictureBox *picture = plan()->stationPicture(k);
        EXPECT_TRUE(picture->isVisibleTo(plan())) << "station " << k;
        EXPECT_EQ(picture->pos(), centre - QPoint(15, 15)) << "station " << k;
    }
};

TEST_F(StationMode, AddsOnlyOnFreeSpots)
{
    press(200, 150);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(position(1), QPoint(200, 150));
    expectPictureAt(1, {200, 150});

    press(220, 150); // within 35 pixels of station 1
    EXPECT_EQ(count(), 1);
    press(240, 150);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(position(2), QPoint(240, 150));

    // The empty slots sit at 0, 0: the corner is never free with fewer than ten.
    press(20, 20);
    press(34, 300);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(position(3), QPoint(34, 300));
    press(20, 20);
    EXPECT_EQ(count(), 3);
    // A 0 coordinate means "no station": the top row and the left column
    // are never free.
    press(0, 300);
    press(300, 0);
    EXPECT_EQ(count(), 3);

    for (int k = 4; k <= MaxStations; ++k)
        EXPECT_FALSE(plan()->stationPicture(k)->isVisibleTo(plan()));
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_TRUE(networkInvariantsHold(store, 1));
}

TEST_F(StationMode, TenStationsRefuseAnEleventhButPickAndMove)
{
    for (int k = 1; k <= MaxStations; ++k)
        press(60 * k, 100);
    ASSERT_EQ(count(), MaxStations);

    press(400, 400); // free, but no room
    press(20, 20);   // free now that every slot holds a station
    EXPECT_EQ(count(), MaxStations);
    EXPECT_EQ(editor->moveSelection(), 0);

    press(185, 110); // inside station 3's hit box
    EXPECT_EQ(editor->moveSelection(), 3);
    press(0, 400); // not free even with every slot taken
    EXPECT_EQ(position(3), QPoint(180, 100));
    EXPECT_EQ(editor->moveSelection(), 3);
    press(400, 400);
    EXPECT_EQ(position(3), QPoint(400, 400));
    EXPECT_EQ(count(), MaxStations);
    EXPECT_EQ(editor->moveSelection(), 0);
    expectPictureAt(3, {400, 400});
    EXPECT_TRUE(networkInvariantsHold(store, 1));
}

TEST_F(StationMode, PickHighlightsAndMoveNeedsAFreeSpot)
{
    addStations({{100, 100}, {200, 100}, {300, 300}});
    ASSERT_EQ(count(), 3);
    for (int k = 1; k <= MaxStations; ++k)
        EXPECT_TRUE(showsNormal(k)) << k;

    press(314, 286); // the hit box is open: 300 +- 14
    EXPECT_EQ(editor->moveSelection(), 3);
    EXPECT_TRUE(showsHighlighted(3));
    for (int k : {1, 2, 4, 10})
        EXPECT_TRUE(showsNormal(k)) << k;

    // Near but off the station: nothing changes, the pick stays.
    press(320, 320);
    EXPECT_EQ(position(3), QPoint(300, 300));
    EXPECT_EQ(editor->moveSelection(), 3);
    EXPECT_TRUE(showsHighlighted(3));

    press(335, 300);
    EXPECT_EQ(position(3), QPoint(335, 300));
    EXPECT_EQ(editor->moveSelection(), 0);
    EXPECT_TRUE(showsNormal(3));
    expectPictureAt(3, {335, 300});

    // With no pick a free spot adds again.
    press(500, 400);
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(position(4), QPoint(500, 400));

    // Picking another station replaces the pick.
    press(100, 100);
    press(200, 100);
    EXPECT_EQ(editor->moveSelection(), 2);
    EXPECT_TRUE(showsHighlighted(2));
    EXPECT_TRUE(showsNormal(1));
    EXPECT_TRUE(networkInvariantsHold(store, 1));
}

TEST_F(StationMode, RightPressDeletesAndRenumbers)
{
    addStations({{100, 100}, {200, 200}, {300, 300}, {400, 400}});
    control<QRadioButton>(*editor, "RadioButton2")->setChecked(true);
    press(100, 100);
    press(200, 200);
    press(200, 200);
    press(300, 300);
    press(300, 300);
    press(400, 400);
    ASSERT_EQ(link(1, 2), 1);
    ASSERT_EQ(link(2, 3), 1);
    ASSERT_EQ(link(3, 4), 1);
    control<QRadioButton>(*editor, "RadioButton1")->setChecked(true);
    ASSERT_TRUE(store.EditorMode);

    press(100, 100); // a pending pick survives the deletion
    press(205, 195, Qt::RightButton);
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(position(1), QPoint(100, 100));
    EXPECT_EQ(position(2), QPoint(300, 300));
    EXPECT_EQ(position(3), QPoint(400, 400));
    EXPECT_EQ(position(4), QPoint(0, 0));
    EXPECT_EQ(link(2, 3), 1);
    EXPECT_EQ(link(1, 2), 0);
    EXPECT_EQ(link(1, 3), 0);
    EXPECT_EQ(editor->moveSelection(), 1);
    EXPECT_FALSE(plan()->stationPicture(4)->isVisibleTo(plan()));
    EXPECT_EQ(plan()->lines().size(), 2u); // 2-3 drawn from both ends
    EXPECT_TRUE(networkInvariantsHold(store, 1));

    // A right press on no station does nothing.
    press(600, 100, Qt::RightButton);
    EXPECT_EQ(count(), 3);
}

TEST_F(StationMode, PickAboveTheCountIsDropped)
{
    addStations({{100, 100}, {200, 200}, {300, 300}});
    press(300, 300);
    ASSERT_EQ(editor->moveSelection(), 3);
    press(300, 300, Qt::RightButton);
    ASSERT_EQ(count(), 2);

    // The pending pick names slot 3, now empty: the press adds instead.
    press(500, 400);
    EXPECT_EQ(editor->moveSelection(), 0);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(position(3), QPoint(500, 400));
    EXPECT_TRUE(networkInvariantsHold(store, 1));
}

TEST_F(StationMode, DoubleClickOnFreeSpotAddsOneStation)
{
    const QPoint point(200, 150);
    QTest::mousePress(plan(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(plan(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(plan(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(plan(), Qt::LeftButton, {}, point);
    EXPECT_EQ(count(), 1);
    // The second press hit the new station and picked it.
    EXPECT_EQ(editor->moveSelection(), 1);
}

TEST_F(StationMode, MiddleButtonDoesNothing)
{
    press(200, 150, Qt::MiddleButton);
    EXPECT_EQ(count(), 0);
}

TEST_F(StationMode, MissingBitmapStopsTheHandlerAndTheEditorGoesOn)
{
    addStations({{200, 150}});
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    ASSERT_TRUE(QDir::setCurrent(empty.path()));

    // Adding loads no file.
    press(400, 150);
    ASSERT_EQ(count(), 2);
    EXPECT_TRUE(dialogs.calls().empty());

    // The pick is made before its bitmap fails to load.
    press(200, 150);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, DialogCall::Kind::Error);
    EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("images/ats/1ch.bmp")))
        << dialogs.calls()[0].text.toStdString();
    EXPECT_TRUE(dialogs.calls()[0].text.contains(QDir(empty.path()).canonicalPath()) ||
                dialogs.calls()[0].text.contains(empty.path()));
    EXPECT_EQ(editor->moveSelection(), 1);
    EXPECT_TRUE(showsNormal(1)); // the picture keeps its bitmap

    // The move changes the position before the normal bitmap fails.
    press(300, 300);
    EXPECT_EQ(position(1), QPoint(300, 300));
    EXPECT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(editor->moveSelection(), 1);

    // Link mode is set before the bitmaps fail; the rest of the handler is skipped.
    dialogs.clear();
    control<QRadioButton>(*editor, "RadioButton2")->setChecked(true);
    EXPECT_FALSE(store.EditorMode);
    EXPECT_EQ(hintTexts(), LinkModeHints);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, DialogCall::Kind::Error);

    // Files back: everything works again.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(netrel::testing::dataDir())));
    dialogs.clear();
    control<QRadioButton>(*editor, "RadioButton1")->setChecked(true);
    press(300, 300);
    EXPECT_TRUE(showsHighlighted(1));
    press(600, 300);
    EXPECT_EQ(position(1), QPoint(600, 300));
    EXPECT_TRUE(showsNormal(1));
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_TRUE(networkInvariantsHold(store, 1));
}

} // namespace
