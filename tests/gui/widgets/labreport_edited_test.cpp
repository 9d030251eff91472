#include "calc/calculation.h"
#include "calc/exactconnectivity.h"
#include "calc/uniformrandom.h"
#include "common/numbertext.h"
#include "labreportfixture.h"
#include "model/calculatednetwork.h"
#include "planedits.h"
#include "testpaths.h"
#include "widgets/explorationtext.h"

#include <functional>
#include <string>

namespace netrel {
namespace {

// Seven stations, calculated at 0,5 with 100 trials and rank 2, then the
// plan edited without a new calculation: the report shows the calculated
// network with its numbers and says that the plan has changed since.
TEST_F(LabReportTest, APlanEditedAfterTheCalculationIsReportedAsCalculated)
{
    std::vector<testing::PlanEdit> edits = testing::planEditsAfterCalculation();
    edits.push_back({"nothing", [](ExperimentStore &) {}});
    for (const testing::PlanEdit &edit : edits) {
        SCOPED_TRACE(edit.name);
        Session session;
        ExperimentStore &store = *session.store;
        store.BaseFolder = netrel::testing::dataDir();
        network(store, 1,
                {{100, 100}, {300, 80}, {500, 120}, {600, 300}, {450, 480}, {200, 450}, {80, 300}},
                {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 1}, {2, 6}});
        UniformRandom random;
        random.setFixedSeed(31);
        ASSERT_EQ(RunCalculation(store, 1, 0.5, 100, 2, random), CalculationOutcome::Done);
        const std::vector<double> calculated = exactConnectedPairs(store, 1, 2);
        edit.change(store);
        const bool changed = planChangedSinceCalculation(store, 1);

        const QString own = section(written(report(session, ',')).flat, 1);
        ASSERT_FALSE(own.isEmpty());
        // The note, once, and only when the plan changed (pdftotext may break
        // the line anywhere: compare without blanks).
        const auto squeezed = [](QString text) {
            return text.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
        };
        EXPECT_EQ(squeezed(own).count(squeezed(planChangedNote())), changed ? 1 : 0);
        // The exact value of the calculated network stands beside its results.
        EXPECT_TRUE(own.contains(fixedText(calculated[1], 4, ','))) << own.toStdString();
        // Seven stations: 42 ordered pairs, whatever the plan holds now.
        EXPECT_TRUE(own.contains(QStringLiteral("из 42 возможных"))) << own.toStdString();
        const int n = store.StationCount[1];
        if (n != 7) {
            EXPECT_FALSE(own.contains(QStringLiteral("из %1 возможных").arg(n * (n - 1))));
        }
        if (changed) {
            // Where the edit changes the exact value, the report does not show it.
            const std::vector<double> edited = exactConnectedPairs(store, 1, 2);
            if (fixedText(edited[1], 4, ',') != fixedText(calculated[1], 4, ',')) {
                EXPECT_FALSE(own.contains(fixedText(edited[1], 4, ','))) << own.toStdString();
            }
        }
    }
}

} // namespace
} // namespace netrel
