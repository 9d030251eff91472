#include "calc/calculation.h"
#include "calc/linkimportance.h"
#include "calc/uniformrandom.h"
#include "labreportfixture.h"
#include "testpaths.h"
#include "widgets/importanceplan.h"

namespace netrel {
namespace {

// However many links, the report lists every one of them below the plan, in
// the order of the gain from duplicating.
TEST_F(LabReportTest, TheImportanceListOfAFullMeshIsWholeInTheReport)
{
    Session session;
    ExperimentStore &store = *session.store;
    store.BaseFolder = netrel::testing::dataDir();
    for (int k = 0; k < MaxStations; ++k)
        ASSERT_TRUE(addStation(store, 1, 60 + 60 * k, 40 + 40 * (k % 5) + 10 * k));
    for (int i = 1; i <= MaxStations; ++i)
        for (int j = i + 1; j <= MaxStations; ++j)
            addLink(store, 1, i, j);
    UniformRandom random;
    random.setFixedSeed(5);
    ASSERT_EQ(RunCalculation(store, 1, 0.5, 100, 1, random), CalculationOutcome::Done);

    const QString own = section(written(report(session, ',')).flat, 1);
    const std::vector<ImportanceRow> rows =
        importanceRanking(exactLinkImportance(store, 1, 1), ImportanceOrder::Duplicate);
    ASSERT_EQ(rows.size(), 45U);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const QString row = QStringLiteral("%1. ").arg(k + 1) + importanceRowText(rows[k], ',');
        EXPECT_TRUE(own.contains(row)) << row.toStdString();
    }
    EXPECT_FALSE(own.contains(QStringLiteral("и ещё")));
}

} // namespace
} // namespace netrel
