// The work window's file commands over a plain window: what they write, what
// they open, and that a refused file or a cancelled dialog changes nothing.
#include "calc/calculation.h"
#include "calc/uniformrandom.h"
#include "failingrename.h"
#include "model/experimentstore.h"
#include "model/workfile.h"
#include "recordingdialogs.h"
#include "windows/studentinfo.h"
#include "windows/workfilecommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/resource.h>

namespace netrel {
namespace {

// Lowers the size a file of this process may reach, and ignores the signal
// that would end the process, for one scope.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

class WorkFileCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        student.StudentSurname = QStringLiteral("Петров");
        student.StudentGroup = QStringLiteral("ИКТ-21");
        commands = std::make_unique<WorkFileCommands>(
            *store, student, ',', dialogs, window,
            WorkFileCommands::WindowHooks{[this] { return typed; },
                                          [this](int e, const ExperimentInputs &inputs) {
                                              shown = {e, inputs};
                                          }});
    }

    // Experiment e with three stations in a row, calculated once.
    void calculate(int e, double q)
    {
        clearNetwork(*store, e);
        for (int k = 0; k < 3; ++k)
            addStation(*store, e, 100 + 150 * k, 100);
        addLink(*store, e, 1, 2);
        addLink(*store, e, 2, 3);
        UniformRandom random;
        random.setFixedSeed(11);
        ASSERT_EQ(RunCalculation(*store, e, q, 50, 2, random), CalculationOutcome::Done);
    }

    QString path(const char *name) const { return folder.filePath(QString::fromUtf8(name)); }

    // Experiment 1 calculated and saved to `target` without a message: the
    // file's bytes, or nothing when the save failed.
    QByteArray savedEarlierWork(const QString &target)
    {
        calculate(1, 0.9);
        dialogs.queueFileName(target);
        commands->save();
        return messages().isEmpty() ? bytesOf(target) : QByteArray();
    }

    // The file's bytes; nothing when it cannot be read.
    static QByteArray bytesOf(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    QStringList messages() const { return dialogs.texts(DialogCall::Kind::Message); }

    QTemporaryDir folder;
    std::unique_ptr<ExperimentStore> store = std::make_unique<ExperimentStore>();
    StudentInfo student;
    RecordingDialogs dialogs;
    QWidget window;
    ExperimentInputs typed{"95", "50", "2"};
    std::optional<std::pair<int, ExperimentInputs>> shown;
    std::unique_ptr<WorkFileCommands> commands;
};

TEST_F(WorkFileCommandsTest, ShortcutsAndTheRightButtonMenu)
{
    EXPECT_EQ(commands->saveAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(commands->openAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(commands->reportAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(commands->saveAction()->text(), QStringLiteral("Сохранить опыты…"));
    EXPECT_EQ(commands->openAction()->text(), QStringLiteral("Открыть опыты…"));
    EXPECT_EQ(commands->reportAction()->text(), QStringLiteral("Отчёт в PDF…"));
    EXPECT_EQ(window.contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(window.actions().size(), 3);
}

TEST_F(WorkFileCommandsTest, SuggestedNamesComeFromSurnameAndGroup)
{
    const struct
    {
        const char *surname;
        const char *group;
        const char *name;
    } cases[] = {
        {"Петров", "ИКТ-21", "Петров ИКТ-21.netrel"},
        {"  Петров ", "", "Петров.netrel"},
        {"", "", "Опыты.netrel"},
        {"a/b", "c:d*", "a_b c_d_.netrel"},
        {"..", "", "Опыты.netrel"},
    };
    for (const auto &c : cases) {
        StudentInfo info{QString::fromUtf8(c.surname), QString::fromUtf8(c.group), {}};
        EXPECT_EQ(WorkFileCommands::suggestedName(info, QStringLiteral("Опыты"),
                                                  QStringLiteral(".netrel")),
                  QString::fromUtf8(c.name))
            << c.surname;
    }
}

TEST_F(WorkFileCommandsTest, SaveWritesWhatOpenBringsBack)
{
    calculate(1, 0.95);
    calculate(3, 0.5);
    store->CurrentExperiment = 3;
    EXPECT_TRUE(commands->hasUnsavedWork());

    dialogs.queueFileName(path("work.netrel"));
    commands->save();
    ASSERT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    ASSERT_EQ(dialogs.calls().front().kind, DialogCall::Kind::SaveFile);
    // Offered in the user's folders under the student's name.
    EXPECT_EQ(
        dialogs.calls().front().start,
        QDir(WorkFileCommands::startFolder()).filePath(QStringLiteral("Петров ИКТ-21.netrel")));
    EXPECT_FALSE(commands->hasUnsavedWork());

    const ExperimentStore saved = *store;
    clearNetwork(*store, 1);
    clearSeries(*store, 3);
    ASSERT_TRUE(commands->hasUnsavedWork());
    dialogs.clear();
    dialogs.queueAnswer(true); // lose the unsaved change
    dialogs.queueFileName(path("work.netrel"));
    commands->open();

    ASSERT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(dialogs.texts(DialogCall::Kind::Question),
              QStringList{QStringLiteral("Несохранённые опыты будут потеряны. Продолжить?")});
    EXPECT_TRUE(sameExperiments(*store, saved));
    EXPECT_FALSE(commands->hasUnsavedWork());
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->first, 3);
    EXPECT_EQ(shown->second, typed);
    // The next dialog opens where the last file was.
    dialogs.clear();
    commands->save();
    EXPECT_TRUE(dialogs.calls().front().start.startsWith(folder.path()));
}

TEST_F(WorkFileCommandsTest, NoOrCancelChangesNothing)
{
    calculate(2, 0.9);
    const ExperimentStore before = *store;

    dialogs.queueAnswer(false);
    commands->open();
    EXPECT_EQ(dialogs.calls().size(), 1u); // the question only, no file dialog
    commands->save();                      // cancelled: no file name queued
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(*store, before);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WorkFileCommandsTest, BadFilesAndFailedWritesAreReportedAndChangeNothing)
{
    calculate(1, 0.8);
    const ExperimentStore before = *store;
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *problem;
    } files[] = {
        {"empty.netrel", "", "пуст"},
        {"network.netrel", "station 10 10\nstation 20 20\n", "строка 1"},
        {"version.netrel", "netrel-work 7\n", "строка 1"},
        {"cp1251.netrel", "netrel-work 1\nexperiment 1\n# \xcf\xf0\xe8\n", "строка 3"},
        {"picture.png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "это не файл сохранённых опытов"},
    };
    for (const auto &f : files) {
        QFile out(path(f.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
        out.close();
        dialogs.clear();
        dialogs.queueAnswer(true);
        dialogs.queueFileName(out.fileName());
        commands->open();
        ASSERT_EQ(messages().size(), 1) << f.name;
        // A file that came by mail with another ending can still be chosen.
        EXPECT_TRUE(dialogs.calls()[1].filter.contains(QStringLiteral("Все файлы (*)")));
        EXPECT_TRUE(messages().front().contains(QString::fromUtf8(f.name))) << f.name;
        EXPECT_TRUE(messages().front().contains(QString::fromUtf8(f.problem)))
            << messages().front().toStdString();
        EXPECT_EQ(*store, before) << f.name;
        EXPECT_FALSE(shown.has_value());
    }

    // A folder that is a file cannot take the new file; the work stays.
    QFile blocker(path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dialogs.clear();
    dialogs.queueFileName(path("blocker") + QStringLiteral("/work.netrel"));
    commands->save();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith(QStringLiteral("Не удалось сохранить опыты в файл")));
    EXPECT_TRUE(messages().front().contains(QStringLiteral("blocker")));
    EXPECT_EQ(*store, before);
    EXPECT_TRUE(commands->hasUnsavedWork());
}

// A full disk or a file size limit in the middle of the write: the earlier
// file stays byte for byte, the box names the file and the reason, and the
// work still counts as unsaved. The limit cuts the write both while the text
// sits in the file's buffer (a small work, caught only when flushing) and
// while it is written directly (a large one).
TEST_F(WorkFileCommandsTest, AWriteThatFailsHalfwayKeepsTheEarlierFile)
{
    const QString target = path("work.netrel");
    const QByteArray before = savedEarlierWork(target);
    ASSERT_FALSE(before.isEmpty());

    const struct
    {
        const char *name;
        int experiments;
        rlim_t limit;
    } cases[] = {{"a small work held in the buffer", 2, 512},
                 {"a large work written through", 4, 4096}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (int e = 1; e <= c.experiments; ++e)
            calculate(e, 0.5 + 0.1 * e);
        const std::size_t size = writeWorkFile(*store, WorkInputs{}).size();
        ASSERT_GT(size, c.limit);
        if (c.experiments == 2) {
            ASSERT_LT(size, 16u * 1024u) << "must fit Qt's write buffer";
        }
        ASSERT_TRUE(commands->hasUnsavedWork());

        dialogs.clear();
        dialogs.queueFileName(target);
        {
            FileSizeLimit limit(c.limit);
            commands->save();
        }
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(
            messages().front().startsWith(QStringLiteral("Не удалось сохранить опыты в файл «%1»: ")
                                              .arg(QDir::toNativeSeparators(target))))
            << messages().front().toStdString();
        EXPECT_GT(messages().front().size(),
                  QStringLiteral("Не удалось сохранить опыты в файл «»: ").size() + target.size() +
                      5);
        EXPECT_EQ(bytesOf(target), before);
        EXPECT_TRUE(commands->hasUnsavedWork());
        // No temporary file is left beside it.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("work.netrel")});
    }
}

// Every byte written, then the rename onto the old file fails: that is a
// failed save like any other, not a saved work.
TEST_F(WorkFileCommandsTest, ARenameThatFailsAtTheEndKeepsTheEarlierFile)
{
    const QString target = path("work.netrel");
    const QByteArray before = savedEarlierWork(target);
    ASSERT_FALSE(before.isEmpty());

    calculate(2, 0.7);
    ASSERT_TRUE(commands->hasUnsavedWork());
    dialogs.clear();
    dialogs.queueFileName(target);
    {
        const testing::FailingRename failing(QFile::encodeName(folder.path()).toStdString());
        commands->save();
        ASSERT_GT(testing::FailingRename::refused(), 0) << "the save did not end in a rename";
    }
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(
        messages().front().startsWith(QStringLiteral("Не удалось сохранить опыты в файл «%1»: ")
                                          .arg(QDir::toNativeSeparators(target))))
        << messages().front().toStdString();
    EXPECT_EQ(bytesOf(target), before);
    EXPECT_TRUE(commands->hasUnsavedWork());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("work.netrel")});

    // The same save goes through once renames work again.
    dialogs.clear();
    dialogs.queueFileName(target);
    commands->save();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    EXPECT_FALSE(commands->hasUnsavedWork());
}

} // namespace
} // namespace netrel
