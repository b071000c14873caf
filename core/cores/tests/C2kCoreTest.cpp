// The C2K core on simulated targets: its RAT-support cascade, which items the capability
// offers, names without an item, the MEID, and the calibration flag after a download.
#include <vector>

#include <QFile>

#include "cores/CC2kCore.h"
#include "items/c2k/CC2kMeid.h"
#include "CCoreSignalRecorder.h"
#include "CCoreTargetTest.h"
#include "testsupport/CLogCapture.h"
#include "CTestCalItem.h"
#include "common/CalItemNames.h"
#include "QuilApp.h"
#include "QuilSimControl.h"
#include "common/TIniFile.h"

namespace {

const char kConnectionHint[] = "Please check the SW load stability or connection status of the target and tool.";
const char kToolVersionHint[] = "Please check the SW load stability or tool version.";

// A C2K modem as the active one, with the capability lines given.
std::string C2kModem(const std::string& capability)
{
    return "[Modem0]\nServiceType = 3\n[Capability.C2K]\n" + capability;
}

// A modem that is not a C2K modem but whose multi-RAT world mode may include C2K.
std::string MultiRatModem(const std::string& extra)
{
    return "[Modem0]\nServiceType = 1\nRats = LTE, C2K\n[Capability.C2K]\nStructVersion = 1\n" + extra;
}

class C2kCoreTest : public CCoreTargetTest {
protected:
    void TearDown() override
    {
        m_core->WaitForWorker();
        // Back to the objects this tool carries, whatever a test plugged in.
        m_core->InitAllItems();
        CCoreTargetTest::TearDown();
    }

    void ConnectWithProfile(const std::string& profile, const std::string& faults = std::string())
    {
        CCoreTargetTest::ConnectWithProfile(profile);
        if (!faults.empty())
            InjectFaults(faults);
        m_core->TriggerResetAction();
        quilsim::ClearJournal();
    }

    // Runs a download and waits for its end.
    void Download(const QStringList& items)
    {
        m_recorder.Clear();
        m_core->DownloadToFlashStart(items);
        ASSERT_TRUE(m_recorder.WaitForDone());
        m_core->WaitForWorker();
    }

    int FlagCalls() const
    {
        return quilsim::CallCount("QUIL_C2K_SetCalibrationFlag_r") + quilsim::CallCount("QUIL_C2K_UpdateCalibrationFlag_r");
    }

    CC2kCore* m_core = CC2kCore::GetInstance();
    CCoreSignalRecorder m_recorder{m_core};
};

TEST_F(C2kCoreTest, RatSupportCascade)
{
    struct SCase {
        const char* what;
        std::string profile;
        std::string faults;
        int status;
        const char* reason;
        const char* hint;
    };
    const SCase cases[] = {
        {"phone without C2K", "", "", 2, "It is not C2K modem now.", ""},
        {"C2K modem", C2kModem("RfId = 5\n"), "", 1, "Support", ""},
        {"C2K modem, older capability structure", C2kModem("StructVersion = 0\nRfId = 5\n"), "", 1, "Support", ""},
        {"C2K modem, unknown RF chip", C2kModem("RfId = 0\n"), "", 3, "Support this RAT but its RF ID is unknown status.",
         kToolVersionHint},
        {"C2K modem, capability query fails", C2kModem("RfId = 5\n"), "QUIL_MMC2K_GetCapabilityV1_r=1", 3,
         "Support this RAT but it failed to get its capability info.", kConnectionHint},
        {"other modem, world mode with C2K", MultiRatModem(""), "", 1, "Support", ""},
        {"other modem, world mode without C2K", MultiRatModem("[Capability.MMRF]\nWorldModeRats = LTE\n"), "", 2,
         "Not support this RAT from SW multi-RAT world mode ID info.", ""},
        {"other modem, world mode not valid", MultiRatModem("[Capability.MMRF]\nWorldModeRats = none\n"), "", 2,
         "Not Support due to without any this RAT info from SW.", ""},
        {"other modem, no multi-RAT capability", MultiRatModem("[Functions]\nUnsupported = QUIL_MMRf_GetRfCapability_r\n"),
         "", 2, "Not Support due to without any this RAT info from SW.", ""},
        {"other modem, multi-RAT query fails", MultiRatModem(""), "QUIL_MMRf_GetRfCapability_r=1", 3,
         "We cannot get its support status: Failed to get multi-RAT world mode ID info.", kConnectionHint},
        {"other modem, handler registration fails", MultiRatModem(""), "QUIL_MMC2K_RegisterHandler_r=1", 3,
         "Register C2K RX callback failed, QUIL_MMC2K_RegisterHandler_r", ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectWithProfile(c.profile, c.faults);
        const SRatSupportStatus status = m_core->GetRatSupportStatus();
        EXPECT_EQ(status.m_status, c.status);
        EXPECT_EQ(status.m_reason, c.reason);
        EXPECT_EQ(status.m_hint, c.hint);
        if (c.status != ERatSupportStatus_Supported) {
            EXPECT_TRUE(m_core->GetAllSupportItem().isEmpty());
            EXPECT_TRUE(m_core->GetSupportItemFromFile(nullptr).isEmpty());
        }
        quilsim::ClearFaults();
    }
}

TEST_F(C2kCoreTest, ReceiveHandlerIsRegisteredOnlyForAMultiRatWorldModeWithC2k)
{
    ConnectWithProfile(MultiRatModem(""));
    m_core->GetRatSupportStatus();
    EXPECT_EQ(quilsim::CallCount("QUIL_MMC2K_RegisterHandler_r"), 1);
    ConnectWithProfile(C2kModem(""));
    m_core->GetRatSupportStatus();
    EXPECT_EQ(quilsim::CallCount("QUIL_MMC2K_RegisterHandler_r"), 0);
    // The handler mode is put back to 0 before every query.
    EXPECT_GE(quilsim::CallCount("QUIL_MMC2K_SetHandlerMode_r"), 1);
}

TEST_F(C2kCoreTest, ItemConditionsFollowTheCapability)
{
    struct SCase {
        const char* what;
        std::string profile;
        // AFC, RX, RX diversity, TPC, DPD, TADC, Self Cal, MEID, MIPI
        std::vector<bool> supported;
        // The list the core offers: every supported item, as the item list orders them.
        QStringList listed;
    };
    const SCase cases[] = {
        {"older structure", C2kModem("StructVersion = 0\nRfId = 5\nRxDiversityBands = 0\n"),
         {true, true, true, true, false, true, true, true, false},
         {"AFC", "RX Path Loss", "RX Diversity Path Loss", "TPC", "Temperature ADC", "Self Cal", "MEID"}},
        {"older structure, no diversity, chip 3", C2kModem("StructVersion = 0\nRfId = 3\nRxDiversityBands = none\n"),
         {true, true, false, true, false, true, false, true, false},
         {"AFC", "RX Path Loss", "TPC", "Temperature ADC", "MEID"}},
        {"version 1 with DPD profile", C2kModem("RfId = 26\nDpdProfileBands = 0, 1\n"),
         {true, true, true, true, true, false, true, true, false},
         {"AFC", "RX Path Loss", "RX Diversity Path Loss", "TPC", "DPD Profile", "Self Cal", "MEID"}},
        {"version 1, chip 27", C2kModem("RfId = 27\n"), {true, true, true, true, false, false, false, true, false},
         {"AFC", "RX Path Loss", "RX Diversity Path Loss", "TPC", "MEID"}},
        // A multi-RAT AFC replaces the C2K AFC of a version-1 target.
        {"version 1 with multi-RAT AFC", MultiRatModem("[Capability.MMRF]\nAfcVersion = 2\n"),
         {false, true, true, true, false, false, true, true, false},
         {"RX Path Loss", "RX Diversity Path Loss", "TPC", "Self Cal", "MEID"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectWithProfile(c.profile);
        for (int i = 0; i < kC2kCalItemCount; ++i)
            EXPECT_EQ(m_core->IsItemSupportedByTarget(i), c.supported[i]) << C2kCalItemList[i].m_itemName.toStdString();
        EXPECT_EQ(m_core->GetAllSupportItem(), c.listed);
    }
}

TEST_F(C2kCoreTest, MeidIsWrittenAndFoundInFiles)
{
    ConnectWithProfile(C2kModem("RfId = 5\n"));
    ASSERT_EQ(m_core->SetMeidValue(QString::fromUtf8("A1000049ABCDEF")), 0);
    EXPECT_TRUE(m_core->GetLastMessage().isEmpty());
    Download({"MEID"});
    EXPECT_TRUE(m_recorder.isAllSuccess) << m_recorder.results.value(0).m_message.toStdString();
    CC2kMeid reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_EQ(reader.GetMeid(), QByteArray("A1000049ABCDEF"));

    auto ini =
        LoadIni(QString::fromUtf8("cal.ini"), "[C2K MEID]\nMEID = A1000049ABCDEF\n[C2K AFC control]\nInitial value = 1\n");
    EXPECT_EQ(m_core->GetSupportItemFromFile(ini.get()), (QStringList{"AFC", "MEID"}));
}

TEST_F(C2kCoreTest, OnePathLossObjectServesBothPathsWithItsPathSelectedFirst)
{
    ConnectWithProfile(C2kModem("RfId = 5\nRxDiversityBands = 0\n"));
    CTestCalItem::PlugInto(m_core);
    const auto pathLossCalls = [] {
        return CTestCalItem::Journal().filter(QString::fromUtf8("CC2kPathLoss "));
    };

    auto ini = LoadIni(QString::fromUtf8("paths.ini"), "[CC2kPathLoss]\nValue = 1\n");
    CTestCalItem::ClearJournal();
    EXPECT_EQ(m_core->GetSupportItemFromFile(ini.get()), (QStringList{"RX Path Loss", "RX Diversity Path Loss"}));
    EXPECT_EQ(pathLossCalls(), (QStringList{"CC2kPathLoss path 0", "CC2kPathLoss probe", "CC2kPathLoss path 1",
                                            "CC2kPathLoss probe"}));

    CTestCalItem::ClearJournal();
    Download({"RX Diversity Path Loss", "RX Path Loss"});
    EXPECT_TRUE(m_recorder.isAllSuccess);
    EXPECT_EQ(pathLossCalls(), (QStringList{"CC2kPathLoss path 1", "CC2kPathLoss download", "CC2kPathLoss path 0",
                                            "CC2kPathLoss download"}));
}

TEST_F(C2kCoreTest, NamesWithoutAnItemReportThatNothingWasDone)
{
    ConnectWithProfile(C2kModem("RfId = 5\n"));
    ASSERT_EQ(m_core->SetMeidValue(QString::fromUtf8("A1000049ABCDEF")), 0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Download({"MEID", "MIPI", "AFC", "Bogus"});
        ASSERT_EQ(m_recorder.results.size(), 4);
        EXPECT_EQ(m_recorder.results[0].m_resultCode, 0);
        // Neither borrows the MEID's result.
        EXPECT_EQ(m_recorder.results[1].m_resultCode, EQuilAppStatusCode_General_NotExecuted);
        EXPECT_EQ(m_recorder.results[1].m_message,
                  "Item \"MIPI\" is not available in this tool version; nothing was done.");
        EXPECT_EQ(m_recorder.results[2].m_resultCode, EQuilAppStatusCode_General_NotExecuted);
        EXPECT_EQ(m_recorder.results[3].m_resultCode, EQuilAppStatusCode_General_InvalidParameter);
        EXPECT_FALSE(m_recorder.isAllSuccess);
    }
}

TEST_F(C2kCoreTest, CalibrationFlagAfterAFullySuccessfulDownloadOnly)
{
    // Chip 3 of the older structure writes the flag for any item list, so every write shows.
    const std::string chip3 = C2kModem("StructVersion = 0\nRfId = 3\n");
    struct SCase {
        const char* what;
        std::string profile;
        std::string faults;
        QStringList items;
        int itemCode;
        int flagCalls;
        bool allSuccess;
        const char* lastMessage;  // null: the item's own text
    };
    const SCase cases[] = {
        {"empty list writes no flag", chip3, "", {}, 0, 0, true, ""},
        {"successful download", chip3, "", {"MEID"}, 0, 1, true, ""},
        {"failed item", chip3, "QuilCore_C2K_SetCalData=3", {"MEID"}, 3, 0, false, nullptr},
        // Every item succeeded, yet the download did not.
        {"flag write fails", chip3, "QUIL_C2K_UpdateCalibrationFlag_r=1", {"MEID"}, 0, 1, false,
         "C2K set calibration flag failed"},
        {"structure version 1 has no flag", C2kModem("RfId = 3\n"), "", {"MEID"}, 0, 0, true, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectWithProfile(c.profile, c.faults);
        ASSERT_EQ(m_core->SetMeidValue(QString::fromUtf8("A1000049ABCDEF")), 0);
        CLogCapture log;
        Download(c.items);
        EXPECT_EQ(FlagCalls(), c.flagCalls);
        EXPECT_EQ(m_recorder.isAllSuccess, c.allSuccess);
        for (const SEachItemOperationResult& result : m_recorder.results)
            EXPECT_EQ(result.m_resultCode, c.itemCode);
        if (c.lastMessage) {
            EXPECT_EQ(m_core->GetLastMessage(), c.lastMessage);
        }
        EXPECT_EQ(log.Has("[CC2kCore] SetCalibrationFlag()  0"), c.flagCalls > 0);
        quilsim::ClearFaults();
    }
}

TEST_F(C2kCoreTest, MeidIsNotSetWhileTheWorkerRuns)
{
    ConnectWithProfile(C2kModem("RfId = 5\n"));
    ASSERT_EQ(m_core->SetMeidValue(QString::fromUtf8("A1000049ABCDEF")), 0);
    quilsim::BlockUntilCancelled("QuilCore_C2K_SetCalData");
    m_recorder.Clear();
    m_core->DownloadToFlashStart({"MEID"});
    ASSERT_TRUE(quilsim::WaitForBlockedCalls(1, 10000));
    CLogCapture log;
    EXPECT_EQ(m_core->SetMeidValue(QString::fromUtf8("B2000049ABCDEF")), -1);
    EXPECT_EQ(log.Lines().filter(QString::fromUtf8("SOFT ASSERT: \"!IsWorkerBusy()\"")).size(), 1);
    QuilConn_ForceCancelAllBlockingCall();
    ASSERT_TRUE(m_recorder.WaitForDone());
    m_core->WaitForWorker();

    // The MEID the worker was writing is the one the item still holds.
    Download({"MEID"});
    CC2kMeid reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_EQ(reader.GetMeid(), QByteArray("A1000049ABCDEF"));
}

TEST_F(C2kCoreTest, ResetActionClearsAStandingStop)
{
    ConnectWithProfile(C2kModem("RfId = 5\n"));
    ASSERT_EQ(m_core->SetMeidValue(QString::fromUtf8("A1000049ABCDEF")), 0);
    m_core->SetStop(true);
    Download({"MEID"});
    ASSERT_EQ(m_recorder.results.size(), 1);
    EXPECT_EQ(m_recorder.results[0].m_resultCode, EQuilAppStatusCode_General_StoppedByUser);
    EXPECT_EQ(FlagCalls(), 0);
    m_core->TriggerResetAction();
    EXPECT_FALSE(m_core->IsStop());
}

}  // namespace
