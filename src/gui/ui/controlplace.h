#pragma once

#include <span>
#include <string_view>

class QWidget;

namespace netrel {

// A control's place in its parent, in the client coordinates of the design.
// Each window keeps its controls' places in one table of these.
struct ControlPlace
{
    std::string_view name;
    int left;
    int top;
    int width; // < 0: the control's natural size, found when it is placed
    int height;
};

// The entry for name, or null when the table has none.
const ControlPlace *findPlace(std::span<const ControlPlace> layout, std::string_view name);

// Puts the control where its entry says; a control of natural size is first
// fitted to its content. A name missing from the table is a programming
// error: it asserts, and in a release build leaves the control where it is.
void placeControl(QWidget *widget, const ControlPlace &place);
void placeControl(QWidget *widget, std::span<const ControlPlace> layout, std::string_view name);

} // namespace netrel
