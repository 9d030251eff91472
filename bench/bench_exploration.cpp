// From Ctrl+E to the exploration window's first view painted, on the full
// mesh of ten stations after 500 trials at 0,95, rank 2: the window exists
// from start-up, as in the program, and loads the experiment when asked.
// Two experiments with the same network take turns, so that every run loads
// afresh; between runs the window is hidden and its background counts end.
#include "calc/calculation.h"
#include "calc/uniformrandom.h"
#include "model/experimentstore.h"
#include "ui/changenotifier.h"
#include "ui/dialogs.h"
#include "widgets/paintedview.h"
#include "windows/explorationcoverage.h"
#include "windows/explorationwindow.h"
#include "windows/windowtable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <benchmark/benchmark.h>

namespace {

using namespace netrel;

// The window asks nothing of the student on a calculated experiment.
class SilentDialogs final : public Dialogs
{
public:
    void message(const QString &) override {}
    bool warning(const QString &, QPoint) override { return false; }
    void error(const QString &) override {}
    bool question(const QString &) override { return false; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
};

// Notes when the view has been painted.
class PaintWatch final : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void FirstViewAfterCtrlE(benchmark::State &state)
{
    ExperimentStore store;
    for (const int e : {1, 2}) {
        for (int k = 0; k < MaxStations; ++k)
            addStation(store, e, 60 + 70 * k, 40 + 45 * k);
        for (int i = 1; i <= MaxStations; ++i)
            for (int j = i + 1; j <= MaxStations; ++j)
                addLink(store, e, i, j);
        UniformRandom random;
        random.setFixedSeed(static_cast<std::uint64_t>(e));
        RunCalculation(store, e, 0.95, 500, 2, random);
    }
    WindowTable windows;
    SilentDialogs dialogs;
    ChangeNotifier changes;
    ExplorationWindow window(store, windows, ',', changes, dialogs);
    PaintWatch watch;
    window.findChild<PaintedView *>(QStringLiteral("TrialPlan"))->installEventFilter(&watch);

    for (auto _ : state) {
        state.PauseTiming();
        window.hide();
        while (window.counting() || window.coverage().running())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        store.CurrentExperiment = store.CurrentExperiment == 1 ? 2 : 1;
        watch.painted = false;
        state.ResumeTiming();

        window.showExploration();
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}

} // namespace

BENCHMARK(FirstViewAfterCtrlE)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // A real display when one is named (QT_QPA_PLATFORM=xcb), else none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
