// The exploration window's choices over its exact views: the importance
// list's order, the link marked for duplicating and the pairs' cut form.
#include "bruteforcefigures.h"
#include "explorationfixture.h"

#include "calc/linkimportance.h"
#include "calc/pairprobabilities.h"
#include "paintedtext.h"
#include "widgets/importanceplan.h"
#include "widgets/paintedview.h"
#include "widgets/pairmatrix.h"
#include "windows/explorationwindow.h"

#include <QAction>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <memory>

namespace netrel::testing {
namespace {

// Every QTRY wait in these tests is bounded by this, the fixture's 60000 ms.
constexpr int Patience = ExplorationPatience;

// Tests of the exploration window's choice boxes. Each one reads what a painted view draws through
// paintedTexts, at the view's current size, and compares it with exact figures computed from the
// store.
class ExplorationChoice : public ExplorationFixture
{
protected:
    // Experiment 1 becomes the lab's ring of five stations with the chord 1-3.
    void makeRing() { makeLabRing(1); }

    // This non-template explore hides the fixture's explore<T>, so the helpers below call
    // control<T> directly.
    void explore(const QString &coefficient, const QString &rank)
    {
        // Runs with the given coefficient and rank and the value "100". Both waits are needed
        // before anything is read, because counting runs in the background and the Importance view
        // only draws once it ends.
        calculate(coefficient, QStringLiteral("100"), rank);
        // Shows the exploration window for the finished calculation.
        form8->showExploration();
        QTRY_VERIFY_WITH_TIMEOUT(!form8->counting(), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(view("Importance")->hasDrawing(), Patience);
    }

    // The box is looked up by its object name every time it is needed.
    QComboBox *box(const char *name) const { return control<QComboBox>(*form8, name); }

    // Unlike the fixture's viewText, the painted strings are kept apart, so callers can test for
    // one exact line.
    QStringList texts(const char *name) const
    {
        // The view is read at its present size, so wrapping follows its geometry.
        const PaintedView *v = view(name);
        return paintedTexts(v->paintFunction(), QSizeF(v->size()));
    }

    // The list's first row, "1. i–j: ...".
    QString leadRow() const
    {
        // Returns the first painted line that begins with "1. ". If there is none it returns an
        // empty string, so the startsWith checks fail and print that empty row.
        for (const QString &text : texts("ImportanceList"))
            if (text.startsWith(QStringLiteral("1. ")))
                return text;
        return {};
    }
};

// The list offers two orders, by duplication gain and by loss on failure. Switching between them
// changes the lead row, while the plan's mark stays on the best link to duplicate.
TEST_F(ExplorationChoice, TheOrderListPutsTheLinkBestDuplicatedOrLostMostFirst)
{
    // Same lab ring as the other ring tests.
    makeRing();
    explore(QStringLiteral("9"), QStringLiteral("2"));
    // Opens on the order that answers "which link to duplicate".
    ASSERT_EQ(box("Order")->count(), 2);
    // Index 0 is the duplication order and is the box's default.
    EXPECT_EQ(box("Order")->currentText(), QStringLiteral("по выигрышу от дублирования"));
    // On the lab ring at coefficient 9 and rank 2, 3–4 leads the duplication order.
    EXPECT_TRUE(leadRow().startsWith(QStringLiteral("1. 3–4: "))) << leadRow().toStdString();

    // Index 1 is the loss order, and here its lead is 1–5.
    box("Order")->setCurrentIndex(1);
    EXPECT_EQ(box("Order")->currentText(), QStringLiteral("по потере при отказе"));
    // Checked after the switch, so a stale list would fail.
    EXPECT_TRUE(leadRow().startsWith(QStringLiteral("1. 1–5: "))) << leadRow().toStdString();
    // The plan marks the link best duplicated whichever order the list has.
    EXPECT_TRUE(texts("Importance").contains(QStringLiteral("3–4: его выгоднее всего дублировать")))
        << texts("Importance").join(QLatin1Char('|')).toStdString();

    // Both orders as the exact figures have them, every row written.
    const ImportanceResult importance = exactLinkImportance(store, 1, 2);
    // Index 0 maps to Duplicate and 1 to Loss. This mapping must match the box's item order.
    for (const int index : {0, 1}) {
        box("Order")->setCurrentIndex(index);
        // Mirrors the box index so the exact ranking compared is the one shown.
        const ImportanceOrder order =
            index == 0 ? ImportanceOrder::Duplicate : ImportanceOrder::Loss;
        // The reference ranking comes from the exact importance figures for experiment 1 at rank
        // 2.
        const std::vector<ImportanceRow> rows = importanceRanking(importance, order);
        // Wrapped rows come line by line.
        const QString written = texts("ImportanceList").join(QLatin1Char(' '));
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // Rows are numbered from 1 and written with the comma as decimal separator.
            const QString row = QStringLiteral("%1. ").arg(k + 1) + importanceRowText(rows[k], ',');
            EXPECT_TRUE(written.contains(row)) << row.toStdString();
        }
        // Ties are allowed: each row's ordered value must be no greater than the one before it.
        for (std::size_t k = 1; k < rows.size(); ++k)
            EXPECT_GE(orderedValue(rows[k - 1], order), orderedValue(rows[k], order));
    }
}

// A complete mesh of ten stations, which the test's name calls sure links, must write zero for
// every figure, never "−0,0", and name no link as the best to duplicate.
TEST_F(ExplorationChoice, AFullMeshOfSureLinksShowsZerosAndMarksNothing)
{
    // The station positions are built first and then added in order.
    QList<QPoint> stations;
    // The stations lie on a diagonal from (60, 40) to (690, 445), in steps of 70 and 45.
    for (int k = 0; k < 10; ++k)
        stations.push_back(QPoint(60 + 70 * k, 40 + 45 * k));
    // The experiment is emptied before the mesh is built.
    clearNetwork(store, 1);
    // Stations are numbered 1 to 10 in the order they are added.
    for (const QPoint &p : stations)
        ASSERT_TRUE(addStation(store, 1, p.x(), p.y()));
    // Each pair i < j gets one link: 10·9/2 = 45 links.
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 10; ++j)
            addLink(store, 1, i, j);
    // Coefficient "99999" and rank 2.
    explore(QStringLiteral("99999"), QStringLiteral("2"));

    // Exact importance figures for the mesh at rank 2.
    const ImportanceResult importance = exactLinkImportance(store, 1, 2);
    // The 45 links counted above.
    ASSERT_EQ(importance.links.size(), 45U);
    // Checked in both orders.
    for (const ImportanceOrder order : {ImportanceOrder::Duplicate, ImportanceOrder::Loss})
        EXPECT_FALSE(leadStandsOut(importanceRanking(importance, order), order));
    // Both positions of the Order box are checked.
    for (const int index : {0, 1}) {
        box("Order")->setCurrentIndex(index);
        // The plan and the list are searched together, since the sentence may appear in either.
        const QString all = (texts("Importance") + texts("ImportanceList")).join(QLatin1Char(' '));
        EXPECT_TRUE(all.contains(
            QStringLiteral("1–2: дублирование 0; без него 0; если никогда не отказывает 0")))
            << all.toStdString();
        // A negative zero would mean the rounding kept a sign.
        EXPECT_FALSE(all.contains(QStringLiteral("−0,0"))) << all.toStdString();
        // The mark only appears when a leading link stands out.
        EXPECT_FALSE(all.contains(QStringLiteral("выгоднее всего"))) << all.toStdString();
    }
}

// Complete mesh again, now read as a scrolled list.
TEST_F(ExplorationChoice, ALongListScrollsWithEveryLinkInIt)
{
    // Same ten-station diagonal as above.
    clearNetwork(store, 1);
    for (int k = 0; k < 10; ++k)
        ASSERT_TRUE(addStation(store, 1, 60 + 70 * k, 40 + 45 * k));
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 10; ++j)
            addLink(store, 1, i, j);
    // Coefficient "5" and rank 1.
    explore(QStringLiteral("5"), QStringLiteral("1"));
    // The checks that follow read tab 2's scroll area.
    control<QTabWidget>(*form8, "Tabs")->setCurrentIndex(2);

    // At the window's smallest size the 45 rows run far below the view.
    auto *scroll = control<QScrollArea>(*form8, "ImportanceScroll");
    // Retried because layout may settle after the tab switch.
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // The list view is more than twice the height of the viewport, so it really scrolls.
    EXPECT_GT(view("ImportanceList")->height(), 2 * scroll->viewport()->height());
    const QString all = texts("ImportanceList").join(QLatin1Char(' '));
    // All 45 rows are written and the list is not cut short with "и ещё".
    EXPECT_TRUE(all.contains(QStringLiteral("45. "))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("и ещё"))) << all.toStdString();

    // Scrolled to the end, the last row is in sight.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    // After scrolling to the maximum, the view's origin lies above the viewport. Its top plus its
    // height must then land exactly on the viewport's bottom edge.
    const int bottom = view("ImportanceList")->mapTo(scroll->viewport(), QPoint(0, 0)).y() +
                       view("ImportanceList")->height();
    // Equality means the last row ends flush with the viewport's bottom.
    EXPECT_EQ(bottom, scroll->viewport()->height());
}

// At 95 on the lab ring the cut form, with its powers of ten and colours, separates pairs that
// would all read alike as p.
TEST_F(ExplorationChoice, AtNinetyFivePercentTheCutFormTellsThePairsApart)
{
    // Same lab ring as the other ring tests.
    makeRing();
    // Coefficient "95" and rank 2.
    explore(QStringLiteral("95"), QStringLiteral("2"));
    // Exact probability of each station pair being joined.
    const auto pairs = exactPairProbabilities(store, 1, 2);
    // The exact figures themselves choose the cut form.
    EXPECT_EQ(tellingPairForm(pairs), PairForm::Cut);
    // Index 0 is the joined form p and index 1 is the cut form.
    ASSERT_EQ(box("PairForm")->count(), 2);
    // Opens on the form that tells the pairs apart.
    EXPECT_EQ(box("PairForm")->currentIndex(), 1);

    // Two pairs whose chances of being cut are ten times apart or more.
    double rare = 1.0;
    // The chance of a cut is 1 − p. The starting values 1 and 0 let the min and max scan over
    // every off-diagonal entry.
    double often = 0.0;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        for (std::size_t j = 0; j < pairs.size(); ++j)
            if (i != j) {
                rare = std::min(rare, 1.0 - pairs[i][j]);
                often = std::max(often, 1.0 - pairs[i][j]);
            }
    // This guards the division on the next line.
    ASSERT_GT(rare, 0.0);
    ASSERT_GE(often / rare, 10.0);

    // The cut text is captured first, so that switching away and back can be checked for identical
    // output.
    const QStringList cut = texts("Pairs");
    box("PairForm")->setCurrentIndex(0);
    const QStringList joined = texts("Pairs");
    box("PairForm")->setCurrentIndex(1);
    EXPECT_EQ(texts("Pairs"), cut);
    EXPECT_NE(joined, cut);
    // The rare and often values are formatted as the Pairs view would write them.
    const QString rareText = cutText(rare, ',');
    const QString oftenText = cutText(often, ',');
    EXPECT_NE(rareText, oftenText);
    // The rare value is small enough to be written with a power of ten.
    EXPECT_TRUE(rareText.contains(QStringLiteral("·10⁻"))) << rareText.toStdString();
    EXPECT_TRUE(cut.contains(rareText)) << cut.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(cut.contains(oftenText)) << cut.join(QLatin1Char('|')).toStdString();
    // The rarer cut gets a hue more than 0.05 higher.
    EXPECT_GT(cutColour(rare).hueF() - cutColour(often).hueF(), 0.05f);
    // As p, both read alike.
    EXPECT_FALSE(joined.contains(rareText));

    // Switching back restores the joined text exactly.
    box("PairForm")->setCurrentIndex(0);
    EXPECT_EQ(texts("Pairs"), joined);
}

// Until the student picks a form, each calculation sets the box to the form the figures favour.
// After the pick, a new calculation keeps it.
TEST_F(ExplorationChoice, ThePairFormFollowsTheCalculationUntilTheStudentChooses)
{
    // Same lab ring as the other ring tests.
    makeRing();
    explore(QStringLiteral("5"), QStringLiteral("2"));
    // At coefficient 5 the exact figures favour the joined form, and the box follows them.
    ASSERT_EQ(tellingPairForm(exactPairProbabilities(store, 1, 2)), PairForm::Joined);
    EXPECT_EQ(box("PairForm")->currentIndex(), 0);
    // A new calculation at 95 moves the box to the cut form.
    explore(QStringLiteral("95"), QStringLiteral("2"));
    EXPECT_EQ(box("PairForm")->currentIndex(), 1);

    // The student picks p with the keyboard; a new calculation keeps it.
    box("PairForm")->setFocus();
    // Up moves the box from 1 to 0. A keyboard change counts as the student's choice.
    QTest::keyClick(box("PairForm"), Qt::Key_Up);
    // Index 0 is the joined form.
    ASSERT_EQ(box("PairForm")->currentIndex(), 0);
    // Another calculation at 99 must not override the choice.
    explore(QStringLiteral("99"), QStringLiteral("2"));
    EXPECT_EQ(box("PairForm")->currentIndex(), 0);
    // The pairs are then still shown as p, with "1,000" among them.
    EXPECT_TRUE(texts("Pairs").contains(QStringLiteral("1,000")));
}

// A rectangle ring, whose mirrors make 1–2 and 3–4 equal, names them
// together on the plan and over the pairs; a lopsided ring names its one
// longest link alone.
TEST_F(ExplorationChoice, EqualLinksAndPairsAreNamedTogether)
{
    // Each case gives the station positions and how many links and pairs must lead together.
    const struct
    {
        const char *name;
        std::initializer_list<QPoint> stations;
        std::size_t leaders;
    } rings[] = {
        {"rectangle", {{100, 100}, {600, 100}, {600, 400}, {100, 400}}, 2},
        {"lopsided", {{100, 100}, {700, 100}, {600, 400}, {150, 350}}, 1},
    };
    // Each ring rebuilds experiment 1 and repeats the checks.
    for (const auto &ring : rings) {
        // Labels failures with the ring's name.
        SCOPED_TRACE(ring.name);
        // Both shapes use the four-link cycle 1-2-3-4-1.
        makeNetwork(1, ring.stations, {{1, 2}, {2, 3}, {3, 4}, {1, 4}});
        // Coefficient "95" and rank 2.
        explore(QStringLiteral("95"), QStringLiteral("2"));
        // The exact leaders come from the store at rank 2.
        const ExpectedLeaders leaders = expectedLeaders(store, 1, 2);
        // The checks below rely on leaders.clear being true.
        ASSERT_TRUE(leaders.clear);
        // Both the link leaders and the pair leaders must number ring.leaders.
        ASSERT_EQ(static_cast<std::size_t>(leaders.links.size()), ring.leaders);
        ASSERT_EQ(static_cast<std::size_t>(leaders.pairs.size()), ring.leaders);
        // Equal by the mirror that swaps 1 with 4 and 2 with 3.
        if (ring.leaders == 2) {
            // Either pair of opposite sides is accepted.
            EXPECT_TRUE(
                leaders.links == QStringList({QStringLiteral("1–2"), QStringLiteral("3–4")}) ||
                leaders.links == QStringList({QStringLiteral("1–4"), QStringLiteral("2–3")}))
                << leaders.links.join(QLatin1Char(',')).toStdString();
        }

        // The plan names every leading link in one sentence.
        EXPECT_TRUE(texts("Importance").contains(linkSentence(leaders.links)))
            << texts("Importance").join(QLatin1Char('|')).toStdString();
        // The cut form, index 1, is asserted before the pairs' sentence is read.
        ASSERT_EQ(box("PairForm")->currentIndex(), 1);
        // Blanks are stripped from both sides, so spacing and wrapping cannot decide the match.
        const auto squeezed = [](QString text) { return text.remove(QLatin1Char(' ')); };
        // The painted pieces are joined with nothing between them before the blanks are stripped.
        const QString pairs = squeezed(texts("Pairs").join(QString()));
        EXPECT_TRUE(
            pairs.contains(squeezed(pairSentence(leaders.pairs, cutText(leaders.cut, ',')))))
            << pairs.toStdString();
        // The list puts the leaders first, in station order.
        const QString list = texts("ImportanceList").join(QLatin1Char('|'));
        // Rows 1..k must be exactly the leaders, in the order expectedLeaders gives.
        for (qsizetype k = 0; k < leaders.links.size(); ++k)
            EXPECT_TRUE(list.contains(QStringLiteral("%1. %2: ").arg(k + 1).arg(leaders.links[k])))
                << list.toStdString();
    }
}

} // namespace
} // namespace netrel::testing
