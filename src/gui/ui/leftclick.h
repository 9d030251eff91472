#pragma once

class QMouseEvent;
class QWidget;

namespace netrel {

// A click as a button takes it: a left press, then a left release inside
// the control; releasing outside cancels it. Controls that are not buttons
// but click like one feed it their mouse events.
class LeftClick final
{
public:
    enum class Outcome
    {
        NotMine, // not part of a left click: the control's own handling goes on
        Taken,   // accepted, no click (yet)
        Clicked, // accepted, and the click is complete
    };

    Outcome press(QMouseEvent *event);
    Outcome release(QMouseEvent *event, const QWidget &control);

private:
    bool m_pressed = false;
};

} // namespace netrel
