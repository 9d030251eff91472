#include "windows/comparisonwindow.h"

#include "common/errors.h"
#include "common/numbertext.h"
#include "model/experimentstore.h"
#include "ui/colour.h"
#include "ui/controlplace.h"
#include "ui/fonts.h"
#include "ui/guard.h"
#include "ui/loadpicture.h"
#include "ui/setshown.h"
#include "ui/transparentimage.h"
#include "ui/widgetcolour.h"
#include "widgets/drawresultchart.h"
#include "windows/windowtable.h"
#include "windows/workwindow.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <string_view>

namespace netrel {

namespace {

// Client coordinates of each quadrant's two panels.
struct QuadrantPlace
{
    int headerX, headerY;
    int chartX, chartY;
};

constexpr QuadrantPlace Quadrants[ExperimentCount] = {
    {8, 8, 8, 32},
    {432, 8, 432, 32},
    {8, 296, 8, 320},
    {432, 296, 432, 320},
};

// Inside every header panel, by the part each control plays; a width of -1
// sizes the label to its text.
constexpr ControlPlace HeaderLayout[] = {
    {"title", 5, 6, 55, 17},  {"coefficient", 65, 8, 57, 13}, {"trials", 128, 8, -1, -1},
    {"rank", 224, 8, -1, -1}, {"button", 280, 3, 65, 20},
};

constexpr QSize HeaderSize{350, 25};
constexpr QSize ChartSize{350, 250};

// Labels and buttons alike.
QLabel *headerLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &colour,
                    std::string_view part)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    setCaptionColour(label, colour);
    placeControl(label, HeaderLayout, part);
    return label;
}

// Each quadrant's controls among the window's numbered ones.
struct QuadrantControls
{
    QLabel *ComparisonWindow::*chart;
    QFrame *ComparisonWindow::*header;
    TransparentImage *ComparisonWindow::*image;
    QLabel *ComparisonWindow::*title;
    QLabel *ComparisonWindow::*coefficient;
    QLabel *ComparisonWindow::*trials;
    QLabel *ComparisonWindow::*rank;
    QPushButton *ComparisonWindow::*button;
    void (ComparisonWindow::*click)();
};

constexpr QuadrantControls QuadrantMembers[ExperimentCount] = {
    {&ComparisonWindow::Panel1, &ComparisonWindow::Panel5, &ComparisonWindow::Image1,
     &ComparisonWindow::Label1, &ComparisonWindow::Label2, &ComparisonWindow::Label3,
     &ComparisonWindow::Label4, &ComparisonWindow::Button1, &ComparisonWindow::Button1Click},
    {&ComparisonWindow::Panel2, &ComparisonWindow::Panel6, &ComparisonWindow::Image2,
     &ComparisonWindow::Label5, &ComparisonWindow::Label6, &ComparisonWindow::Label7,
     &ComparisonWindow::Label8, &ComparisonWindow::Button2, &ComparisonWindow::Button2Click},
    {&ComparisonWindow::Panel3, &ComparisonWindow::Panel7, &ComparisonWindow::Image3,
     &ComparisonWindow::Label9, &ComparisonWindow::Label10, &ComparisonWindow::Label11,
     &ComparisonWindow::Label12, &ComparisonWindow::Button3, &ComparisonWindow::Button3Click},
    {&ComparisonWindow::Panel4, &ComparisonWindow::Panel8, &ComparisonWindow::Image4,
     &ComparisonWindow::Label13, &ComparisonWindow::Label14, &ComparisonWindow::Label15,
     &ComparisonWindow::Label16, &ComparisonWindow::Button4, &ComparisonWindow::Button4Click},
};

const QuadrantControls &members(int k)
{
    return QuadrantMembers[k - 1];
}

} // namespace

ComparisonWindow::ComparisonWindow(ExperimentStore &store, WindowTable &windows,
                                   char decimalSeparator, Dialogs &dialogs, QWidget *parent)
    : Form(dialogs, parent), m_store(store), m_windows(windows),
      m_decimalSeparator(decimalSeparator)
{
    FormCreate();
}

void ComparisonWindow::FormCreate()
{
    setWindowTitle(QStringLiteral("Сравнение результатов"));
    setBorder(FormBorder::Dialog);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8));

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel1->setGeometry(8, 288, 777, 2);
    Bevel2 = new QFrame(this);
    Bevel2->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    Bevel2->setGeometry(392, 8, 2, 561);

    // The empty chart of the design, read once for the four quadrants; a
    // missing file shows when a chart is drawn.
    QImage emptyChart;
    try {
        emptyChart = loadPicture(QDir::currentPath(), QStringLiteral("\\images\\graphfon.bmp"));
    } catch (const FileError &) {
    }
    for (int k = 1; k <= ExperimentCount; ++k)
        createQuadrant(k, emptyChart);

    setOuterSize(800, 600);
    centreOnScreen();
}

void ComparisonWindow::createQuadrant(int k, const QImage &emptyChart)
{
    const QuadrantPlace &place = Quadrants[k - 1];

    auto *chart = new QLabel(QStringLiteral("%1-й опыт не проведён").arg(k), this);
    chart->setObjectName(QStringLiteral("Panel%1").arg(k));
    chart->setGeometry(QRect(QPoint(place.chartX, place.chartY), ChartSize));
    chart->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    chart->setAlignment(Qt::AlignCenter);
    setBackground(chart, creamColour());

    auto *image = new TransparentImage(chart);
    image->setObjectName(QStringLiteral("Image%1").arg(k));
    image->setAutoSize(false);
    image->setGeometry(QRect(QPoint(0, 0), ChartSize));
    image->setPicture(emptyChart);
    setShown(image, false);

    auto *header = new QFrame(this);
    header->setObjectName(QStringLiteral("Panel%1").arg(k + 4));
    header->setGeometry(QRect(QPoint(place.headerX, place.headerY), HeaderSize));
    header->setFrameStyle(QFrame::Panel | QFrame::Raised);

    QFont valueFont =
        designFont(QStringLiteral("MS Sans Serif"), 8, FontUnit::Points, {.bold = true});
    auto *title = headerLabel(
        header, QStringLiteral("Опыт N%1:").arg(k),
        designFont(QStringLiteral("Palatino Linotype"), 12, FontUnit::Pixels, {.bold = true}),
        designColour(0x0000FF), "title");
    auto *coefficient = headerLabel(header, QStringLiteral("Кгот.:"), valueFont,
                                    designColour(0x000080), "coefficient");
    auto *trials = headerLabel(header, QStringLiteral("Число и-й:"), valueFont,
                               palette().color(QPalette::WindowText), "trials");
    auto *rank =
        headerLabel(header, QStringLiteral("Rang:"), valueFont, designColour(0x800080), "rank");
    auto *button = new QPushButton(QStringLiteral("Изменить"), header);
    placeControl(button, HeaderLayout, "button");
    button->setObjectName(QStringLiteral("Button%1").arg(k));
    button->setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    setCaptionColour(button, designColour(0x800080));
    setShown(header, false);

    const QuadrantControls &m = members(k);
    this->*m.chart = chart;
    this->*m.header = header;
    this->*m.image = image;
    this->*m.title = title;
    this->*m.coefficient = coefficient;
    this->*m.trials = trials;
    this->*m.rank = rank;
    this->*m.button = button;
    const auto click = m.click;
    connectGuarded(button, &QPushButton::clicked, this, dialogs(),
                   [this, click] { (this->*click)(); });
}

QLabel *ComparisonWindow::chartPanel(int k) const
{
    return this->*members(k).chart;
}

QFrame *ComparisonWindow::headerPanel(int k) const
{
    return this->*members(k).header;
}

TransparentImage *ComparisonWindow::chartImage(int k) const
{
    return this->*members(k).image;
}

QLabel *ComparisonWindow::titleLabel(int k) const
{
    return this->*members(k).title;
}

QLabel *ComparisonWindow::coefficientLabel(int k) const
{
    return this->*members(k).coefficient;
}

QLabel *ComparisonWindow::trialsLabel(int k) const
{
    return this->*members(k).trials;
}

QLabel *ComparisonWindow::rankLabel(int k) const
{
    return this->*members(k).rank;
}

QPushButton *ComparisonWindow::changeButton(int k) const
{
    return this->*members(k).button;
}

void ComparisonWindow::selectExperiment(int k)
{
    hide();
    if (m_windows.workWindow != nullptr)
        m_windows.workWindow->selectExperiment(k);
}

void ComparisonWindow::showExperiments()
{
    bringToFront();
    for (int k = 1; k <= ExperimentCount; ++k) {
        if (!m_store.Performed[k])
            continue;
        chartPanel(k)->setText(QString());
        setShown(chartImage(k), true);
        setShown(headerPanel(k), true);
        coefficientLabel(k)->setText(
            QStringLiteral("Кгот.: ") +
            QString::fromStdString(floatText(largestCoefficient(m_store, k), m_decimalSeparator)));
        trialsLabel(k)->setText(QStringLiteral("Число и-й: ") +
                                QString::number(m_store.TrialCount[k]));
        trialsLabel(k)->adjustSize();
        rankLabel(k)->setText(QStringLiteral("Ранг: ") + QString::number(m_store.PathRank[k]));
        rankLabel(k)->adjustSize();
        chartPanel(k)->update();
        DrawResultChart(*chartImage(k), m_store, k);
    }
}

void ComparisonWindow::Button1Click()
{
    selectExperiment(1);
}
void ComparisonWindow::Button2Click()
{
    selectExperiment(2);
}
void ComparisonWindow::Button3Click()
{
    selectExperiment(3);
}
void ComparisonWindow::Button4Click()
{
    selectExperiment(4);
}

} // namespace netrel
