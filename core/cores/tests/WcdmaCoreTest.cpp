// The WCDMA core on simulated targets: its RAT-support cascade, the items the capability
// offers, the path-loss and TPC versions of the workers against the older objects that probe
// files, the diversity path, DPD, the MIPI TPA profile and the calibration capability check.
#include "cores/CWcdmaCore.h"
#include "common/CalItemNames.h"
#include "RatCoreTestFixture.h"
#include "testsupport/CLogCapture.h"

namespace {

class WcdmaCoreTest : public CRatCoreTest<CWcdmaCore> {};

TEST_F(WcdmaCoreTest, RatSupportCascade)
{
    const std::string noMmrf = "[Functions]\nUnsupported = QUIL_MMRf_GetRfCapability_r\n";
    const std::string byRfId =
        "[Functions]\nUnsupported = QUIL_MMRf_GetRfCapability_r, QUIL_Rf_QueryMSCapabilityEx3_r, "
        "QUIL_Rf_QueryMSCapabilityEx2_r";
    struct SCase {
        const char* what;
        std::string profile;
        std::string faults;
        int status;
        const char* reason;
        const char* hint;
    };
    const SCase cases[] = {
        {"WCDMA modem", "", "", 1, "Support", ""},
        {"C2K modem", "[Modem0]\nServiceType = 3\n", "", 2, "It is C2K modem now.", ""},
        {"world mode without WCDMA", "[Modem0]\nRats = GSM, LTE\n", "", 2,
         "Not support this RAT from SW multi-RAT world mode ID info.", ""},
        {"multi-RAT query fails", "", "QUIL_MMRf_GetRfCapability_r=1", 3,
         "We cannot get its support status: Failed to get multi-RAT world mode ID info.", kConnectionHint},
        {"world mode with WCDMA, capability query fails", "", "QUIL_3Grf_QueryCapability_r=1", 3,
         "Support this RAT but it failed to get its capability info.", kConnectionHint},
        {"GSM world mode with WCDMA", noMmrf, "", 1, "Support", ""},
        {"GSM world mode without WCDMA", noMmrf + "[Capability.GSM]\nWorldModeRats = GSM, LTE\n", "", 2,
         "Not support this RAT from SW GSM world mode ID info.", ""},
        {"GSM world mode with WCDMA, capability query fails", noMmrf, "QUIL_3Grf_QueryCapability_r=1", 3,
         "Support this RAT but it failed to get its capability info.", kConnectionHint},
        {"GSM query fails", noMmrf, "QUIL_Rf_QueryMSCapabilityEx3_r=1", 3,
         "We cannot get its support status: Failed to get GSM world mode ID info.", kConnectionHint},
        {"RF chip id", byRfId + "\n", "", 1, "Support", ""},
        {"RF chip unknown", byRfId + "\n[Capability.WCDMA]\nRfId = 0\n", "", 3,
         "Support this RAT but its RF ID is unknown status.", kToolVersionHint},
        {"RF chip query fails", byRfId + "\n", "QUIL_3Grf_GetRFID_r=1", 3,
         "We cannot get its support status: Failed to get RF ID info.", kConnectionHint},
        {"RF chip id, capability query fails", byRfId + "\n", "QUIL_3Grf_QueryCapability_r=1", 3,
         "Support this RAT but it failed to get its capability info.", kConnectionHint},
        {"no WCDMA information at all", byRfId + ", QUIL_3Grf_GetRFID_r\n", "", 2,
         "Not Support due to without any this RAT info from SW.", ""},
    };
    PlugAll();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(c.profile, c.faults);
        const SRatSupportStatus status = m_core->GetRatSupportStatus();
        EXPECT_EQ(status.m_status, c.status);
        EXPECT_EQ(status.m_reason, c.reason);
        EXPECT_EQ(status.m_hint, c.hint);
        EXPECT_EQ(m_core->GetAllSupportItem().isEmpty(), c.status == ERatSupportStatus_NotSupported);
    }
}

// The list is the capability's: with the tool's own objects, with test objects, and with a
// slot emptied (every WCDMA item has its objects, so none hides its name).
TEST_F(WcdmaCoreTest, ItemConditionsFollowTheCapability)
{
    struct SCase {
        const char* what;
        std::string profile;
        QStringList offered;
    };
    const SCase cases[] = {
        {"default modem", "",
         {"RX Path Loss", "RX Diversity Path Loss", "TPC", "PA Drift Compensation", "PRACH Tx Temperature Compensation",
          "Self Cal", "DPD"}},
        {"older generation",
         std::string(kNoMultiRatItems) +
             "[Capability.WCDMA]\nFeatures = Extension, AFC\nDpdVersion = none\nRxPathLossVersion = none\n",
         {"AFC", "RX Path Loss", "TPC", "Temperature ADC"}},
        // PA drift needs a band to drift in.
        {"PA drift without bands", "[Capability.WCDMA]\nPaDriftBands = none\nDpdVersion = 3\n",
         {"RX Path Loss", "RX Diversity Path Loss", "TPC", "PRACH Tx Temperature Compensation", "Self Cal", "DPD"}},
        {"no WCDMA", "[Modem0]\nRats = GSM, LTE\n", {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_core->InitAllItems();
        Connect(c.profile);
        EXPECT_EQ(m_core->GetAllSupportItem(), c.offered);
        m_core->GetItemSlot(QString::fromUtf8("CWcdmaDpdV3"))->Clear();
        m_core->GetItemSlot(QString::fromUtf8("CWcdmaPathLossV7(1)"))->Clear();
        EXPECT_EQ(m_core->GetAllSupportItem(), c.offered);
        PlugAll();
        EXPECT_EQ(m_core->GetAllSupportItem(), c.offered);
    }
    EXPECT_FALSE(m_core->IsItemSupportedByTarget(9));  // "Mipi TPA Profile"
}

TEST_F(WcdmaCoreTest, WorkersRunTheNewestVersionWhileFilesAreProbedThroughOlderObjects)
{
    struct SCase {
        const char* what;
        std::string capability;
        QStringList ran;     // objects of "RX Path Loss", "RX Diversity Path Loss", "TPC"
        QStringList probed;  // objects whose sections list those items from a file
    };
    const SCase cases[] = {
        {"version 3", "", {"CWcdmaPathLossV7(1)", "CWcdmaPathLossV7(2)", "CWcdmaTpcV7"},
         {"CWcdmaPathLossV1(1)", "CWcdmaPathLossV1(2)", "CWcdmaTpc"}},
        {"version 2", "RxPathLossVersion = 2\n", {"CWcdmaPathLossV5(1)", "CWcdmaPathLossV5(2)", "CWcdmaTpcV5"},
         {"CWcdmaPathLossV1(1)", "CWcdmaPathLossV1(2)", "CWcdmaTpc"}},
        {"version 1", "RxPathLossVersion = 1\n", {"CWcdmaPathLossV3(1)", "CWcdmaPathLossV3(2)", "CWcdmaTpcV3"},
         {"CWcdmaPathLossV3(1)", "CWcdmaPathLossV3(2)", "CWcdmaTpc"}},
        {"second L1 form",
         "RxPathLossVersion = none\nFeatures = RxDiversity, Extension, RxPathLossL1, PathLossV5, RxPathLossBit4, "
         "RxPathLossBit8\n",
         {"CWcdmaPathLossV2(1)", "CWcdmaPathLossV2(2)", "CWcdmaTpc"},
         {"CWcdmaPathLossV2(1)", "CWcdmaPathLossV2(2)", "CWcdmaTpc"}},
        {"first L1 form", "RxPathLossVersion = none\n", {"CWcdmaPathLossV1(1)", "CWcdmaPathLossV1(2)", "CWcdmaTpc"},
         {"CWcdmaPathLossV1(1)", "CWcdmaPathLossV1(2)", "CWcdmaTpc"}},
        {"NVRAM path loss", "RxPathLossVersion = none\nFeatures = RxDiversity, Extension\n",
         {"CWcdmaPathLoss", "CWcdmaPathLossRxD", "CWcdmaTpc"}, {"CWcdmaPathLoss", "CWcdmaPathLossRxD", "CWcdmaTpc"}},
    };
    const QStringList items = {"RX Path Loss", "RX Diversity Path Loss", "TPC"};
    PlugAll();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Connect("[Capability.WCDMA]\n" + c.capability);
        for (ETestOperation operation : kAllOperations) {
            SCOPED_TRACE(OperationName(operation));
            Run(operation, items);
            EXPECT_EQ(ResultCodes(m_recorder.results), (QVector<int>{0, 0, 0}));
            QStringList expected;
            for (const QString& object : c.ran)
                expected << object + QLatin1Char(' ') + QLatin1String(OperationName(operation));
            EXPECT_EQ(Ran(), expected);
        }
        auto probedFile = FileWithSections(c.probed);
        EXPECT_EQ(m_core->GetSupportItemFromFile(probedFile.get()), items);
        // The sections of the objects that run count only where they are the probing objects.
        QStringList listedByRunObjects;
        for (int i = 0; i < items.size(); ++i)
            if (c.ran[i] == c.probed[i])
                listedByRunObjects << items[i];
        auto newestFile = FileWithSections(c.ran);
        EXPECT_EQ(m_core->GetSupportItemFromFile(newestFile.get()), listedByRunObjects);
    }
}

TEST_F(WcdmaCoreTest, DiversityPathRunsWhereTheListsLeaveItOut)
{
    PlugAll();
    Connect("[Capability.WCDMA]\nFeatures = Extension, RxPathLossL1\n");
    EXPECT_FALSE(m_core->GetAllSupportItem().contains("RX Diversity Path Loss"));
    auto file = FileWithSections({"CWcdmaPathLossV1(1)", "CWcdmaPathLossV1(2)"});
    EXPECT_EQ(m_core->GetSupportItemFromFile(file.get()), QStringList{"RX Path Loss"});
    Run(ETestOperation::Upload, {"RX Diversity Path Loss"});
    EXPECT_EQ(ResultCodes(m_recorder.results), QVector<int>{0});
    EXPECT_EQ(Ran(), QStringList{"CWcdmaPathLossV7(2) upload"});
}

TEST_F(WcdmaCoreTest, DpdAndMipiTpaProfile)
{
    struct SCase {
        const char* what;
        const char* dpdVersion;
        const char* object;  // null: none
    };
    const SCase cases[] = {
        {"DPD version 1", "1", "CWcdmaDpdV2"},
        {"DPD version 2", "2", "CWcdmaDpdV3"},
        {"DPD version 3", "3", "CWcdmaDpdV5"},
        {"no DPD version", "none", nullptr},
    };
    PlugAll();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(std::string("[Capability.WCDMA]\nDpdVersion = ") + c.dpdVersion + "\n");
        EXPECT_EQ(m_core->GetAllSupportItem().contains("DPD"), c.object != nullptr);
        auto file = FileWithSections({"CWcdmaDpdV2", "CWcdmaDpdV3", "CWcdmaDpdV5"});
        EXPECT_EQ(m_core->GetSupportItemFromFile(file.get()).contains("DPD"), c.object != nullptr);
        Run(ETestOperation::Load, {"DPD"}, file.get());
        EXPECT_EQ(ResultCodes(m_recorder.results), QVector<int>{c.object ? 0 : 2});
        EXPECT_EQ(Ran(), c.object ? QStringList{QString::fromUtf8("%1 load").arg(c.object)} : QStringList());
    }

    Connect("");
    EXPECT_FALSE(m_core->GetAllSupportItem().contains("Mipi TPA Profile"));
    for (ETestOperation operation : kAllOperations) {
        SCOPED_TRACE(OperationName(operation));
        Run(operation, {"Mipi TPA Profile"});
        const bool onTarget = operation == ETestOperation::Upload || operation == ETestOperation::Download;
        EXPECT_EQ(ResultCodes(m_recorder.results), QVector<int>{onTarget ? 0 : 2});
        EXPECT_EQ(Ran().size(), onTarget ? 1 : 0);
    }
}

TEST_F(WcdmaCoreTest, CalibrationCapabilityCheck)
{
    struct SCase {
        const char* what;
        std::string profile;
        bool result;
    };
    const std::string allFive = "[Capability.WCDMA]\nFeatures = Extension, RxPathLossL1, RxPathLossBit3, RxPathLossBit4\n";
    const SCase cases[] = {
        {"all five reported", allFive, false},
        {"no multi-RAT AFC", allFive + "[Capability.MMRF]\nAfcVersion = none\n", true},
        {"no multi-RAT temperature ADC", allFive + "[Capability.MMRF]\nTadc = none\n", true},
        {"no L1 path loss", "[Capability.WCDMA]\nFeatures = Extension, RxPathLossBit3, RxPathLossBit4\n", true},
        {"no bit 3", "[Capability.WCDMA]\nFeatures = Extension, RxPathLossL1, RxPathLossBit4\n", true},
        {"no bit 4", "[Capability.WCDMA]\nFeatures = Extension, RxPathLossL1, RxPathLossBit3\n", true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(c.profile);
        EXPECT_EQ(m_core->CheckCalibrationCapability(), c.result);
    }
}

TEST_F(WcdmaCoreTest, ResetActionKeepsTheStopAndDropsSelfCalibrationData)
{
    PlugAll();
    Connect("");
    m_core->SetStop(true);
    CTestCalItem::ClearJournal();
    CLogCapture log;
    m_core->TriggerResetAction();
    EXPECT_TRUE(m_core->IsStop());
    EXPECT_EQ(CTestCalItem::Journal(), (QStringList{"CMultiRatSelfCal reset", "CMultiRatSelfCalV2 reset"}));
    Run(ETestOperation::Upload, {"TPC", "DPD"});
    EXPECT_EQ(ResultCodes(m_recorder.results), (QVector<int>{4, 4}));
    EXPECT_TRUE(log.Has("[CWcdmaCore] action stop() TPC"));
    EXPECT_EQ(m_core->GetItemNameByIndex(9), "Mipi TPA Profile");
    EXPECT_EQ(m_core->GetItemSlotNames().size(), 27);
}

}  // namespace
