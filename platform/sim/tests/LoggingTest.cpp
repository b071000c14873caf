// The libraries' own debug logs, the target's loggers, log fetching and memory dumps.
#include <ctime>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "SimFixture.h"
#include "sim/base/CSimFiles.h"
#include "testsupport/OtherUser.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QStringList Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int CountContaining(const QStringList& lines, const QString& text)
{
    int count = 0;
    for (const QString& line : lines)
        count += line.contains(text) ? 1 : 0;
    return count;
}

// Sets the process's time zone for a scope and puts the one before back.
class CTimeZoneScope {
public:
    explicit CTimeZoneScope(const QByteArray& zone)
        : m_hadZone(qEnvironmentVariableIsSet("TZ")), m_zone(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~CTimeZoneScope()
    {
        if (m_hadZone)
            qputenv("TZ", m_zone);
        else
            qunsetenv("TZ");
        tzset();
    }
    CTimeZoneScope(const CTimeZoneScope&) = delete;
    CTimeZoneScope& operator=(const CTimeZoneScope&) = delete;

private:
    bool m_hadZone;
    QByteArray m_zone;
};

const QString kStampFormat = QString::fromUtf8("yyyy-MM-dd hh:mm:ss.zzz");

}  // namespace

using SimLogging = CSimFixture;

// The stamp is the local wall-clock time to the millisecond, whatever zone the process runs in
// (a zone with half hours shows a stamp taken in UTC or with a shifted field).
TEST(SimLogStamp, IsLocalTimeToTheMillisecond)
{
    const QRegularExpression shape(QString::fromUtf8("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}$"));
    for (const char* zone : {"UTC0", "XST-05:30", "YST+09:30", "ZST+11"}) {
        const CTimeZoneScope scope(zone);
        const QDateTime before = QDateTime::currentDateTime();
        const QString stamp = CSimFiles::TimeStamp();
        const QDateTime after = QDateTime::currentDateTime();
        EXPECT_TRUE(shape.match(stamp).hasMatch()) << zone << ": " << stamp.toStdString();
        const QDateTime read = QDateTime::fromString(stamp, kStampFormat);
        ASSERT_TRUE(read.isValid()) << zone << ": " << stamp.toStdString();
        const std::string around = before.toString(kStampFormat).toStdString() + " .. " +
                                   after.toString(kStampFormat).toStdString();
        EXPECT_LE(before, read) << zone << ": " << stamp.toStdString() << " outside " << around;
        EXPECT_LE(read, after) << zone << ": " << stamp.toStdString() << " outside " << around;
    }
}

TEST_F(SimLogging, DeviceLibraryLogsEachCallWhileOn)
{
    const QuilContext ctx = Connect();
    const QString dll = TempPath(QString::fromUtf8("QUIL_DLL.log"));
    QuilCore_DebugOnWithFile(Wide(dll).c_str());
    EXPECT_EQ(quilsim::CurrentCoreLogFile(), dll.toStdString());
    QuilCore_IsFunctionSupported(ctx, "QUIL_A_r", 3000);
    QuilCore_IsFunctionSupported(ctx, "QUIL_B_r", 3000);
    QuilConn_GetMdNum(ctx, nullptr);  // the connection manager's calls go to its own log
    EXPECT_EQ(CountContaining(Lines(dll), QString::fromUtf8("QuilCore_IsFunctionSupported(timeout=3000;name=QUIL_")), 2);
    const QRegularExpression stamped(QString::fromUtf8("^\\[\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}\\] \\S"));
    for (const QString& line : Lines(dll))
        EXPECT_TRUE(stamped.match(line).hasMatch()) << line.toStdString();
    EXPECT_EQ(CountContaining(Lines(dll), QString::fromUtf8("QuilConn_")), 0);

    // A fresh start truncates, the cumulative one appends.
    QuilCore_DebugOnWithFile(Wide(dll).c_str());
    QuilCore_IsFunctionSupported(ctx, "QUIL_C_r", 3000);
    EXPECT_EQ(CountContaining(Lines(dll), QString::fromUtf8("QuilCore_IsFunctionSupported")), 1);
    QuilCore_DebugOnCumulative(Wide(dll).c_str());
    QuilCore_IsFunctionSupported(ctx, "QUIL_D_r", 3000);
    EXPECT_EQ(CountContaining(Lines(dll), QString::fromUtf8("QuilCore_IsFunctionSupported")), 2);

    QuilCore_DebugOff();
    EXPECT_TRUE(quilsim::CurrentCoreLogFile().empty());
    const int before = Lines(dll).size();
    QuilCore_IsFunctionSupported(ctx, "QUIL_E_r", 3000);
    EXPECT_EQ(Lines(dll).size(), before);
}

// A link planted where a log goes is not followed: the file it names keeps what it holds, fresh
// or cumulative, and the log stays off.
TEST_F(SimLogging, ALinkInPlaceOfALogIsNotFollowed)
{
    const QuilContext ctx = Connect();
    const QString victim = TempPath(QString::fromUtf8("victim.txt"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    const QString dll = TempPath(QString::fromUtf8("QUIL_DLL.log"));
    const QString c2k = TempPath(QString::fromUtf8("QUIL_C2K_LOG.dat"));
    ASSERT_TRUE(QFile::link(victim, dll));
    ASSERT_TRUE(QFile::link(victim, c2k));
    for (const bool cumulative : {false, true}) {
        if (cumulative)
            QuilCore_DebugOnCumulative(Wide(dll).c_str());
        else
            QuilCore_DebugOnWithFile(Wide(dll).c_str());
        QuilCore_C2K_SetDebugFile(Wide(c2k).c_str());
        QuilCore_IsFunctionSupported(ctx, "QUIL_A_r", 3000);
        EXPECT_TRUE(quilsim::CurrentCoreLogFile().empty()) << cumulative;
        QuilCore_DebugOff();
    }
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep"));

    // Nor is another user's file there (one made first in a shared folder) emptied or written.
    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    const QString theirs = TempPath(QString::fromUtf8("QUIL_DLL_theirs.log"));
    {
        QFile planted(theirs);
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        planted.write("theirs");
    }
    ASSERT_TRUE(QFile::setPermissions(theirs, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther));
    ASSERT_TRUE(quiltest::GiveToOtherUser(QFile::encodeName(theirs).toStdString()));
    QuilCore_DebugOnWithFile(Wide(theirs).c_str());
    QuilCore_IsFunctionSupported(ctx, "QUIL_A_r", 3000);
    EXPECT_TRUE(quilsim::CurrentCoreLogFile().empty());
    QuilCore_DebugOff();
    QFile planted(theirs);
    ASSERT_TRUE(planted.open(QIODevice::ReadOnly));
    EXPECT_EQ(planted.readAll(), QByteArray("theirs"));
}

TEST_F(SimLogging, C2kCallsAlsoGoToTheC2kLog)
{
    UseProfile("[Modem0]\nServiceType = 3\n");
    const QuilContext ctx = Connect();
    const QString c2k = TempPath(QString::fromUtf8("QUIL_C2K_LOG.dat"));
    QuilCore_C2K_SetDebugFile(Wide(c2k).c_str());
    char version[128];
    ASSERT_EQ(QuilCore_C2K_GetTargetVersion(ctx, 5000, version, sizeof(version)), 0);
    QuilCore_GetTargetVersion(ctx, 5000, version, sizeof(version));
    EXPECT_EQ(CountContaining(Lines(c2k), QString::fromUtf8("QuilCore_C2K_GetTargetVersion(timeout=5000")), 1);
    EXPECT_EQ(CountContaining(Lines(c2k), QString::fromUtf8("QuilCore_GetTargetVersion")), 0);
}

TEST_F(SimLogging, ConnectionManagerWritesItsLogIntoTheGivenFolder)
{
    QuilConn_SetLogPath(Wide(TempPath()).c_str());
    EXPECT_EQ(quilsim::CurrentConnLogFolder(), TempPath().toStdString());
    const QuilContext ctx = Connect();
    int count = 0;
    QuilConn_GetMdNum(ctx, &count);
    const QString log = TempPath(QString::fromUtf8("QUIL_APP.log"));
    EXPECT_EQ(CountContaining(Lines(log), QString::fromUtf8("QuilConn_Connect(timeout=120000;module=SP Connection")), 1);
    EXPECT_EQ(CountContaining(Lines(log), QString::fromUtf8("QuilConn_GetMdNum(count=1) -> 0")), 1);

    QuilConn_SetLogPath_Cumulative(Wide(TempPath()).c_str());
    QuilConn_GetMdNum(ctx, &count);
    EXPECT_EQ(CountContaining(Lines(log), QString::fromUtf8("QuilConn_GetMdNum")), 2);
    QuilConn_SetLogPath(Wide(TempPath()).c_str());
    EXPECT_EQ(CountContaining(Lines(log), QString::fromUtf8("QuilConn_GetMdNum")), 0);

    QuilConn_DebugOff();
    EXPECT_TRUE(quilsim::CurrentConnLogFolder().empty());
    QuilConn_SetLogPath(Wide(TempPath(QString::fromUtf8("absent"))).c_str());
    EXPECT_EQ(EntriesOf("QuilConn_SetLogPath").back().result, QUIL_CONN_FILE_ERROR);
}

TEST_F(SimLogging, ControllableLoggersKeepTheirModes)
{
    const QuilContext ctx = Connect();
    int supported = 0;
    ASSERT_EQ(QuilConn_isSupportedControlMDLogger(ctx, &supported), 0);
    EXPECT_EQ(supported, 1);
    ASSERT_EQ(QuilConn_isSupportedControlAPLogger(ctx, &supported), 0);
    EXPECT_EQ(supported, 1);
    int mode = -1;
    ASSERT_EQ(QuilConn_GetMDLoggingMode(ctx, &mode), 0);
    EXPECT_EQ(mode, 0);

    const QString folder = TempPath(QString::fromUtf8("md/trivcom"));
    ASSERT_EQ(QuilConn_ControlMDLogger(ctx, 2, true, 1, true, Wide(folder).c_str()), 0);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    ASSERT_EQ(QuilConn_GetMDLoggingMode(ctx, &mode), 0);
    EXPECT_EQ(mode, 2);
    // Pausing: the mode is given, the logger is not enabled.
    ASSERT_EQ(QuilConn_ControlMDLogger(ctx, 2, false, 2, false, nullptr), 0);
    ASSERT_EQ(QuilConn_GetMDLoggingMode(ctx, &mode), 0);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(QuilConn_ControlMDLogger(ctx, 4, true, 0, false, nullptr), QUIL_CONN_INVALID_ARGUMENT);
    EXPECT_EQ(QuilConn_ControlAPLogger(ctx, 2, 0), 0);
    EXPECT_EQ(QuilConn_ControlAPLogger(ctx, 3, 0), QUIL_CONN_INVALID_ARGUMENT);

    // The old-generation calls of the device library are not for this target.
    std::uint8_t byteMode = 0;
    EXPECT_EQ(QuilCore_GetMdLoggingMode(ctx, 3000, &byteMode), QUIL_CORE_NOT_SUPPORTED);
}

TEST_F(SimLogging, FilterMustBeAnExistingRegularFile)
{
    const QuilContext ctx = Connect();
    const QString filter = WriteFile(QString::fromUtf8("filter.bin"), "filter");
    EXPECT_EQ(QuilConn_SetFilterToTarget(ctx, filter.toUtf8().constData()), 0);
    EXPECT_EQ(QuilConn_SetFilterToTarget(ctx, TempPath().toUtf8().constData()), QUIL_CONN_FILE_ERROR);
    EXPECT_EQ(QuilConn_SetFilterToTarget(ctx, TempPath(QString::fromUtf8("none.bin")).toUtf8().constData()),
              QUIL_CONN_FILE_ERROR);
    EXPECT_EQ(QuilConn_SetFilterToTarget(ctx, ""), QUIL_CONN_INVALID_ARGUMENT);
}

TEST_F(SimLogging, LatestLogsAreWrittenIntoTheFolderWhichIsCreated)
{
    const QuilContext ctx = Connect();
    const QString mdFolder = TempPath(QString::fromUtf8("run/TargetLog"));
    ASSERT_EQ(QuilConn_LoadLatestMDlog(ctx, Wide(mdFolder).c_str()), 0);
    ASSERT_EQ(QuilConn_LoadLatestMDlog(ctx, Wide(mdFolder).c_str()), 0);
    EXPECT_EQ(QDir(mdFolder).entryList(QDir::Files).size(), 2);  // a second fetch does not overwrite
    const QString apFolder = TempPath(QString::fromUtf8("run/ApLog"));
    ASSERT_EQ(QuilConn_LoadLatestAPlog(ctx, Wide(apFolder).c_str()), 0);
    EXPECT_EQ(QDir(apFolder).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(QuilConn_LoadLatestMDlog(ctx, nullptr), QUIL_CONN_INVALID_ARGUMENT);
}

TEST_F(SimLogging, MemoryDumpThroughTheLoggerAndTheLegacyCall)
{
    const QuilContext ctx = Connect();
    EXPECT_EQ(QuilConn_LoadMemDumpViaTrivcomLogger(ctx), QUIL_CONN_ERROR);  // logger off
    const QString folder = TempPath(QString::fromUtf8("dump"));
    ASSERT_EQ(QuilConn_ControlMDLogger(ctx, 2, true, 0, false, Wide(folder).c_str()), 0);
    ASSERT_TRUE(quilsim::EmitSystemTrace("Fatal Error (0x12) at modem"));
    ASSERT_EQ(QuilConn_LoadMemDumpViaTrivcomLogger(ctx), 0);
    const QStringList dumps = QDir(folder).entryList({QString::fromUtf8("QUIL_MemoryDump*.bin")}, QDir::Files);
    ASSERT_EQ(dumps.size(), 1);
    QFile dump(QDir(folder).filePath(dumps.at(0)));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QByteArray content = dump.readAll();
    EXPECT_TRUE(content.startsWith("QSIMDUMP"));
    EXPECT_TRUE(content.contains("Fatal Error (0x12) at modem"));

    const QString legacy = TempPath(QString::fromUtf8("legacy/QUIL_MemoryDump.bin"));
    const std::wstring legacyFolder = Wide(TempPath(QString::fromUtf8("legacy")) + QString::fromUtf8("/"));
    wchar_t folderBuffer[260] = {};
    legacyFolder.copy(folderBuffer, 259);
    bool done = false;
    ASSERT_EQ(QuilConn_GetModemMemorydumpFile(ctx, folderBuffer, Wide(legacy).c_str(), &done), 0);
    EXPECT_TRUE(done);
    EXPECT_TRUE(QFileInfo(legacy).isFile());
    EXPECT_EQ(QuilConn_SetMdExceptionStopFlag(ctx, 0xEEEE), 0);
}

TEST_F(SimLogging, OlderGenerationLogsThroughTheDeviceLibrary)
{
    ASSERT_TRUE(quilsim::LoadProfile(std::string(quiltest::SourceDir()) + "/examples/profiles/old-generation.ini"));
    const QuilContext ctx = Connect();
    int supported = 1;
    ASSERT_EQ(QuilConn_isSupportedControlMDLogger(ctx, &supported), 0);
    EXPECT_EQ(supported, 0);
    int mode = 0;
    EXPECT_EQ(QuilConn_GetMDLoggingMode(ctx, &mode), QUIL_CONN_NOT_SUPPORTED);
    EXPECT_EQ(QuilConn_ControlMDLogger(ctx, 1, true, 0, false, nullptr), QUIL_CONN_NOT_SUPPORTED);
    EXPECT_EQ(QuilConn_LoadLatestMDlog(ctx, Wide(TempPath()).c_str()), QUIL_CONN_NOT_SUPPORTED);
    EXPECT_EQ(QuilConn_Backup(ctx), 31);

    std::uint8_t byteMode = 9;
    ASSERT_EQ(QuilCore_GetMdLoggingMode(ctx, 3000, &byteMode), 0);
    EXPECT_EQ(byteMode, 0);
    EXPECT_EQ(QuilCore_SetMdLoggingMode(ctx, 3000, 3), QUIL_CORE_NOT_SUPPORTED);  // no SD card logging
    ASSERT_EQ(QuilCore_SetMdLoggingMode(ctx, 3000, 2), 0);
    ASSERT_EQ(QuilCore_GetMdLoggingMode(ctx, 3000, &byteMode), 0);
    EXPECT_EQ(byteMode, 2);
    const QString filter = WriteFile(QString::fromUtf8("filter.bin"), "f");
    EXPECT_EQ(QuilCore_SetModemLogFilter(ctx, 3000, filter.toUtf8().constData()), 0);
    EXPECT_EQ(QuilCore_SetModemLogFilter(ctx, 3000, TempPath().toUtf8().constData()), QUIL_CORE_FILE_ERROR);
}

TEST_F(SimLogging, MemoryDumpProgressAdvancesThenSettles)
{
    UseProfile("[Logging]\nMdLoggerControllable = false\nMemoryDumpSize = 1000\nMemoryDumpPolls = 4\n");
    const QuilContext ctx = Connect();
    std::vector<std::uint32_t> readings;
    std::uint32_t done = 0;
    std::uint32_t total = 0;
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(QuilCore_GetMemoryDumpProgress(ctx, 10000, &done, &total), 0);
        EXPECT_EQ(total, 1000u);
        readings.push_back(done);
    }
    EXPECT_EQ(readings, (std::vector<std::uint32_t>{250, 500, 750, 1000, 1000, 1000}));
}

TEST_F(SimLogging, BackupIsCountedOnTheTarget)
{
    const QuilContext ctx = Connect();
    EXPECT_EQ(QuilConn_Backup(ctx), 0);
    EXPECT_EQ(EntriesOf("QuilConn_Backup").back().detail, "count=1");
    EXPECT_EQ(QuilConn_Backup(nullptr), QUIL_CONN_NOT_CONNECTED);
}
