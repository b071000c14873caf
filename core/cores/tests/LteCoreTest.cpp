// The LTE core on simulated targets: its RAT-support cascade, the items the capability offers,
// the version of every item chosen from the LTE and multi-RAT capability, the file probes, and
// the items that run no object.
#include "cores/CLteCore.h"
#include "common/CalItemNames.h"
#include "RatCoreTestFixture.h"
#include "testsupport/CLogCapture.h"

namespace {

class LteCoreTest : public CRatCoreTest<CLteCore> {};

TEST_F(LteCoreTest, RatSupportCascade)
{
    const std::string noMmrf = "[Functions]\nUnsupported = QUIL_MMRf_GetRfCapability_r\n";
    const std::string lteOnly =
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
        {"LTE modem", "", "", 1, "Support", ""},
        {"C2K modem", "[Modem0]\nServiceType = 3\n", "", 2, "It is C2K modem now.", ""},
        {"world mode without LTE", "[Modem0]\nRats = GSM, WCDMA\n", "", 2,
         "Not support this RAT from SW multi-RAT world mode ID info.", ""},
        {"multi-RAT query fails", "", "QUIL_MMRf_GetRfCapability_r=1", 3,
         "We cannot get its support status: Failed to get multi-RAT world mode ID info.", kConnectionHint},
        {"LTE capability query fails", "", "QUIL_ERf_GetRfCapability_r=1", 3,
         "Support this RAT but it failed to get its capability info.", kConnectionHint},
        // A status 1 right after a status 3 carries no hint.
        {"LTE modem again", "", "", 1, "Support", ""},
        {"band information fails", "", "QUIL_ERf_GetBandInfoV4_r=1", 3,
         "Support this RAT but it failed to get CA capability info.", kConnectionHint},
        {"GSM world mode with LTE", noMmrf, "", 1, "Support", ""},
        {"GSM world mode without LTE", noMmrf + "[Capability.GSM]\nWorldModeRats = GSM\n", "", 2,
         "Not support this RAT from SW GSM world mode ID info.", ""},
        {"GSM query fails", noMmrf, "QUIL_Rf_QueryMSCapabilityEx3_r=1", 3,
         "We cannot get its support status: Failed to get GSM world mode ID info.", kConnectionHint},
        {"LTE capability alone", lteOnly + "\n", "", 1, "Support", ""},
        {"LTE capability alone, query fails", lteOnly + "\n", "QUIL_ERf_GetRfCapability_r=1", 3,
         "Support this RAT but it failed to get its capability info.", kConnectionHint},
        {"no LTE information at all", lteOnly + ", QUIL_ERf_GetRfCapability_r\n", "", 2,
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
    // A support probe that fails (a time-out) is no "not offered": the support stays unknown.
    Connect("", "QuilCore_IsFunctionSupported=5");
    const SRatSupportStatus probed = m_core->GetRatSupportStatus();
    EXPECT_EQ(probed.m_status, ERatSupportStatus_Undetermined);
    EXPECT_TRUE(probed.m_reason.startsWith("We cannot get its support status: ")) << probed.m_reason.toStdString();
    EXPECT_TRUE(probed.m_reason.contains(" failed: 5")) << probed.m_reason.toStdString();
    EXPECT_EQ(probed.m_hint, kConnectionHint);
}

TEST_F(LteCoreTest, ItemConditionsFollowTheCapability)
{
    // offered: what the target's capability offers; carried: those of them this tool's own LTE
    // item objects run (the other families' slots are still empty).
    struct SCase {
        const char* what;
        std::string profile;
        QStringList offered;
        QStringList carried;
    };
    const SCase cases[] = {
        {"default modem", "", {"RX Path Loss", "TPC", "Self Cal"}, {"RX Path Loss", "TPC", "Self Cal"}},
        {"older multi-RAT generation",
         "[Capability.MMRF]\nTadc = none\nAfcVersion = none\nSelfCalV2Rats = none\nFeatures = Tas\n"
         "Word28Rats = LTE\nWord32Rats = LTE\nWord36Rats = LTE\n",
         {"AFC", "RX Path Loss", "POC", "TPC", "ET", "DPD", "DPD PA Profile", "CIM3", "Temperature ADC"},
         {"AFC", "RX Path Loss", "POC", "TPC", "ET", "DPD", "DPD PA Profile", "CIM3", "Temperature ADC"}},
        // With a DPD version the multi-RAT DPD PA profile is not offered.
        {"DPD and ET versions", "[Capability.LTE]\nDpdVersion = 2\nEtVersion = 3\n[Capability.MMRF]\nWord28Rats = LTE\n",
         {"RX Path Loss", "TPC", "ET", "DPD", "Self Cal"}, {"RX Path Loss", "TPC", "ET", "DPD", "Self Cal"}},
        // The POC stays with the multi-RAT self-calibration item of offset 124.
        {"no self-calibration, offset 124", "[Capability.MMRF]\nSelfCalV2Rats = none\n", {"RX Path Loss", "TPC"},
         {"RX Path Loss", "TPC"}},
        // Band information version 5 runs the multi-RAT V7 objects.
        {"band information 5", "[Capability.LTE]\nBandInfoVersion = 5\n", {"RX Path Loss", "TPC", "Self Cal"},
         {"RX Path Loss", "TPC", "Self Cal"}},
        {"no LTE", "[Modem0]\nRats = GSM\n", {}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_core->InitAllItems();
        Connect(c.profile);
        EXPECT_EQ(m_core->GetAllSupportItem(), c.carried);
        PlugAll();
        EXPECT_EQ(m_core->GetAllSupportItem(), c.offered);
    }
    EXPECT_FALSE(m_core->IsItemSupportedByTarget(10));  // "Mipi PA "
}

TEST_F(LteCoreTest, VersionOfEveryItemFollowsTheCapability)
{
    struct SCase {
        const char* what;
        std::string profile;
        const char* item;
        const char* object;
    };
    const SCase cases[] = {
        {"band information 0", "[Capability.LTE]\nBandInfoVersion = 0\n", "RX Path Loss", "CLtePathLoss"},
        {"band information 0 with CA", "[Capability.LTE]\nBandInfoVersion = 0\nCaVersion = 1\n", "RX Path Loss",
         "CLtePathLossCa"},
        {"band information 2", "[Capability.LTE]\nBandInfoVersion = 2\n", "RX Path Loss", "CLtePathLossCaV2"},
        {"band information 3", "[Capability.LTE]\nBandInfoVersion = 3\n", "RX Path Loss", "CLtePathLossCaV3"},
        {"band information 4", "", "RX Path Loss", "CLtePathLossCaV5"},
        {"band information 5", "[Capability.LTE]\nBandInfoVersion = 5\n", "RX Path Loss", "CMultiRatPathLossV7"},
        {"TPC, band information 0", "[Capability.LTE]\nBandInfoVersion = 0\nCaVersion = 1\n", "TPC", "CLteTpc"},
        {"TPC, band information 2", "[Capability.LTE]\nBandInfoVersion = 2\n", "TPC", "CLteTpcCaV2"},
        {"TPC, band information 3", "[Capability.LTE]\nBandInfoVersion = 3\n", "TPC", "CLteTpcCaV3"},
        {"TPC, band information 4", "", "TPC", "CLteTpcCaV3"},
        {"TPC, band information 5", "[Capability.LTE]\nBandInfoVersion = 5\n", "TPC", "CMultiRatAptProfileV7"},
        {"ET version 1", "[Capability.LTE]\nEtVersion = 1\n", "ET", "CMultiRatEtV2"},
        {"ET version 2", "[Capability.LTE]\nEtVersion = 2\n", "ET", "CMultiRatEtV3"},
        {"ET version 3", "[Capability.LTE]\nEtVersion = 3\n", "ET", "CMultiRatEtV5"},
        {"ET version 4", "[Capability.LTE]\nEtVersion = 4\n", "ET", "CMultiRatEtV7"},
        // Without a version the workers run the multi-RAT ET object, whatever the multi-RAT word.
        {"no ET version", "", "ET", "CMultiRatEt"},
        {"DPD version 1", "[Capability.LTE]\nDpdVersion = 1\n", "DPD", "CLteDpdV2"},
        {"DPD version 2", "[Capability.LTE]\nDpdVersion = 2\n", "DPD", "CLteDpdV3"},
        {"DPD version 3", "[Capability.LTE]\nDpdVersion = 3\n", "DPD", "CLteDpdV5"},
        {"DPD version 4", "[Capability.LTE]\nDpdVersion = 4\n", "DPD", "CMultiRatDpdV7"},
        {"no DPD version", "", "DPD", "CMultiRatDpd"},
        {"self-calibration V2", "", "Self Cal", "CMultiRatSelfCalV2"},
        {"self-calibration", "[Capability.MMRF]\nSelfCalV2Rats = none\nSelfCalRats = LTE\n", "Self Cal", "CMultiRatSelfCal"},
    };
    PlugAll();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(c.profile);
        for (ETestOperation operation : kAllOperations) {
            SCOPED_TRACE(OperationName(operation));
            Run(operation, {c.item});
            EXPECT_EQ(ResultCodes(m_recorder.results), QVector<int>{0});
            QStringList expected;
            if (operation == ETestOperation::Save && QString(c.object) == "CLteTpcCaV3")
                expected << QString::fromUtf8("CLteTpcCaV3 version %1").arg(QString(c.what).endsWith('3') ? 3 : 4);
            expected << QString::fromUtf8("%1 %2").arg(c.object, OperationName(operation));
            EXPECT_EQ(Ran(), expected);
        }
    }
}

TEST_F(LteCoreTest, FileProbes)
{
    struct SCase {
        const char* what;
        std::string profile;
        std::string faults;
        QStringList sections;
        QStringList listed;
    };
    const QStringList everyObject = {"CLteAfc", "CLtePathLossCaV5", "CLtePoc", "CLteTpcCaV3", "CMultiRatEt",
                                     "CMultiRatDpd", "CMultiRatDpdPa", "CMultiRatCim3", "CLteTadc",
                                     "CMultiRatSelfCalV2", "CMultiRatSelfCal", "CLteMipiPa"};
    const SCase cases[] = {
        {"default modem", "", "", everyObject, {"RX Path Loss", "TPC", "Self Cal"}},
        // Unlike the offer, the file probe of the POC does not look at offset 124.
        {"no self-calibration, offset 124", "[Capability.MMRF]\nSelfCalV2Rats = none\n", "", everyObject,
         {"RX Path Loss", "POC", "TPC"}},
        {"multi-RAT words", "[Capability.MMRF]\nWord28Rats = LTE\nWord32Rats = LTE\nWord36Rats = LTE\n", "", everyObject,
         {"RX Path Loss", "TPC", "ET", "DPD", "DPD PA Profile", "CIM3", "Self Cal"}},
        {"sections of other versions only", "", "", {"CLtePathLoss", "CLteTpc", "CMultiRatEtV7"}, {}},
        // Status 3 still offers items, but without the RF chip no file is probed.
        {"capability query fails", "", "QUIL_ERf_GetRfCapability_r=1", everyObject, {}},
        {"no LTE", "[Modem0]\nRats = GSM\n", "", everyObject, {}},
    };
    PlugAll();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(c.profile, c.faults);
        auto file = FileWithSections(c.sections);
        EXPECT_EQ(m_core->GetSupportItemFromFile(file.get()), c.listed);
    }
    Connect("", "QUIL_ERf_GetRfCapability_r=1");
    EXPECT_EQ(m_core->GetRatSupportStatus().m_status, ERatSupportStatus_Undetermined);
    EXPECT_EQ(m_core->GetAllSupportItem(), (QStringList{"RX Path Loss", "TPC", "Self Cal"}));
}

TEST_F(LteCoreTest, MipiPaLivesOnlyOnTheTarget)
{
    PlugAll();
    Connect("");
    for (ETestOperation operation : kAllOperations) {
        SCOPED_TRACE(OperationName(operation));
        Run(operation, {"Mipi PA ", "Mipi PA"});
        const bool onTarget = operation == ETestOperation::Upload || operation == ETestOperation::Download;
        EXPECT_EQ(ResultCodes(m_recorder.results), (QVector<int>{onTarget ? 0 : 2, 5}));
        if (!onTarget) {
            EXPECT_EQ(m_recorder.results[0].m_message,
                      "Item \"Mipi PA \" is not kept in calibration files; nothing was done.");
        }
        EXPECT_EQ(Ran().size(), onTarget ? 1 : 0);
    }
}

TEST_F(LteCoreTest, StopPartialFailureAndResetAction)
{
    PlugAll();
    Connect("");
    m_items["CLteTpcCaV3"]->m_code = 51;
    m_items["CLteTpcCaV3"]->m_resultMessage = QString::fromUtf8("section missing");
    m_items["CMultiRatSelfCalV2"]->m_action = [this] { m_core->SetStop(true); };
    CLogCapture log;
    Run(ETestOperation::Save, {"RX Path Loss", "TPC", "Self Cal", "ET", "DPD"});
    EXPECT_EQ(ResultCodes(m_recorder.results), (QVector<int>{0, 51, 0, 4, 4}));
    EXPECT_EQ(m_recorder.results[1].m_message, "section missing");
    EXPECT_FALSE(m_recorder.isAllSuccess);
    EXPECT_TRUE(log.Has("[CLteCore]SaveToFileInternal()--item  5"));
    EXPECT_TRUE(log.Has("[CLteCore] action stop() ET"));

    // The reset leaves the stop standing; it drops the data of the newer items.
    CTestCalItem::ClearJournal();
    m_core->TriggerResetAction();
    EXPECT_TRUE(m_core->IsStop());
    EXPECT_TRUE(log.Has("CLteCore::TriggerResetAction()"));
    EXPECT_EQ(CTestCalItem::Journal(), (QStringList{"CMultiRatSelfCal reset", "CMultiRatSelfCalV2 reset",
                                                    "CMultiRatDpdV7 reset", "CMultiRatEtV7 reset"}));
    // Only rebuilding the items re-arms the core.
    m_core->InitAllItems();
    EXPECT_FALSE(m_core->IsStop());
    EXPECT_EQ(m_core->GetItemNameByIndex(10), "Mipi PA ");
    EXPECT_EQ(m_core->GetItemSlotNames().size(), 28);
}

}  // namespace
