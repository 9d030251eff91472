/*
 * Runs the window that explores one calculated experiment across five tabbed views. load takes a
 * snapshot of the store for the current experiment and replays its trials for view 1 through a
 * TrialReplay. It also starts a background count of the figures for views 2 to 4 and gives the
 * coverage view the snapshot and seed. m_generation ties each count to the load that started it,
 * so a result arriving after showBlocked or a newer load is dropped. followWork, showExploration
 * and receive compare currentSubject with m_subject to reload when the work window's experiment
 * has changed.
 */
#include "windows/explorationwindow.h"

#include "model/calculatednetwork.h"
#include "windows/explorationcoverage.h"
#include "windows/explorationexactviews.h"
#include "windows/explorationfigures.h"
#include "windows/explorationlayout.h"
#include "windows/explorationtrialtext.h"
#include "windows/explorationviews.h"
#include "windows/windowcommands.h"
#include "windows/windowtable.h"
#include "windows/workwindow.h"

#include "calc/trialreplay.h"
#include "common/plural.h"
#include "ui/changenotifier.h"
#include "ui/colour.h"
#include "ui/controlplace.h"
#include "ui/fonts.h"
#include "ui/guard.h"
#include "ui/widgetcolour.h"
#include "widgets/estimatechart.h"
#include "widgets/explorationtext.h"
#include "widgets/paintedview.h"
#include "widgets/planfit.h"
#include "widgets/trialplan.h"

#include <QComboBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <span>

namespace netrel {

namespace {

// Places a control by name in the table of explorationPlaces; the exact views and coverage place
// their own controls.
template <typename Widget> Widget *placed(Widget *widget, std::string_view name)
{
    return placeNamed(widget, explorationPlaces(), name);
}

// Shown in views 2 to 4 while the background count runs.
const QString Counting = QStringLiteral("Считается…");
const QString NotRecorded = QStringLiteral(
    "Испытания этого расчёта не записаны: работа сохранена прежней версией программы. "
    "Повторить их нельзя, а придумывать другие программа не будет. Рассчитайте опыт заново, "
    "и его испытания можно будет просмотреть.");

// Trials per second at the slider's positions; the fastest still leaves
// the window thread idle most of the time.
constexpr int SlowestPace = 1;
constexpr int FastestPace = 50;
// The timer's interval is 1000 / pace milliseconds: 50 gives 20 ms, the start pace of 5 gives 200
// ms, and the slowest pace of 1 gives a whole second.
constexpr int StartPace = 5;

QString stationsText(int n)
{
    return QString::fromStdString(countText(n, {"станция", "станции", "станций"}));
}

} // namespace

ExplorationWindow::ExplorationWindow(ExperimentStore &store, WindowTable &windows,
                                     char decimalSeparator, ChangeNotifier &changes,
                                     Dialogs &dialogs, QWidget *parent)
    : Form(dialogs, parent), m_store(store), m_windows(windows),
      m_decimalSeparator(decimalSeparator)
{
    setWindowTitle(QStringLiteral("Исследование опыта"));
    setBorder(FormBorder::Dialog);
    // The design's Sans is unhinted and of one colour (designFont); at 11
    // pixels that drops the finest strokes, the dots of "ё" among them. This
    // window's texts are smoothed instead.
    QFont sans = designFont(QStringLiteral("MS Sans Serif"), 8);
    // The font is set before createControls so that every control made there inherits the smoothed
    // font.
    sans.setStyleStrategy(QFont::PreferAntialias);
    setFont(sans);
    createControls();
    setOuterSize(800, 600);
    // From the design's size up: the views grow with the window.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    centreOnScreen();

    // Whatever changes the experiments, a shown window follows at once.
    changes.onEveryNotice(this, [this] { followWork(); });

    // The work's commands work here too, and Escape closes the window.
    addWorkCommands(*this, windows, dialogs);
    addCloseOnEscape(*this, dialogs);
}

void ExplorationWindow::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    // The extra may be negative while the window is smaller than the design;
    // stretchExplorationControls treats that as zero.
    stretchExplorationControls(*this, size() - ExplorationClientSize);
}

// Each count's watcher is a child of this window, so findChildren reaches every one that may still
// be running.
ExplorationWindow::~ExplorationWindow()
{
    // A count still running holds only its own copy of the store; wait for it
    // so that no thread outlives the program's windows.
    for (QFutureWatcherBase *watcher : findChildren<QFutureWatcherBase *>())
        watcher->waitForFinished();
}

void ExplorationWindow::createControls()
{
    const QString palatino = QStringLiteral("Palatino Linotype");
    m_caption = placed(new QLabel(this), "Caption");
    m_caption->setFont(designFont(palatino, 16, FontUnit::Pixels, {.bold = true}));
    setCaptionColour(m_caption, designColour(0x800000));
    m_note = placed(new QLabel(this), "Note");
    setCaptionColour(m_note, designColour(0x800080));

    m_tabs = placed(new QTabWidget(this), "Tabs");
    m_tabs->setFont(designFont(palatino, 13, FontUnit::Pixels, {.bold = true}));
    // The page's font is set explicitly because a page inside the tab widget would otherwise take
    // the tabs' bold Palatino.
    auto makePage = [this](const QString &title) {
        auto *page = new QWidget;
        page->setFont(font());
        m_tabs->addTab(page, title);
        return page;
    };
    QWidget *trialPage = makePage(QStringLiteral("Одно испытание"));
    QWidget *estimatePage = makePage(QStringLiteral("Оценка и число испытаний"));
    QWidget *importancePage = makePage(QStringLiteral("Важность участков"));
    QWidget *pairPage = makePage(QStringLiteral("Пары станций"));
    QWidget *coveragePage = makePage(QStringLiteral("Что значит 95 %"));

    m_trialView = placed(makeTrialView(trialPage), "TrialPlan");
    m_nextButton =
        placed(new QPushButton(QStringLiteral("Следующее испытание"), trialPage), "NextTrial");
    m_nextButton->setFont(designFont(palatino, 14, FontUnit::Pixels, {.bold = true}));
    m_playButton = placed(new QPushButton(QStringLiteral("Пуск"), trialPage), "Play");
    m_rewindButton = placed(new QPushButton(QStringLiteral("В начало"), trialPage), "Rewind");
    m_paceLabel = placed(new QLabel(trialPage), "Pace");
    m_paceSlider = placed(new QSlider(Qt::Horizontal, trialPage), "PaceSlider");
    m_paceSlider->setRange(SlowestPace, FastestPace);
    m_paceSlider->setValue(StartPace);
    m_trialLine = placed(new QLabel(trialPage), "TrialLine");
    m_trialLine->setFont(designFont(palatino, 14, FontUnit::Pixels, {.bold = true}));
    m_trialLine->setWordWrap(true);
    setCaptionColour(m_trialLine, designColour(0x000080));
    m_meansLabel = placed(new QLabel(trialPage), "Means");
    m_meansLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_meansLabel->setWordWrap(true);
    m_meansLabel->setTextFormat(Qt::PlainText);

    // The play timer steps one trial per timeout; paceChanged sets its interval.
    m_playTimer = new QTimer(this);
    m_playTimer->setObjectName(QStringLiteral("PlayTimer"));

    placed(new QLabel(QStringLiteral("Ранг пути:"), estimatePage), "RankCaption");
    m_rankBox = placed(new QComboBox(estimatePage), "RankBox");
    m_estimateView = placed(makeEstimateView(estimatePage), "Estimate");
    m_exactViews =
        new ExplorationExactViews(importancePage, pairPage, m_decimalSeparator, dialogs(), this);
    m_coverage = new ExplorationCoverage(coveragePage, m_decimalSeparator, dialogs(), this);
    // This runs after every captioned control exists, including those made by the exact views and
    // coverage, because it finds them by name.
    tieExplorationCaptions(*this);

    Dialogs &boxes = dialogs();
    // A manual step stops playing first, so the timer does not step on from the trial the student
    // moved to.
    connectGuarded(m_nextButton, &QPushButton::clicked, this, boxes, [this] {
        stopPlay();
        nextTrial();
    });
    connectGuarded(m_playButton, &QPushButton::clicked, this, boxes, [this] { togglePlay(); });
    connectGuarded(m_rewindButton, &QPushButton::clicked, this, boxes, [this] { rewind(); });
    connectGuarded(m_paceSlider, &QSlider::valueChanged, this, boxes, [this] { paceChanged(); });
    // After the last trial the timer stops itself; otherwise it would keep firing while nextTrial
    // does nothing.
    connectGuarded(m_playTimer, &QTimer::timeout, this, boxes, [this] {
        nextTrial();
        if (m_replay == nullptr || m_trial >= m_replay->trialCount())
            stopPlay();
    });
    connectGuarded(m_rankBox, &QComboBox::currentIndexChanged, this, boxes,
                   [this] { showEstimate(); });
    // Clicks are mapped through the same plan area the view paints. A station number of 0 means no
    // station was hit and chooses nothing.
    connectGuarded(m_trialView, &PaintedView::pressed, this, boxes, [this](QPointF position) {
        if (m_shown == nullptr || m_replay == nullptr)
            return;
        const PlanFit fit(trialPlanArea(QRectF(m_trialView->rect())));
        if (const int station = fit.stationAt(*m_shown, m_subject.e, position); station != 0)
            chooseSource(station);
    });
    // This sets the first interval and pace text, and the window then starts in its empty,
    // disabled state.
    paceChanged();
    showBlocked(QString());
}

// --- Which experiment ----------------------------------------------------------

QString ExplorationWindow::blocker(const ExperimentStore &store, int e)
{
    // What was calculated decides, not the plan as it is now.
    return explorationBlocker(store, e, calculatedPlan(store, e));
}

ExplorationWindow::Subject ExplorationWindow::currentSubject() const
{
    // An experiment number outside 1..ExperimentCount gives a default Subject.
    const int e = m_store.CurrentExperiment;
    if (e < 1 || e > ExperimentCount)
        return {};
    // Once the calculated network is known, its station count, adjacency and coordinates describe
    // what was computed, not the plan as edited since.
    const bool known = m_store.CalculatedNetwork[e].known;
    return {e,
            m_store.Performed[e],
            known ? m_store.CalculatedNetwork[e].stationCount : m_store.StationCount[e],
            m_store.TrialCount[e],
            m_store.PathRank[e],
            m_store.LastCalculation[e].coefficient,
            m_store.LastCalculation[e].seedKnown,
            m_store.LastCalculation[e].seed,
            known ? m_store.CalculatedNetwork[e].adjacency : m_store.AdjacencyMatrix[e],
            m_store.AvailabilityMatrix[e],
            known ? m_store.CalculatedNetwork[e].x : m_store.StationX[e],
            known ? m_store.CalculatedNetwork[e].y : m_store.StationY[e],
            planChangedSinceCalculation(m_store, e)};
}

void ExplorationWindow::showExploration()
{
    const QString line = blocker(m_store, m_store.CurrentExperiment);
    if (!line.isEmpty()) {
        dialogs().message(line);
        return;
    }
    // Loading again only when nothing is shown or the subject differs keeps a running replay at
    // the trial where it was.
    if (m_shown == nullptr || !(currentSubject() == m_subject))
        load();
    // The first time beside the work window; later where the student left it.
    if (!m_placed && m_windows.workWindow != nullptr) {
        const QRect work = m_windows.workWindow->frameGeometry();
        moveOuter(besideWindow(work, frameGeometry().size(), screenGeometry()));
        m_placed = true;
    }
    bringToFront();
}

void ExplorationWindow::followWork()
{
    // A hidden window waits; showExploration compares the subject again when the window is opened.
    if (isVisible() && !(currentSubject() == m_subject && m_shown != nullptr))
        load();
}

void ExplorationWindow::formClose()
{
    stopPlay();
}

void ExplorationWindow::showBlocked(const QString &line)
{
    stopPlay();
    // A count under way is for what was shown before.
    ++m_generation;
    m_counting = false;
    m_figures.reset();
    m_shown.reset();
    m_replay.reset();
    m_trial = 0;
    m_source = 0;
    m_sums.clear();
    m_caption->setText(QStringLiteral("Исследование опыта"));
    m_note->clear();
    const QString shown = line.isEmpty() ? QStringLiteral("Нет рассчитанного опыта.") : line;
    for (PaintedView *view : {m_trialView, m_estimateView})
        view->setMessage(shown);
    m_exactViews->setMessage(shown);
    m_coverage->setMessage(shown);
    m_trialLine->clear();
    m_meansLabel->clear();
    for (QWidget *control :
         {static_cast<QWidget *>(m_nextButton), static_cast<QWidget *>(m_playButton),
          static_cast<QWidget *>(m_rewindButton), static_cast<QWidget *>(m_rankBox)})
        control->setEnabled(false);
    // Blocking signals stops the clearing of the rank box from calling showEstimate.
    const QSignalBlocker quiet(m_rankBox);
    m_rankBox->clear();
}

void ExplorationWindow::load()
{
    // m_subject is set first because the caption, the replay and the count all read it.
    m_subject = currentSubject();
    const int e = m_subject.e;
    if (const QString line = blocker(m_store, e); !line.isEmpty()) {
        showBlocked(line);
        return;
    }
    showBlocked(QString());
    // A snapshot the counting thread may read while the student edits on;
    // the calculations it feeds take a whole store.
    m_shown = std::make_shared<const ExperimentStore>(withCalculatedNetwork(m_store, e));
    const int n = m_subject.stations;
    const int R = m_subject.rank;
    m_caption->setText(
        calculationCaption(e, m_subject.coefficient, m_subject.trials, R, m_decimalSeparator));
    QStringList notes;
    if (m_subject.planChanged)
        notes.push_back(planChangedNote());
    // Example: 5 stations with rank 6 add a note that ranks above 4 give the same as rank 4.
    if (R > n - 1)
        notes.push_back(QStringLiteral("Ранг пути %1 больше, чем допускают %2: путь без повторов "
                                       "не длиннее %3 уч., поэтому ранги выше %3 дают то же, что "
                                       "ранг %3.")
                            .arg(R)
                            .arg(stationsText(n))
                            .arg(n - 1));
    m_note->setText(notes.join(QLatin1Char(' ')));

    if (m_subject.seedKnown) {
        try {
            // A replay that throws leaves m_replay null, and view 1 then says the trials could not
            // be repeated.
            m_replay = std::make_unique<TrialReplay>(*m_shown, e, m_subject.seed);
        } catch (const std::exception &) {
            m_replay.reset();
        }
    }
    {
        const QSignalBlocker quiet(m_rankBox);
        // The items are the rank numbers 1..R, with R selected. The blocker keeps this from
        // drawing before the rest is set.
        for (int r = 1; r <= R; ++r)
            m_rankBox->addItem(QString::number(r));
        m_rankBox->setCurrentIndex(R - 1);
    }
    m_rankBox->setEnabled(true);
    if (m_replay != nullptr) {
        m_nextButton->setEnabled(true);
        m_playButton->setEnabled(true);
        m_rewindButton->setEnabled(true);
        // rewind shows trial 1 and, through showTrial, asks view 2 to draw, which shows Counting
        // until the figures arrive.
        rewind();
    } else {
        m_trialView->setMessage(m_subject.seedKnown
                                    ? QStringLiteral("Испытания этого расчёта не удалось "
                                                     "повторить: рассчитайте опыт заново.")
                                    : NotRecorded);
    }
    startCount();
    // The coverage view gets the same snapshot and the seed.
    if (m_subject.seedKnown)
        m_coverage->setCalculation(m_shown, e, m_subject.seed);
    else
        m_coverage->setMessage(NotRecorded);
}

// --- View 1 ----------------------------------------------------------------------

void ExplorationWindow::rewind()
{
    if (m_replay == nullptr)
        return;
    // The sums start from trial 1's counts, not from zero, so the means right after rewinding are
    // those of one trial.
    m_trial = 1;
    m_sums.assign(static_cast<std::size_t>(m_replay->rank()), 0);
    for (int r = 1; r <= m_replay->rank(); ++r)
        m_sums[static_cast<std::size_t>(r - 1)] = m_replay->connectedPairs(1, r);
    showTrial();
}

void ExplorationWindow::nextTrial()
{
    if (m_replay == nullptr || m_trial >= m_replay->trialCount())
        return;
    ++m_trial;
    // Each step adds the new trial's count at every rank. For example, counts of 10 and 14 at rank
    // 1 over trials 1 and 2 give a sum of 24 and a mean of 12.
    for (int r = 1; r <= m_replay->rank(); ++r)
        m_sums[static_cast<std::size_t>(r - 1)] += m_replay->connectedPairs(m_trial, r);
    showTrial();
}

void ExplorationWindow::chooseSource(int station)
{
    // A station outside 1..n is ignored, and the previous choice stays.
    if (m_replay == nullptr || station < 1 || station > m_replay->stationCount())
        return;
    m_source = station;
    showTrial();
}

double ExplorationWindow::runningMean(int r) const
{
    // Returns 0 before the first trial or for a rank outside the sums.
    if (m_trial < 1 || r < 1 || r > static_cast<int>(m_sums.size()))
        return 0.0;
    return static_cast<double>(m_sums[static_cast<std::size_t>(r - 1)]) / m_trial;
}

void ExplorationWindow::showTrial()
{
    if (m_replay == nullptr)
        return;
    const int K = m_replay->trialCount();
    const std::shared_ptr<const ExperimentStore> store = m_shown;
    // The plan holds raw pointers; showTrialPlan keeps store alive inside the painted function.
    const TrialPlan plan{store.get(), m_subject.e, m_replay.get(), m_trial, m_source};
    showTrialPlan(*m_trialView, plan, store);
    m_trialLine->setText(trialLineText(*m_replay, m_trial));
    m_meansLabel->setText(meansText(m_sums, m_trial, K, m_decimalSeparator) +
                          QStringLiteral("\n\n") + sourceRowsText(*m_replay, m_trial, m_source));
    // View 2 marks the current trial on its curve, so it is redrawn at each step.
    showEstimate();
    m_nextButton->setEnabled(m_trial < K);
}

void ExplorationWindow::togglePlay()
{
    if (m_playTimer->isActive()) {
        stopPlay();
        return;
    }
    if (m_replay == nullptr)
        return;
    // Playing from the last trial starts again at trial 1.
    if (m_trial >= m_replay->trialCount())
        rewind();
    m_playButton->setText(QStringLiteral("Пауза"));
    m_playTimer->start();
}

void ExplorationWindow::stopPlay()
{
    m_playTimer->stop();
    m_playButton->setText(QStringLiteral("Пуск"));
}

void ExplorationWindow::paceChanged()
{
    const int pace = m_paceSlider->value();
    // The slider's minimum of 1 keeps the divisor from being zero.
    m_playTimer->setInterval(1000 / pace);
    m_paceLabel->setText(QStringLiteral("Темп: %1 исп. в секунду").arg(pace));
}

// --- Views 2, 3 and 4: counted off the window thread ---------------------------------

void ExplorationWindow::startCount()
{
    // The finished handler captures this number, which lets receive tell this count apart from any
    // started later.
    const int generation = ++m_generation;
    m_counting = true;
    m_figures.reset();
    m_estimateView->setMessage(Counting);
    m_exactViews->setMessage(Counting);

    using Watcher = QFutureWatcher<std::shared_ptr<const ExplorationFigures>>;
    // The watcher is parented to the window so the destructor can wait for it; deleteLater frees
    // it once its result is taken.
    auto *watcher = new Watcher(this);
    const Subject subject = m_subject;
    connect(watcher, &Watcher::finished, this, [this, watcher, generation, subject] {
        const std::shared_ptr<const ExplorationFigures> figures = watcher->result();
        watcher->deleteLater();
        guarded(dialogs(), [&] { receive(figures, generation, subject); });
    });
    // The thread gets its own reference to the snapshot, so when load replaces m_shown, the data
    // the thread reads is not freed.
    const std::shared_ptr<const ExperimentStore> store = m_shown;
    const int e = m_subject.e;
    watcher->setFuture(QtConcurrent::run([store, e] { return countExplorationFigures(store, e); }));
}

void ExplorationWindow::receive(const std::shared_ptr<const ExplorationFigures> &figures,
                                int generation, const Subject &subject)
{
    if (generation != m_generation) {
        // A newer count has started since.
        ++m_dropped;
        return;
    }
    m_counting = false;
    // Even a current count is dropped when the experiment changed meanwhile; a visible window then
    // loads the new experiment.
    if (!(subject == currentSubject())) {
        // The work window changed the experiment without telling this one.
        ++m_dropped;
        if (isVisible())
            load();
        else
            showBlocked(QString());
        return;
    }
    m_figures = figures;
    showFigures();
}

void ExplorationWindow::showFigures()
{
    const std::shared_ptr<const ExplorationFigures> figures = m_figures;
    if (figures == nullptr)
        return;
    m_exactViews->show(figures, m_shown, m_subject.e, m_subject.rank);
    showEstimate();
}

void ExplorationWindow::showEstimate()
{
    if (m_shown == nullptr)
        return;
    if (!m_subject.seedKnown) {
        m_estimateView->setMessage(NotRecorded);
        return;
    }
    // While a count runs, or before any result has arrived, view 2 says Counting.
    if (m_counting || m_figures == nullptr) {
        m_estimateView->setMessage(Counting);
        return;
    }
    const std::shared_ptr<const ExplorationFigures> figures = m_figures;
    if (!figures->curvesError.isEmpty()) {
        m_estimateView->setMessage(figures->curvesError);
        return;
    }
    // An empty rank box gives index -1 and so r = 0, which the range check turns away, as it does
    // a rank beyond the recorded curves.
    const int r = m_rankBox->currentIndex() + 1;
    if (r < 1 || r > static_cast<int>(figures->curves.size()))
        return;
    const EstimateCurve *curve = &figures->curves[static_cast<std::size_t>(r - 1)];
    // m_trial is passed as the marked trial, the one view 1 shows.
    showEstimateChart(*m_estimateView, figures, curve, m_decimalSeparator, m_trial);
}

} // namespace netrel
