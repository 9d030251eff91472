/*
 * Runs the work window. The constructor resets the store's point counts and experiment 1's station
 * count, builds and wires the controls, then gives the file commands and the network commands the
 * hooks they call back. A calculation reads the three digit-only fields, fills in defaults,
 * refuses a full series, caps the rank, runs RunCalculation and shows the result tables and chart.
 * Choosing an experiment, in the box or through selectExperiment, refills the fields from the
 * store and redraws. A key in the rank field, or opening the editor, clears the current series.
 * Everything is shared through the ExperimentStore; the other windows are reached through
 * WindowTable pointers that may be null and told of changes through ChangeNotifier signals.
 */
#include "windows/workwindow.h"

#include "calc/calculation.h"
#include "calc/inputrules.h"
#include "calc/tablefill.h"
#include "common/errors.h"
#include "common/numbertext.h"
#include "model/calculatednetwork.h"
#include "model/experimentstore.h"
#include "ui/changenotifier.h"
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
#include "ui/windowaction.h"
#include "widgets/drawresultchart.h"
#include "widgets/planview.h"
#include "windows/comparisonwindow.h"
#include "windows/editorwindow.h"
#include "windows/explorationwindow.h"
#include "windows/networkfilecommands.h"
#include "windows/windowtable.h"
#include "windows/workfilecommands.h"

#include <QAction>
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

// keepOnlyDigits shows this once for each change it had to filter, whatever the number of
// characters it dropped.
const QString NotDigitMessage =
    QStringLiteral("Сюда можно вводить ТОЛЬКО цифры и нажимать клавишу BackSpace");
const QString CalculatePicture = QStringLiteral("\\images\\icons\\calc.bmp");
const QString AttentionPicture = QStringLiteral("\\images\\icons\\atantion.bmp");

// Zero stands for "no value yet" and gives an empty field, so calculate asks for it. For example 0
// gives "" and 25 gives "25".
QString fieldText(std::int32_t value)
{
    return value == 0 ? QString() : QString::number(value);
}

} // namespace

WorkWindow::WorkWindow(ExperimentStore &store, WindowTable &windows, StudentInfo &student,
                       char decimalSeparator, ChangeNotifier &changes, Dialogs &dialogs,
                       QWidget *parent)
    : Form(dialogs, parent), m_store(store), m_windows(windows), m_changes(changes),
      m_decimalSeparator(decimalSeparator)
{
    setWindowTitle(QStringLiteral("Выполнение работы"));
    setBorder(FormBorder::Dialog);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8));

    // Every experiment starts with an empty series, and the window starts on experiment 1 with no
    // stations.
    fillRankColours(m_store);
    for (int e = 1; e <= ExperimentCount; ++e)
        m_store.PointCount[e] = 0;
    m_store.CurrentExperiment = 1;
    m_store.StationCount[1] = 0;
    // Pictures loaded later, such as the chart background and the calculate button's glyphs, are
    // looked up under this folder.
    m_store.BaseFolder = QDir::currentPath().toStdString();

    // createControls must come first: setTabOrder and connectHandlers use the pointers it fills,
    // and connectHandlers also starts the plan timer.
    createControls();
    setTabOrder();
    connectHandlers();

    m_fileCommands = new WorkFileCommands(
        m_store, student, m_decimalSeparator, dialogs, *this,
        {[this] {
             // Reads the fields as typed, before any default or rank limit is applied.
             return ExperimentInputs{m_coefficientField->text().toStdString(),
                                     m_trialsField->text().toStdString(),
                                     m_rankField->text().toStdString()};
         },
         [this](int e, const ExperimentInputs &inputs) {
             // selectExperiment fills the fields from the store first; the opened texts then
             // overwrite them. Each setText runs the digit filter through textChanged.
             selectExperiment(e);
             m_coefficientField->setText(QString::fromStdString(inputs.coefficient));
             m_trialsField->setText(QString::fromStdString(inputs.trials));
             m_rankField->setText(QString::fromStdString(inputs.rank));
             if (m_windows.comparisonWindow != nullptr)
                 m_windows.comparisonWindow->showOpenedWork();
             // Red asks for a calculation, and the opened work wants one only
             // where its plan was edited after calculating, as before saving.
             if (planChangedSinceCalculation(m_store, e))
                 setCalculateButtonLook(designColour(0xFF0000), AttentionPicture);
             else
                 setCalculateButtonLook(designColour(0x000000), CalculatePicture);
             // Emitted last, after the fields, the comparison and the calculate button already
             // show the opened work.
             emit m_changes.workOpened();
         }});

    // The unsaved-work test comes from m_fileCommands, so that object must be created before this
    // one.
    m_networkCommands =
        new NetworkFileCommands(m_store, dialogs, *this, {}, {},
                                {[this] { return m_fileCommands->hasUnsavedWork(); },
                                 [this] {
                                     // The plan changed under both windows, so each redraws it;
                                     // the editor only if it exists.
                                     showOpenedNetwork();
                                     if (m_windows.editorWindow != nullptr)
                                         m_windows.editorWindow->showOpenedNetwork();
                                 }});

    // After the file commands, so that it comes last under the right button.
    m_exploreAction = addWindowAction(*this, QStringLiteral("Исследование опыта…"),
                                      QKeySequence(Qt::CTRL | Qt::Key_E));
    // The action and the button both call showExploration, so the two stay alike.
    connectGuarded(m_exploreAction, &QAction::triggered, this, dialogs,
                   [this] { showExploration(); });

    // A fixed outer size, then centred, so the centring uses the final size.
    setOuterSize(800, 600);
    centreOnScreen();
}

void WorkWindow::connectHandlers()
{
    // Every handler runs through connectGuarded with the window's dialogs.
    Dialogs &boxes = dialogs();
    connectGuarded(m_coefficientField, &QLineEdit::textChanged, this, boxes,
                   [this] { filterCoefficientField(); });
    connectGuarded(m_rankField, &QLineEdit::textChanged, this, boxes,
                   [this] { filterRankField(); });
    connectGuarded(m_trialsField, &QLineEdit::textChanged, this, boxes,
                   [this] { filterTrialsField(); });
    // eventFilter sees the rank field's key presses before the field does; that is how a key there
    // clears the series.
    m_rankField->installEventFilter(this);
    connectGuarded(m_editPlanButton, &QPushButton::clicked, this, boxes, [this] { openEditor(); });
    connectGuarded(m_calculateButton, &QPushButton::clicked, this, boxes, [this] { calculate(); });
    connectGuarded(m_compareButton, &QPushButton::clicked, this, boxes,
                   [this] { showComparison(); });
    connectGuarded(m_exploreButton, &QPushButton::clicked, this, boxes,
                   [this] { showExploration(); });
    // editTextChanged fires for typed text as well as for a chosen item, so selectChosenExperiment
    // runs on every keystroke in the box.
    connectGuarded(m_experimentBox, &QComboBox::editTextChanged, this, boxes,
                   [this] { selectChosenExperiment(); });
    connectGuarded(m_adjacencyButton, &QPushButton::clicked, this, boxes,
                   [this] { showAdjacencyMatrix(); });
    connectGuarded(m_distanceButton, &QPushButton::clicked, this, boxes,
                   [this] { showDistanceMatrix(); });
    connectGuarded(m_availabilityButton, &QPushButton::clicked, this, boxes,
                   [this] { showAvailabilityMatrix(); });
    connectGuarded(m_trialButton, &QPushButton::clicked, this, boxes,
                   [this] { showTrialMatrix(); });
    connectGuarded(m_rankButton, &QPushButton::clicked, this, boxes, [this] { showRankMatrix(); });
    connectGuarded(m_countButton, &QPushButton::clicked, this, boxes,
                   [this] { showConnectionCounts(); });
    connectGuarded(m_planTimer, &QTimer::timeout, this, boxes, [this] { refreshPlan(); });
    // The interval is set in createControls; each timeout redraws the plan.
    m_planTimer->start();
}

// --- Input fields ----------------------------------------------------------

void WorkWindow::keepOnlyDigits(QLineEdit *field)
{
    // Setting the text below runs this handler again; the outer run does the work.
    if (m_filtering.contains(field))
        return;
    // Marks the field as being filtered, so the run that setText starts returns at once.
    m_filtering.push_back(field);
    // Unmarks the field on every way out, including a message that throws.
    const auto done = qScopeGuard([this, field] { m_filtering.removeOne(field); });
    const QString text = field->text();
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    // Nothing was dropped: no setText, no message. For example "123" stays as it is, while "12a3"
    // becomes "123", the cursor goes to 3 and one message follows.
    if (digits.size() == text.size())
        return;
    // One change, one message: a typed key brings one, and so does a pasted
    // page, whose thousands of letters would otherwise keep the student in
    // boxes for minutes.
    field->setText(digits);
    // The cursor goes to the end, since setText alone would leave it out of step with what was
    // typed.
    field->setCursorPosition(static_cast<int>(digits.size()));
    dialogs().message(NotDigitMessage);
}

void WorkWindow::filterCoefficientField()
{
    keepOnlyDigits(m_coefficientField);
}
void WorkWindow::filterRankField()
{
    keepOnlyDigits(m_rankField);
}
void WorkWindow::filterTrialsField()
{
    keepOnlyDigits(m_trialsField);
}

void WorkWindow::clearCurrentSeries()
{
    // Every point of a series belongs to one path rank.
    clearSeries(m_store, m_store.CurrentExperiment);
    // The series is cleared before the redraw, so the chart and the comparison read the empty
    // series.
    showClearedSeries();
}

void WorkWindow::showClearedSeries()
{
    // The screen holds what the store, the saved file and the report hold:
    // no curve of a series that is gone. A chart picture that cannot be read
    // is reported, and the command that cleared the series goes on.
    guarded(dialogs(), [this] {
        DrawResultChart(*m_chart, m_store, m_store.CurrentExperiment);
        describeResultChart(*m_chart, m_store, m_store.CurrentExperiment, m_decimalSeparator);
    });
    // Repainted even when drawing failed, so the panel is never left half-updated.
    m_chartPanel->update();
    if (m_windows.comparisonWindow != nullptr)
        m_windows.comparisonWindow->showOpenedWork();
}

void WorkWindow::showOpenedNetwork()
{
    showClearedSeries();
    m_planView->tick();
    // The editor and other listeners treat an opened network like an edited plan of the current
    // experiment.
    emit m_changes.planEdited(m_store.CurrentExperiment);
}

bool WorkWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the rank field are looked at; other widgets and events pass straight on.
    if (watched == m_rankField && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Tab and Backtab only move the focus, so leaving the field keeps the series.
        const bool navigation = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Any key that types text, or Backspace, clears the series before the field receives the
        // key, even a letter the filter then drops. Arrows and other keys without text do nothing.
        if (!navigation && (!key->text().isEmpty() || key->key() == Qt::Key_Backspace))
            guarded(dialogs(), [this] { clearCurrentSeries(); });
    }
    // The key itself goes on unchanged.
    return Form::eventFilter(watched, event);
}

// --- Tables ----------------------------------------------------------------

namespace {

// Copies the grid's text, lets `fill` change the copy, then writes it back in one call, so the
// fill functions work on a TextGrid rather than on the widget.
template <typename Fill> void fillGrid(StringGrid *grid, Fill fill)
{
    TextGrid text = grid->grid();
    fill(text);
    grid->setGrid(text);
}

} // namespace

void WorkWindow::showResults(int e)
{
    // The results are those of the network calculated, whatever the plan
    // has become since.
    const NetworkPlan network = calculatedPlan(m_store, e);
    // Copied for the lambdas, which capture by reference.
    const char separator = m_decimalSeparator;
    fillGrid(m_distanceTable,
             [&](TextGrid &grid) { FillDistanceTable(grid, m_store, e, network); });
    fillGrid(m_availabilityTable,
             [&](TextGrid &grid) { FillAvailabilityTable(grid, m_store, e, network, separator); });
    fillGrid(m_linkTable,
             [&](TextGrid &grid) { FillLinkTable(grid, m_store, e, network, separator); });
    fillGrid(m_trialTable, [&](TextGrid &grid) { FillTrialTable(grid, m_store, e, network); });
    fillGrid(m_rankTable, [&](TextGrid &grid) { FillRankTable(grid, m_store, e, network); });
    // The connection counts need only the store's series, not the network.
    fillGrid(m_countTable, [&](TextGrid &grid) { FillCountTable(grid, m_store, e); });
    m_chartPanel->update();
    DrawResultChart(*m_chart, m_store, e);
    describeResultChart(*m_chart, m_store, e, m_decimalSeparator);
}

// On activation these two tables follow the store's current plan, using the fill overloads that
// take only the store. A plan edited in the editor therefore shows here, even though showResults
// fills the distance table from the calculated network.
void WorkWindow::formActivate()
{
    fillGrid(m_distanceTable, [this](TextGrid &grid) { FillDistanceTable(grid, m_store); });
    fillGrid(m_adjacencyTable, [this](TextGrid &grid) { FillAdjacencyTable(grid, m_store); });
}

void WorkWindow::showMatrix(StringGrid *grid, const QString &title)
{
    // The focus goes back to the coefficient field, away from the button just pressed.
    m_coefficientField->setFocus();
    m_matrixTitle->setText(title);
    // Exactly one of the six tables is shown; a grid not in this list would hide them all.
    for (StringGrid *each : {m_adjacencyTable, m_distanceTable, m_availabilityTable, m_trialTable,
                             m_rankTable, m_countTable})
        setShown(each, each == grid);
}

void WorkWindow::showAdjacencyMatrix()
{
    showMatrix(m_adjacencyTable, QStringLiteral("Матрица смежности"));
    // The flag keeps the colour from being set again on later presses.
    if (!m_adjacencyButtonGreyed) {
        m_adjacencyButtonGreyed = true;
        setCaptionColour(m_adjacencyButton, designColour(0x808080));
    }
}

void WorkWindow::showDistanceMatrix()
{
    showMatrix(m_distanceTable, QStringLiteral("Матрица расстояний"));
}
void WorkWindow::showAvailabilityMatrix()
{
    showMatrix(m_availabilityTable, QStringLiteral("Матрица коэф-тов гот-ти"));
}
void WorkWindow::showTrialMatrix()
{
    showMatrix(m_trialTable, QStringLiteral("Матрица испытаний"));
}
void WorkWindow::showRankMatrix()
{
    showMatrix(m_rankTable, QStringLiteral("Возведённая в ранг"));
}
void WorkWindow::showConnectionCounts()
{
    showMatrix(m_countTable, QStringLiteral("Кол-во связей"));
}

void WorkWindow::refreshPlan()
{
    m_planView->tick();
}

// --- Editor, calculation, selection, comparison -------------------------------

void WorkWindow::openEditor()
{
    // Editing the plan makes the current series stale, so it is cleared first and the chart
    // redrawn.
    clearSeries(m_store, m_store.CurrentExperiment);
    m_store.BaseFolder = QDir::currentPath().toStdString();
    showClearedSeries();
    EditorWindow *editor = m_windows.editorWindow;
    if (editor != nullptr)
        editor->startStationMode();
    // Set even when there is no editor window.
    m_store.EditorMode = true;
    // Red with the attention picture: the plan is about to change and needs a new calculation.
    setCalculateButtonLook(designColour(0xFF0000), AttentionPicture);
    if (editor != nullptr) {
        editor->setEnabled(true);
        editor->bringToFront();
    }
}

void WorkWindow::calculate()
{
    const int e = m_store.CurrentExperiment;
    const int n = m_store.StationCount[e];
    // Checked before anything changes, so an empty field leaves the fields, the button and the
    // store as they were.
    if (m_coefficientField->text().isEmpty() || m_rankField->text().isEmpty() ||
        m_trialsField->text().isEmpty()) {
        dialogs().message(QStringLiteral("Введите Кгот., Число испытаний и Ранг пути !"));
        return;
    }
    // The room check uses the coefficient after its default, which is the value that is about to
    // be calculated.
    const std::string coefficient = coefficientDefault(m_coefficientField->text().toStdString());
    // A 101st distinct coefficient has no room in the series: refused before
    // anything changes.
    if (!seriesHasRoomFor(m_store, e, coefficientValue(coefficient))) {
        dialogs().message(QStringLiteral(
            "В серии уже 100 точек: очистите серию (нажмите клавишу в поле «Ранг пути» или "
            "откройте редактор), чтобы продолжить."));
        return;
    }
    // The button returns to black only once both refusals have been passed.
    setCalculateButtonLook(designColour(0x000000), CalculatePicture);

    // setText only when the text differs, so an unchanged field does not run its filter again.
    if (coefficient != m_coefficientField->text().toStdString())
        m_coefficientField->setText(QString::fromStdString(coefficient));
    const std::string trials = trialsDefault(m_trialsField->text().toStdString());
    if (trials != m_trialsField->text().toStdString())
        m_trialsField->setText(QString::fromStdString(trials));
    // `n` is the current experiment's station count; a rank over the limit is reported and
    // replaced by n - 1.
    if (rankAboveLimit(m_rankField->text().toStdString(), n)) {
        dialogs().message(QString::fromStdString(rankLimitMessage(n)));
        // With no station the limit is -1, and the filter takes the minus away.
        m_rankField->setText(QString::number(n - 1));
    }

    // Read back from the fields after the defaults and the rank cap, so the calculation uses what
    // the student now sees.
    const double q = coefficientValue(m_coefficientField->text().toStdString());
    const int K = fieldValue(m_trialsField->text().toStdString());
    const int R = fieldValue(m_rankField->text().toStdString());
    // m_random is the generator whose seed tests fix, so a calculation can be repeated.
    RunCalculation(m_store, e, q, K, R, m_random);

    showResults(e);
    // Emitted after the tables and the chart are filled.
    emit m_changes.experimentCalculated(e);
}

void WorkWindow::selectChosenExperiment()
{
    const QString text = m_experimentBox->currentText();
    // Only an exact item text selects an experiment. Partial text such as "Опыт N" leaves
    // CurrentExperiment as it was, and the fields and tables below are still refilled for it.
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
    m_coefficientField->setText(
        QString::fromStdString(floatText(largestCoefficient(m_store, e), '.')).mid(2));
    // An experiment never calculated has zero here, so both fields come out empty.
    m_trialsField->setText(fieldText(m_store.TrialCount[e]));
    m_rankField->setText(fieldText(m_store.PathRank[e]));

    m_planView->update();
    m_chartPanel->update();
    // The tables and the chart are the selected experiment's even when a
    // field stays empty (never calculated, or its series cleared): those of
    // the experiment selected before would pass for this one's.
    fillGrid(m_adjacencyTable, [this](TextGrid &grid) { FillAdjacencyTable(grid, m_store); });
    showResults(e);
    emit m_changes.experimentSelected(e);
}

void WorkWindow::showComparison()
{
    if (m_windows.comparisonWindow != nullptr)
        m_windows.comparisonWindow->showExperiments();
}

void WorkWindow::showExploration()
{
    if (m_windows.explorationWindow != nullptr)
        m_windows.explorationWindow->showExploration();
}

void WorkWindow::selectExperiment(int k)
{
    {
        // One selection, run below, whether or not the text changed.
        const QSignalBlocker quiet(m_experimentBox);
        // Index k - 1 because item 0 is experiment 1.
        m_experimentBox->setCurrentIndex(k - 1);
        m_experimentBox->setEditText(QStringLiteral("Опыт N%1").arg(k));
    }
    // With the box quiet, this is the only selection run, and it sees the index and the text
    // already set.
    selectChosenExperiment();
}

} // namespace netrel
