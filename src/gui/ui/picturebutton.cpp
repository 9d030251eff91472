/*
 * Makes a transparent picture clickable like a push button: mouse events go through a LeftClick
 * tracker, Space and Enter reach click(), and a screen reader's press reaches it through
 * PressableAccessible. Events that the tracker or the key test does not take go on to PictureBox.
 */
#include "ui/picturebutton.h"

#include "ui/accessibleinterface.h"
#include "ui/pressable.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace netrel {

namespace {

class PictureButtonAccessible final : public PressableAccessible
{
public:
    explicit PictureButtonAccessible(PictureButton *button)
        : PressableAccessible(button, QAccessible::Button, [button] { button->click(); })
    {}
};

} // namespace

PictureButton::PictureButton(QWidget *parent) : PictureBox(parent)
{
    setTransparent(true);
    setCursor(Qt::PointingHandCursor);
    // Tab only: a click with the mouse leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    useAccessibleInterface<PictureButton, PictureButtonAccessible>();
}

void PictureButton::click()
{
    // A disabled button ignores keyboard and screen-reader presses.
    if (isEnabled())
        emit clicked();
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

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    if (!isPressKey(*event)) {
        PictureBox::keyPressEvent(event);
        return;
    }
    event->accept();
    // A held key repeats its press events; only the first one clicks.
    if (!event->isAutoRepeat())
        click();
}

void PictureButton::paintEvent(QPaintEvent *event)
{
    PictureBox::paintEvent(event);
    // The focus frame is drawn after the picture so that it lies on top.
    paintFocusFrame(*this);
}

} // namespace netrel
