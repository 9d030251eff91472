/*
 * Builds the network editor and turns mouse presses on the plan into changes to the store.
 * pressOnPlan chooses one of four helpers by the store's EditorMode and the button pressed. Each
 * helper edits the store and ticks the plan, and pressOnPlan then emits planEdited for the current
 * experiment. Two picks carry over from one press to the next: m_moveSelection, the station
 * waiting to be moved, and m_linkStart, the first end of a link. The plan reads both through its
 * picks callback. Hint texts and the hint window's visibility go through the window table, and
 * nothing happens when no hint window exists.
 */
#include "windows/editorwindow.h"

#include "model/experimentstore.h"
#include "ui/changenotifier.h"
#include "ui/colour.h"
#include "ui/controlplace.h"
#include "ui/fonts.h"
#include "ui/guard.h"
#include "ui/loadpicture.h"
#include "ui/picturebox.h"
#include "ui/pressable.h"
#include "ui/setshown.h"
#include "ui/widgetcolour.h"
#include "widgets/cursors.h"
#include "widgets/planview.h"
#include "windows/hintwindow.h"
#include "windows/networkfilecommands.h"
#include "windows/windowtable.h"
#include "windows/workfilecommands.h"
#include "windows/workwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <string_view>

namespace netrel {

namespace {

// Client coordinates of the design; Label4, ComboBox1 and Button2 lie inside
// Panel2.
constexpr ControlPlace Layout[] = {
    {"Panel1", 2, 0, 790, 521},
    {"Image11", 0, 533, 33, 33},
    {"CheckBox1", 40, 544, 89, 17},
    {"RadioButton1", 144, 528, 185, 17},
    {"RadioButton2", 144, 552, 201, 17},
    {"Button1", 368, 528, 97, 42},
    {"Panel2", 472, 528, 313, 41},
    {"Label4", 8, 12, -1, -1},
    {"ComboBox1", 143, 8, 74, 21},
    {"Button2", 227, 6, 73, 25},
    // Added: the network file commands, in the free corner above
    // "Подсказка", so that they are seen and not only known by their keys.
    {"NetworkFileLabel", 36, 525, -1, -1},
    {"OpenNetworkButton", 94, 522, 22, 21},
    {"SaveNetworkButton", 119, 522, 22, 21},
};

// A control keeps its design name as its object name, by which tests find it.
void place(QWidget *widget, std::string_view name)
{
    // A string_view need not end in a terminator, so its length is passed explicitly.
    widget->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    placeControl(widget, Layout, name);
}

// The timer starts at this period. formActivate shortens it to ActiveTimerPeriod: the plan
// refreshes every 10 s until the first activation and every 100 ms after it.
constexpr int DesignTimerPeriod = 10000;
constexpr int ActiveTimerPeriod = 100;

// Entry s-1 names experiment s. The copy box lists these entries, and copyChosenNetwork matches
// its text against them.
const QString ExperimentNames[ExperimentCount] = {
    QStringLiteral("Опыт N1"), QStringLiteral("Опыт N2"), QStringLiteral("Опыт N3"),
    QStringLiteral("Опыт N4")};

} // namespace

EditorWindow::EditorWindow(ExperimentStore &store, WindowTable &windows, ChangeNotifier &changes,
                           Dialogs &dialogs, QWidget *parent)
    : Form(dialogs, parent), m_store(store), m_windows(windows), m_changes(changes)
{
    setWindowTitle(QStringLiteral("Редактирование сети (Опыт N1)"));
    setBorder(FormBorder::Dialog);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8));

    m_addCursor = addCursor();
    m_delCursor = delCursor();

    // The controls exist before connectHandlers wires them.
    createControls();
    connectHandlers();

    // The right button on the plan deletes; elsewhere it lists the commands.
    m_planView->setContextMenuPolicy(Qt::PreventContextMenu);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The commands get two callbacks. The first reports unsaved work in the work window, and gives
    // false when there is no work window. The second shows the opened network here first and then
    // in the work window, if one exists.
    m_networkCommands =
        new NetworkFileCommands(m_store, dialogs, *this, QKeySequence::Open, QKeySequence::Save,
                                {[this] {
                                     return m_windows.workWindow != nullptr &&
                                            m_windows.workWindow->fileCommands().hasUnsavedWork();
                                 },
                                 [this] {
                                     showOpenedNetwork();
                                     if (m_windows.workWindow != nullptr)
                                         m_windows.workWindow->showOpenedNetwork();
                                 }});
    // This must follow the creation of m_networkCommands, because the buttons take their actions
    // from it.
    createNetworkFileButtons();

    setOuterSize(800, 600);
    centreOnScreen();
}

void EditorWindow::setDecimalSeparator(char separator)
{
    m_planView->setDecimalSeparator(separator);
}

void EditorWindow::createControls()
{
    // The picks lambda is read each time the plan asks. The plan therefore sees the current
    // selection without being told of every change.
    m_planView = new PlanView(PlanView::Scale::Editor, m_store, this);
    m_planView->setPicks([this] { return PlanPicks{m_moveSelection, m_linkStart}; });
    m_lifebuoyPicture = new PictureBox(this);
    m_lifebuoyPicture->setAutoSize(false);
    m_lifebuoyPicture->setPicture(loadScreenPicture(QStringLiteral(":/pictures/lifebuoy.png")));
    m_hintBox = new QCheckBox(QStringLiteral("Подсказка"), this);
    m_stationModeButton = new QRadioButton(QStringLiteral("Добавление/удаление станций"), this);
    // The handlers are not connected yet, so this check does not run chooseStationMode and leaves
    // store.EditorMode unchanged.
    m_stationModeButton->setChecked(true);
    m_linkModeButton = new QRadioButton(QStringLiteral("Добавление/удаление соед. путей"), this);
    m_finishButton = new QPushButton(QStringLiteral("Завершить"), this);
    m_finishButton->setFont(
        designFont(QStringLiteral("MS Sans Serif"), 8, FontUnit::Points, {.bold = true}));
    setPaletteColour(m_finishButton, {QPalette::ButtonText}, designColour(0x800000));

    m_copyPanel = new QFrame(this);
    m_copyPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_copyPanel->setLineWidth(1);
    m_copyLabel = new QLabel(QStringLiteral("Скопировать из опыта N"), m_copyPanel);
    m_sourceBox = new QComboBox(m_copyPanel);
    // The box is editable, so the user can type any text. copyChosenNetwork ignores text that
    // matches no experiment name.
    m_sourceBox->setEditable(true);
    for (const QString &name : ExperimentNames)
        m_sourceBox->addItem(name);
    m_sourceBox->setCurrentIndex(0);
    m_copyButton = new QPushButton(QStringLiteral("Копировать"), m_copyPanel);

    place(m_planView, "Panel1");
    place(m_lifebuoyPicture, "Image11");
    place(m_hintBox, "CheckBox1");
    place(m_stationModeButton, "RadioButton1");
    place(m_linkModeButton, "RadioButton2");
    place(m_finishButton, "Button1");
    place(m_copyPanel, "Panel2");
    place(m_copyLabel, "Label4");
    place(m_sourceBox, "ComboBox1");
    place(m_copyButton, "Button2");
    tieCaption(*m_copyLabel, *m_sourceBox);

    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setObjectName(QStringLiteral("Timer1"));
    // The timer runs from construction, even before the window is first shown.
    m_refreshTimer->start(DesignTimerPeriod);
}

void EditorWindow::createNetworkFileButtons()
{
    m_networkFileLabel = new QLabel(QStringLiteral("Файл сети:"), this);
    // The buttons run the very actions the keys and the menu run.
    const auto button = [this](QAction *action) {
        auto *toolButton = new QToolButton(this);
        toolButton->setDefaultAction(action);
        toolButton->setAutoRaise(true);
        return toolButton;
    };
    m_openNetworkButton = button(m_networkCommands->openAction());
    m_saveNetworkButton = button(m_networkCommands->saveAction());
    place(m_networkFileLabel, "NetworkFileLabel");
    place(m_openNetworkButton, "OpenNetworkButton");
    place(m_saveNetworkButton, "SaveNetworkButton");
}

void EditorWindow::connectHandlers()
{
    Dialogs &d = dialogs();
    connectGuarded(
        m_planView, &PlanView::pressed, this, d,
        [this](QPoint position, Qt::MouseButton button) { pressOnPlan(position, button); });
    // Changed by the user or by the program: the handlers run either way,
    // but only for the button that becomes checked.
    connectGuarded(m_stationModeButton, &QRadioButton::toggled, this, d, [this](bool checked) {
        if (checked)
            chooseStationMode();
    });
    connectGuarded(m_linkModeButton, &QRadioButton::toggled, this, d, [this](bool checked) {
        if (checked)
            chooseLinkMode();
    });
    // The checked argument is ignored, and showOrHideHint reads the box's state itself.
    connectGuarded(m_hintBox, &QCheckBox::toggled, this, d, [this] { showOrHideHint(); });
    connectGuarded(m_finishButton, &QPushButton::clicked, this, d, [this] { finish(); });
    connectGuarded(m_copyButton, &QPushButton::clicked, this, d, [this] { copyChosenNetwork(); });
    connectGuarded(m_refreshTimer, &QTimer::timeout, this, d, [this] { refreshPlan(); });
}

void EditorWindow::pressOnPlan(QPoint position, Qt::MouseButton button)
{
    // Each helper works on this one experiment, read once per press.
    const int e = m_store.CurrentExperiment;
    // A pick left over from a larger network never gives a position to a
    // slot outside the station count.
    if (m_moveSelection > m_store.StationCount[e])
        m_moveSelection = 0;

    // At most one of the four branches runs per press. Placing a station needs no existing one,
    // but the other three start with a hit test and so require at least one station. Any other
    // button changes nothing, yet the press still emits planEdited.
    if (m_store.EditorMode && button == Qt::LeftButton)
        pickOrPlaceStation(e, position);
    if (m_store.EditorMode && button == Qt::RightButton && m_store.StationCount[e] > 0)
        deleteStationAt(e, position);
    if (!m_store.EditorMode && button == Qt::LeftButton && m_store.StationCount[e] > 0)
        pickOrAddLink(e, position);
    if (!m_store.EditorMode && button == Qt::RightButton && m_store.StationCount[e] > 0)
        pickOrRemoveLink(e, position);
    emit m_changes.planEdited(e);
}

// Two independent steps. A hit makes that station the move selection and highlights it. A free
// spot then either receives the selected station or gets a new one. For example, pressing station
// 3 selects it, and pressing an empty spot moves it there and clears the selection. With no
// selection and MaxStations already placed, a free spot does nothing.
void EditorWindow::pickOrPlaceStation(int e, QPoint position)
{
    const int x = position.x();
    const int y = position.y();
    const int hit = hitStation(m_store, e, x, y);
    if (hit != 0) {
        m_moveSelection = hit;
        showHighlightedPicture(hit);
        showNormalPicturesExcept(hit);
    }
    if (isFreeSpot(m_store, e, x, y)) {
        if (m_moveSelection != 0) {
            moveStation(m_store, e, m_moveSelection, x, y);
            // The moved station's old lines must be erased, so that the next tick redraws its
            // links at the new place.
            eraseLines();
            showNormalPicture(m_moveSelection);
            m_moveSelection = 0;
        } else if (m_store.StationCount[e] < MaxStations) {
            addStation(m_store, e, x, y);
        }
    }
    // The tick shows the change at once instead of at the timer's next tick.
    m_planView->tick();
}

void EditorWindow::deleteStationAt(int e, QPoint position)
{
    const int hit = hitStation(m_store, e, position.x(), position.y());
    if (hit == 0)
        return;
    deleteStation(m_store, e, hit);
    // Erasing clears every drawn line, so the tick draws only the links the store still holds.
    eraseLines();
    m_planView->tick();
}

// Two presses make a link. The first picks a station, switches to the add cursor and highlights
// it. The second adds a link from the pick to the station pressed and clears the pick. Pressing 2
// then 5 adds the link 2–5. Pressing 2 then 2 adds nothing and only clears the pick. A press that
// hits no station keeps the pick. No lines are erased here, because a new link only adds a line on
// the next tick.
void EditorWindow::pickOrAddLink(int e, QPoint position)
{
    const int hit = hitStation(m_store, e, position.x(), position.y());
    if (hit == 0)
        return;
    if (m_linkStart == 0) {
        m_planView->setCursor(m_addCursor);
        showHighlightedPicture(hit);
        showNormalPicturesExcept(hit);
        m_linkStart = hit;
        return;
    }
    m_planView->setCursor(Qt::ArrowCursor);
    if (hit != m_linkStart)
        addLink(m_store, e, m_linkStart, hit);
    showNormalPicture(m_linkStart);
    m_linkStart = 0;
    m_planView->tick();
}

// The remove protocol uses m_linkStart, which it shares with pickOrAddLink. A pick made with one
// button is finished by the next press on a station, whichever button it uses. Only the picked
// station is highlighted here, and the other pictures are left as they are.
void EditorWindow::pickOrRemoveLink(int e, QPoint position)
{
    const int hit = hitStation(m_store, e, position.x(), position.y());
    if (hit == 0)
        return;
    if (m_linkStart == 0) {
        m_planView->setCursor(m_delCursor);
        m_linkStart = hit;
        showHighlightedPicture(hit);
        return;
    }
    m_planView->setCursor(Qt::ArrowCursor);
    removeLink(m_store, e, m_linkStart, hit);
    showNormalPicture(m_linkStart);
    m_linkStart = 0;
    eraseLines();
    m_planView->tick();
}

void EditorWindow::chooseStationMode()
{
    // A half-made link pick is dropped. The move selection stays.
    m_linkStart = 0;
    m_planView->setCursor(Qt::ArrowCursor);
    showAllNormalPictures();
    setHintTexts(QStringLiteral("Режим добавления станций"),
                 QStringLiteral("Левая кнопка мышки - добавить станцию"),
                 QStringLiteral("Правая кнопка мышки - удалить станцию"),
                 QStringLiteral("При удалении станции, её соед. пути - удаляются"));
    m_store.EditorMode = true;
}

void EditorWindow::chooseLinkMode()
{
    setHintTexts(QStringLiteral("Режим добавления соед. путей"),
                 QStringLiteral("1. Нажмите левой кнопкой мышки на первую станцию"),
                 QStringLiteral("2. Нажмите левой кнопкой мышки на вторую станцию"), QString());
    // EditorMode is cleared before the check. If the check reverts the mode, the chooseStationMode
    // it triggers sets EditorMode back to true. With one station, the message shows and station
    // mode returns.
    m_store.EditorMode = false;
    showAllNormalPictures();
    if (m_store.StationCount[m_store.CurrentExperiment] < 2) {
        dialogs().message(QStringLiteral("Нечего соединять!"));
        // Runs chooseStationMode: back to station mode.
        m_stationModeButton->setChecked(true);
    }
}

void EditorWindow::showOrHideHint()
{
    setHintWindowShown(m_hintBox->isChecked());
}

void EditorWindow::finish()
{
    // With fewer than two stations the editor stays open. The hint line shows the reason, and
    // checking the box shows the hint window if it was hidden.
    if (m_store.StationCount[m_store.CurrentExperiment] >= 2) {
        close();
        return;
    }
    if (m_windows.hintWindow != nullptr)
        m_windows.hintWindow->showFirstLine(QStringLiteral("Создайте хотябы 2 станции"));
    // Checking an already checked box runs no handler: the text changes, the
    // window stays as it is.
    m_hintBox->setChecked(true);
}

void EditorWindow::copyChosenNetwork()
{
    const QString text = m_sourceBox->currentText();
    int source = 0;
    // The names are distinct, so at most one matches. The text "Опыт N3" gives source 3.
    for (int s = 1; s <= ExperimentCount; ++s) {
        if (text == ExperimentNames[s - 1])
            source = s;
    }
    // Typed text that names no experiment gives no source to copy from.
    if (source == 0)
        return;
    copyNetwork(m_store, m_store.CurrentExperiment, source);
    // The whole network was replaced, so the old lines must go.
    eraseLines();
    m_planView->tick();
    emit m_changes.planEdited(m_store.CurrentExperiment);
}

void EditorWindow::refreshPlan()
{
    m_planView->tick();
}

void EditorWindow::showOpenedNetwork()
{
    // The station numbers of the old network may not exist in the new one, so both picks are
    // cleared.
    m_moveSelection = 0;
    m_linkStart = 0;
    m_planView->setCursor(Qt::ArrowCursor);
    showAllNormalPictures();
    eraseLines();
    m_planView->tick();
    emit m_changes.planEdited(m_store.CurrentExperiment);
}

void EditorWindow::formActivate()
{
    // Both the index and the edit text are reset, because typed text can differ from the selected
    // item.
    m_sourceBox->setCurrentIndex(0);
    m_sourceBox->setEditText(ExperimentNames[0]);
    // The interval stays short after this, and it is never set back to DesignTimerPeriod.
    m_refreshTimer->setInterval(ActiveTimerPeriod);
}

void EditorWindow::formClose()
{
    setHintWindowShown(false);
}

void EditorWindow::showNormalPicture(int k)
{
    m_planView->stationPicture(k)->setPicture(
        loadScreenPicture(QDir::currentPath(), QStringLiteral("\\images\\ats\\%1.bmp").arg(k)));
}

// The file name takes "ch" after the number: for station 3 it is "\images\ats\3ch.bmp", against
// "3.bmp" for the normal picture.
void EditorWindow::showHighlightedPicture(int k)
{
    m_planView->stationPicture(k)->setPicture(
        loadScreenPicture(QDir::currentPath(), QStringLiteral("\\images\\ats\\%1ch.bmp").arg(k)));
}

void EditorWindow::showNormalPicturesExcept(int k)
{
    // Every slot from 1 to MaxStations is reloaded, whatever the current station count.
    for (int m = 1; m <= MaxStations; ++m) {
        if (m != k)
            showNormalPicture(m);
    }
}

void EditorWindow::showAllNormalPictures()
{
    // Station numbers start at 1, so excepting 0 excludes none.
    showNormalPicturesExcept(0);
}

void EditorWindow::setHintTexts(const QString &line1, const QString &line2, const QString &line3,
                                const QString &line4)
{
    if (m_windows.hintWindow != nullptr)
        m_windows.hintWindow->showHint(line1, line2, line3, line4);
}

void EditorWindow::startStationMode()
{
    // The direct call covers a station button that is already checked, whose toggled signal would
    // not fire. If the button is unchecked, its handler runs chooseStationMode a second time.
    chooseStationMode();
    m_stationModeButton->setChecked(true);
}

void EditorWindow::showExperimentName(const QString &name)
{
    setWindowTitle(QStringLiteral("Редактирование сети (%1)").arg(name));
}

void EditorWindow::hintWindowClosed()
{
    // Unchecking runs the box's handler, which hides the hint window.
    m_hintBox->setChecked(false);
}

void EditorWindow::setHintWindowShown(bool shown)
{
    if (m_windows.hintWindow != nullptr)
        setShown(m_windows.hintWindow, shown);
}

void EditorWindow::eraseLines()
{
    // This only schedules a repaint of the line surface.
    m_planView->lineSurface()->update();
}

} // namespace netrel
