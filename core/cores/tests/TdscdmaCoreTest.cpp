// The TD-SCDMA core on simulated targets: its RAT-support cascade, the items the capability
// offers, the path-loss and TPC formats, the UBIN mode around the self-calibration download,
// and the refusal of the NVRAM path loss on a target in RX extended mode.
#include "cores/CTdscdmaCore.h"
#include "common/CalItemNames.h"
#include "RatCoreTestFixture.h"
#include "testsupport/CLogCapture.h"

namespace {

const std::string kTdsModem = "[Modem0]\nRats = GSM, TDSCDMA\n";
const std::string kUbinModem = kTdsModem + "[Capability.TDSCDMA]\nUbinMode = true\n";

class TdscdmaCoreTest : public CRatCoreTest<CTdscdmaCore> {
protected:
    QStringList UbinCalls() const
    {
        QStringList calls;
        for (const quilsim::JournalEntry& entry : quilsim::Journal())
            if (entry.function == "JQD_UBIN_MODE_SETUP_r")
                calls << QString::fromUtf8("%1:%2").arg(QString::fromStdString(entry.detail)).arg(entry.result);
        return calls;
    }
};

TEST_F(TdscdmaCoreTest, RatSupportCascade)
{
    const std::string noMmrf = kTdsModem + "[Functions]\nUnsupported = QUIL_MMRf_GetRfCapability_r\n";
    const std::string byChip =
        kTdsModem +
        "[Functions]\nUnsupported = QUIL_MMRf_GetRfCapability_r, QUIL_Rf_QueryMSCapabilityEx3_r, "
        "QUIL_Rf_QueryMSCapabilityEx2_r\n";
    struct SCase {
        const char* what;
        std::string profile;
        std::string faults;
        int status;
        const char* reason;
        const char* hint;
    };
    const SCase cases[] = {
        {"TD-SCDMA modem", kTdsModem, "", 1, "Support", ""},
        {"default modem without TD-SCDMA", "", "", 2, "Not support this RAT from SW multi-RAT world mode ID info.", ""},
        {"C2K modem", "[Modem0]\nServiceType = 3\n", "", 2, "It is C2K modem now.", ""},
        {"multi-RAT query fails", kTdsModem, "QUIL_MMRf_GetRfCapability_r=1", 3,
         "We cannot get its support status: Failed to get multi-RAT world mode ID info.", kConnectionHint},
        {"TD-SCDMA capability query fails", kTdsModem, "JQD_CAL_get_capability_r=1", 3,
         "Support this RAT but it failed to get its capability info.", kConnectionHint},
        {"GSM world mode with TD-SCDMA", noMmrf, "", 1, "Support", ""},
        {"GSM world mode without TD-SCDMA", noMmrf + "[Capability.GSM]\nWorldModeRats = GSM\n", "", 2,
         "Not support this RAT from SW GSM world mode ID info.", ""},
        {"GSM world mode with TD-SCDMA, capability query fails", noMmrf, "JQD_CAL_get_capability_r=1", 3,
         "Support this RAT but it failed to get its capability info.", kConnectionHint},
        {"GSM query fails", noMmrf, "QUIL_Rf_QueryMSCapabilityEx3_r=1", 3,
         "We cannot get its support status: Failed to get GSM world mode ID info.", kConnectionHint},
        {"chip id", byChip, "", 1, "Support", ""},
        {"chip id, RF chip unknown", byChip + "[Capability.TDSCDMA]\nRfChipId = 0\n", "", 3,
         "Support this RAT but its RF ID is unknown status.", kToolVersionHint},
        {"chip id query fails", byChip, "JQD_CAL_get_chipid_r=1", 3,
         "We cannot get its support status: Failed to get RF ID info.", kConnectionHint},
        // The chip id passes, the capability does not: the connection hint here too.
        {"chip id, capability query fails", byChip, "JQD_CAL_get_capability_r=1", 3,
         "Support this RAT but it failed to get its capability info.", kConnectionHint},
        {"no TD-SCDMA information at all",
         "[Functions]\nUnsupported = QUIL_MMRf_GetRfCapability_r, QUIL_Rf_QueryMSCapabilityEx3_r, "
         "QUIL_Rf_QueryMSCapabilityEx2_r\n",
         "", 2, "Not Support due to without any this RAT info from SW.", ""},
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

TEST_F(TdscdmaCoreTest, ItemListsFollowTheCapability)
{
    struct SCase {
        const char* what;
        std::string profile;
        QStringList offered;
        QStringList sections;
        QStringList listed;
    };
    const SCase cases[] = {
        // Multi-RAT AFC and temperature ADC take those items over.
        {"multi-RAT items", kTdsModem, {"RX Path Loss", "TPC", "Self Cal"},
         {"CTdscdmaAfc", "CTdscdmaTadc", "CTdscdmaPathLossV2", "CTdscdmaTpcV3", "CMultiRatSelfCalV2"},
         {"RX Path Loss", "TPC", "Self Cal"}},
        {"no multi-RAT items", kTdsModem + kNoMultiRatItems, {"AFC", "RX Path Loss", "TPC", "Temperature ADC"},
         {"CTdscdmaAfc", "CTdscdmaTadc", "CMultiRatSelfCal", "CMultiRatSelfCalV2", "CTdscdmaPathLoss", "CTdscdmaTpc"},
         {"AFC", "Temperature ADC"}},
        {"self-calibration of the first generation", kTdsModem + "[Capability.MMRF]\nSelfCalV2Rats = none\nSelfCalRats = TDSCDMA\n",
         {"RX Path Loss", "TPC", "Self Cal"}, {"CMultiRatSelfCal"}, {"Self Cal"}},
        {"no TD-SCDMA", "", {}, {"CTdscdmaPathLossV2"}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_core->InitAllItems();
        Connect(c.profile);
        // Of what the target offers, only the items whose objects the tool carries are listed.
        QStringList carried;
        for (int i = 0; i < 5; ++i)
            if (c.offered.contains(m_core->GetItemNameByIndex(i)) && m_core->HasItemObject(i))
                carried << m_core->GetItemNameByIndex(i);
        EXPECT_EQ(m_core->GetAllSupportItem(), carried);
        for (const char* name : {"AFC", "RX Path Loss", "TPC", "Temperature ADC"})
            EXPECT_EQ(carried.contains(name), c.offered.contains(name)) << name;
        auto file = FileWithSections(c.sections);
        EXPECT_EQ(m_core->GetSupportItemFromFile(file.get()), QStringList());
        PlugAll();
        EXPECT_EQ(m_core->GetAllSupportItem(), c.offered);
        EXPECT_EQ(m_core->GetSupportItemFromFile(file.get()), c.listed);
    }
}

TEST_F(TdscdmaCoreTest, PathLossAndTpcFormats)
{
    struct SCase {
        const char* what;
        std::string capability;
        const char* pathLoss;
        const char* tpc;
    };
    const SCase cases[] = {
        {"second path-loss format, TPC version 2", "", "CTdscdmaPathLossV2", "CTdscdmaTpcV3"},
        {"third path-loss format", "OptionFlags = 0x230\n", "CTdscdmaPathLossV3", "CTdscdmaTpcV3"},
        {"first formats", "PathLossV2 = false\nTpcVersion = none\n", "CTdscdmaPathLoss", "CTdscdmaTpc"},
        {"TPC version 1", "TpcVersion = 1\n", "CTdscdmaPathLossV2", "CTdscdmaTpc"},
    };
    PlugAll();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(kTdsModem + "[Capability.TDSCDMA]\n" + c.capability);
        for (ETestOperation operation : kAllOperations) {
            SCOPED_TRACE(OperationName(operation));
            CLogCapture log;
            Run(operation, {"RX Path Loss", "TPC"});
            EXPECT_EQ(ResultCodes(m_recorder.results), (QVector<int>{0, 0}));
            EXPECT_EQ(Ran(), (QStringList{QString::fromUtf8("%1 %2").arg(c.pathLoss, OperationName(operation)),
                                          QString::fromUtf8("%1 %2").arg(c.tpc, OperationName(operation))}));
            const char* v3Lines[] = {"m_tpcV3Obj->UploadFromFlash", "m_tpcV3Obj->DownloadToFlash",
                                     "m_tpcV3Obj->WriteToFile", "m_tpcV3Obj->ReadFromFile"};
            EXPECT_EQ(log.Has(v3Lines[static_cast<int>(operation)]), QString(c.tpc) == "CTdscdmaTpcV3");
        }
        CLogCapture log;
        auto file = FileWithSections({c.pathLoss, c.tpc});
        EXPECT_EQ(m_core->GetSupportItemFromFile(file.get()), (QStringList{"RX Path Loss", "TPC"}));
        EXPECT_EQ(log.Has("m_tpcV3Obj->IsAnyTpcSectionExist"), QString(c.tpc) == "CTdscdmaTpcV3");
    }
}

TEST_F(TdscdmaCoreTest, NvramPathLossIsRefusedInRxExtendedModeAndTheRestRuns)
{
    PlugAll();
    Connect(kTdsModem + "[Capability.TDSCDMA]\nOptionFlags = 0x130\nPathLossV2 = false\nTpcVersion = none\n");
    for (ETestOperation operation : kAllOperations) {
        SCOPED_TRACE(OperationName(operation));
        Run(operation, {"RX Path Loss", "TPC"});
        EXPECT_EQ(ResultCodes(m_recorder.results), (QVector<int>{2, 0}));
        EXPECT_EQ(m_recorder.results[0].m_message,
                  "Please check SW version. It use NVRAM interface to operation not use L1 interface\n"
                  "If target supports Rx extend mode, it must also support L1 interface.");
        EXPECT_EQ(Ran(), QStringList{QString::fromUtf8("CTdscdmaTpc %1").arg(OperationName(operation))});
        EXPECT_FALSE(m_recorder.isAllSuccess);
    }
}

TEST_F(TdscdmaCoreTest, UbinModeAroundTheSelfCalibrationDownload)
{
    struct SCase {
        const char* what;
        std::string profile;
        std::string faults;
        int selfCalCode;  // what the self-calibration object returns
        int code;
        const char* message;
        QStringList ubinCalls;
        bool selfCalRan;
    };
    const SCase cases[] = {
        {"flag clear", kTdsModem, "", 3, 3, "self-calibration refused", {}, true},
        {"flag set", kUbinModem, "", 0, 0, "self-calibration refused", {"md=0;mode=1;was=0:0", "md=0;mode=0;was=1:0"}, true},
        {"enter fails", kUbinModem, "JQD_UBIN_MODE_SETUP_r=1", 0, 201, "", {"fault=injected:1"}, false},
        {"download fails, leave succeeds", kUbinModem, "", 3, 3, "self-calibration refused",
         {"md=0;mode=1;was=0:0", "md=0;mode=0;was=1:0"}, true},
        // A failure to leave UBIN mode outweighs the download's success.
        {"leave fails", kUbinModem, "JQD_UBIN_MODE_SETUP_r=1@2", 0, 202, "",
         {"md=0;mode=1;was=0:0", "fault=injected:1"}, true},
    };
    PlugAll();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(c.profile, c.faults);
        m_items["CMultiRatSelfCalV2"]->m_code = c.selfCalCode;
        m_items["CMultiRatSelfCalV2"]->m_resultMessage = QString::fromUtf8("self-calibration refused");
        Run(ETestOperation::Download, {"Self Cal", "TPC"});
        ASSERT_EQ(m_recorder.results.size(), 2);
        EXPECT_EQ(m_recorder.results[0].m_resultCode, c.code);
        EXPECT_EQ(m_recorder.results[0].m_message, c.message);
        EXPECT_EQ(m_recorder.results[1].m_resultCode, 0);  // the next item still runs
        EXPECT_EQ(m_recorder.isAllSuccess, c.code == 0);
        EXPECT_EQ(UbinCalls(), c.ubinCalls);
        EXPECT_EQ(Ran().contains("CMultiRatSelfCalV2 download"), c.selfCalRan);
    }

    // Only the download switches: the other operations of the item leave the mode alone.
    Connect(kUbinModem);
    m_items["CMultiRatSelfCalV2"]->m_code = 0;
    for (ETestOperation operation : {ETestOperation::Upload, ETestOperation::Save, ETestOperation::Load}) {
        Run(operation, {"Self Cal"});
        EXPECT_EQ(ResultCodes(m_recorder.results), QVector<int>{0});
    }
    EXPECT_TRUE(UbinCalls().isEmpty());

    // Nothing to download, nothing to switch.
    m_core->GetItemSlot("CMultiRatSelfCalV2")->Clear();
    Run(ETestOperation::Download, {"Self Cal"});
    EXPECT_EQ(ResultCodes(m_recorder.results), QVector<int>{2});
    EXPECT_TRUE(UbinCalls().isEmpty());
}

TEST_F(TdscdmaCoreTest, ResetActionClearsStopAndSelfCalibrationData)
{
    PlugAll();
    Connect(kTdsModem);
    m_core->SetStop(true);
    Run(ETestOperation::Upload, {"TPC", "Self Cal"});
    EXPECT_EQ(ResultCodes(m_recorder.results), (QVector<int>{4, 4}));
    EXPECT_TRUE(m_recorder.progress.isEmpty());
    CTestCalItem::ClearJournal();
    m_core->TriggerResetAction();
    EXPECT_FALSE(m_core->IsStop());
    EXPECT_EQ(CTestCalItem::Journal(), (QStringList{"CMultiRatSelfCal reset", "CMultiRatSelfCalV2 reset"}));
    EXPECT_EQ(m_core->GetItemNameByIndex(5), "Error Tdscdma Cal data");
    EXPECT_EQ(m_core->GetItemNameByIndex(6), "");
}

}  // namespace
