#include "windows/editorwindow.h"

#include "model/experimentstore.h"
#include "ui/colour.h"
#include "ui/controlplace.h"
#include "ui/fonts.h"
#include "ui/guard.h"
#include "ui/loadpicture.h"
#include "ui/picturebox.h"
#include "ui/setshown.h"
#include "ui/widgetcolour.h"
#include "widgets/cursors.h"
#include "widgets/planview.h"
#include "windows/hintwindow.h"
#include "windows/windowtable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace netrel {

namespace {

// Client coordinates of the design; the last three lie inside Panel2.
constexpr ControlPlace Layout[] = {
    {"Panel1", 2, 0, 790, 521},          {"Image11", 0, 533, 33, 33},
    {"CheckBox1", 40, 544, 89, 17},      {"RadioButton1", 144, 528, 185, 17},
    {"RadioButton2", 144, 552, 201, 17}, {"Button1", 368, 528, 97, 42},
    {"Panel2", 472, 528, 313, 41},       {"Label4", 8, 12, -1, -1},
    {"ComboBox1", 143, 8, 74, 21},       {"Button2", 227, 6, 73, 25},
};

constexpr int DesignTimerPeriod = 10000;
constexpr int ActiveTimerPeriod = 100;

const QString ExperimentNames[ExperimentCount] = {
    QStringLiteral("Опыт N1"), QStringLiteral("Опыт N2"), QStringLiteral("Опыт N3"),
    QStringLiteral("Опыт N4")};

} // namespace

EditorWindow::EditorWindow(ExperimentStore &store, WindowTable &windows, Dialogs &dialogs,
                           QWidget *parent)
    : Form(dialogs, parent), m_store(store), m_windows(windows)
{
    setWindowTitle(QStringLiteral("Редактирование сети (Опыт N1)"));
    setBorder(FormBorder::Dialog);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8));

    m_addCursor = addCursor();
    m_delCursor = delCursor();

    createControls();
    connectHandlers();

    setOuterSize(800, 600);
    centreOnScreen();
}

void EditorWindow::createControls()
{
    Panel1 = new PlanView(PlanView::Scale::Editor, m_store, this);
    Image11 = new PictureBox(this);
    Image11->setAutoSize(false);
    Image11->setPicture(loadPicture(QStringLiteral(":/pictures/lifebuoy.png")));
    CheckBox1 = new QCheckBox(QStringLiteral("Подсказка"), this);
    RadioButton1 = new QRadioButton(QStringLiteral("Добавление/удаление станций"), this);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Добавление/удаление соед. путей"), this);
    Button1 = new QPushButton(QStringLiteral("Завершить"), this);
    Button1->setFont(
        designFont(QStringLiteral("MS Sans Serif"), 8, FontUnit::Points, {.bold = true}));
    setPaletteColour(Button1, {QPalette::ButtonText}, designColour(0x800000));

    Panel2 = new QFrame(this);
    Panel2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel2->setLineWidth(1);
    Label4 = new QLabel(QStringLiteral("Скопировать из опыта N"), Panel2);
    ComboBox1 = new QComboBox(Panel2);
    ComboBox1->setEditable(true);
    for (const QString &name : ExperimentNames)
        ComboBox1->addItem(name);
    ComboBox1->setCurrentIndex(0);
    Button2 = new QPushButton(QStringLiteral("Копировать"), Panel2);

    placeControl(Panel1, Layout, "Panel1");
    placeControl(Image11, Layout, "Image11");
    placeControl(CheckBox1, Layout, "CheckBox1");
    placeControl(RadioButton1, Layout, "RadioButton1");
    placeControl(RadioButton2, Layout, "RadioButton2");
    placeControl(Button1, Layout, "Button1");
    placeControl(Panel2, Layout, "Panel2");
    placeControl(Label4, Layout, "Label4");
    placeControl(ComboBox1, Layout, "ComboBox1");
    placeControl(Button2, Layout, "Button2");

    Timer1 = new QTimer(this);
    Timer1->start(DesignTimerPeriod);
}

void EditorWindow::connectHandlers()
{
    Dialogs &d = dialogs();
    connectGuarded(
        Panel1, &PlanView::pressed, this, d,
        [this](QPoint position, Qt::MouseButton button) { Panel1MouseDown(position, button); });
    // Changed by the user or by the program: the handlers run either way,
    // but only for the button that becomes checked.
    connectGuarded(RadioButton1, &QRadioButton::toggled, this, d, [this](bool checked) {
        if (checked)
            RadioButton1Click();
    });
    connectGuarded(RadioButton2, &QRadioButton::toggled, this, d, [this](bool checked) {
        if (checked)
            RadioButton2Click();
    });
    connectGuarded(CheckBox1, &QCheckBox::toggled, this, d, [this] { CheckBox1Click(); });
    connectGuarded(Button1, &QPushButton::clicked, this, d, [this] { Button1Click(); });
    connectGuarded(Button2, &QPushButton::clicked, this, d, [this] { Button2Click(); });
    connectGuarded(Timer1, &QTimer::timeout, this, d, [this] { Timer1Timer(); });
}

void EditorWindow::Panel1MouseDown(QPoint position, Qt::MouseButton button)
{
    const int e = m_store.CurrentExperiment;
    // A pick left over from a larger network never gives a position to a
    // slot outside the station count.
    if (m_moveSelection > m_store.StationCount[e])
        m_moveSelection = 0;

    if (m_store.EditorMode && button == Qt::LeftButton)
        stationModeLeft(e, position);
    if (m_store.EditorMode && button == Qt::RightButton && m_store.StationCount[e] > 0)
        stationModeRight(e, position);
    if (!m_store.EditorMode && button == Qt::LeftButton && m_store.StationCount[e] > 0)
        linkModeLeft(e, position);
    if (!m_store.EditorMode && button == Qt::RightButton && m_store.StationCount[e] > 0)
        linkModeRight(e, position);
}

void EditorWindow::stationModeLeft(int e, QPoint position)
{
    const int x = position.x();
    const int y = position.y();
    const int hit = hitStation(m_store, e, x, y);
    if (hit != 0) {
        m_moveSelection = hit;
        loadHighlighted(hit);
        loadNormalExcept(hit);
    }
    if (isFreeSpot(m_store, e, x, y)) {
        if (m_moveSelection != 0) {
            moveStation(m_store, e, m_moveSelection, x, y);
            refreshLines();
            loadNormal(m_moveSelection);
            m_moveSelection = 0;
        } else if (m_store.StationCount[e] < MaxStations) {
            addStation(m_store, e, x, y);
        }
    }
    Panel1->tick();
}

void EditorWindow::stationModeRight(int e, QPoint position)
{
    const int hit = hitStation(m_store, e, position.x(), position.y());
    if (hit == 0)
        return;
    deleteStation(m_store, e, hit);
    refreshLines();
    Panel1->tick();
}

void EditorWindow::linkModeLeft(int e, QPoint position)
{
    const int hit = hitStation(m_store, e, position.x(), position.y());
    if (hit == 0)
        return;
    if (m_linkStart == 0) {
        Panel1->setCursor(m_addCursor);
        loadHighlighted(hit);
        loadNormalExcept(hit);
        m_linkStart = hit;
        return;
    }
    Panel1->setCursor(Qt::ArrowCursor);
    if (hit != m_linkStart)
        addLink(m_store, e, m_linkStart, hit);
    loadNormal(m_linkStart);
    m_linkStart = 0;
    Panel1->tick();
}

void EditorWindow::linkModeRight(int e, QPoint position)
{
    const int hit = hitStation(m_store, e, position.x(), position.y());
    if (hit == 0)
        return;
    if (m_linkStart == 0) {
        Panel1->setCursor(m_delCursor);
        m_linkStart = hit;
        loadHighlighted(hit);
        return;
    }
    Panel1->setCursor(Qt::ArrowCursor);
    removeLink(m_store, e, m_linkStart, hit);
    loadNormal(m_linkStart);
    m_linkStart = 0;
    refreshLines();
    Panel1->tick();
}

void EditorWindow::RadioButton1Click()
{
    m_linkStart = 0;
    Panel1->setCursor(Qt::ArrowCursor);
    loadAllNormal();
    setHintTexts(QStringLiteral("Режим добавления станций"),
                 QStringLiteral("Левая кнопка мышки - добавить станцию"),
                 QStringLiteral("Правая кнопка мышки - удалить станцию"),
                 QStringLiteral("При удалении станции, её соед. пути - удаляются"));
    m_store.EditorMode = true;
}

void EditorWindow::RadioButton2Click()
{
    setHintTexts(QStringLiteral("Режим добавления соед. путей"),
                 QStringLiteral("1. Нажмите левой кнопкой мышки на первую станцию"),
                 QStringLiteral("2. Нажмите левой кнопкой мышки на вторую станцию"), QString());
    m_store.EditorMode = false;
    loadAllNormal();
    if (m_store.StationCount[m_store.CurrentExperiment] < 2) {
        dialogs().message(QStringLiteral("Нечего соединять!"));
        // Runs RadioButton1Click: back to station mode.
        RadioButton1->setChecked(true);
    }
}

void EditorWindow::CheckBox1Click()
{
    setHintWindowShown(CheckBox1->isChecked());
}

void EditorWindow::Button1Click()
{
    if (m_store.StationCount[m_store.CurrentExperiment] >= 2) {
        close();
        return;
    }
    if (m_windows.hintWindow != nullptr)
        m_windows.hintWindow->showFirstLine(QStringLiteral("Создайте хотябы 2 станции"));
    // Checking an already checked box runs no handler: the text changes, the
    // window stays as it is.
    CheckBox1->setChecked(true);
}

void EditorWindow::Button2Click()
{
    const QString text = ComboBox1->currentText();
    int source = 0;
    for (int s = 1; s <= ExperimentCount; ++s) {
        if (text == ExperimentNames[s - 1])
            source = s;
    }
    // Typed text that names no experiment gives no source to copy from.
    if (source == 0)
        return;
    copyNetwork(m_store, m_store.CurrentExperiment, source);
    refreshLines();
    Panel1->tick();
}

void EditorWindow::Timer1Timer()
{
    Panel1->tick();
}

void EditorWindow::formActivate()
{
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEditText(ExperimentNames[0]);
    Timer1->setInterval(ActiveTimerPeriod);
}

void EditorWindow::formClose()
{
    setHintWindowShown(false);
}

void EditorWindow::loadNormal(int k)
{
    Panel1->stationPicture(k)->setPicture(
        loadPicture(QDir::currentPath(), QStringLiteral("\\images\\ats\\%1.bmp").arg(k)));
}

void EditorWindow::loadHighlighted(int k)
{
    Panel1->stationPicture(k)->setPicture(
        loadPicture(QDir::currentPath(), QStringLiteral("\\images\\ats\\%1ch.bmp").arg(k)));
}

void EditorWindow::loadNormalExcept(int k)
{
    for (int m = 1; m <= MaxStations; ++m) {
        if (m != k)
            loadNormal(m);
    }
}

void EditorWindow::loadAllNormal()
{
    loadNormalExcept(0);
}

void EditorWindow::setHintTexts(const QString &line1, const QString &line2, const QString &line3,
                                const QString &line4)
{
    if (m_windows.hintWindow != nullptr)
        m_windows.hintWindow->showHint(line1, line2, line3, line4);
}

void EditorWindow::startStationMode()
{
    RadioButton1Click();
    RadioButton1->setChecked(true);
}

void EditorWindow::showExperimentName(const QString &name)
{
    setWindowTitle(QStringLiteral("Редактирование сети (%1)").arg(name));
}

void EditorWindow::hintWindowClosed()
{
    // Unchecking runs the box's handler, which hides the hint window.
    CheckBox1->setChecked(false);
}

void EditorWindow::setHintWindowShown(bool shown)
{
    if (m_windows.hintWindow != nullptr)
        setShown(m_windows.hintWindow, shown);
}

void EditorWindow::refreshLines()
{
    Panel1->lineSurface()->update();
}

} // namespace netrel
