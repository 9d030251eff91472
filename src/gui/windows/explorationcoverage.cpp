/*
 * Repeats one calculated experiment many times off the window thread and draws the resulting
 * intervals. setCalculation keeps a shared store copy, the experiment and the seed, and marks them
 * waiting. repeat runs when the page is shown, or at once if it is already visible. Each repeat
 * creates a fresh Run, which the window thread and a QtConcurrent task share. The task writes its
 * progress into done and polls stop, and a 50 ms timer copies done into the progress bar. When the
 * task finishes, the watcher's handler ignores any run that is no longer m_run, and otherwise
 * shows the chart or a message.
 */
#include "windows/explorationcoverage.h"

#include "ui/controlplace.h"
#include "ui/guard.h"
#include "widgets/coveragechart.h"
#include "widgets/explorationviewtexts.h"
#include "widgets/paintedview.h"

#include <QEvent>
#include <QFutureWatcher>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <span>

namespace netrel {

namespace {

// Client coordinates in the view's page.
constexpr ControlPlace Layout[] = {
    {"RepeatCaption", 8, 9, 150, 16},    {"Repetitions", 160, 5, 70, 24},
    {"Repeat", 240, 4, 130, 26},         {"StopRepeat", 378, 4, 90, 26},
    {"RepeatProgress", 480, 7, 290, 20}, {"Coverage", 4, 34, 770, 464},
};

template <typename Widget> Widget *placed(Widget *widget, std::string_view name)
{
    return placeNamed(widget, std::span<const ControlPlace>(Layout), name);
}

constexpr int DefaultRepetitions = 100;

} // namespace

// One run: what the thread reads and writes besides its result.
struct ExplorationCoverage::Run
{
    // The window thread writes stop and the task reads it. The task writes done and the progress
    // timer reads it. repetitions is set before the task starts and is only read after that.
    std::atomic<bool> stop{false};
    std::atomic<int> done{0};
    int repetitions = 0;
};

ExplorationCoverage::ExplorationCoverage(QWidget *page, char decimalSeparator, Dialogs &dialogs,
                                         QObject *parent)
    : QObject(parent), m_decimalSeparator(decimalSeparator), m_page(page)
{
    page->installEventFilter(this);
    placed(new QLabel(QStringLiteral("Повторений расчёта:"), page), "RepeatCaption");
    m_countBox = placed(new QSpinBox(page), "Repetitions");
    // The default of 100 lies inside this range of 10 to 1000, in steps of 10.
    m_countBox->setRange(10, 1000);
    m_countBox->setSingleStep(10);
    m_countBox->setValue(DefaultRepetitions);
    m_repeatButton = placed(new QPushButton(QStringLiteral("Повторить"), page), "Repeat");
    m_stopButton = placed(new QPushButton(QStringLiteral("Стоп"), page), "StopRepeat");
    m_progress = placed(new QProgressBar(page), "RepeatProgress");
    m_view = placed(new PaintedView(QStringLiteral("Что значит 95 %: интервалы повторений"), page),
                    "Coverage");
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(50);

    connectGuarded(m_repeatButton, &QPushButton::clicked, this, dialogs, [this] { repeat(); });
    connectGuarded(m_stopButton, &QPushButton::clicked, this, dialogs, [this] { stop(); });
    connectGuarded(m_progressTimer, &QTimer::timeout, this, dialogs, [this] {
        if (m_run != nullptr)
            m_progress->setValue(m_run->done.load());
    });
    // This runs last, once every widget exists, and leaves both buttons disabled until a
    // calculation arrives.
    setMessage(QStringLiteral("Нет рассчитанного опыта."));
}

ExplorationCoverage::~ExplorationCoverage()
{
    // No repetition outlives the window.
    if (m_run != nullptr)
        m_run->stop = true;
    // The stop flag is set before this wait, so each task ends at its next progress callback.
    // Finished watchers are already scheduled for deletion.
    for (QFutureWatcherBase *watcher : findChildren<QFutureWatcherBase *>())
        watcher->waitForFinished();
}

void ExplorationCoverage::setCalculation(const std::shared_ptr<const ExperimentStore> &store, int e,
                                         std::uint64_t seed)
{
    // setMessage clears m_store and m_waiting, so it has to come before the new values are stored.
    // It also detaches the old run, whose late result is then dropped.
    setMessage(QStringLiteral("Расчёт будет повторён, когда откроется этот вид."));
    m_store = store;
    m_e = e;
    m_seed = seed;
    m_waiting = true;
    if (m_page->isVisible())
        repeat();
}

bool ExplorationCoverage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && event->type() == QEvent::Show && m_waiting)
        repeat();
    // The event is only observed here, and the page still handles it normally.
    return QObject::eventFilter(watched, event);
}

void ExplorationCoverage::setMessage(const QString &message)
{
    stop();
    // Once m_run is reset, an old task's finished handler compares against null and drops its
    // result. The task keeps its own references to the run and the store.
    m_run.reset();
    m_store.reset();
    m_result.reset();
    m_running = false;
    m_waiting = false;
    m_progressTimer->stop();
    m_progress->setValue(0);
    m_repeatButton->setEnabled(false);
    m_stopButton->setEnabled(false);
    m_view->setMessage(message);
}

void ExplorationCoverage::stop()
{
    // This only raises the flag. The buttons change when the task returns and the finished handler
    // runs.
    if (m_run != nullptr)
        m_run->stop = true;
}

void ExplorationCoverage::repeat()
{
    // There is nothing to repeat after setMessage or before the first calculation.
    if (m_store == nullptr)
        return;
    stop();
    m_waiting = false;
    auto run = std::make_shared<Run>();
    run->repetitions = m_countBox->value();
    m_run = run;
    m_running = true;
    m_progress->setRange(0, run->repetitions);
    m_progress->setValue(0);
    m_progressTimer->start();
    m_repeatButton->setEnabled(false);
    m_stopButton->setEnabled(true);
    m_view->setMessage(QStringLiteral("Расчёт повторяется…"));

    using Watcher = QFutureWatcher<std::shared_ptr<const IntervalCoverage>>;
    auto *watcher = new Watcher(this);
    // The watcher lives on this object's thread, so the handler may touch widgets. It captures run
    // by value so that it can tell whether a newer run has replaced it.
    connect(watcher, &Watcher::finished, this, [this, watcher, run] {
        const std::shared_ptr<const IntervalCoverage> coverage = watcher->result();
        watcher->deleteLater();
        // A run replaced by a newer one or by a message is dropped.
        if (run != m_run)
            return;
        m_running = false;
        m_progressTimer->stop();
        m_repeatButton->setEnabled(true);
        m_stopButton->setEnabled(false);
        // A null result comes from an exception in the task.
        if (coverage == nullptr || coverage->intervals.empty()) {
            m_view->setMessage(QStringLiteral("Расчёт этого опыта повторить нельзя."));
            return;
        }
        m_progress->setValue(static_cast<int>(coverage->intervals.size()));
        m_result = coverage;
        // The separator and coverage are copied into the paint lambda, so painting does not depend
        // on this object's later state.
        const char separator = m_decimalSeparator;
        m_view->setPaint(
            [coverage, separator](QPainter &painter, const QRectF &area) {
                paintCoverageChart(painter, area, *coverage, separator);
            },
            coverageChartText(*coverage, separator));
    });
    // The task gets copies of these values and never reads members, which the window thread may
    // change while it runs.
    const std::shared_ptr<const ExperimentStore> store = m_store;
    const int e = m_e;
    const std::uint64_t first = firstCoverageSeed(m_seed);
    watcher->setFuture(
        QtConcurrent::run([store, e, first, run]() -> std::shared_ptr<const IntervalCoverage> {
            try {
                return std::make_shared<const IntervalCoverage>(
                    intervalCoverage(*store, e, first, run->repetitions, [&run](int done) {
                        run->done = done;
                        return !run->stop.load();
                    }));
            } catch (const std::exception &) {
                // Any std::exception becomes a null result, which the handler shows as the message
                // that this experiment cannot be repeated.
                return nullptr;
            }
        }));
}

} // namespace netrel
