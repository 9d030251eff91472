// The program itself: started in its data folder it creates all seven
// windows and leaves cleanly.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

TEST(Program, StartsInDataFolderAndExitsCleanly)
{
    QProcess program;
    program.setProgram(QStringLiteral(NETREL_PROGRAM));
    program.setWorkingDirectory(QStringLiteral(NETREL_DATA_DIR));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("NETREL_EXIT_AFTER_START"), QStringLiteral("1"));
    environment.insert(
        QStringLiteral("LSAN_OPTIONS"),
        QStringLiteral("suppressions=" NETREL_SOURCE_DIR "/tests/support/lsan.supp"));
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

} // namespace
