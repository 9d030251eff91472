// What the exploration window teaches beyond the numbers: where the work
// window's counts come from, what four times the trials would give, and
// what "95 %" promises.
#include "explorationfixture.h"

#include "calc/intervalcoverage.h"
#include "calc/trialreplay.h"
#include "model/calculatednetwork.h"
#include "widgets/coveragechart.h"
#include "windows/explorationcoverage.h"
#include "windows/explorationlayout.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>

namespace netrel::testing {
namespace {

using ExplorationTeaching = ExplorationFixture;

QString row(const StationMatrix &matrix, int i, int n)
{
    QStringList cells;
    for (int j = 1; j <= n; ++j)
        cells << QString::number(matrix[i][j]);
    return cells.join(QLatin1Char(' '));
}

// The chosen station's rows of the last trial are the rows of the work
// window's tables "После испытаний" and "Возведённая в ранг", and the trial
// line names the rank and the largest count.
TEST_F(ExplorationTeaching, TheSourceRowsOfTheLastTrialAreTheWorkWindowsTables)
{
    makeLabRing(1);
    calculate(QStringLiteral("9"), QStringLiteral("30"), QStringLiteral("2"));
    form8->showExploration();
    ASSERT_TRUE(form8->isVisible());
    EXPECT_TRUE(explore<QLabel>("Means")->text().contains(QStringLiteral("Щёлкните станцию")));
    for (const int source : {3, 5}) {
        form8->chooseSource(source);
        while (form8->trial() < 30)
            form8->nextTrial();
        const QString text = explore<QLabel>("Means")->text();
        EXPECT_TRUE(text.contains(QStringLiteral("«После испытаний»:\n") +
                                  row(store.TrialMatrix[1], source, 5)))
            << source << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("возведённой в ранг 2:\n") +
                                  row(store.RankMatrix[1], source, 5)))
            << source << text.toStdString();
        EXPECT_TRUE(text.contains(
            QStringLiteral("— %1: это «Кол-во связей»").arg(store.ConnectionCounts[1][2][30])))
            << text.toStdString();
        EXPECT_EQ(explore<QLabel>("TrialLine")->text(),
                  QStringLiteral("Испытание 30 из 30: связано пар в пределах ранга 2 — %1 из 20")
                      .arg(store.ConnectionCounts[1][2][30]));
        form8->rewind();
    }
}

// View 2 marks the trial view 1 shows and says what four times the trials
// would give.
TEST_F(ExplorationTeaching, TheEstimateMarksTheShownTrialAndTeachesTheWidth)
{
    makeLabRing(1);
    calculate(QStringLiteral("95"), QStringLiteral("100"), QStringLiteral("2"));
    form8->showExploration();
    waitForCount();
    QTRY_VERIFY_WITH_TIMEOUT(view("Estimate")->hasDrawing(), ExplorationPatience);
    EXPECT_TRUE(viewText("Estimate").contains(QStringLiteral("испытание 1 ")))
        << viewText("Estimate").toStdString();
    EXPECT_TRUE(viewText("Estimate").contains(QStringLiteral("при 400 испытаниях")));
    for (int k = 0; k < 6; ++k)
        form8->nextTrial();
    EXPECT_TRUE(viewText("Estimate").contains(QStringLiteral("испытание 7")));
}

// "Что значит 95 %": 100 repetitions from the seeds after the calculation's,
// counted as the core (and netrel-calc --coverage) counts them; the plan
// edited afterwards changes nothing of it.
TEST_F(ExplorationTeaching, TheCoverageViewRepeatsTheCalculationFromTheNextSeeds)
{
    makeLabRing(1);
    calculate(QStringLiteral("95"), QStringLiteral("100"), QStringLiteral("2"));
    const auto calculated = std::make_unique<ExperimentStore>(store);
    addStation(store, 1, 700, 480);
    addLink(store, 1, 6, 2);
    form8->showExploration();
    // Nothing repeated until the student opens the view.
    QTRY_VERIFY_WITH_TIMEOUT(!form8->counting(), ExplorationPatience);
    EXPECT_FALSE(form8->coverage().running());
    EXPECT_EQ(form8->coverage().result(), nullptr);
    explore<QTabWidget>("Tabs")->setCurrentIndex(4);
    EXPECT_TRUE(form8->coverage().running() || form8->coverage().result() != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!form8->coverage().running(), ExplorationPatience);
    const IntervalCoverage *shown = form8->coverage().result();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->intervals.size(), 100u);
    const IntervalCoverage expected = intervalCoverage(
        *calculated, 1, firstCoverageSeed(calculated->LastCalculation[1].seed), 100);
    EXPECT_EQ(shown->holding, expected.holding);
    EXPECT_EQ(shown->intervals, expected.intervals);
    EXPECT_TRUE(viewText("Coverage").contains(coverageLine(expected)))
        << viewText("Coverage").toStdString();

    // Stopped on the way: fewer intervals, said so.
    control<QSpinBox>(*form8, "Repetitions")->setValue(1000);
    QTest::mouseClick(explore<QPushButton>("Repeat"), Qt::LeftButton);
    QTest::mouseClick(explore<QPushButton>("StopRepeat"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!form8->coverage().running(), ExplorationPatience);
    ASSERT_NE(form8->coverage().result(), nullptr);
    EXPECT_LE(form8->coverage().result()->intervals.size(), 1000u);
    EXPECT_TRUE(explore<QPushButton>("Repeat")->isEnabled());
}

// Where the window opens beside the work window (outer rectangles).
TEST(ExplorationPlace, BesideTheWorkWindowWhereTheScreenHasRoom)
{
    const QSize size(800, 600);
    const struct
    {
        const char *name;
        QRect work;
        QRect screen;
        QPoint expected;
    } cases[] = {
        {"room on the right", {0, 0, 800, 600}, {0, 0, 1920, 1080}, {800, 0}},
        {"room on the left only", {1000, 100, 800, 600}, {0, 0, 1920, 1080}, {200, 100}},
        {"no room: offset, the work window's title in sight",
         {112, 84, 800, 600},
         {0, 0, 1024, 768},
         {152, 124}},
        {"no room and near the bottom: kept on the screen",
         {200, 300, 800, 600},
         {0, 0, 1280, 1024},
         {240, 340}},
        {"a small screen: the corner wins", {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0}},
        {"a second screen to the right", {1920, 0, 800, 600}, {1920, 0, 1920, 1080}, {2720, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(besideWindow(c.work, size, c.screen), c.expected) << c.name;
}

// Enlarged, the views grow with the window and view 1's buttons keep to its
// right edge; it never shrinks below the design's size.
TEST_F(ExplorationTeaching, TheWindowGrowsAndItsViewsWithIt)
{
    makeLabRing(1);
    calculate(QStringLiteral("95"), QStringLiteral("50"), QStringLiteral("2"));
    form8->showExploration();
    waitForCount();
    const QSize design = form8->size();
    EXPECT_EQ(form8->minimumSize(), design);
    const QRect estimate = view("Estimate")->geometry();
    const QRect next = explore<QPushButton>("NextTrial")->geometry();
    const QRect coverage = view("Coverage")->geometry();
    form8->resize(design + QSize(300, 200));
    EXPECT_EQ(view("Estimate")->size(), estimate.size() + QSize(300, 200));
    EXPECT_EQ(view("Coverage")->size(), coverage.size() + QSize(300, 200));
    EXPECT_EQ(explore<QPushButton>("NextTrial")->geometry(), next.translated(300, 0));
    EXPECT_EQ(view("TrialPlan")->width(), next.left() + 300 - 12);
    form8->resize(design);
    EXPECT_EQ(view("Estimate")->geometry(), estimate);
}

} // namespace
} // namespace netrel::testing
