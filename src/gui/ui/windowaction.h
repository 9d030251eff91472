#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QWidget;

namespace netrel {

// A command of a window: its shortcut works while the window is active,
// whichever of its controls has the focus (a text field included), and it is
// listed under the right button of a window with Qt::ActionsContextMenu.
// The window's accessible description lists its commands with their keys.
QAction *addWindowAction(QWidget &window, const QString &text, const QKeySequence &keys);

} // namespace netrel
