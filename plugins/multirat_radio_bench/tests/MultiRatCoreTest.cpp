// The multi-RAT core on the simulated handset: the page list and models by capability, the page
// tests (TADC measurement, TAS setting, car-kit mapping query), the TAS states kept per RAT, the
// MIPI register read back, the TADC transfers, and names outside the core's tables.
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "Controller/CMultiRatCore.h"
#include "QuilSimControl.h"
#include "tests/MultiRatTestModels.h"
#include "testsupport/CConnectedTest.h"

namespace {

// Runs the core against simulated handsets, each described by a profile text, and checks the page
// models, results and messages it hands back. A test connects through Target, takes a page model,
// fills a request into it and passes the text to the core, then reads cells out of the returned
// model. What was sent to the target is checked through the simulator's journal of calls. The core
// is reached through GetInstance every time, so what one call leaves there is what a later call
// draws from: a query comes before its redraw, and a Set call before its transfer.
class MultiRatCoreTest : public CConnectedTest {
protected:
    void SetUp() override
    {
        CConnectedTest::SetUp();
        CMultiRatCore::GetInstance();  // takes the page models in
    }
    // The capability caches are dropped before connecting, because several tests connect to more
    // than one profile in a row and would otherwise see answers kept from the previous one.
    void Target(const std::string& profile)
    {
        ResetCapabilityCaches();
        ConnectWith(profile);
    }
    CMultiRatCore* Core() { return CMultiRatCore::GetInstance(); }
    QJsonObject Model(int page) { return MrParse(Core()->GetDataModel(CMultiRatCore::GetPageName(page))); }
    // Counts over the whole journal, so a test interested in one step has to clear the journal
    // just before it.
    int Calls(const char* function)
    {
        int n = 0;
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            n += e.function == function ? 1 : 0;
        return n;
    }
    // Later entries overwrite earlier ones, so the newest call wins. A function that was not
    // called gives an empty string, and a search in it then fails the expectation.
    std::string LastDetail(const char* function)
    {
        std::string detail;
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            if (e.function == function)
                detail = e.detail;
        return detail;
    }
    // One item transfer, waited for; the first item result.
    SEachItemOperationResult Transfer(void (CMultiRatCore::*start)(QStringList), const QString& item)
    {
        (Core()->*start)({item});
        // The start call only hands the item to the worker, so the result may be read only after
        // the wait. Index 0 is the one item in the list passed.
        Core()->WaitForWorker();
        return Core()->GetItemResult(0);
    }
};

// Profile with all four pages on. Its counts come back in the models: three ADCs, ports MIPI 0 and
// MIPI 1, and states TAS-0 and TAS-1.
const char* const kAllPages =
    "[Capability.MMRF]\nTadc = 3\nMipiPorts = 2\nCmr = 2\nTasRats = GSM, TDSCDMA, LTE, NR\nTasStates = 2\n";

TEST_F(MultiRatCoreTest, ThePageListFollowsTheCapability)
{
    // The empty profile shows the defaults: TADC and the V7 TAS page are there unless switched
    // off, while MIPI and CMR appear only when their key is given.
    const struct {
        const char* profile;
        QStringList pages;
    } cases[] = {
        {kAllPages,
         {"CMultiRatTadcDockWidget", "CMultiRatTasDockWidgetV7", "CMultiRatMipiDockWidget", "CMultiRatCmrDockWidget"}},
        {"[Capability.MMRF]\nTadc = none\nTasV7 = false\nCmr = 1\n", {"CMultiRatTasDockWidget", "CMultiRatCmrDockWidget"}},
        {"", {"CMultiRatTadcDockWidget", "CMultiRatTasDockWidgetV7"}},
        {"[Capability.MMRF]\nTadc = none\nFeatures = none\n", {}},
        // word 148 valid beside word 40: the V7 page
        {"[Capability.MMRF]\nTadc = none\nWord40Rats = GSM\n", {"CMultiRatTasDockWidgetV7"}},
    };
    for (const auto& c : cases) {
        Target(c.profile);
        // The profile is printed on failure, since the cases share this one line.
        EXPECT_EQ(Core()->GetAllSupportPage(), c.pages) << c.profile;
    }
}

TEST_F(MultiRatCoreTest, TheModelsAreFittedToTheTarget)
{
    Target(std::string(kAllPages) + "[MmrfRfTest]\nTadcTemperatures = -40, -10, 0, 25, 45, 60, 85, 125\n");
    const QJsonObject tadc = Model(CMultiRatCore::kPageTadc);
    EXPECT_EQ(GetJsonValueByPathConst(tadc, "cmdIf.response.group1.memberProperty.dimentionCount").toInt(), 3);
    // ADCs are numbered from 0, so with Tadc = 3 the last supported one is adc2 and adc3 is off.
    EXPECT_EQ(GetJsonValueByPathConst(tadc, "cmdIf.response.group2.memberProperty.adc2.defaultSupport").toInt(), 1);
    EXPECT_EQ(GetJsonValueByPathConst(tadc, "cmdIf.response.group2.memberProperty.adc3.defaultSupport").toInt(), 0);
    EXPECT_EQ(GetJsonValueByPathConst(tadc, "cmdIf.response.group2.memberProperty.colFieldCaptionList").toArray().last(),
              "125");
    // The single LTE in the profile becomes two entries, LTE_TDD and LTE_FDD, in the place where
    // LTE stood.
    const QJsonObject tas = Model(CMultiRatCore::kPageTas);
    EXPECT_EQ(GetJsonValueByPathConst(tas, "cmdIf.request.group1.memberProperty.ratType.trait.value").toArray(),
              QJsonArray({"GSM", "TDSCDMA", "LTE_TDD", "LTE_FDD", "NR"}));
    EXPECT_TRUE(tas.value("cmdIf").toObject().value("response").toObject().value("group2").isObject());  // the V7 model
    const QJsonObject mipi = Model(CMultiRatCore::kPageMipi);
    EXPECT_EQ(GetJsonValueByPathConst(mipi, "calDataIf.data.group1.memberProperty.mipiPort.trait.value").toArray(),
              QJsonArray({"MIPI 0", "MIPI 1"}));
    const QJsonObject cmr = Model(CMultiRatCore::kPageCmr);
    // DefaultState heads the list, followed by one entry for each of the two states.
    EXPECT_EQ(GetJsonValueByPathConst(cmr, "cmdIf.request.group1.memberProperty.tasStatus.trait.value").toArray(),
              QJsonArray({"DefaultState", "TAS-0", "TAS-1"}));
}

TEST_F(MultiRatCoreTest, NamesOutsideTheTablesAreRefusedWithoutADeviceCall)
{
    Target(kAllPages);
    // Cleared after connecting, so that the empty journal at the end speaks for the three refused
    // names alone.
    quilsim::ClearJournal();
    // The known test name is "Multi-Rat TADC"; the short form is not matched. A refused name gives
    // the model "{}", whereas a command that fails on the target gives an empty string.
    const CMultiRatCore::SResult test = Core()->RunTest("TADC", "{}");
    EXPECT_EQ(test.code, EQuilAppStatusCode_General_NotExecuted);
    EXPECT_EQ(test.model, "{}");
    EXPECT_FALSE(test.message.isEmpty());
    EXPECT_EQ(Core()->GetDataModel("Nothing"), "{}");
    const SEachItemOperationResult item = Transfer(&CMultiRatCore::UploadFromFlashStart, "MultiRat Nothing");
    EXPECT_EQ(item.m_resultCode, EQuilAppStatusCode_General_NotExecuted);
    EXPECT_TRUE(quilsim::Journal().empty());
}

TEST_F(MultiRatCoreTest, TheTadcMeasurementAveragesTheTargetsSums)
{
    Target(std::string(kAllPages) + "[MmrfRfTest]\nTadcReadings = 1000, 2000, 3000\n");
    const QJsonObject model = Model(CMultiRatCore::kPageTadc);
    // With a count of 10 the sum for the first temperature is 10 x 1000 = 10000, and dividing by
    // the count brings back 1000.
    const CMultiRatCore::SResult r =
        Core()->RunTest("Multi-Rat TADC", ToCompactModelText(MrRequest(model, {{"measureCount", "10"}})));
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    EXPECT_EQ(GetJsonValueByPathConst(MrParse(r.model), "cmdIf.response.group1.memberProperty.adc0.trait.defaultValue"),
              QJsonArray({"1000", "2000", "3000"}));
    // The count travels as two bytes, low byte first: 10 is 0x000A and is sent as 0a 00.
    EXPECT_NE(LastDetail("QuilCore_MMRF_TadcMeasure").find("req=0a00"), std::string::npos);

    // A count of 0 reaches the target as it is; nothing is divided and the message says why.
    const CMultiRatCore::SResult zero =
        Core()->RunTest("Multi-Rat TADC", ToCompactModelText(MrRequest(model, {{"measureCount", "0"}})));
    EXPECT_EQ(zero.code, 0);
    EXPECT_TRUE(zero.message.contains("count was 0"));
    EXPECT_EQ(GetJsonValueByPathConst(MrParse(zero.model), "cmdIf.response.group1.memberProperty.adc0.trait.defaultValue"),
              QJsonArray({"0", "0", "0"}));

    // From here the call itself fails, which must show as a command failure with no model, unlike
    // the zero count above, which succeeds with zeros.
    InjectFaults("QuilCore_MMRF_TadcMeasure=3");
    const CMultiRatCore::SResult failed =
        Core()->RunTest("Multi-Rat TADC", ToCompactModelText(MrRequest(model, {{"measureCount", "10"}})));
    EXPECT_EQ(failed.code, EQuilAppStatusCode_General_CommandFailed);
    EXPECT_EQ(failed.model, "");
    EXPECT_TRUE(failed.message.startsWith("QUIL_RESULT = "));
}

TEST_F(MultiRatCoreTest, ATasSettingIsKeptPerRatAndReadBack)
{
    for (const bool v7 : {true, false}) {
        Target(std::string("[Capability.MMRF]\nTasRats = GSM, WCDMA, LTE\nTasStates = 3\nTasV7 = ") +
               (v7 ? "true" : "false") + "\n[MmrfRfTest]\nTasBands = GSM:1, GSM:3, WCDMA:1\n");
        const QJsonObject model = Model(CMultiRatCore::kPageTas);
        // The V7 request carries separate transmit and receive states and a force choice; the
        // older one has a single state for the RAT.
        const QJsonObject request =
            v7 ? MrRequest(model, {{"forceTas", "Force TAS"}, {"ratType", "GSM"}, {"txTasStatus", "TAS-2"}, {"rxTasStatus", "TAS-1"}})
               : MrRequest(model, {{"ratType", "GSM"}, {"tasStatus", "TAS-2"}});
        const CMultiRatCore::SResult set = Core()->RunTest("Tas", ToCompactModelText(request));
        ASSERT_EQ(set.code, 0) << set.message.toStdString();
        // Setting a state returns no model. The new state becomes visible only through the query
        // that follows.
        EXPECT_EQ(set.model, "");
        ASSERT_EQ(Core()->RunQueryUtasInfo().code, 0);
        // GSM, WCDMA, LTE_TDD and LTE_FDD, one query each
        EXPECT_EQ(Calls(v7 ? "QuilCore_MMRF_GetTasStateV7" : "QuilCore_MMRF_GetTasState"), 4);
        // Draws from the states the query kept; the request only selects the RAT.
        const std::string gsm = Core()->GetUtasState(ToCompactModelText(request));
        EXPECT_EQ(MrInstances(gsm, "group1"), QJsonArray({"0", "1"}));
        // GSM has two bands in the profile, 1 and 3, so row 1 is the second of them, band 3, shown
        // as DCS1800.
        EXPECT_EQ(MrCell(gsm, "group1", "band", "1"), "DCS1800");
        if (v7) {
            EXPECT_EQ(GetJsonValueByPathConst(MrParse(gsm), "cmdIf.response.group2.memberProperty.currentTxState.trait.defaultValue")
                          .toString(),
                      "TAS-2");
        } else {
            EXPECT_EQ(MrCell(gsm, "group1", "defaultState", "0"), "TAS-2");
            // The toggle list holds the states other than the default: of the three states, TAS-2
            // is the default and TAS-0 and TAS-1 remain.
            EXPECT_EQ(MrCell(gsm, "group1", "toggleList", "0"), "TAS-0 / TAS-1");
        }
        // A RAT without bands, and one the query never read, show an empty table.
        const std::string lte = Core()->GetUtasState(
            ToCompactModelText(MrRequest(model, {{"ratType", "NR"}, {"forceTas", "Default"}})));
        EXPECT_EQ(MrInstances(lte, "group1"), QJsonArray());
    }
}

TEST_F(MultiRatCoreTest, AStateQueryFailingOnTheThirdRatKeepsTheFirstTwo)
{
    Target("[Capability.MMRF]\nTasRats = GSM, TDSCDMA, WCDMA\n[MmrfRfTest]\nTasBands = GSM:1, TDSCDMA:2, WCDMA:1\n");
    // The fault hits the third call, which is WCDMA in the order of TasRats, after GSM and TDSCDMA
    // have been read.
    InjectFaults("QuilCore_MMRF_GetTasStateV7=3@3");
    const CMultiRatCore::SResult r = Core()->RunQueryUtasInfo();
    EXPECT_EQ(r.code, EQuilAppStatusCode_General_CommandFailed);
    const QJsonObject model = Model(CMultiRatCore::kPageTas);
    // Counts the table rows kept for one RAT. The profile gives each of the three RATs one band,
    // so 0 can only mean that its state was not stored.
    const auto bands = [&](const char* rat) {
        return MrInstances(Core()->GetUtasState(ToCompactModelText(MrRequest(model, {{"ratType", rat}}))), "group1").size();
    };
    EXPECT_EQ(bands("GSM"), 1);
    EXPECT_EQ(bands("TDSCDMA"), 1);
    EXPECT_EQ(bands("WCDMA"), 0);
}

TEST_F(MultiRatCoreTest, TheCarKitReportIsKeptAndRedrawnForAnotherRatWithoutACall)
{
    // Both report versions must give the same cells; only the function called on the target
    // differs.
    for (const char* cmr : {"1", "2"}) {
        Target(std::string("[Capability.MMRF]\nCmr = ") + cmr +
               "\nTasRats = GSM, TDSCDMA, LTE\n[MmrfRfTest]\nCarKitNames = MAIN, DIV, AUX\n"
               "CmrEntries = GSM:2:0:1:2, TDSCDMA:7:1:0:2, LTE_FDD:3:2:0:1:301\n");
        const QJsonObject model = Model(CMultiRatCore::kPageCmr);
        const CMultiRatCore::SResult r = Core()->RunTest(
            "Cmr", ToCompactModelText(MrRequest(model, {{"ratType", "GSM"}, {"tasStatus", "DefaultState"}})));
        ASSERT_EQ(r.code, 0) << r.message.toStdString();
        EXPECT_EQ(MrCell(r.model, "group1", "band", "0"), "GSM900");
        // The last number of the GSM entry, 2, indexes the car-kit names from 0: MAIN, DIV, AUX.
        // The cell shows the name with its index.
        EXPECT_EQ(MrCell(r.model, "group2", "drx", "0"), "AUX(2)");
        EXPECT_NE(LastDetail(cmr[0] == '2' ? "QuilCore_MMRF_QueryCarKitMappingV7" : "QuilCore_MMRF_QueryCarKitMapping")
                      .find("req=010100"),
                  std::string::npos);
        // Cleared after the query, so the empty journal below proves that both other RATs were
        // drawn from the report already held.
        quilsim::ClearJournal();
        const std::string tds =
            Core()->GetCmrResultForRat(ToCompactModelText(MrRequest(model, {{"ratType", "TDSCDMA"}})));
        EXPECT_EQ(MrCell(tds, "group1", "band", "0"), "2300-2400MHz(e)");
        const std::string lte =
            Core()->GetCmrResultForRat(ToCompactModelText(MrRequest(model, {{"ratType", "LTE_FDD"}})));
        // The route cell is the fifth number of the LTE_FDD entry, 301.
        EXPECT_EQ(MrCell(lte, "group1", "route", "0"), "301");
        EXPECT_TRUE(quilsim::Journal().empty());
    }
}

TEST_F(MultiRatCoreTest, AMipiRegisterWrittenIsReadBackByAFreshTarget)
{
    // The written register has to survive the disconnect and the simulator reset, so the state
    // folder is set before the first connection and again after the reset, before the next one.
    UseStateFolder();
    Target(kAllPages);
    const QJsonObject model = Model(CMultiRatCore::kPageMipi);
    const std::string write = ToCompactModelText(MrRequest(
        model, {{"mipiPort", "MIPI 1"}, {"rwType", "EXTRW_1BYTE"}, {"mipiUsid", "15"}, {"mipiAddr", "28"},
                {"mipiData", "171"}, {"mipiData2", "0"}}));
    // Only places the request in the core; the download that follows sends it to the target.
    ASSERT_TRUE(Core()->SetMipiCalibrationData(write));
    EXPECT_EQ(Transfer(&CMultiRatCore::DownloadToFlashStart, "MultiRat Mipi").m_resultCode, 0);
    // The label's number is not the port sent: MIPI 1 goes out as port=4, and the read below must
    // turn it back into MIPI 1.
    EXPECT_NE(LastDetail("QuilCore_MMRF_MipiWrite").find("port=4"), std::string::npos);

    Disconnect();
    quilsim::Reset();
    UseStateFolder();
    Target(kAllPages);
    // Same register, but with data 0 in the request, so the 171 found afterwards must come from
    // the target and not from the page text.
    const std::string read = ToCompactModelText(MrRequest(
        model, {{"mipiPort", "MIPI 1"}, {"rwType", "EXTRW_1BYTE"}, {"mipiUsid", "15"}, {"mipiAddr", "28"},
                {"mipiData", "0"}, {"mipiData2", "0"}}));
    ASSERT_TRUE(Core()->SetMipiCalibrationData(read));
    ASSERT_EQ(Transfer(&CMultiRatCore::UploadFromFlashStart, "MultiRat Mipi").m_resultCode, 0);
    const QJsonObject back = MrParse(Core()->GetMipiCalibrationData(read));
    EXPECT_EQ(GetJsonValueByPathConst(back, "calDataIf.data.group1.memberProperty.mipiData.trait.defaultValue").toString(),
              "171");
    EXPECT_EQ(GetJsonValueByPathConst(back, "calDataIf.data.group1.memberProperty.mipiPort.trait.defaultValue").toString(),
              "MIPI 1");

    // A USID beyond the record's 8 bits is refused and nothing reaches the target.
    quilsim::ClearJournal();
    // 271 is 256 + 15, so cut to 8 bits it would become 15, the valid USID used above, and the
    // write would go to that device unnoticed.
    EXPECT_FALSE(Core()->SetMipiCalibrationData(ToCompactModelText(MrRequest(model, {{"mipiUsid", "271"}}))));
    // The refused request is not replaced by the earlier valid one: the transfer reports the bad
    // parameter and names the USID.
    const SEachItemOperationResult refused = Transfer(&CMultiRatCore::DownloadToFlashStart, "MultiRat Mipi");
    EXPECT_EQ(refused.m_resultCode, EQuilAppStatusCode_General_InvalidParameter);
    EXPECT_TRUE(refused.m_message.contains("USID"));
    EXPECT_EQ(Calls("QuilCore_MMRF_MipiWrite"), 0);
}

TEST_F(MultiRatCoreTest, TheTadcTableMovesBetweenTargetFileAndPage)
{
    Target(kAllPages);
    QJsonObject model = Model(CMultiRatCore::kPageTadc);
    // Written before any read or import: refused.
    EXPECT_EQ(Transfer(&CMultiRatCore::DownloadToFlashStart, "MultiRat Tadc").m_resultCode,
              EQuilAppStatusCode_General_NotExecuted);
    {
        // Qt's JSON objects are values, so the group is taken out as a copy, changed, and then put
        // back into the model.
        QJsonObject group = GetJsonValueByPathConst(model, "cmdIf.response.group2").toObject();
        // One full row of eight temperatures and one row with a single value, to show how a short
        // row is filled.
        group.insert("memberValue", QJsonObject{{"adc0", QJsonArray{"1", "2", "3", "4", "5", "6", "7", "8"}},
                                                {"adc2", QJsonArray{"65535"}}});
        ModifyJsonValueByPath(model, "cmdIf.response.group2", group);
    }
    const std::string page = ToCompactModelText(model);
    Core()->SetTadcCalibrationData(page);
    const auto file = OpenIni("tadc.ini");
    // The worker uses the raw file pointer, so the file object has to stay alive until
    // WaitForWorker returns.
    Core()->SaveToFileStart(file.get(), {"MultiRat Tadc", "MultiRat Mipi"});
    Core()->WaitForWorker();
    EXPECT_EQ(Core()->GetItemResult(0).m_resultCode, 0);
    EXPECT_EQ(Core()->GetItemResult(1).m_resultCode, 0);  // the MIPI register has no file form
    ASSERT_TRUE(file->SaveFile());
    const auto loaded = OpenIni("tadc.ini", QByteArray());
    // adc2 is stored under RFIC2, and its single value is followed by seven zeros to make up the
    // eight temperatures.
    EXPECT_EQ(loaded->ReadString("Multi-RAT Temperature Sensor", "RFIC2", ""), "65535,0,0,0,0,0,0,0");
    Core()->LoadFromFileStart(loaded.get(), {"MultiRat Tadc"});
    Core()->WaitForWorker();
    EXPECT_EQ(Core()->GetItemResult(0).m_resultCode, 0);
    EXPECT_EQ(Transfer(&CMultiRatCore::DownloadToFlashStart, "MultiRat Tadc").m_resultCode, 0);
    // Puts a fresh model's table over the imported one, so that the values checked below have to
    // come from the target through the upload.
    Core()->SetTadcCalibrationData(ToCompactModelText(Model(CMultiRatCore::kPageTadc)));
    EXPECT_EQ(Transfer(&CMultiRatCore::UploadFromFlashStart, "MultiRat Tadc").m_resultCode, 0);
    const QJsonObject back = MrParse(Core()->GetTadcCalibrationData(ToCompactModelText(Model(CMultiRatCore::kPageTadc))));
    // Index 7 is the last of the eight temperatures, so the whole row has made the trip.
    EXPECT_EQ(GetJsonValueByPathConst(back, "cmdIf.response.group2.memberProperty.adc0.trait.defaultValue").toArray().at(7),
              "8");
    // The MIPI item can be transferred by name, as the save above shows, yet it is not listed here
    // even though this profile has the MIPI page.
    EXPECT_EQ(Core()->GetAllSupportItem(), QStringList({"MultiRat Tadc"}));
    EXPECT_EQ(Core()->GetSupportItemFromFile(loaded.get()), QStringList({"MultiRat Tadc"}));
}

}  // namespace
