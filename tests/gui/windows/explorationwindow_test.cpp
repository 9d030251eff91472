/*
 * GUI tests for the exploration window (form8), opened from the work window (form4). Each test
 * builds a network in the store, runs a calculation through the work window and opens form8 by
 * button, by action or through a direct `RunCalculation`. The tests then compare form8's labels
 * and painted view texts with figures computed on their own: `TrialReplay` from the stored seed,
 * `exactLinkImportance`, `exactPairProbabilities`, `exactConnectedPairs` and the store's
 * `Averages`. The counted views fill in later, so tests call `waitForCount` or poll with
 * `Patience` before reading them. Further cases cover refusals, records without a seed, stale
 * counts for a changed experiment, and plans edited after the calculation.
 */
#include "explorationfixture.h"

#include "calc/calculation.h"
#include "calc/exactconnectivity.h"
#include "calc/linkimportance.h"
#include "calc/pairprobabilities.h"
#include "calc/trialreplay.h"
#include "model/calculatednetwork.h"
#include "paintedtext.h"
#include "planedits.h"
#include "widgets/explorationtext.h"
#include "widgets/paintedview.h"
#include "widgets/pairmatrix.h"
#include "widgets/planfit.h"
#include "widgets/trialplan.h"
#include "windows/explorationwindow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <functional>
#include <memory>

namespace netrel::testing {
namespace {

// Timeout for the `QTRY_*` waits on timer-driven play and on the count.
constexpr int Patience = ExplorationPatience;

// Adds a fixed five-station network and a way to find form4's explore action.
class Exploration : public ExplorationFixture
{
protected:
    // Five stations in a ring with one chord: links of unequal importance.
    void makeRing(int e)
    {
        // Six links: the ring 1-2-3-4-5-1 plus the chord 2-5. Five stations give 5·4 = 20 ordered
        // pairs, the "из 20" the texts below expect.
        makeNetwork(e, {{100, 100}, {400, 80}, {600, 250}, {400, 450}, {120, 400}},
                    {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {2, 5}});
    }

    // Picks the action out of form4's actions by its Ctrl+E shortcut. It returns nullptr when none
    // matches, so a test can assert on it before using it.
    QAction *exploreAction() const
    {
        for (QAction *action : form4->actions())
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_E))
                return action;
        return nullptr;
    }
};

TEST_F(Exploration, TheWorkWindowOffersItByButtonKeyAndMenu)
{
    const QPushButton *button = work<QPushButton>("BitBtn4");
    EXPECT_TRUE(button->isVisibleTo(form4.get()));
    // Exact geometry pins the button to the free strip. The loop below checks it overlaps none of
    // the three neighbouring widgets.
    EXPECT_EQ(button->geometry(), QRect(2, 485, 127, 40));
    // In the free space between the matrix buttons and "Расcчитать".
    for (const char *other : {"GroupBox1", "BitBtn2", "Panel3"})
        EXPECT_FALSE(button->geometry().intersects(work<QWidget>(other)->geometry())) << other;
    // The same command must also sit on form4's context menu, which `ActionsContextMenu` builds
    // from the widget's actions.
    QAction *action = exploreAction();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(form4->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(action->text(), QStringLiteral("Исследование опыта…"));
}

TEST_F(Exploration, PlayingAllTrialsEndsOnTheWorkWindowsNumbers)
{
    makeRing(1);
    // The reliability is typed as "9", and the caption then shows it as 0,9: 100 trials at path
    // rank 3.
    calculate(QStringLiteral("9"), QStringLiteral("100"), QStringLiteral("3"));
    ASSERT_TRUE(store.Performed[1]);
    ASSERT_TRUE(store.LastCalculation[1].seedKnown);
    QTest::mouseClick(work<QPushButton>("BitBtn4"), Qt::LeftButton);
    ASSERT_TRUE(form8->isVisible());
    // Opening must raise no dialog for a calculated experiment.
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(explore<QLabel>("Caption")->text(),
              QStringLiteral("Опыт N1: Кгот. 0,9, испытаний 100, ранг пути 3"));

    // Replaying from the stored seed gives the calculation's trials without going through form8,
    // so its numbers can be checked independently.
    const TrialReplay replay(store, 1, store.LastCalculation[1].seed);
    QPushButton *next = explore<QPushButton>("NextTrial");
    // Steps through trials 1..100. Next is clicked only while k < 100, so the loop ends on the
    // last trial, where Next must be disabled.
    for (int k = 1; k <= 100; ++k) {
        ASSERT_EQ(form8->trial(), k);
        // The trial line counts connected pairs at the calculation's rank out of the 20 ordered
        // pairs.
        EXPECT_EQ(explore<QLabel>("TrialLine")->text(),
                  QStringLiteral("Испытание %1 из 100: связано пар в пределах ранга 3 — %2 из 20")
                      .arg(k)
                      .arg(replay.connectedPairs(k, 3)));
        // Trials 3.. keep their raw counts in the store: the replay is the
        // calculation's own trials.
        if (k >= 3) {
            // For k ≥ 3 the replay must match the stored raw counts at every rank 1..3.
            for (int r = 1; r <= 3; ++r)
                EXPECT_EQ(replay.connectedPairs(k, r), store.ConnectionCounts[1][r][k]) << k;
        }
        if (k < 100)
            QTest::mouseClick(next, Qt::LeftButton);
    }
    EXPECT_FALSE(next->isEnabled());
    const QString means = explore<QLabel>("Means")->text();
    for (int r = 1; r <= 3; ++r) {
        // Exact equality: after all trials the running mean must be the very double the
        // calculation stored.
        EXPECT_EQ(form8->runningMean(r), store.Averages[1][r].average) << r;
        // The Means label prints each rank's average with 4 decimals and a comma.
        EXPECT_TRUE(means.contains(QStringLiteral("ранг %1: %2")
                                       .arg(r)
                                       .arg(fixedText(store.Averages[1][r].average, 4, ','))))
            << means.toStdString();
    }

    // "В начало" starts again from the first trial.
    QTest::mouseClick(explore<QPushButton>("Rewind"), Qt::LeftButton);
    // After rewind only trial 1 is counted, so the rank-3 mean is that trial's pair count.
    EXPECT_EQ(form8->trial(), 1);
    EXPECT_EQ(form8->runningMean(3), replay.connectedPairs(1, 3));
    // Rewinding re-enables Next, which was disabled on the last trial.
    EXPECT_TRUE(next->isEnabled());
}

TEST_F(Exploration, PlayRunsThroughTheTrialsAndStopsAtTheLast)
{
    makeRing(1);
    calculate(QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("2"));
    exploreAction()->trigger();
    ASSERT_TRUE(form8->isVisible());
    explore<QSlider>("PaceSlider")->setValue(explore<QSlider>("PaceSlider")->maximum());
    QPushButton *play = explore<QPushButton>("Play");
    QTest::mouseClick(play, Qt::LeftButton);
    // While playing, the button reads as a pause button.
    EXPECT_EQ(play->text(), QStringLiteral("Пауза"));
    // Play advances on its own until the last of the 12 trials.
    QTRY_COMPARE_WITH_TIMEOUT(form8->trial(), 12, Patience);
    // Reaching the last trial stops play by itself and restores the start caption.
    QTRY_COMPARE_WITH_TIMEOUT(play->text(), QStringLiteral("Пуск"), Patience);
    EXPECT_EQ(form8->runningMean(2), store.Averages[1][2].average);
    // Once more from the start, paused at once.
    QTest::mouseClick(play, Qt::LeftButton);
    // Pressing Play after the end restarts from trial 1.
    EXPECT_EQ(form8->trial(), 1);
    // A second click pauses at once, leaving the button on its start caption.
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(play->text(), QStringLiteral("Пуск"));
}

TEST_F(Exploration, AClickOnAStationColoursTheOthersByHops)
{
    makeRing(1);
    calculate(QStringLiteral("95"), QStringLiteral("20"), QStringLiteral("2"));
    exploreAction()->trigger();
    PaintedView *plan = view("TrialPlan");
    ASSERT_TRUE(plan->hasDrawing());
    // Before any click, the plan's legend asks the user to click a station.
    EXPECT_TRUE(viewText("TrialPlan").contains(QStringLiteral("Щёлкните станцию")));

    // `PlanFit` over the same `trialPlanArea` maps store coordinates to view pixels. This lets the
    // click land on station 3 of experiment 1.
    const PlanFit fit(trialPlanArea(QRectF(plan->rect())));
    QTest::mouseClick(plan, Qt::LeftButton, {}, fit.station(store, 1, 3).toPoint());
    const QString legend = viewText("TrialPlan");
    EXPECT_TRUE(legend.contains(QStringLiteral("источник"))) << legend.toStdString();
    // With rank 2, the legend also names the class of stations not reached within 2 links.
    EXPECT_TRUE(legend.contains(QStringLiteral("не достигнута за 2 уч."))) << legend.toStdString();
    // A press on empty plan keeps the source.
    QTest::mouseClick(plan, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(viewText("TrialPlan").contains(QStringLiteral("источник")));
}

TEST_F(Exploration, ViewsThreeAndFourShowTheExactNumbers)
{
    makeRing(1);
    calculate(QStringLiteral("9"), QStringLiteral("200"), QStringLiteral("2"));
    exploreAction()->trigger();
    // Views 3 and 4 come from the count, so it must have arrived before their texts are read.
    waitForCount();

    // Exact importance figures for experiment 1 at rank 2, computed directly from the store.
    const ImportanceResult importance = exactLinkImportance(store, 1, 2);
    const QString links = viewText("ImportanceList");
    EXPECT_TRUE(links.contains(fixedText(importance.exact, 4, ','))) << links.toStdString();
    // One entry per link of the ring: five ring links plus the chord.
    ASSERT_EQ(importance.links.size(), 6U);
    for (const LinkImportance &link : importance.links) {
        // Each row shows three figures. Duplicate gain is printed as is, the loss is exact −
        // without, and the never-failing gain is perfect − exact.
        const QString row =
            QStringLiteral("%1–%2: дублирование +%3; без него −%4; если никогда не отказывает +%5")
                .arg(link.i)
                .arg(link.j)
                .arg(amountText(link.duplicate, 4, ','),
                     amountText(importance.exact - link.without, 4, ','),
                     amountText(link.perfect - importance.exact, 4, ','));
        EXPECT_TRUE(links.contains(row)) << row.toStdString() << "\n" << links.toStdString();
    }

    // The exact probability of each ordered station pair being connected within rank 2.
    const auto pairs = exactPairProbabilities(store, 1, 2);
    // Every pair in the form that tells them apart: p, or 1 - p when all are
    // joined nearly for sure.
    const bool cut = tellingPairForm(pairs) == PairForm::Cut;
    // The combo box index follows the chosen form: 1 for Cut, 0 otherwise.
    EXPECT_EQ(explore<QComboBox>("PairForm")->currentIndex(), cut ? 1 : 0);
    const QString matrix = viewText("Pairs");
    for (std::size_t i = 0; i < pairs.size(); ++i)
        for (std::size_t j = 0; j < pairs.size(); ++j) {
            if (i != j) {
                // In the Cut form each cell shows 1 − p through `cutText`; otherwise it shows p
                // with 3 decimals.
                EXPECT_TRUE(matrix.contains(cut ? cutText(1.0 - pairs[i][j], ',')
                                                : fixedText(pairs[i][j], 3, ',')))
                    << i << ' ' << j;
            }
        }
    // Fractions with the user's comma only.
    EXPECT_FALSE(matrix.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))));

    // View 2 ends where the calculation ended: its interval after all trials.
    ASSERT_TRUE(view("Estimate")->hasDrawing());
    // View 2's last interval must match the stored average and bounds for rank 2, each with 4
    // decimals.
    const QString estimate = viewText("Estimate");
    const RankAverage &last = store.Averages[1][2];
    EXPECT_TRUE(
        estimate.contains(QStringLiteral("среднее %1, 95 % интервал %2 – %3")
                              .arg(fixedText(last.average, 4, ','), fixedText(last.low, 4, ','),
                                   fixedText(last.high, 4, ','))))
        << estimate.toStdString();
    EXPECT_TRUE(estimate.contains(fixedText(exactConnectedPairs(store, 1, 2)[1], 4, ',')));
}

// One way of asking for exploration that form8 must refuse.
struct BadCase
{
    // Used as the instantiated test's name suffix.
    const char *name;
    // Stations added, each placed 70 px right and 40 px down from the previous one.
    int stations;
    // When set, stations are chained 1-2, 2-3, … up to the last.
    bool linked;
    // When set, the work window runs a calculation at "95", 30 trials, rank 1 before opening.
    bool calculated;
    // A fragment the single refusal message must contain.
    const char *line;
};

// Runs the refusal test once for each `BadCase`.
class ExplorationRefused : public Exploration, public ::testing::WithParamInterface<BadCase>
{};

TEST_P(ExplorationRefused, SaysWhyInOneLineAndStaysClosed)
{
    const BadCase &bad = GetParam();
    // Starts from an empty experiment 1 so only the case's stations and links exist.
    clearNetwork(store, 1);
    for (int k = 1; k <= bad.stations; ++k)
        ASSERT_TRUE(addStation(store, 1, 60 + 70 * k, 60 + 40 * k));
    if (bad.linked)
        for (int k = 2; k <= bad.stations; ++k)
            addLink(store, 1, k - 1, k);
    if (bad.calculated)
        calculate(QStringLiteral("95"), QStringLiteral("30"), QStringLiteral("1"));
    // Clears dialog records from setup, so only what the action raises is checked.
    dialogs.clear();

    exploreAction()->trigger();
    EXPECT_FALSE(form8->isVisible());
    // Exactly one informational message, no error, and form8 stays hidden.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().contains(QString::fromUtf8(bad.line)))
        << messages().front().toStdString();
    EXPECT_TRUE(errors().isEmpty());
}

// One case is not yet calculated; the other three are calculated but have one station, no
// stations, or ten unlinked stations.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExplorationRefused,
    ::testing::Values(BadCase{"NotCalculated", 4, true, false, "ещё не рассчитан"},
                      BadCase{"OneStation", 1, false, true, "одна станция"},
                      BadCase{"NoStations", 0, false, true, "нет станций"},
                      BadCase{"TenStationsNoLinks", 10, false, true, "нет ни одного участка"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Exploration, RankBeyondTheStationsGetsANoteAndEveryViewDraws)
{
    // Three stations in a path 1-2-3.
    makeNetwork(1, {{100, 100}, {300, 100}, {200, 300}}, {{1, 2}, {2, 3}});
    // A rank the work window would lower, as an opened work may hold it.
    RunCalculation(store, 1, 0.9, 40, 5, form4->random());
    exploreAction()->trigger();
    ASSERT_TRUE(form8->isVisible());
    EXPECT_TRUE(explore<QLabel>("Note")->text().contains(QStringLiteral("Ранг пути 5 больше")));
    waitForCount();
    // Each of the four views must still draw despite the note; the message is printed if one does
    // not.
    for (const char *name : {"TrialPlan", "Estimate", "Importance", "Pairs"})
        EXPECT_TRUE(view(name)->hasDrawing()) << name << view(name)->message().toStdString();
}

TEST_F(Exploration, AnOldFileSaysTheTrialsWereNotRecorded)
{
    makeRing(1);
    calculate(QStringLiteral("95"), QStringLiteral("50"), QStringLiteral("2"));
    // Clearing `seedKnown` makes the trials unreplayable. Stepping, play and the trial-based views
    // go dark, while the exact pair view still draws.
    store.LastCalculation[1].seedKnown = false;
    exploreAction()->trigger();
    ASSERT_TRUE(form8->isVisible());
    EXPECT_TRUE(view("TrialPlan")->message().contains(QStringLiteral("не записаны")));
    EXPECT_FALSE(explore<QPushButton>("NextTrial")->isEnabled());
    EXPECT_FALSE(explore<QPushButton>("Play")->isEnabled());
    waitForCount();
    EXPECT_TRUE(view("Estimate")->message().contains(QStringLiteral("не записаны")));
    EXPECT_TRUE(view("Pairs")->hasDrawing());
}

TEST_F(Exploration, WhileCountingTheViewsSaySo)
{
    makeRing(1);
    calculate(QStringLiteral("95"), QStringLiteral("50"), QStringLiteral("2"));
    exploreAction()->trigger();
    // Nothing has run the event loop yet: the count cannot have arrived.
    EXPECT_TRUE(form8->counting());
    for (const char *name : {"Estimate", "Importance", "Pairs"})
        EXPECT_EQ(view(name)->message(), QStringLiteral("Считается…")) << name;
    waitForCount();
}

TEST_F(Exploration, ACountForAChangedExperimentIsDropped)
{
    makeRing(1);
    calculate(QStringLiteral("95"), QStringLiteral("50"), QStringLiteral("2"));
    // A three-station path in experiment 2, calculated at "7" so its exact figures differ from the
    // ring's.
    makeNetwork(2, {{100, 100}, {400, 100}, {400, 400}}, {{1, 2}, {2, 3}});
    select(QStringLiteral("Опыт N2"));
    calculate(QStringLiteral("7"), QStringLiteral("50"), QStringLiteral("2"));
    select(QStringLiteral("Опыт N1"));

    exploreAction()->trigger();
    ASSERT_TRUE(form8->counting());
    // The store moves on before the count of experiment 1 is back.
    store.CurrentExperiment = 2;
    QTRY_VERIFY_WITH_TIMEOUT(form8->droppedResults() >= 1, Patience);
    waitForCount();
    // After the drop, form8 shows experiment 2 and counts it, so only experiment 2's exact value
    // may appear.
    EXPECT_TRUE(explore<QLabel>("Caption")->text().startsWith(QStringLiteral("Опыт N2")));
    const double exact2 = exactLinkImportance(store, 2, 2).exact;
    const double exact1 = exactLinkImportance(store, 1, 2).exact;
    const QString links = viewText("ImportanceList");
    EXPECT_TRUE(links.contains(QStringLiteral("(ранг 2): ") + fixedText(exact2, 4, ',')))
        << links.toStdString();
    EXPECT_FALSE(links.contains(QStringLiteral("(ранг 2): ") + fixedText(exact1, 4, ',')));
}

TEST_F(Exploration, ChoosingAnotherExperimentInTheWorkWindowFollows)
{
    makeRing(1);
    calculate(QStringLiteral("95"), QStringLiteral("50"), QStringLiteral("2"));
    exploreAction()->trigger();
    ASSERT_TRUE(form8->isVisible());
    // Experiment 2 is not calculated: the shown window says so in its views.
    select(QStringLiteral("Опыт N2"));
    EXPECT_FALSE(form8->counting());
    for (const char *name : {"TrialPlan", "Estimate", "Importance", "Pairs"})
        EXPECT_TRUE(view(name)->message().contains(QStringLiteral("ещё не рассчитан"))) << name;
    // Back to experiment 1: counted again, the late first count dropped.
    select(QStringLiteral("Опыт N1"));
    waitForCount();
    EXPECT_TRUE(view("Pairs")->hasDrawing());
    EXPECT_EQ(form8->trial(), 1);
}

// A plan edited after the calculation: every view keeps the calculated
// network and its trials, and says in one line that the plan has changed.
TEST_F(Exploration, APlanEditedAfterTheCalculationIsNotMixedWithIt)
{
    // Each edit is applied to a freshly calculated ring; the trace names the failing edit.
    for (const PlanEdit &edit : planEditsAfterCalculation()) {
        SCOPED_TRACE(edit.name);
        // Hiding form8 makes each round open it again through the action.
        form8->hide();
        makeRing(1);
        calculate(QStringLiteral("5"), QStringLiteral("100"), QStringLiteral("2"));
        // A copy of the store taken before the edit keeps the calculated network for computing
        // expected values.
        const auto calculated = std::make_unique<ExperimentStore>(store);
        edit.change(store);
        // Precondition: the store must detect the edit as newer than the calculation.
        ASSERT_TRUE(planChangedSinceCalculation(store, 1));

        exploreAction()->trigger();
        ASSERT_TRUE(form8->isVisible());
        EXPECT_EQ(explore<QLabel>("Note")->text(), planChangedNote());
        // The calculation's own trials: trials 3.. are in the store as counted,
        // and all of them end on the work window's average.
        const TrialReplay replay(*calculated, 1, calculated->LastCalculation[1].seed);
        for (int k = 3; k <= 100; ++k)
            EXPECT_EQ(replay.connectedPairs(k, 2), store.ConnectionCounts[1][2][k]) << k;
        // Steps to the last trial; the mean must then equal the stored average.
        while (form8->trial() < 100)
            QTest::mouseClick(explore<QPushButton>("NextTrial"), Qt::LeftButton);
        EXPECT_EQ(form8->runningMean(2), store.Averages[1][2].average);

        waitForCount();
        // Five stations: 20 ordered pairs, the exact value of the calculated ring.
        const double exact = exactLinkImportance(*calculated, 1, 2).exact;
        EXPECT_TRUE(viewText("ImportanceList")
                        .contains(QStringLiteral("(ранг 2): ") + fixedText(exact, 4, ',')))
            << viewText("ImportanceList").toStdString();
        // The estimate counts pairs of the calculated five stations, 20 in all.
        EXPECT_TRUE(viewText("Estimate").contains(QStringLiteral("из 20 возможных")))
            << viewText("Estimate").toStdString();
        EXPECT_TRUE(view("TrialPlan")->hasDrawing());

        // Calculated again: the new plan, and no note.
        calculate(QStringLiteral("5"), QStringLiteral("100"), QStringLiteral("2"));
        EXPECT_TRUE(explore<QLabel>("Note")->text().isEmpty());
        waitForCount();
        const double recalculated = exactLinkImportance(store, 1, 2).exact;
        EXPECT_TRUE(viewText("ImportanceList")
                        .contains(QStringLiteral("(ранг 2): ") + fixedText(recalculated, 4, ',')));
    }
}

// The ring in the first and in the last experiment, calculated alike: views
// 3 and 4 give the same exact figures for both.
TEST_F(Exploration, TheLastExperimentShowsTheExactNumbersLikeTheFirst)
{
    makeRing(1);
    // The same ring in the last experiment exercises the far end of the experiment range.
    makeRing(ExperimentCount);
    QStringList importanceTexts;
    QStringList pairTexts;
    // Each experiment is selected, calculated alike and explored, and its two texts are kept.
    for (const int e : {1, ExperimentCount}) {
        SCOPED_TRACE(e);
        select(QStringLiteral("Опыт N%1").arg(e));
        ASSERT_EQ(store.CurrentExperiment, e);
        calculate(QStringLiteral("9"), QStringLiteral("60"), QStringLiteral("2"));
        ASSERT_TRUE(store.Performed[e]);
        exploreAction()->trigger();
        ASSERT_TRUE(form8->isVisible());
        // Polls until the count is done before reading the views.
        QTRY_VERIFY_WITH_TIMEOUT(!form8->counting(), Patience);
        for (const char *name : {"Importance", "Pairs"})
            ASSERT_TRUE(view(name)->hasDrawing()) << name << view(name)->message().toStdString();
        importanceTexts << viewText("ImportanceList");
        pairTexts << viewText("Pairs");
    }
    // Expected figures from experiment 1 alone are checked against both experiments' texts.
    const ImportanceResult importance = exactLinkImportance(store, 1, 2);
    ASSERT_EQ(importance.links.size(), 6U);
    for (const QString &links : importanceTexts) {
        EXPECT_TRUE(links.contains(fixedText(importance.exact, 4, ','))) << links.toStdString();
        for (const LinkImportance &link : importance.links)
            EXPECT_TRUE(
                links.contains(QStringLiteral("%1–%2: дублирование +%3; без него −%4")
                                   .arg(link.i)
                                   .arg(link.j)
                                   .arg(amountText(link.duplicate, 4, ','),
                                        amountText(importance.exact - link.without, 4, ','))))
                << links.toStdString();
    }
    // Identical rings calculated alike must give identical pair texts.
    EXPECT_EQ(pairTexts.front(), pairTexts.back());
}

} // namespace
} // namespace netrel::testing
