#include "windows/aboutwindow.h"

#include "common/errors.h"
#include "ui/colour.h"
#include "ui/controlplace.h"
#include "ui/fonts.h"
#include "ui/guard.h"
#include "ui/loadpicture.h"
#include "ui/picturebox.h"
#include "ui/picturebutton.h"
#include "ui/pressable.h"
#include "ui/setshown.h"
#include "ui/widgetcolour.h"
#include "windows/mainwindow.h"
#include "windows/windowtable.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <string_view>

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
    guarded(dialogs, [this] { setUpCredits(); });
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

    m_creditsPicture = named(new PictureBox(this), "Image3");

    m_literatureHeading = named(
        new QLabel(QStringLiteral("Список литературы рекомендованой к изучению:"), this), "Label1");
    m_literatureHeading->setWordWrap(true);
    m_literatureHeading->setFont(designFont(QStringLiteral("Palatino Linotype"), 14));
    setTextColour(m_literatureHeading, designColour(0, 128, 0));

    m_literatureList = named(new QPlainTextEdit(this), "Memo1");
    m_literatureList->setReadOnly(true);
    m_literatureList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_literatureList->setFont(designFont(QStringLiteral("Palatino Linotype"), 10));
    // The memo's text area is drawn in the base colour.
    setBackground(m_literatureList, designColour(192, 192, 192));
    setPaletteColour(m_literatureList, {QPalette::Base}, designColour(192, 192, 192));
    placeControl(m_literatureList, Layout, "Memo1");
    tieCaption(*m_literatureHeading, *m_literatureList);

    m_buttonPanel = named(new QFrame(this), "Panel1");
    m_buttonPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    setBackground(m_buttonPanel, creamColour());
    placeControl(m_buttonPanel, Layout, "Panel1");

    m_literatureButton = named(new PictureButton(m_buttonPanel), "Image2");
    m_closeButton = named(new PictureButton(m_buttonPanel), "Image1");
    for (PictureButton *button : {m_literatureButton, m_closeButton})
        button->setAutoSize(false);
    // A screen reader is given the words each picture shows.
    m_literatureButton->setAccessibleName(QStringLiteral("Список рекомендуемой литературы"));
    m_closeButton->setAccessibleName(QStringLiteral("Закрыть"));
    placeControl(m_literatureButton, Layout, "Image2");
    placeControl(m_closeButton, Layout, "Image1");

    Dialogs &boxes = dialogs();
    connectGuarded(m_literatureButton, &PictureButton::clicked, this, boxes,
                   [this] { toggleLiterature(); });
    connectGuarded(m_closeButton, &PictureButton::clicked, this, boxes,
                   [this] { returnToMainWindow(); });

    // Built-in content; a damaged piece leaves its control empty.
    guarded(boxes, [this] {
        m_literatureButton->setPicture(
            loadScreenPicture(QStringLiteral(":/buttons/literature.png")));
        m_closeButton->setPicture(loadScreenPicture(QStringLiteral(":/buttons/close.png")));
        m_creditsPicture->setPicture(loadScreenPicture(QStringLiteral(":/pictures/credits.png")));
        placeControl(m_creditsPicture, Layout, "Image3");
    });
    guarded(boxes, [this] { m_literatureList->setPlainText(literatureText()); });

    // The heading fits its text: one line where the window is wide enough,
    // wrapped within the client area otherwise.
    placeControl(m_literatureHeading, Layout, "Label1");
    const int room = 622 - FrameWidth - m_literatureHeading->x();
    const QFontMetrics metrics = m_literatureHeading->fontMetrics();
    const int width = qMin(metrics.horizontalAdvance(m_literatureHeading->text()) + 4, room);
    m_literatureHeading->resize(width, m_literatureHeading->heightForWidth(width));
}

void AboutWindow::setUpCredits()
{
    LiteratureShown = false;
    setShown(m_literatureHeading, false);
    setShown(m_literatureList, false);
    setOuterSize(622, 490);
    centreOnScreen();
    setEnabled(false);
    hide();
}

void AboutWindow::toggleLiterature()
{
    if (!LiteratureShown) {
        setShown(m_literatureHeading, true);
        setShown(m_literatureList, true);
        m_creditsPicture->hide();
        LiteratureShown = true;
    } else {
        setShown(m_literatureHeading, false);
        setShown(m_literatureList, false);
        m_creditsPicture->show();
        LiteratureShown = false;
    }
}

void AboutWindow::returnToMainWindow()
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
    returnToMainWindow();
    return false;
}

} // namespace netrel
