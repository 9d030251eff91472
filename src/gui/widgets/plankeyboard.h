#pragma once

#include "model/experimentstore.h"

#include <QPoint>
#include <optional>

namespace netrel {

// The editor's plan without a mouse. A cross stands for the mouse pointer:
// the arrows move it (10 pixels, 1 with Shift, 50 with Ctrl), digits jump it
// to a station, and Enter, Space and Delete press where it stands as the left
// and right buttons would. The presses go the mouse's way, so every rule of
// the editor (free spots, ten stations, renumbering) holds for both alike.
struct PlanKeyState
{
    QPoint cross{PlanWidth / 2, PlanHeight / 2};
    // The station number typed so far, 0 for none: "1" then "0" is ten.
    int typed = 0;

    bool operator==(const PlanKeyState &) const = default;
};

struct PlanPress
{
    QPoint position;
    Qt::MouseButton button = Qt::LeftButton;

    bool operator==(const PlanPress &) const = default;
};

struct PlanKeyResult
{
    bool handled = false;
    PlanKeyState state;
    std::optional<PlanPress> press;
};

inline constexpr int CrossStep = 10;
inline constexpr int CrossFineStep = 1;
inline constexpr int CrossLongStep = 50;

// What a key does to the current experiment's plan. `linkStart` is the
// station the editor holds as the first end of a link (0 for none): in link
// mode Enter on a station already linked to it presses the right button,
// which removes the link, and on any other station the left one, which adds
// it. Keys it does not handle (Tab among them) are left to the window.
PlanKeyResult planKey(const ExperimentStore &store, int linkStart, const PlanKeyState &state,
                      int key, Qt::KeyboardModifiers modifiers);

} // namespace netrel
