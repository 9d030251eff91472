// Form: outer size and centring by the design's rule, closing that hides,
// the close query, the activation hook; setShown.
#include "common/errors.h"
#include "recordingdialogs.h"
#include "ui/form.h"
#include "ui/setshown.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace netrel;

namespace {

// Form whose three hooks count their calls and, when told to, refuse the close or throw a
// FileError, so each test can see which hooks Form runs and how it reacts to each outcome.
class ProbeForm final : public Form
{
public:
    using Form::Form;

    // Answer formCloseQuery gives when it does not throw; false makes close() return false and
    // leave the window shown.
    bool allowClose = true;
    // Either flag makes its hook throw a FileError, which the tests expect to turn into exactly
    // one error dialog.
    bool queryThrows = false;
    bool closeThrows = false;
    // Call counts for each hook, all zero on a fresh form.
    int queries = 0;
    int closes = 0;
    int activations = 0;

protected:
    bool formCloseQuery() override
    {
        // Counted before the throw, so a query that fails still shows up in queries.
        ++queries;
        if (queryThrows)
            throw FileError("query failed");
        return allowClose;
    }
    void formClose() override
    {
        // Counted before the throw, which is why the "close error" case expects closes to be 1
        // although the window stays shown.
        ++closes;
        if (closeThrows)
            throw FileError("close failed");
    }
    void formActivate() override { ++activations; }
};

// ASSERT_TRUE here returns only from this helper, so a window that never becomes active fails the
// test while the caller still goes on.
void activate(QWidget &window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(Form, OuterSizeFixesClientArea)
{
    struct Case
    {
        QSize outer;
        QSize client;
    };
    // Each outer size loses 8 pixels of width and 22 of height to the frame: 800 by 600 leaves a
    // 792 by 578 client area, and 300 by 130 leaves 292 by 108.
    const Case cases[] = {{{800, 600}, {792, 578}},
                          {{622, 490}, {614, 468}},
                          {{700, 500}, {692, 478}},
                          {{300, 130}, {292, 108}}};
    RecordingDialogs dialogs;
    for (const Case &c : cases) {
        ProbeForm form(dialogs);
        form.setOuterSize(c.outer.width(), c.outer.height());
        EXPECT_EQ(form.size(), c.client);
        // Minimum and maximum both equal to the client size mean the form cannot be resized.
        EXPECT_EQ(form.minimumSize(), c.client);
        EXPECT_EQ(form.maximumSize(), c.client);
        EXPECT_EQ(form.outerSize(), c.outer);
    }
}

TEST(Form, CentresOuterRectangleOnWholeScreen)
{
    RecordingDialogs dialogs;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The last one is larger than the offscreen screen: offsets go negative.
    const QSize outers[] = {{800, 600}, {622, 490}, {700, 500}, {1931, 1207}};
    for (const QSize &outer : outers) {
        SCOPED_TRACE(outer.width());
        ProbeForm form(dialogs);
        form.setOuterSize(outer.width(), outer.height());
        form.centreOnScreen();
        form.show();

        // Each half size uses integer division, so an outer width of 1931 puts the corner at
        // screen.x() + screen.width() / 2 - 965.
        const QPoint expected(screen.x() + screen.width() / 2 - outer.width() / 2,
                              screen.y() + screen.height() / 2 - outer.height() / 2);
        EXPECT_EQ(form.outerPos(), expected);
        // The frame's corner, not the client area's, lands on the point.
        EXPECT_EQ(form.frameGeometry().topLeft(), expected);
    }
}

TEST(Form, MoveOuterPlacesTheCorner)
{
    RecordingDialogs dialogs;
    ProbeForm form(dialogs);
    form.setOuterSize(300, 130);
    form.moveOuter(QPoint(0, 0));
    form.show();
    EXPECT_EQ(form.outerPos(), QPoint(0, 0));
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(0, 0));
    // Moving the corner leaves the client area at the size derived from the outer size.
    EXPECT_EQ(form.size(), QSize(292, 108));
}

TEST(Form, CloseHidesAndRunsHook)
{
    RecordingDialogs dialogs;
    // Made on the heap so that a close which deleted the form would show up in the QPointer
    // instead of destroying a stack object twice.
    auto *form = new ProbeForm(dialogs);
    // QPointer becomes null if the widget is deleted, so it tells whether closing destroyed the
    // form.
    QPointer<ProbeForm> guard(form);
    form->show();

    EXPECT_TRUE(form->close());

    ASSERT_FALSE(guard.isNull()) << "a closed window must live on";
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->queries, 1);
    EXPECT_EQ(form->closes, 1);
    // Shown again, it is the same window with the same state.
    form->show();
    EXPECT_TRUE(form->isVisible());
    // A close that succeeds shows no dialog at all.
    EXPECT_TRUE(dialogs.calls().empty());
    delete form;
}

TEST(Form, RefusedOrFailedCloseKeepsWindowShown)
{
    struct Case
    {
        const char *name;
        bool allow;
        bool queryThrows;
        bool closeThrows;
        int closes;
        int errors;
    };
    // A refused query gives no error and skips formClose; a throwing query also skips formClose; a
    // throwing formClose has already been counted, and in every case close() returns false.
    const Case cases[] = {
        {"refused", false, false, false, 0, 0},
        {"query error", true, true, false, 0, 1},
        {"close error", true, false, true, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialogs dialogs;
        ProbeForm form(dialogs);
        form.allowClose = c.allow;
        form.queryThrows = c.queryThrows;
        form.closeThrows = c.closeThrows;
        form.show();

        EXPECT_FALSE(form.close());

        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.closes, c.closes);
        // Only the exceptions show an error dialog; a plain refusal is silent.
        EXPECT_EQ(static_cast<int>(dialogs.texts(DialogCall::Kind::Error).size()), c.errors);
    }
}

TEST(Form, ActivationHookRunsWhenComingFromAnotherForm)
{
    RecordingDialogs dialogs;
    ProbeForm work(dialogs);
    ProbeForm editor(dialogs);
    // Belongs to no Form, so activating it and coming back is expected to leave the work window's
    // count unchanged.
    QWidget box; // stands for a message box of the work window
    work.setOuterSize(400, 300);
    editor.setOuterSize(400, 300);

    activate(work);
    EXPECT_EQ(work.activations, 1);

    // Back from one of its own boxes: no new activation.
    activate(box);
    activate(work);
    EXPECT_EQ(work.activations, 1);

    // Back from another window of the program.
    activate(editor);
    // The editor counts its own first activation independently of the work window.
    EXPECT_EQ(editor.activations, 1);
    activate(work);
    EXPECT_EQ(work.activations, 2);

    // Hidden and shown again, even with no other window of the program in
    // between.
    work.hide();
    // After hide() the next activation counts again, even though only the plain widget was active
    // in between.
    activate(box);
    activate(work);
    EXPECT_EQ(work.activations, 3);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST(Form, BordersGiveTheirCaptionButtons)
{
    RecordingDialogs dialogs;
    ProbeForm form(dialogs);

    // A single border offers minimize and close but no maximize; the dialog borders drop minimize,
    // and DialogNoButtons drops close and the system menu too.
    form.setBorder(FormBorder::Single);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    form.setBorder(FormBorder::Dialog);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    form.setBorder(FormBorder::DialogNoButtons);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowSystemMenuHint));

    form.setBorder(FormBorder::Tool);
    // Stay-on-top is added on top of the Tool window type that setBorder chose.
    form.setStayOnTop(true);
    EXPECT_EQ(form.windowType(), Qt::Tool);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Changing the border of a shown window keeps it shown.
    form.show();
    // Changing window flags would normally hide a shown widget; the test expects the form to stay
    // visible.
    form.setBorder(FormBorder::Dialog);
    EXPECT_TRUE(form.isVisible());
}

TEST(Form, BringToFrontEnablesAndShows)
{
    RecordingDialogs dialogs;
    ProbeForm form(dialogs);
    form.setEnabled(false);

    // Expected both to show the form and to undo the earlier setEnabled(false).
    form.bringToFront();

    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isEnabled());
}

TEST(SetShown, VisibleAndEnabledTogether)
{
    QWidget window;
    auto *label = new QLabel(QStringLiteral("Введите фамилию:"), &window);
    auto *edit = new QLineEdit(&window);
    window.show();

    // A label and an editable field get the same treatment, both visibility and enabled state
    // switching together.
    for (QWidget *control : {static_cast<QWidget *>(label), static_cast<QWidget *>(edit)}) {
        setShown(control, false);
        EXPECT_FALSE(control->isVisible());
        EXPECT_FALSE(control->isEnabled());
        setShown(control, true);
        EXPECT_TRUE(control->isVisible());
        EXPECT_TRUE(control->isEnabled());
    }
    setShown(nullptr, true); // nothing to show, nothing to fail
}

} // namespace
