/*
 * A QLabel that serves as a menu entry: it fills its own background with a chosen colour and
 * reports a click, the pointer entering and the pointer leaving through the signals clicked,
 * entered and left. A click needs a left press on the label followed by a left release inside its
 * rectangle.
 */
#include "app/menulabel.h"

#include <QMouseEvent>

namespace netrel {

MenuLabel::MenuLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    // Without auto-fill the Window colour set by setBackground would not be painted behind the
    // text.
    setAutoFillBackground(true);
}

void MenuLabel::setBackground(const QColor &colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
}

QColor MenuLabel::background() const
{
    return palette().color(QPalette::Window);
}

void MenuLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The press is only recorded and accepted; it is not passed on to QLabel.
        m_pressed = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void MenuLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        // Like a button: releasing outside the entry cancels the click.
        if (rect().contains(event->position().toPoint()))
            emit clicked();
        return;
    }
    // Other buttons, or a left release with no recorded press, keep QLabel's own handling.
    QLabel::mouseReleaseEvent(event);
}

void MenuLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    emit entered();
}

void MenuLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    emit left();
}

} // namespace netrel
