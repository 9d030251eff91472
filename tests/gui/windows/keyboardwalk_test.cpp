// A student who uses no mouse: from the work window to the editor and back,
// a ring drawn and a calculation made with the keys alone. Every key goes
// to the window, which hands it to its focused control, as a real key does.
#include "spokenplan.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>
#include <cmath>

namespace netrel::testing {
namespace {

using KeyboardWalk = WindowFixture;

void press(QWidget *window, Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = {})
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(window->windowHandle(), key, modifiers);
}

void type(QWidget *window, const char *text)
{
    for (const char *c = text; *c != '\0'; ++c)
        QTest::keyClick(window->windowHandle(), *c);
}

// Tab until `target` is the window's focused control; a chain that never
// reaches it fails.
::testing::AssertionResult tabTo(QWidget *window, QWidget *target)
{
    for (int presses = 0; presses < 40; ++presses) {
        if (window->focusWidget() == target)
            return ::testing::AssertionSuccess();
        press(window, Qt::Key_Tab);
    }
    return ::testing::AssertionFailure()
           << target->objectName().toStdString() << " not reached by Tab";
}

TEST_F(KeyboardWalk, ARingDrawnAndCalculatedWithTheKeysAlone)
{
    QWidget *work = form4.get();
    QWidget *editorWindow = form5.get();
    work->show();

    // "  Редактировать план сети" by Tab and Space.
    auto *editButton = this->work<QPushButton>("BitBtn1");
    ASSERT_EQ(editButton->text(), QStringLiteral("  Редактировать план сети"));
    ASSERT_TRUE(tabTo(work, editButton));
    press(work, Qt::Key_Space);
    ASSERT_TRUE(form5->isVisible());
    ASSERT_TRUE(store.EditorMode);

    // Four stations from the cross's start at the plan's middle (395, 260).
    auto *plan = editor<PlanView>("Panel1");
    ASSERT_TRUE(tabTo(editorWindow, plan));
    press(editorWindow, Qt::Key_Left, 4, Qt::ControlModifier);
    press(editorWindow, Qt::Key_Up, 2, Qt::ControlModifier);
    press(editorWindow, Qt::Key_Return);
    press(editorWindow, Qt::Key_Right, 8, Qt::ControlModifier);
    press(editorWindow, Qt::Key_Space);
    press(editorWindow, Qt::Key_Down, 4, Qt::ControlModifier);
    press(editorWindow, Qt::Key_Return);
    press(editorWindow, Qt::Key_Left, 7, Qt::ControlModifier);
    press(editorWindow, Qt::Key_Left, 5);
    press(editorWindow, Qt::Key_Right, 3, Qt::ShiftModifier);
    press(editorWindow, Qt::Key_Return);
    const QPoint ring[] = {{195, 160}, {595, 160}, {595, 360}, {198, 360}};
    ASSERT_EQ(store.StationCount[1], 4);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(QPoint(store.StationX[1][k], store.StationY[1][k]), ring[k - 1]) << k;

    // Link mode by the arrow among the mode buttons, then back to the plan.
    auto *stationMode = editor<QRadioButton>("RadioButton1");
    ASSERT_TRUE(tabTo(editorWindow, stationMode));
    press(editorWindow, Qt::Key_Down);
    ASSERT_TRUE(editor<QRadioButton>("RadioButton2")->isChecked());
    ASSERT_FALSE(store.EditorMode);
    ASSERT_TRUE(tabTo(editorWindow, plan));
    type(editorWindow, "1");
    press(editorWindow, Qt::Key_Return);
    for (const char *next : {"2", "3", "4", "1"}) {
        type(editorWindow, next);
        press(editorWindow, Qt::Key_Return);
        if (std::string(next) != "1") {
            type(editorWindow, next);
            press(editorWindow, Qt::Key_Return);
        }
    }
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            const bool neighbours = (i - j + 4) % 4 == 1 || (j - i + 4) % 4 == 1;
            EXPECT_EQ(store.AdjacencyMatrix[1][i][j], neighbours ? 1 : 0) << i << "-" << j;
        }
    EXPECT_TRUE(spokenPlanMatches(spokenDescription(plan), store, 1));

    // "Завершить", and the work window's fields.
    ASSERT_TRUE(tabTo(editorWindow, editor<QPushButton>("Button1")));
    press(editorWindow, Qt::Key_Space);
    EXPECT_FALSE(form5->isVisible());

    ASSERT_TRUE(tabTo(work, this->work<QLineEdit>("Edit1")));
    type(work, "95");
    ASSERT_TRUE(tabTo(work, this->work<QLineEdit>("Edit3")));
    type(work, "250");
    ASSERT_TRUE(tabTo(work, this->work<QLineEdit>("Edit2")));
    type(work, "2");
    auto *calculateButton = this->work<QPushButton>("BitBtn2");
    ASSERT_EQ(calculateButton->text(), QStringLiteral("Расcчитать"));
    ASSERT_TRUE(tabTo(work, calculateButton));
    press(work, Qt::Key_Space);

    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_TRUE(store.Performed[1]);
    EXPECT_EQ(store.TrialCount[1], 250);
    EXPECT_EQ(store.PathRank[1], 2);
    EXPECT_EQ(store.LastCalculation[1].coefficient, 0.95);
    ASSERT_EQ(store.PointCount[1], 1);
    EXPECT_EQ(store.PointCoefficient[1][1], 0.95);
    // The result belongs to the ring drawn, with the ring's lengths.
    EXPECT_TRUE(store.CalculatedNetwork[1].known);
    EXPECT_EQ(store.CalculatedNetwork[1].stationCount, 4);
    EXPECT_EQ(store.CalculatedNetwork[1].adjacency, store.AdjacencyMatrix[1]);
    for (int i = 1; i <= 4; ++i) {
        const int j = i % 4 + 1;
        const QPoint d = ring[i - 1] - ring[j - 1];
        EXPECT_EQ(store.DistanceMatrix[1][i][j],
                  static_cast<int>(std::floor(std::hypot(d.x(), d.y()) * 0.127)))
            << i << "-" << j;
    }
    // Each trial's count of connected pairs, over the trials the means did
    // not overwrite: a path of rank 2 reaches at least what rank 1 does.
    ASSERT_GT(store.MaxCount[1], 0);
    for (int t = 3; t <= store.TrialCount[1]; ++t) {
        EXPECT_GE(store.ConnectionCounts[1][1][t], 0) << t;
        EXPECT_LE(store.ConnectionCounts[1][1][t], store.ConnectionCounts[1][2][t]) << t;
        EXPECT_LE(store.ConnectionCounts[1][2][t], store.MaxCount[1]) << t;
    }

    // The work window's plan says the same network.
    EXPECT_TRUE(spokenPlanMatches(spokenDescription(this->work<PlanView>("Panel1")), store, 1));
}

} // namespace
} // namespace netrel::testing
