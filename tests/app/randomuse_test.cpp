// The whole program under a long stream of random user events: after every
// event the store and the work window's fields must still be consistent. A
// failure names the seed, the event and the events before it, so that
// NETREL_RANDOM_SEED=<seed> replays it.
#include "app/program.h"
#include "model/experimentstore.h"
#include "randomdialogs.h"
#include "randomdriver.h"
#include "storechecks.h"
#include "testpaths.h"
#include "windows/windowtable.h"
#include "workingfolder.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#ifndef NETREL_RANDOM_EVENTS
// Default length of the run; it can be set when building, and NETREL_RANDOM_EVENTS overrides it at
// run time.
#define NETREL_RANDOM_EVENTS 20000
#endif

namespace {

using netrel::ExperimentStore;

// Unset or empty variables give the fallback. strtoul reads base 10, text that is not a number
// gives 0, and the cast keeps only the low 32 bits of a larger value.
std::uint32_t environmentNumber(const char *name, std::uint32_t fallback)
{
    const char *value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return fallback;
    return static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
}

// QTest reports every click on a control that does not take clicks; random
// clicks on labels and panels are meant, so those reports are dropped and
// every other message is passed on once.
QtMessageHandler previousHandler = nullptr;
// Lives for the whole process, so a message repeated over thousands of events is printed only the
// first time.
QSet<QString> seenMessages;
// Forwards to previousHandler, so it may only be installed after previousHandler has been saved,
// as the test does.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QStringLiteral("not accepted by receiving widget")))
        return;
    if (seenMessages.contains(message))
        return;
    seenMessages.insert(message);
    previousHandler(type, context, message);
}

TEST(RandomUse, StoreAndFieldsStayConsistent)
{
    // A fixed default seed keeps a plain run reproducible; NETREL_RANDOM_SEED picks another
    // stream.
    const std::uint32_t seed = environmentNumber("NETREL_RANDOM_SEED", 20240611u);
    const std::uint32_t events = environmentNumber("NETREL_RANDOM_EVENTS", NETREL_RANDOM_EVENTS);
    QTemporaryDir emptyFolder;
    ASSERT_TRUE(emptyFolder.isValid());
    WorkingFolder folder(QString::fromStdString(netrel::testing::dataDir()));
    // Installed before the program starts, so start-up messages are filtered too; the old handler
    // is restored before the assertions report.
    previousHandler = qInstallMessageHandler(quietHandler);

    // The dialogs draw from a seed derived from the run seed, so one seed replays both the
    // driver's events and the dialogs' answers.
    netrel::RandomDialogs dialogs(seed ^ 0x9E3779B9u);
    netrel::Program program(dialogs, ',');
    netrel::RandomDriver driver(program, seed, QString::fromStdString(netrel::testing::dataDir()),
                                emptyFolder.path());
    // While a box is open the driver keeps ticking the timers, so timer work goes on during modal
    // dialogs.
    dialogs.setWhileOpen([&driver] { driver.tickTimers(); });
    program.start();

    QStringList log;
    std::uint32_t event = 0;
    QStringList violations;
    // The loop stops at the first event that breaks a rule; event has already been incremented
    // past it, hence event - 1 in the report.
    for (event = 1; event <= events && violations.isEmpty(); ++event) {
        const QString what = driver.step();
        // The boxes counted here are logged with the step and compared with boxLimit below.
        const int boxes = dialogs.takeCount();
        log.push_back(QStringLiteral("#%1 %2%3")
                          .arg(event)
                          .arg(what)
                          .arg(boxes > 0 ? QStringLiteral(" [%1 boxes]").arg(boxes) : QString()));
        // Only the last 20 entries are kept; that is the history the failure message shows.
        while (log.size() > 20)
            log.pop_front();
        // Replaced rather than accumulated, because the loop ends as soon as this list is
        // non-empty.
        violations =
            netrel::storeViolations(program.store()) + netrel::windowViolations(program.windows());
        // A box per removed character or per failed picture, never a flood.
        if (boxes > driver.boxLimit())
            violations.push_back(QStringLiteral("%1 boxes for one event").arg(boxes));
    }
    qInstallMessageHandler(previousHandler);

    ASSERT_TRUE(violations.isEmpty())
        << "seed " << seed << ", event " << (event - 1) << ": "
        << violations.join(QStringLiteral("; ")).toStdString() << "\nlast events:\n"
        << log.join(QLatin1Char('\n')).toStdString() << "\nlast boxes:\n"
        << dialogs.recentTexts().join(QLatin1Char('\n')).toStdString();

    // A run that never got past the start screen proves nothing.
    const netrel::RandomDriver::Reach &reach = driver.reach();
    std::printf("seed %u: %u events, editor events %d, most stations %d, most links %d, "
                "most points %d, calculations %d, error boxes %d\n",
                seed, events, reach.editorEvents, reach.mostStations, reach.mostLinks,
                reach.mostPoints, reach.calculations, dialogs.errorCount());
    // The editor must have seen more than a twentieth of the events: 20000 events need at least
    // 1001.
    EXPECT_GT(reach.editorEvents, int(events / 20));
    EXPECT_GE(reach.mostStations, 5);
    EXPECT_GE(reach.mostLinks, 2);
    EXPECT_GE(reach.mostPoints, 2);
}

// The checks themselves: each kind of damage to a sound store is reported.
struct Damage
{
    // Test name suffix; spaces and hyphens become underscores when the suite names its cases.
    const char *name;
    // Changes one field of a sound store so exactly one rule breaks.
    void (*apply)(ExperimentStore &);
};

class StoreChecks : public ::testing::TestWithParam<Damage>
{
protected:
    // Experiment 2 gets three stations 100 and 200 pixels apart, a link 1-3, and two points with
    // ascending coefficients 0.5 < 0.9 and one percent of 100, so every rule holds.
    static ExperimentStore soundStore()
    {
        ExperimentStore store;
        netrel::addStation(store, 2, 100, 100);
        netrel::addStation(store, 2, 200, 100);
        netrel::addStation(store, 2, 100, 300);
        netrel::addLink(store, 2, 1, 3);
        store.PointCount[2] = 2;
        store.PointCoefficient[2][1] = 0.5;
        store.PointCoefficient[2][2] = 0.9;
        store.PointPercent[2][2][1] = 100.0;
        return store;
    }
};

TEST_F(StoreChecks, SoundStoreHasNoViolations)
{
    EXPECT_TRUE(netrel::storeViolations(soundStore()).isEmpty())
        << netrel::storeViolations(soundStore()).join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(netrel::storeViolations(ExperimentStore()).isEmpty());
}

TEST_P(StoreChecks, DamageIsReported)
{
    ExperimentStore store = soundStore();
    // Each damage starts from a fresh sound store, so a report can only come from that one change.
    GetParam().apply(store);
    EXPECT_FALSE(netrel::storeViolations(store).isEmpty()) << GetParam().name;
}

// The damaged values sit just past a rule: station 2 moved to x 120 is 20 pixels from station 1 in
// x and 0 in y; slot 4 lies beyond the count of three; 0.95 before 0.9 breaks the ascending order.
INSTANTIATE_TEST_SUITE_P(
    Damages, StoreChecks,
    ::testing::Values(
        Damage{"experiment 0", [](ExperimentStore &s) { s.CurrentExperiment = 0; }},
        Damage{"experiment 5", [](ExperimentStore &s) { s.CurrentExperiment = 5; }},
        Damage{"eleven stations", [](ExperimentStore &s) { s.StationCount[2] = 11; }},
        Damage{"negative count", [](ExperimentStore &s) { s.StationCount[3] = -1; }},
        Damage{"free slot placed", [](ExperimentStore &s) { s.StationX[2][4] = 50; }},
        Damage{"station off plan", [](ExperimentStore &s) { s.StationY[2][2] = 521; }},
        Damage{"stations too close", [](ExperimentStore &s) { s.StationX[2][2] = 120; }},
        Damage{"one-way link", [](ExperimentStore &s) { s.AdjacencyMatrix[2][1][2] = 1; }},
        Damage{"loop", [](ExperimentStore &s) { s.AdjacencyMatrix[2][2][2] = 1; }},
        Damage{"link past the count",
               [](ExperimentStore &s) {
                   // Both directions are set, so only the check for links beyond the station count
                   // can report it, not the symmetry check.
                   s.AdjacencyMatrix[2][1][4] = 1;
                   s.AdjacencyMatrix[2][4][1] = 1;
               }},
        Damage{"equal coefficients", [](ExperimentStore &s) { s.PointCoefficient[2][2] = 0.5; }},
        Damage{"descending series", [](ExperimentStore &s) { s.PointCoefficient[2][1] = 0.95; }},
        Damage{"101 points", [](ExperimentStore &s) { s.PointCount[1] = 101; }},
        Damage{"percent above 100", [](ExperimentStore &s) { s.PointPercent[2][1][3] = 101.0; }},
        Damage{"trials above 500", [](ExperimentStore &s) { s.TrialCount[4] = 501; }},
        Damage{"rank 10", [](ExperimentStore &s) { s.PathRank[1] = 10; }}),
    [](const ::testing::TestParamInfo<Damage> &info) {
        // Google Test accepts only letters, digits and underscores in parameter names, so "one-way
        // link" becomes one_way_link.
        std::string name = info.param.name;
        for (char &c : name)
            c = (c == ' ' || c == '-') ? '_' : c;
        return name;
    });

} // namespace
