#pragma once

#include "model/workfile.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace netrel {

class Dialogs;
struct ExperimentStore;
struct StudentInfo;

// The work window's file commands: save the four experiments, open them
// again, and write the lab report as a PDF. Each asks for a file in a file
// dialog that opens in the user's documents with a name built from the
// surname and group. Work counts as unsaved when the store's experiments
// differ from those last saved or opened.
class WorkFileCommands final : public QObject
{
    Q_OBJECT

public:
    // What the commands need of the work window: the typed texts of the
    // current experiment's three fields, and showing an opened experiment
    // (selected as the experiment box would, then its typed texts).
    struct WindowHooks
    {
        std::function<ExperimentInputs()> typedInputs;
        std::function<void(int e, const ExperimentInputs &inputs)> showExperiment;
    };

    WorkFileCommands(ExperimentStore &store, StudentInfo &student, char decimalSeparator,
                     Dialogs &dialogs, QWidget &window, WindowHooks hooks);
    ~WorkFileCommands() override;

    QAction *saveAction() const { return m_save; }
    QAction *openAction() const { return m_open; }
    QAction *reportAction() const { return m_report; }

    void save();
    void open();
    void report();

    bool hasUnsavedWork() const;

    // The folder the dialogs open in first: the user's documents, else home.
    static QString startFolder();
    // "Surname Group.suffix", with characters a file name cannot hold
    // replaced; `fallback` when both are empty.
    static QString suggestedName(StudentInfo &student, const QString &fallback,
                                 const QString &suffix);

private:
    WorkInputs currentInputs() const;
    QString suggestedPath(const QString &fallback, const QString &suffix) const;
    void remember(const QString &path);

    ExperimentStore &m_store;
    StudentInfo &m_student;
    const char m_decimalSeparator;
    Dialogs &m_dialogs;
    WindowHooks m_hooks;
    QAction *m_save;
    QAction *m_open;
    QAction *m_report;
    // The experiments as last saved or opened.
    std::unique_ptr<ExperimentStore> m_saved;
    QString m_folder;
};

} // namespace netrel
