// The about window: its layout, the literature toggle that survives closing,
// and the way back to the main window's start screen.
#include "controls.h"
#include "mainandabout.h"
#include "recordingdialogs.h"
#include "testpaths.h"
#include "ui/colour.h"
#include "ui/picturebox.h"
#include "ui/picturebutton.h"
#include "windows/aboutwindow.h"
#include "windows/mainwindow.h"
#include "windows/studentinfo.h"
#include "windows/windowtable.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace netrel;
using netrel::testing::control;

namespace {

using Widgets = std::initializer_list<QWidget *>;

// Builds on MainAndAbout, whose form1, form3, dialogs and start-screen controls the tests here
// use. The member initialisers below run after that base is built, so form3 already holds the
// controls they look up.
class AboutWindowTest : public MainAndAbout
{
protected:
    // The main window's way in: "О программе" on the start screen.
    void open() { form1.showAbout(); }

    // The about window's controls, found by the design names they keep.
    PictureBox *creditsPicture = control<PictureBox>(form3, "Image3");
    QLabel *literatureHeading = control<QLabel>(form3, "Label1");
    QPlainTextEdit *literatureList = control<QPlainTextEdit>(form3, "Memo1");
    QFrame *buttonPanel = control<QFrame>(form3, "Panel1");
    PictureButton *literatureButton = control<PictureButton>(form3, "Image2");
    PictureButton *closeButton = control<PictureButton>(form3, "Image1");
};

// Geometry values are the design's own, in pixels. The literature controls start hidden and
// disabled, so the credits show first, and an empty dialogs.calls() means that building the window
// opened no dialog.
TEST_F(AboutWindowTest, CreatedHiddenDisabledWithCreditsAndDesignLayout)
{
    EXPECT_FALSE(form3.isVisible());
    EXPECT_FALSE(form3.isEnabled());
    EXPECT_FALSE(form3.LiteratureShown);
    EXPECT_EQ(form3.windowTitle(), QStringLiteral("О программе"));
    EXPECT_EQ(form3.border(), FormBorder::DialogNoButtons);
    EXPECT_EQ(form3.outerSize(), QSize(622, 490));
    EXPECT_EQ(form3.palette().color(QPalette::Window), designColour(207, 209, 208));

    EXPECT_EQ(creditsPicture->geometry(), QRect(0, 0, 614, 372));
    EXPECT_FALSE(creditsPicture->isHidden());
    for (QWidget *widget : Widgets{literatureHeading, literatureList}) {
        EXPECT_TRUE(widget->isHidden());
        EXPECT_FALSE(widget->isEnabled());
    }
    EXPECT_EQ(literatureHeading->pos(), QPoint(88, 8));
    EXPECT_EQ(literatureHeading->text(),
              QStringLiteral("Список литературы рекомендованой к изучению:"));
    EXPECT_EQ(literatureHeading->font().pointSize(), 14);
    EXPECT_EQ(literatureHeading->palette().color(QPalette::WindowText), designColour(0, 128, 0));
    EXPECT_EQ(literatureList->geometry(), QRect(32, 48, 553, 321));
    EXPECT_TRUE(literatureList->isReadOnly());
    EXPECT_EQ(literatureList->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(literatureList->font().pointSize(), 10);
    // The button rectangles are relative to the panel that holds them, not to the window.
    EXPECT_EQ(buttonPanel->geometry(), QRect(8, 384, 601, 65));
    EXPECT_EQ(buttonPanel->palette().color(QPalette::Window), creamColour());
    EXPECT_EQ(literatureButton->parentWidget(), buttonPanel);
    EXPECT_EQ(literatureButton->geometry(), QRect(6, 14, 380, 35));
    EXPECT_EQ(closeButton->geometry(), QRect(397, 14, 180, 35));
    EXPECT_FALSE(literatureButton->picture().isNull());
    EXPECT_FALSE(closeButton->picture().isNull());
    EXPECT_TRUE(dialogs.calls().empty());
}

// The list is compared with the literature resource read from the source tree, with its ends
// trimmed, so any change to that file must keep 23 lines and its first heading.
TEST_F(AboutWindowTest, MemoHoldsTheTwentyThreeLinesOfTheLiteratureList)
{
    QFile source(
        QString::fromStdString(netrel::testing::sourceDir() + "/resources/literature.txt"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString expected = QString::fromUtf8(source.readAll()).trimmed();

    const QString shown = literatureList->toPlainText();
    EXPECT_EQ(shown, expected);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines.front(), QStringLiteral("По структурной надёжности:"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Ресурсы сети Internet:")));
}

// While the about window is up, the main window is hidden and disabled. The click at (90, 17) is
// the centre of the 180 by 35 close button.
TEST_F(AboutWindowTest, OpeningHidesMainWindowAndCloseReturnsToStartScreen)
{
    open();
    EXPECT_TRUE(form3.isVisible());
    EXPECT_TRUE(form3.isEnabled());
    EXPECT_FALSE(form1.isVisible());
    EXPECT_FALSE(form1.isEnabled());

    QTest::mouseClick(closeButton, Qt::LeftButton, {}, QPoint(90, 17));

    EXPECT_FALSE(form3.isVisible());
    EXPECT_FALSE(form3.isEnabled());
    EXPECT_TRUE(form1.isVisible());
    EXPECT_TRUE(form1.isEnabled());
    // The start screen, as it was left.
    for (QWidget *button : Widgets{startButton, aboutButton, exitButton})
        EXPECT_TRUE(button->isVisible());
    // The surname field stays hidden, so the start screen comes back rather than the step after
    // it.
    EXPECT_FALSE(surnameField->isVisible());
}

// Each click at (190, 17), the centre of the 380 by 35 button, flips LiteratureShown and swaps the
// credits picture for the heading and the list; the list is enabled only while it is shown.
TEST_F(AboutWindowTest, ToggleTwiceReturnsToCredits)
{
    open();
    QTest::mouseClick(literatureButton, Qt::LeftButton, {}, QPoint(190, 17));
    EXPECT_TRUE(form3.LiteratureShown);
    EXPECT_TRUE(literatureList->isVisible());
    EXPECT_TRUE(literatureList->isEnabled());
    EXPECT_TRUE(literatureHeading->isVisible());
    EXPECT_FALSE(creditsPicture->isVisible());

    QTest::mouseClick(literatureButton, Qt::LeftButton, {}, QPoint(190, 17));
    EXPECT_FALSE(form3.LiteratureShown);
    EXPECT_FALSE(literatureList->isVisible());
    EXPECT_FALSE(literatureList->isEnabled());
    EXPECT_FALSE(literatureHeading->isVisible());
    EXPECT_TRUE(creditsPicture->isVisible());
}

// LiteratureShown stays set on the about window across returnToMainWindow, so reopening shows the
// list again and not the credits.
TEST_F(AboutWindowTest, ListSurvivesClosingAndReopening)
{
    open();
    form3.toggleLiterature();
    form3.returnToMainWindow();
    open();
    EXPECT_TRUE(form3.LiteratureShown);
    EXPECT_TRUE(literatureList->isVisible());
    EXPECT_FALSE(creditsPicture->isVisible());
}

// close returns false, so the close event is refused, yet the window hides and the main window
// comes back enabled, just as with the close button.
TEST_F(AboutWindowTest, ClosedByTheDesktopActsAsCloseButton)
{
    open();
    EXPECT_FALSE(form3.close());
    EXPECT_FALSE(form3.isVisible());
    EXPECT_TRUE(form1.isVisible());
    EXPECT_TRUE(form1.isEnabled());
}

} // namespace
