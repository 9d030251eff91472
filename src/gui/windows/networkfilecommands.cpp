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
#include <QWidget>
#include <memory>

namespace netrel {

namespace {

const QString NetworkFilter = QStringLiteral("Сеть (*.net);;Все файлы (*)");

} // namespace

NetworkFileCommands::NetworkFileCommands(ExperimentStore &store, Dialogs &dialogs, QWidget &window,
                                         const QKeySequence &openKeys, const QKeySequence &saveKeys,
                                         WindowHooks hooks)
    : QObject(&window), m_store(store), m_dialogs(dialogs), m_hooks(std::move(hooks)),
      m_open(addWindowAction(window, QStringLiteral("Открыть сеть…"), openKeys)),
      m_save(addWindowAction(window, QStringLiteral("Сохранить сеть…"), saveKeys))
{
    connectGuarded(m_open, &QAction::triggered, this, m_dialogs, [this] { open(); });
    connectGuarded(m_save, &QAction::triggered, this, m_dialogs, [this] { save(); });
}

QString NetworkFileCommands::folder() const
{
    return m_folder.isEmpty() ? WorkFileCommands::startFolder() : m_folder;
}

void NetworkFileCommands::open()
{
    const int e = m_store.CurrentExperiment;
    if (m_hooks.unsavedWork && m_hooks.unsavedWork() &&
        !m_dialogs.question(QStringLiteral("Сеть опыта N%1 будет заменена, его серия результатов "
                                           "очищена; несохранённые опыты будут потеряны. "
                                           "Продолжить?")
                                .arg(e)))
        return;
    const QString path =
        m_dialogs.openFileName(QStringLiteral("Открыть сеть"), folder(), NetworkFilter);
    if (path.isEmpty())
        return;
    m_folder = QFileInfo(path).absolutePath();
    // Read aside first: a refused file leaves the plan as it was.
    auto read = std::make_unique<ExperimentStore>();
    try {
        readNetworkFile(QFile::encodeName(path).toStdString(), *read, 1);
    } catch (const NetworkFileError &error) {
        m_dialogs.message(QString::fromStdString(workFileErrorText(
            QDir::toNativeSeparators(path).toStdString(), {error.line(), error.russian()})));
        return;
    }
    takeNetwork(m_store, e, *read, 1);
    clearSeries(m_store, e);
    if (m_hooks.networkOpened)
        m_hooks.networkOpened();
}

void NetworkFileCommands::save()
{
    const int e = m_store.CurrentExperiment;
    if (m_store.StationCount[e] < 2) {
        m_dialogs.message(
            QStringLiteral("В сети опыта N%1 меньше двух станций: сохранять нечего.").arg(e));
        return;
    }
    const QString path = m_dialogs.saveFileName(
        QStringLiteral("Сохранить сеть"),
        QDir(folder()).filePath(QStringLiteral("Сеть опыта N%1.net").arg(e)), NetworkFilter);
    if (path.isEmpty())
        return;
    m_folder = QFileInfo(path).absolutePath();
    const std::string text = writeNetworkText(m_store, e);
    const QString failure =
        saveFileAtomically(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    if (!failure.isEmpty())
        m_dialogs.message(QStringLiteral("Не удалось сохранить сеть в файл «%1»: %2")
                              .arg(QDir::toNativeSeparators(path), failure));
}

} // namespace netrel
