/*
 * Saves and opens all experiments as a work file and writes the lab report PDF, through three
 * window actions that also fill the window's right-button menu. m_saved, a copy of the store taken
 * at construction and after each successful save or open, is what hasUnsavedWork compares against;
 * open asks before discarding a difference. Each file dialog starts in the folder of the last
 * chosen file, else the documents folder, else home. The current experiment's inputs come from the
 * typedInputs hook when set. After an open, the showExperiment hook receives the file's current
 * experiment and its inputs.
 */
#include "windows/workfilecommands.h"

#include "model/experimentstore.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/savefile.h"
#include "ui/windowaction.h"
#include "widgets/labreport.h"
#include "windows/studentinfo.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

namespace netrel {

namespace {

// A file that came by mail may have gained another ending ("work.netrel.txt").
const QString WorkFilter = QStringLiteral("Опыты (*.netrel);;Все файлы (*)");
const QString ReportFilter = QStringLiteral("Отчёт PDF (*.pdf)");

StudentRecord studentRecord(const StudentInfo &student)
{
    return {student.StudentSurname.toStdString(), student.StudentGroup.toStdString(),
            student.quizOutcome};
}

// An opened work brings its student and test result with it. The same
// student (or a file that names nobody) keeps this session's result when
// the file has none or an older one.
void takeStudent(StudentInfo &session, const StudentRecord &file)
{
    const QString surname = QString::fromStdString(file.surname);
    const QString group = QString::fromStdString(file.group);
    // A file with neither surname nor group names nobody and leaves this session's names in place.
    const bool named = !surname.isEmpty() || !group.isEmpty();
    // The names compare exactly, so a surname that differs only by a trailing space counts as
    // another student.
    if (!named || (surname == session.StudentSurname && group == session.StudentGroup)) {
        // ISO dates compare as texts.
        if (file.test && (!session.quizOutcome || file.test->date >= session.quizOutcome->date))
            session.quizOutcome = file.test;
        return;
    }
    session.StudentSurname = surname;
    session.StudentGroup = group;
    // Another student's file replaces the result even with none, so this session's test is never
    // credited to that student.
    session.quizOutcome = file.test;
}

} // namespace

WorkFileCommands::WorkFileCommands(ExperimentStore &store, StudentInfo &student,
                                   char decimalSeparator, Dialogs &dialogs, QWidget &window,
                                   WindowHooks hooks)
    : QObject(&window), m_store(store), m_student(student), m_decimalSeparator(decimalSeparator),
      m_dialogs(dialogs), m_hooks(std::move(hooks)),
      m_save(addWindowAction(window, QStringLiteral("Сохранить опыты…"), QKeySequence::Save)),
      m_open(addWindowAction(window, QStringLiteral("Открыть опыты…"), QKeySequence::Open)),
      m_report(addWindowAction(window, QStringLiteral("Отчёт в PDF…"), QKeySequence::Print)),
      m_saved(std::make_unique<ExperimentStore>(store))
{
    // The same three commands under the right button wherever the window
    // has no right-button action of its own.
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
    connectGuarded(m_save, &QAction::triggered, this, m_dialogs, [this] { save(); });
    connectGuarded(m_open, &QAction::triggered, this, m_dialogs, [this] { open(); });
    connectGuarded(m_report, &QAction::triggered, this, m_dialogs, [this] { report(); });
}

WorkFileCommands::~WorkFileCommands() = default;

QString WorkFileCommands::startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation can be empty, or name a folder not yet created; either case falls back to
    // home.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString WorkFileCommands::suggestedName(StudentInfo &student, const QString &fallback,
                                        const QString &suffix)
{
    // Surname and group are joined by one space and the ends trimmed, so a surname with an empty
    // group gives just the surname.
    QString name =
        (student.StudentSurname.trimmed() + QLatin1Char(' ') + student.StudentGroup.trimmed())
            .trimmed();
    for (QChar &c : name) {
        // Control characters and those Windows forbids in file names become "_": a group "12/3"
        // gives "12_3".
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    // An empty name or one starting with a dot, which would be a hidden file on Unix-like systems,
    // takes the fallback, as "Опыты" + ".netrel".
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name = fallback;
    return name + suffix;
}

QString WorkFileCommands::suggestedPath(const QString &fallback, const QString &suffix) const
{
    const QString folder = m_folder.isEmpty() ? startFolder() : m_folder;
    return QDir(folder).filePath(suggestedName(m_student, fallback, suffix));
}

void WorkFileCommands::remember(const QString &path)
{
    m_folder = QFileInfo(path).absolutePath();
}

WorkInputs WorkFileCommands::currentInputs() const
{
    WorkInputs inputs;
    // Experiments are numbered from 1 to ExperimentCount and stored at index e - 1.
    for (int e = 1; e <= ExperimentCount; ++e)
        inputs[static_cast<std::size_t>(e - 1)] = selectionInputs(m_store, e);
    // The hook's inputs replace the store-derived entry of the current experiment only; the others
    // keep what selectionInputs gives.
    if (m_hooks.typedInputs)
        inputs[static_cast<std::size_t>(m_store.CurrentExperiment - 1)] = m_hooks.typedInputs();
    return inputs;
}

bool WorkFileCommands::hasUnsavedWork() const
{
    return !sameExperiments(m_store, *m_saved);
}

void WorkFileCommands::save()
{
    const QString path = m_dialogs.saveFileName(
        QStringLiteral("Сохранить опыты"),
        suggestedPath(QStringLiteral("Опыты"), QStringLiteral(".netrel")), WorkFilter);
    if (path.isEmpty())
        return;
    // The folder is remembered before writing, so a failed save still moves the next dialog there.
    remember(path);
    std::string text;
    try {
        // A WorkFileWriteError leaves the file untouched: nothing has been written yet.
        text = writeWorkFile(m_store, currentInputs(), studentRecord(m_student));
    } catch (const WorkFileWriteError &error) {
        m_dialogs.message(QStringLiteral("Опыты не сохранены: ") +
                          QString::fromStdString(error.what()));
        return;
    }
    const QString failure =
        saveFileAtomically(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    // Only a written file refreshes m_saved, so after a failed save the work still counts as
    // unsaved and open keeps asking.
    if (!failure.isEmpty()) {
        m_dialogs.message(QStringLiteral("Не удалось сохранить опыты в файл «%1»: %2")
                              .arg(QDir::toNativeSeparators(path), failure));
        return;
    }
    *m_saved = m_store;
}

void WorkFileCommands::open()
{
    // The question comes before the file dialog; cancelling either leaves the store as it was.
    if (hasUnsavedWork() &&
        !m_dialogs.question(QStringLiteral("Несохранённые опыты будут потеряны. Продолжить?")))
        return;
    const QString folder = m_folder.isEmpty() ? startFolder() : m_folder;
    const QString path =
        m_dialogs.openFileName(QStringLiteral("Открыть опыты"), folder, WorkFilter);
    if (path.isEmpty())
        return;
    remember(path);
    const WorkFileResult result = loadWorkFile(QFile::encodeName(path).toStdString());
    // The message names the path in native separators, with the reader's error.
    if (!result) {
        m_dialogs.message(QString::fromStdString(
            workFileErrorText(QDir::toNativeSeparators(path).toStdString(), result.error)));
        return;
    }
    // The store is applied before the student is taken and the experiment shown, and m_saved is
    // copied after, so the opened work counts as saved.
    applyWorkFile(m_store, *result.data);
    takeStudent(m_student, result.data->student);
    // The experiment to show is the file's current one, and its inputs are looked up at index
    // current - 1.
    const int current = result.data->store.CurrentExperiment;
    if (m_hooks.showExperiment)
        m_hooks.showExperiment(current, result.data->inputs[static_cast<std::size_t>(current - 1)]);
    *m_saved = m_store;
}

void WorkFileCommands::report()
{
    const QString path = m_dialogs.saveFileName(
        QStringLiteral("Отчёт в PDF"),
        suggestedPath(QStringLiteral("Отчёт"), QStringLiteral(".pdf")), ReportFilter);
    if (path.isEmpty())
        return;
    remember(path);
    // The report points at the live store rather than a copy; it is only used within
    // writeLabReport below.
    LabReport report;
    report.surname = m_student.StudentSurname;
    report.group = m_student.StudentGroup;
    report.date = QDate::currentDate();
    report.decimalSeparator = m_decimalSeparator;
    report.store = &m_store;
    report.inputs = currentInputs();
    report.quiz = m_student.quizOutcome;
    try {
        writeLabReport(path, report);
    } catch (const ReportError &error) {
        // A failed report is only reported: it changes neither the store nor m_saved.
        m_dialogs.message(QString::fromUtf8(error.what()));
    }
}

} // namespace netrel
