// The editor without a mouse: every keyboard edit leaves the store, the picks
// and the message boxes as the same edit made with the mouse does, and the
// plan's words follow each edit.
#include "spokenplan.h"
#include "testpaths.h"

#include "controls.h"
#include "model/experimentstore.h"
#include "recordingdialogs.h"
#include "ui/changenotifier.h"
#include "widgets/planview.h"
#include "windows/editorwindow.h"
#include "windows/windowtable.h"

#include <QDir>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace netrel {
namespace {

using netrel::testing::control;

// One editor over its own store, opened in station mode.
struct Bench
{
    Bench()
    {
        // The editor keeps references to store, windows, changes and dialogs. The members are
        // built in declaration order before this body runs. Because editor is declared last, it is
        // destroyed first, while everything it refers to still exists.
        editor = std::make_unique<EditorWindow>(*store, windows, changes, dialogs);
        // The table gets only the raw pointer; the unique_ptr keeps ownership, so the pointer
        // stays valid for the life of the Bench.
        windows.editorWindow = editor.get();
        // Station mode is started before the window is brought to the front, so every case begins
        // with RadioButton1's mode and no pick.
        editor->startStationMode();
        editor->bringToFront();
    }

    // Looked up by object name on every call, so callers always get the editor's current plan
    // widget.
    PlanView *plan() const { return control<PlanView>(*editor, "Panel1"); }

    // The k-th point becomes station k of experiment 1, and links are given by those station
    // numbers. The same call on two benches therefore builds identical stores.
    void setUpNetwork(const std::vector<QPoint> &stations,
                      const std::vector<std::pair<int, int>> &links, bool linkMode)
    {
        // A failed ASSERT here returns only from setUpNetwork, not from the test, so the case goes
        // on with fewer stations and fails later on the counts.
        for (const QPoint &p : stations)
            ASSERT_TRUE(addStation(*store, 1, p.x(), p.y()));
        for (const auto &[i, j] : links)
            addLink(*store, 1, i, j);
        // The plan is redrawn only after the store is filled; the direct store calls above do not
        // update it.
        editor->showOpenedNetwork();
        // Link mode is chosen after the stations exist. The editor turns down link mode with fewer
        // than two stations, as TooFewStations shows, so the order matters.
        if (linkMode)
            control<QRadioButton>(*editor, "RadioButton2")->setChecked(true);
    }

    // Held by pointer so each Bench has its own store and the two stores can be compared with ==.
    std::unique_ptr<ExperimentStore> store = std::make_unique<ExperimentStore>();
    WindowTable windows;
    RecordingDialogs dialogs;
    ChangeNotifier changes;
    std::unique_ptr<EditorWindow> editor;
};

// Arrows until the cross stands at `target`, the long steps first.
void crossTo(PlanView *plan, QPoint target)
{
    // Capped at 200 presses so a cross that cannot reach the target fails the ASSERT below instead
    // of looping forever.
    for (int presses = 0; presses < 200 && plan->cross() != target; ++presses) {
        const QPoint gap = target - plan->cross();
        // The x gap is closed before the y gap, because along is the x gap while that is nonzero.
        // For a gap of (73, -4) the keys are Ctrl+Right first, and once x matches, Shift+Up.
        const int along = gap.x() != 0 ? gap.x() : gap.y();
        const int size = std::abs(along);
        // The modifier depends only on the remaining distance: 50 or more uses Ctrl, 10 to 49 uses
        // no modifier, and below 10 uses Shift.
        const Qt::KeyboardModifiers modifiers = size >= 50   ? Qt::ControlModifier
                                                : size >= 10 ? Qt::NoModifier
                                                             : Qt::ShiftModifier;
        const Qt::Key key = gap.x() != 0 ? (along > 0 ? Qt::Key_Right : Qt::Key_Left)
                                         : (along > 0 ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(plan, key, modifiers);
    }
    // This fatal check returns only from crossTo; typeKeys keeps pressing the following keys.
    ASSERT_EQ(plan->cross(), target);
}

// "3 Enter @400,300 Space Delete": station numbers typed digit by digit, the
// keys by name, and "@x,y" for the arrows that take the cross there.
void typeKeys(PlanView *plan, const QString &keys)
{
    // SkipEmptyParts makes doubled or trailing spaces harmless.
    for (const QString &token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1Char('@'))) {
            // mid(1) drops the '@', so "@600,450" becomes the target (600, 450).
            const QStringList xy = token.mid(1).split(QLatin1Char(','));
            crossTo(plan, {xy[0].toInt(), xy[1].toInt()});
        } else if (token == QLatin1String("Enter")) {
            QTest::keyClick(plan, Qt::Key_Return);
        } else if (token == QLatin1String("Space")) {
            QTest::keyClick(plan, Qt::Key_Space);
        } else if (token == QLatin1String("Delete")) {
            QTest::keyClick(plan, Qt::Key_Delete);
        } else {
            // Any other token is taken as a station number typed one digit at a time, so "10"
            // presses Key_1 and then Key_0.
            for (const QChar digit : token)
                QTest::keyClick(plan, static_cast<Qt::Key>(Qt::Key_0 + digit.digitValue()));
        }
    }
}

// One press-and-release at a point in plan coordinates, with the left button unless the case says
// otherwise.
struct MousePress
{
    QPoint at;
    Qt::MouseButton button = Qt::LeftButton;
};

class EditorKeyboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test data directory is made current for the test, and the previous directory is
        // restored in TearDown. The editor resolves bitmap paths such as images/ats/1ch.bmp
        // against the current directory.
        m_oldDirectory = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(netrel::testing::dataDir())));
    }
    void TearDown() override { QDir::setCurrent(m_oldDirectory); }

private:
    QString m_oldDirectory;
};

// Station k stands at Row[k-1]. Stations 1 and 2 share the row y = 100.
const std::vector<QPoint> Row = {{100, 100}, {200, 100}, {300, 300}, {400, 200}};

// The stations are 60 pixels apart on y = 100. The cases count these as ten stations, with station
// 10 at (600, 100).
std::vector<QPoint> tenStations()
{
    std::vector<QPoint> points;
    for (int k = 1; k <= MaxStations; ++k)
        points.emplace_back(60 * k, 100);
    return points;
}

// Each case runs on two fresh benches, one driven by mouse presses and one by keys. The two
// results must match each other and also match the expected numbers.
TEST_F(EditorKeyboard, KeysEditTheStoreAsTheMouseDoes)
{
    struct Case
    {
        const char *name;
        std::vector<QPoint> stations;
        std::vector<std::pair<int, int>> links;
        bool linkMode;
        std::vector<MousePress> mouse;
        const char *keys;
        // What both leave behind, so that doing nothing alike is no pass.
        int count;
        int linkCount;
        // The expected moveSelection; 0 means no station is picked for moving.
        int moving;
        // The expected linkStart, that is, the first end of a pending link; 0 means none.
        int linkStart;
    };
    const auto L = Qt::LeftButton;
    const auto R = Qt::RightButton;
    // A few traces. In "delete with renumbering", the chain 1-2-3-4 loses station 2, old 3-4
    // becomes 2-3, and one link is left. In "remove a link", the links 1-3 and 2-4 lose 1-3; the
    // key side does this with Enter twice, so Enter on an already linked pair removes the link. In
    // "tenth station picked by one, zero", the keys 1 and 0 must pick station 10.
    const Case cases[] = {
        {"place on a free spot", {}, {}, false, {{{300, 200}, L}}, "@300,200 Enter", 1, 0, 0, 0},
        {"Space places too", Row, {}, false, {{{600, 450}, L}}, "@600,450 Space", 5, 0, 0, 0},
        {"a spot too near a station",
         Row,
         {},
         false,
         {{{220, 130}, L}},
         "@220,130 Enter",
         4,
         0,
         0,
         0},
        {"the top row is no spot", Row, {}, false, {{{500, 0}, L}}, "@500,0 Enter", 4, 0, 0, 0},
        {"no eleventh station",
         tenStations(),
         {},
         false,
         {{{400, 400}, L}},
         "@400,400 Enter",
         10,
         0,
         0,
         0},
        {"pick up", Row, {}, false, {{{300, 300}, L}}, "3 Enter", 4, 0, 3, 0},
        {"pick up and put down",
         Row,
         {{1, 3}},
         false,
         {{{300, 300}, L}, {{600, 420}, L}},
         "3 Enter @600,420 Enter",
         4,
         1,
         0,
         0},
        {"a pick waits for a free spot",
         Row,
         {},
         false,
         {{{200, 100}, L}, {{220, 120}, L}},
         "2 Enter @220,120 Enter",
         4,
         0,
         2,
         0},
        {"tenth station picked by one, zero",
         tenStations(),
         {},
         false,
         {{{600, 100}, L}},
         "10 Enter",
         10,
         0,
         10,
         0},
        {"delete with renumbering",
         Row,
         {{1, 2}, {2, 3}, {3, 4}},
         false,
         {{{200, 100}, R}},
         "2 Delete",
         3,
         1,
         0,
         0},
        {"delete under the cross",
         Row,
         {},
         false,
         {{{405, 195}, R}},
         "@405,195 Delete",
         3,
         0,
         0,
         0},
        {"delete off every station",
         Row,
         {},
         false,
         {{{600, 450}, R}},
         "@600,450 Delete",
         4,
         0,
         0,
         0},
        {"add a link",
         Row,
         {},
         true,
         {{{100, 100}, L}, {{300, 300}, L}},
         "1 Enter 3 Enter",
         4,
         1,
         0,
         0},
        {"add a link to ten",
         tenStations(),
         {},
         true,
         {{{60, 100}, L}, {{600, 100}, L}},
         "1 Enter 10 Enter",
         10,
         1,
         0,
         0},
        {"remove a link",
         Row,
         {{1, 3}, {2, 4}},
         true,
         {{{100, 100}, L}, {{300, 300}, R}},
         "1 Enter 3 Enter",
         4,
         1,
         0,
         0},
        {"first end only", Row, {}, true, {{{400, 200}, L}}, "4 Enter", 4, 0, 0, 4},
        {"a station with itself",
         Row,
         {},
         true,
         {{{200, 100}, L}, {{200, 100}, L}},
         "2 Enter 2 Enter",
         4,
         0,
         0,
         0},
        {"a right pick then Enter on an unlinked station",
         Row,
         {},
         true,
         {{{100, 100}, R}, {{200, 100}, L}},
         "1 Delete 2 Enter",
         4,
         1,
         0,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bench byMouse;
        Bench byKeys;
        byMouse.setUpNetwork(c.stations, c.links, c.linkMode);
        byKeys.setUpNetwork(c.stations, c.links, c.linkMode);

        for (const MousePress &p : c.mouse) {
            // Press and release are sent separately, as typeKeys sends key clicks.
            QTest::mousePress(byMouse.plan(), p.button, {}, p.at);
            QTest::mouseRelease(byMouse.plan(), p.button, {}, p.at);
        }
        typeKeys(byKeys.plan(), QString::fromLatin1(c.keys));

        // The whole store is compared, so a stray change to any other experiment also fails.
        EXPECT_TRUE(*byKeys.store == *byMouse.store);
        EXPECT_EQ(byKeys.editor->moveSelection(), byMouse.editor->moveSelection());
        EXPECT_EQ(byKeys.editor->linkStart(), byMouse.editor->linkStart());
        // Only the number of message boxes is compared, not their texts.
        EXPECT_EQ(byKeys.dialogs.calls().size(), byMouse.dialogs.calls().size());

        const ExperimentStore &s = *byKeys.store;
        EXPECT_EQ(s.StationCount[1], c.count);
        int links = 0;
        // Only pairs with i < j are summed, so each link is counted once; this relies on the
        // matrix holding both halves of every link.
        for (int i = 1; i <= MaxStations; ++i)
            for (int j = i + 1; j <= MaxStations; ++j)
                links += s.AdjacencyMatrix[1][i][j];
        EXPECT_EQ(links, c.linkCount);
        EXPECT_EQ(byKeys.editor->moveSelection(), c.moving);
        EXPECT_EQ(byKeys.editor->linkStart(), c.linkStart);
        EXPECT_TRUE(spokenPlanMatches(spokenDescription(byKeys.plan()), s, 1));
    }
}

// A session of edits by keys alone; after each one the plan says what the
// store holds and what is picked.
TEST_F(EditorKeyboard, ThePlansWordsFollowEveryEdit)
{
    // A single bench serves the whole session: each step starts from the state the previous steps
    // left behind.
    Bench bench;
    PlanView *plan = bench.plan();
    // A reference, so every check reads the store as it stands after the latest step.
    const ExperimentStore &s = *bench.store;
    struct Step
    {
        const char *keys;
        const char *alsoSaid; // besides the network
    };
    // The expected coordinates are the pixel values times 0.127, written with a decimal comma. For
    // example, x = 600 gives 76,2 and y = 80 gives 10,2. After "4 Delete" the stations are
    // (100,100), (600,80) and (500,400).
    const Step steps[] = {
        {"@100,100 Enter", "Крестик: (12,7; 12,7) км, на станции 1."},
        {"@500,100 Enter", "Станций: 2."},
        {"@500,400 Enter", "Станция 3: (63,5; 50,8) км."},
        {"@100,400 Enter", "Станций: 4."},
        {"2 Enter", "Переносится станция 2."},
        {"@600,80 Enter", "Станция 2: (76,2; 10,2) км."},
        {"4 Delete", "Станций: 3."},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.keys);
        typeKeys(plan, QString::fromUtf8(step.keys));
        const QString said = spokenDescription(plan);
        EXPECT_TRUE(spokenPlanMatches(said, s, 1));
        EXPECT_TRUE(said.contains(QString::fromUtf8(step.alsoSaid))) << said.toStdString();
    }

    control<QRadioButton>(*bench.editor, "RadioButton2")->setChecked(true);
    // Enter on two stations links them, and Enter on an already linked pair unlinks it. So the
    // last step removes 1-2, which the checks at the end confirm.
    const Step linkSteps[] = {
        {"1 Enter", "Выбрана первая станция 1."},
        {"2 Enter", "Путь 1–2: 63 км."},
        {"2 Enter 3 Enter", "Соединительных путей: 2."},
        {"3 Enter 1 Enter", "Соединительных путей: 3."},
        {"2 Enter 1 Enter", "Соединительных путей: 2."},
    };
    for (const Step &step : linkSteps) {
        SCOPED_TRACE(step.keys);
        typeKeys(plan, QString::fromUtf8(step.keys));
        const QString said = spokenDescription(plan);
        EXPECT_TRUE(spokenPlanMatches(said, s, 1));
        // Every spoken text in link mode starts with the mode's own sentence.
        EXPECT_TRUE(said.startsWith(QStringLiteral("Режим соединительных путей.")))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(step.alsoSaid))) << said.toStdString();
    }
    EXPECT_EQ(s.AdjacencyMatrix[1][1][2], 0);
    EXPECT_EQ(s.AdjacencyMatrix[1][2][3], 1);
    EXPECT_EQ(s.AdjacencyMatrix[1][1][3], 1);
}

// Tab reaches the plan, and only the plan with the focus shows the cross: a
// click, the mouse's way, leaves the plan looking as it always did.
TEST_F(EditorKeyboard, TabReachesThePlanAndTheCrossShowsOnlyWithTheFocus)
{
    Bench bench;
    PlanView *plan = bench.plan();
    // The cross counts as drawn when the pixels 6 px right of it and 6 px above it are both dark
    // red (0x80, 0, 0).
    const auto crossShown = [plan] {
        const QImage image = plan->grab().toImage();
        const QPoint c = plan->cross();
        return image.pixelColor(c + QPoint(6, 0)) == QColor(0x80, 0, 0) &&
               image.pixelColor(c + QPoint(0, -6)) == QColor(0x80, 0, 0);
    };

    // A click does not give the plan focus. In station mode it adds a station on this free spot,
    // so the network is cleared and redrawn before the Tab part.
    QTest::mouseClick(plan, Qt::LeftButton, {}, {395, 260});
    EXPECT_FALSE(plan->hasFocus());
    EXPECT_FALSE(crossShown());
    clearNetwork(*bench.store, 1);
    bench.editor->showOpenedNetwork();

    QWindow *window = bench.editor->windowHandle();
    ASSERT_NE(window, nullptr);
    int presses = 0;
    // At most 20 Tabs are pressed; the failure message reports how many were needed or tried.
    while (!plan->hasFocus() && presses < 20) {
        QTest::keyClick(window, Qt::Key_Tab);
        ++presses;
    }
    ASSERT_TRUE(plan->hasFocus()) << "after " << presses << " Tabs";
    EXPECT_TRUE(crossShown());
    // One more Tab moves the focus on, and the cross must vanish with it.
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_FALSE(plan->hasFocus());
    EXPECT_FALSE(crossShown());
}

} // namespace
} // namespace netrel
