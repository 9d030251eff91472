/*
 * Turns a control's mouse events into button clicks: a left press arms the tracker, and a later
 * left release disarms it.
 */
#include "ui/leftclick.h"

#include <QMouseEvent>
#include <QWidget>

namespace netrel {

LeftClick::Outcome LeftClick::press(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return Outcome::NotMine;
    m_pressed = true;
    event->accept();
    return Outcome::Taken;
}

LeftClick::Outcome LeftClick::release(QMouseEvent *event, const QWidget &control)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return Outcome::NotMine;
    m_pressed = false;
    event->accept();
    // Released outside, the press is cancelled but the event is still accepted.
    return control.rect().contains(event->position().toPoint()) ? Outcome::Clicked : Outcome::Taken;
}

} // namespace netrel
