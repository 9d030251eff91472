// The safe write: the new bytes replace a file only when every step, the last
// rename included, went through; otherwise the reason comes back and the old
// file stays as it was.
#include "failingrename.h"
#include "ui/savefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace netrel {
namespace {

using testing::FailingRename;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

TEST(SaveFile, WritesANewFileAndReplacesAnOldOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("опыты.netrel"));
    for (const QByteArray &bytes :
         {QByteArray("first\n"), QByteArray("second, longer\n"), QByteArray()}) {
        EXPECT_EQ(saveFileAtomically(path, bytes), QString()) << bytes.constData();
        EXPECT_EQ(contents(path), bytes);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("опыты.netrel")});
    }
}

TEST(SaveFile, ARenameThatFailsIsAFailureAndKeepsTheOldFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("опыты.netrel"));
    ASSERT_EQ(saveFileAtomically(path, "old text\n"), QString());

    const struct
    {
        const char *name;
        int error;
    } cases[] = {{"input/output error", EIO}, {"no space left", ENOSPC}, {"read-only", EROFS}};
    QStringList reasons;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString reason;
        {
            const FailingRename failing(QFile::encodeName(folder.path()).toStdString(), c.error);
            reason = saveFileAtomically(path, "new text that must not arrive\n");
            ASSERT_GT(FailingRename::refused(), 0) << "the write did not end in a rename";
        }
        EXPECT_FALSE(reason.isEmpty());
        reasons << reason;
        EXPECT_EQ(contents(path), QByteArray("old text\n"));
        // The temporary file is gone as well.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("опыты.netrel")});
    }
    // The reason is that of the error, not one fixed text.
    EXPECT_EQ(reasons.removeDuplicates(), 0) << reasons.join(u'\n').toStdString();
    // Once the disk is well again, the same call writes.
    EXPECT_EQ(saveFileAtomically(path, "new text\n"), QString());
    EXPECT_EQ(contents(path), QByteArray("new text\n"));
}

} // namespace
} // namespace netrel
