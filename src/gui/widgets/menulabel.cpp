/*
 * Turns a QLabel into a menu entry that acts like a button. LeftClick decides whether a mouse
 * press and release make a click, the keyboard clicks with a press key and walks to sibling
 * entries with the arrows, and a screen reader's press goes through click(). Mouse events
 * LeftClick does not claim, and other keys, fall through to QLabel.
 */
#include "widgets/menulabel.h"

#include "ui/accessibleinterface.h"
#include "ui/pressable.h"
#include "ui/widgetcolour.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace netrel {

namespace {

class MenuLabelAccessible final : public PressableAccessible
{
public:
    // The press action calls click(), so a disabled entry ignores a screen reader just as it
    // ignores the keyboard.
    explicit MenuLabelAccessible(MenuLabel *entry)
        : PressableAccessible(entry, QAccessible::MenuItem, [entry] { entry->click(); })
    {}

    // Named by its own words, not by the group box's title that Qt would
    // read for an unnamed control inside one.
    QString text(QAccessible::Text t) const override
    {
        // An accessible name set explicitly wins; only without one is the label's own text read.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const MenuLabel *>(widget())->text();
        return PressableAccessible::text(t);
    }
};

} // namespace

MenuLabel::MenuLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAutoFillBackground(true);
    // Tab only: a click with the mouse leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    useAccessibleInterface<MenuLabel, MenuLabelAccessible>();
}

void MenuLabel::setBackground(const QColor &colour)
{
    setPaletteColour(this, {QPalette::Window}, colour);
}

QColor MenuLabel::background() const
{
    return palette().color(QPalette::Window);
}

void MenuLabel::click()
{
    if (isEnabled())
        emit clicked();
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

void MenuLabel::keyPressEvent(QKeyEvent *event)
{
    if (isPressKey(*event)) {
        event->accept();
        // A held key is accepted but does not repeat the click.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    int step = 0;
    // Arrows with Shift, Ctrl or another modifier are left to QLabel.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up)
            step = -1;
        else if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down)
            step = 1;
    }
    if (step == 0) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    if (MenuLabel *next = neighbour(step))
        next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void MenuLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    // The focus frame comes after the label's own painting so that it is drawn on top.
    paintFocusFrame(*this);
}

MenuLabel *MenuLabel::neighbour(int step) const
{
    if (parentWidget() == nullptr)
        return nullptr;
    QList<MenuLabel *> row;
    for (MenuLabel *entry : parentWidget()->findChildren<MenuLabel *>(Qt::FindDirectChildrenOnly))
        if (entry == this || (entry->isVisible() && entry->isEnabled()))
            row.append(entry);
    // Hidden or disabled siblings are passed over, but this entry is always in the row, so its own
    // index is found. Example: four entries, this the first, step −1 gives (0 − 1 + 4) % 4 = 3,
    // the last.
    const qsizetype here = row.indexOf(const_cast<MenuLabel *>(this));
    if (here < 0 || row.size() < 2)
        return nullptr;
    return row.at((here + step + row.size()) % row.size());
}

} // namespace netrel
