// Link mode: first and second pick, the button of the second press deciding,
// the cursors, and switching modes with too few stations.
#include "editorfixture.h"

#include "ui/picturebox.h"
#include "widgets/planview.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QRadioButton>
#include <vector>

using namespace netrel;
using netrel::testing::control;

namespace {

// Five stations 100 px apart on y = 100; station k is centred at Centres[k-1].
constexpr QPoint Centres[] = {{100, 100}, {200, 100}, {300, 100}, {400, 100}, {500, 100}};

class LinkMode : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // In station mode each press on a free spot adds the next station, so these presses create
        // stations 1 to 5 in order.
        openEditor();
        for (const QPoint &centre : Centres)
            press(centre);
        ASSERT_EQ(count(), 5);
        control<QRadioButton>(*editor, "RadioButton2")->setChecked(true);
        ASSERT_FALSE(store.EditorMode);
        // With five stations, switching to link mode shows no message box.
        ASSERT_TRUE(dialogs.calls().empty());
    }

    // A press a little off the centre of station k, still inside its hit box.
    void pressStation(int k, Qt::MouseButton button)
    {
        // The offset (-10, 12) stays within the ±14 pixel hit box around the centre.
        press(Centres[k - 1] + QPoint(-10, 12), button);
    }

    enum class PlanCursor
    {
        Arrow,
        Add,
        Del,
        Other
    };

    // An arrow is recognised by its shape. Bitmap cursors are matched by hot spot and by pixels
    // against the resource images, with both sides converted to ARGB32 so a format difference
    // alone does not fail the match.
    PlanCursor planCursor() const
    {
        const QCursor cursor = plan()->cursor();
        if (cursor.shape() == Qt::ArrowCursor)
            return PlanCursor::Arrow;
        if (cursor.shape() != Qt::BitmapCursor)
            return PlanCursor::Other;
        const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        const auto sameAs = [&](const char *path, QPoint hotSpot) {
            return cursor.hotSpot() == hotSpot &&
                   image ==
                       QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_ARGB32);
        };
        if (sameAs(":/cursors/add.png", {0, 0}))
            return PlanCursor::Add;
        if (sameAs(":/cursors/del.png", {2, 3}))
            return PlanCursor::Del;
        return PlanCursor::Other;
    }
};

TEST_F(LinkMode, SecondPressButtonDecides)
{
    struct Step
    {
        int station;
        Qt::MouseButton button;
    };
    struct Case
    {
        const char *name;
        bool linkedBefore;
        Step first;
        Step second;
        PlanCursor cursorAfterFirst;
        bool linkedAfter;
    };
    const Case cases[] = {
        {"left, left adds", false, {3, Qt::LeftButton}, {5, Qt::LeftButton}, PlanCursor::Add, true},
        {"right, left adds",
         false,
         {3, Qt::RightButton},
         {5, Qt::LeftButton},
         PlanCursor::Del,
         true},
        {"left, right removes",
         true,
         {3, Qt::LeftButton},
         {5, Qt::RightButton},
         PlanCursor::Add,
         false},
        {"right, right removes",
         true,
         {3, Qt::RightButton},
         {5, Qt::RightButton},
         PlanCursor::Del,
         false},
        {"left, left on a link keeps it",
         true,
         {3, Qt::LeftButton},
         {5, Qt::LeftButton},
         PlanCursor::Add,
         true},
        {"left, right on no link",
         false,
         {3, Qt::LeftButton},
         {5, Qt::RightButton},
         PlanCursor::Add,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both halves are set so the matrix stays symmetric. The cases run in sequence on one
        // editor and start clean only because each case ends with linkStart 0.
        store.AdjacencyMatrix[1][3][5] = store.AdjacencyMatrix[1][5][3] = c.linkedBefore ? 1 : 0;
        ASSERT_EQ(editor->linkStart(), 0);
        ASSERT_EQ(planCursor(), PlanCursor::Arrow);

        pressStation(c.first.station, c.first.button);
        EXPECT_EQ(editor->linkStart(), 3);
        EXPECT_EQ(planCursor(), c.cursorAfterFirst);
        EXPECT_TRUE(showsHighlighted(3));

        pressStation(c.second.station, c.second.button);
        EXPECT_EQ(editor->linkStart(), 0);
        EXPECT_EQ(planCursor(), PlanCursor::Arrow);
        EXPECT_EQ(link(3, 5), c.linkedAfter ? 1 : 0);
        EXPECT_EQ(link(5, 3), c.linkedAfter ? 1 : 0);
        EXPECT_TRUE(showsNormal(3));
        // A link is drawn as two lines, one from each end.
        EXPECT_EQ(plan()->lines().size(), c.linkedAfter ? 2u : 0u);
        EXPECT_TRUE(networkInvariantsHold(store, 1));
    }
}

TEST_F(LinkMode, FirstPickBitmapsDependOnTheButton)
{
    // A left pick shows only the picked station highlighted.
    pressStation(2, Qt::LeftButton);
    pressStation(2, Qt::LeftButton); // same station twice: cancelled, no link
    EXPECT_EQ(editor->linkStart(), 0);
    EXPECT_EQ(link(2, 2), 0);
    EXPECT_TRUE(showsNormal(2));

    // A right pick leaves the other pictures as they are.
    plan()->stationPicture(4)->setPicture(stationBitmap(4, true));
    pressStation(1, Qt::RightButton);
    EXPECT_TRUE(showsHighlighted(1));
    EXPECT_TRUE(showsHighlighted(4));
    pressStation(2, Qt::LeftButton);
    EXPECT_EQ(link(1, 2), 1);

    pressStation(1, Qt::LeftButton);
    EXPECT_TRUE(showsHighlighted(1));
    EXPECT_TRUE(showsNormal(4));
}

TEST_F(LinkMode, PressOffStationsKeepsThePick)
{
    pressStation(3, Qt::LeftButton);
    // Presses off every station, with either button, neither drop the pending first end nor add a
    // station.
    press(300, 400);
    press(300, 400, Qt::RightButton);
    EXPECT_EQ(editor->linkStart(), 3);
    EXPECT_EQ(count(), 5); // link mode never adds
    pressStation(4, Qt::LeftButton);
    EXPECT_EQ(link(3, 4), 1);
}

TEST_F(LinkMode, StationModeCancelsThePick)
{
    pressStation(3, Qt::RightButton);
    ASSERT_EQ(planCursor(), PlanCursor::Del);
    control<QRadioButton>(*editor, "RadioButton1")->setChecked(true);
    EXPECT_EQ(editor->linkStart(), 0);
    EXPECT_EQ(planCursor(), PlanCursor::Arrow);
    EXPECT_TRUE(store.EditorMode);
    EXPECT_EQ(hintTexts(), StationModeHints);
    for (int k = 1; k <= MaxStations; ++k)
        EXPECT_TRUE(showsNormal(k)) << k;
}

TEST_F(LinkMode, ModeTextsAndNormalBitmaps)
{
    control<QRadioButton>(*editor, "RadioButton1")->setChecked(true);
    press(Centres[0]); // station mode pick: highlighted
    ASSERT_TRUE(showsHighlighted(1));
    control<QRadioButton>(*editor, "RadioButton2")->setChecked(true);
    EXPECT_FALSE(store.EditorMode);
    EXPECT_EQ(hintTexts(), LinkModeHints);
    EXPECT_TRUE(showsNormal(1));
    // The pick for moving is left set by a mode change.
    EXPECT_EQ(editor->moveSelection(), 1);
    EXPECT_TRUE(dialogs.calls().empty());
}

class TooFewStations : public EditorFixture
{};

TEST_F(TooFewStations, NothingToConnectReturnsToStationMode)
{
    // The editor is reopened and the dialogs cleared for each count, so each pass sees exactly one
    // message.
    for (int stations : {0, 1}) {
        SCOPED_TRACE(stations);
        dialogs.clear();
        openEditor();
        if (stations == 1)
            press(200, 150);
        ASSERT_EQ(count(), stations);
        // click() is used, as a user's press would be, rather than setChecked.
        control<QRadioButton>(*editor, "RadioButton2")->click();
        EXPECT_EQ(dialogs.texts(DialogCall::Kind::Message),
                  QStringList{QStringLiteral("Нечего соединять!")});
        EXPECT_EQ(dialogs.calls().size(), 1u);
        EXPECT_TRUE(control<QRadioButton>(*editor, "RadioButton1")->isChecked());
        EXPECT_FALSE(control<QRadioButton>(*editor, "RadioButton2")->isChecked());
        EXPECT_TRUE(store.EditorMode);
        EXPECT_EQ(hintTexts(), StationModeHints);
    }
}

} // namespace
