// The hint window: its look, the corner jump on pointer moves over its own
// surface, and its close box.
#include "editorfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QWindow>

using namespace netrel;
using netrel::testing::control;

namespace {

// cornerPosition turns a corner index and a screen rectangle into the top-left point of a window
// of the given outer size. Traced for 1024x768 with a 300x130 window: corner 0 is (0,
// 768-130=638), bottom-left; 1 is (1024-300=724, 638); 2 is (724, 0); 3 is (0, 0). The third
// screen starts at x 1024, so its corners use 1024 as the left edge and 1024+1280-300=2004 as the
// right.
TEST(HintCorners, FollowTheScreenCorners)
{
    const QSize outer(300, 130);
    struct Case
    {
        QRect screen;
        QPoint expected[4];
    };
    const Case cases[] = {
        {{0, 0, 1024, 768}, {{0, 638}, {724, 638}, {724, 0}, {0, 0}}},
        {{0, 0, 800, 600}, {{0, 470}, {500, 470}, {500, 0}, {0, 0}}},
        {{1024, 0, 1280, 1024}, {{1024, 894}, {2004, 894}, {2004, 0}, {1024, 0}}},
    };
    for (const Case &c : cases)
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_EQ(HintWindow::cornerPosition(corner, c.screen, outer), c.expected[corner])
                << c.screen.width() << "x" << c.screen.height() << " corner " << corner;
}

// Each test starts with the editor open and its hint box ticked, which shows the hint window.
// Waiting for exposure gives the window a native handle that QTest's pointer moves can be sent to.
class HintWindowTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openEditor();
        control<QCheckBox>(*editor, "CheckBox1")->setChecked(true);
        ASSERT_TRUE(hint->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(hint.get()));
    }

    // A pointer move at a point of the window's client area.
    void moveOver(QPoint point) { QTest::mouseMove(hint->windowHandle(), point); }
};

TEST_F(HintWindowTest, LooksAsDesigned)
{
    EXPECT_EQ(hint->windowTitle(), QStringLiteral("Подсказка"));
    EXPECT_EQ(hint->border(), FormBorder::Tool);
    EXPECT_TRUE(hint->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(hint->outerSize(), QSize(300, 130));
    // The window opens at the screen's top-left although hintCorner is 0. The counter names the
    // corner the next move goes to, as the jump test shows.
    EXPECT_EQ(hint->outerPos(), hint->screenGeometry().topLeft());
    EXPECT_EQ(hint->palette().color(QPalette::Window), QColor(0xC0, 0xDC, 0xC0));
    const QPoint places[] = {{16, 8}, {16, 32}, {16, 56}, {16, 80}};
    const QLabel *labels[] = {control<QLabel>(*hint, "Label1"), control<QLabel>(*hint, "Label2"),
                              control<QLabel>(*hint, "Label3"), control<QLabel>(*hint, "Label4")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(labels[i]->pos(), places[i]) << i;
    const QLabel *title = labels[0];
    const QLabel *remark = labels[3];
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(title->font().pixelSize(), 16);
    EXPECT_EQ(remark->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    EXPECT_EQ(hintTexts(), StationModeHints);
    // Labels fit their texts: the longest line is wider than the shortest.
    EXPECT_GT(remark->width(), title->width() / 2);
}

TEST_F(HintWindowTest, CreatedHiddenAndDisabled)
{
    // This window is built apart from the fixture's one. Its labels still carry their object names
    // as text.
    HintWindow fresh(windows, dialogs);
    EXPECT_FALSE(fresh.isVisible());
    EXPECT_FALSE(fresh.isEnabled());
    EXPECT_EQ(fresh.hintCorner(), 0);
    EXPECT_EQ(control<QLabel>(fresh, "Label2")->text(), QStringLiteral("Label2"));
}

// Six moves visit corners 0, 1, 2, 3, 0, 1. After each jump the counter goes on by one modulo 4,
// so it ends at 6 % 4 = 2.
TEST_F(HintWindowTest, JumpsToTheNextCornerOnEveryMove)
{
    const QRect screen = hint->screenGeometry();
    const QSize outer = hint->outerSize();
    for (int step = 0; step < 6; ++step) {
        const int corner = step % 4;
        ASSERT_EQ(hint->hintCorner(), corner);
        // The y shifts by one pixel per step, so no two moves land on the same point.
        moveOver(QPoint(280, 100 - step));
        EXPECT_EQ(hint->outerPos(), HintWindow::cornerPosition(corner, screen, outer))
            << "step " << step;
    }
    EXPECT_EQ(hint->hintCorner(), 2);

    // The cycle survives hiding; the window comes back where it was.
    const QPoint place = hint->outerPos();
    // Unticking hides the window and ticking shows it again; neither resets the position or the
    // counter.
    control<QCheckBox>(*editor, "CheckBox1")->setChecked(false);
    control<QCheckBox>(*editor, "CheckBox1")->setChecked(true);
    EXPECT_EQ(hint->outerPos(), place);
    EXPECT_EQ(hint->hintCorner(), 2);
}

TEST_F(HintWindowTest, MovesOverALabelDoNotCount)
{
    const QPoint start = hint->outerPos();
    const QRect label = control<QLabel>(*hint, "Label2")->geometry();
    // A label over 100 pixels wide keeps all three offsets, up to 80, inside it.
    ASSERT_GT(label.width(), 100);
    for (int dx : {5, 40, 80})
        moveOver(label.topLeft() + QPoint(dx, label.height() / 2));
    EXPECT_EQ(hint->outerPos(), start);
    EXPECT_EQ(hint->hintCorner(), 0);
    // The point lies just right of the label, held at 288 so it stays inside the 300-pixel window.
    // It counts as a move over the window itself, sends the window to corner 0 and leaves the
    // counter at 1.
    moveOver(QPoint(label.right() + 10 < 290 ? label.right() + 10 : 288, 104));
    EXPECT_EQ(hint->hintCorner(), 1);
}

TEST_F(HintWindowTest, CloseBoxUnchecksTheHintBox)
{
    ASSERT_TRUE(control<QCheckBox>(*editor, "CheckBox1")->isChecked());
    hint->close();
    EXPECT_FALSE(control<QCheckBox>(*editor, "CheckBox1")->isChecked());
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(hint->isEnabled());
    EXPECT_TRUE(editor->isVisible());
}

} // namespace
