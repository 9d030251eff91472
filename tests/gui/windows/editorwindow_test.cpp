// The editor window: its controls, the timer and activation, "Копировать",
// "Завершить" and "Подсказка".
#include "editorfixture.h"

#include "ui/form.h"
#include "widgets/planview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace netrel;
using netrel::testing::control;

namespace {

class EditorWindowTest : public EditorFixture
{};

TEST_F(EditorWindowTest, ControlsStandWhereTheDesignPutsThem)
{
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Редактирование сети (Опыт N1)"));
    // The outer size includes the frame; the geometries below are in parent coordinates.
    EXPECT_EQ(editor->outerSize(), QSize(800, 600));
    EXPECT_EQ(editor->border(), FormBorder::Dialog);
    const QRect screen = editor->screenGeometry();
    // The window is centred on its screen. On a 1920×1080 screen at the origin, for example, it
    // stands at (560, 240).
    EXPECT_EQ(editor->outerPos(),
              screen.topLeft() + QPoint(screen.width() / 2 - 400, screen.height() / 2 - 300));
    EXPECT_FALSE(editor->isVisible());

    struct Case
    {
        const char *name;
        QRect geometry;
    };
    const Case cases[] = {
        {"Panel1", {2, 0, 790, 521}},          {"Image11", {0, 533, 33, 33}},
        {"CheckBox1", {40, 544, 89, 17}},      {"RadioButton1", {144, 528, 185, 17}},
        {"RadioButton2", {144, 552, 201, 17}}, {"Button1", {368, 528, 97, 42}},
        {"Panel2", {472, 528, 313, 41}},       {"ComboBox1", {143, 8, 74, 21}},
        {"Button2", {227, 6, 73, 25}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(control<QWidget>(*editor, c.name)->geometry(), c.geometry) << c.name;
    const QLabel *copyLabel = control<QLabel>(*editor, "Label4");
    EXPECT_EQ(copyLabel->pos(), QPoint(8, 12));
    EXPECT_EQ(copyLabel->parentWidget(), control<QFrame>(*editor, "Panel2"));

    const QCheckBox *hintBox = control<QCheckBox>(*editor, "CheckBox1");
    EXPECT_EQ(hintBox->text(), QStringLiteral("Подсказка"));
    EXPECT_FALSE(hintBox->isChecked());
    const QRadioButton *stationMode = control<QRadioButton>(*editor, "RadioButton1");
    EXPECT_EQ(stationMode->text(), QStringLiteral("Добавление/удаление станций"));
    EXPECT_TRUE(stationMode->isChecked());
    EXPECT_EQ(control<QRadioButton>(*editor, "RadioButton2")->text(),
              QStringLiteral("Добавление/удаление соед. путей"));
    const QPushButton *finish = control<QPushButton>(*editor, "Button1");
    EXPECT_EQ(finish->text(), QStringLiteral("Завершить"));
    EXPECT_TRUE(finish->font().bold());
    EXPECT_EQ(copyLabel->text(), QStringLiteral("Скопировать из опыта N"));
    EXPECT_EQ(control<QPushButton>(*editor, "Button2")->text(), QStringLiteral("Копировать"));
    const QComboBox *source = control<QComboBox>(*editor, "ComboBox1");
    EXPECT_TRUE(source->isEditable());
    EXPECT_EQ(source->currentText(), QStringLiteral("Опыт N1"));
    ASSERT_EQ(source->count(), 4);
    // The items are numbered 1 to 4 through arg(i + 1).
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(source->itemText(i), QStringLiteral("Опыт N%1").arg(i + 1));
    EXPECT_EQ(plan()->palette().color(QPalette::Window), QColor(0, 255, 255));
    // Creating the editor runs neither mode handler.
    EXPECT_FALSE(store.EditorMode);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(EditorWindowTest, TimerSlowUntilActivatedThenFast)
{
    const QTimer *timer = control<QTimer>(*editor, "Timer1");
    QComboBox *source = control<QComboBox>(*editor, "ComboBox1");
    EXPECT_TRUE(timer->isActive());
    // 10000 ms before activation, and 100 ms once the window is active.
    EXPECT_EQ(timer->interval(), 10000);

    // The text set before opening is replaced on opening, which is why N1 is expected after the
    // editor is shown.
    source->setEditText(QStringLiteral("Опыт N3"));
    openEditor();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(source->currentText(), QStringLiteral("Опыт N1"));

    // A tick shows what the store holds.
    store.StationCount[1] = 2;
    store.StationX[1][1] = 101;
    store.StationY[1][1] = 57;
    store.StationX[1][2] = 300;
    store.StationY[1][2] = 200;
    store.AdjacencyMatrix[1][1][2] = store.AdjacencyMatrix[1][2][1] = 1;
    editor->refreshPlan();
    // A picture stands at its centre minus (15, 15), so (101, 57) puts it at (86, 42).
    EXPECT_EQ(plan()->stationPicture(1)->pos(), QPoint(86, 42));
    EXPECT_EQ(plan()->lines().size(), 2u);
}

// Counts the paints of a widget and everything on it.
class PaintCounter final : public QObject
{
public:
    // Filters are installed only on the widgets that exist now; children created later go
    // uncounted.
    explicit PaintCounter(QWidget *root)
    {
        root->installEventFilter(this);
        for (QWidget *child : root->findChildren<QWidget *>())
            child->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets every event through, so the counting has no effect on painting.
        return false;
    }
};

TEST_F(EditorWindowTest, TickPaintsThePlanOnlyWhenTheStoreChanged)
{
    openEditor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    store.StationCount[1] = 2;
    store.StationX[1][1] = 101;
    store.StationY[1][1] = 57;
    store.StationX[1][2] = 300;
    store.StationY[1][2] = 200;
    store.AdjacencyMatrix[1][1][2] = store.AdjacencyMatrix[1][2][1] = 1;
    editor->refreshPlan();
    // Posted events are flushed so that paints caused by the setup above are not counted.
    QCoreApplication::sendPostedEvents();

    PaintCounter counter(plan());
    // Two ticks over an unchanged store must not cause any repaint.
    editor->refreshPlan();
    editor->refreshPlan();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(counter.paints, 0);

    // The counter does see a change: a moved station repaints.
    store.StationX[1][2] = 400;
    editor->refreshPlan();
    QCoreApplication::sendPostedEvents();
    EXPECT_GT(counter.paints, 0);
}

class CopyCommand : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openEditor();
        // Experiment 2: three stations with links 1-2 and 2-3.
        store.StationCount[2] = 3;
        // Station k of experiment 2 is written straight into the store at two[k-1]; no press is
        // made, so the plan does not show it.
        const QPoint two[] = {{120, 80}, {250, 300}, {600, 450}};
        for (int k = 1; k <= 3; ++k) {
            store.StationX[2][k] = two[k - 1].x();
            store.StationY[2][k] = two[k - 1].y();
        }
        store.AdjacencyMatrix[2][1][2] = store.AdjacencyMatrix[2][2][1] = 1;
        store.AdjacencyMatrix[2][2][3] = store.AdjacencyMatrix[2][3][2] = 1;
        // Experiment 1: five stations, a ring of links.
        for (int k = 1; k <= 5; ++k)
            press(100 * k, 200);
        for (int k = 1; k <= 5; ++k) {
            // k % 5 + 1 closes the ring: station 5 links back to station 1.
            const int next = k % 5 + 1;
            store.AdjacencyMatrix[1][k][next] = store.AdjacencyMatrix[1][next][k] = 1;
        }
        ASSERT_EQ(count(), 5);
    }

    void copyFrom(const QString &text)
    {
        control<QComboBox>(*editor, "ComboBox1")->setEditText(text);
        QTest::mouseClick(control<QPushButton>(*editor, "Button2"), Qt::LeftButton);
    }
};

TEST_F(CopyCommand, CopiesAnotherExperimentsNetwork)
{
    // This press picks station 1 for moving; the copy must leave that pick at 1.
    press(100, 200); // a pending pick is left as it is
    // A full copy, so the check below can prove that nothing outside experiment 1 moved.
    const ExperimentStore before = store;
    copyFrom(QStringLiteral("Опыт N2"));

    EXPECT_EQ(store.StationCount[1], 3);
    for (int k = 1; k <= MaxStations; ++k) {
        EXPECT_EQ(store.StationX[1][k], before.StationX[2][k]) << k;
        EXPECT_EQ(store.StationY[1][k], before.StationY[2][k]) << k;
        for (int j = 1; j <= MaxStations; ++j)
            EXPECT_EQ(store.AdjacencyMatrix[1][k][j], before.AdjacencyMatrix[2][k][j]);
    }
    // Only experiment 1's network changed.
    ExperimentStore expected = before;
    expected.StationCount[1] = before.StationCount[2];
    expected.StationX[1] = before.StationX[2];
    expected.StationY[1] = before.StationY[2];
    expected.AdjacencyMatrix[1] = before.AdjacencyMatrix[2];
    EXPECT_TRUE(store == expected);
    EXPECT_EQ(editor->moveSelection(), 1);
    EXPECT_TRUE(networkInvariantsHold(store, 1));

    // The plan shows the copy at once.
    EXPECT_EQ(plan()->stationPicture(2)->pos(), QPoint(235, 285));
    EXPECT_FALSE(plan()->stationPicture(4)->isVisibleTo(plan()));
    // Two links, each drawn from both ends, give four lines.
    EXPECT_EQ(plan()->lines().size(), 4u);
}

TEST_F(CopyCommand, OntoItselfOrFromUnknownTextChangesNothing)
{
    const ExperimentStore before = store;
    // The same experiment, an out-of-range number, the wrong letter case, a trailing space and an
    // empty text all leave the store as it was, and none shows a message box.
    for (const QString &text : {QStringLiteral("Опыт N1"), QStringLiteral("Опыт N5"),
                                QStringLiteral("опыт n2"), QStringLiteral("Опыт N2 "), QString()}) {
        copyFrom(text);
        EXPECT_TRUE(store == before) << text.toStdString();
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(CopyCommand, CopiesIntoTheCurrentExperiment)
{
    // The copy goes into the current experiment, here 3, and leaves experiment 1 as its source
    // untouched.
    store.CurrentExperiment = 3;
    copyFrom(QStringLiteral("Опыт N1"));
    EXPECT_EQ(store.StationCount[3], 5);
    EXPECT_EQ(store.StationX[3][5], 500);
    EXPECT_EQ(store.AdjacencyMatrix[3][5][1], 1);
    EXPECT_EQ(store.StationCount[1], 5);
    EXPECT_TRUE(networkInvariantsHold(store, 3));
}

class FinishAndHint : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openEditor();
    }

    // "Подсказка" and "Завершить".
    QCheckBox *hintBox() const { return control<QCheckBox>(*editor, "CheckBox1"); }
    QPushButton *finishButton() const { return control<QPushButton>(*editor, "Button1"); }
};

TEST_F(FinishAndHint, FinishNeedsTwoStations)
{
    // With a single station, Finish keeps the editor open, checks the hint box and shows the hint
    // with its first line replaced.
    press(200, 150);
    QTest::mouseClick(finishButton(), Qt::LeftButton);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(hintBox()->isChecked());
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->isEnabled());
    QStringList expected = StationModeHints;
    expected[0] = QStringLiteral("Создайте хотябы 2 станции");
    EXPECT_EQ(hintTexts(), expected);
    EXPECT_GT(control<QLabel>(*hint, "Label1")->width(),
              control<QLabel>(*hint, "Label2")->width() / 2); // sized to the new text

    // Selecting a mode restores the first line.
    editor->chooseStationMode();
    EXPECT_EQ(hintTexts(), StationModeHints);

    // A second station lets Finish hide the editor and the hint, while the box stays checked.
    press(400, 150);
    QTest::mouseClick(finishButton(), Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(hint->isEnabled());
    EXPECT_TRUE(hintBox()->isChecked());
    EXPECT_EQ(count(), 2);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FinishAndHint, HintBoxShowsAndHidesTheWindow)
{
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(hint->isEnabled());
    hintBox()->click();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->isEnabled());
    hintBox()->click();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(hint->isEnabled());
}

TEST_F(FinishAndHint, HintStateAcrossClosingAndReopening)
{
    hintBox()->setChecked(true);
    ASSERT_TRUE(hint->isVisible());
    // The position is saved to check that reopening the hint puts it back in the same place.
    const QPoint hintPlace = hint->outerPos();

    // The close box does not check the station count.
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(hint->isEnabled());
    EXPECT_TRUE(hintBox()->isChecked());

    // Reopening keeps the box checked but does not show the hint.
    openEditor();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(hintBox()->isChecked());
    EXPECT_FALSE(hint->isVisible());

    // Checking a checked box runs no handler: the text changes, the window stays hidden.
    editor->finish();
    EXPECT_EQ(control<QLabel>(*hint, "Label1")->text(),
              QStringLiteral("Создайте хотябы 2 станции"));
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(editor->isVisible());

    // Unchecking and checking shows it again where it was.
    hintBox()->setChecked(false);
    hintBox()->setChecked(true);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->outerPos(), hintPlace);
}

} // namespace
