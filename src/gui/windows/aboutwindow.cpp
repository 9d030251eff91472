#include "windows/aboutwindow.h"

#include "common/errors.h"
#include "ui/colour.h"
#include "ui/controlplace.h"
#include "ui/fonts.h"
#include "ui/guard.h"
#include "ui/loadpicture.h"
#include "ui/picturebox.h"
#include "ui/picturebutton.h"
#include "ui/setshown.h"
#include "ui/widgetcolour.h"
#include "windows/mainwindow.h"
#include "windows/windowtable.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

namespace netrel {

namespace {

// Client coordinates of the design; the picture buttons lie inside Panel1.
constexpr ControlPlace Layout[] = {
    {"Image3", 0, 0, -1, -1},    {"Label1", 88, 8, -1, -1},  {"Memo1", 32, 48, 553, 321},
    {"Panel1", 8, 384, 601, 65}, {"Image2", 6, 14, 380, 35}, {"Image1", 397, 14, 180, 35},
};

} // namespace

AboutWindow::AboutWindow(WindowTable &windows, Dialogs &dialogs) : Form(dialogs), m_windows(windows)
{
    createControls();
    guarded(dialogs, [this] { FormCreate(); });
}

QString AboutWindow::literatureText()
{
    QFile file(QStringLiteral(":/literature.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw FileError("Не удаётся открыть файл :/literature.txt");
    QString text = QString::fromUtf8(file.readAll());
    // The memo holds the lines, not a trailing empty one.
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

void AboutWindow::createControls()
{
    setWindowTitle(QStringLiteral("О программе"));
    // "Закрыть" is the only way out.
    setBorder(FormBorder::DialogNoButtons);
    setBackground(this, designColour(207, 209, 208));

    Image3 = new PictureBox(this);

    Label1 = new QLabel(QStringLiteral("Список литературы рекомендованой к изучению:"), this);
    Label1->setWordWrap(true);
    Label1->setFont(designFont(QStringLiteral("Palatino Linotype"), 14));
    setTextColour(Label1, designColour(0, 128, 0));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(designFont(QStringLiteral("Palatino Linotype"), 10));
    // The memo's text area is drawn in the base colour.
    setBackground(Memo1, designColour(192, 192, 192));
    setPaletteColour(Memo1, {QPalette::Base}, designColour(192, 192, 192));
    placeControl(Memo1, Layout, "Memo1");

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    setBackground(Panel1, creamColour());
    placeControl(Panel1, Layout, "Panel1");

    Image2 = new PictureButton(Panel1);
    Image1 = new PictureButton(Panel1);
    for (PictureButton *button : {Image2, Image1})
        button->setAutoSize(false);
    placeControl(Image2, Layout, "Image2");
    placeControl(Image1, Layout, "Image1");

    Dialogs &boxes = dialogs();
    connectGuarded(Image2, &PictureButton::clicked, this, boxes, [this] { Image2Click(); });
    connectGuarded(Image1, &PictureButton::clicked, this, boxes, [this] { Image1Click(); });

    // Built-in content; a damaged piece leaves its control empty.
    guarded(boxes, [this] {
        Image2->setPicture(loadPicture(QStringLiteral(":/buttons/literature.png")));
        Image1->setPicture(loadPicture(QStringLiteral(":/buttons/close.png")));
        Image3->setPicture(loadPicture(QStringLiteral(":/pictures/credits.png")));
        placeControl(Image3, Layout, "Image3");
    });
    guarded(boxes, [this] { Memo1->setPlainText(literatureText()); });

    // The heading fits its text: one line where the window is wide enough,
    // wrapped within the client area otherwise.
    placeControl(Label1, Layout, "Label1");
    const int room = 622 - FrameWidth - Label1->x();
    const int width = qMin(Label1->fontMetrics().horizontalAdvance(Label1->text()) + 4, room);
    Label1->resize(width, Label1->heightForWidth(width));
}

void AboutWindow::FormCreate()
{
    LiteratureShown = false;
    setShown(Label1, false);
    setShown(Memo1, false);
    setOuterSize(622, 490);
    centreOnScreen();
    setEnabled(false);
    hide();
}

void AboutWindow::Image2Click()
{
    if (!LiteratureShown) {
        setShown(Label1, true);
        setShown(Memo1, true);
        Image3->hide();
        LiteratureShown = true;
    } else {
        setShown(Label1, false);
        setShown(Memo1, false);
        Image3->show();
        LiteratureShown = false;
    }
}

void AboutWindow::Image1Click()
{
    setEnabled(false);
    hide();
    if (m_windows.mainWindow != nullptr)
        m_windows.mainWindow->bringToFront();
}

bool AboutWindow::formCloseQuery()
{
    // The frame offers no close box; should the desktop close the window all
    // the same, it acts as "Закрыть" so that the main window comes back.
    Image1Click();
    return false;
}

} // namespace netrel
