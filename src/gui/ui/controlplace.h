#pragma once

#include <span>
#include <string_view>

class QObject;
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

// A control keeps its design name as its object name: the window's table and
// the tests know it by that.
void setDesignName(QObject *control, std::string_view name);

template <typename Widget> Widget *named(Widget *widget, std::string_view name)
{
    setDesignName(widget, name);
    return widget;
}

// Named and placed from the window's table; returns the control.
template <typename Widget>
Widget *placeNamed(Widget *widget, std::span<const ControlPlace> layout, std::string_view name)
{
    setDesignName(widget, name);
    placeControl(widget, layout, name);
    return widget;
}

} // namespace netrel
