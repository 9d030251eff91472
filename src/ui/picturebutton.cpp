/*
 * A transparent picture with a pointing-hand cursor that acts as a button: it emits clicked only
 * when a left press on it is released inside its rectangle.
 */
#include "ui/picturebutton.h"

#include <QMouseEvent>

namespace netrel {

PictureButton::PictureButton(QWidget *parent) : PictureBox(parent)
{
    setTransparent(true);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    PictureBox::mousePressEvent(event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A left release counts only after a left press on this widget. Other buttons go to
    // PictureBox.
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        // Releasing outside the rectangle cancels the click without emitting.
        if (rect().contains(event->position().toPoint()))
            emit clicked();
        return;
    }
    PictureBox::mouseReleaseEvent(event);
}

} // namespace netrel
