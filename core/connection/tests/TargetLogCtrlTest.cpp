// Target-log folders, the logging status after connect, modem log filters, and the system
// traces with the memory dump that a modem exception starts.
#include <atomic>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "connection/CTargetLogCtrl.h"
#include "connection/CToolLogCtrl.h"
#include "QuilSimControl.h"
#include "SmartPhoneProfile.h"
#include "testsupport/CLogCapture.h"
#include "testsupport/CConnectedTest.h"

namespace {

const char kOlderTargetProfile[] = R"INI(
[Target]
Name = Older target
Modems = 1
[Modem0]
ServiceType = 1
[Logging]
MdLoggerControllable = false
ApLoggerControllable = false
MdLoggingMode = 2
)INI";

const char kC2kProfile[] = R"INI(
[Target]
Name = C2K target
Modems = 1
[Modem0]
ServiceType = 3
)INI";

class TargetLogCtrlTest : public CConnectedTest {
protected:
    void SetUp() override
    {
        CConnectedTest::SetUp();
        CToolLogCtrl::GetInstance()->SetLogFolderName(QString::fromUtf8("2026-12-15-14-03-05"));
    }
    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone(30000);
        CToolLogCtrl::GetInstance()->SetLogFolderName(QString());
        CConnectedTest::TearDown();
    }

    static ConnectionSettings& Model() { return CConnectionDataModel::GetInstance()->GetConnectionSettings(); }
};

TEST_F(TargetLogCtrlTest, SetupMakesTheTargetLogFolderWhenALogGoesToFiles)
{
    const struct {
        bool mdEnabled;
        int mdMode;
        bool apEnabled;
        int apMode;
        const char* root;  // "md", "ap" or "" for the tool-log folder
    } cases[] = {
        {true, 1, false, 0, "md"}, {true, 2, true, 1, "md"}, {false, 1, true, 1, "ap"},
        {true, 0, false, 0, ""},   {false, 1, true, 0, ""},  {false, 2, false, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mdEnabled << c.mdMode << c.apEnabled << c.apMode);
        TargetLogOption option;
        option.isMdLogEnabled = c.mdEnabled;
        option.mdLogMode = c.mdMode;
        option.isApLogEnabled = c.apEnabled;
        option.apLogMode = c.apMode;
        option.mdUserAssignedFilePath = LogDir() + "/md";
        option.apUserAssignedFilePath = LogDir() + "/ap/";
        ASSERT_TRUE(CTargetLogCtrl::GetInstance()->SetupTargetLogPath(option));
        EXPECT_EQ(option.mdUserAssignedFilePath, LogDir() + "/md/");
        EXPECT_EQ(option.apUserAssignedFilePath, LogDir() + "/ap/");

        const QString expected = QString::fromLatin1(c.root).isEmpty()
                                     ? LogDir()
                                     : LogDir() + "/" + c.root + "/2026-12-15-14-03-05/TargetLog";
        EXPECT_EQ(Model().targetLogOption.mdStoredFilePath, expected);
        EXPECT_EQ(Model().targetLogOption.apStoredFilePath, expected);
        EXPECT_TRUE(QFileInfo(expected).isDir());
    }
}

TEST_F(TargetLogCtrlTest, SetupWithoutARunFolderNameMakesOne)
{
    CToolLogCtrl::GetInstance()->SetLogFolderName(QString());
    TargetLogOption option;
    option.isMdLogEnabled = true;
    option.mdUserAssignedFilePath = LogDir();
    CLogCapture capture;
    ASSERT_TRUE(CTargetLogCtrl::GetInstance()->SetupTargetLogPath(option));
    EXPECT_TRUE(capture.Has("Tool Log Folder name is empty."));
    const QString name = CToolLogCtrl::GetInstance()->GetLogFolderName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(Model().targetLogOption.mdStoredFilePath, LogDir() + "/" + name + "/TargetLog");
}

TEST_F(TargetLogCtrlTest, SetupFailsWhenTheFolderCannotBeMade)
{
    QFile blocker(LogDir() + "/blocked");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TargetLogOption option;
    option.isMdLogEnabled = true;
    option.mdUserAssignedFilePath = LogDir() + "/blocked";
    CLogCapture capture;
    EXPECT_FALSE(CTargetLogCtrl::GetInstance()->SetupTargetLogPath(option));
    EXPECT_TRUE(capture.Has("[user] Create TargetLog folder failed!"));
}

TEST_F(TargetLogCtrlTest, StatusAfterConnectFollowsTheTarget)
{
    const struct {
        const char* name;
        const char* profile;
        bool mdEnabled;
        int mdMode;
        bool apEnabled;
        int apMode;
        const char* faults;
        int status;
        int modeChanges;  // ControlMDLogger or the device library's mode call
        const char* line;
    } cases[] = {
        {"mode set to match", kSmartPhoneProfile, true, 1, false, 0, "", 0, 1, "target log mode missmatch. reset it now."},
        {"C2K modem", kC2kProfile, true, 1, false, 0, "", 1, 0, "c2k not support logging mode."},
        {"older target, AP dump", kOlderTargetProfile, false, 1, true, 1, "", 16, 0,
         "GenK0 ~ GenK2 not support dump file mode."},
        {"older target, SD card", kOlderTargetProfile, true, 2, false, 0, "", 1, 0,
         "GenK0 ~ GenK2 not support SD card mode."},
        {"older target already dumping", kOlderTargetProfile, true, 1, false, 0, "", 0, 0,
         "REQ_UpdateTargetLogStatusAfterConnect end"},
        {"mode cannot be set", kSmartPhoneProfile, true, 1, false, 0, "QuilConn_ControlMDLogger=1", 2, 1,
         "REQ_UpdateTargetLogStatusAfterConnect end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quilsim::Reset();
        ConnectWith(c.profile);
        if (*c.faults) {
            ASSERT_TRUE(quilsim::SetFaults(c.faults));
        }
        TargetLogOption option;
        option.isMdLogEnabled = c.mdEnabled;
        option.mdLogMode = c.mdMode;
        option.isApLogEnabled = c.apEnabled;
        option.apLogMode = c.apMode;
        CLogCapture capture;
        CTargetLogCtrl* ctrl = CTargetLogCtrl::GetInstance();
        EXPECT_EQ(ctrl->REQ_UpdateTargetLogStatusAfterConnect(option), c.status);
        EXPECT_EQ(ctrl->GetTargetLogStatus(), c.status);
        EXPECT_EQ(quilsim::CallCount("QuilConn_ControlMDLogger") + quilsim::CallCount("QuilCore_SetMdLoggingMode"),
                  c.modeChanges);
        EXPECT_TRUE(capture.Has(c.line));
    }
}

TEST_F(TargetLogCtrlTest, LoggerModeNeedsAControllableLoggerForTheSdCard)
{
    ConnectWith(kSmartPhoneProfile);
    CTargetLogCtrl* ctrl = CTargetLogCtrl::GetInstance();
    ctrl->REQ_UpdateTargetLogStatusAfterConnect(TargetLogOption{});  // asks the new target
    ASSERT_TRUE(ctrl->IsSupportMdLogger());
    EXPECT_EQ(ctrl->GetLoggerMode(false, 1), 0);
    EXPECT_EQ(ctrl->GetLoggerMode(true, 0), 1);
    EXPECT_EQ(ctrl->GetLoggerMode(true, 1), 2);
    EXPECT_EQ(ctrl->GetLoggerMode(true, 2), 3);
    EXPECT_EQ(ctrl->GetLoggerMode(true, 7), 0);

    quilsim::Reset();
    ConnectWith(kOlderTargetProfile);
    ctrl->REQ_UpdateTargetLogStatusAfterConnect(TargetLogOption{});
    EXPECT_TRUE(ctrl->IsMdLoggerUnsupported());
    EXPECT_EQ(ctrl->GetLoggerMode(true, 1), 2);
    EXPECT_EQ(ctrl->GetLoggerMode(true, 2), 0);
}

TEST_F(TargetLogCtrlTest, ModemFilterRules)
{
    QFile filter(LogDir() + "/filter.bin");
    ASSERT_TRUE(filter.open(QIODevice::WriteOnly));
    filter.write("filter");
    filter.close();
    CTargetLogCtrl* ctrl = CTargetLogCtrl::GetInstance();

    ConnectWith(kSmartPhoneProfile);
    ctrl->REQ_UpdateTargetLogStatusAfterConnect(TargetLogOption{});  // asks the target again
    {
        CLogCapture capture;
        EXPECT_FALSE(ctrl->REQ_SetModemLogFilter(QString()));
        EXPECT_TRUE(capture.Lines().isEmpty());
    }
    {
        // A smart phone's modem logger takes a filter only when dumping in modem-only mode.
        CLogCapture capture;
        EXPECT_FALSE(ctrl->REQ_SetModemLogFilter(filter.fileName()));
        EXPECT_TRUE(capture.Has("Smartphone logging control by mdlogger is not support modem filters setting."));
        EXPECT_EQ(quilsim::CallCount("QuilConn_SetFilterToTarget"), 0);
    }
    Model().targetLogOption.isMdLogEnabled = true;
    Model().targetLogOption.mdLogMode = 1;
    Model().connectOption.isSwitchToQuilMode = true;
    EXPECT_TRUE(ctrl->REQ_SetModemLogFilter(filter.fileName()));
    EXPECT_EQ(quilsim::CallCount("QuilConn_SetFilterToTarget"), 1);
    {
        CLogCapture capture;
        EXPECT_FALSE(ctrl->REQ_SetModemLogFilter(LogDir() + "/missing.bin"));
        EXPECT_TRUE(capture.Has("REQ_SetModemLogFilter: Setting modem filter failed."));
    }

    quilsim::Reset();
    ConnectWith(kOlderTargetProfile);
    ctrl->REQ_UpdateTargetLogStatusAfterConnect(TargetLogOption{});
    EXPECT_TRUE(ctrl->REQ_SetModemLogFilter(filter.fileName()));
    EXPECT_EQ(quilsim::CallCount("QuilCore_SetModemLogFilter"), 1);
    EXPECT_EQ(quilsim::CallCount("QuilConn_SetFilterToTarget"), 0);
}

TEST_F(TargetLogCtrlTest, TraceListKeepsTheLatest64)
{
    ConnectWith(kSmartPhoneProfile);
    CTargetLogCtrl* ctrl = CTargetLogCtrl::GetInstance();
    QSignalSpy spy(ctrl, &CTargetLogCtrl::Signal_GetSystemTrace);
    const QStringList before = ctrl->GetSystemTraceList();
    for (int i = 1; i <= 65; ++i)
        ASSERT_TRUE(quilsim::EmitSystemTrace(QString::fromUtf8("trace %1 %s%n").arg(i).toStdString()));
    const QStringList traces = ctrl->GetSystemTraceList();
    ASSERT_EQ(traces.size(), 64);
    EXPECT_EQ(traces.first(), "trace 2 %s%n");
    EXPECT_EQ(traces.last(), "trace 65 %s%n");
    EXPECT_EQ(spy.count(), 65);
    EXPECT_EQ(ctrl->GetExceptionText().count("trace"), 0);

    CTargetLogCtrl::SystemTraceCallback("ignored: no context", nullptr);
    EXPECT_EQ(ctrl->GetSystemTraceList().last(), "trace 65 %s%n");
}

TEST_F(TargetLogCtrlTest, ModemLogToolModeEndsTheDumpAtOnce)
{
    ConnectWith(kSmartPhoneProfile);
    Model().targetLogOption.isMdLogEnabled = true;
    Model().targetLogOption.mdLogMode = 0;
    CTargetLogCtrl* ctrl = CTargetLogCtrl::GetInstance();
    QSignalSpy done(ctrl, &CTargetLogCtrl::Signal_MainFormMemoryDumpDone);
    QSignalSpy busy(ctrl, &CTargetLogCtrl::Signal_TriggerBusyProgress);
    ctrl->REQ_GetModemMemoryDumpAction(LogDir(), LogDir());
    ASSERT_EQ(done.count(), 1);
    EXPECT_FALSE(done.first().at(0).toBool());
    EXPECT_EQ(busy.count(), 0);
}

TEST_F(TargetLogCtrlTest, DumpJobFitsTheConfiguration)
{
    const struct {
        const char* name;
        const char* profile;
        bool mdEnabled;
        int mdMode;
        bool switchToQuil;
        const char* call;  // the call that makes the dump
        bool result;
    } cases[] = {
        {"modem only", kSmartPhoneProfile, true, 1, true, "QuilConn_LoadMemDumpViaTrivcomLogger", true},
        {"smart phone dump mode", kSmartPhoneProfile, true, 1, false, "QuilConn_LoadMemDumpViaTrivcomLogger", true},
        {"no modem log", kSmartPhoneProfile, false, 1, false, "QuilConn_LoadLatestMDlog", true},
        {"older target", kOlderTargetProfile, true, 1, false, "QuilConn_GetModemMemorydumpFile", true},
    };
    CTargetLogCtrl* ctrl = CTargetLogCtrl::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quilsim::Reset();
        ConnectWith(c.profile);
        ConnectionSettings& model = Model();
        model.targetLogOption.isMdLogEnabled = c.mdEnabled;
        model.targetLogOption.mdLogMode = c.mdMode;
        model.connectOption.isSwitchToQuilMode = c.switchToQuil;
        if (c.mdEnabled)  // the target logs as configured
            ctrl->REQ_UpdateTargetLogStatusAfterConnect(model.targetLogOption);
        QSignalSpy done(ctrl, &CTargetLogCtrl::Signal_MemoryDumpDone);
        QSignalSpy busy(ctrl, &CTargetLogCtrl::Signal_TriggerBusyProgress);
        const QString folder = LogDir() + "/" + c.name;
        ctrl->REQ_GetModemMemoryDumpAction(folder, folder);
        ctrl->GetFuture().waitForFinished();
        ASSERT_EQ(done.count(), 1);
        EXPECT_EQ(done.first().at(0).toBool(), c.result);
        ASSERT_EQ(busy.count(), 1);
        EXPECT_EQ(busy.first().at(0).toString(), "Memory Dump ...");
        EXPECT_EQ(quilsim::CallCount(c.call), 1);
    }
}

TEST_F(TargetLogCtrlTest, LegacyDumpFolderTooLongIsRefused)
{
    ConnectWith(kOlderTargetProfile);
    CLogCapture capture;
    EXPECT_FALSE(CTargetLogCtrl::GetInstance()->REQ_LoadLegacyMemoryDump("/" + QString(300, 'd')));
    EXPECT_EQ(quilsim::CallCount("QuilConn_GetModemMemorydumpFile"), 0);
    EXPECT_TRUE(capture.HasContaining("folder path is longer than 259 characters"));
}

// Runs last in its process: the first exception of a process starts the only memory dump.
TEST_F(TargetLogCtrlTest, ExceptionStartsTheMemoryDumpOnce)
{
    ConnectWith(kSmartPhoneProfile);
    Model().targetLogOption.mdStoredFilePath = LogDir() + "/md";
    Model().targetLogOption.apStoredFilePath = LogDir() + "/ap";
    CTargetLogCtrl* ctrl = CTargetLogCtrl::GetInstance();
    ASSERT_FALSE(ctrl->IsExceptionHandling()) << "another test already reported an exception";
    QSignalSpy started(ctrl, &CTargetLogCtrl::Signal_MemoryDumpStart);
    QSignalSpy locked(ctrl, &CTargetLogCtrl::Signal_LockMainForm);
    QSignalSpy finished(ctrl, &CTargetLogCtrl::Signal_MainFormMemoryDumpDone);
    CLogCapture capture;

    // Several threads of the connection manager report at once.
    std::vector<std::thread> reporters;
    for (int i = 0; i < 4; ++i)
        reporters.emplace_back([i] {
            const std::string text = (i % 2 ? "Fatal Error in L1 #" : "Assert fail at x.c #") + std::to_string(i);
            quilsim::EmitSystemTrace(text);
        });
    for (std::thread& reporter : reporters)
        reporter.join();
    ASSERT_TRUE(quilsim::EmitSystemTrace("assert in lower case is no exception"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 20000));
    QThreadPool::globalInstance()->waitForDone(5000);
    QCoreApplication::processEvents();

    EXPECT_TRUE(ctrl->IsExceptionHandling());
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(locked.count(), 1);
    EXPECT_TRUE(finished.first().at(0).toBool());
    EXPECT_EQ(capture.CountOf("[user] Detect MD Exception"), 1);
    EXPECT_EQ(capture.CountOf("enter Slot_LoadTargetLogStart."), 1);
    EXPECT_EQ(capture.CountOf("[user] Memory Dump Done"), 1);
    EXPECT_EQ(quilsim::CallCount("QuilConn_SetMdExceptionStopFlag"), 1);
    EXPECT_EQ(quilsim::CallCount("QuilConn_LoadLatestMDlog"), 1);

    const QString text = ctrl->GetExceptionText();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(text.contains(QString::fromUtf8("#%1\n").arg(i))) << text.toStdString();
    EXPECT_FALSE(text.contains("lower case"));
    EXPECT_TRUE(QFileInfo(LogDir() + "/md").isDir());

    // A later exception only adds its text.
    ASSERT_TRUE(quilsim::EmitSystemTrace("Assert again"));
    QCoreApplication::processEvents();
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(ctrl->GetExceptionText().endsWith("Assert again\n"));
}

}  // namespace
