// The work window's file commands over a plain window: what they write, what
// they open, and that a refused file or a cancelled dialog changes nothing.
#include "calc/calculation.h"
#include "calc/uniformrandom.h"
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
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace netrel {
namespace {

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

} // namespace
} // namespace netrel
