/*
 * Turns one key press on the editor's plan into a new cross state and, for Enter, Space or Delete,
 * a mouse press to simulate. planKey only computes: it returns the state and the press in a
 * PlanKeyResult. Applying them, and emitting the press, is left to its caller.
 */
#include "widgets/plankeyboard.h"

#include <algorithm>

namespace netrel {

namespace {

QPoint stationCentre(const ExperimentStore &store, int e, int k)
{
    return {store.StationX[e][k], store.StationY[e][k]};
}

int crossStep(Qt::KeyboardModifiers modifiers)
{
    // Shift is tested first, so Shift together with Ctrl moves by the fine step.
    if (modifiers & Qt::ShiftModifier)
        return CrossFineStep;
    if (modifiers & Qt::ControlModifier)
        return CrossLongStep;
    return CrossStep;
}

// The cross stays on the panel, where a mouse press could land.
QPoint clamped(QPoint p)
{
    return {std::clamp(p.x(), 0, PlanWidth - 1), std::clamp(p.y(), 0, PlanHeight - 1)};
}

// A second digit extends the number when that names a station ("1", "0" is
// ten); otherwise the digit starts a new one. A digit that names no station
// either way changes nothing.
int typedStation(int typed, int digit, int count)
{
    // With a count of 10: typed 1 then 0 gives 10. Typed 1 then 2 gives 12, past the count, so 2
    // starts a new number. Typed 3 then 0 keeps 3, since neither 30 nor 0 names a station.
    const int extended = typed * 10 + digit;
    if (typed != 0 && extended <= count)
        return extended;
    if (digit >= 1 && digit <= count)
        return digit;
    return typed;
}

Qt::MouseButton linkButton(const ExperimentStore &store, int e, int linkStart, QPoint cross)
{
    const int hit = hitStation(store, e, cross.x(), cross.y());
    // The right button, which removes a link, is chosen only when a first end is held and the
    // cross stands on a different station already linked to it.
    if (linkStart != 0 && hit != 0 && hit != linkStart &&
        store.AdjacencyMatrix[e][linkStart][hit] == 1)
        return Qt::RightButton;
    return Qt::LeftButton;
}

} // namespace

PlanKeyResult planKey(const ExperimentStore &store, int linkStart, const PlanKeyState &state,
                      int key, Qt::KeyboardModifiers modifiers)
{
    const int e = store.CurrentExperiment;
    // Starts as handled, with the old state, so each branch changes only what it needs.
    PlanKeyResult result{true, state, std::nullopt};
    PlanKeyState &next = result.state;

    QPoint direction;
    switch (key) {
    case Qt::Key_Left:
        direction = {-1, 0};
        break;
    case Qt::Key_Right:
        direction = {1, 0};
        break;
    case Qt::Key_Up:
        direction = {0, -1};
        break;
    case Qt::Key_Down:
        direction = {0, 1};
        break;
    default:
        break;
    }
    if (!direction.isNull()) {
        next.cross = clamped(state.cross + direction * crossStep(modifiers));
        // Moving the cross ends any number being typed.
        next.typed = 0;
        return result;
    }

    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        next.typed = typedStation(state.typed, key - Qt::Key_0, store.StationCount[e]);
        // While a number is typed, the cross sits on that station's stored centre. A 0 typed
        // number leaves the cross where it was.
        if (next.typed != 0)
            next.cross = stationCentre(store, e, next.typed);
        return result;
    }

    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        next.typed = 0;
        result.press =
            PlanPress{state.cross, store.EditorMode ? Qt::LeftButton
                                                    : linkButton(store, e, linkStart, state.cross)};
        return result;
    case Qt::Key_Delete:
        next.typed = 0;
        result.press = PlanPress{state.cross, Qt::RightButton};
        return result;
    default:
        // An unhandled key returns the state unchanged and no press, so the window can still act
        // on the key.
        return {false, state, std::nullopt};
    }
}

} // namespace netrel
