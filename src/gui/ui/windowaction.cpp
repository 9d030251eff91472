#include "ui/windowaction.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace netrel {

namespace {

const QString KeysGuardName = QStringLiteral("windowCommandKeys");

// A text field takes some keys for its own editing before a shortcut sees
// them (Ctrl+E moves to the end of the line on X11). The window's commands
// win: their keys are refused to every control of the window.
class WindowCommandKeys final : public QObject
{
public:
    explicit WindowCommandKeys(QWidget &window) : QObject(&window), m_window(window)
    {
        setObjectName(KeysGuardName);
        // The focus widget is asked first; the application sees every ask.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const auto *widget = qobject_cast<const QWidget *>(watched);
        if (widget == nullptr || widget->window() != &m_window)
            return false;
        const QKeySequence pressed(static_cast<const QKeyEvent *>(event)->keyCombination());
        for (const QAction *action : m_window.actions())
            if (action->isEnabled() && !action->shortcut().isEmpty() &&
                action->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        return false;
    }

private:
    QWidget &m_window;
};

// A screen reader tells the window's keys with the window: they work from
// every control, and nothing on the screen shows them.
void describeWindowKeys(QWidget &window)
{
    QStringList keys;
    for (const QAction *action : window.actions())
        if (!action->shortcut().isEmpty())
            keys << QStringLiteral("%1 (%2)").arg(
                action->text(), action->shortcut().toString(QKeySequence::NativeText));
    window.setAccessibleDescription(QStringLiteral("Клавиши окна: ") +
                                    keys.join(QStringLiteral("; ")));
}

} // namespace

QAction *addWindowAction(QWidget &window, const QString &text, const QKeySequence &keys)
{
    auto *action = new QAction(text, &window);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    if (window.findChild<QObject *>(KeysGuardName, Qt::FindDirectChildrenOnly) == nullptr)
        new WindowCommandKeys(window);
    if (!keys.isEmpty())
        describeWindowKeys(window);
    return action;
}

} // namespace netrel
