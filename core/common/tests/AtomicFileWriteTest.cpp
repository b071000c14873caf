/*
 * Runs the atomic write, the append and an ini save against real files, then looks at the contents
 * and the folder listings that remain. The ordinary cases work in a temporary folder. The
 * full-disk cases share a fixture with a small volume of its own, and are skipped where that
 * volume cannot be mounted.
 */
#include "common/AtomicFileWrite.h"
#include "common/TIniFile.h"

#include "testsupport/CTestFolders.h"
#include "testsupport/CTmpfsVolume.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QStringList Entries(const QString& folder)
{
    // Hidden names must be listed, or a leftover temporary starting with a dot would go unnoticed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(AtomicFileWrite, ReplacesAndAppends)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8("data.txt"));
    QString error;
    EXPECT_TRUE(QuilWriteFileAtomically(path, "first\n", &error)) << error.toStdString();
    EXPECT_TRUE(QuilWriteFileAtomically(path, "second\n", &error)) << error.toStdString();
    EXPECT_EQ(CTestFolders::ReadFile(path), QByteArray("second\n"));
    EXPECT_TRUE(QuilAppendToFile(path, "more\n", &error)) << error.toStdString();
    EXPECT_EQ(CTestFolders::ReadFile(path), QByteArray("second\nmore\n"));
    // The exact list proves that neither the replacement nor the append left a second file.
    EXPECT_EQ(Entries(dir.path()), QStringList{QString::fromUtf8("data.txt")});
}

TEST(AtomicFileWrite, NonRegularFilesAreNeverReplaced)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QString::fromUtf8("fifo"));
    // A blocking open of a fifo for writing waits for a reader, and there is none here, so a
    // writer that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QString::fromUtf8("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {fifo, folder, QString()}) {
        QString error;
        EXPECT_FALSE(QuilWriteFileAtomically(path, "data", &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QuilAppendToFile(path, "data", &error)) << path.toStdString();
    }
    // Had a new file been renamed over the fifo, the path would now be a regular file.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(AtomicFileWrite, ALinkAtThePathIsReplacedAndNeverFollowed)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QString::fromUtf8("elsewhere.txt"));
    ASSERT_TRUE(QuilWriteFileAtomically(target, "not yours\n"));
    // A mode that new files do not usually get, so finding it again at the end shows it was
    // carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    const QString links[] = {dir.filePath(QString::fromUtf8("to-file")), dir.filePath(QString::fromUtf8("dangling")),
                             dir.filePath(QString::fromUtf8("to-folder"))};
    ASSERT_TRUE(QFile::link(target, links[0]));
    // The link leads into a folder that does not exist; the check on "nowhere" below shows that
    // nobody created it.
    ASSERT_TRUE(QFile::link(dir.filePath(QString::fromUtf8("nowhere/x")), links[1]));
    ASSERT_TRUE(QFile::link(dir.path(), links[2]));
    for (const QString& link : links) {
        QString error;
        EXPECT_TRUE(QuilWriteFileAtomically(link, "mine\n", &error)) << link.toStdString() << error.toStdString();
        // Reading the file would follow a link, so its content alone could not tell a replaced
        // link from a followed one.
        EXPECT_FALSE(QFileInfo(link).isSymLink()) << link.toStdString();
        EXPECT_EQ(CTestFolders::ReadFile(link), QByteArray("mine\n"));
    }
    EXPECT_EQ(CTestFolders::ReadFile(target), QByteArray("not yours\n"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QString::fromUtf8("nowhere"))));
    // A file replaced keeps its mode; no temporary is left behind.
    ASSERT_TRUE(QuilWriteFileAtomically(target, "again\n"));
    // Qt keeps these permissions as hexadecimal digits, so mode 0640 reads 0x0640; the mask drops
    // the separate owner digit above them.
    EXPECT_EQ(QFileInfo(target).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);
    for (const QString& entry : Entries(dir.path()))
        EXPECT_FALSE(entry.startsWith('.')) << entry.toStdString();
}

// A full disk: every writer must notice that its bytes did not all arrive, and the file that
// was there must stay as it was.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running.
        if (!m_volume.IsMounted())
            GTEST_SKIP() << m_volume.Why().toStdString();
    }
    QString Path(const char* name) const { return m_volume.Path(QString::fromUtf8(name)); }

    // The test framework builds a new fixture for each test, so a volume filled by one does not
    // affect the next.
    CTmpfsVolume m_volume{256};
};

TEST_F(FullDisk, AtomicWriteFailsAndKeepsTheOldFile)
{
    const QString path = Path("keep.txt");
    // The old file has to be written before Fill takes the remaining space.
    CTestFolders::WriteFileAt(path, "old content\n");
    ASSERT_TRUE(m_volume.Fill());

    QString error;
    EXPECT_FALSE(QuilWriteFileAtomically(path, QByteArray(200, 'x'), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(CTestFolders::ReadFile(path), QByteArray("old content\n"));
    // Apart from the filler only the old file is there, so the failed write left no partial
    // temporary.
    EXPECT_EQ(Entries(m_volume.Path()), QStringList({QString::fromUtf8(".filler"), QString::fromUtf8("keep.txt")}));

    // Creating a new file by appending has to report the lack of space as well.
    EXPECT_FALSE(QuilAppendToFile(Path("new.log"), QByteArray(200, 'y'), &error));
}

TEST_F(FullDisk, IniSaveFailsAndKeepsTheOldFile)
{
    const QString path = Path("backup.ini");
    CTestFolders::WriteFileAt(path, "[S]\nK = 1\n");
    TIniFile ini(path.toStdWString().c_str());
    ASSERT_TRUE(ini.LoadFile());
    ASSERT_TRUE(m_volume.Fill());

    // Setting the value is expected to succeed even on the full disk; the failure has to show in
    // SaveFile.
    EXPECT_TRUE(ini.WriteString("S", "Big", std::string(200, 'v').c_str()));
    EXPECT_FALSE(ini.SaveFile());
    EXPECT_EQ(CTestFolders::ReadFile(path), QByteArray("[S]\nK = 1\n"));
}

}  // namespace
