// The plan's keys on their own: how the cross moves, how typed numbers name
// stations, and which button a key presses with.
#include "widgets/plankeyboard.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace netrel {
namespace {

// The fixture feeds single keys to planKey. state carries the cross and the typed number from one
// key to the next, and a test must copy result.state back to chain keys.
class PlanKeys : public ::testing::Test
{
protected:
    // addStations draws in experiment 2, and the tests expect planKey to read the current
    // experiment's stations.
    void SetUp() override { store.CurrentExperiment = 2; }

    void addStations(int count)
    {
        // 60 pixels apart on a row: every one on a free spot.
        for (int k = 1; k <= count; ++k)
            ASSERT_TRUE(addStation(store, 2, 60 * k, 100 + k));
    }

    PlanKeyResult key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int linkStart = 0)
    {
        return planKey(store, linkStart, state, k, modifiers);
    }

    // owned is declared before store, so the reference is bound after the store exists; reordering
    // the two fields breaks this.
    std::unique_ptr<ExperimentStore> owned = std::make_unique<ExperimentStore>();
    ExperimentStore &store = *owned;
    PlanKeyState state;
};

TEST_F(PlanKeys, ArrowsMoveTheCrossByTheirStepsAndStayOnThePanel)
{
    struct Case
    {
        QPoint from;
        int key;
        Qt::KeyboardModifiers modifiers;
        QPoint to;
    };
    // Steps are 10 pixels for a plain arrow, 1 with Shift and 50 with Control; a keypad arrow
    // moves like a plain one. Moves are clamped to 0 and to PlanWidth − 1 or PlanHeight − 1.
    const Case cases[] = {
        {{395, 260}, Qt::Key_Left, Qt::NoModifier, {385, 260}},
        {{395, 260}, Qt::Key_Right, Qt::NoModifier, {405, 260}},
        {{395, 260}, Qt::Key_Up, Qt::NoModifier, {395, 250}},
        {{395, 260}, Qt::Key_Down, Qt::NoModifier, {395, 270}},
        {{395, 260}, Qt::Key_Left, Qt::ShiftModifier, {394, 260}},
        {{395, 260}, Qt::Key_Down, Qt::ShiftModifier, {395, 261}},
        {{395, 260}, Qt::Key_Right, Qt::ControlModifier, {445, 260}},
        {{395, 260}, Qt::Key_Up, Qt::ControlModifier, {395, 210}},
        // Arrows of the number pad come with their own modifier.
        {{395, 260}, Qt::Key_Up, Qt::KeypadModifier, {395, 250}},
        // The panel's edges hold the cross; 0 is still a place to press.
        {{5, 3}, Qt::Key_Left, Qt::NoModifier, {0, 3}},
        {{5, 3}, Qt::Key_Up, Qt::ControlModifier, {5, 0}},
        {{785, 515}, Qt::Key_Right, Qt::NoModifier, {PlanWidth - 1, 515}},
        {{785, 515}, Qt::Key_Down, Qt::NoModifier, {785, PlanHeight - 1}},
    };
    for (const Case &c : cases) {
        // Each case starts with typed = 3, so the check below shows that an arrow clears a typed
        // number.
        state = {c.from, 3};
        const PlanKeyResult result = key(c.key, c.modifiers);
        EXPECT_TRUE(result.handled);
        EXPECT_EQ(result.state.cross, c.to) << c.from.x() << "," << c.from.y() << " key " << c.key;
        // Moving by hand ends a typed number.
        EXPECT_EQ(result.state.typed, 0);
        EXPECT_FALSE(result.press.has_value());
    }
    EXPECT_EQ(PlanKeyState{}.cross, QPoint(395, 260));
}

TEST_F(PlanKeys, DigitsNameStationsAndTenIsOneThenZero)
{
    struct Case
    {
        const char *name;
        int stations;
        std::initializer_list<int> digits;
        int station; // named at the end; 0 = none
    };
    const Case cases[] = {
        {"one digit", 4, {3}, 3},
        {"a digit past the count", 4, {7}, 0},
        {"zero alone", 4, {0}, 0},
        {"a digit that names nothing keeps the number", 4, {2, 7}, 2},
        {"ten", 10, {1, 0}, 10},
        {"one then zero without a tenth station", 9, {1, 0}, 1},
        {"eleven is one again", 10, {1, 1}, 1},
        {"a new number after a whole one", 10, {2, 5}, 5},
        {"ten then three", 10, {1, 0, 3}, 3},
        {"no stations", 0, {1}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty plan, so the station count alone decides which digits
        // name a station.
        clearNetwork(store, 2);
        addStations(c.stations);
        state = {{395, 260}, 0};
        for (int digit : c.digits) {
            const PlanKeyResult result = key(Qt::Key_0 + digit);
            EXPECT_TRUE(result.handled);
            EXPECT_FALSE(result.press.has_value());
            state = result.state;
        }
        EXPECT_EQ(state.typed, c.station);
        const QPoint expected =
            c.station == 0 ? QPoint(395, 260) : QPoint(60 * c.station, 100 + c.station);
        EXPECT_EQ(state.cross, expected);
    }
}

TEST_F(PlanKeys, EnterSpaceAndDeletePressAsTheButtonsWould)
{
    addStations(4);
    addLink(store, 2, 1, 3);
    // Station 3 is at (180, 103), and this point is offset by (+5, −4) from it.
    const QPoint onStation3(180 + 5, 103 - 4); // inside its hit box
    const QPoint offStations(400, 400);
    struct Case
    {
        const char *name;
        bool stationMode;
        int linkStart;
        QPoint cross;
        int key;
        Qt::MouseButton button;
    };
    const Case cases[] = {
        {"station mode Enter", true, 0, offStations, Qt::Key_Return, Qt::LeftButton},
        {"station mode pad Enter", true, 0, offStations, Qt::Key_Enter, Qt::LeftButton},
        {"station mode Space", true, 0, onStation3, Qt::Key_Space, Qt::LeftButton},
        {"station mode Delete", true, 0, onStation3, Qt::Key_Delete, Qt::RightButton},
        // In station mode a leftover link pick decides nothing.
        {"station mode ignores a link pick", true, 1, onStation3, Qt::Key_Return, Qt::LeftButton},
        {"link mode first end", false, 0, onStation3, Qt::Key_Return, Qt::LeftButton},
        {"link mode to an unlinked station", false, 2, onStation3, Qt::Key_Return, Qt::LeftButton},
        {"link mode to a linked station removes", false, 1, onStation3, Qt::Key_Space,
         Qt::RightButton},
        {"link mode back to the first end", false, 3, onStation3, Qt::Key_Return, Qt::LeftButton},
        {"link mode off every station", false, 1, offStations, Qt::Key_Return, Qt::LeftButton},
        {"link mode Delete", false, 2, onStation3, Qt::Key_Delete, Qt::RightButton},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store.EditorMode = c.stationMode;
        // Each case starts with typed = 2, and after the press the typed number must be back to 0
        // with the cross unchanged.
        state = {c.cross, 2};
        const PlanKeyResult result = key(c.key, Qt::NoModifier, c.linkStart);
        EXPECT_TRUE(result.handled);
        ASSERT_TRUE(result.press.has_value());
        EXPECT_EQ(*result.press, (PlanPress{c.cross, c.button}));
        EXPECT_EQ(result.state, (PlanKeyState{c.cross, 0}));
    }
}

TEST_F(PlanKeys, OtherKeysAreLeftToTheWindow)
{
    addStations(2);
    state = {{100, 100}, 2};
    // For keys planKey leaves unhandled, the result must return the state unchanged and no press.
    for (int k : {int(Qt::Key_Tab), int(Qt::Key_Backtab), int(Qt::Key_Escape), int(Qt::Key_A),
                  int(Qt::Key_F1)}) {
        const PlanKeyResult result = key(k);
        EXPECT_FALSE(result.handled) << k;
        EXPECT_EQ(result.state, state) << k;
        EXPECT_FALSE(result.press.has_value()) << k;
    }
}

} // namespace
} // namespace netrel
