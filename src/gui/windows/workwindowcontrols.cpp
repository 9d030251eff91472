/*
 * Builds every control of the work window. Each control gets its place from Layout by name through
 * placed, then its font, colours and accessible text; createMatrixPanel adds the six matrix
 * tables, of which one is shown at a time. setTabOrder chains the focusable controls and then the
 * result tables and the chart, and setCalculateButtonLook changes the calculate button's caption
 * colour and glyph. The constructor runs createControls before setTabOrder and connectHandlers,
 * which rely on these pointers; the plan timer made here is started by connectHandlers.
 */
#include "windows/workwindow.h"

#include "calc/tablefill.h"
#include "common/errors.h"
#include "model/experimentstore.h"
#include "ui/colour.h"
#include "ui/controlplace.h"
#include "ui/fonts.h"
#include "ui/guard.h"
#include "ui/loadpicture.h"
#include "ui/picturebox.h"
#include "ui/pressable.h"
#include "ui/setshown.h"
#include "ui/stringgrid.h"
#include "ui/transparentimage.h"
#include "ui/widgetcolour.h"
#include "widgets/drawresultchart.h"
#include "widgets/planview.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <iterator>
#include <string_view>
#include <utility>

// The work window's controls: where each one sits, how it looks, and the
// keyboard order.

namespace netrel {

namespace {

// Client coordinates of every control, in its parent; a width of -1 means the
// label sizes itself to its text.
constexpr ControlPlace Layout[] = {
    {"Label1", 8, 4, 128, 32},
    {"BitBtn1", 144, 3, 257, 33},
    {"Panel1", 8, 40, 395, 270},
    {"Label12", 472, 8, -1, -1},
    {"ComboBox1", 584, 7, 145, 24},
    {"Label9", 463, 40, 282, 22},
    {"StringGrid4", 433, 72, 342, 177},
    {"Label10", 500, 256, 209, 25},
    {"BitBtn3", 456, 288, 321, 25},
    {"Label3", 8, 315, -1, -1},
    {"Label5", 248, 310, -1, -1},
    {"Edit1", 262, 313, 73, 16},
    {"Label8", 12, 337, -1, -1},
    {"Edit3", 176, 337, 57, 16},
    {"Label6", 281, 337, -1, -1},
    {"Edit2", 344, 337, 41, 16},
    {"GroupBox1", 2, 360, 129, 121},
    {"BitBtn4", 2, 485, 127, 40},
    {"BitBtn2", 0, 528, 129, 41},
    {"Panel3", 136, 360, 300, 209},
    {"Panel2", 440, 320, 350, 250},
    // In GroupBox1, the matrix buttons.
    {"Button4", 8, 16, 113, 17},
    {"Button5", 8, 32, 113, 17},
    {"Button6", 8, 48, 113, 17},
    {"Button1", 8, 64, 113, 17},
    {"Button7", 8, 80, 113, 17},
    {"Button8", 8, 96, 113, 17},
    // In Panel3, the matrix panel.
    {"Label2", 1, 2, 298, 20},
    {"StringGrid2", 35, 24, 232, 177},
    {"StringGrid1", 8, 24, 287, 177},
    {"StringGrid3", 7, 24, 287, 177},
    {"StringGrid5", 58, 24, 177, 177},
    {"StringGrid6", 58, 24, 177, 177},
    {"StringGrid7", 48, 24, 206, 177},
    // In Panel2, the chart panel.
    {"Image11", 0, 0, 350, 250},
};

// Named after its entry, so that the controls made in loops can be found.
template <typename Widget> Widget *placed(Widget *widget, std::string_view name)
{
    // placeNamed matches `name` against the entries' names, so every name passed here must appear
    // in Layout exactly as written.
    return placeNamed(widget, std::span<const ControlPlace>(Layout), name);
}

const QString Palatino = QStringLiteral("Palatino Linotype");

QColor maroon()
{
    // The caption and field-text colour shared by the titles, the "0." prefix and the three input
    // fields.
    return designColour(0x800000);
}

// Labels, buttons and fields alike.
QLabel *makeLabel(QWidget *parent, const QString &text, const QFont &font, std::string_view name)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    // Created with the parent given, so the Layout coordinates are read in that parent.
    return placed(label, name);
}

// A glyph in the way bitmap buttons show one: the colour of its lower-left
// pixel is transparent.
QIcon glyph(const QImage &picture)
{
    // The transparent-key conversion is done by PictureBox; the result is wrapped as a button
    // icon.
    return QIcon(QPixmap::fromImage(PictureBox::withTransparentKey(picture)));
}

} // namespace

void WorkWindow::createControls()
{
    // One font shared by the edit button, the two table keys, the compare button and the "0."
    // prefix.
    const QFont palatino16 = designFont(Palatino, 16, FontUnit::Pixels, {.bold = true});

    m_planTitle = makeLabel(this, QStringLiteral("План Сети"),
                            designFont(Palatino, 24, FontUnit::Pixels, {.bold = true}), "Label1");
    setCaptionColour(m_planTitle, maroon());

    m_editPlanButton =
        placed(new QPushButton(QStringLiteral("  Редактировать план сети"), this), "BitBtn1");
    m_editPlanButton->setFont(palatino16);
    // Loaded from the resources, unlike the calculate button's later glyphs, which are read under
    // BaseFolder.
    m_editPlanButton->setIcon(glyph(loadScreenPicture(QStringLiteral(":/pictures/edit.png"))));

    // The plan view draws straight from the store and is redrawn on each timer tick.
    m_planView = placed(new PlanView(PlanView::Scale::Work, m_store, this), "Panel1");
    m_planView->setDecimalSeparator(m_decimalSeparator);

    m_experimentCaption =
        makeLabel(this, QStringLiteral("Номер ОПЫТА:"),
                  designFont(Palatino, 13, FontUnit::Pixels, {.bold = true}), "Label12");
    setCaptionColour(m_experimentCaption, maroon());

    m_experimentBox = placed(new QComboBox(this), "ComboBox1");
    m_experimentBox->setFont(designFont(Palatino, 11, FontUnit::Pixels, {.bold = true}));
    // Editable, so selectChosenExperiment has to match the typed text against the item names.
    m_experimentBox->setEditable(true);
    // The typed text is matched as it stands: no completion, nothing added.
    m_experimentBox->setCompleter(nullptr);
    m_experimentBox->setInsertPolicy(QComboBox::NoInsert);
    // The items are built with the same pattern that selectChosenExperiment and selectExperiment
    // compare against, so the three places must change together.
    for (int k = 1; k <= ExperimentCount; ++k)
        m_experimentBox->addItem(QStringLiteral("Опыт N%1").arg(k));
    // Item 0 matches CurrentExperiment = 1, set before createControls runs. No handler is
    // connected yet, so nothing reacts to this.
    m_experimentBox->setCurrentIndex(0);
    tieCaption(*m_experimentCaption, *m_experimentBox);

    m_availabilityKey =
        makeLabel(this, QStringLiteral("Коэффициент готовности участка"), palatino16, "Label9");
    m_availabilityKey->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_availabilityKey->setWordWrap(true);
    setBackground(m_availabilityKey, designColour(0x51FFFF));

    // A square grid, MatrixGridSize on each side. Disabled, so it takes no focus or selection and
    // only shows what showResults writes.
    m_linkTable = placed(new StringGrid(MatrixGridSize, MatrixGridSize, this), "StringGrid4");
    m_linkTable->setColumnWidths(30);
    m_linkTable->setRowHeights(15);
    // Station numbers head the first row and column; the hook paints over
    // the fixed cells' look, so they only tell a screen reader so.
    m_linkTable->setFixedColumns(1);
    m_linkTable->setFixedRows(1);
    m_linkTable->setAccessibleName(QStringLiteral("Участки сети"));
    m_linkTable->setAccessibleDescription(
        QStringLiteral("Над диагональю — коэффициент готовности участка, под диагональю — длина "
                       "участка в километрах; «---» — участка нет."));
    m_linkTable->setEnabled(false);
    // Every cell is painted by this hook: the fill comes from linkCellKind for the cell's column
    // and row.
    m_linkTable->setDrawCellHook([this](QPainter &painter, int column, int row, const QRect &rect) {
        // Fills the cell by what it holds, then writes its text without margin.
        const LinkCellKind kind = linkCellKind(column, row);
        QColor fill;
        switch (kind) {
        case LinkCellKind::Header:
            fill = designColour(0x9BFFC8);
            break;
        case LinkCellKind::Availability:
            fill = designColour(0x51FFFF);
            break;
        case LinkCellKind::Length:
            fill = designColour(0x62FF62);
            break;
        case LinkCellKind::Diagonal:
            fill = designColour(0x808080);
            break;
        }
        painter.fillRect(rect, fill);
        // Diagonal cells stay an empty grey block, with no text.
        if (kind == LinkCellKind::Diagonal)
            return;
        painter.setPen(Qt::black);
        // The text is read from the grid at paint time, so a repaint after setGrid shows the new
        // values.
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop,
                         QString::fromStdString(m_linkTable->grid().cell(column, row)));
    });

    m_lengthKey = makeLabel(this, QStringLiteral("Длинна участка (км)"), palatino16, "Label10");
    m_lengthKey->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackground(m_lengthKey, designColour(0x62FF62));

    m_compareButton =
        placed(new QPushButton(QStringLiteral("Сравнение результатов"), this), "BitBtn3");
    m_compareButton->setFont(palatino16);

    const QFont editFont = designFont(Palatino, 12, FontUnit::Pixels, {.bold = true});
    // Frameless fields with no margins and maroon text, all three alike.
    auto makeEdit = [&](std::string_view name) {
        auto *edit = placed(new QLineEdit(this), name);
        edit->setFrame(false);
        edit->setFont(editFont);
        edit->setTextMargins(0, 0, 0, 0);
        setCaptionColour(edit, maroon());
        return edit;
    };

    m_coefficientCaption = makeLabel(
        this, QStringLiteral("Задайте коэффициент готовности на 100 км. : "), font(), "Label3");
    // The "0." sits in front of the coefficient field, which holds only the digits after it.
    m_coefficientPrefix = makeLabel(this, QStringLiteral("0."), palatino16, "Label5");
    setCaptionColour(m_coefficientPrefix, maroon());
    m_coefficientField = makeEdit("Edit1");
    m_trialsCaption =
        makeLabel(this, QStringLiteral("Число испытаний (от 1 до 500) :"), font(), "Label8");
    m_trialsField = makeEdit("Edit3");
    m_rankCaption = makeLabel(this, QStringLiteral("Ранг пути :"), font(), "Label6");
    m_rankField = makeEdit("Edit2");
    // Each caption is tied to its field.
    tieCaption(*m_coefficientCaption, *m_coefficientField);
    m_coefficientField->setAccessibleDescription(QStringLiteral("Цифры после «0.»"));
    tieCaption(*m_trialsCaption, *m_trialsField);
    tieCaption(*m_rankCaption, *m_rankField);

    m_matrixButtons = placed(new QGroupBox(QStringLiteral("Матрицы"), this), "GroupBox1");
    QFont groupFont = font();
    groupFont.setBold(true);
    m_matrixButtons->setFont(groupFont);
    setBackground(m_matrixButtons, designColour(0xC0C0C0));
    setCaptionColour(m_matrixButtons, designColour(0xFF0000));
    // Parented to the group box, so the Layout entries under it are read in the group box's
    // coordinates.
    auto makeMatrixButton = [&](const QString &caption, std::string_view name) {
        auto *button = placed(new QPushButton(caption, m_matrixButtons), name);
        button->setFont(font());
        setCaptionColour(button, designColour(0xFF0000));
        return button;
    };
    m_adjacencyButton = makeMatrixButton(QStringLiteral("Смежности"), "Button4");
    m_distanceButton = makeMatrixButton(QStringLiteral("Расстояний"), "Button5");
    m_availabilityButton = makeMatrixButton(QStringLiteral("Коэф-тов гот-ти"), "Button6");
    m_trialButton = makeMatrixButton(QStringLiteral("После испытаний"), "Button1");
    m_rankButton = makeMatrixButton(QStringLiteral("Возведённая в rang"), "Button7");
    m_countButton = makeMatrixButton(QStringLiteral("Кол-во связей"), "Button8");

    // Its caption colour and glyph change later through setCalculateButtonLook.
    m_calculateButton = placed(new QPushButton(QStringLiteral("Расcчитать"), this), "BitBtn2");
    m_calculateButton->setFont(designFont(QStringLiteral("Comic Sans MS"), 15, FontUnit::Pixels,
                                          {.bold = true, .underline = true}));
    m_calculateButton->setIcon(glyph(loadScreenPicture(QStringLiteral(":/pictures/calc.png"))));

    m_exploreButton =
        placed(new QPushButton(QStringLiteral("Исследование\nопыта"), this), "BitBtn4");
    m_exploreButton->setFont(designFont(Palatino, 13, FontUnit::Pixels, {.bold = true}));
    setCaptionColour(m_exploreButton, designColour(0x000080));
    m_exploreButton->setToolTip(QStringLiteral("Испытания по одному, ход оценки, важность "
                                               "участков и пар станций (Ctrl+E)"));

    createMatrixPanel();

    m_chartPanel = placed(new QFrame(this), "Panel2");
    m_chartPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setBackground(m_chartPanel, creamColour());
    m_chart = placed(new TransparentImage(m_chartPanel), "Image11");
    // Keeps the size given by the Layout entry rather than the picture's size.
    m_chart->setAutoSize(false);
    // The empty chart of the design; a missing file shows when a chart is drawn.
    try {
        m_chart->setPicture(loadScreenPicture(QString::fromStdString(m_store.BaseFolder),
                                              QStringLiteral("\\images\\graphfon.bmp")));
    } catch (const FileError &) {
    }
    // The chart's description is set for the current experiment before any calculation.
    describeResultChart(*m_chart, m_store, m_store.CurrentExperiment, m_decimalSeparator);

    m_planTimer = new QTimer(this);
    m_planTimer->setObjectName(QStringLiteral("Timer1"));
    // 100 ms between plan redraws; the timer is started in connectHandlers.
    m_planTimer->setInterval(100);
}

void WorkWindow::createMatrixPanel()
{
    // A sunken panel holding the title and the six tables at one spot, one shown at a time.
    m_matrixPanel = placed(new QFrame(this), "Panel3");
    m_matrixPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setBackground(m_matrixPanel, skyBlueColour());

    // Each table has MatrixGridSize rows and a header row and column; only the column count and
    // width differ.
    auto makeGrid = [this](int columns, int columnWidth, std::string_view name) {
        auto *grid = placed(new StringGrid(columns, MatrixGridSize, m_matrixPanel), name);
        grid->setColumnWidths(columnWidth);
        grid->setRowHeights(15);
        grid->setFixedColumns(1);
        grid->setFixedRows(1);
        return grid;
    };
    m_adjacencyTable = makeGrid(MatrixGridSize, 20, "StringGrid2");
    m_distanceTable = makeGrid(MatrixGridSize, 25, "StringGrid1");
    m_distanceTable->setFont(designFont(Palatino, 11, FontUnit::Pixels));
    m_availabilityTable = makeGrid(MatrixGridSize, 25, "StringGrid3");
    m_trialTable = makeGrid(MatrixGridSize, 15, "StringGrid5");
    m_rankTable = makeGrid(MatrixGridSize, 15, "StringGrid6");
    // The count table has CountGridColumns columns; columns 1 and 2 are then widened.
    m_countTable = makeGrid(CountGridColumns, 50, "StringGrid7");
    m_countTable->setColumnWidth(1, 55);
    m_countTable->setColumnWidth(2, 97);
    // All but the adjacency table start hidden, matching the panel's first title.
    for (StringGrid *grid :
         {m_distanceTable, m_availabilityTable, m_trialTable, m_rankTable, m_countTable})
        setShown(grid, false);
    // Named as the panel's title names them when they are shown.
    const std::pair<StringGrid *, QString> names[] = {
        {m_adjacencyTable, QStringLiteral("Матрица смежности")},
        {m_distanceTable, QStringLiteral("Матрица расстояний")},
        {m_availabilityTable, QStringLiteral("Матрица коэф-тов гот-ти")},
        {m_trialTable, QStringLiteral("Матрица испытаний")},
        {m_rankTable, QStringLiteral("Возведённая в ранг")},
        {m_countTable, QStringLiteral("Кол-во связей")},
    };
    for (const auto &[grid, name] : names)
        grid->setAccessibleName(name);

    m_matrixTitle = makeLabel(m_matrixPanel, QStringLiteral("Матрица смежности:"),
                              designFont(Palatino, 16, FontUnit::Pixels, {.bold = true}), "Label2");
    m_matrixTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_matrixTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WorkWindow::setTabOrder()
{
    // Panels take no focus; the chain holds the controls that do, the
    // design's order first.
    QWidget *const order[] = {m_coefficientField,   m_adjacencyButton, m_distanceButton,
                              m_availabilityButton, m_trialButton,     m_rankButton,
                              m_countButton,        m_rankField,       m_trialsField,
                              m_editPlanButton,     m_calculateButton, m_experimentBox,
                              m_compareButton,      m_exploreButton};
    // Links each control to the next, from the first in the list to the last.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // Then what a screen reader reads: the matrix shown (the hidden ones are
    // disabled and skipped) and the result chart.
    QWidget *const results[] = {m_exploreButton,     m_adjacencyTable, m_distanceTable,
                                m_availabilityTable, m_trialTable,     m_rankTable,
                                m_countTable,        m_chart};
    // This chain begins at the explore button, the last link of the first, so the two form one
    // order.
    for (std::size_t i = 1; i < std::size(results); ++i)
        QWidget::setTabOrder(results[i - 1], results[i]);
    // The coefficient field, first in the chain, takes the first focus.
    m_coefficientField->setFocus();
}

void WorkWindow::setCalculateButtonLook(const QColor &colour, const QString &picture)
{
    // The colour is set before the picture, so a glyph that fails to load still leaves the new
    // colour.
    setCaptionColour(m_calculateButton, colour);
    // The picture is decoration: one that cannot be loaded is reported and
    // the command goes on.
    guarded(dialogs(), [this, &picture] {
        m_calculateButton->setIcon(
            glyph(loadScreenPicture(QString::fromStdString(m_store.BaseFolder), picture)));
    });
}

} // namespace netrel
