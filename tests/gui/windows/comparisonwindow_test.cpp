/*
 * Checks the comparison window, form7, which the work window's BitBtn3 button fills with one
 * quadrant for each of experiments 1 to 4. Each quadrant k is built from numbered widgets: the
 * header frame Panel k+4, the chart panel Panel k holding Image k, the header's Button k, and
 * Labels 4k-3 to 4k. A calculated experiment gets its labels shown and the work window's chart
 * copied in. An uncalculated one gets a caption in its chart panel, with its header and image
 * hidden. The fixture's makeNetwork, select and calculate calls set up the store before the click,
 * and the window changes only when the button is clicked again.
 */
#include "testpaths.h"
#include "windowfixture.h"

#include "ui/loadpicture.h"
#include "ui/transparentimage.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace netrel::testing {
namespace {

using Comparison = WindowFixture;

TEST_F(Comparison, LayoutOfTheFourQuadrants)
{
    EXPECT_EQ(form7->windowTitle(), QStringLiteral("Сравнение результатов"));
    EXPECT_EQ(form7->outerSize(), QSize(800, 600));
    // The quadrants sit in a two-by-two grid, 424 pixels apart across and 288 down; quadrant 2's
    // header, for instance, starts at (432, 8).
    const QPoint headers[] = {{8, 8}, {432, 8}, {8, 296}, {432, 296}};
    const QImage emptyChart = loadPicture(QString::fromStdString(netrel::testing::dataDir()),
                                          QStringLiteral("\\images\\graphfon.bmp"));
    for (int k = 1; k <= 4; ++k) {
        const QPoint place = headers[k - 1];
        const QFrame *header = comparison<QFrame>("Panel", k + 4);
        const QLabel *chartPanel = comparison<QLabel>("Panel", k);
        const TransparentImage *chart = comparison<TransparentImage>("Image", k);
        const QPushButton *change = comparison<QPushButton>("Button", k);
        EXPECT_EQ(header->geometry(), QRect(place, QSize(350, 25))) << k;
        // The chart panel starts 24 pixels below the header's top, so it overlaps the 25-pixel
        // header by one row: for k = 3 the header covers y 296 to 320 and the panel starts at y
        // 320.
        EXPECT_EQ(chartPanel->geometry(), QRect(place + QPoint(0, 24), QSize(350, 250))) << k;
        EXPECT_EQ(chart->geometry(), QRect(0, 0, 350, 250)) << k;
        // Every quadrant starts with the design's empty chart.
        EXPECT_EQ(chart->picture(), emptyChart) << k;
        EXPECT_EQ(change->geometry(), QRect(280, 3, 65, 20)) << k;
        // Within header k, Label 4k-3 holds the experiment's title and Label 4k-2 the coefficient,
        // then 4k-1 the trials and 4k the rank; the experiment-two test uses Labels 6, 7 and 8
        // that way.
        EXPECT_EQ(comparison<QLabel>("Label", 4 * k - 2)->geometry(), QRect(65, 8, 57, 13)) << k;
        EXPECT_EQ(comparison<QLabel>("Label", 4 * k - 3)->text(),
                  QStringLiteral("Опыт N%1:").arg(k));
        EXPECT_EQ(change->text(), QStringLiteral("Изменить"));
        // The numbered names are the quadrants' parts: four labels and a
        // button in each header, an image in each chart panel.
        for (int label = 4 * k - 3; label <= 4 * k; ++label)
            EXPECT_EQ(comparison<QLabel>("Label", label)->parentWidget(), header) << label;
        EXPECT_EQ(change->parentWidget(), header) << k;
        EXPECT_EQ(chart->parentWidget(), chartPanel) << k;
    }
    EXPECT_EQ(comparison<QFrame>("Bevel1")->geometry(), QRect(8, 288, 777, 2));
    EXPECT_EQ(comparison<QFrame>("Bevel2")->geometry(), QRect(392, 8, 2, 561));
    EXPECT_EQ(comparison<QLabel>("Label10")->text(), QStringLiteral("Кгот.:"));
    // Label10 is quadrant 3's coefficient label (4·3−2), so its parent is quadrant 3's header,
    // Panel7.
    EXPECT_EQ(comparison<QLabel>("Label10")->parentWidget(), comparison<QFrame>("Panel7"));
    EXPECT_EQ(comparison<QFrame>("Panel8")->geometry(), QRect(432, 296, 350, 25));
}

TEST_F(Comparison, NothingCalculatedShowsFourCaptions)
{
    QTest::mouseClick(work<QPushButton>("BitBtn3"), Qt::LeftButton);
    EXPECT_TRUE(form7->isVisible());
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(comparison<QLabel>("Panel", k)->text(),
                  QStringLiteral("%1-й опыт не проведён").arg(k));
        EXPECT_FALSE(comparison<QFrame>("Panel", k + 4)->isVisible()) << k;
        EXPECT_FALSE(comparison<TransparentImage>("Image", k)->isVisible()) << k;
        EXPECT_FALSE(comparison<TransparentImage>("Image", k)->isEnabled()) << k;
    }
    // Showing only empty quadrants asks for no dialog of any kind.
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(Comparison, OnlyExperimentTwoFillsTheTopRightQuadrant)
{
    makeNetwork(2, {{100, 100}, {400, 100}, {400, 400}, {100, 400}}, {{1, 2}, {2, 3}, {3, 4}});
    select(QStringLiteral("Опыт N2"));
    calculate(QStringLiteral("95"), QStringLiteral("250"), QStringLiteral("3"));
    const QImage workChart = work<TransparentImage>("Image11")->picture();

    QTest::mouseClick(work<QPushButton>("BitBtn3"), Qt::LeftButton);
    // An empty caption in Panel2 means the "not carried out" text was replaced by the chart.
    EXPECT_TRUE(comparison<QLabel>("Panel2")->text().isEmpty());
    EXPECT_TRUE(comparison<QFrame>("Panel6")->isVisible());
    EXPECT_TRUE(comparison<TransparentImage>("Image2")->isVisible());
    // The entered digits "95" are shown as the fraction 0,95 with a comma, just as "9" becomes 0,9
    // in the later tests.
    EXPECT_EQ(comparison<QLabel>("Label6")->text(), QStringLiteral("Кгот.: 0,95"));
    EXPECT_EQ(comparison<QLabel>("Label7")->text(), QStringLiteral("Число и-й: 250"));
    EXPECT_EQ(comparison<QLabel>("Label8")->text(), QStringLiteral("Ранг: 3"));
    EXPECT_EQ(comparison<QLabel>("Label8")->pos(), QPoint(224, 8));
    const QLabel *trials = comparison<QLabel>("Label7");
    // The trials label must be wide enough for its whole text, unlike the coefficient label, which
    // keeps its fixed size.
    EXPECT_GE(trials->width(), trials->fontMetrics().horizontalAdvance(trials->text()));
    // The quadrant's picture must equal the work window's chart for the same experiment, captured
    // before the click.
    EXPECT_EQ(comparison<TransparentImage>("Image2")->picture(), workChart);
    for (int k : {1, 3, 4}) {
        EXPECT_EQ(comparison<QLabel>("Panel", k)->text(),
                  QStringLiteral("%1-й опыт не проведён").arg(k));
        EXPECT_FALSE(comparison<QFrame>("Panel", k + 4)->isVisible()) << k;
    }
}

TEST_F(Comparison, ClearedSeriesShowsCoefficientZeroAndNoCurves)
{
    makeNetwork(1, {{100, 100}, {400, 100}}, {{1, 2}});
    calculate(QStringLiteral("99999"), QStringLiteral("20"), QStringLiteral("1"));
    // Opening the editor clears the calculated points, as the next line asserts, so the comparison
    // is given an empty series.
    form4->openEditor();
    ASSERT_EQ(store.PointCount[1], 0);
    QTest::mouseClick(work<QPushButton>("BitBtn3"), Qt::LeftButton);
    EXPECT_EQ(comparison<QLabel>("Label2")->text(), QStringLiteral("Кгот.: 0"));
    EXPECT_EQ(comparison<QLabel>("Label3")->text(), QStringLiteral("Число и-й: 20"));
    EXPECT_EQ(comparison<QLabel>("Label4")->text(), QStringLiteral("Ранг: 1"));
    const QImage chart = comparison<TransparentImage>("Image1")->picture();
    // Legend frame to x = 190, no red line rising from the origin.
    EXPECT_EQ(chart.pixelColor(190, 14), QColor(255, 0, 0));
    // ASSERT stops at the first red pixel in this 34-by-189 block, so a failure reports one
    // coordinate rather than thousands.
    for (int x = 26; x < 60; ++x)
        for (int y = 30; y < 219; ++y)
            ASSERT_NE(chart.pixelColor(x, y), QColor(255, 0, 0)) << x << "," << y;
}

TEST_F(Comparison, WindowKeepsItsContentUntilPressedAgain)
{
    makeNetwork(1, {{100, 100}, {400, 100}}, {{1, 2}});
    calculate(QStringLiteral("9"), QStringLiteral("20"), QStringLiteral("1"));
    QTest::mouseClick(work<QPushButton>("BitBtn3"), Qt::LeftButton);
    // A new calculation on its own leaves the open window as it was: Label2 still shows 0,9 until
    // BitBtn3 is clicked again.
    calculate(QStringLiteral("95"), QStringLiteral("30"), QStringLiteral("1"));
    EXPECT_EQ(comparison<QLabel>("Label2")->text(), QStringLiteral("Кгот.: 0,9"));
    QTest::mouseClick(work<QPushButton>("BitBtn3"), Qt::LeftButton);
    EXPECT_EQ(comparison<QLabel>("Label2")->text(), QStringLiteral("Кгот.: 0,95"));
    EXPECT_EQ(comparison<QLabel>("Label3")->text(), QStringLiteral("Число и-й: 30"));
    // Five digits do not fit the label's fixed width.
    calculate(QStringLiteral("99999"), QStringLiteral("30"), QStringLiteral("1"));
    QTest::mouseClick(work<QPushButton>("BitBtn3"), Qt::LeftButton);
    EXPECT_EQ(comparison<QLabel>("Label2")->text(), QStringLiteral("Кгот.: 0,99999"));
    // The label stays 57 by 13 instead of growing to fit the longer text.
    EXPECT_EQ(comparison<QLabel>("Label2")->size(), QSize(57, 13));
}

TEST_F(Comparison, ChangeButtonSelectsTheExperimentInTheWorkWindow)
{
    makeNetwork(3, {{100, 100}, {400, 100}, {400, 400}}, {{1, 2}, {2, 3}});
    select(QStringLiteral("Опыт N3"));
    calculate(QStringLiteral("8"), QStringLiteral("60"), QStringLiteral("2"));
    const QImage chart3 = work<TransparentImage>("Image11")->picture();
    select(QStringLiteral("Опыт N1"));
    // This unsaved entry in experiment 1's Edit1 is later expected to be replaced by experiment
    // 3's value, 8.
    work<QLineEdit>("Edit1")->setText(QStringLiteral("123"));
    QTest::mouseClick(work<QPushButton>("BitBtn3"), Qt::LeftButton);
    ASSERT_TRUE(form7->isVisible());

    // Clearing the work chart first means the later equality with chart3 proves that choosing
    // through the comparison redraws it.
    work<TransparentImage>("Image11")->setPicture(QImage());
    QTest::mouseClick(comparison<QPushButton>("Button3"), Qt::LeftButton);
    EXPECT_FALSE(form7->isVisible());
    EXPECT_EQ(work<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Опыт N3"));
    // Both the combo box and the store's current experiment must follow the button, not just the
    // visible text.
    EXPECT_EQ(store.CurrentExperiment, 3);
    EXPECT_EQ(work<QLineEdit>("Edit1")->text(), QStringLiteral("8"));
    EXPECT_EQ(work<QLineEdit>("Edit3")->text(), QStringLiteral("60"));
    EXPECT_EQ(work<QLineEdit>("Edit2")->text(), QStringLiteral("2"));
    EXPECT_EQ(work<StringGrid>("StringGrid1")->grid().cell(2, 3), "38");
    EXPECT_EQ(work<TransparentImage>("Image11")->picture(), chart3);
    EXPECT_EQ(form5->windowTitle(), QStringLiteral("Редактирование сети (Опыт N3)"));
    // The hidden work window is updated and stays hidden.
    EXPECT_FALSE(form4->isVisible());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(Comparison, MissingBackgroundStopsAtThatQuadrant)
{
    for (int e : {1, 3, 4}) {
        makeNetwork(e, {{100, 100}, {400, 100}}, {{1, 2}});
        select(QStringLiteral("Опыт N%1").arg(e));
        calculate(QStringLiteral("9"), QStringLiteral("20"), QStringLiteral("1"));
    }
    QTemporaryDir empty;
    // Pointing the base folder at an empty temporary directory makes the background picture fail
    // to load.
    store.BaseFolder = empty.path().toStdString();
    const QImage before = comparison<TransparentImage>("Image1")->picture();
    QTest::mouseClick(work<QPushButton>("BitBtn3"), Qt::LeftButton);
    // Only one error is expected although three experiments are calculated, because filling stops
    // at quadrant 1 and never reaches 3 or 4.
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(form7->isVisible());
    // Quadrant 1 has its labels and keeps its picture; 3 and 4 stay untouched.
    EXPECT_TRUE(comparison<QFrame>("Panel5")->isVisible());
    EXPECT_EQ(comparison<QLabel>("Label2")->text(), QStringLiteral("Кгот.: 0,9"));
    EXPECT_TRUE(comparison<QLabel>("Panel1")->text().isEmpty());
    EXPECT_EQ(comparison<TransparentImage>("Image1")->picture(), before);
    EXPECT_FALSE(comparison<QFrame>("Panel7")->isVisible());
    EXPECT_EQ(comparison<QLabel>("Panel3")->text(), QStringLiteral("3-й опыт не проведён"));
}

} // namespace
} // namespace netrel::testing
