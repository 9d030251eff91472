#include "ui/windowaction.h"

#include <QAction>
#include <QWidget>

namespace netrel {

QAction *addWindowAction(QWidget &window, const QString &text, const QKeySequence &keys)
{
    auto *action = new QAction(text, &window);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
}

} // namespace netrel
