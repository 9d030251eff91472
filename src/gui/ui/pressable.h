#pragma once

#include <QAccessibleWidget>
#include <functional>

class QKeyEvent;
class QLabel;
class QWidget;

namespace netrel {

// Space, Enter and Return press a control that clicks like a button, as
// they press a push button; a held key does not press it again.
bool isPressKey(const QKeyEvent &event);

// A frame in the highlight colour along the control's edges while it has
// the focus, once the keyboard has moved the focus in its window (Tab or an
// arrow key), as the style shows it on push buttons. Drawn after the
// control's own painting, which stays as it is.
void paintFocusFrame(QWidget &control);

// The caption beside a field names it for a screen reader: the label is the
// field's buddy and the field's accessible name is the caption's words.
void tieCaption(QLabel &caption, QWidget &field);

// What a screen reader meets in a self-painted control that clicks like a
// button: a role, the widget's accessible name and a press action that
// does what a click does.
class PressableAccessible : public QAccessibleWidget
{
public:
    PressableAccessible(QWidget *control, QAccessible::Role role, std::function<void()> press);

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    std::function<void()> m_press;
};

} // namespace netrel
