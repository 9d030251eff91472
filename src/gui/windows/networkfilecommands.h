#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace netrel {

class Dialogs;
struct ExperimentStore;

// "Открыть сеть…" and "Сохранить сеть…" of a window: the current
// experiment's plan from and to a network file (model/networkfile.h), the
// text netrel-calc reads, so that a teacher can hand out a network. Opening
// replaces the plan as the editor's copy command does and clears the
// experiment's series; the results of its last calculation stay, with the
// network they were calculated for.
class NetworkFileCommands final : public QObject
{
    Q_OBJECT

public:
    // What the commands need of the windows: whether there is work that
    // was not saved (asked about before a plan is replaced), and showing
    // the opened plan and the cleared series.
    struct WindowHooks
    {
        std::function<bool()> unsavedWork;
        std::function<void()> networkOpened;
    };

    // The two commands go to `window` with these shortcuts (none when empty).
    NetworkFileCommands(ExperimentStore &store, Dialogs &dialogs, QWidget &window,
                        const QKeySequence &openKeys, const QKeySequence &saveKeys,
                        WindowHooks hooks);

    QAction *openAction() const { return m_open; }
    QAction *saveAction() const { return m_save; }

    // The first open looks in the networks the program ships; later ones
    // in the folder of the last open or save. A save is suggested there too,
    // unless that is the shipped folder, else in the documents folder.
    void open();
    void save();

    // "examples" in the data folder (the current directory), beside the
    // question file; empty when there is none.
    static QString examplesFolder();

private:
    QString openFolder() const;
    QString saveFolder() const;

    ExperimentStore &m_store;
    Dialogs &m_dialogs;
    WindowHooks m_hooks;
    QAction *m_open;
    QAction *m_save;
    QString m_folder;
};

} // namespace netrel
