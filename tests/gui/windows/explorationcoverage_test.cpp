// "Что значит 95 %" over the life of the window: one run per calculation,
// only the newest run's result, up to 1000 repetitions.
#include "explorationfixture.h"

#include "calc/intervalcoverage.h"
#include "windows/explorationcoverage.h"

#include <QSpinBox>
#include <QTabWidget>

namespace netrel::testing {
namespace {

class CoverageRuns : public ExplorationFixture
{
protected:
    void SetUp() override
    {
        ExplorationFixture::SetUp();
        makeLabRing(1);
        calculate(QStringLiteral("9"), QStringLiteral("100"), QStringLiteral("2"));
        form8->showExploration();
        explore<QTabWidget>("Tabs")->setCurrentIndex(4);
        QTRY_VERIFY_WITH_TIMEOUT(!form8->coverage().running(), ExplorationPatience);
        ASSERT_NE(form8->coverage().result(), nullptr);
    }

    std::uint64_t shownFirstSeed() const { return form8->coverage().result()->firstSeed; }
};

// Looking at the view again repeats nothing: the result stays the one shown.
TEST_F(CoverageRuns, ShowingTheViewAgainRepeatsNothing)
{
    const IntervalCoverage *shown = form8->coverage().result();
    explore<QTabWidget>("Tabs")->setCurrentIndex(0);
    explore<QTabWidget>("Tabs")->setCurrentIndex(4);
    EXPECT_FALSE(form8->coverage().running());
    EXPECT_EQ(form8->coverage().result(), shown);
}

// A calculation while the view is shown starts a run for it at once, and a
// run it replaced is never shown, even when it ends after the new one began.
TEST_F(CoverageRuns, ANewCalculationRunsAtOnceAndTheReplacedRunIsDropped)
{
    ASSERT_EQ(shownFirstSeed(), firstCoverageSeed(store.LastCalculation[1].seed));
    auto *repetitions = explore<QSpinBox>("Repetitions");
    repetitions->setValue(1000);
    EXPECT_EQ(repetitions->value(), 1000);
    calculate(QStringLiteral("95"), QStringLiteral("20"), QStringLiteral("2"));
    ASSERT_TRUE(form8->coverage().running());
    // Replaced while it runs by a longer one.
    calculate(QStringLiteral("5"), QStringLiteral("500"), QStringLiteral("2"));
    const std::uint64_t newest = firstCoverageSeed(store.LastCalculation[1].seed);
    ASSERT_TRUE(form8->coverage().running());
    QTRY_VERIFY_WITH_TIMEOUT(!form8->coverage().running(), ExplorationPatience);
    ASSERT_NE(form8->coverage().result(), nullptr);
    EXPECT_EQ(shownFirstSeed(), newest);
    EXPECT_EQ(form8->coverage().result()->intervals.size(), 1000u);
}

} // namespace
} // namespace netrel::testing
