#pragma once

class QWidget;

namespace netrel {

class Dialogs;
struct WindowTable;

// The work's "Сохранить опыты…", "Открыть опыты…" and "Отчёт в PDF…" (Ctrl+S,
// Ctrl+O, Ctrl+P) in another window: the work window's own commands run.
void addWorkCommands(QWidget &window, WindowTable &windows, Dialogs &dialogs);

// Escape closes the window, whichever of its controls has the focus.
void addCloseOnEscape(QWidget &window, Dialogs &dialogs);

} // namespace netrel
