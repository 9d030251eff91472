// The exploration window's painted views in words: every view has a name,
// a role and a description that holds the numbers it draws, computed here
// from the store by the core's own functions. A view without a check here
// fails, so that no new view goes without its text.
#include "explorationfixture.h"

#include "calc/exactconnectivity.h"
#include "calc/intervalcoverage.h"
#include "calc/linkimportance.h"
#include "calc/pairprobabilities.h"
#include "calc/trialreplay.h"
#include "widgets/explorationtext.h"
#include "widgets/pairmatrix.h"
#include "windows/explorationcoverage.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QTabWidget>
#include <functional>
#include <map>

namespace netrel::testing {
namespace {

// Adds a lookup of Qt's accessibility interface to the exploration fixture.
class ExplorationReading : public ExplorationFixture
{
protected:
    // The result is checked for null before use in the first test.
    static QAccessibleInterface *reader(QWidget *widget)
    {
        // Qt's own accessibility interface for the widget.
        return QAccessible::queryAccessibleInterface(widget);
    }
};

// Each painted view must report a set role, a non-empty name and Tab focus. Its description must
// use comma decimals and no superscripts, and must hold figures recomputed here by the core.
TEST_F(ExplorationReading, EveryViewIsNamedAndReadsTheNumbersItDraws)
{
    // Same lab ring as in the other test files.
    makeLabRing(1);
    // Coefficient "9", value "100" and rank "2".
    calculate(QStringLiteral("9"), QStringLiteral("100"), QStringLiteral("2"));
    // The window is shown after the calculation.
    form8->showExploration();
    // Waits until counting ends and the Importance view draws.
    waitForCount();
    // Opening tab 4 starts the coverage run, and the Coverage check needs its finished result.
    explore<QTabWidget>("Tabs")->setCurrentIndex(4);
    // Waits until the coverage run started by the tab ends.
    QTRY_VERIFY_WITH_TIMEOUT(!form8->coverage().running(), ExplorationPatience);
    // The Coverage check dereferences this result.
    ASSERT_NE(form8->coverage().result(), nullptr);

    // Must match the rank passed to calculate above.
    const int R = 2;
    // Indexed by rank − 1, as exact[R - 1] below shows.
    const std::vector<double> exact = exactConnectedPairs(store, 1, R);
    // Exact importance figures at the same rank.
    const ImportanceResult importance = exactLinkImportance(store, 1, R);
    // Exact pair probabilities at the same rank.
    const auto pairs = exactPairProbabilities(store, 1, R);
    // Decides whether Pairs cells are expected as cut chances or as p.
    const bool cut = tellingPairForm(pairs) == PairForm::Cut;
    // Link names with an en dash, in the order importance.links holds them.
    const auto links = [&] {
        QStringList names;
        for (const LinkImportance &link : importance.links)
            names << QStringLiteral("%1–%2").arg(link.i).arg(link.j);
        return names;
    }();
    // Four decimals with a comma.
    const auto four = [](double value) { return fixedText(value, 4, ','); };

    using Check = std::function<void(const QString &text)>;
    // Keyed by object name. Every PaintedView in the window must have an entry, each giving its
    // expected role and a check of its description.
    const std::map<QString, std::pair<QAccessible::Role, Check>> checks = {
        {QStringLiteral("TrialPlan"),
         {QAccessible::Graphic,
          [&](const QString &text) {
              // Right after calculating, the plan shows trial 1 of the 100.
              EXPECT_TRUE(text.contains(QStringLiteral("Испытание 1 из 100")));
              // Every link is either up or down in the trial.
              for (const QString &link : links)
                  EXPECT_TRUE(text.contains(link)) << link.toStdString();
              // ...and in the list the calculation's own first trial puts it.
              const QRegularExpressionMatch lists =
                  QRegularExpression(QStringLiteral("Исправны участки: ([^.]*)\\. "
                                                    "Отказали: ([^.]*)\\."))
                      .match(text);
              // The two lists must be present in exactly this sentence form.
              ASSERT_TRUE(lists.hasMatch()) << text.toStdString();
              // The captured lists are split on comma and blank.
              const QStringList up = lists.captured(1).split(QStringLiteral(", "));
              const QStringList down = lists.captured(2).split(QStringLiteral(", "));
              // Replaying from the calculation's seed gives the links' states in trial 1.
              const TrialReplay replay(store, 1, store.LastCalculation[1].seed);
              for (const LinkImportance &link : importance.links) {
                  const QString name = QStringLiteral("%1–%2").arg(link.i).arg(link.j);
                  // The state of this link in trial 1.
                  const bool worked = replay.linkUp(1, link.i, link.j);
                  // Each link sits in exactly the list its replayed state says.
                  EXPECT_EQ(up.contains(name), worked) << name.toStdString();
                  EXPECT_EQ(down.contains(name), !worked) << name.toStdString();
              }
          }}},
        {QStringLiteral("Estimate"),
         {QAccessible::Chart,
          [&](const QString &text) {
              // The stored averages after all 100 trials at rank R.
              const RankAverage &last = store.Averages[1][R];
              EXPECT_TRUE(
                  text.contains(QStringLiteral("после 100 — среднее %1, интервал %2 – %3")
                                    .arg(four(last.average), four(last.low), four(last.high))));
              EXPECT_TRUE(
                  text.contains(QStringLiteral("Точное значение %1").arg(four(exact[R - 1]))));
              // The first trial's mean is its own count.
              EXPECT_TRUE(text.contains(QStringLiteral("после 1 — среднее ")));
          }}},
        {QStringLiteral("Importance"),
         {QAccessible::Graphic,
          [&](const QString &text) {
              // Duplication gain is written with a plus sign.
              for (const LinkImportance &link : importance.links)
                  EXPECT_TRUE(text.contains(QStringLiteral("%1–%2: дублирование +%3")
                                                .arg(link.i)
                                                .arg(link.j)
                                                .arg(amountText(link.duplicate, 4, ','))));
          }}},
        {QStringLiteral("ImportanceList"),
         {QAccessible::Graphic,
          [&](const QString &text) {
              // The exact value itself appears in the list.
              EXPECT_TRUE(text.contains(four(importance.exact)));
              // Loss is exact minus without, written with a minus sign.
              for (const LinkImportance &link : importance.links)
                  EXPECT_TRUE(
                      text.contains(QStringLiteral("без него −%1")
                                        .arg(amountText(importance.exact - link.without, 4, ','))));
          }}},
        {QStringLiteral("Pairs"),
         {QAccessible::Chart,
          [&](const QString &text) {
              // Upper triangle only, with stations written 1-based.
              for (std::size_t i = 0; i < pairs.size(); ++i)
                  for (std::size_t j = i + 1; j < pairs.size(); ++j) {
                      // Powers of ten in words: "6,9·10⁻²" is read "6,9 × 10 в степени −2".
                      QString cell =
                          cut ? cutText(1.0 - pairs[i][j], ',') : fixedText(pairs[i][j], 3, ',');
                      // Mirrors the spoken form: for example "6,9·10⁻²" becomes "6,9 × 10 в
                      // степени −2", with superscript digits turned into plain ones.
                      cell.replace(QStringLiteral("·10⁻"), QStringLiteral(" × 10 в степени −"));
                      for (int d = 0; d <= 9; ++d)
                          cell.replace(QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹").at(d),
                                       QChar(static_cast<char16_t>(u'0' + d)));
                      EXPECT_TRUE(text.contains(
                          QStringLiteral("%1–%2: %3").arg(i + 1).arg(j + 1).arg(cell)))
                          << i << "," << j << " " << text.toStdString();
                  }
          }}},
        {QStringLiteral("Coverage"),
         {QAccessible::Chart,
          [&](const QString &text) {
              // Non-null by the assertion before the checks run.
              const IntervalCoverage &coverage = *form8->coverage().result();
              EXPECT_TRUE(
                  text.contains(QStringLiteral("Точное значение %1").arg(four(exact[R - 1]))));
              // Counts intervals that miss the exact value.
              int missing = 0;
              for (std::size_t i = 0; i < coverage.intervals.size(); ++i) {
                  const RankAverage &interval = coverage.intervals[i];
                  // An interval holds when low ≤ exact ≤ high.
                  const bool holds = interval.low <= exact[R - 1] && exact[R - 1] <= interval.high;
                  missing += holds ? 0 : 1;
                  // Each interval's line ends in ";" or ", не содержит". The last interval is
                  // exempt from this exact form.
                  EXPECT_TRUE(text.contains(QStringLiteral("%1) %2 – %3%4")
                                                .arg(i + 1)
                                                .arg(four(interval.low), four(interval.high),
                                                     holds ? QStringLiteral(";")
                                                           : QStringLiteral(", не содержит"))) ||
                              (i + 1 == coverage.intervals.size()))
                      << i;
              }
              // The phrase appears once per missing interval and nowhere else.
              EXPECT_EQ(text.count(QStringLiteral("не содержит")), missing);
          }}},
    };

    // Equal counts make an extra or unlisted view fail.
    const QList<PaintedView *> views = form8->findChildren<PaintedView *>();
    EXPECT_EQ(views.size(), static_cast<qsizetype>(checks.size()));
    for (PaintedView *view : views) {
        SCOPED_TRACE(view->objectName().toStdString());
        const auto check = checks.find(view->objectName());
        // A view with no entry stops its own checks here.
        ASSERT_NE(check, checks.end()) << "a view with no check of its text";
        QAccessibleInterface *view11y = reader(view);
        ASSERT_NE(view11y, nullptr);
        EXPECT_EQ(view11y->role(), check->second.first);
        EXPECT_FALSE(view11y->text(QAccessible::Name).isEmpty());
        // Tab focus lets a reader reach the view by keyboard.
        EXPECT_TRUE(view->focusPolicy() & Qt::TabFocus);
        // Descriptions are only checked on views that have drawn.
        ASSERT_TRUE(view->hasDrawing());
        const QString text = view11y->text(QAccessible::Description);
        // Fractions with the user's comma only.
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))))
            << text.toStdString();
        // No superscripts, which a reader spells out sign by sign.
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[⁻⁰¹²³⁴⁵⁶⁷⁸⁹]"))))
            << text.toStdString();
        // Runs the view's own check on its description.
        check->second.second(text);
    }
}

// Before any calculation, each view's description is the message it shows. At rank 3 the rank box
// picks which rank view 2 describes.
TEST_F(ExplorationReading, AViewWithoutADrawingReadsTheLineItShowsAndAnotherRankIsRead)
{
    // Shown with nothing calculated yet.
    form8->showExploration();
    for (PaintedView *view : form8->findChildren<PaintedView *>()) {
        SCOPED_TRACE(view->objectName().toStdString());
        EXPECT_FALSE(view->hasDrawing());
        // The description repeats exactly the message the view shows.
        EXPECT_EQ(reader(view)->text(QAccessible::Description), view->message());
    }

    makeLabRing(1);
    // Rank 3, so the box offers ranks 1 to 3.
    calculate(QStringLiteral("9"), QStringLiteral("50"), QStringLiteral("3"));
    form8->showExploration();
    waitForCount();
    ASSERT_TRUE(view("Estimate")->hasDrawing());
    // The rank box's choice redraws view 2, and its words follow.
    const std::vector<double> exact = exactConnectedPairs(store, 1, 3);
    // Index r − 1 picks rank r, and the order ends back on rank 2.
    for (int r : {1, 3, 2}) {
        explore<QComboBox>("RankBox")->setCurrentIndex(r - 1);
        const QString text = reader(view("Estimate"))->text(QAccessible::Description);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Связанные пары станций, ранг %1 ").arg(r)))
            << text.toStdString();
        // Exact is indexed by r − 1, while Averages is indexed by r itself.
        EXPECT_TRUE(text.contains(fixedText(exact[static_cast<std::size_t>(r - 1)], 4, ',')));
        EXPECT_TRUE(text.contains(fixedText(store.Averages[1][r].average, 4, ',')));
    }
}

} // namespace
} // namespace netrel::testing
