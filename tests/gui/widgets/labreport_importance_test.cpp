#include "bruteforcefigures.h"
#include "calc/calculation.h"
#include "calc/linkimportance.h"
#include "calc/uniformrandom.h"
#include "labreportfixture.h"
#include "testpaths.h"
#include "widgets/importanceplan.h"
#include "widgets/pairmatrix.h"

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

// Four stations in a ring, calculated at 0,95 with rank 2.
struct Ring
{
    const char *name;
    std::vector<std::pair<int, int>> stations;
    // The link orbits of the layout's symmetry: links that are equal by it.
    std::vector<QStringList> orbits;
};

const Ring Rings[] = {
    // A rectangle: its mirrors take 1–2 to 3–4 and 1–4 to 2–3, and its
    // pairs 1–2 to 3–4, 1–4 to 2–3, 1–3 to 2–4.
    {"rectangle",
     {{100, 100}, {600, 100}, {600, 400}, {100, 400}},
     {{QStringLiteral("1–2"), QStringLiteral("3–4")},
      {QStringLiteral("1–4"), QStringLiteral("2–3")},
      {QStringLiteral("1–3"), QStringLiteral("2–4")}}},
    // No symmetry, 1–2 the longest by far.
    {"lopsided", {{100, 100}, {700, 100}, {600, 400}, {150, 350}}, {}},
};

// The report names equal links and pairs together, a single one alone.
TEST_F(LabReportTest, EqualLinksAndPairsAreNamedTogether)
{
    for (const Ring &ring : Rings) {
        SCOPED_TRACE(ring.name);
        Session session;
        ExperimentStore &store = *session.store;
        store.BaseFolder = netrel::testing::dataDir();
        for (auto [x, y] : ring.stations)
            ASSERT_TRUE(addStation(store, 1, x, y));
        for (auto [i, j] : {std::pair{1, 2}, {2, 3}, {3, 4}, {1, 4}})
            addLink(store, 1, i, j);
        UniformRandom random;
        random.setFixedSeed(8);
        ASSERT_EQ(RunCalculation(store, 1, 0.95, 100, 2, random), CalculationOutcome::Done);

        const testing::ExpectedLeaders leaders = testing::expectedLeaders(store, 1, 2);
        ASSERT_TRUE(leaders.clear);
        const bool symmetric = !ring.orbits.empty();
        // The symmetric ring's leaders are a whole orbit; the other's are one.
        const auto isOrbit = [&](const QStringList &names) {
            return std::find(ring.orbits.begin(), ring.orbits.end(), names) != ring.orbits.end();
        };
        EXPECT_EQ(isOrbit(leaders.links), symmetric)
            << leaders.links.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(isOrbit(leaders.pairs), symmetric)
            << leaders.pairs.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(leaders.links.size(), symmetric ? 2 : 1);
        EXPECT_EQ(leaders.pairs.size(), symmetric ? 2 : 1);

        const auto squeezed = [](QString text) { return text.remove(QLatin1Char(' ')); };
        const QString own = squeezed(section(written(report(session, ',')).flat, 1));
        ASSERT_TRUE(own.contains(squeezed(QStringLiteral("Вероятности разрыва пар станций"))));
        EXPECT_TRUE(own.contains(squeezed(testing::linkSentence(leaders.links))))
            << own.toStdString();
        EXPECT_TRUE(
            own.contains(squeezed(testing::pairSentence(leaders.pairs, cutText(leaders.cut, ',')))))
            << own.toStdString();
    }
}

} // namespace
} // namespace netrel
