// The about window: its layout, the literature toggle that survives closing,
// and the way back to the main window's start screen.
#include "mainandabout.h"
#include "recordingdialogs.h"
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

namespace {

using Widgets = std::initializer_list<QWidget *>;

class AboutWindowTest : public MainAndAbout
{
protected:
    // The main window's way in: "О программе" on the start screen.
    void open() { form1.Image3Click(); }
};

TEST_F(AboutWindowTest, CreatedHiddenDisabledWithCreditsAndDesignLayout)
{
    EXPECT_FALSE(form3.isVisible());
    EXPECT_FALSE(form3.isEnabled());
    EXPECT_FALSE(form3.LiteratureShown);
    EXPECT_EQ(form3.windowTitle(), QStringLiteral("О программе"));
    EXPECT_EQ(form3.border(), FormBorder::DialogNoButtons);
    EXPECT_EQ(form3.outerSize(), QSize(622, 490));
    EXPECT_EQ(form3.palette().color(QPalette::Window), designColour(207, 209, 208));

    EXPECT_EQ(form3.Image3->geometry(), QRect(0, 0, 614, 372));
    EXPECT_FALSE(form3.Image3->isHidden());
    for (QWidget *widget : Widgets{form3.Label1, form3.Memo1}) {
        EXPECT_TRUE(widget->isHidden());
        EXPECT_FALSE(widget->isEnabled());
    }
    EXPECT_EQ(form3.Label1->pos(), QPoint(88, 8));
    EXPECT_EQ(form3.Label1->text(), QStringLiteral("Список литературы рекомендованой к изучению:"));
    EXPECT_EQ(form3.Label1->font().pointSize(), 14);
    EXPECT_EQ(form3.Label1->palette().color(QPalette::WindowText), designColour(0, 128, 0));
    EXPECT_EQ(form3.Memo1->geometry(), QRect(32, 48, 553, 321));
    EXPECT_TRUE(form3.Memo1->isReadOnly());
    EXPECT_EQ(form3.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form3.Memo1->font().pointSize(), 10);
    EXPECT_EQ(form3.Panel1->geometry(), QRect(8, 384, 601, 65));
    EXPECT_EQ(form3.Panel1->palette().color(QPalette::Window), creamColour());
    EXPECT_EQ(form3.Image2->parentWidget(), form3.Panel1);
    EXPECT_EQ(form3.Image2->geometry(), QRect(6, 14, 380, 35));
    EXPECT_EQ(form3.Image1->geometry(), QRect(397, 14, 180, 35));
    EXPECT_FALSE(form3.Image2->picture().isNull());
    EXPECT_FALSE(form3.Image1->picture().isNull());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(AboutWindowTest, MemoHoldsTheTwentyThreeLinesOfTheLiteratureList)
{
    QFile source(QStringLiteral(NETREL_SOURCE_DIR "/resources/literature.txt"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString expected = QString::fromUtf8(source.readAll()).trimmed();

    const QString shown = form3.Memo1->toPlainText();
    EXPECT_EQ(shown, expected);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines.front(), QStringLiteral("По структурной надёжности:"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Ресурсы сети Internet:")));
}

TEST_F(AboutWindowTest, OpeningHidesMainWindowAndCloseReturnsToStartScreen)
{
    open();
    EXPECT_TRUE(form3.isVisible());
    EXPECT_TRUE(form3.isEnabled());
    EXPECT_FALSE(form1.isVisible());
    EXPECT_FALSE(form1.isEnabled());

    QTest::mouseClick(form3.Image1, Qt::LeftButton, {}, QPoint(90, 17));

    EXPECT_FALSE(form3.isVisible());
    EXPECT_FALSE(form3.isEnabled());
    EXPECT_TRUE(form1.isVisible());
    EXPECT_TRUE(form1.isEnabled());
    // The start screen, as it was left.
    for (QWidget *button : Widgets{form1.Image2, form1.Image3, form1.Image4})
        EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(form1.Edit1->isVisible());
}

TEST_F(AboutWindowTest, ToggleTwiceReturnsToCredits)
{
    open();
    QTest::mouseClick(form3.Image2, Qt::LeftButton, {}, QPoint(190, 17));
    EXPECT_TRUE(form3.LiteratureShown);
    EXPECT_TRUE(form3.Memo1->isVisible());
    EXPECT_TRUE(form3.Memo1->isEnabled());
    EXPECT_TRUE(form3.Label1->isVisible());
    EXPECT_FALSE(form3.Image3->isVisible());

    QTest::mouseClick(form3.Image2, Qt::LeftButton, {}, QPoint(190, 17));
    EXPECT_FALSE(form3.LiteratureShown);
    EXPECT_FALSE(form3.Memo1->isVisible());
    EXPECT_FALSE(form3.Memo1->isEnabled());
    EXPECT_FALSE(form3.Label1->isVisible());
    EXPECT_TRUE(form3.Image3->isVisible());
}

TEST_F(AboutWindowTest, ListSurvivesClosingAndReopening)
{
    open();
    form3.Image2Click();
    form3.Image1Click();
    open();
    EXPECT_TRUE(form3.LiteratureShown);
    EXPECT_TRUE(form3.Memo1->isVisible());
    EXPECT_FALSE(form3.Image3->isVisible());
}

TEST_F(AboutWindowTest, ClosedByTheDesktopActsAsCloseButton)
{
    open();
    EXPECT_FALSE(form3.close());
    EXPECT_FALSE(form3.isVisible());
    EXPECT_TRUE(form1.isVisible());
    EXPECT_TRUE(form1.isEnabled());
}

} // namespace
