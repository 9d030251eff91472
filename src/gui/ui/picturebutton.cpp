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
    if (m_click.press(event) == LeftClick::Outcome::NotMine)
        PictureBox::mousePressEvent(event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    const LeftClick::Outcome outcome = m_click.release(event, *this);
    if (outcome == LeftClick::Outcome::NotMine)
        PictureBox::mouseReleaseEvent(event);
    else if (outcome == LeftClick::Outcome::Clicked)
        emit clicked();
}

} // namespace netrel
