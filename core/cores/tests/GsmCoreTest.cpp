// The GSM core on simulated targets: its RAT-support cascade, the items the capability offers,
// the data format chosen per item, the file probes, names without an object, stop and partial
// failure, and its reset.
#include <vector>

#include "cores/CGsmCore.h"
#include "common/CalItemNames.h"
#include "RatCoreTestFixture.h"
#include "testsupport/CLogCapture.h"

namespace {

// Neither multi-RAT nor GSM capability records: the RF chip id decides.
const char kOnlyRfId[] =
    "[Functions]\nUnsupported = QUIL_MMRf_GetRfCapability_r, QUIL_Rf_QueryMSCapabilityEx3_r, "
    "QUIL_Rf_QueryMSCapabilityEx2_r\n";

class GsmCoreTest : public CRatCoreTest<CGsmCore> {};

TEST_F(GsmCoreTest, RatSupportCascade)
{
    const std::string noMmrf = "[Functions]\nUnsupported = QUIL_MMRf_GetRfCapability_r\n";
    const std::string noMmrfNoEx3 = "[Functions]\nUnsupported = QUIL_MMRf_GetRfCapability_r, QUIL_Rf_QueryMSCapabilityEx3_r\n";
    struct SCase {
        const char* what;
        std::string profile;
        std::string faults;
        int status;
        const char* reason;
        const char* hint;
    };
    const SCase cases[] = {
        {"GSM modem", "", "", 1, "Support", ""},
        {"C2K modem", "[Modem0]\nServiceType = 3\n", "", 2, "It is C2K modem now.", ""},
        {"world mode without GSM", "[Modem0]\nRats = WCDMA, LTE\n", "", 2,
         "Not support this RAT from SW multi-RAT world mode ID info.", ""},
        {"multi-RAT query fails", "", "QUIL_MMRf_GetRfCapability_r=1", 3,
         "We cannot get its support status: Failed to get multi-RAT world mode ID info.", kConnectionHint},
        {"world mode with GSM, GSM query fails", "", "QUIL_Rf_QueryMSCapabilityEx3_r=1", 3,
         "Support this RAT but it failed to get its capability info.", kConnectionHint},
        {"no multi-RAT, GSM world mode with GSM", noMmrf, "", 1, "Support", ""},
        {"multi-RAT world mode not valid, GSM world mode without GSM",
         "[Capability.MMRF]\nWorldModeRats = none\n[Capability.GSM]\nWorldModeRats = WCDMA\n", "", 2,
         "Not support this RAT from SW GSM world mode ID info.", ""},
        {"no multi-RAT, GSM query fails", noMmrf, "QUIL_Rf_QueryMSCapabilityEx3_r=1", 3,
         "We cannot get its support status: Failed to get GSM world mode ID info.", kConnectionHint},
        {"no world modes, RF chip known", noMmrfNoEx3, "", 1, "Support", ""},
        {"no world modes, RF chip unknown", noMmrfNoEx3 + "[Capability.GSM]\nRfId = 0\n", "", 3,
         "Support this RAT but its RF ID is unknown status.", kToolVersionHint},
        {"no world modes, RF chip query fails", noMmrfNoEx3, "QUIL_Rf_GetRFID_r=1", 3,
         "We cannot get its support status: Failed to get RF ID info.", kConnectionHint},
        {"no world modes, no RF chip query",
         "[Functions]\nUnsupported = QUIL_MMRf_GetRfCapability_r, QUIL_Rf_QueryMSCapabilityEx3_r, QUIL_Rf_GetRFID_r\n",
         "", 2, "Not Support due to without any this RAT info from SW.", ""},
        // The RF chip is there, but no GSM capability record can be read.
        {"only the RF chip id", kOnlyRfId, "", 3, "Support this RAT but it failed to get its capability info.",
         kToolVersionHint},
    };
    PlugAll();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(c.profile, c.faults);
        const SRatSupportStatus status = m_core->GetRatSupportStatus();
        EXPECT_EQ(status.m_status, c.status);
        EXPECT_EQ(status.m_reason, c.reason);
        EXPECT_EQ(status.m_hint, c.hint);
        // Only "not supported" empties the lists.
        EXPECT_EQ(m_core->GetAllSupportItem().isEmpty(), c.status == ERatSupportStatus_NotSupported);
    }
}

TEST_F(GsmCoreTest, ItemConditionsFollowTheCapability)
{
    struct SCase {
        const char* what;
        std::string profile;
        QStringList offered;
    };
    const SCase cases[] = {
        // Multi-RAT AFC, temperature ADC and self-calibration V2 of the default modem.
        {"default modem", "",
         {"RX Path Loss", "W Coefficient", "TX IQ", "GMSK Level, Ramp", "EPSK Level, Ramp", "Gain RF", "Interslot",
          "Self Cal"}},
        // Status 3 with every capability test false.
        {"only the RF chip id", kOnlyRfId, {"AFC", "RX Path Loss", "TX IQ", "GMSK Level, Ramp"}},
        {"partial capability",
         std::string(kNoMultiRatItems) + "AfcVersion = 1\n[Capability.GSM]\nFeatures = EPSK, OpenLoopTxpc, TadcEx, DcxoLpm\n",
         {"DCXO LPM", "RX Path Loss", "TX IQ", "GMSK Level, Ramp", "EPSK Level, Ramp", "GMSK, Open loop TXPC",
          "EPSK, Open loop TXPC", "Temperature ADC"}},
        {"GSM-only modem without multi-RAT items",
         std::string("[Modem0]\nRats = GSM\n") + kNoMultiRatItems + "SelfCalRats = GSM\n[Capability.GSM]\nFeatures = Tadc\n",
         {"AFC", "RX Path Loss", "TX IQ", "GMSK Level, Ramp", "Temperature ADC", "Self Cal"}},
        // A multi-RAT AFC of version 2 carries the DCXO data.
        {"multi-RAT AFC version 2", "[Capability.GSM]\nFeatures = DcxoLpm\n", {"RX Path Loss", "TX IQ", "GMSK Level, Ramp", "Self Cal"}},
        {"modem without GSM", "[Modem0]\nRats = LTE\n", {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_core->InitAllItems();
        Connect(c.profile);
        // Of what the target offers, only the items whose objects the tool carries are listed.
        QStringList byTarget;
        QStringList carried;
        for (int i = 0; i < kGsmCalItemCount; ++i) {
            if (m_core->IsItemSupportedByTarget(i))
                byTarget << m_core->GetItemNameByIndex(i);
            if (c.offered.contains(m_core->GetItemNameByIndex(i)) && m_core->HasItemObject(i))
                carried << m_core->GetItemNameByIndex(i);
        }
        EXPECT_EQ(m_core->GetAllSupportItem(), carried);
        for (const char* name : {"AFC", "RX Path Loss", "W Coefficient"})
            EXPECT_EQ(carried.contains(name), c.offered.contains(name)) << name;
        if (!c.offered.isEmpty()) {
            EXPECT_EQ(byTarget, c.offered);
        }
        PlugAll();
        EXPECT_EQ(m_core->GetAllSupportItem(), c.offered);
    }
    EXPECT_FALSE(m_core->IsItemSupportedByTarget(13));  // "TX Rollback"
}

TEST_F(GsmCoreTest, DataFormatIsChosenPerCallFromTheCapability)
{
    struct SCase {
        const char* what;
        std::string profile;
        const char* item;
        const char* object;  // null: no object for this target
    };
    const SCase cases[] = {
        {"path loss V5", "", "RX Path Loss", "CGsmPathLossV5"},
        {"path loss V3", "[Capability.GSM]\nFeatures = RxPathLossL1, PathLoss, PathLossV3\n", "RX Path Loss", "CGsmPathLossV3"},
        {"path loss V3 extension", "[Capability.GSM]\nFeatures = RxPathLossL1, PathLoss, PathLossV3Ex\n", "RX Path Loss",
         "CGsmPathLossV3"},
        {"path loss V2", "[Capability.GSM]\nFeatures = RxPathLossL1\n", "RX Path Loss", "CGsmPathLossV2"},
        {"path loss in NVRAM", "[Capability.GSM]\nFeatures = V5, PathLoss, PathLossV3\n", "RX Path Loss", "CGsmPathLoss"},
        {"W coefficients V5", "", "W Coefficient", "CGsmWCoeffV5"},
        {"W coefficients", "[Capability.GSM]\nFeatures = WCoefficient\n", "W Coefficient", "CGsmWCoeff"},
        {"inter-slot with EPSK", "[Capability.GSM]\nFeatures = EPSK\n", "Interslot", "CGsmInterslotRampEpsk"},
        {"inter-slot GMSK", "[Capability.GSM]\nFeatures = InterslotRamp\n", "Interslot", "CGsmInterslotRamp"},
        {"inter-slot without support", "[Capability.GSM]\nFeatures = none\n", "Interslot", nullptr},
        {"self-calibration V2", "", "Self Cal", "CMultiRatSelfCalV2"},
        {"self-calibration", "[Capability.MMRF]\nSelfCalV2Rats = none\nSelfCalRats = GSM\n", "Self Cal",
         "CMultiRatSelfCal"},
    };
    PlugAll();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(c.profile);
        for (ETestOperation operation : kAllOperations) {
            SCOPED_TRACE(OperationName(operation));
            Run(operation, {c.item});
            ASSERT_EQ(m_recorder.results.size(), 1);
            if (c.object) {
                EXPECT_EQ(Ran(), QStringList{QString::fromUtf8("%1 %2").arg(c.object, OperationName(operation))});
                EXPECT_EQ(m_recorder.results[0].m_resultCode, 0);
            } else {
                EXPECT_TRUE(Ran().isEmpty());
                EXPECT_EQ(m_recorder.results[0].m_resultCode, EQuilAppStatusCode_General_NotExecuted);
                EXPECT_EQ(m_recorder.results[0].m_message,
                          QString::fromUtf8("Item \"%1\" has no data format for this target; nothing was done.").arg(c.item));
            }
        }
    }
}

TEST_F(GsmCoreTest, FileProbesUseTheChosenObjectUnderTheFileRules)
{
    struct SCase {
        const char* what;
        std::string profile;
        QStringList sections;
        QStringList listed;
    };
    const SCase cases[] = {
        {"sections of the chosen formats only", "",
         {"CGsmPathLossV5", "CGsmPathLoss", "CGsmWCoeff", "CGsmTxIQ", "CGsmInterslotRampEpsk", "CGsmInterslotRamp",
          "CMultiRatSelfCal"},
         {"RX Path Loss", "TX IQ", "Interslot"}},
        // The V5 W coefficients are found although the target does not offer the item.
        {"V5 without W coefficient support", "[Capability.GSM]\nFeatures = V5\n", {"CGsmWCoeffV5", "CGsmWCoeff"},
         {"W Coefficient"}},
        {"W coefficient support without V5", "[Capability.GSM]\nFeatures = WCoefficient\n", {"CGsmWCoeffV5", "CGsmWCoeff"},
         {"W Coefficient"}},
        // DCXO data in a file count even where the multi-RAT AFC now carries them.
        {"DCXO with a multi-RAT AFC of version 2", "[Capability.GSM]\nFeatures = DcxoLpm\n", {"CGsmDcxoLpm", "CGsmAfc"},
         {"DCXO LPM"}},
        {"inter-slot sections without inter-slot support", "[Capability.GSM]\nFeatures = EPSK\n",
         {"CGsmInterslotRampEpsk", "CGsmApcEpsk"}, {"EPSK Level, Ramp"}},
        {"modem without GSM", "[Modem0]\nRats = LTE\n", {"CGsmTxIQ"}, {}},
    };
    PlugAll();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(c.profile);
        auto file = FileWithSections(c.sections);
        EXPECT_EQ(m_core->GetSupportItemFromFile(file.get()), c.listed);
    }
    // An item whose object this tool does not carry is not found in a file.
    Connect("");
    m_core->GetItemSlot("CGsmTxIQ")->Clear();
    auto file = FileWithSections({"CGsmTxIQ", "CGsmApcGmsk"});
    EXPECT_EQ(m_core->GetSupportItemFromFile(file.get()), QStringList{"GMSK Level, Ramp"});
}

TEST_F(GsmCoreTest, NamesWithoutAnObjectNeverBorrowThePreviousResult)
{
    PlugAll();
    Connect("");
    m_core->GetItemSlot("CGsmApcEpsk")->Clear();
    m_items["CGsmTxIQ"]->m_resultMessage = QString::fromUtf8("TX IQ written");
    for (ETestOperation operation : kAllOperations) {
        SCOPED_TRACE(OperationName(operation));
        Run(operation, {"TX IQ", "TX Rollback", "Bogus", "EPSK Level, Ramp", "Error Gsm Cal data"});
        ASSERT_EQ(m_recorder.results.size(), 5);
        EXPECT_EQ(ResultCodes(m_recorder.results), (QVector<int>{0, 2, 5, 2, 5}));
        EXPECT_EQ(m_recorder.results[0].m_message, "TX IQ written");
        EXPECT_EQ(m_recorder.results[1].m_message, "Item \"TX Rollback\" has no data format for this target; nothing was done.");
        EXPECT_EQ(m_recorder.results[2].m_message, "\"Bogus\" is not an item of this category.");
        EXPECT_EQ(m_recorder.results[3].m_message,
                  "Item \"EPSK Level, Ramp\" is not available in this tool version; nothing was done.");
        EXPECT_FALSE(m_recorder.isAllSuccess);
        EXPECT_EQ(Ran(), QStringList{QString::fromUtf8("CGsmTxIQ %1").arg(OperationName(operation))});
    }
}

TEST_F(GsmCoreTest, PartialFailureAndStopWhileAnItemRuns)
{
    PlugAll();
    Connect("");
    m_items["CGsmPathLossV5"]->m_code = 3;
    m_items["CGsmPathLossV5"]->m_resultMessage = QString::fromUtf8("QUIL_RESULT = 1");
    // The stop arrives while "TX IQ" runs: it ends, the rest does not run.
    m_items["CGsmTxIQ"]->m_action = [this] { m_core->SetStop(true); };
    CLogCapture log;
    Run(ETestOperation::Download, {"RX Path Loss", "W Coefficient", "TX IQ", "GMSK Level, Ramp", "Gain RF"});
    EXPECT_EQ(ResultCodes(m_recorder.results), (QVector<int>{3, 0, 0, 4, 4}));
    EXPECT_EQ(m_recorder.results[0].m_message, "QUIL_RESULT = 1");
    EXPECT_EQ(m_recorder.results[4].m_message, "You stoped the operation.");
    EXPECT_FALSE(m_recorder.isAllSuccess);
    ASSERT_EQ(m_recorder.progress.size(), 4);
    EXPECT_EQ(m_recorder.progress.last().count, 3);
    EXPECT_EQ(Ran(), (QStringList{"CGsmPathLossV5 download", "CGsmWCoeffV5 download", "CGsmTxIQ download"}));
    EXPECT_TRUE(log.Has("[CGsmCore] DownloadToFlashStart()"));
    EXPECT_TRUE(log.Has("[CGsmCore]DownloadToFlashInternal()--item  5"));
    EXPECT_TRUE(log.Has("[CGsmCore] DownloadToFlashInternal() TX IQ"));
    EXPECT_TRUE(log.Has("[CGsmCore] action stop() GMSK Level, Ramp"));
    EXPECT_FALSE(log.Has("[CGsmCore]DownloadToFlashInternal()--"));

    // The stop stands until the reset action clears it.
    Run(ETestOperation::Upload, {"TX IQ"});
    EXPECT_EQ(ResultCodes(m_recorder.results), QVector<int>{4});
    EXPECT_TRUE(m_recorder.isAllSuccess);
    m_core->TriggerResetAction();
    EXPECT_FALSE(m_core->IsStop());
    Run(ETestOperation::Upload, {"TX IQ"});
    EXPECT_EQ(ResultCodes(m_recorder.results), QVector<int>{0});
}

// A restore's load starts from items of its own: what an earlier load of the run left in the
// core's items (here the test items, which hold whatever they were last handed) takes no part;
// new items read the handset, then the file.
TEST_F(GsmCoreTest, ARestoreReadsTheHandsetWithNewItems)
{
    PlugAll();
    Connect("");
    auto file = FileWithSections({"CGsmTxIQ", "BB TX Parameters"});
    Run(ETestOperation::Load, {"TX IQ"}, file.get());
    ASSERT_EQ(Ran(), QStringList{"CGsmTxIQ load"});
    CTestCalItem::ClearJournal();
    quilsim::ClearJournal();
    m_recorder.Clear();
    m_core->LoadOverHandsetStart(file.get(), {"TX IQ"});
    ASSERT_TRUE(m_recorder.WaitForDone());
    m_core->WaitForWorker();
    EXPECT_TRUE(Ran().isEmpty()) << Ran().join(QString::fromUtf8(", ")).toStdString();
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Read_r", "lid=NVRAM_EF_L1_TXIQ_LID"), 1);
    ASSERT_EQ(m_recorder.results.size(), 1);
    EXPECT_EQ(m_recorder.results[0].m_resultCode, 0) << m_recorder.results[0].m_message.toStdString();
}

TEST_F(GsmCoreTest, ResetActionDropsSelfCalibrationDataAndCapability)
{
    PlugAll();
    Connect("");
    CWcdmaCapability wcdma;
    EXPECT_TRUE(m_core->GetAllSupportItem().contains("Self Cal"));
    wcdma.IsRxDiversitySupported();
    quilsim::ClearJournal();
    CTestCalItem::ClearJournal();
    m_core->TriggerResetAction();
    EXPECT_EQ(CTestCalItem::Journal(), (QStringList{"CMultiRatSelfCal reset", "CMultiRatSelfCalV2 reset"}));
    // Everything learnt from the target is asked again, the WCDMA capability included.
    m_core->GetAllSupportItem();
    wcdma.IsRxDiversitySupported();
    EXPECT_EQ(quilsim::CallCount("QUIL_MMRf_GetRfCapability_r"), 1);
    EXPECT_EQ(quilsim::CallCount("QUIL_Rf_QueryMSCapabilityEx3_r"), 1);
    EXPECT_EQ(quilsim::CallCount("QUIL_3Grf_QueryCapability_r"), 1);
}

TEST_F(GsmCoreTest, ItemNamesByIndex)
{
    EXPECT_EQ(m_core->GetItemNameByIndex(0), "AFC");
    EXPECT_EQ(m_core->GetItemNameByIndex(13), "TX Rollback");
    EXPECT_EQ(m_core->GetItemNameByIndex(14), "Error Gsm Cal data");
    EXPECT_EQ(m_core->GetItemNameByIndex(15), "");
    EXPECT_EQ(m_core->GetItemNameByIndex(-1), "");
    EXPECT_EQ(m_core->GetItemSlotNames().size(), 19);
    EXPECT_EQ(m_core->GetItemSlot("CGsmPathLossV4"), nullptr);
}

}  // namespace

// With every GSM item carried, the list follows the target's capability alone: a slot emptied
// (a build that leaves an item out) no longer hides its item, which then reports code 2 when run.
TEST_F(GsmCoreTest, ListsItsItemsExactlyAsTheCapabilitySays)
{
    m_core->InitAllItems();
    for (const QString& slot : m_core->GetItemSlotNames())
        EXPECT_FALSE(m_core->GetItemSlot(slot)->IsEmpty()) << slot.toStdString();
    Connect("");
    QStringList byTarget;
    for (int i = 0; i < kGsmCalItemCount; ++i) {
        if (m_core->IsItemSupportedByTarget(i))
            byTarget << m_core->GetItemNameByIndex(i);
    }
    EXPECT_EQ(m_core->GetAllSupportItem(), byTarget);
    EXPECT_TRUE(byTarget.contains("EPSK Level, Ramp"));
    m_core->GetItemSlot("CGsmApcEpsk")->Clear();
    EXPECT_EQ(m_core->GetAllSupportItem(), byTarget);
    m_core->InitAllItems();
}
