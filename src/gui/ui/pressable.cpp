#include "ui/pressable.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace netrel {

bool isPressKey(const QKeyEvent &event)
{
    if (event.modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

void paintFocusFrame(QWidget &control)
{
    // As the style does for push buttons: once the keyboard has moved the
    // focus in the window, so that a mouse user sees the window unchanged.
    if (!control.hasFocus() || !control.window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    // Drawn by hand: a style's focus frame may tint the whole control, and
    // these controls must look as they do but for the frame.
    QPainter painter(&control);
    QPen pen(control.palette().color(QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(control.rect()).adjusted(1, 1, -1, -1));
}

void tieCaption(QLabel &caption, QWidget &field)
{
    caption.setBuddy(&field);
    // Qt reads a buddy's caption as the name of some controls only; the
    // name given here holds for all, without the colon that ends the caption.
    QString name = caption.text().trimmed();
    while (name.endsWith(QLatin1Char(':')))
        name = name.chopped(1).trimmed();
    field.setAccessibleName(name);
}

PressableAccessible::PressableAccessible(QWidget *control, QAccessible::Role role,
                                         std::function<void()> press)
    : QAccessibleWidget(control, role), m_press(std::move(press))
{}

QStringList PressableAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void PressableAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction()) {
        if (widget()->isEnabled())
            m_press();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList PressableAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction())
        return {QStringLiteral("Space"), QStringLiteral("Return")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

} // namespace netrel
