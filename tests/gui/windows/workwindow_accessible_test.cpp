// The work and comparison windows' results as a screen reader reads them:
// the grids as named tables of the store's numbers, the charts as named
// charts whose description holds the series.
#include "windowfixture.h"

#include "common/numbertext.h"
#include "ui/stringgrid.h"
#include "ui/transparentimage.h"
#include "windows/workfilecommands.h"

#include <QAccessible>
#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace netrel::testing {
namespace {

class WorkWindowReading : public WindowFixture
{
protected:
    void makeChain(int e)
    {
        makeNetwork(e, {{100, 100}, {300, 120}, {500, 300}, {200, 400}},
                    {{1, 2}, {2, 3}, {3, 4}, {1, 3}});
    }

    static QAccessibleInterface *reader(QWidget *widget)
    {
        return QAccessible::queryAccessibleInterface(widget);
    }
    // Data cell (column, row) of a grid's table, counted from the grid's
    // corner as the fill routines count.
    static QString tableCell(StringGrid *grid, int column, int row)
    {
        QAccessibleInterface *cell = reader(grid)->tableInterface()->cellAt(
            row - grid->fixedRows(), column - grid->fixedColumns());
        return cell != nullptr ? cell->text(QAccessible::Name) : QStringLiteral("<none>");
    }

    // The chart's words hold experiment e's points in order, each with the
    // percentage of every rank its calculation drew.
    ::testing::AssertionResult describesSeries(QWidget *chart, int e) const
    {
        const QString text = reader(chart)->text(QAccessible::Description);
        if (store.PointCount[e] == 0)
            return ::testing::AssertionFailure() << "no points in experiment " << e;
        qsizetype from = 0;
        for (int p = 1; p <= store.PointCount[e]; ++p) {
            const QString coefficient =
                QStringLiteral("Кгот. ") +
                QString::fromStdString(floatText(store.PointCoefficient[e][p], ','));
            const qsizetype at = text.indexOf(coefficient, from);
            if (at < 0)
                return ::testing::AssertionFailure()
                       << coefficient.toStdString() << " missing in " << text.toStdString();
            for (int r = 1; r <= store.PathRank[e]; ++r) {
                const QString percent =
                    QStringLiteral("ранг %1 — %2 %")
                        .arg(r)
                        .arg(QString::fromStdString(floatText(store.PointPercent[e][p][r], ',')));
                if (!text.mid(at).contains(percent))
                    return ::testing::AssertionFailure()
                           << percent.toStdString() << " missing in " << text.toStdString();
            }
            from = at + 1;
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(WorkWindowReading, EveryGridIsATableNamedByWhatItHoldsAndReadsTheStore)
{
    makeChain(1);
    calculate(QStringLiteral("9"), QStringLiteral("50"), QStringLiteral("2"));
    ASSERT_TRUE(store.Performed[1]);
    const int n = store.StationCount[1];

    struct Grid
    {
        const char *objectName;
        QString name;
        std::function<QString(int i, int j)> value; // at column i, row j; null: not checked
    };
    const auto whole = [](std::int64_t v) { return QString::fromStdString(intText(v)); };
    const std::vector<Grid> grids = {
        // Filled when the window is activated, not by the calculation.
        {"StringGrid2", QStringLiteral("Матрица смежности"), nullptr},
        {"StringGrid1", QStringLiteral("Матрица расстояний"),
         [&](int i, int j) { return whole(store.DistanceMatrix[1][i][j]); }},
        {"StringGrid3", QStringLiteral("Матрица коэф-тов гот-ти"), nullptr},
        {"StringGrid5", QStringLiteral("Матрица испытаний"),
         [&](int i, int j) { return whole(store.TrialMatrix[1][i][j]); }},
        {"StringGrid6", QStringLiteral("Возведённая в ранг"),
         [&](int i, int j) { return whole(store.RankMatrix[1][i][j]); }},
        {"StringGrid7", QStringLiteral("Кол-во связей"),
         [&](int i, int j) { return whole(store.ConnectionCounts[1][j][i]); }},
        // Lengths below the diagonal, availabilities above it.
        {"StringGrid4", QStringLiteral("Участки сети"), [&](int i, int j) {
             if (i < j)
                 return store.DistanceMatrix[1][i][j] == -1 ? QStringLiteral("---")
                                                            : whole(store.DistanceMatrix[1][i][j]);
             const double a = store.AvailabilityMatrix[1][j][i];
             return a == -1.0 ? QStringLiteral("---") : QString::fromStdString(floatText(a, ','));
         }}};
    for (const Grid &g : grids) {
        SCOPED_TRACE(g.objectName);
        auto *grid = work<StringGrid>(g.objectName);
        QAccessibleInterface *table = reader(grid);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->role(), QAccessible::Table);
        EXPECT_EQ(table->text(QAccessible::Name), g.name);
        // Station numbers (or ranks) head the rows and columns.
        ASSERT_EQ(grid->fixedRows(), 1);
        ASSERT_EQ(grid->fixedColumns(), 1);
        if (!g.value)
            continue;
        EXPECT_EQ(table->tableInterface()->rowDescription(0), QStringLiteral("1"));
        const bool counts = std::string_view(g.objectName) == "StringGrid7";
        const int columns = counts ? 2 : n;
        const int rows = counts ? store.PathRank[1] : n;
        // The link table's diagonal is painted over: not checked.
        const bool links = std::string_view(g.objectName) == "StringGrid4";
        for (int i = 1; i <= columns; ++i) {
            for (int j = 1; j <= rows; ++j) {
                if (!(links && i == j)) {
                    EXPECT_EQ(tableCell(grid, i, j), g.value(i, j)) << i << "," << j;
                }
            }
        }
        if (!counts) {
            EXPECT_EQ(table->tableInterface()->columnDescription(0), QStringLiteral("1"));
        }
    }
    EXPECT_EQ(reader(work<StringGrid>("StringGrid7"))->tableInterface()->columnDescription(1),
              QStringLiteral("Нормированое, %"));
}

TEST_F(WorkWindowReading, TheShownMatrixAndTheChartFollowTheButtonsInTheKeyboardOrder)
{
    // After the design's controls: the matrix shown, then the chart.
    auto chain = [&] {
        std::vector<QWidget *> after;
        QWidget *widget = work<QPushButton>("BitBtn4")->nextInFocusChain();
        while (widget != work<QPushButton>("BitBtn4") && after.size() < 3) {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
                widget->isVisibleTo(form4.get()))
                after.push_back(widget);
            widget = widget->nextInFocusChain();
        }
        return after;
    };
    std::vector<QWidget *> after = chain();
    ASSERT_GE(after.size(), 2U);
    EXPECT_EQ(after[0], work<StringGrid>("StringGrid2"));
    EXPECT_EQ(after[1], work<TransparentImage>("Image11"));
    QTest::mouseClick(work<QPushButton>("Button5"), Qt::LeftButton);
    after = chain();
    ASSERT_GE(after.size(), 2U);
    EXPECT_EQ(after[0], work<StringGrid>("StringGrid1"));
    EXPECT_EQ(after[1], work<TransparentImage>("Image11"));
}

TEST_F(WorkWindowReading, TheChartsDescribeTheSeriesOnBothWindows)
{
    makeChain(1);
    calculate(QStringLiteral("9"), QStringLiteral("50"), QStringLiteral("2"));
    calculate(QStringLiteral("7"), QStringLiteral("50"), QStringLiteral("2"));
    ASSERT_EQ(store.PointCount[1], 2);
    QTest::mouseClick(work<QPushButton>("BitBtn3"), Qt::LeftButton);

    for (auto *chart :
         {work<TransparentImage>("Image11"), comparison<TransparentImage>("Image", 1)}) {
        SCOPED_TRACE(chart->objectName().toStdString());
        QAccessibleInterface *image = reader(chart);
        EXPECT_EQ(image->role(), QAccessible::Chart);
        EXPECT_EQ(image->text(QAccessible::Name), QStringLiteral("Диаграмма результатов опыта N1"));
        const QString text = image->text(QAccessible::Description);
        // Each point in the chart's order, with both ranks' percentages.
        qsizetype from = 0;
        for (int p = 1; p <= 2; ++p) {
            const QString coefficient =
                QStringLiteral("Кгот. ") +
                QString::fromStdString(floatText(store.PointCoefficient[1][p], ','));
            const qsizetype at = text.indexOf(coefficient, from);
            ASSERT_GE(at, 0) << coefficient.toStdString() << " in " << text.toStdString();
            for (int r = 1; r <= 2; ++r)
                EXPECT_TRUE(text.mid(at).contains(
                    QStringLiteral("ранг %1 — %2 %")
                        .arg(r)
                        .arg(QString::fromStdString(floatText(store.PointPercent[1][p][r], ',')))))
                    << p << " " << r << ": " << text.toStdString();
            from = at + 1;
        }
    }

    // A key in the rank field clears the series: the chart says so at once.
    work<QLineEdit>("Edit2")->setFocus();
    QTest::keyClick(work<QLineEdit>("Edit2"), Qt::Key_3);
    EXPECT_EQ(store.PointCount[1], 0);
    EXPECT_TRUE(reader(work<TransparentImage>("Image11"))
                    ->text(QAccessible::Description)
                    .contains(QStringLiteral("точек на диаграмме нет")));
    // An experiment not performed has the empty chart, said as its panel says it.
    for (int k = 2; k <= ExperimentCount; ++k)
        EXPECT_EQ(reader(comparison<TransparentImage>("Image", k))->text(QAccessible::Description),
                  QStringLiteral("%1-й опыт не проведён").arg(k));
}

// Opening a saved work, selecting another experiment and calculating again
// each leave the charts saying the series they now draw, with the comparison
// window open and untouched.
TEST_F(WorkWindowReading, TheChartsFollowAnOpenedWorkASelectionAndARecalculation)
{
    makeChain(1);
    makeNetwork(2, {{100, 100}, {400, 100}, {400, 400}}, {{1, 2}, {2, 3}});
    calculate(QStringLiteral("95"), QStringLiteral("30"), QStringLiteral("3"));
    select(QStringLiteral("Опыт N2"));
    calculate(QStringLiteral("95"), QStringLiteral("500"), QStringLiteral("2"));
    QTest::mouseClick(work<QPushButton>("BitBtn3"), Qt::LeftButton);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("work.netrel"));
    dialogs.queueFileName(file);
    form4->fileCommands().saveAction()->trigger();
    ASSERT_TRUE(QFileInfo(file).isFile());

    // Another series in experiment 2, then the saved work opened again.
    calculate(QStringLiteral("5"), QStringLiteral("100"), QStringLiteral("1"));
    dialogs.clear();
    dialogs.queueAnswer(true);
    dialogs.queueFileName(file);
    form4->fileCommands().openAction()->trigger();
    ASSERT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    const int opened = store.CurrentExperiment;
    EXPECT_TRUE(describesSeries(work<TransparentImage>("Image11"), opened));
    for (int k = 1; k <= 2; ++k)
        EXPECT_TRUE(describesSeries(comparison<TransparentImage>("Image", k), k)) << k;

    select(QStringLiteral("Опыт N1"));
    EXPECT_TRUE(describesSeries(work<TransparentImage>("Image11"), 1));
    calculate(QStringLiteral("99"), QStringLiteral("200"), QStringLiteral("3"));
    ASSERT_EQ(store.PointCount[1], 2);
    EXPECT_TRUE(describesSeries(work<TransparentImage>("Image11"), 1));
    // The comparison keeps what it drew until its button is pressed again,
    // and says what it draws; pressed, it says the new series.
    EXPECT_FALSE(describesSeries(comparison<TransparentImage>("Image", 1), 1));
    QTest::mouseClick(work<QPushButton>("BitBtn3"), Qt::LeftButton);
    EXPECT_TRUE(describesSeries(comparison<TransparentImage>("Image", 1), 1));
}

} // namespace
} // namespace netrel::testing
