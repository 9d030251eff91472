// The program itself: started in its data folder it creates all seven
// windows and leaves cleanly.
#include "app/program.h"
#include "model/experimentstore.h"
#include "recordingdialogs.h"
#include "spokenplan.h"
#include "testpaths.h"
#include "ui/datafolder.h"
#include "widgets/planview.h"
#include "windows/editorwindow.h"
#include "windows/workwindow.h"
#include "workingfolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs `executable` in `folder` until it leaves after start-up. An error box
// at start-up would wait for a click, so a run that hangs fails.
void expectCleanStart(const QString &executable, const QString &folder)
{
    QProcess program;
    program.setProgram(executable);
    program.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("NETREL_EXIT_AFTER_START"), QStringLiteral("1"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       QString::fromStdString(std::string("suppressions=") +
                                              netrel::testing::sourceDir() +
                                              "/tests/support/lsan.supp"));
    program.setProcessEnvironment(environment);

    program.start();
    ASSERT_TRUE(program.waitForStarted());
    // A generous bound: a program stuck in a box would otherwise hang the suite.
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        FAIL() << "the program did not leave its event loop";
    }
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("Sanitizer"))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("runtime error"))) << errors.toStdString();
}

TEST(Program, StartsInDataFolderAndExitsCleanly)
{
    expectCleanStart(QStringLiteral(NETREL_PROGRAM),
                     QString::fromStdString(netrel::testing::dataDir()));
}

// An installed tree (bin/netrel beside share/netrel), moved anywhere, started
// from a folder without the program's data, as a menu entry or a terminal does.
TEST(Program, StartsFromAnyFolderWithItsInstalledData)
{
    QTemporaryDir tree;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(tree.isValid() && elsewhere.isValid());
    ASSERT_TRUE(QDir(tree.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(tree.path()).mkpath(QStringLiteral("share")));
    const QString executable = tree.filePath(QStringLiteral("bin/netrel"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(NETREL_PROGRAM), executable));
    ASSERT_TRUE(QFile::link(QString::fromStdString(netrel::testing::dataDir()),
                            tree.filePath(QStringLiteral("share/netrel"))));
    expectCleanStart(executable, elsewhere.path());
}

TEST(DataFolder, CurrentFolderWinsWhenItHoldsTheData)
{
    QTemporaryDir empty;
    QTemporaryDir tree;
    ASSERT_TRUE(empty.isValid() && tree.isValid());
    ASSERT_TRUE(QDir(tree.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(tree.path()).mkpath(QStringLiteral("share")));
    ASSERT_TRUE(QFile::link(QString::fromStdString(netrel::testing::dataDir()),
                            tree.filePath(QStringLiteral("share/netrel"))));
    const QString data = QString::fromStdString(netrel::testing::dataDir());
    const QString bin = tree.filePath(QStringLiteral("bin"));

    EXPECT_TRUE(netrel::holdsProgramData(data));
    EXPECT_FALSE(netrel::holdsProgramData(empty.path()));
    // A course folder is used as it is, even beside an installed copy.
    EXPECT_EQ(netrel::chooseDataFolder(data, bin), data);
    // Elsewhere the installed data is found from the executable's folder.
    EXPECT_EQ(netrel::chooseDataFolder(empty.path(), bin),
              QDir::cleanPath(tree.filePath(QStringLiteral("share/netrel"))));
    // With no data anywhere the current folder stays, and its missing files
    // are reported as usual.
    EXPECT_EQ(netrel::chooseDataFolder(empty.path(), empty.path()), empty.path());
}

// The separator chosen at start-up reaches both plans a screen reader reads,
// the editor's as well as the work window's.
TEST(Program, BothPlansSayPositionsWithTheUsersSeparator)
{
    WorkingFolder folder(QString::fromStdString(netrel::testing::dataDir()));
    for (const char separator : {'.', ','}) {
        netrel::RecordingDialogs dialogs;
        netrel::Program program(dialogs, separator);
        netrel::ExperimentStore &store = program.store();
        netrel::addStation(store, 1, 100, 200); // 12,7 and 25,4 km
        const QString point = QString(QLatin1Char(separator));
        const QString expected = QStringLiteral("Станция 1: (12") + point +
                                 QStringLiteral("7; 25") + point + QStringLiteral("4) км.");
        for (QWidget *window : {static_cast<QWidget *>(program.windows().editorWindow),
                                static_cast<QWidget *>(program.windows().workWindow)}) {
            auto *plan = window->findChild<netrel::PlanView *>();
            ASSERT_NE(plan, nullptr);
            plan->tick();
            EXPECT_TRUE(spokenDescription(plan).contains(expected))
                << spokenDescription(plan).toStdString();
        }
    }
}

} // namespace
