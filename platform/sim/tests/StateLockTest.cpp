// Two programs on one state folder: each change is made to what the folder holds at that
// moment, under the folder's lock, so neither loses the other's updates.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "sim/base/CSimState.h"
#include "testsupport/CTmpfsVolume.h"

namespace {

int ReadCounter(const QString& folder, const QString& key)
{
    CSimState state;
    QString error;
    if (!state.Open(folder, &error))
        return -1;
    return state.IntValue(QString::fromUtf8("Counters"), key, 0);
}

TEST(SimStateSharing, TwoInstancesOnOneFolderKeepEachOthersChanges)
{
    QTemporaryDir dir;
    QString error;
    CSimState first;
    CSimState second;
    ASSERT_TRUE(first.Open(dir.path(), &error)) << error.toStdString();
    ASSERT_TRUE(second.Open(dir.path(), &error)) << error.toStdString();

    ASSERT_TRUE(first.SetValue(QString::fromUtf8("Target"), QString::fromUtf8("LastEnding"), QString::fromUtf8("reboot")));
    ASSERT_TRUE(second.SetIntValue(QString::fromUtf8("Modems"), QString::fromUtf8("ActiveModem"), 1));
    ASSERT_TRUE(first.AddToIntValue(QString::fromUtf8("Counters"), QString::fromUtf8("Backups"), 1));
    ASSERT_TRUE(second.AddToIntValue(QString::fromUtf8("Counters"), QString::fromUtf8("Backups"), 1));
    second.Remove(QString::fromUtf8("Target"), QString::fromUtf8("Missing"));

    CSimState reader;
    ASSERT_TRUE(reader.Open(dir.path(), &error)) << error.toStdString();
    EXPECT_EQ(reader.Value(QString::fromUtf8("Target"), QString::fromUtf8("LastEnding")), QString::fromUtf8("reboot"));
    EXPECT_EQ(reader.IntValue(QString::fromUtf8("Modems"), QString::fromUtf8("ActiveModem"), 0), 1);
    EXPECT_EQ(reader.IntValue(QString::fromUtf8("Counters"), QString::fromUtf8("Backups"), 0), 2);
}

TEST(SimStateSharing, ProcessesCountingAtOnceLoseNoUpdate)
{
    QTemporaryDir dir;
    constexpr int kProcesses = 3;
    constexpr int kIncrements = 40;
    pid_t children[kProcesses] = {};
    for (pid_t& child : children) {
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CSimState state;
            QString error;
            bool ok = state.Open(dir.path(), &error);
            for (int i = 0; ok && i < kIncrements; ++i)
                ok = state.AddToIntValue(QString::fromUtf8("Counters"), QString::fromUtf8("Shared"), 1);
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(ReadCounter(dir.path(), QString::fromUtf8("Shared")), kProcesses * kIncrements);
}

// On a full disk a change fails and the state file keeps what it held.
TEST(SimStateSharing, FullDiskKeepsTheStateFile)
{
    CTmpfsVolume volume(256);
    if (!volume.IsMounted())
        GTEST_SKIP() << volume.Why().toStdString();
    CSimState state;
    QString error;
    ASSERT_TRUE(state.Open(volume.Path(), &error)) << error.toStdString();
    ASSERT_TRUE(state.SetIntValue(QString::fromUtf8("Modems"), QString::fromUtf8("ActiveModem"), 1));
    QFile file(volume.Path(QString::fromUtf8("target-state.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(volume.Fill());

    EXPECT_FALSE(state.SetValue(QString::fromUtf8("Target"), QString::fromUtf8("Name"), QString(300, QLatin1Char('n'))));
    EXPECT_FALSE(state.LastError().isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(state.WriteRecord(QString::fromUtf8("nvram/md0/LID/1"), QByteArray(300, 'r')));
}

// A file of the state is whole at every moment: a reader never finds it cut while a program
// writes it, and a program killed while it writes leaves the old content or the new, and no
// temporary that the state would list as a record.
TEST(SimStateSharing, AKilledWriterLeavesWholeFiles)
{
    QTemporaryDir dir;
    constexpr int kSize = 1 << 18;
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(started[0]);
        CSimState state;
        QString error;
        if (!state.Open(dir.path(), &error))
            ::_exit(1);
        for (int i = 0; i < 1000; ++i) {
            const char fill = i % 2 ? 'b' : 'a';
            // Told before each write, so the kill meets one under way.
            if (::write(started[1], &fill, 1) != 1)
                ::_exit(1);
            state.WriteRecord(QString::fromUtf8("nvram/md0/BIG/1"), QByteArray(kSize, fill));
            state.SetValue(QString::fromUtf8("Target"), QString::fromUtf8("Fill"), QString(kSize / 4, QLatin1Char(fill)));
        }
        ::_exit(0);
    }
    ::close(started[1]);
    char fill = 0;
    for (int writes = 0; writes < 3; ++writes)
        ASSERT_EQ(::read(started[0], &fill, 1), 1);
    // While the writer goes on, every look at the record finds it whole.
    const QString recordPath = dir.filePath(QString::fromUtf8("records/nvram/md0/BIG/1"));
    int whole = 0;
    for (int look = 0; look < 100; ++look) {
        QFile file(recordPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray seen = file.readAll();
        whole += seen.size() == kSize && seen.count(seen.at(0)) == kSize;
    }
    EXPECT_EQ(whole, 100);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(started[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    CSimState state;
    QString error;
    ASSERT_TRUE(state.Open(dir.path(), &error)) << error.toStdString();
    QByteArray record;
    ASSERT_TRUE(state.ReadRecord(QString::fromUtf8("nvram/md0/BIG/1"), &record));
    ASSERT_EQ(record.size(), kSize);
    EXPECT_TRUE(record == QByteArray(kSize, 'a') || record == QByteArray(kSize, 'b'));
    const QString value = state.Value(QString::fromUtf8("Target"), QString::fromUtf8("Fill"));
    ASSERT_EQ(value.size(), kSize / 4);
    EXPECT_TRUE(value == QString(kSize / 4, QLatin1Char('a')) || value == QString(kSize / 4, QLatin1Char('b')));
    EXPECT_EQ(state.RecordNames(), QStringList{QString::fromUtf8("nvram/md0/BIG/1")});
}

}  // namespace
