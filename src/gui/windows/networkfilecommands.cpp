/*
 * Opens and saves the current experiment's network plan as a file, through two window actions
 * whose triggers run open() and save() under the dialog guard. Both record the folder of the last
 * chosen file in m_folder, and that folder decides where the next dialog starts. Until then,
 * opening starts in the examples folder when one exists and saving in WorkFileCommands' start
 * folder. Opening reads into a separate store and only on success moves the network into the
 * current experiment, clears its series and calls the networkOpened hook. Saving refuses a plan of
 * fewer than two stations and reports any write failure.
 */
#include "windows/networkfilecommands.h"

#include "model/experimentstore.h"
#include "model/networkfile.h"
#include "model/workfile.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/savefile.h"
#include "ui/windowaction.h"
#include "windows/workfilecommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStyle>
#include <QWidget>
#include <memory>

namespace netrel {

namespace {

// Two filters separated by ";;": the first lists .net files, the second lets a file with any
// ending be chosen.
const QString NetworkFilter = QStringLiteral("Сеть (*.net);;Все файлы (*)");

} // namespace

NetworkFileCommands::NetworkFileCommands(ExperimentStore &store, Dialogs &dialogs, QWidget &window,
                                         const QKeySequence &openKeys, const QKeySequence &saveKeys,
                                         WindowHooks hooks)
    : QObject(&window), m_store(store), m_dialogs(dialogs), m_hooks(std::move(hooks)),
      m_open(addWindowAction(window, QStringLiteral("Открыть сеть…"), openKeys)),
      m_save(addWindowAction(window, QStringLiteral("Сохранить сеть…"), saveKeys))
{
    // Pictures and tips for the buttons that show them; the tip names the keys.
    const auto describe = [&window](QAction *action, QStyle::StandardPixmap picture) {
        action->setIcon(window.style()->standardIcon(picture));
        const QString keys = action->shortcut().toString(QKeySequence::NativeText);
        // With the shortcut Ctrl+O the tip reads "Открыть сеть… (Ctrl+O)"; with an empty key
        // sequence it is just the action's text.
        action->setToolTip(keys.isEmpty() ? action->text()
                                          : QStringLiteral("%1 (%2)").arg(action->text(), keys));
    };
    describe(m_open, QStyle::SP_DialogOpenButton);
    describe(m_save, QStyle::SP_DialogSaveButton);
    connectGuarded(m_open, &QAction::triggered, this, m_dialogs, [this] { open(); });
    connectGuarded(m_save, &QAction::triggered, this, m_dialogs, [this] { save(); });
}

QString NetworkFileCommands::examplesFolder()
{
    // Resolved against the current directory when called, not when the program started; the
    // canonical path lets saveFolder compare folders reached by different spellings.
    const QFileInfo examples(QDir::current().filePath(QStringLiteral("examples")));
    return examples.isDir() ? examples.canonicalFilePath() : QString();
}

QString NetworkFileCommands::openFolder() const
{
    // Set by both open and save as soon as a path is chosen, even when the later read or write
    // fails.
    if (!m_folder.isEmpty())
        return m_folder;
    const QString examples = examplesFolder();
    return examples.isEmpty() ? WorkFileCommands::startFolder() : examples;
}

QString NetworkFileCommands::saveFolder() const
{
    // The shipped examples are not the student's to change, and installed
    // they cannot be written to.
    const QFileInfo last(m_folder);
    // A folder that no longer exists is not writable and falls back. When there is no examples
    // folder, examplesFolder() is empty and never equals the canonical path of an existing folder.
    if (!m_folder.isEmpty() && last.isWritable() && last.canonicalFilePath() != examplesFolder())
        return m_folder;
    return WorkFileCommands::startFolder();
}

void NetworkFileCommands::open()
{
    const int e = m_store.CurrentExperiment;
    // Without the hook, or when it reports nothing unsaved, the plan is replaced without asking; e
    // is the experiment number shown in the question.
    if (m_hooks.unsavedWork && m_hooks.unsavedWork() &&
        !m_dialogs.question(QStringLiteral("Сеть опыта N%1 будет заменена, его серия результатов "
                                           "очищена; несохранённые опыты будут потеряны. "
                                           "Продолжить?")
                                .arg(e)))
        return;
    const QString path =
        m_dialogs.openFileName(QStringLiteral("Открыть сеть"), openFolder(), NetworkFilter);
    if (path.isEmpty())
        return;
    // The folder is remembered before reading, so a refused file still sends the next dialog
    // there.
    m_folder = QFileInfo(path).absolutePath();
    // Read aside first: a refused file leaves the plan as it was.
    auto read = std::make_unique<ExperimentStore>();
    try {
        readNetworkFile(QFile::encodeName(path).toStdString(), *read, 1);
    } catch (const NetworkFileError &error) {
        // A name with a line break or a tab stays on the message's one line.
        const std::string shownName =
            shownInMessage(QDir::toNativeSeparators(path).toStdString(), 4096);
        m_dialogs.message(
            QString::fromStdString(workFileErrorText(shownName, {error.line(), error.russian()})));
        return;
    }
    // The network is taken before the series is cleared, and the hook runs last, so the windows
    // redraw the new plan and the emptied series.
    takeNetwork(m_store, e, *read, 1);
    clearSeries(m_store, e);
    if (m_hooks.networkOpened)
        m_hooks.networkOpened();
}

void NetworkFileCommands::save()
{
    const int e = m_store.CurrentExperiment;
    // StationCount is indexed by the experiment number itself, as e is used throughout.
    if (m_store.StationCount[e] < 2) {
        m_dialogs.message(
            QStringLiteral("В сети опыта N%1 меньше двух станций: сохранять нечего.").arg(e));
        return;
    }
    // For experiment 3 the dialog suggests "Сеть опыта N3.net" in saveFolder().
    const QString path = m_dialogs.saveFileName(
        QStringLiteral("Сохранить сеть"),
        QDir(saveFolder()).filePath(QStringLiteral("Сеть опыта N%1.net").arg(e)), NetworkFilter);
    if (path.isEmpty())
        return;
    m_folder = QFileInfo(path).absolutePath();
    const std::string text = writeNetworkText(m_store, e);
    // An empty result means the file was written; otherwise it holds the reason shown to the
    // student.
    const QString failure =
        saveFileAtomically(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    if (!failure.isEmpty())
        m_dialogs.message(QStringLiteral("Не удалось сохранить сеть в файл «%1»: %2")
                              .arg(QDir::toNativeSeparators(path), failure));
}

} // namespace netrel
