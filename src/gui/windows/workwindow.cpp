#include "windows/workwindow.h"

#include "calc/calculation.h"
#include "calc/inputrules.h"
#include "calc/tablefill.h"
#include "common/errors.h"
#include "common/numbertext.h"
#include "model/experimentstore.h"
#include "ui/colour.h"
#include "ui/controlplace.h"
#include "ui/fonts.h"
#include "ui/guard.h"
#include "ui/loadpicture.h"
#include "ui/picturebox.h"
#include "ui/setshown.h"
#include "ui/stringgrid.h"
#include "ui/transparentimage.h"
#include "ui/widgetcolour.h"
#include "widgets/drawresultchart.h"
#include "widgets/planview.h"
#include "windows/comparisonwindow.h"
#include "windows/editorwindow.h"
#include "windows/windowtable.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <string_view>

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
    {"BitBtn2", 0, 528, 129, 41},
    {"Panel3", 136, 360, 300, 209},
    {"Panel2", 440, 320, 350, 250},
    // In GroupBox1.
    {"Button4", 8, 16, 113, 17},
    {"Button5", 8, 32, 113, 17},
    {"Button6", 8, 48, 113, 17},
    {"Button1", 8, 64, 113, 17},
    {"Button7", 8, 80, 113, 17},
    {"Button8", 8, 96, 113, 17},
    // In Panel3.
    {"Label2", 1, 2, 298, 20},
    {"StringGrid2", 35, 24, 232, 177},
    {"StringGrid1", 8, 24, 287, 177},
    {"StringGrid3", 7, 24, 287, 177},
    {"StringGrid5", 58, 24, 177, 177},
    {"StringGrid6", 58, 24, 177, 177},
    {"StringGrid7", 48, 24, 206, 177},
    // In Panel2.
    {"Image11", 0, 0, 350, 250},
};

// Named after its entry, so that the controls made in loops can be found.
template <typename Widget> Widget *placed(Widget *widget, std::string_view name)
{
    widget->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    placeControl(widget, Layout, name);
    return widget;
}

const QString Palatino = QStringLiteral("Palatino Linotype");
const QString NotDigitMessage =
    QStringLiteral("Сюда можно вводить ТОЛЬКО цифры и нажимать клавишу BackSpace");
const QString CalculatePicture = QStringLiteral("\\images\\icons\\calc.bmp");
const QString AttentionPicture = QStringLiteral("\\images\\icons\\atantion.bmp");

QColor maroon()
{
    return designColour(0x800000);
}

// Labels, buttons and fields alike.
QLabel *makeLabel(QWidget *parent, const QString &text, const QFont &font, std::string_view name)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    return placed(label, name);
}

// A glyph in the way bitmap buttons show one: the colour of its lower-left
// pixel is transparent.
QIcon glyph(const QImage &picture)
{
    return QIcon(QPixmap::fromImage(PictureBox::withTransparentKey(picture)));
}

QString fieldText(std::int32_t value)
{
    return value == 0 ? QString() : QString::number(value);
}

} // namespace

WorkWindow::WorkWindow(ExperimentStore &store, WindowTable &windows, char decimalSeparator,
                       Dialogs &dialogs, QWidget *parent)
    : Form(dialogs, parent), m_store(store), m_windows(windows),
      m_decimalSeparator(decimalSeparator)
{
    FormCreate();
}

void WorkWindow::FormCreate()
{
    setWindowTitle(QStringLiteral("Выполнение работы"));
    setBorder(FormBorder::Dialog);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8));

    fillRankColours(m_store);
    for (int e = 1; e <= ExperimentCount; ++e)
        m_store.PointCount[e] = 0;
    m_store.CurrentExperiment = 1;
    m_store.StationCount[1] = 0;
    m_store.BaseFolder = QDir::currentPath().toStdString();

    createControls();
    setTabOrder();
    connectHandlers();

    setOuterSize(800, 600);
    centreOnScreen();
}

void WorkWindow::createControls()
{
    const QFont palatino16 = designFont(Palatino, 16, FontUnit::Pixels, {.bold = true});

    Label1 = makeLabel(this, QStringLiteral("План Сети"),
                       designFont(Palatino, 24, FontUnit::Pixels, {.bold = true}), "Label1");
    setCaptionColour(Label1, maroon());

    BitBtn1 = placed(new QPushButton(QStringLiteral("  Редактировать план сети"), this), "BitBtn1");
    BitBtn1->setFont(palatino16);
    BitBtn1->setIcon(glyph(loadPicture(QStringLiteral(":/pictures/edit.png"))));

    Panel1 = placed(new PlanView(PlanView::Scale::Work, m_store, this), "Panel1");

    Label12 = makeLabel(this, QStringLiteral("Номер ОПЫТА:"),
                        designFont(Palatino, 13, FontUnit::Pixels, {.bold = true}), "Label12");
    setCaptionColour(Label12, maroon());

    ComboBox1 = placed(new QComboBox(this), "ComboBox1");
    ComboBox1->setFont(designFont(Palatino, 11, FontUnit::Pixels, {.bold = true}));
    ComboBox1->setEditable(true);
    // The typed text is matched as it stands: no completion, nothing added.
    ComboBox1->setCompleter(nullptr);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    for (int k = 1; k <= ExperimentCount; ++k)
        ComboBox1->addItem(QStringLiteral("Опыт N%1").arg(k));
    ComboBox1->setCurrentIndex(0);

    Label9 =
        makeLabel(this, QStringLiteral("Коэффициент готовности участка"), palatino16, "Label9");
    Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label9->setWordWrap(true);
    setBackground(Label9, designColour(0x51FFFF));

    StringGrid4 = placed(new StringGrid(MatrixGridSize, MatrixGridSize, this), "StringGrid4");
    StringGrid4->setColumnWidths(30);
    StringGrid4->setRowHeights(15);
    StringGrid4->setEnabled(false);
    StringGrid4->setDrawCellHook([this](QPainter &painter, int column, int row, const QRect &rect) {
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
        if (kind == LinkCellKind::Diagonal)
            return;
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop,
                         QString::fromStdString(StringGrid4->grid().cell(column, row)));
    });

    Label10 = makeLabel(this, QStringLiteral("Длинна участка (км)"), palatino16, "Label10");
    Label10->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackground(Label10, designColour(0x62FF62));

    BitBtn3 = placed(new QPushButton(QStringLiteral("Сравнение результатов"), this), "BitBtn3");
    BitBtn3->setFont(palatino16);

    const QFont editFont = designFont(Palatino, 12, FontUnit::Pixels, {.bold = true});
    auto makeEdit = [&](std::string_view name) {
        auto *edit = placed(new QLineEdit(this), name);
        edit->setFrame(false);
        edit->setFont(editFont);
        edit->setTextMargins(0, 0, 0, 0);
        setCaptionColour(edit, maroon());
        return edit;
    };

    Label3 = makeLabel(this, QStringLiteral("Задайте коэффициент готовности на 100 км. : "), font(),
                       "Label3");
    Label5 = makeLabel(this, QStringLiteral("0."), palatino16, "Label5");
    setCaptionColour(Label5, maroon());
    Edit1 = makeEdit("Edit1");
    Label8 = makeLabel(this, QStringLiteral("Число испытаний (от 1 до 500) :"), font(), "Label8");
    Edit3 = makeEdit("Edit3");
    Label6 = makeLabel(this, QStringLiteral("Ранг пути :"), font(), "Label6");
    Edit2 = makeEdit("Edit2");

    GroupBox1 = placed(new QGroupBox(QStringLiteral("Матрицы"), this), "GroupBox1");
    QFont groupFont = font();
    groupFont.setBold(true);
    GroupBox1->setFont(groupFont);
    setBackground(GroupBox1, designColour(0xC0C0C0));
    setCaptionColour(GroupBox1, designColour(0xFF0000));
    auto makeMatrixButton = [&](const QString &caption, std::string_view name) {
        auto *button = placed(new QPushButton(caption, GroupBox1), name);
        button->setFont(font());
        setCaptionColour(button, designColour(0xFF0000));
        return button;
    };
    Button4 = makeMatrixButton(QStringLiteral("Смежности"), "Button4");
    Button5 = makeMatrixButton(QStringLiteral("Расстояний"), "Button5");
    Button6 = makeMatrixButton(QStringLiteral("Коэф-тов гот-ти"), "Button6");
    Button1 = makeMatrixButton(QStringLiteral("После испытаний"), "Button1");
    Button7 = makeMatrixButton(QStringLiteral("Возведённая в rang"), "Button7");
    Button8 = makeMatrixButton(QStringLiteral("Кол-во связей"), "Button8");

    BitBtn2 = placed(new QPushButton(QStringLiteral("Расcчитать"), this), "BitBtn2");
    BitBtn2->setFont(designFont(QStringLiteral("Comic Sans MS"), 15, FontUnit::Pixels,
                                {.bold = true, .underline = true}));
    BitBtn2->setIcon(glyph(loadPicture(QStringLiteral(":/pictures/calc.png"))));

    createMatrixPanel();

    Panel2 = placed(new QFrame(this), "Panel2");
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setBackground(Panel2, creamColour());
    Image11 = placed(new TransparentImage(Panel2), "Image11");
    Image11->setAutoSize(false);
    // The empty chart of the design; a missing file shows when a chart is drawn.
    try {
        Image11->setPicture(loadPicture(QString::fromStdString(m_store.BaseFolder),
                                        QStringLiteral("\\images\\graphfon.bmp")));
    } catch (const FileError &) {
    }

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
}

void WorkWindow::createMatrixPanel()
{
    Panel3 = placed(new QFrame(this), "Panel3");
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setBackground(Panel3, skyBlueColour());

    auto makeGrid = [this](int columns, int columnWidth, std::string_view name) {
        auto *grid = placed(new StringGrid(columns, MatrixGridSize, Panel3), name);
        grid->setColumnWidths(columnWidth);
        grid->setRowHeights(15);
        grid->setFixedColumns(1);
        grid->setFixedRows(1);
        return grid;
    };
    StringGrid2 = makeGrid(MatrixGridSize, 20, "StringGrid2");
    StringGrid1 = makeGrid(MatrixGridSize, 25, "StringGrid1");
    StringGrid1->setFont(designFont(Palatino, 11, FontUnit::Pixels));
    StringGrid3 = makeGrid(MatrixGridSize, 25, "StringGrid3");
    StringGrid5 = makeGrid(MatrixGridSize, 15, "StringGrid5");
    StringGrid6 = makeGrid(MatrixGridSize, 15, "StringGrid6");
    StringGrid7 = makeGrid(CountGridColumns, 50, "StringGrid7");
    StringGrid7->setColumnWidth(1, 55);
    StringGrid7->setColumnWidth(2, 97);
    for (StringGrid *grid : {StringGrid1, StringGrid3, StringGrid5, StringGrid6, StringGrid7})
        setShown(grid, false);

    Label2 = makeLabel(Panel3, QStringLiteral("Матрица смежности:"),
                       designFont(Palatino, 16, FontUnit::Pixels, {.bold = true}), "Label2");
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WorkWindow::setTabOrder()
{
    // Panels and grids take no focus; the chain holds the controls that do.
    QWidget *const order[] = {Edit1, Button4, Button5, Button6, Button1,   Button7, Button8,
                              Edit2, Edit3,   BitBtn1, BitBtn2, ComboBox1, BitBtn3};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    Edit1->setFocus();
}

void WorkWindow::connectHandlers()
{
    Dialogs &boxes = dialogs();
    connectGuarded(Edit1, &QLineEdit::textChanged, this, boxes, [this] { Edit1Change(); });
    connectGuarded(Edit2, &QLineEdit::textChanged, this, boxes, [this] { Edit2Change(); });
    connectGuarded(Edit3, &QLineEdit::textChanged, this, boxes, [this] { Edit3Change(); });
    Edit2->installEventFilter(this);
    connectGuarded(BitBtn1, &QPushButton::clicked, this, boxes, [this] { BitBtn1Click(); });
    connectGuarded(BitBtn2, &QPushButton::clicked, this, boxes, [this] { BitBtn2Click(); });
    connectGuarded(BitBtn3, &QPushButton::clicked, this, boxes, [this] { BitBtn3Click(); });
    connectGuarded(ComboBox1, &QComboBox::editTextChanged, this, boxes,
                   [this] { ComboBox1Change(); });
    connectGuarded(Button4, &QPushButton::clicked, this, boxes, [this] { Button4Click(); });
    connectGuarded(Button5, &QPushButton::clicked, this, boxes, [this] { Button5Click(); });
    connectGuarded(Button6, &QPushButton::clicked, this, boxes, [this] { Button6Click(); });
    connectGuarded(Button1, &QPushButton::clicked, this, boxes, [this] { Button1Click(); });
    connectGuarded(Button7, &QPushButton::clicked, this, boxes, [this] { Button7Click(); });
    connectGuarded(Button8, &QPushButton::clicked, this, boxes, [this] { Button8Click(); });
    connectGuarded(Timer1, &QTimer::timeout, this, boxes, [this] { Timer1Timer(); });
    Timer1->start();
}

// --- Input fields ----------------------------------------------------------

void WorkWindow::filterDigits(QLineEdit *edit)
{
    // Setting the text below runs this handler again; the outer run does the work.
    if (m_filtering.contains(edit))
        return;
    m_filtering.push_back(edit);
    const auto done = qScopeGuard([this, edit] { m_filtering.removeOne(edit); });
    for (;;) {
        QString text = edit->text();
        const auto bad = std::find_if(text.cbegin(), text.cend(), [](QChar c) {
            return c < QLatin1Char('0') || c > QLatin1Char('9');
        });
        if (bad == text.cend())
            return;
        text.remove(bad - text.cbegin(), 1);
        edit->setText(text);
        edit->setCursorPosition(static_cast<int>(text.size()));
        dialogs().message(NotDigitMessage);
    }
}

void WorkWindow::Edit1Change()
{
    filterDigits(Edit1);
}
void WorkWindow::Edit2Change()
{
    filterDigits(Edit2);
}
void WorkWindow::Edit3Change()
{
    filterDigits(Edit3);
}

void WorkWindow::Edit2KeyPress()
{
    // Every point of a series belongs to one path rank.
    clearSeries(m_store, m_store.CurrentExperiment);
}

bool WorkWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit2 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool navigation = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (!navigation && (!key->text().isEmpty() || key->key() == Qt::Key_Backspace))
            guarded(dialogs(), [this] { Edit2KeyPress(); });
    }
    // The key itself goes on unchanged.
    return Form::eventFilter(watched, event);
}

// --- Tables ----------------------------------------------------------------

namespace {

template <typename Fill, typename... Extra>
void fillGrid(StringGrid *grid, const ExperimentStore &store, Fill fill, Extra... extra)
{
    TextGrid text = grid->grid();
    fill(text, store, extra...);
    grid->setGrid(text);
}

} // namespace

void WorkWindow::showResults(int e)
{
    fillGrid(StringGrid1, m_store, &FillDistanceTable);
    fillGrid(StringGrid3, m_store, &FillAvailabilityTable, m_decimalSeparator);
    fillGrid(StringGrid4, m_store, &FillLinkTable, m_decimalSeparator);
    fillGrid(StringGrid5, m_store, &FillTrialTable);
    fillGrid(StringGrid6, m_store, &FillRankTable);
    fillGrid(StringGrid7, m_store, &FillCountTable);
    Panel2->update();
    DrawResultChart(*Image11, m_store, e);
}

void WorkWindow::formActivate()
{
    fillGrid(StringGrid1, m_store, &FillDistanceTable);
    fillGrid(StringGrid2, m_store, &FillAdjacencyTable);
}

void WorkWindow::showMatrix(StringGrid *grid, const QString &title)
{
    Edit1->setFocus();
    Label2->setText(title);
    for (StringGrid *each :
         {StringGrid2, StringGrid1, StringGrid3, StringGrid5, StringGrid6, StringGrid7})
        setShown(each, each == grid);
}

void WorkWindow::Button4Click()
{
    showMatrix(StringGrid2, QStringLiteral("Матрица смежности"));
    if (!m_button4Pressed) {
        m_button4Pressed = true;
        setCaptionColour(Button4, designColour(0x808080));
    }
}

void WorkWindow::Button5Click()
{
    showMatrix(StringGrid1, QStringLiteral("Матрица расстояний"));
}
void WorkWindow::Button6Click()
{
    showMatrix(StringGrid3, QStringLiteral("Матрица коэф-тов гот-ти"));
}
void WorkWindow::Button1Click()
{
    showMatrix(StringGrid5, QStringLiteral("Матрица испытаний"));
}
void WorkWindow::Button7Click()
{
    showMatrix(StringGrid6, QStringLiteral("Возведённая в ранг"));
}
void WorkWindow::Button8Click()
{
    showMatrix(StringGrid7, QStringLiteral("Кол-во связей"));
}

void WorkWindow::Timer1Timer()
{
    Panel1->tick();
}

// --- Editor, calculation, selection, comparison -------------------------------

void WorkWindow::setCalculateLook(const QColor &colour, const QString &picture)
{
    setCaptionColour(BitBtn2, colour);
    // The picture is decoration: one that cannot be loaded is reported and
    // the command goes on.
    guarded(dialogs(), [this, &picture] {
        BitBtn2->setIcon(glyph(loadPicture(QString::fromStdString(m_store.BaseFolder), picture)));
    });
}

void WorkWindow::BitBtn1Click()
{
    clearSeries(m_store, m_store.CurrentExperiment);
    m_store.BaseFolder = QDir::currentPath().toStdString();
    EditorWindow *editor = m_windows.editorWindow;
    if (editor != nullptr)
        editor->startStationMode();
    m_store.EditorMode = true;
    setCalculateLook(designColour(0xFF0000), AttentionPicture);
    if (editor != nullptr) {
        editor->setEnabled(true);
        editor->bringToFront();
    }
}

void WorkWindow::BitBtn2Click()
{
    const int e = m_store.CurrentExperiment;
    const int n = m_store.StationCount[e];
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty() || Edit3->text().isEmpty()) {
        dialogs().message(QStringLiteral("Введите Кгот., Число испытаний и Ранг пути !"));
        return;
    }
    const std::string coefficient = coefficientDefault(Edit1->text().toStdString());
    // A 101st distinct coefficient has no room in the series: refused before
    // anything changes.
    if (!seriesHasRoomFor(m_store, e, coefficientValue(coefficient))) {
        dialogs().message(QStringLiteral(
            "В серии уже 100 точек: очистите серию (нажмите клавишу в поле «Ранг пути» или "
            "откройте редактор), чтобы продолжить."));
        return;
    }
    setCalculateLook(designColour(0x000000), CalculatePicture);

    if (coefficient != Edit1->text().toStdString())
        Edit1->setText(QString::fromStdString(coefficient));
    const std::string trials = trialsDefault(Edit3->text().toStdString());
    if (trials != Edit3->text().toStdString())
        Edit3->setText(QString::fromStdString(trials));
    if (rankAboveLimit(Edit2->text().toStdString(), n)) {
        dialogs().message(QString::fromStdString(rankLimitMessage(n)));
        // With no station the limit is -1, and the filter takes the minus away.
        Edit2->setText(QString::number(n - 1));
    }

    const double q = coefficientValue(Edit1->text().toStdString());
    const int K = fieldValue(Edit3->text().toStdString());
    const int R = fieldValue(Edit2->text().toStdString());
    RunCalculation(m_store, e, q, K, R, m_random);

    showResults(e);
}

void WorkWindow::ComboBox1Change()
{
    const QString text = ComboBox1->currentText();
    for (int k = 1; k <= ExperimentCount; ++k) {
        const QString item = QStringLiteral("Опыт N%1").arg(k);
        if (text == item) {
            if (m_windows.editorWindow != nullptr)
                m_windows.editorWindow->showExperimentName(item);
            m_store.CurrentExperiment = k;
            break;
        }
    }
    const int e = m_store.CurrentExperiment;

    // The largest coefficient of the series, without its "0." (the separator
    // does not matter: two characters go either way).
    Edit1->setText(QString::fromStdString(floatText(largestCoefficient(m_store, e), '.')).mid(2));
    Edit3->setText(fieldText(m_store.TrialCount[e]));
    Edit2->setText(fieldText(m_store.PathRank[e]));

    Panel1->update();
    Panel2->update();
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty() || Edit3->text().isEmpty())
        return;
    fillGrid(StringGrid2, m_store, &FillAdjacencyTable);
    showResults(e);
}

void WorkWindow::BitBtn3Click()
{
    if (m_windows.comparisonWindow != nullptr)
        m_windows.comparisonWindow->showExperiments();
}

void WorkWindow::selectExperiment(int k)
{
    {
        // One selection, run below, whether or not the text changed.
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->setCurrentIndex(k - 1);
        ComboBox1->setEditText(QStringLiteral("Опыт N%1").arg(k));
    }
    ComboBox1Change();
}

} // namespace netrel
