/*
 * Implements the rules the random test checks after every event. storeViolations checks the
 * current experiment and Availability100, then each experiment's network with checkNetwork and its
 * result series with checkSeries. windowViolations checks the work window's three fields and the
 * editor's two picks, and only for windows that exist. Every broken rule appends a readable
 * message and checking goes on, so one call reports all of them; an empty list means all rules
 * held.
 */
#include "storechecks.h"

#include "controls.h"
#include "model/experimentstore.h"
#include "windows/editorwindow.h"
#include "windows/windowtable.h"
#include "windows/workwindow.h"

#include <QLineEdit>
#include <cstdlib>

namespace netrel {

namespace {

// Slots are numbered from 1, and the loop walks all MaxStations of them so free slots and links to
// them are checked as well as used ones.
void checkNetwork(const ExperimentStore &store, int e, QStringList &out)
{
    const auto fail = [&](const QString &what) {
        out.push_back(QStringLiteral("experiment %1: %2").arg(e).arg(what));
    };
    const int n = store.StationCount[e];
    if (n < 0 || n > MaxStations) {
        fail(QStringLiteral("StationCount %1 outside 0..10").arg(n));
        // A count out of range stops this experiment's checks, because every rule below depends on
        // n.
        return;
    }
    for (int i = 1; i <= MaxStations; ++i) {
        const int x = store.StationX[e][i];
        const int y = store.StationY[e][i];
        // Stations within the count must lie on the plan, and slots past the count must stay at 0,
        // 0.
        if (i <= n && (x < 0 || x >= PlanWidth || y < 0 || y >= PlanHeight))
            fail(QStringLiteral("station %1 at %2, %3 is off the plan").arg(i).arg(x).arg(y));
        if (i > n && (x != 0 || y != 0))
            fail(QStringLiteral("free slot %1 holds %2, %3").arg(i).arg(x).arg(y));
        // Each pair of existing stations is compared once (j < i). They are too close only when
        // both dx and dy are below 35: (100, 100) and (120, 100) fail, (100, 100) and (120, 200)
        // pass.
        for (int j = 1; j < i && i <= n; ++j) {
            const int dx = std::abs(x - store.StationX[e][j]);
            const int dy = std::abs(y - store.StationY[e][j]);
            if (dx < 35 && dy < 35)
                fail(QStringLiteral("stations %1 and %2 closer than 35 pixels").arg(j).arg(i));
        }
        // The inner loop also covers slots past the count, so links to free slots are caught; an
        // asymmetric pair is reported from both ends.
        for (int j = 1; j <= MaxStations; ++j) {
            const int a = store.AdjacencyMatrix[e][i][j];
            if (a != 0 && a != 1)
                fail(QStringLiteral("adjacency [%1][%2] = %3").arg(i).arg(j).arg(a));
            if (a != store.AdjacencyMatrix[e][j][i])
                fail(QStringLiteral("adjacency [%1][%2] not symmetric").arg(i).arg(j));
            if (a != 0 && i == j)
                fail(QStringLiteral("station %1 linked to itself").arg(i));
            if (a != 0 && (i > n || j > n))
                fail(QStringLiteral("link %1-%2 beyond %3 stations").arg(i).arg(j).arg(n));
        }
    }
}

void checkSeries(const ExperimentStore &store, int e, QStringList &out)
{
    const auto fail = [&](const QString &what) {
        out.push_back(QStringLiteral("experiment %1: %2").arg(e).arg(what));
    };
    // Out of range the series is not walked, since its points are indexed by this count.
    const int count = store.PointCount[e];
    if (count < 0 || count > MaxPoints) {
        fail(QStringLiteral("PointCount %1 outside 0..100").arg(count));
        return;
    }
    for (int p = 1; p <= count; ++p) {
        const double q = store.PointCoefficient[e][p];
        // Written as a negated range test so a NaN coefficient also fails; coefficients lie in [0,
        // 1).
        if (!(q >= 0.0 && q < 1.0))
            fail(QStringLiteral("point %1 has coefficient %2").arg(p).arg(q));
        // Strictly ascending: two equal coefficients fail, just as a descending pair does.
        if (p > 1 && !(store.PointCoefficient[e][p - 1] < q))
            fail(QStringLiteral("points %1 and %2 not strictly ascending").arg(p - 1).arg(p));
        // Only ranks up to ShownRanks are checked for each point.
        for (int r = 1; r <= ShownRanks; ++r) {
            const double percent = store.PointPercent[e][p][r];
            if (!(percent >= 0.0 && percent <= 100.0))
                fail(QStringLiteral("point %1 rank %2 has %3 %").arg(p).arg(r).arg(percent));
        }
    }
    if (store.TrialCount[e] < 0 || store.TrialCount[e] > MaxTrials)
        fail(QStringLiteral("TrialCount %1").arg(store.TrialCount[e]));
    // The path rank may go from 0 up to one less than the most stations.
    if (store.PathRank[e] < 0 || store.PathRank[e] > MaxStations - 1)
        fail(QStringLiteral("PathRank %1").arg(store.PathRank[e]));
}

// Only ASCII 0-9 pass, so digits of other scripts and signs fail; an empty text passes.
bool digitsOnly(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

QStringList storeViolations(const ExperimentStore &store)
{
    QStringList out;
    // Experiments are numbered 1..ExperimentCount.
    if (store.CurrentExperiment < 1 || store.CurrentExperiment > ExperimentCount)
        out.push_back(QStringLiteral("CurrentExperiment %1").arg(store.CurrentExperiment));
    // Negated range test, so NaN fails as well; the allowed range is [0, 1).
    if (!(store.Availability100 >= 0.0 && store.Availability100 < 1.0))
        out.push_back(QStringLiteral("Availability100 %1").arg(store.Availability100));
    for (int e = 1; e <= ExperimentCount; ++e) {
        checkNetwork(store, e, out);
        checkSeries(store, e, out);
    }
    return out;
}

QStringList windowViolations(const WindowTable &windows)
{
    QStringList out;
    if (const WorkWindow *work = windows.workWindow) {
        for (const char *name : {"Edit1", "Edit2", "Edit3"}) {
            const QLineEdit *edit = testing::control<QLineEdit>(work, name);
            if (!digitsOnly(edit->text()))
                out.push_back(QStringLiteral("work window field holds \"%1\"").arg(edit->text()));
        }
    }
    if (const EditorWindow *editor = windows.editorWindow) {
        // 0 is accepted for both picks, as is any station number up to MaxStations.
        if (editor->moveSelection() < 0 || editor->moveSelection() > MaxStations)
            out.push_back(QStringLiteral("MoveSelection %1").arg(editor->moveSelection()));
        if (editor->linkStart() < 0 || editor->linkStart() > MaxStations)
            out.push_back(QStringLiteral("LinkStart %1").arg(editor->linkStart()));
    }
    return out;
}

} // namespace netrel
