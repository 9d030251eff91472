/*
 * Gives a window other than the work window the work's file commands and an Escape close, each as
 * an action added to the window and run under the dialog guard.
 */
#include "windows/windowcommands.h"

#include "ui/guard.h"
#include "ui/windowaction.h"
#include "windows/windowtable.h"
#include "windows/workfilecommands.h"
#include "windows/workwindow.h"

#include <QAction>
#include <QWidget>

namespace netrel {

void addWorkCommands(QWidget &window, WindowTable &windows, Dialogs &dialogs)
{
    const auto command = [&](const QString &text, const QKeySequence &keys,
                             void (WorkFileCommands::*run)()) {
        QAction *action = addWindowAction(window, text, keys);
        connectGuarded(action, &QAction::triggered, &window, dialogs, [&windows, run] {
            // The work window is looked up when the action fires, not when it is added, so a
            // window built before the work window still reaches it later. While it is null the
            // keys do nothing. The table is captured by reference and must outlive the window.
            if (windows.workWindow != nullptr)
                (windows.workWindow->fileCommands().*run)();
        });
    };
    command(QStringLiteral("Сохранить опыты…"), QKeySequence::Save, &WorkFileCommands::save);
    command(QStringLiteral("Открыть опыты…"), QKeySequence::Open, &WorkFileCommands::open);
    command(QStringLiteral("Отчёт в PDF…"), QKeySequence::Print, &WorkFileCommands::report);
}

void addCloseOnEscape(QWidget &window, Dialogs &dialogs)
{
    QAction *closing = addWindowAction(window, QStringLiteral("Закрыть"), Qt::Key_Escape);
    connectGuarded(closing, &QAction::triggered, &window, dialogs, [&window] { window.close(); });
}

} // namespace netrel
