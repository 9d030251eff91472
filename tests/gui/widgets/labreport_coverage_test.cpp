/*
 * Checks that the lab report adds the "Что значит 95 %" part only to the current experiment's
 * section. Experiments 1 and 2 are given the same five-station network, calculated with seeds 71
 * and 72, and experiment 2 is made current. Its section must hold the same coverage line that
 * intervalCoverage gives for 100 repetitions, starting from firstCoverageSeed of that experiment's
 * last calculation seed. Section 1 must not mention it.
 */
#include "calc/calculation.h"
#include "calc/intervalcoverage.h"
#include "calc/uniformrandom.h"
#include "labreportfixture.h"
#include "testpaths.h"
#include "widgets/coveragechart.h"

namespace netrel {
namespace {

// The report shows "Что значит 95 %" for the experiment the student works
// on, with the count the window shows for the same repetitions.
TEST_F(LabReportTest, TheCurrentExperimentShowsWhatNinetyFivePercentMeans)
{
    Session session;
    ExperimentStore &store = *session.store;
    store.BaseFolder = netrel::testing::dataDir();
    for (const int e : {1, 2}) {
        network(store, e, {{200, 100}, {450, 80}, {600, 260}, {380, 430}, {150, 330}},
                {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {1, 3}});
        UniformRandom random;
        random.setFixedSeed(static_cast<std::uint64_t>(70 + e));
        ASSERT_EQ(RunCalculation(store, e, 0.95, 100, 2, random), CalculationOutcome::Done);
    }
    store.CurrentExperiment = 2;
    const QString flat = written(report(session, ',')).flat;
    // Computed after the report, from the same seed, so the report's count can be compared text
    // for text.
    const IntervalCoverage coverage =
        intervalCoverage(store, 2, firstCoverageSeed(store.LastCalculation[2].seed), 100);
    const QString second = section(flat, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("Что значит 95 %"))) << second.toStdString();
    EXPECT_TRUE(second.contains(coverageLine(coverage))) << second.toStdString();
    EXPECT_FALSE(section(flat, 1).contains(QStringLiteral("Что значит 95 %")));
}

} // namespace
} // namespace netrel
