// The checks of a selection against the tester and the AP database, the decision on rounds of
// their own for the temperature ADC and the AFC, and the cutting of a selection into rounds per
// connection with the rest kept for later rounds.
#include <QSignalSpy>

#include "testsupport/CalFlowFixture.h"
#include "testsupport/CLogCapture.h"

namespace {

class CalRoundSelectionTest : public CCalFlowTestBase {
protected:
    SCalTestInfoFromUI Selection(const QVector<SEachRootInfoFromUI>& cal, const QVector<SEachRootInfoFromUI>& test = {})
    {
        SCalTestInfoFromUI info;
        info.m_calRoots = cal;
        info.m_testRoots = test;
        info.m_tester = "QSIM Radio Tester 1";
        info.m_spareText = "spare";
        info.m_isTesterReset = true;
        info.m_isTwoPort = true;
        info.m_spareFlag = true;
        info.m_isStopWhenFailed = true;
        info.m_fileInfo.m_resultFileName = "SN7";
        return info;
    }
};

}  // namespace

TEST_F(CalRoundSelectionTest, FirstImageJoinsTheMd1RoundAndTheSecondWaits)
{
    SetConnection(ECalLibCategory_Lte, ERootConnectionType_MD1);
    SetConnection(ECalLibCategory_Tdscdma, ERootConnectionType_MD1SW1);
    SetConnection(ECalLibCategory_Wcdma, ERootConnectionType_MD1SW2);
    const SCalTestInfoFromUI info =
        Selection({CalRoot("LTE", "FHC", {"TPC"}), CalRoot("TDSCDMA", "FHC", {"TPC"}), CalRoot("WCDMA", "FHC", {"TPC"})},
                  {CalRoot("WCDMA", "List Mode", {"TX"}), CalRoot("LTE", "List Mode", {"TX"})});

    CLogCapture log;
    const SCalTestInfoFromUI round = m_ctrl->ExtractThisRoundItems(info, ERootConnectionType_MD1);
    EXPECT_EQ(RootNames(round.m_calRoots), QStringList({"LTE", "TDSCDMA"}));
    EXPECT_EQ(RootNames(round.m_testRoots), QStringList{"LTE"});
    EXPECT_EQ(RootNames(m_ctrl->GetPendingSelection().m_calRoots), QStringList{"WCDMA"});
    EXPECT_EQ(RootNames(m_ctrl->GetPendingSelection().m_testRoots), QStringList{"WCDMA"});
    EXPECT_TRUE(log.Has("    Add cal item -> LTE"));
    EXPECT_TRUE(log.Has("    Next -> WCDMA"));
    EXPECT_TRUE(log.Has("    Add test item -> LTE"));
    // The round carries the run's settings except the stop switch, which the flow reads itself.
    EXPECT_EQ(round.m_tester, "QSIM Radio Tester 1");
    EXPECT_EQ(round.m_spareText, "spare");
    EXPECT_TRUE(round.m_isTesterReset);
    EXPECT_TRUE(round.m_isTwoPort);
    EXPECT_TRUE(round.m_spareFlag);
    EXPECT_FALSE(round.m_isStopWhenFailed);
    EXPECT_EQ(round.m_fileInfo.m_resultFileName, "SN7");

    // Without anything for the first image the second one joins.
    const SCalTestInfoFromUI noSw1 =
        Selection({CalRoot("LTE", "FHC", {"TPC"}), CalRoot("WCDMA", "FHC", {"TPC"})});
    EXPECT_EQ(RootNames(m_ctrl->ExtractThisRoundItems(noSw1, ERootConnectionType_MD1).m_calRoots),
              QStringList({"LTE", "WCDMA"}));
    EXPECT_TRUE(m_ctrl->GetPendingSelection().m_calRoots.isEmpty());

    // A round of one image takes nothing of another connection.
    const SCalTestInfoFromUI sw2 = m_ctrl->ExtractThisRoundItems(info, ERootConnectionType_MD1SW2);
    EXPECT_EQ(RootNames(sw2.m_calRoots), QStringList{"WCDMA"});
    EXPECT_EQ(RootNames(sw2.m_testRoots), QStringList{"WCDMA"});
    EXPECT_EQ(RootNames(m_ctrl->GetPendingSelection().m_calRoots), QStringList({"LTE", "TDSCDMA"}));
    // The pending selection keeps its other fields.
    EXPECT_EQ(m_ctrl->GetPendingSelection().m_fileInfo.m_resultFileName, "");
}

TEST_F(CalRoundSelectionTest, CrystalItemsGoToTheRoundOfTheirRat)
{
    SetConnection(ECalLibCategory_Gsm, ERootConnectionType_MD1);
    SetConnection(ECalLibCategory_Wcdma, ERootConnectionType_MD1SW2);
    const SEachRootInfoFromUI xtal = CalRoot("X-tal item", "", {"AFC", "Co-VLM", "Temperature ADC"},
                                             {CalOption("AFC", "GSM", "Crystal"), CalOption("AFC", "WCDMA")});
    const SCalTestInfoFromUI info = Selection({xtal}, {CalRoot("X-tal item", "", {"AFC"})});

    CLogCapture log;
    const SCalTestInfoFromUI sw2 = m_ctrl->ExtractThisRoundItems(info, ERootConnectionType_MD1SW2);
    ASSERT_EQ(sw2.m_calRoots.size(), 1);
    EXPECT_EQ(ItemNames(sw2.m_calRoots.at(0)), QStringList({"AFC", "Co-VLM"}));
    EXPECT_EQ(OptionNames(sw2.m_calRoots.at(0)), QStringList{"WCDMA"});
    const SCalTestInfoFromUI& pending = m_ctrl->GetPendingSelection();
    ASSERT_EQ(pending.m_calRoots.size(), 1);
    EXPECT_EQ(ItemNames(pending.m_calRoots.at(0)), QStringList{"AFC"});
    EXPECT_EQ(OptionNames(pending.m_calRoots.at(0)), QStringList{"GSM"});
    EXPECT_EQ(pending.m_calRoots.at(0).m_checkedOptions.at(0).m_setting, "Crystal");
    // A crystal test root always waits.
    EXPECT_TRUE(sw2.m_testRoots.isEmpty());
    EXPECT_EQ(RootNames(pending.m_testRoots), QStringList{"X-tal item"});
    EXPECT_TRUE(log.Has("    Extract xtal item -> X-tal item"));
    EXPECT_TRUE(log.Has("        Add Xtal item -> AFC WCDMA"));
    EXPECT_TRUE(log.Has("        Next round for Xtal item -> AFC GSM"));
    EXPECT_TRUE(log.Has("        Add Xtal item -> Co-VLM"));

    // Co-VLM cannot run on the C2K modem; a round without any item of the root leaves it out.
    const SCalTestInfoFromUI md3 =
        m_ctrl->ExtractThisRoundItems(Selection({CalRoot("X-tal item", "", {"Co-VLM"})}), ERootConnectionType_MD3);
    EXPECT_TRUE(md3.m_calRoots.isEmpty());
    ASSERT_EQ(m_ctrl->GetPendingSelection().m_calRoots.size(), 1);
    EXPECT_EQ(ItemNames(m_ctrl->GetPendingSelection().m_calRoots.at(0)), QStringList{"Co-VLM"});
    EXPECT_TRUE(log.Has("        Next -> Co-VLM"));
}

TEST_F(CalRoundSelectionTest, UnknownRootsWaitForeverAndNeverFail)
{
    const SCalTestInfoFromUI info = Selection({CalRoot("Bogus", "", {"X"})}, {CalRoot("Bogus test", "", {"Y"})});
    for (int type = ERootConnectionType_MD1; type <= ERootConnectionType_MD3; ++type) {
        const SCalTestInfoFromUI round = m_ctrl->ExtractThisRoundItems(info, static_cast<ERootConnectionType>(type));
        EXPECT_TRUE(round.m_calRoots.isEmpty()) << type;
        EXPECT_TRUE(round.m_testRoots.isEmpty()) << type;
        EXPECT_EQ(RootNames(m_ctrl->GetPendingSelection().m_calRoots), QStringList{"Bogus"});
        EXPECT_EQ(RootNames(m_ctrl->GetPendingSelection().m_testRoots), QStringList{"Bogus test"});
    }
}

TEST_F(CalRoundSelectionTest, TemperatureAdcAndAfcRunAloneOnlyForASingleAfcRat)
{
    const SEachRootInfoFromUI common = CalRoot("Multi-RAT Common item", "", {"Temperature ADC"});
    const struct {
        const char* what;
        QVector<SEachRootInfoFromUI> roots;
        bool afc;
        bool tadc;
    } cases[] = {
        {"one AFC option and the ADC", {common, CalRoot("X-tal item", "", {"AFC"}, {CalOption("AFC", "LTE")})}, true,
         true},
        {"one AFC option alone", {CalRoot("X-tal item", "", {"AFC"}, {CalOption("AFC", "LTE")})}, true, false},
        {"two AFC options",
         {common, CalRoot("X-tal item", "", {"AFC"}, {CalOption("AFC", "LTE"), CalOption("AFC", "GSM")})}, false,
         false},
        {"an option of another item", {common, CalRoot("X-tal item", "", {"AFC"}, {CalOption("Co-VLM", "LTE")})},
         false, false},
        {"AFC option without the AFC item", {common, CalRoot("X-tal item", "", {"Co-VLM"}, {CalOption("AFC", "LTE")})},
         false, false},
        {"the ADC alone", {common}, false, false},
    };
    for (const auto& c : cases) {
        bool afc = !c.afc;
        bool tadc = !c.tadc;
        m_ctrl->CheckIndependentRuns(Selection(c.roots), afc, tadc);
        EXPECT_EQ(afc, c.afc) << c.what;
        EXPECT_EQ(tadc, c.tadc) << c.what;
    }
}

TEST_F(CalRoundSelectionTest, TesterMustServeEveryChosenRat)
{
    ConnectWith("[Testers]\nTester0 = Bench Box\nTester0Rats = GSM, LTE\nTester16 = Manual bench\n"
                "[Capability.LTE]\nFeatures = Offset68\n");
    m_ctrl->GetInfo();  // the offer says whether Co-VLM needs the AP database
    ASSERT_TRUE(m_ctrl->GetLastInfo().m_isCoVlmApDbNeeded);

    SCalTestInfoFromUI coVlmGsm = Selection({CalRoot("X-tal item", "", {})});
    coVlmGsm.m_calRoots[0].m_checkedItems << CalItem("Co-VLM", "GSM");
    SCalTestInfoFromUI coVlmLte = Selection({CalRoot("X-tal item", "", {})});
    coVlmLte.m_calRoots[0].m_checkedItems << CalItem("Co-VLM", "LTE");
    SCalTestInfoFromUI coVlmWithDb = coVlmGsm;
    coVlmWithDb.m_fileInfo.m_apDbFilePath = "ap.db";

    const struct {
        const char* what;
        QString tester;
        SCalTestInfoFromUI info;
        const char* status;  // null: passes
    } cases[] = {
        {"supported RATs", "Bench Box",
         Selection({CalRoot("GSM", "FHC", {"Path Loss"}), CalRoot("Multi-RAT Common item", "", {"Temperature ADC"})},
                   {CalRoot("LTE", "List Mode", {"TX"})}),
         nullptr},
        {"calibration root", "Bench Box", Selection({CalRoot("WCDMA", "FHC", {"TPC"})}),
         "E:Check: current instrument does not support WCDMA"},
        {"test root", "Bench Box", Selection({}, {CalRoot("TDSCDMA", "List Mode", {"TX"})}),
         "E:Failed: current instrument does not support TDSCDMA"},
        {"AFC option", "Bench Box",
         Selection({CalRoot("X-tal item", "", {"AFC"}, {CalOption("AFC", "C2K")})}),
         "E:Check: current instrument does not support C2K"},
        {"tester 16 serves everything", "Manual bench", Selection({CalRoot("WCDMA", "FHC", {"TPC"})}), nullptr},
        {"a RAT the tester query does not know", "Bench Box", Selection({CalRoot("NR", "FHC", {"TPC"})}), nullptr},
        {"Co-VLM over GSM without the AP database", "Bench Box", coVlmGsm,
         "E:Check: It need to config AP DB file path for Co-VLM item. "},
        {"Co-VLM over LTE", "Bench Box", coVlmLte, nullptr},
        {"Co-VLM over GSM with the AP database", "Bench Box", coVlmWithDb, nullptr},
    };
    for (const auto& c : cases) {
        SCalTestInfoFromUI info = c.info;
        info.m_tester = c.tester;
        QSignalSpy status(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate);
        EXPECT_EQ(m_ctrl->CheckSelectionSupport(info), c.status == nullptr) << c.what;
        EXPECT_EQ(StatusLines(status), c.status ? QStringList{c.status} : QStringList()) << c.what;
    }
}
