// Connecting per platform type, the connection manager's callbacks as signals, the
// disconnect with its cancel-and-wait, and the capability-cache reset registry.
#include <atomic>
#include <cstring>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrentRun>

#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "QuilSimControl.h"
#include "common/TIniFile.h"
#include "SmartPhoneProfile.h"
#include "testsupport/CLogCapture.h"
#include "testsupport/CConnectedTest.h"

namespace {

// Base for the tests that connect to the simulated target. It loads the smart-phone profile, and
// it widens the global thread pool for the length of one test, because Disconnect waits for work
// in that pool.
class ConnectionCtrlTest : public CConnectedTest {
protected:
    void SetUp() override
    {
        CConnectedTest::SetUp();
        UseProfile(kSmartPhoneProfile);
        m_savedMaxThreads = QThreadPool::globalInstance()->maxThreadCount();
        // The wait cases need several pool jobs at once, whatever the machine's core count.
        QThreadPool::globalInstance()->setMaxThreadCount(std::max(8, m_savedMaxThreads));
    }
    void TearDown() override
    {
        // Jobs still running may use the simulated target, so they get up to 30 seconds to end
        // before the pool is narrowed and the base class tears down.
        QThreadPool::globalInstance()->waitForDone(30000);
        QThreadPool::globalInstance()->setMaxThreadCount(m_savedMaxThreads);
        CConnectedTest::TearDown();
    }

    // Returns the settings by value, so a test can change its options without touching the data
    // model that the next call reads.
    ConnectionSettings Options() const { return CConnectionDataModel::GetInstance()->GetConnectionSettings(); }

    // Reads one key back from a settings file. A missing key gives "<missing>", which keeps it
    // apart from a key that is present with an empty value.
    static std::string ReadSetting(const QString& file, const char* section, const char* key)
    {
        TIniFile ini(file.toStdWString().c_str());
        return ini.KeyExists(section, key) ? ini.ReadString(section, key, "") : std::string("<missing>");
    }

    // Detail text of the latest journal entry for a function. The loop runs to the end on purpose,
    // so a later call replaces an earlier one; the result is empty when the function was not
    // called.
    static QString LastJournalDetail(const std::string& function)
    {
        QString detail;
        for (const quilsim::JournalEntry& entry : quilsim::Journal())
            if (entry.function == function)
                detail = QString::fromStdString(entry.detail);
        return detail;
    }

    int m_savedMaxThreads = 1;
};

// One row of expectations: which connection module a platform type takes, which keys land in
// KX_setup.txt and which request fields are set.
struct SPlatformCase {
    int platformType;
    bool featurePhone;
    // Text expected under "BypassAP mode", compared as a string because the file is read back as
    // text.
    const char* bypassAp;
    bool modemKeys;         // the Dummy AP keys
    bool modemOnlyKeys;     // the feature-phone keys
    bool cshare;
    bool brand128;
    bool brand131;
    bool atCommand;
};

// Connects once per platform type and checks three results against the row: the simulator's
// journal, the request the controller built and the settings file it wrote.
TEST_F(ConnectionCtrlTest, EachPlatformTypeTakesItsModuleAndWritesItsKeys)
{
    const SPlatformCase cases[] = {
        {0, false, "0", false, false, false, false, false, false},
        {1, true, "1", false, true, false, false, false, false},
        {2, false, "1", true, false, false, false, false, false},
        {3, true, "1", false, true, true, false, false, false},
        {4, false, "0", false, false, false, true, true, true},
        {5, false, "0", false, false, false, true, true, true},
        {6, false, "0", false, false, false, true, false, false},
        {7, false, "0", false, false, false, true, false, false},
        {8, true, "1", false, true, false, false, false, false},
    };
    for (const SPlatformCase& c : cases) {
        SCOPED_TRACE(c.platformType);
        // Each row gets an empty configuration folder. With a shared one, keys written for an
        // earlier platform type would still be there and the "<missing>" checks would fail.
        QTemporaryDir config;
        ASSERT_TRUE(config.isValid());
        qputenv("QUIL_CONFIG_DIR", config.path().toUtf8());
        quilsim::Reset();
        UseProfile(kSmartPhoneProfile);

        ConnectionSettings options = Options();
        options.generalOption.platformType = c.platformType;
        // Written to the file one higher: active modem 1 becomes "2", service type 1 becomes "2"
        // and channel type 2 becomes "3". In the request they are not raised: the protocol stays 1
        // and the channel type 2.
        options.generalOption.activeMd = 1;
        options.generalOption.serviceType = 1;
        options.generalOption.channelType = 2;
        options.generalOption.comportNum = 9;
        options.connectOption.isSwitchToQuilMode = true;
        CConnectionCtrl ctrl;
        ASSERT_EQ(ctrl.Connect(options), 0);
        EXPECT_NE(CConnectionCtrl::GetConnectionContext(), nullptr);

        const QString detail = LastJournalDetail("QuilConn_Connect");
        EXPECT_TRUE(detail.contains(c.featurePhone ? "FP Connection Module" : "SP Connection Module"))
            << detail.toStdString();
        // The AP log call belongs to the smart-phone path and is made there even with the default
        // log options; the feature-phone path leaves it out.
        EXPECT_EQ(quilsim::CallCount("QuilConn_EnableAPLog"), c.featurePhone ? 0 : 1);
        // Only the chosen path's request is built.
        EXPECT_EQ(ctrl.GetFpRequest().input.in_quil_mode, c.featurePhone ? 1 : 0);
        EXPECT_EQ(ctrl.GetSpRequest().input.byte57, c.featurePhone ? 0 : 1);
        EXPECT_EQ((ctrl.GetExRequest().flags & QUIL_EXREQ_IN_QUIL_MODE) != 0, c.featurePhone);
        // The data model keeps its own value; only the copy used to connect changes.
        EXPECT_FALSE(CConnectionDataModel::GetInstance()->GetConnectionSettings().generalOption.isCShareConnect);
        if (c.featurePhone) {
            const QUIL_FP_Boot_Req& fp = ctrl.GetFpRequest().input;
            EXPECT_EQ(fp.is_cshare_connect, c.cshare ? 1 : 0);
            EXPECT_EQ(fp.com_port, 9);
            EXPECT_EQ(fp.protocol, 1);
            EXPECT_EQ(fp.channel_type, 2);
            EXPECT_EQ(fp.is_switch_to_quil_mode, 1);
            const QUIL_Connect_Ptrs ptrs = ctrl.GetFpRequest().ptrs;  // a copy: the record is packed
            EXPECT_NE(ptrs.stop_flag, nullptr);
        } else {
            const QUIL_SP_Connect_Input& sp = ctrl.GetSpRequest().input;
            EXPECT_EQ(sp.brand_flag128, c.brand128 ? 1 : 0);
            EXPECT_EQ(sp.brand_flag131, c.brand131 ? 1 : 0);
            // Platform type 7 is the one row that hands its COM port number over in the ATM
            // fields; the others leave both at 0, although comportNum is 9 for them too.
            EXPECT_EQ(sp.atm_enable, c.platformType == 7 ? 1 : 0);
            EXPECT_EQ(sp.atm_comport, c.platformType == 7 ? 9 : 0);
            const QUIL_Connect_Ptrs ptrs = ctrl.GetSpRequest().ptrs;
            // The pointer is null for platform types without an AT command, so the strings are
            // compared only where one is expected.
            EXPECT_EQ(ptrs.at_command != nullptr, c.atCommand);
            if (c.atCommand) {
                EXPECT_STREQ(ptrs.at_command, "AT+MODECHAN=0,0\r");
                EXPECT_STREQ(ptrs.at_reply, "+MODECHAN:0,OK");
            }
            const SP_BOOT_ARG_S* bootArg = ptrs.boot_arg;
            // The request holds the address of the controller's own boot argument, not of a copy,
            // so the controller has to outlive any use of the request.
            EXPECT_EQ(bootArg, &ctrl.GetSpBootArg());
        }

        const QString file = config.path() + "/KX_setup.txt";
        EXPECT_EQ(ReadSetting(file, "Connected Configuration", "BypassAP mode"), c.bypassAp);
        const char* table = "Special Target Option Table";
        // The two key groups exclude each other: platform type 2 writes the first four keys, types
        // 1, 3 and 8 write the "Modem Only" ones, and the remaining types write neither.
        EXPECT_EQ(ReadSetting(file, table, "Number of Modem"), c.modemKeys ? "1" : "<missing>");
        EXPECT_EQ(ReadSetting(file, table, "Active Modem"), c.modemKeys ? "2" : "<missing>");
        EXPECT_EQ(ReadSetting(file, table, "Modem Service Type"), c.modemKeys ? "2" : "<missing>");
        EXPECT_EQ(ReadSetting(file, table, "Modem Channel Type"), c.modemKeys ? "3" : "<missing>");
        EXPECT_EQ(ReadSetting(file, table, "Modem Only Channel Type"), c.modemOnlyKeys ? "3" : "<missing>");
        EXPECT_EQ(ReadSetting(file, table, "Modem Only Service Type"), c.modemOnlyKeys ? "2" : "<missing>");
        EXPECT_EQ(ReadSetting(file, table, "Modem Only Connect Type"), c.modemOnlyKeys ? "1" : "<missing>");
        EXPECT_EQ(ReadSetting(file, table, "Modem Only Switch Mode"), c.modemOnlyKeys ? "1" : "<missing>");
    }
}

// An unsupported platform type has to be turned down before the target is called or the settings
// file is written; a later refusal would leave traces of a connection that was never made.
TEST_F(ConnectionCtrlTest, UnknownPlatformTypeFailsWithoutAnyCall)
{
    // 9 is the first number above the supported range 0 to 8, 42 lies far outside it and -1 below
    // it.
    for (int platformType : {9, 42, -1}) {
        quilsim::ClearJournal();
        ConnectionSettings options = Options();
        options.generalOption.platformType = platformType;
        CLogCapture capture;
        EXPECT_EQ(CConnectionCtrl::GetInstance()->Connect(options), QUIL_CONN_INVALID_ARGUMENT) << platformType;
        EXPECT_TRUE(quilsim::Journal().empty()) << platformType;
        EXPECT_TRUE(capture.HasContaining(QString::fromUtf8("platform type %1 is not supported").arg(platformType)));
    }
    EXPECT_FALSE(QFileInfo::exists(ConfigDir() + "/KX_setup.txt"));
}

// Indexes 1 to 6 each select a single code, while 0 and 7 send the whole list. Each list ends with
// 255.
TEST_F(ConnectionCtrlTest, BaudrateIndexGivesItsCodeList)
{
    const struct {
        int index;
        std::vector<std::uint32_t> codes;
    } cases[] = {
        {0, {5, 6, 7, 8, 9, 10, 255}}, {1, {5, 255}},  {2, {6, 255}}, {3, {7, 255}},
        {4, {8, 255}},                  {5, {9, 255}}, {6, {10, 255}}, {7, {5, 6, 7, 8, 9, 10, 255}},
    };
    for (const auto& c : cases) {
        ConnectionSettings options = Options();
        options.generalOption.baudrate = c.index;
        CConnectionCtrl ctrl;
        ASSERT_EQ(ctrl.Connect(options), 0);
        std::vector<std::uint32_t> sent;
        for (int i = 0; i < 12; ++i)
            sent.push_back(ctrl.GetSpRequest().input.baudrate[i]);
        std::vector<std::uint32_t> expected = c.codes;
        // The request array is compared over 12 entries, and the ones after the list must be zero:
        // index 5 gives 9, 255 and then ten zeros.
        expected.resize(12, 0);
        EXPECT_EQ(sent, expected) << "baudrate index " << c.index;
    }
}

// Checks how options and the settings file end up in the two requests, using values that differ
// from the defaults so that a field left unset shows up.
TEST_F(ConnectionCtrlTest, ExRequestCarriesTimeoutTraceModeAndProtocol)
{
    {
        // The time-out has to be saved to disk before Connect, which takes it from this file. The
        // inner scope also ends the file object before the controller opens the same file.
        TIniFile ini((ConfigDir() + "/KX_setup.txt").toStdWString().c_str());
        ini.WriteInteger("SP Connect time", "Comport Generate Timeout", 4321);
        ASSERT_TRUE(ini.SaveFile());
    }
    ConnectionSettings options = Options();
    options.generalOption.isUSBConnect = false;
    options.generalOption.serviceType = 2;
    options.generalOption.channelType = 1;
    options.targetLogOption.isMdLogEnabled = true;
    options.targetLogOption.mdLogMode = 2;
    options.toolLogOption.isComPortLogEnabled = true;
    CConnectionCtrl ctrl;
    ASSERT_EQ(ctrl.Connect(options), 0);
    const QUIL_Connect_Ex_Req& r = ctrl.GetExRequest();
    EXPECT_EQ(r.ms_connect_timeout, 4321);
    EXPECT_EQ(r.flowctrl, 1);
    // Compared as a whole and not bit by bit, so any further flag in the word fails the test too.
    EXPECT_EQ(r.flags, static_cast<std::uint32_t>(QUIL_EXREQ_CLOSE_COM_PORT));
    // The trace mode is the modem log mode plus one: mode 2 gives 3.
    EXPECT_EQ(r.trace_mode, 3);
    // Channel type 1 sits in the upper four bits and service type 2 in the lower four, which gives
    // 0x12. With two equal values a swap would go unnoticed.
    EXPECT_EQ(r.protocol_channel, 0x12u);
    EXPECT_EQ(r.comm_trace_enable, 1);
    EXPECT_EQ(ctrl.GetSpRequest().input.ms_connect_timeout, 4321);
    EXPECT_EQ(ctrl.GetSpRequest().input.usb_enable, 0);
    const QUIL_Connect_Ptrs ptrs = ctrl.GetSpRequest().ptrs;
    // Enabling the COM port log makes the request carry the tool's log folder as the path for it.
    EXPECT_STREQ(ptrs.comport_log_path, LogDir().toUtf8().constData());
}

// The test writes no time-out key first, so both requests must carry the fallback of 120000 ms.
TEST_F(ConnectionCtrlTest, ConnectTimeoutIsTwoMinutesWithoutTheSetting)
{
    CConnectionCtrl ctrl;
    ASSERT_EQ(ctrl.Connect(Options()), 0);
    EXPECT_EQ(ctrl.GetExRequest().ms_connect_timeout, 120000);
    EXPECT_EQ(ctrl.GetSpRequest().input.ms_connect_timeout, 120000);
}

// The rows follow three rules. Modem logging is on when the modem log is enabled, or the AP log is
// enabled in mode 1. The composite device is on with the adb service, or with the AP log enabled
// in mode 0. The AP log call gets 0 while that log is off, else its mode plus one, so mode 1 gives
// 2.
TEST_F(ConnectionCtrlTest, BootArgumentLoggingFlagsFollowTheLogOptions)
{
    const struct {
        bool apEnabled;
        int apMode;
        bool mdEnabled;
        bool adb;
        int mdLogging;
        int composite;
        int enableApLogMode;
    } cases[] = {
        {false, 0, false, false, 0, 0, 0}, {true, 1, false, false, 1, 0, 2}, {true, 1, false, true, 1, 1, 2},
        {true, 0, false, false, 0, 1, 1},  {false, 0, true, false, 1, 0, 0}, {false, 1, false, true, 0, 1, 0},
    };
    for (const auto& c : cases) {
        ConnectionSettings options = Options();
        options.targetLogOption.isApLogEnabled = c.apEnabled;
        options.targetLogOption.apLogMode = c.apMode;
        options.targetLogOption.isMdLogEnabled = c.mdEnabled;
        options.connectOption.isEnableAdbService = c.adb;
        quilsim::ClearJournal();
        CConnectionCtrl ctrl;
        ASSERT_EQ(ctrl.Connect(options), 0);
        const SP_BOOT_ARG_S& arg = ctrl.GetSpBootArg();
        // The four inputs are printed on failure, since the rows have no name of their own.
        EXPECT_EQ(arg.m_bMDlogging, c.mdLogging) << c.apEnabled << c.apMode << c.mdEnabled << c.adb;
        EXPECT_EQ(arg.m_bIsCompositeDeviceEnable, c.composite) << c.apEnabled << c.apMode << c.mdEnabled << c.adb;
        EXPECT_TRUE(LastJournalDetail("QuilConn_EnableAPLog").contains(QString::fromUtf8("mode=%1").arg(c.enableApLogMode)))
            << LastJournalDetail("QuilConn_EnableAPLog").toStdString();
        // These four values do not depend on the log options, so they are the same for each row.
        EXPECT_EQ(arg.m_bbchip_type, 254);
        EXPECT_EQ(arg.m_ms_boot_timeout, 0x0FFFFFFFu);
        EXPECT_EQ(arg.m_u16Field48, 0xC000);
        EXPECT_EQ(arg.m_euBootMode, 1);
    }
}

// The simulator is told to fail the connect call with 5. That code must reach the caller
// unchanged, and the AP log must stay untouched even though the options ask for it.
TEST_F(ConnectionCtrlTest, FailedSmartPhoneConnectDoesNotEnableTheApLog)
{
    ASSERT_TRUE(quilsim::SetFaults("QuilConn_Connect=5"));
    ConnectionSettings options = Options();
    options.targetLogOption.isApLogEnabled = true;
    EXPECT_EQ(CConnectionCtrl::GetInstance()->Connect(options), 5);
    EXPECT_EQ(quilsim::CallCount("QuilConn_EnableAPLog"), 0);
}

// Follows the stage reports through a real Connect, from the target's own thread to slots run by
// the test's event loop.
TEST_F(ConnectionCtrlTest, StageCallbacksOfTheTargetArriveAsSignals)
{
    CConnectionCtrl* ctrl = CConnectionCtrl::GetInstance();
    QVector<QString> names;
    QVector<int> positions;
    auto nameConnection = QObject::connect(ctrl, &CConnectionCtrl::Signal_ConnectStageName, ctrl,
                                           [&names](QVector<QString>* stageNames) { names += *stageNames; });
    auto progressConnection = QObject::connect(ctrl, &CConnectionCtrl::Signal_ConnectStageProgress, ctrl,
                                               [&positions](int index, int) { positions << index; });
    CLogCapture capture;
    ASSERT_EQ(ctrl->Connect(Options()), 0);
    // The target reports from its own thread: the signals arrive queued.
    EXPECT_TRUE(QTest::qWaitFor([&] { return positions.contains(2); }, 5000));
    // The controller is a singleton that outlives this test, while the slots refer to local
    // vectors; left connected, a later report would write to dead memory.
    QObject::disconnect(nameConnection);
    QObject::disconnect(progressConnection);

    EXPECT_EQ(names, (QVector<QString>{"Open port", "Boot handshake", "Ready"}));
    // A stage without a name in the list is allowed to appear as -1, but no position may lie past
    // the last name.
    for (int position : positions)
        EXPECT_TRUE(position >= -1 && position <= 2) << position;
    EXPECT_TRUE(positions.contains(0));
    EXPECT_TRUE(positions.contains(1));
    EXPECT_TRUE(capture.Has("RunBoot handshake"));
}

// Calls the callbacks directly to check how sparse stage numbers map to positions in the list of
// names.
TEST_F(ConnectionCtrlTest, UnlistedStageMapsToMinusOne)
{
    CConnectionCtrl* ctrl = CConnectionCtrl::GetInstance();
    QSignalSpy namesSpy(ctrl, &CConnectionCtrl::Signal_ConnectStageName);
    QSignalSpy progressSpy(ctrl, &CConnectionCtrl::Signal_ConnectStageProgress);
    // The table is indexed by stage number and the mask says which slots count: bits 2 and 5,
    // which is 0x24. The names are then packed, so stage 2 gets position 0 and stage 5 gets
    // position 1.
    const char* names[32] = {};
    names[2] = "Sync";
    names[5] = "Download";
    CConnectionCtrl::StageNamesCallback(names, (1u << 2) | (1u << 5));
    ASSERT_EQ(namesSpy.count(), 1);
    EXPECT_EQ(ctrl->GetStageNames(), (QVector<QString>{"Sync", "Download"}));

    const struct {
        int stage;
        // Stage 31 is the last slot of the table and has no name here. Stages 1000, -1 and -7 lie
        // outside the 32 slots and must give -1 as well, without being used as an index.
        int position;
    } cases[] = {{5, 1}, {2, 0}, {0, -1}, {3, -1}, {-1, -1}, {31, -1}, {1000, -1}, {-7, -1}};
    for (const auto& c : cases) {
        CConnectionCtrl::StageProgressCallback(c.stage, 40);
        ASSERT_FALSE(progressSpy.isEmpty());
        // Taking the entry out empties the spy again, so the check above shows that the next
        // callback emitted a signal of its own.
        const QList<QVariant> args = progressSpy.takeLast();
        EXPECT_EQ(args.at(0).toInt(), c.position) << "stage " << c.stage;
        EXPECT_EQ(args.at(1).toInt(), 40);
    }
}

// The message box signal passes heap copies whose ownership goes to the receiver. The test plays
// that receiver and checks length, content and the null case.
TEST_F(ConnectionCtrlTest, MessageBoxCopiesAreBoundedAndOwnedByTheReceiver)
{
    CConnectionCtrl* ctrl = CConnectionCtrl::GetInstance();
    std::string received;
    std::string title;
    auto connection = QObject::connect(ctrl, &CConnectionCtrl::Signal_MsgBox, ctrl,
                                       [&](const char* msg, const char* boxTitle, int code) {
                                           received = msg;
                                           title = boxTitle;
                                           EXPECT_EQ(code, 3);
                                           // Both strings arrive as arrays the slot must free,
                                           // each with delete[]. They are copied into std::string
                                           // first because the pointers end here.
                                           delete[] msg;
                                           delete[] boxTitle;
                                       });
    const std::string longText(5000, 'x');
    // The text of 5000 characters is cut to 1023. The title holds printf directives to show that
    // it is passed on as data and not used as a format.
    CConnectionCtrl::MsgBoxCallback(longText.c_str(), "%s%n title", 3);
    EXPECT_EQ(received, std::string(1023, 'x'));
    EXPECT_EQ(title, "%s%n title");

    // A multi-byte character on the cut is left out whole.
    const std::string utf8 = std::string(1022, 'a') + "\xC3\xA9" + "tail";
    CConnectionCtrl::MsgBoxCallback(utf8.c_str(), nullptr, 3);
    EXPECT_EQ(received, std::string(1022, 'a'));
    // A null title arrives as an empty string and not as a null pointer, so the slot can copy and
    // free it like any other.
    EXPECT_EQ(title, "");
    // Ends the slot's use of the local strings, and leaves the signal without this receiver for
    // the call below.
    QObject::disconnect(connection);

    // Without a receiver nothing is copied (and nothing leaks).
    CConnectionCtrl::MsgBoxCallback("unseen", "t", 1);
}

// Starts each test from an established connection. The journal is cleared after connecting, so
// later call counts belong to the disconnect under test.
class DisconnectTest : public ConnectionCtrlTest {
protected:
    void SetUp() override
    {
        ConnectionCtrlTest::SetUp();
        ASSERT_EQ(CConnectionCtrl::GetInstance()->Connect(Options()), 0);
        quilsim::ClearJournal();
    }
};

// Both ways out cancel the blocking calls once; after that exactly one of reboot and disconnect is
// sent.
TEST_F(DisconnectTest, RebootOptionRebootsInsteadOfDisconnecting)
{
    for (bool reboot : {false, true}) {
        // Each pass prepares the simulator, connects and clears the journal anew, so the counts of
        // 1 below are those of a single Disconnect.
        quilsim::Reset();
        UseProfile(kSmartPhoneProfile);
        ASSERT_EQ(CConnectionCtrl::GetInstance()->Connect(Options()), 0);
        quilsim::ClearJournal();
        ConnectionSettings options = Options();
        options.disconnectOption.isReboot = reboot;
        EXPECT_EQ(CConnectionCtrl::GetInstance()->Disconnect(options), 0);
        EXPECT_EQ(quilsim::CallCount("QuilConn_CancelAllBlockingCall"), 1);
        EXPECT_EQ(quilsim::CallCount("QuilConn_RebootTargetToNormalMode"), reboot ? 1 : 0);
        EXPECT_EQ(quilsim::CallCount("QuilConn_Disconnect"), reboot ? 0 : 1);
    }
}

// Checks the request that Disconnect builds from the options, row by row.
TEST_F(DisconnectTest, RequestCarriesTheDisconnectOptions)
{
    const struct {
        int platformType;
        bool switchToNormal;
        bool mdGetLog;
        int mdLogMode;
        bool apGetLog;
        int switchFlag;
        int mdType;
        int apType;
    } cases[] = {
        {1, true, false, 1, false, 1, 0, 0}, {8, true, true, 0, false, 1, 1, 0}, {0, true, true, 2, true, 0, 3, 1},
        {2, false, false, 1, true, 0, 0, 1},
    };
    // Clearing the boot mode flag needs a database path, so an empty file is made for the request
    // to name.
    QFile apDb(LogDir() + "/ap.db");
    ASSERT_TRUE(apDb.open(QIODevice::WriteOnly));
    apDb.close();
    // One folder is given without a final slash and the other with it: the request must end in
    // exactly one slash either way.
    const QString mdFolder = LogDir() + "/md";
    const QString apFolder = LogDir() + "/ap/";
    ASSERT_TRUE(QDir().mkpath(mdFolder) && QDir().mkpath(apFolder));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platformType);
        ASSERT_EQ(CConnectionCtrl::GetInstance()->Connect(Options()), 0);
        ConnectionSettings options = Options();
        options.generalOption.platformType = c.platformType;
        options.disconnectOption.isSwitchToNormalMode = c.switchToNormal;
        options.disconnectOption.isMdGetTargetLog = c.mdGetLog;
        options.disconnectOption.isApGetTargetLog = c.apGetLog;
        options.disconnectOption.isBackup = false;
        options.disconnectOption.isClearQuilBootModeFlag = true;
        options.disconnectOption.apDbFilePath = apDb.fileName();
        options.targetLogOption.mdLogMode = c.mdLogMode;
        options.targetLogOption.mdStoredFilePath = mdFolder;
        options.targetLogOption.apStoredFilePath = apFolder;
        // The connection was made through the singleton, yet another controller can end it,
        // because the connection context belongs to the class and not to one object.
        CConnectionCtrl ctrl;
        ASSERT_EQ(ctrl.Disconnect(options), 0);
        const QUIL_Disconnect_Req& r = ctrl.GetDisconnectRequest();
        EXPECT_EQ(r.b_shutdown, 1);
        EXPECT_EQ(r.b_backup, 0);
        EXPECT_EQ(r.b_bootFlag, 1);
        EXPECT_EQ(r.b_switchFlag, c.switchFlag);
        EXPECT_EQ(r.apdb_MDloggingType, c.mdType);
        EXPECT_EQ(r.apdb_PloggingType, c.apType);
        // A log that is not fetched must leave its path empty, even though the options name a
        // folder.
        EXPECT_EQ(QString::fromWCharArray(r.apdb_MDlogFilePath), c.mdType ? mdFolder + "/" : QString());
        EXPECT_EQ(QString::fromWCharArray(r.apdb_APlogFilePath), c.apType ? apFolder : QString());
    }
}

// A path that does not fit is refused as a whole and not cut, since a shortened path would name
// another folder.
TEST_F(DisconnectTest, LogPathTooLongForTheRequestIsRefused)
{
    ConnectionSettings options = Options();
    options.disconnectOption.isMdGetTargetLog = true;
    options.targetLogOption.mdStoredFilePath = LogDir() + "/" + QString(300, 'm');
    CLogCapture capture;
    EXPECT_EQ(CConnectionCtrl::GetInstance()->Disconnect(options), QUIL_CONN_BUFFER_TOO_SMALL);
    EXPECT_EQ(quilsim::CallCount("QuilConn_Disconnect"), 0);
    // The length check comes before the cancelling, so a refused request leaves running target
    // calls alone.
    EXPECT_EQ(quilsim::CallCount("QuilConn_CancelAllBlockingCall"), 0);
    EXPECT_TRUE(capture.HasContaining("MD log path is longer than 259 characters"));

    // 258 characters and the added slash still fit.
    const QString longest = LogDir() + "/" + QString(257 - LogDir().size(), 'm');
    ASSERT_EQ(longest.size(), 258);
    ASSERT_TRUE(QDir().mkpath(longest));
    options.targetLogOption.mdStoredFilePath = longest;
    // The refusal above did not end the connection, so the same one can still be closed here.
    EXPECT_EQ(CConnectionCtrl::GetInstance()->Disconnect(options), 0);
}

// Three pool jobs hang inside the connection manager. Disconnect has to free them by cancelling,
// and its wait must then end by itself and not by time-out.
TEST_F(DisconnectTest, CancellingReleasesBlockedPoolWorkAndTheWaitEnds)
{
    quilsim::BlockUntilCancelled("QuilConn_GetMdNum");
    std::atomic<int> cancelled{0};
    for (int i = 0; i < 3; ++i) {
        QtConcurrent::run([&cancelled] {
            int count = 0;
            if (QuilConn_GetMdNum(CConnectionCtrl::GetConnectionContext(), &count) == QUIL_CONN_CANCELLED)
                ++cancelled;
        });
    }
    // All three calls must be blocked before Disconnect starts; a job that entered its call after
    // the cancelling would not be what this test is about.
    ASSERT_TRUE(QTest::qWaitFor([] { return quilsim::BlockedCallCount() == 3; }, 5000));

    CLogCapture capture;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(CConnectionCtrl::GetInstance()->Disconnect(Options()), 0);
    EXPECT_LT(timer.elapsed(), 20000);
    // One job may still be active when Disconnect returns, which is why the pool is drained before
    // the counter is read.
    EXPECT_LE(QThreadPool::globalInstance()->activeThreadCount(), 1);
    EXPECT_TRUE(capture.Has("CancelAllBlockingCall Done"));
    EXPECT_FALSE(capture.HasContaining("gave up waiting"));
    QThreadPool::globalInstance()->waitForDone(5000);
    EXPECT_EQ(cancelled.load(), 3);
}

// Covers the opposite case: jobs that cancelling cannot reach. Disconnect must give up after the
// set time and still disconnect.
TEST_F(DisconnectTest, WaitForPoolWorkIsBounded)
{
    // Work stuck outside the connection manager: cancelling cannot release it.
    static QSemaphore release;  // outlives the jobs whatever the test does
    // The destructor hands out the two permits on each way out, also when an assertion returns
    // early. Without them both jobs would block for good and hold up the pool's clean-up in
    // TearDown.
    struct SReleaseOnExit {
        ~SReleaseOnExit() { release.release(2); }
    } releaseOnExit;
    std::atomic<int> started{0};
    for (int i = 0; i < 2; ++i)
        QtConcurrent::run([&started] {
            ++started;
            release.acquire();
        });
    // Both jobs have to be running first, or Disconnect might find an idle pool and return without
    // waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load() == 2; }, 5000))
        << "active " << QThreadPool::globalInstance()->activeThreadCount() << " max "
        << QThreadPool::globalInstance()->maxThreadCount();

    CConnectionCtrl::GetInstance()->SetPoolWaitTimeout(300);
    CLogCapture capture;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(CConnectionCtrl::GetInstance()->Disconnect(Options()), 0);
    const qint64 elapsed = timer.elapsed();
    // The lower bound shows that the wait was really used up, and the upper one, kept wide for
    // slow machines, that it ended.
    EXPECT_GE(elapsed, 300);
    EXPECT_LT(elapsed, 10000);
    EXPECT_TRUE(capture.HasContaining("CancelAllBlockingCall:: gave up waiting after 300 ms"));
    EXPECT_EQ(quilsim::CallCount("QuilConn_Disconnect"), 1);
}

// The registered functions take no argument that could carry a counter, so they count in globals.
int g_gsmResets = 0;
int g_lteResets = 0;
void ResetGsmCache() { ++g_gsmResets; }
void ResetLteCache() { ++g_lteResets; }

// Needs no connection and so uses no fixture. The registry belongs to the class and outlives the
// test.
TEST(CapabilityCacheResetTest, EveryRegisteredCacheIsResetOnce)
{
    g_gsmResets = g_lteResets = 0;
    CConnectionCtrl::RegisterCapabilityCacheReset(&ResetGsmCache);
    CConnectionCtrl::RegisterCapabilityCacheReset(&ResetLteCache);
    CConnectionCtrl::RegisterCapabilityCacheReset(&ResetGsmCache);  // twice: still one entry
    // A null function must not become an entry, or the reset below would call it.
    CConnectionCtrl::RegisterCapabilityCacheReset(nullptr);
    CConnectionCtrl::ResetCapabilityCaches();
    EXPECT_EQ(g_gsmResets, 1);
    EXPECT_EQ(g_lteResets, 1);

    // One removal is enough although the function was registered twice, because the second
    // registration added no entry. The next reset therefore raises the LTE count alone.
    CConnectionCtrl::UnregisterCapabilityCacheReset(&ResetGsmCache);
    CConnectionCtrl::ResetCapabilityCaches();
    EXPECT_EQ(g_gsmResets, 1);
    EXPECT_EQ(g_lteResets, 2);
    // Leaves the registry without this test's functions, so resets made by later tests do not
    // reach them.
    CConnectionCtrl::UnregisterCapabilityCacheReset(&ResetLteCache);
}

// Asks the modem queries first with a working target, then with failing calls, which must give 0
// or false and not an old answer.
TEST_F(ConnectionCtrlTest, ModemQueriesAnswerFromTheTargetAndZeroOnFailure)
{
    // Two modems that differ on purpose: the first has service type 1 and two images, the second
    // has service type 3, the one that counts as C2K here.
    UseProfile(R"INI(
[Target]
Modems = 2
[Modem0]
ServiceType = 1
Images = 2
[Modem1]
ServiceType = 3
)INI");
    CConnectionCtrl* ctrl = CConnectionCtrl::GetInstance();
    ASSERT_EQ(ctrl->Connect(Options()), 0);
    EXPECT_EQ(ctrl->GetMdNum(), 2);
    EXPECT_TRUE(ctrl->IsMdMultiSupported());
    EXPECT_TRUE(ctrl->IsMdMultiMdTypeSupported());
    EXPECT_EQ(ctrl->GetMdNumMdType(0), 2);
    EXPECT_FALSE(ctrl->IsC2kModemActive());
    // Selects image 1 on modem 0, after which the active image index reads 1.
    EXPECT_EQ(ctrl->SwitchMdTypeInternal(0, 1), 0);
    EXPECT_EQ(ctrl->GetMdActiveMdTypeIdx(), 1);
    EXPECT_EQ(ctrl->SwitchMdInternal(1), 0);
    EXPECT_EQ(ctrl->GetMdActiveIdx(), 1);
    // The answer follows the active modem: false while modem 0 was active, true after the switch
    // to modem 1.
    EXPECT_TRUE(ctrl->IsC2kModemActive());

    ASSERT_TRUE(quilsim::SetFaults("QuilConn_GetMdNum=1,QuilConn_GetMdActiveIdx=1,QuilConn_GetMdMultiSup=1"));
    EXPECT_EQ(ctrl->GetMdNum(), 0);
    EXPECT_EQ(ctrl->GetMdActiveIdx(), 0);
    EXPECT_FALSE(ctrl->IsMdMultiSupported());
    // Modem 1 made this true a moment ago, so false shows that the earlier answer is not kept once
    // the query fails.
    EXPECT_FALSE(ctrl->IsC2kModemActive());
}

}  // namespace
