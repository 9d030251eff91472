// "Открыть сеть…" and "Сохранить сеть…" in the editor and under the work
// window's right button: the store's current plan from and to the network
// file netrel-calc reads.
#include "model/networkfile.h"
#include "testpaths.h"
#include "windowfixture.h"
#include "windows/networkfilecommands.h"
#include "windows/workfilecommands.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

using namespace netrel;

namespace {

// Each test gets the window fixture's store, windows and recording dialogs, plus a fresh temporary
// folder for written files; ring5 is an example network file from the test data.
class NetworkFileCommandsTest : public netrel::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    // EXPECT is used rather than ASSERT because gtest's ASSERT macros return from the enclosing
    // function and only fit a void one. The path is returned even if the open failed.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The command of that text among the window's actions.
    static QAction *command(QWidget &window, const QString &text)
    {
        // Commands are matched by their visible text among the window's actions; when none
        // matches, a failure is added and nullptr is returned.
        for (QAction *action : window.actions())
            if (action->text() == text)
                return action;
        ADD_FAILURE() << "no command " << text.toStdString();
        return nullptr;
    }

    // Experiment 2 current, with a calculated network of four stations and a
    // series of one point.
    void calculatedSquare()
    {
        // Builds a 200-pixel square ring in experiment 2 and then calculates it. The experiment
        // then holds one series point and a performed calculation, which is the unsaved work that
        // opening a file must ask about.
        select(QStringLiteral("Опыт N2"));
        makeNetwork(2, {{100, 100}, {300, 100}, {300, 300}, {100, 300}},
                    {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
        calculate(QStringLiteral("9"), QStringLiteral("20"), QStringLiteral("2"));
        ASSERT_EQ(store.PointCount[2], 1);
        ASSERT_TRUE(store.Performed[2]);
    }

    QStringList questions() const { return dialogs.texts(DialogCall::Kind::Question); }

    QTemporaryDir folder;
    const QString ring5 =
        QString::fromStdString(netrel::testing::dataDir() + "/examples/ring5.net");
};

TEST_F(NetworkFileCommandsTest, BothWindowsListTheCommands)
{
    struct Case
    {
        QWidget *window;
        QKeySequence open;
        QKeySequence save;
    };
    // The editor's commands carry the platform's standard Open and Save shortcuts; the work
    // window's carry none.
    const Case cases[] = {
        {form5.get(), QKeySequence::Open, QKeySequence::Save},
        {form4.get(), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        EXPECT_EQ(c.window->contextMenuPolicy(), Qt::ActionsContextMenu);
        const QAction *open = command(*c.window, QStringLiteral("Открыть сеть…"));
        const QAction *save = command(*c.window, QStringLiteral("Сохранить сеть…"));
        ASSERT_NE(open, nullptr);
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(open->shortcut(), c.open);
        EXPECT_EQ(save->shortcut(), c.save);
    }
    // The right button on the editor's plan deletes a station, never a menu.
    EXPECT_EQ(editor<QWidget>("Panel1")->contextMenuPolicy(), Qt::PreventContextMenu);
    // The work window's own command stays last under its right button.
    EXPECT_EQ(form4->actions().last()->text(), QStringLiteral("Исследование опыта…"));
}

// Context-menu events go straight to three targets. The plan and a station picture must open no
// menu, while the finish button must show the window's commands. Two stations are made and the
// plan refreshed first, so station 1 has a picture.
TEST_F(NetworkFileCommandsTest, RightButtonOnThePlanOpensNoMenuElsewhereTheCommands)
{
    makeNetwork(1, {{100, 100}, {300, 200}}, {});
    form5->show();
    form5->refreshPlan();
    auto *plan = editor<PlanView>("Panel1");
    // A menu that opens is noted and closed at once: the test never waits on it.
    QStringList shown;
    // QMenu::exec runs its own event loop and would block sendEvent. The timer fires inside that
    // loop every 10 ms, records the items of any visible menu and closes it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *menu = qobject_cast<QMenu *>(top);
            if (menu != nullptr && menu->isVisible()) {
                for (const QAction *action : menu->actions())
                    shown << action->text();
                menu->close();
            }
        }
    });
    closer.start(10);
    struct Case
    {
        const char *name;
        QWidget *target;
        bool menu;
    };
    const Case cases[] = {
        {"station picture", plan->stationPicture(1), false},
        {"plan", plan, false},
        {"finish button", editor<QWidget>("Button1"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3),
                                c.target->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(c.target, &event);
        if (c.menu)
            EXPECT_TRUE(shown.contains(QStringLiteral("Открыть сеть…")))
                << shown.join(u',').toStdString();
        else
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u',').toStdString();
    }
    // The context events on the plan and the station removed nothing: the plan still has both
    // stations.
    EXPECT_EQ(store.StationCount[1], 2);
}

TEST_F(NetworkFileCommandsTest, OpeningReplacesThePlanAndClearsTheSeriesFromEitherWindow)
{
    auto expected = std::make_unique<ExperimentStore>();
    readNetworkFile(ring5.toStdString(), *expected, 1);
    // The same open runs from the editor and then from the work window. calculatedSquare rebuilds
    // the square at the start of each pass, so the second pass again has work to lose.
    for (QWidget *window :
         {static_cast<QWidget *>(form5.get()), static_cast<QWidget *>(form4.get())}) {
        SCOPED_TRACE(window->metaObject()->className());
        calculatedSquare();
        const ExperimentStore before = store;
        dialogs.clear();
        dialogs.queueAnswer(true);
        // The queue holds one "Yes" for the unsaved-work question and one name for the file
        // dialog, used in that order.
        dialogs.queueFileName(ring5);
        command(*window, QStringLiteral("Открыть сеть…"))->trigger();

        // Unsaved work is asked about first, naming what is replaced.
        ASSERT_EQ(questions().size(), 1);
        EXPECT_TRUE(questions()[0].contains(QStringLiteral("Сеть опыта N2")));
        EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
        EXPECT_EQ(store.StationCount[2], 5);
        EXPECT_EQ(store.StationX[2], expected->StationX[1]);
        EXPECT_EQ(store.StationY[2], expected->StationY[1]);
        EXPECT_EQ(store.AdjacencyMatrix[2], expected->AdjacencyMatrix[1]);
        // Opening replaces the current experiment's plan with the file's five-station ring and
        // empties its series of points.
        EXPECT_EQ(store.PointCount[2], 0);
        // The last calculation keeps its results and the network they belong to.
        EXPECT_TRUE(store.Performed[2]);
        EXPECT_EQ(store.ConnectionCounts[2], before.ConnectionCounts[2]);
        EXPECT_EQ(store.CalculatedNetwork[2].stationCount, 4);
        EXPECT_EQ(store.CalculatedNetwork[2].adjacency, before.CalculatedNetwork[2].adjacency);
        // Nothing else moves.
        EXPECT_EQ(store.StationCount[1], before.StationCount[1]);
        EXPECT_EQ(store.CurrentExperiment, 2);
        EXPECT_TRUE(form4->fileCommands().hasUnsavedWork());
    }
}

TEST_F(NetworkFileCommandsTest, NoQuestionWithoutUnsavedWorkAndNoChangeOnNo)
{
    // A fresh store: nothing to lose, nothing asked.
    dialogs.queueFileName(ring5);
    form5->networkFileCommands().open();
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(store.StationCount[1], 5);

    // Unsaved work and "No": no file dialog, the plan and series as they were.
    calculatedSquare();
    const ExperimentStore before = store;
    dialogs.clear();
    dialogs.queueAnswer(false);
    dialogs.queueFileName(ring5);
    // With "No", the queued file name is never used, because no file dialog opens.
    form5->networkFileCommands().open();
    EXPECT_EQ(questions().size(), 1);
    EXPECT_TRUE(dialogs.texts(DialogCall::Kind::OpenFile).isEmpty());
    EXPECT_TRUE(store == before);

    // A cancelled file dialog changes nothing either.
    dialogs.clear();
    dialogs.queueAnswer(true);
    // This open runs from the work window. Its one file dialog returns no name, and store ==
    // before compares the whole store.
    form4->networkFileCommands().open();
    EXPECT_EQ(dialogs.texts(DialogCall::Kind::OpenFile).size(), 1);
    EXPECT_TRUE(store == before);
}

TEST_F(NetworkFileCommandsTest, ARefusedFileNamesFileAndLineAndLeavesThePlan)
{
    struct Case
    {
        const char *name;
        QByteArray text;
        QString problem; // after "Файл «path»"
    };
    // Each refused file gives one message: "Файл «path»" followed by the problem, with the line
    // number when one line is at fault. Whole-file problems, such as a single station or a
    // saved-experiments file, name no line.
    const Case cases[] = {
        {"x0.net", "station 10 10\nstation 50 10\nstation 0 10\n",
         QStringLiteral(", строка 3: X 0 вне пределов 1..790")},
        {"loop.net", "# плохо\nstation 10 10\nstation 50 10\nlink 2 2\n",
         QStringLiteral(", строка 4: путь от станции 2 к ней самой")},
        {"one.net", "station 10 10\n",
         QStringLiteral(": в сети одна станция, а нужны хотя бы две")},
        {"work.netrel", "netrel-work 3\n",
         QStringLiteral(": это файл сохранённых опытов, а не сети: его открывают командой «Открыть "
                        "опыты…» окна «Выполнение работы»")},
    };
    // The square is made once. Every refused open must leave it, and everything else in the store,
    // exactly as before.
    calculatedSquare();
    const ExperimentStore before = store;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(QString::fromLatin1(c.name), c.text);
        dialogs.clear();
        dialogs.queueAnswer(true);
        dialogs.queueFileName(path);
        form5->networkFileCommands().open();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0], QStringLiteral("Файл «%1»").arg(path) + c.problem);
        EXPECT_TRUE(store == before);
    }
}

TEST_F(NetworkFileCommandsTest, SavedPlanIsANetworkFileThatReadsBackTheSame)
{
    calculatedSquare();
    const QString path = folder.filePath(QStringLiteral("квадрат.net"));
    dialogs.queueFileName(path);
    command(*form4, QStringLiteral("Сохранить сеть…"))->trigger();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    const auto saves = dialogs.calls();
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(saves.back().kind, DialogCall::Kind::SaveFile);
    // The save dialog starts on a name built from the experiment: "Сеть опыта N2.net" for
    // experiment 2.
    EXPECT_TRUE(saves.back().start.endsWith(QStringLiteral("Сеть опыта N2.net")));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The file begins with a comment line. It then holds one "station x y" line per station and
    // one "link i j" line per link, among them the square's corner (300, 300) and its closing link
    // 1-4.
    EXPECT_TRUE(text.startsWith(QStringLiteral("# Сеть"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nstation 300 300\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nlink 1 4\n")));

    // netrel-calc's reader, into another experiment of another store.
    auto read = std::make_unique<ExperimentStore>();
    // QFile::encodeName gives the path in the local file-system encoding, which the std::string
    // reader needs for the Cyrillic file name.
    readNetworkFile(QFile::encodeName(path).toStdString(), *read, 3);
    EXPECT_EQ(read->StationCount[3], store.StationCount[2]);
    EXPECT_EQ(read->StationX[3], store.StationX[2]);
    EXPECT_EQ(read->StationY[3], store.StationY[2]);
    EXPECT_EQ(read->AdjacencyMatrix[3], store.AdjacencyMatrix[2]);

    // And the program opens it again in another experiment.
    select(QStringLiteral("Опыт N4"));
    // After select makes experiment 4 current, the program reads its own file into that
    // experiment.
    dialogs.queueAnswer(true);
    dialogs.queueFileName(path);
    form5->networkFileCommands().open();
    EXPECT_EQ(store.StationX[4], store.StationX[2]);
    EXPECT_EQ(store.AdjacencyMatrix[4], store.AdjacencyMatrix[2]);
}

TEST_F(NetworkFileCommandsTest, NothingToSaveOrASaveThatFailsIsSaid)
{
    // One station: a file the reader would refuse is never written.
    makeNetwork(1, {{100, 100}}, {});
    // A single-station plan is refused before anything is written, since the reader needs at least
    // two stations, as the one.net case above shows.
    dialogs.queueFileName(folder.filePath(QStringLiteral("one.net")));
    form5->networkFileCommands().save();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0],
              QStringLiteral("В сети опыта N1 меньше двух станций: сохранять нечего."));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("one.net"))));

    // A folder that does not exist: the message names the file.
    makeNetwork(1, {{100, 100}, {200, 200}}, {{1, 2}});
    dialogs.clear();
    // A path inside a folder that was never made cannot be opened for writing, and the message
    // starts with that full path.
    const QString nowhere = folder.filePath(QStringLiteral("нет/сеть.net"));
    dialogs.queueFileName(nowhere);
    form5->networkFileCommands().save();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(
        QStringLiteral("Не удалось сохранить сеть в файл «%1»: ").arg(nowhere)))
        << messages()[0].toStdString();
}

} // namespace
