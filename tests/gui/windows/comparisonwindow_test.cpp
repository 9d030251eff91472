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
    const QPoint headers[] = {{8, 8}, {432, 8}, {8, 296}, {432, 296}};
    const QImage emptyChart =
        loadPicture(QStringLiteral(NETREL_DATA_DIR), QStringLiteral("\\images\\graphfon.bmp"));
    for (int k = 1; k <= 4; ++k) {
        const QPoint header = headers[k - 1];
        EXPECT_EQ(form7->headerPanel(k)->geometry(), QRect(header, QSize(350, 25))) << k;
        EXPECT_EQ(form7->chartPanel(k)->geometry(), QRect(header + QPoint(0, 24), QSize(350, 250)))
            << k;
        EXPECT_EQ(form7->chartImage(k)->geometry(), QRect(0, 0, 350, 250)) << k;
        // Every quadrant starts with the design's empty chart.
        EXPECT_EQ(form7->chartImage(k)->picture(), emptyChart) << k;
        EXPECT_EQ(form7->changeButton(k)->geometry(), QRect(280, 3, 65, 20)) << k;
        EXPECT_EQ(form7->coefficientLabel(k)->geometry(), QRect(65, 8, 57, 13)) << k;
        EXPECT_EQ(form7->titleLabel(k)->text(), QStringLiteral("Опыт N%1:").arg(k));
        EXPECT_EQ(form7->changeButton(k)->text(), QStringLiteral("Изменить"));
    }
    EXPECT_EQ(form7->Bevel1->geometry(), QRect(8, 288, 777, 2));
    EXPECT_EQ(form7->Bevel2->geometry(), QRect(392, 8, 2, 561));
    // The numbered names are the quadrants' parts.
    EXPECT_EQ(form7->Label10, form7->coefficientLabel(3));
    EXPECT_EQ(form7->Panel8, form7->headerPanel(4));
}

TEST_F(Comparison, NothingCalculatedShowsFourCaptions)
{
    QTest::mouseClick(form4->BitBtn3, Qt::LeftButton);
    EXPECT_TRUE(form7->isVisible());
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(form7->chartPanel(k)->text(), QStringLiteral("%1-й опыт не проведён").arg(k));
        EXPECT_FALSE(form7->headerPanel(k)->isVisible()) << k;
        EXPECT_FALSE(form7->chartImage(k)->isVisible()) << k;
        EXPECT_FALSE(form7->chartImage(k)->isEnabled()) << k;
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(Comparison, OnlyExperimentTwoFillsTheTopRightQuadrant)
{
    makeNetwork(2, {{100, 100}, {400, 100}, {400, 400}, {100, 400}}, {{1, 2}, {2, 3}, {3, 4}});
    select(QStringLiteral("Опыт N2"));
    calculate(QStringLiteral("95"), QStringLiteral("250"), QStringLiteral("3"));
    const QImage workChart = form4->Image11->picture();

    QTest::mouseClick(form4->BitBtn3, Qt::LeftButton);
    EXPECT_TRUE(form7->chartPanel(2)->text().isEmpty());
    EXPECT_TRUE(form7->headerPanel(2)->isVisible());
    EXPECT_TRUE(form7->chartImage(2)->isVisible());
    EXPECT_EQ(form7->Label6->text(), QStringLiteral("Кгот.: 0,95"));
    EXPECT_EQ(form7->Label7->text(), QStringLiteral("Число и-й: 250"));
    EXPECT_EQ(form7->Label8->text(), QStringLiteral("Ранг: 3"));
    EXPECT_EQ(form7->Label8->pos(), QPoint(224, 8));
    EXPECT_GE(form7->Label7->width(),
              form7->Label7->fontMetrics().horizontalAdvance(form7->Label7->text()));
    EXPECT_EQ(form7->chartImage(2)->picture(), workChart);
    for (int k : {1, 3, 4}) {
        EXPECT_EQ(form7->chartPanel(k)->text(), QStringLiteral("%1-й опыт не проведён").arg(k));
        EXPECT_FALSE(form7->headerPanel(k)->isVisible()) << k;
    }
}

TEST_F(Comparison, ClearedSeriesShowsCoefficientZeroAndNoCurves)
{
    makeNetwork(1, {{100, 100}, {400, 100}}, {{1, 2}});
    calculate(QStringLiteral("99999"), QStringLiteral("20"), QStringLiteral("1"));
    form4->BitBtn1Click();
    ASSERT_EQ(store.PointCount[1], 0);
    QTest::mouseClick(form4->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(form7->Label2->text(), QStringLiteral("Кгот.: 0"));
    EXPECT_EQ(form7->Label3->text(), QStringLiteral("Число и-й: 20"));
    EXPECT_EQ(form7->Label4->text(), QStringLiteral("Ранг: 1"));
    const QImage chart = form7->Image1->picture();
    // Legend frame to x = 190, no red line rising from the origin.
    EXPECT_EQ(chart.pixelColor(190, 14), QColor(255, 0, 0));
    for (int x = 26; x < 60; ++x)
        for (int y = 30; y < 219; ++y)
            ASSERT_NE(chart.pixelColor(x, y), QColor(255, 0, 0)) << x << "," << y;
}

TEST_F(Comparison, WindowKeepsItsContentUntilPressedAgain)
{
    makeNetwork(1, {{100, 100}, {400, 100}}, {{1, 2}});
    calculate(QStringLiteral("9"), QStringLiteral("20"), QStringLiteral("1"));
    QTest::mouseClick(form4->BitBtn3, Qt::LeftButton);
    calculate(QStringLiteral("95"), QStringLiteral("30"), QStringLiteral("1"));
    EXPECT_EQ(form7->Label2->text(), QStringLiteral("Кгот.: 0,9"));
    QTest::mouseClick(form4->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(form7->Label2->text(), QStringLiteral("Кгот.: 0,95"));
    EXPECT_EQ(form7->Label3->text(), QStringLiteral("Число и-й: 30"));
    // Five digits do not fit the label's fixed width.
    calculate(QStringLiteral("99999"), QStringLiteral("30"), QStringLiteral("1"));
    QTest::mouseClick(form4->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(form7->Label2->text(), QStringLiteral("Кгот.: 0,99999"));
    EXPECT_EQ(form7->Label2->size(), QSize(57, 13));
}

TEST_F(Comparison, ChangeButtonSelectsTheExperimentInTheWorkWindow)
{
    makeNetwork(3, {{100, 100}, {400, 100}, {400, 400}}, {{1, 2}, {2, 3}});
    select(QStringLiteral("Опыт N3"));
    calculate(QStringLiteral("8"), QStringLiteral("60"), QStringLiteral("2"));
    const QImage chart3 = form4->Image11->picture();
    select(QStringLiteral("Опыт N1"));
    form4->Edit1->setText(QStringLiteral("123"));
    QTest::mouseClick(form4->BitBtn3, Qt::LeftButton);
    ASSERT_TRUE(form7->isVisible());

    form4->Image11->setPicture(QImage());
    QTest::mouseClick(form7->Button3, Qt::LeftButton);
    EXPECT_FALSE(form7->isVisible());
    EXPECT_EQ(form4->ComboBox1->currentText(), QStringLiteral("Опыт N3"));
    EXPECT_EQ(store.CurrentExperiment, 3);
    EXPECT_EQ(form4->Edit1->text(), QStringLiteral("8"));
    EXPECT_EQ(form4->Edit3->text(), QStringLiteral("60"));
    EXPECT_EQ(form4->Edit2->text(), QStringLiteral("2"));
    EXPECT_EQ(form4->StringGrid1->grid().cell(2, 3), "38");
    EXPECT_EQ(form4->Image11->picture(), chart3);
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
    store.BaseFolder = empty.path().toStdString();
    const QImage before = form7->Image1->picture();
    QTest::mouseClick(form4->BitBtn3, Qt::LeftButton);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(form7->isVisible());
    // Quadrant 1 has its labels and keeps its picture; 3 and 4 stay untouched.
    EXPECT_TRUE(form7->headerPanel(1)->isVisible());
    EXPECT_EQ(form7->Label2->text(), QStringLiteral("Кгот.: 0,9"));
    EXPECT_TRUE(form7->Panel1->text().isEmpty());
    EXPECT_EQ(form7->Image1->picture(), before);
    EXPECT_FALSE(form7->headerPanel(3)->isVisible());
    EXPECT_EQ(form7->Panel3->text(), QStringLiteral("3-й опыт не проведён"));
}

} // namespace
} // namespace netrel::testing
