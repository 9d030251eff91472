/*
 * Shows the four experiments side by side, one quadrant each: a header panel with the coefficient,
 * trial count, rank and an "Изменить" button, above a chart panel. All controls are built once in
 * the constructor and hidden. showExperiments and showOpenedWork fill performed quadrants from the
 * store, and showOpenedWork also clears the others. Pressing a quadrant's button hides this window
 * and hands the experiment number to the work window. m_emptyChart serves both as each chart's
 * starting picture and as the picture a cleared quadrant returns to.
 */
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
#include "windows/windowcommands.h"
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
    // Top-left client positions of a quadrant's header panel and chart panel.
    int headerX, headerY;
    int chartX, chartY;
};

// Indexed by k − 1. The left column is at x 8 and the right at 432. Top headers are at y 8 and
// bottom ones at 296, with each chart 24 below its header.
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

// The Quadrants table and the Label numbering in createQuadrant both assume exactly four
// experiments.
static_assert(ExperimentCount == 4, "one quadrant per experiment");

// Labels and buttons alike.
QLabel *headerLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &colour,
                    std::string_view part)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    setCaptionColour(label, colour);
    // The position comes from HeaderLayout by the part name, so every header lays out the same.
    placeControl(label, HeaderLayout, part);
    return label;
}

} // namespace

ComparisonWindow::ComparisonWindow(ExperimentStore &store, WindowTable &windows,
                                   char decimalSeparator, Dialogs &dialogs, QWidget *parent)
    : Form(dialogs, parent), m_store(store), m_windows(windows),
      m_decimalSeparator(decimalSeparator)
{
    setWindowTitle(QStringLiteral("Сравнение результатов"));
    setBorder(FormBorder::Dialog);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    // Not in the design: Escape closes it like the exploration window.
    addCloseOnEscape(*this, dialogs);

    m_horizontalDivider = new QFrame(this);
    m_horizontalDivider->setObjectName(QStringLiteral("Bevel1"));
    m_horizontalDivider->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    m_horizontalDivider->setGeometry(8, 288, 777, 2);
    m_verticalDivider = new QFrame(this);
    m_verticalDivider->setObjectName(QStringLiteral("Bevel2"));
    m_verticalDivider->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    m_verticalDivider->setGeometry(392, 8, 2, 561);

    // The empty chart of the design, read once for the four quadrants; a
    // missing file shows when a chart is drawn.
    try {
        // Read relative to the current working directory. If the read throws FileError,
        // m_emptyChart stays as it was and the quadrants start from it.
        m_emptyChart =
            loadScreenPicture(QDir::currentPath(), QStringLiteral("\\images\\graphfon.bmp"));
    } catch (const FileError &) {
    }
    for (int k = 1; k <= ExperimentCount; ++k)
        createQuadrant(k, m_emptyChart);

    setOuterSize(800, 600);
    centreOnScreen();
}

void ComparisonWindow::createQuadrant(int k, const QImage &emptyChart)
{
    const QuadrantPlace &place = Quadrants[k - 1];

    // The panel's own text is the "not performed" message, seen while the image over it is hidden.
    auto *chart = new QLabel(QStringLiteral("%1-й опыт не проведён").arg(k), this);
    chart->setObjectName(QStringLiteral("Panel%1").arg(k));
    chart->setGeometry(QRect(QPoint(place.chartX, place.chartY), ChartSize));
    chart->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    chart->setAlignment(Qt::AlignCenter);
    setBackground(chart, creamColour());

    // The image is a child covering the whole panel, so showing it hides the message.
    auto *image = new TransparentImage(chart);
    image->setObjectName(QStringLiteral("Image%1").arg(k));
    image->setAutoSize(false);
    image->setGeometry(QRect(QPoint(0, 0), ChartSize));
    image->setPicture(emptyChart);
    describeResultChart(*image, m_store, k, m_decimalSeparator);
    // Until the experiment is performed the chart is empty, as the panel says.
    image->setAccessibleDescription(chart->text());
    setShown(image, false);

    auto *header = new QFrame(this);
    // Header panels take the names Panel5 to Panel8, after the four chart panels.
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
    // Four buttons say "Изменить"; a screen reader also hears which experiment.
    button->setAccessibleDescription(QStringLiteral("Изменить опыт N%1").arg(k));
    button->setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    setCaptionColour(button, designColour(0x800080));
    setShown(header, false);

    // The design numbers the header's labels on from one quadrant to the next.
    const int firstLabel = 4 * (k - 1) + 1;
    title->setObjectName(QStringLiteral("Label%1").arg(firstLabel));
    coefficient->setObjectName(QStringLiteral("Label%1").arg(firstLabel + 1));
    trials->setObjectName(QStringLiteral("Label%1").arg(firstLabel + 2));
    rank->setObjectName(QStringLiteral("Label%1").arg(firstLabel + 3));

    // The values are assigned in the order of the Quadrant members.
    quadrant(k) = {header, title, coefficient, trials, rank, button, chart, image};
    connectGuarded(button, &QPushButton::clicked, this, dialogs(),
                   [this, k] { changeExperiment(k); });
}

ComparisonWindow::Quadrant &ComparisonWindow::quadrant(int k)
{
    // at() throws for a k outside 1..4 instead of reading past the array.
    return m_quadrants.at(static_cast<std::size_t>(k - 1));
}

void ComparisonWindow::changeExperiment(int k)
{
    // With no work window registered, the button only hides this window.
    hide();
    if (m_windows.workWindow != nullptr)
        m_windows.workWindow->selectExperiment(k);
}

void ComparisonWindow::showExperiments()
{
    // Only performed experiments are refreshed here; the other quadrants keep what they showed.
    // showOpenedWork is the call that also clears them.
    bringToFront();
    for (int k = 1; k <= ExperimentCount; ++k)
        if (m_store.Performed[k])
            fillQuadrant(k);
}

void ComparisonWindow::showOpenedWork()
{
    for (int k = 1; k <= ExperimentCount; ++k) {
        if (m_store.Performed[k])
            fillQuadrant(k);
        else
            clearQuadrant(k);
    }
}

void ComparisonWindow::fillQuadrant(int k)
{
    Quadrant &q = quadrant(k);
    // The message is removed so it does not show around the chart.
    q.chartPanel->setText(QString());
    setShown(q.chart, true);
    setShown(q.header, true);
    // The header shows largestCoefficient, not the coefficient of the last calculation.
    q.coefficient->setText(
        QStringLiteral("Кгот.: ") +
        QString::fromStdString(floatText(largestCoefficient(m_store, k), m_decimalSeparator)));
    q.trials->setText(QStringLiteral("Число и-й: ") + QString::number(m_store.TrialCount[k]));
    // The trials and rank labels size to their text (width −1 in HeaderLayout), so they are
    // resized after each change.
    q.trials->adjustSize();
    q.rank->setText(QStringLiteral("Ранг: ") + QString::number(m_store.PathRank[k]));
    q.rank->adjustSize();
    q.chartPanel->update();
    DrawResultChart(*q.chart, m_store, k);
    // The description is written after drawing, so it matches the chart just drawn.
    describeResultChart(*q.chart, m_store, k, m_decimalSeparator);
}

void ComparisonWindow::clearQuadrant(int k)
{
    Quadrant &q = quadrant(k);
    q.chartPanel->setText(QStringLiteral("%1-й опыт не проведён").arg(k));
    // Returns the chart to the blank background, and its description to the panel's message.
    q.chart->setPicture(m_emptyChart);
    q.chart->setAccessibleDescription(q.chartPanel->text());
    setShown(q.chart, false);
    setShown(q.header, false);
}

} // namespace netrel
