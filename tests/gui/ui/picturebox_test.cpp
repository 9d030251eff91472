// Picture controls: sizing, transparency by the lower-left pixel's colour,
// drawing on the picture, and the picture button's click.
#include "ui/colour.h"
#include "ui/picturebox.h"
#include "ui/picturebutton.h"
#include "ui/transparentimage.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace netrel;

namespace {

// A panel of a given colour, the way the windows' panels look.
class Panel
{
public:
    // The panel fills its background with the Window colour of its palette, so the grab shows that
    // colour wherever a child control lets it through.
    explicit Panel(QColor colour)
    {
        widget.resize(200, 100);
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, colour);
        widget.setPalette(palette);
        widget.setAutoFillBackground(true);
    }

    // grab renders the widget and its children into a pixmap without showing a window.
    QImage grab() { return widget.grab().toImage(); }

    QWidget widget;
};

// White ground, lower-left pixel included, with a black square at (10, 10).
QImage chartLikePicture()
{
    // The lower-left pixel (0, 39) is white, so white becomes the key colour for transparency.
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(10, 10, 10, 10, Qt::black);
    return image;
}

TEST(PictureBox, TransparentShowsPanelWhereKeyColourIs)
{
    Panel panel(creamColour());
    // The control is a child of the panel's widget, which deletes it, so the raw new needs no
    // delete.
    auto *chart = new TransparentImage(&panel.widget);
    chart->setPicture(chartLikePicture());
    chart->move(20, 10);

    const QImage shot = panel.grab();

    EXPECT_EQ(chart->size(), QSize(60, 40));
    // The control sits at (20, 10), so panel pixel (60, 40) is picture pixel (40, 30) on the white
    // ground, and (35, 25) is (15, 15) inside the black square at 10..19.
    EXPECT_EQ(QColor(shot.pixel(20 + 40, 10 + 30)), creamColour()); // white ground
    EXPECT_EQ(QColor(shot.pixel(20 + 15, 10 + 15)), QColor(Qt::black));
}

TEST(PictureBox, KeyIsTheLowerLeftPixelNotWhite)
{
    QImage picture = chartLikePicture();
    // Making the lower-left pixel black turns black into the key, so the square shows the panel
    // while the white ground stays white.
    picture.setPixel(0, picture.height() - 1, qRgb(0, 0, 0));
    Panel panel(creamColour());
    // The box stays at the panel's origin, so panel and picture coordinates are the same.
    auto *box = new PictureBox(&panel.widget);
    box->setTransparent(true);
    box->setPicture(picture);

    const QImage shot = panel.grab();

    EXPECT_EQ(QColor(shot.pixel(15, 15)), creamColour()); // black square: key colour
    EXPECT_EQ(QColor(shot.pixel(40, 30)), QColor(Qt::white));
}

TEST(PictureBox, OpaqueShowsEveryPixelAndDrawingShows)
{
    Panel panel(creamColour());
    auto *box = new PictureBox(&panel.widget);
    box->setPicture(chartLikePicture());
    {
        // picture() gives the box's own image to paint on; update() is then needed for the new
        // line to reach the screen.
        QPainter painter(&box->picture());
        painter.setPen(QColor(255, 0, 0));
        painter.drawLine(0, 30, 59, 30);
    }
    box->update();

    const QImage shot = panel.grab();

    EXPECT_EQ(QColor(shot.pixel(40, 20)), QColor(Qt::white));
    EXPECT_EQ(QColor(shot.pixel(40, 30)), QColor(255, 0, 0));
}

TEST(PictureBox, TransparentRepaintShowsLaterDrawing)
{
    Panel panel(creamColour());
    auto *chart = new TransparentImage(&panel.widget);
    chart->setPicture(chartLikePicture());
    // Before any drawing, (40, 30) is white, the key colour, so the panel shows through.
    EXPECT_EQ(QColor(panel.grab().pixel(40, 30)), creamColour());

    // Drawn on after it was shown: the next paint keys the new picture.
    {
        QPainter painter(&chart->picture());
        // The red fill covers x 30..49 and y 25..34, including (40, 30); red is not the key
        // colour, so it shows, while white (5, 5) still shows the panel.
        painter.fillRect(30, 25, 20, 10, QColor(255, 0, 0));
    }
    chart->update();

    const QImage shot = panel.grab();
    EXPECT_EQ(QColor(shot.pixel(40, 30)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(5, 5)), creamColour());
}

TEST(PictureBox, SizedToPictureUnlessSizedExplicitly)
{
    // By default the box takes its picture's size; once auto-size is off, it keeps the 17 x 17 it
    // was given even for a 31 x 31 picture.
    PictureBox automatic;
    automatic.setPicture(QImage(180, 35, QImage::Format_RGB32));
    EXPECT_EQ(automatic.size(), QSize(180, 35));

    PictureBox fixed;
    fixed.setAutoSize(false);
    fixed.resize(17, 17);
    fixed.setPicture(QImage(31, 31, QImage::Format_RGB32));
    EXPECT_EQ(fixed.size(), QSize(17, 17));
}

class PictureButtonTest : public ::testing::Test
{
protected:
    // The window is shown so that the button gets mouse events; the button takes its 180 x 35 size
    // from the picture and sits at (50, 30).
    void SetUp() override
    {
        window.resize(300, 100);
        button = new PictureButton(&window);
        QImage words(180, 35, QImage::Format_RGB32);
        words.fill(Qt::white);
        button->setPicture(words);
        button->move(50, 30);
        window.show();
    }

    QWidget window;
    PictureButton *button = nullptr;
};

TEST_F(PictureButtonTest, EmitsClickedOnLeftClickInside)
{
    QSignalSpy spy(button, &PictureButton::clicked);

    // Clicks in the middle and at the corner (0, 0) both count, so the whole rectangle answers a
    // click.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(90, 17));
    EXPECT_EQ(spy.count(), 1);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(0, 0));
    EXPECT_EQ(spy.count(), 2);

    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(button->size(), QSize(180, 35));
}

TEST_F(PictureButtonTest, NoClickOutsideOrOtherwise)
{
    QSignalSpy spy(button, &PictureButton::clicked);

    // A click on the window beside the button.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(20, 20));
    // Pressed inside, released outside.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    // x 200 is past the button's width of 180, so the release happens outside it.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 10));
    // Other buttons.
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseClick(button, Qt::MiddleButton, {}, QPoint(10, 10));
    // Hidden and disabled, the way the windows hide their controls.
    button->setEnabled(false);
    // A left click while disabled must not emit clicked either.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));

    EXPECT_EQ(spy.count(), 0);
}

} // namespace
