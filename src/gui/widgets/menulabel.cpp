#include "widgets/menulabel.h"

#include "ui/widgetcolour.h"

#include <QMouseEvent>

namespace netrel {

MenuLabel::MenuLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAutoFillBackground(true);
}

void MenuLabel::setBackground(const QColor &colour)
{
    setPaletteColour(this, {QPalette::Window}, colour);
}

QColor MenuLabel::background() const
{
    return palette().color(QPalette::Window);
}

void MenuLabel::mousePressEvent(QMouseEvent *event)
{
    if (m_click.press(event) == LeftClick::Outcome::NotMine)
        QLabel::mousePressEvent(event);
}

void MenuLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Like a button: releasing outside the entry cancels the click.
    const LeftClick::Outcome outcome = m_click.release(event, *this);
    if (outcome == LeftClick::Outcome::NotMine)
        QLabel::mouseReleaseEvent(event);
    else if (outcome == LeftClick::Outcome::Clicked)
        emit clicked();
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
