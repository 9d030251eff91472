#include "windowfixture.h"

#include "ui/stringgrid.h"
#include "ui/transparentimage.h"
#include "widgets/planview.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace netrel::testing {
namespace {

using WholeWork = WindowFixture;

bool nearColour(const QImage &image, QPoint p, const QColor &colour)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (image.pixelColor(p + QPoint(dx, dy)) == colour)
                return true;
    return false;
}

// A student draws a square network in the editor, calculates twice, looks at
// another experiment, compares, and comes back through "Изменить".
TEST_F(WholeWork, DrawCalculateCompareAndComeBack)
{
    form4->show();
    QTest::mouseClick(work<QPushButton>("BitBtn1"), Qt::LeftButton);
    ASSERT_TRUE(form5->isVisible());
    ASSERT_TRUE(store.EditorMode);
    PlanView *editorPlan = editor<PlanView>("Panel1");
    for (QPoint p : {QPoint(100, 100), QPoint(400, 100), QPoint(400, 400), QPoint(100, 400)})
        QTest::mousePress(editorPlan, Qt::LeftButton, {}, p);
    ASSERT_EQ(store.StationCount[1], 4);
    editor<QRadioButton>("RadioButton2")->setChecked(true);
    ASSERT_FALSE(store.EditorMode);
    for (auto [a, b] : {std::pair{QPoint(100, 100), QPoint(400, 100)},
                        std::pair{QPoint(400, 100), QPoint(400, 400)},
                        std::pair{QPoint(400, 400), QPoint(100, 400)}}) {
        QTest::mousePress(editorPlan, Qt::LeftButton, {}, a);
        QTest::mousePress(editorPlan, Qt::LeftButton, {}, b);
    }
    EXPECT_EQ(store.AdjacencyMatrix[1][1][2], 1);
    EXPECT_EQ(store.AdjacencyMatrix[1][3][4], 1);
    EXPECT_EQ(store.AdjacencyMatrix[1][1][4], 0);

    // Back in the work window: the plan and the adjacency table follow.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form5.get(), &activate);
    QApplication::sendEvent(form4.get(), &activate);
    form4->refreshPlan();
    EXPECT_FALSE(work<PlanView>("Panel1")->lines().empty());
    EXPECT_EQ(work<StringGrid>("StringGrid2")->grid().cell(2, 3), "1");
    EXPECT_EQ(work<StringGrid>("StringGrid2")->grid().cell(1, 4), "0");

    // First calculation, typed as a student would.
    QTest::keyClicks(work<QLineEdit>("Edit1"), QStringLiteral("95"));
    QTest::keyClicks(work<QLineEdit>("Edit3"), QStringLiteral("250"));
    QTest::keyClicks(work<QLineEdit>("Edit2"), QStringLiteral("2"));
    QTest::mouseClick(work<QPushButton>("BitBtn2"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(store.PointCount[1], 1);
    EXPECT_EQ(store.PointCoefficient[1][1], 0.95);
    EXPECT_EQ(store.TrialCount[1], 250);
    EXPECT_EQ(store.PathRank[1], 2);
    EXPECT_TRUE(store.Performed[1]);
    // 300 px = 38 km, 0.95^0.38 = 0.98.
    EXPECT_EQ(work<StringGrid>("StringGrid1")->grid().cell(1, 2), "38");
    EXPECT_EQ(work<StringGrid>("StringGrid3")->grid().cell(1, 2), "0,98");
    EXPECT_EQ(work<StringGrid>("StringGrid4")->grid().cell(2, 3), "   38");
    EXPECT_EQ(work<StringGrid>("StringGrid4")->grid().cell(3, 2), "0,98");
    const TextGrid &counts = work<StringGrid>("StringGrid7")->grid();
    EXPECT_EQ(counts.cell(2, 2), std::to_string(store.ConnectionCounts[1][2][2]));
    for (int r = 3; r <= 10; ++r)
        EXPECT_EQ(counts.cell(1, r), "0");
    const int percent1 = static_cast<int>(store.PointPercent[1][1][1]);
    EXPECT_GT(percent1, 0);
    QImage chart = work<TransparentImage>("Image11")->picture();
    // Rank 1's segment from the origin to (25 + 285, 220 - 1.9 * percent), at its middle.
    const QPoint end1(25 + 285, 220 - static_cast<int>(1.9 * percent1));
    const QPoint middle((25 + end1.x()) / 2, (220 + end1.y()) / 2);
    EXPECT_TRUE(nearColour(chart, middle, QColor(255, 0, 0)) ||
                nearColour(chart, middle, QColor(0, 255, 0)));

    // Second calculation at 0.8 comes before the first point.
    work<QLineEdit>("Edit1")->setText(QStringLiteral("8"));
    QTest::mouseClick(work<QPushButton>("BitBtn2"), Qt::LeftButton);
    ASSERT_EQ(store.PointCount[1], 2);
    EXPECT_EQ(store.PointCoefficient[1][1], 0.8);
    EXPECT_EQ(store.PointCoefficient[1][2], 0.95);
    EXPECT_EQ(work<StringGrid>("StringGrid3")->grid().cell(1, 2), "0,92");
    EXPECT_NE(work<TransparentImage>("Image11")->picture(), chart);
    chart = work<TransparentImage>("Image11")->picture();

    // Another experiment, then back.
    work<QComboBox>("ComboBox1")->setCurrentIndex(1);
    EXPECT_EQ(store.CurrentExperiment, 2);
    EXPECT_TRUE(work<QLineEdit>("Edit1")->text().isEmpty());
    EXPECT_EQ(form5->windowTitle(), QStringLiteral("Редактирование сети (Опыт N2)"));
    work<QComboBox>("ComboBox1")->setCurrentIndex(0);
    EXPECT_EQ(work<QLineEdit>("Edit1")->text(), QStringLiteral("95"));
    EXPECT_EQ(work<QLineEdit>("Edit3")->text(), QStringLiteral("250"));
    EXPECT_EQ(work<QLineEdit>("Edit2")->text(), QStringLiteral("2"));
    EXPECT_EQ(work<TransparentImage>("Image11")->picture(), chart);

    // Compare, go to experiment 2, and come back through quadrant 1.
    QTest::mouseClick(work<QPushButton>("BitBtn3"), Qt::LeftButton);
    EXPECT_TRUE(form7->isVisible());
    EXPECT_EQ(comparison<QLabel>("Label2")->text(), QStringLiteral("Кгот.: 0,95"));
    EXPECT_EQ(comparison<QLabel>("Label3")->text(), QStringLiteral("Число и-й: 250"));
    EXPECT_EQ(comparison<QLabel>("Label4")->text(), QStringLiteral("Ранг: 2"));
    EXPECT_EQ(comparison<TransparentImage>("Image1")->picture(), chart);
    EXPECT_EQ(comparison<QLabel>("Panel2")->text(), QStringLiteral("2-й опыт не проведён"));
    work<QComboBox>("ComboBox1")->setCurrentIndex(1);
    QTest::mouseClick(comparison<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_FALSE(form7->isVisible());
    EXPECT_EQ(store.CurrentExperiment, 1);
    EXPECT_EQ(work<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Опыт N1"));
    EXPECT_EQ(work<QLineEdit>("Edit1")->text(), QStringLiteral("95"));
    EXPECT_EQ(work<TransparentImage>("Image11")->picture(), chart);
    EXPECT_TRUE(dialogs.calls().empty());
}

} // namespace
} // namespace netrel::testing
