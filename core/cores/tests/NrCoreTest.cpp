// The NR core on simulated targets: its RAT-support cascade (multi-RAT world mode only), the
// items offered by NR DPD and ET version, file probes, names without an object and its reset.
#include "cores/CNrCore.h"
#include "common/CalItemNames.h"
#include "RatCoreTestFixture.h"
#include "testsupport/CLogCapture.h"

namespace {

const std::string kNrModem = "[Modem0]\nRats = GSM, WCDMA, LTE, NR\n";
const QStringList kAllSections = {"CMultiRatPathLossV7", "CMultiRatAptProfileV7", "CMultiRatDpdV7", "CMultiRatEtV7"};

class NrCoreTest : public CRatCoreTest<CNrCore> {};

TEST_F(NrCoreTest, RatSupportCascade)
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
        {"NR modem", kNrModem, "", 1, "Support", ""},
        {"modem without NR", "", "", 2, "Not support this RAT from SW multi-RAT world mode ID info.", ""},
        {"C2K modem", "[Modem0]\nServiceType = 3\n", "", 2, "It is C2K modem now.", ""},
        // No GSM-level fallback for NR.
        {"no multi-RAT capability", kNrModem + "[Functions]\nUnsupported = QUIL_MMRf_GetRfCapability_r\n", "", 2,
         "Not Support due to without any this RAT info from SW.", ""},
        {"multi-RAT query fails", kNrModem, "QUIL_MMRf_GetRfCapability_r=1", 3,
         "We cannot get its support status: Failed to get multi-RAT world mode ID info.", kConnectionHint},
        {"world mode not valid", kNrModem + "[Capability.MMRF]\nWorldModeRats = none\n", "", 2,
         "Not Support due to without any this RAT info from SW.", ""},
        {"NR capability query fails", kNrModem, "QUIL_NRf_GetRfCapability_r=1", 3,
         "Support this RAT but it failed to get its capability info.", kConnectionHint},
        {"receive-gain information fails", kNrModem, "QUIL_MMRf_GetRxGainInfoV7_r=1", 3,
         "Support this RAT but it failed to get CA capability info.", kConnectionHint},
        {"no receive-gain information reported", kNrModem + "[Capability.NR]\nRxGainInfoV7 = false\n",
         "QUIL_MMRf_GetRxGainInfoV7_r=1", 1, "Support", ""},
    };
    PlugAll();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(c.profile, c.faults);
        const SRatSupportStatus status = m_core->GetRatSupportStatus();
        EXPECT_EQ(status.m_status, c.status);
        EXPECT_EQ(status.m_reason, c.reason);
        EXPECT_EQ(status.m_hint, c.hint);
        // Unlike the LTE and WCDMA cores, anything but "supported" empties both lists.
        auto file = FileWithSections(kAllSections);
        EXPECT_EQ(m_core->GetAllSupportItem().isEmpty(), c.status != ERatSupportStatus_Supported);
        EXPECT_EQ(m_core->GetSupportItemFromFile(file.get()).isEmpty(), c.status != ERatSupportStatus_Supported);
    }
}

TEST_F(NrCoreTest, ItemListsFollowTheDpdAndEtVersions)
{
    struct SCase {
        const char* what;
        std::string capability;
        QStringList offered;
    };
    const SCase cases[] = {
        {"DPD and ET version 1", "", {"RX PathLoss", "APT Profile", "DPD", "ET"}},
        {"DPD only", "EtVersion = none\n", {"RX PathLoss", "APT Profile", "DPD"}},
        {"ET only", "DpdVersion = none\n", {"RX PathLoss", "APT Profile", "ET"}},
        {"other versions", "DpdVersion = 2\nEtVersion = 2\n", {"RX PathLoss", "APT Profile"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_core->InitAllItems();
        Connect(kNrModem + "[Capability.NR]\n" + c.capability);
        auto file = FileWithSections(kAllSections);
        // Every item of the table has its object in this tool; the file holds none of their sections.
        EXPECT_EQ(m_core->GetAllSupportItem(), c.offered);
        EXPECT_EQ(m_core->GetSupportItemFromFile(file.get()), QStringList());
        PlugAll();
        EXPECT_EQ(m_core->GetAllSupportItem(), c.offered);
        EXPECT_EQ(m_core->GetSupportItemFromFile(file.get()), c.offered);
    }
    // Each probe looks for its own object's sections.
    auto file = FileWithSections({"CMultiRatAptProfileV7", "CMultiRatEtV7"});
    Connect(kNrModem);
    EXPECT_EQ(m_core->GetSupportItemFromFile(file.get()), (QStringList{"APT Profile", "ET"}));
}

TEST_F(NrCoreTest, C2kModemEndsTheListsBeforeAnyQuery)
{
    PlugAll();
    Connect("[Modem0]\nServiceType = 3\n");
    EXPECT_TRUE(m_core->GetAllSupportItem().isEmpty());
    EXPECT_TRUE(m_core->GetSupportItemFromFile(nullptr).isEmpty());
    EXPECT_EQ(quilsim::CallCount("QUIL_MMRf_GetRfCapability_r"), 0);
    EXPECT_EQ(quilsim::CallCount("QUIL_NRf_GetRfCapability_r"), 0);
}

TEST_F(NrCoreTest, ItemsWithoutAnObjectAndUnknownNames)
{
    PlugAll();
    Connect(kNrModem + "[Capability.NR]\nDpdVersion = none\n");
    CLogCapture log;
    Run(ETestOperation::Upload, {"RX PathLoss", "DPD", "RX Path Loss", "ET"});
    EXPECT_EQ(ResultCodes(m_recorder.results), (QVector<int>{0, 2, 5, 0}));
    EXPECT_EQ(m_recorder.results[1].m_message, "Item \"DPD\" has no data format for this target; nothing was done.");
    EXPECT_EQ(Ran(), (QStringList{"CMultiRatPathLossV7 upload", "CMultiRatEtV7 upload"}));
    EXPECT_TRUE(log.Has("[CNrCore]UploadFromFlashStart() 4"));
    EXPECT_TRUE(log.Has("[CNrCore]UploadFromFlashInternal---itemCount 4"));
    EXPECT_TRUE(log.Has("UploadFromFlashInternal() RX PathLoss"));
    EXPECT_TRUE(log.Has("[CNrCore]UploadFromFlashInternal()--"));
}

TEST_F(NrCoreTest, ResetAfterAStopRearmsTheCore)
{
    PlugAll();
    Connect(kNrModem);
    m_items["CMultiRatPathLossV7"]->m_code = 3;
    m_items["CMultiRatAptProfileV7"]->m_action = [this] { m_core->SetStop(true); };
    Run(ETestOperation::Download, {"RX PathLoss", "APT Profile", "DPD", "ET"});
    EXPECT_EQ(ResultCodes(m_recorder.results), (QVector<int>{3, 0, 4, 4}));
    EXPECT_FALSE(m_recorder.isAllSuccess);
    CTestCalItem::ClearJournal();
    m_core->TriggerResetAction();
    EXPECT_EQ(CTestCalItem::Journal(), (QStringList{"CMultiRatDpdV7 reset", "CMultiRatEtV7 reset"}));
    EXPECT_FALSE(m_core->IsStop());
    m_items["CMultiRatPathLossV7"]->m_code = 0;
    m_items["CMultiRatAptProfileV7"]->m_action = nullptr;
    Run(ETestOperation::Download, {"RX PathLoss", "APT Profile", "DPD", "ET"});
    EXPECT_EQ(ResultCodes(m_recorder.results), (QVector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(m_recorder.isAllSuccess);
}

}  // namespace
