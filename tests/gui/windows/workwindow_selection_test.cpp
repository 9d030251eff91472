/*
 * Tests that selecting an experiment in the work window's combo box brings back that experiment's
 * inputs, tables and chart from the store, or empties them for an experiment never calculated.
 * Each test builds on networks made in experiments 1 and 2 by the fixture, drives the window
 * through the WindowFixture helpers calculate and select, and then checks form4's fields, grids
 * and chart picture, form5's title and the store itself. Further cases cover a cleared series,
 * which coefficient text comes back, selection by typing into the box, and a chart background file
 * that cannot be found.
 */
#include "windowfixture.h"

#include "calc/tablefill.h"
#include "ui/stringgrid.h"
#include "ui/transparentimage.h"
#include "widgets/drawresultchart.h"
#include "widgets/planview.h"

#include <QTemporaryDir>
#include <QTest>

namespace netrel::testing {
namespace {

using Selection = WindowFixture;

// Two linked stations in experiments 1 and 2 (different lengths), the third
// and fourth empty.
class SelectionWithNetworks : public WindowFixture
{
protected:
    void SetUp() override
    {
        // The base setup runs first so that makeNetwork below works on a fixture that is already
        // set up.
        WindowFixture::SetUp();
        makeNetwork(1, {{100, 100}, {400, 100}}, {{1, 2}});
        // Experiment 2 has three stations and two links; experiments 3 and 4 get no network.
        makeNetwork(2, {{100, 100}, {100, 500}, {300, 500}}, {{1, 2}, {2, 3}});
    }
};

TEST_F(SelectionWithNetworks, RestoresInputsTablesAndChartOfTheExperiment)
{
    calculate(QStringLiteral("95"), QStringLiteral("40"), QStringLiteral("1"));
    select(QStringLiteral("Опыт N2"));
    calculate(QStringLiteral("05"), QStringLiteral("30"), QStringLiteral("2"));
    // Experiment 2's chart is kept so the test can later show that reselecting experiment 2 brings
    // back exactly this picture.
    const QImage chart2 = work<TransparentImage>("Image11")->picture();

    select(QStringLiteral("Опыт N1"));
    EXPECT_EQ(store.CurrentExperiment, 1);
    EXPECT_EQ(work<QLineEdit>("Edit1")->text(), QStringLiteral("95"));
    EXPECT_EQ(work<QLineEdit>("Edit3")->text(), QStringLiteral("40"));
    EXPECT_EQ(work<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
    // Cell (1,2) is the entry for stations 1 and 2; experiment 1's link between them reads "38"
    // here.
    EXPECT_EQ(work<StringGrid>("StringGrid1")->grid().cell(1, 2), "38");
    EXPECT_EQ(work<StringGrid>("StringGrid2")->grid().cell(1, 2), "1");
    // The link table expects the same length as the distance table, but with leading blanks.
    EXPECT_EQ(work<StringGrid>("StringGrid4")->grid().cell(1, 2), "   38");
    EXPECT_EQ(form5->windowTitle(), QStringLiteral("Редактирование сети (Опыт N1)"));
    EXPECT_NE(work<TransparentImage>("Image11")->picture(), chart2);

    select(QStringLiteral("Опыт N2"));
    EXPECT_EQ(work<QLineEdit>("Edit1")->text(), QStringLiteral("05"));
    EXPECT_EQ(work<QLineEdit>("Edit3")->text(), QStringLiteral("30"));
    EXPECT_EQ(work<QLineEdit>("Edit2")->text(), QStringLiteral("2"));
    EXPECT_EQ(work<StringGrid>("StringGrid1")->grid().cell(1, 2), "50");
    // Cell (2,3) is experiment 2's second link, from station 2 to station 3.
    EXPECT_EQ(work<StringGrid>("StringGrid4")->grid().cell(2, 3), "   25");
    EXPECT_EQ(work<TransparentImage>("Image11")->picture(), chart2);
    EXPECT_EQ(form5->windowTitle(), QStringLiteral("Редактирование сети (Опыт N2)"));
    // Restoring the fields is no key press and no calculation.
    EXPECT_EQ(store.PointCount[2], 1);
    // Selecting an experiment must open no dialog or message.
    EXPECT_TRUE(dialogs.calls().empty());
}

// The tables and the chart always show the selected experiment: those of
// the experiment selected before would pass for its results.
TEST_F(SelectionWithNetworks, NeverCalculatedExperimentEmptiesFieldsTablesAndChart)
{
    calculate(QStringLiteral("9"), QStringLiteral("40"), QStringLiteral("1"));
    const QImage chart = work<TransparentImage>("Image11")->picture();
    // A full copy of the store, so the test can later check that selecting empty experiments
    // changed nothing in the store except CurrentExperiment.
    const ExperimentStore before = store;

    select(QStringLiteral("Опыт N3"));
    EXPECT_EQ(store.CurrentExperiment, 3);
    EXPECT_TRUE(work<QLineEdit>("Edit1")->text().isEmpty());
    EXPECT_TRUE(work<QLineEdit>("Edit2")->text().isEmpty());
    EXPECT_TRUE(work<QLineEdit>("Edit3")->text().isEmpty());
    for (const char *table :
         {"StringGrid1", "StringGrid2", "StringGrid4", "StringGrid5", "StringGrid6"})
        EXPECT_TRUE(work<StringGrid>(table)->grid().cell(1, 2).empty()) << table;
    // The link-count table shows "0" for an empty experiment, where the other tables show nothing.
    EXPECT_EQ(work<StringGrid>("StringGrid7")->grid().cell(1, 1), "0");
    const QImage none = work<TransparentImage>("Image11")->picture();
    EXPECT_NE(none, chart);
    select(QStringLiteral("Опыт N4"));
    // Experiments 3 and 4 are both empty, so both draw the same empty chart.
    EXPECT_EQ(work<TransparentImage>("Image11")->picture(), none);
    select(QStringLiteral("Опыт N3"));
    ExperimentStore expected = before;
    expected.CurrentExperiment = 3;
    EXPECT_TRUE(store == expected);
    // The plan follows at the timer's next tick.
    form4->refreshPlan();
    // Experiment 3 has no network, so the plan must draw no lines.
    EXPECT_TRUE(work<PlanView>("Panel1")->lines().empty());

    // Back on the calculated experiment: its own tables and chart again.
    select(QStringLiteral("Опыт N1"));
    EXPECT_EQ(work<StringGrid>("StringGrid4")->grid().cell(1, 2), "   38");
    EXPECT_EQ(work<TransparentImage>("Image11")->picture(), chart);
}

TEST_F(SelectionWithNetworks, ClearedSeriesLeavesCoefficientEmptyAndShowsItsOwnTables)
{
    calculate(QStringLiteral("9"), QStringLiteral("40"), QStringLiteral("1"));
    const QImage calculated = work<TransparentImage>("Image11")->picture();
    // A key in the rank field clears experiment 1's series; the next line checks this.
    QTest::keyClick(work<QLineEdit>("Edit2"), Qt::Key_1);
    ASSERT_EQ(store.PointCount[1], 0);
    select(QStringLiteral("Опыт N2"));
    // The marker is written while experiment 2 is shown, so the next check proves that selecting
    // experiment 1 refills the link table instead of leaving old contents.
    work<StringGrid>("StringGrid4")->setCell(1, 2, "marker");
    select(QStringLiteral("Опыт N1"));
    // With no points left there is no coefficient to bring back, while the trials and rank fields
    // keep their texts.
    EXPECT_TRUE(work<QLineEdit>("Edit1")->text().isEmpty());
    EXPECT_EQ(work<QLineEdit>("Edit3")->text(), QStringLiteral("40"));
    EXPECT_EQ(work<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
    // The calculated network's links; no series, so no curve.
    EXPECT_EQ(work<StringGrid>("StringGrid4")->grid().cell(1, 2), "   38");
    TransparentImage own;
    // The expected chart is drawn straight from the store for experiment 1, which now has no
    // points.
    DrawResultChart(own, store, 1);
    EXPECT_EQ(work<TransparentImage>("Image11")->picture(), own.picture());
    EXPECT_NE(own.picture(), calculated);
}

TEST_F(SelectionWithNetworks, LargestCoefficientIsRestored)
{
    select(QStringLiteral("Опыт N2"));
    calculate(QStringLiteral("9"), QStringLiteral("20"), QStringLiteral("1"));
    calculate(QStringLiteral("5"), QStringLiteral("20"), QStringLiteral("1"));
    // Right after a calculation the field keeps the text that was just typed.
    EXPECT_EQ(work<QLineEdit>("Edit1")->text(), QStringLiteral("5"));
    select(QStringLiteral("Опыт N1"));
    select(QStringLiteral("Опыт N2"));
    // After reselecting, the field shows the largest coefficient of the series: 0.9 from "9" beats
    // 0.5 from "5".
    EXPECT_EQ(work<QLineEdit>("Edit1")->text(), QStringLiteral("9"));
    // Lower coefficients typed later do not change what comes back.
    calculate(QStringLiteral("50"), QStringLiteral("20"), QStringLiteral("1"));
    calculate(QStringLiteral("12345"), QStringLiteral("20"), QStringLiteral("1"));
    // Four calculations leave only three points, because "5" and "50" give the same coefficient.
    EXPECT_EQ(store.PointCount[2], 3);
    select(QStringLiteral("Опыт N1"));
    select(QStringLiteral("Опыт N2"));
    EXPECT_EQ(work<QLineEdit>("Edit1")->text(), QStringLiteral("9"));

    // A series whose largest point came from "50" shows "5"; one from "05" shows "05".
    select(QStringLiteral("Опыт N1"));
    calculate(QStringLiteral("50"), QStringLiteral("20"), QStringLiteral("1"));
    select(QStringLiteral("Опыт N2"));
    select(QStringLiteral("Опыт N1"));
    // The point came from "50", yet the restored text is "5".
    EXPECT_EQ(work<QLineEdit>("Edit1")->text(), QStringLiteral("5"));
    // Clearing the series first makes the "05" point the only one, and so the largest.
    QTest::keyClick(work<QLineEdit>("Edit2"), Qt::Key_1);
    calculate(QStringLiteral("05"), QStringLiteral("20"), QStringLiteral("1"));
    select(QStringLiteral("Опыт N2"));
    select(QStringLiteral("Опыт N1"));
    EXPECT_EQ(work<QLineEdit>("Edit1")->text(), QStringLiteral("05"));
}

TEST_F(SelectionWithNetworks, TypingIntoTheBoxSelectsOnlyTheWholeText)
{
    calculate(QStringLiteral("9"), QStringLiteral("40"), QStringLiteral("1"));
    select(QStringLiteral("Опыт N2"));
    calculate(QStringLiteral("8"), QStringLiteral("30"), QStringLiteral("2"));
    select(QStringLiteral("Опыт N1"));

    form4->show();
    QLineEdit *line = work<QComboBox>("ComboBox1")->lineEdit();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    // Typed but not calculated: overwritten at every keystroke.
    work<QLineEdit>("Edit3")->setText(QStringLiteral("77"));
    // Typed one character at a time, as keys that carry their text.
    for (const QChar c : QStringLiteral("Опыт N")) {
        // Key_unknown carrying text makes the line edit get each character as typed input.
        QTest::sendKeyEvent(QTest::Press, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
        EXPECT_EQ(store.CurrentExperiment, 1);
        // Each partial text matches no experiment, yet experiment 1's trials value is written back
        // at every keystroke; the next line sets "77" again so the following keystroke's restore
        // can be seen.
        EXPECT_EQ(work<QLineEdit>("Edit3")->text(), QStringLiteral("40"));
        work<QLineEdit>("Edit3")->setText(QStringLiteral("77"));
    }
    EXPECT_EQ(line->text(), QStringLiteral("Опыт N"));
    EXPECT_EQ(store.CurrentExperiment, 1);
    // The "2" completes "Опыт N2", which selects experiment 2.
    QTest::keyClick(line, Qt::Key_2);
    EXPECT_EQ(store.CurrentExperiment, 2);
    EXPECT_EQ(work<QLineEdit>("Edit3")->text(), QStringLiteral("30"));

    // Different letter case, a doubled blank, a trailing blank and a nonexistent experiment 5 all
    // leave the selection at 2.
    for (const QString &text : {QStringLiteral("опыт N1"), QStringLiteral("Опыт  N1"),
                                QStringLiteral("Опыт N1 "), QStringLiteral("Опыт N5")}) {
        select(text);
        EXPECT_EQ(store.CurrentExperiment, 2) << text.toStdString();
    }
    // Picking from the list selects too.
    work<QComboBox>("ComboBox1")->setCurrentIndex(0);
    EXPECT_EQ(store.CurrentExperiment, 1);
    // The box holds four items, one per experiment, and index 0 selects experiment 1.
    EXPECT_EQ(work<QComboBox>("ComboBox1")->count(), 4);
}

TEST_F(SelectionWithNetworks, MissingChartBackgroundStopsAfterTheTables)
{
    calculate(QStringLiteral("9"), QStringLiteral("40"), QStringLiteral("1"));
    select(QStringLiteral("Опыт N2"));
    calculate(QStringLiteral("8"), QStringLiteral("30"), QStringLiteral("2"));
    const QImage chart = work<TransparentImage>("Image11")->picture();
    QTemporaryDir empty;
    // Pointing BaseFolder at an empty temporary folder means the chart background cannot be found.
    store.BaseFolder = empty.path().toStdString();

    select(QStringLiteral("Опыт N1"));
    // Exactly one error is reported, and it names the missing background file.
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(QStringLiteral("graphfon.bmp")));
    EXPECT_EQ(store.CurrentExperiment, 1);
    // The selection and the tables are done before the failure; the chart keeps experiment 2's
    // picture.
    EXPECT_EQ(work<QLineEdit>("Edit3")->text(), QStringLiteral("40"));
    EXPECT_EQ(work<StringGrid>("StringGrid1")->grid().cell(1, 2), "38");
    EXPECT_EQ(work<TransparentImage>("Image11")->picture(), chart);
}

} // namespace
} // namespace netrel::testing
