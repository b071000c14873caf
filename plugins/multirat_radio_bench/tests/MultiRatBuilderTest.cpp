// The MM Radio Bench's decoders and encoders: the capability words, the car-kit mapping rows of
// both report generations, the TAS state texts, the MIPI register fields, the TADC models and the
// records the command builder fills, each with the worked examples and the bounds on what the
// target reports.
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Controller/CMmrfBenchCapability.h"
#include "Controller/CMultiRatCore.h"
#include "Controller/CMultiRatCoreCmdBuilder.h"
#include "Controller/CMultiRatDataModelCapUpdater.h"
#include "Controller/CMultiRatDataModelResponseBuilder.h"
#include "Controller/MultiRatTexts.h"
#include "tests/MultiRatTestModels.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CalPageValues.h"
#include "testsupport/QtPrinters.h"

namespace {

// Gives each test a simulated target and fresh builders. Tests that depend on capabilities call
// Target first, since the models and records they check follow what the target offers.
class MultiRatBuilderTest : public CConnectedTest {
protected:
    void SetUp() override
    {
        CConnectedTest::SetUp();
        CMultiRatCore::GetInstance();  // takes the page models in
    }
    // A target whose [Capability.MMRF] section is `section`.
    void Target(const std::string& section)
    {
        // Capability answers are cached, so those of an earlier target have to go before the new
        // one is connected.
        ResetCapabilityCaches();
        ConnectWith("[Capability.MMRF]\n" + section);
    }

    CMultiRatDataModelResponseBuilder m_builder;
    CMultiRatCoreCmdBuilder m_cmd;
};

// ---------------------------------------------------------------------------------------------
// Capability words

struct SCapabilityCase {
    // A word's offset and its four bytes, lowest byte first: "148: 15 00 06 00" is the word
    // 0x00060015.
    const char* bytes;
    int mipiPorts;  // -1: not valid
    bool cmrSupported;
    bool cmrV2;
    unsigned tasRatsV7;  // RAT bits of word 148
    int tasV7States;
};

// Runs the fixture once for each row of the table below.
class CapabilityWordTest : public MultiRatBuilderTest, public ::testing::WithParamInterface<SCapabilityCase> {};

TEST_P(CapabilityWordTest, ReadsTheWordsAsThePluginDoes)
{
    const SCapabilityCase& c = GetParam();
    Target(std::string("Features = none\nBytes = ") + c.bytes + "\n");
    CMmrfBenchCapability cap;
    // Starts at a value no case expects, so a query that left the count untouched would show. An
    // invalid word has to set it to 0.
    unsigned char ports = 99;
    EXPECT_EQ(cap.GetMipiPortCount(&ports), c.mipiPorts >= 0);
    EXPECT_EQ(ports, c.mipiPorts < 0 ? 0 : c.mipiPorts);
    EXPECT_EQ(cap.IsCmrSupported(), c.cmrSupported);
    EXPECT_EQ(cap.IsCmrVersion2(), c.cmrV2);
    unsigned rats = 0;
    // Collects the answers for RATs 0 to 6 into one mask: yes for 0 and 2 gives 1 + 4 = 0x05. The
    // query takes the RAT by pointer, hence the address of the loop variable.
    for (int r = 0; r < 7; ++r)
        rats |= cap.IsRatInWord148(&r) ? 1u << r : 0u;
    EXPECT_EQ(rats, c.tasRatsV7);
    EXPECT_EQ(cap.GetTasV7StateCount(), c.tasV7States);
}

std::vector<CapabilityWordTest::ParamType> WordsOfCapabilityWordTest()
{
    // Each row sets one word. 0D and 0C differ only in bit 0, and without that bit there is no
    // port count. 09 and 05 both report the mapping as supported, but only 09 as version 2.
    return {
        SCapabilityCase{"116: 0D 00 00 00", 3, false, false, 0, 0},
        SCapabilityCase{"116: 0C 00 00 00", -1, false, false, 0, 0},
        SCapabilityCase{"120: 09 00 00 00", -1, true, true, 0, 0},
        SCapabilityCase{"120: 05 00 00 00", -1, true, false, 0, 0},
        // bits 0, 2, 4, 17, 18: valid, GSM and C2K, three states
        SCapabilityCase{"148: 15 00 06 00", -1, false, false, 0x05, 3}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Words, CapabilityWordTest,
    ::testing::ValuesIn(WordsOfCapabilityWordTest()));

TEST_F(MultiRatBuilderTest, AFailedCapabilityQueryAnswersNothing)
{
    // The target offers four ports and the mapping report, so the empty answers below come from
    // the failing query alone.
    Target("MipiPorts = 4\nCmr = 2\n");
    InjectFaults("QUIL_MMRf_GetRfCapability_r=3");
    // Without this second reset an answer cached earlier could hide the fault.
    ResetCapabilityCaches();
    CMmrfBenchCapability cap;
    unsigned char ports = 7;
    EXPECT_FALSE(cap.GetMipiPortCount(&ports));
    EXPECT_EQ(ports, 0);
    EXPECT_FALSE(cap.IsCmrSupported());
}

TEST_F(MultiRatBuilderTest, TheTemperaturePointsAreZeroWhenTheReadFails)
{
    Target("");
    CMmrfBenchCapability cap;
    std::int16_t points[8];
    cap.GetTadcTemperaturePoints(points);
    // The first read fills the array with real points. The failing read that follows therefore has
    // to overwrite them with zeros, not merely leave the array alone.
    EXPECT_EQ(points[0], -20);
    EXPECT_EQ(points[7], 95);
    InjectFaults("QuilCore_MMRF_GetTadcData=3");
    cap.GetTadcTemperaturePoints(points);
    for (std::int16_t p : points)
        EXPECT_EQ(p, 0);
}

// ---------------------------------------------------------------------------------------------
// Car-kit mapping report

std::unique_ptr<MMRfTestCmdQueryCarKitMappingInfoCnfV7> Report(std::initializer_list<const char*> names)
{
    auto r = std::make_unique<MMRfTestCmdQueryCarKitMappingInfoCnfV7>();
    // Zeroes the whole record, so a test sets just the fields it is about and all counts start at
    // 0.
    std::memset(r.get(), 0, sizeof(*r));
    int i = 0;
    for (const char* name : names) {
        // An entry's value is its position: Report({"MAIN", "DIV"}) names value 0 MAIN and value 1
        // DIV.
        r->base.carKitNames[i].value = static_cast<std::uint8_t>(i);
        std::strncpy(r->base.carKitNames[i].name, name, MMRF_CARKIT_NAME_SIZE);
        ++i;
    }
    r->base.carKitNameCount = static_cast<std::uint32_t>(i);
    return r;
}

// The page's model from its resource with the RAT chosen and the default TAS state.
QJsonObject CmrRequest(const char* rat)
{
    return MrRequest(MrResource("Cmr.json"), {{"ratType", rat}, {"tasStatus", "DefaultState"}});
}

TEST_F(MultiRatBuilderTest, AGsmReportGivesOneRowPerBandInBothTables)
{
    auto r = Report({"MAIN", "DIV", "AUX"});
    r->base.gsmCount = 1;
    r->base.gsm[0] = {2, 1, 2, 0};  // band index 2, PRX 1, DRX 2, TX 0
    // The older report is the base part of the V7 one, so both builders get the same GSM data and
    // have to give the same cells.
    for (const std::string& text : {m_builder.GetQueryCmrResult(CmrRequest("GSM"), r->base),
                                    m_builder.GetQueryCmrResultV7(CmrRequest("GSM"), *r)}) {
        EXPECT_EQ(MrInstances(text, "group1"), QJsonArray({"0"}));
        EXPECT_EQ(MrInstances(text, "group2"), QJsonArray({"0"}));
        EXPECT_EQ(MrCell(text, "group1", "band", "0"), "GSM900");
        EXPECT_EQ(MrCell(text, "group2", "band", "0"), "GSM900");
        // A GSM entry carries no route, so the column shows "N/A" in both tables.
        EXPECT_EQ(MrCell(text, "group1", "route", "0"), "N/A");
        EXPECT_EQ(MrCell(text, "group2", "route", "0"), "N/A");
        // A path is shown as its name followed by its value in brackets: TX value 0 is the first
        // name, MAIN.
        EXPECT_EQ(MrCell(text, "group1", "txPath", "0"), "MAIN(0)");
        EXPECT_EQ(MrCell(text, "group2", "prx", "0"), "DIV(1)");
        EXPECT_EQ(MrCell(text, "group2", "drx", "0"), "AUX(2)");
    }
}

TEST_F(MultiRatBuilderTest, TdscdmaBandsAreNamedFromTheirOwnPartOfTheTable)
{
    auto r = Report({"MAIN"});
    r->base.tdscdmaCount = 2;
    // Indexes 0 and 7 are looked up among the TDSCDMA bands. In the GSM test above index 2 means
    // GSM900, so the RAT decides which names an index selects.
    r->base.tdscdma[0] = {0, 0, 0, 0};
    r->base.tdscdma[1] = {7, 0, 0, 0};
    const std::string text = m_builder.GetQueryCmrResult(CmrRequest("TDSCDMA"), r->base);
    EXPECT_EQ(MrCell(text, "group1", "band", "0"), "1900-1920MHz(a)");
    EXPECT_EQ(MrCell(text, "group1", "band", "1"), "2300-2400MHz(e)");
}

TEST_F(MultiRatBuilderTest, LteAndNrRowsCarryRouteAndBandNumbers)
{
    auto r = Report({"MAIN", "DIV"});
    r->base.lteTxCount = 2;
    // The entries start with route, band and path value: {30, 3, 1, 0} becomes route "30", "Band
    // 3" and path "DIV(1)".
    r->base.lteTx[0] = {10, 1, 0, 0};
    r->base.lteTx[1] = {30, 3, 1, 0};
    const std::string lte = m_builder.GetQueryCmrResult(CmrRequest("LTE_FDD"), r->base);
    EXPECT_EQ(MrInstances(lte, "group1"), QJsonArray({"0", "1"}));
    // TX and RX entries have separate counts. With no RX entry the second table is empty while the
    // first has two rows.
    EXPECT_EQ(MrInstances(lte, "group2"), QJsonArray());
    EXPECT_EQ(MrCell(lte, "group1", "band", "1"), "Band 3");
    EXPECT_EQ(MrCell(lte, "group1", "route", "1"), "30");
    EXPECT_EQ(MrCell(lte, "group1", "txPath", "1"), "DIV(1)");

    r->nrRxCount = 1;
    r->nrRx[0] = {780, 78, 1, 3};  // value 3 has no name
    const std::string nr = m_builder.GetQueryCmrResultV7(CmrRequest("NR"), *r);
    EXPECT_EQ(MrInstances(nr, "group1"), QJsonArray());
    EXPECT_EQ(MrCell(nr, "group2", "band", "0"), "Band 78");
    EXPECT_EQ(MrCell(nr, "group2", "route", "0"), "780");
    // A value without a name still shows its number, here with nothing before the bracket.
    EXPECT_EQ(MrCell(nr, "group2", "drx", "0"), "(3)");
    // The first report generation has no NR: the model comes back as it went.
    const QJsonObject request = CmrRequest("NR");
    EXPECT_EQ(m_builder.GetQueryCmrResult(request, r->base), ToCompactModelText(request));
    // A RAT text the builder does not know is handled the same way: the request comes back as the
    // answer.
    EXPECT_EQ(m_builder.GetQueryCmrResultV7(CmrRequest("Error"), *r), ToCompactModelText(CmrRequest("Error")));
}

TEST_F(MultiRatBuilderTest, CarKitNamesAreSearchedInTheValidEntriesOnlyAndTheLastMatchWins)
{
    // All three names are present in the record, so the count alone decides which of them are
    // searched.
    auto r = Report({"FIRST", "SECOND", "HIDDEN"});
    r->base.carKitNames[1].value = 0;  // value 0 named twice
    r->base.carKitNameCount = 2;       // entry 2 is not valid
    // Entries 0 and 1 both hold value 0 now, and the later one gives the name.
    EXPECT_EQ(GetCarkitNamebyEnum(0, r->base), "SECOND");
    EXPECT_EQ(GetCarkitNamebyEnum(2, r->base), "");
    // A name filling its whole field has no terminator within it: 16 bytes, UTF-8.
    std::memcpy(r->base.carKitNames[0].name, "\xc3\xa4" "ABCDEFGHIJKLMN", 16);
    r->base.carKitNames[0].value = 5;
    // The literal is split after the second escape because a hex escape takes in all hex digits
    // that follow, and the letters A to F are such digits.
    EXPECT_EQ(GetCarkitNamebyEnumV7(5, *r), QString::fromUtf8("\xc3\xa4" "ABCDEFGHIJKLMN"));
}

TEST_F(MultiRatBuilderTest, CountsBeyondTheirRoomAndBandsOutsideTheTableReadNothingOutside)
{
    auto r = Report({"MAIN"});
    // These counts are larger than the arrays behind them. The rows have to stop at each array's
    // own maximum, which the expectations below name.
    r->base.carKitNameCount = 100000;
    r->base.gsmCount = 200;
    // Index 9 lies outside the GSM names, so the cell shows the number instead of a name.
    r->base.gsm[0].band = 9;
    r->base.lteTxCount = 255;
    r->base.lteRxCount = 255;
    r->nrTxCount = 255;
    const std::string gsm = m_builder.GetQueryCmrResult(CmrRequest("GSM"), r->base);
    EXPECT_EQ(MrInstances(gsm, "group1").size(), MMRF_CMR_GSM_MAX);
    EXPECT_EQ(MrCell(gsm, "group1", "band", "0"), "Band index 9");
    EXPECT_EQ(MrInstances(m_builder.GetQueryCmrResult(CmrRequest("LTE_TDD"), r->base), "group2").size(), MMRF_CMR_RX_MAX);
    EXPECT_EQ(MrInstances(m_builder.GetQueryCmrResultV7(CmrRequest("NR"), *r), "group1").size(), MMRF_CMR_TX_MAX);
}

// ---------------------------------------------------------------------------------------------
// TAS states

QJsonObject TasRequest(const char* model, const char* rat)
{
    // The named TAS page's model with the RAT chosen; the file name selects the older page or the
    // V7 one.
    return MrRequest(MrResource(model), {{"ratType", rat}});
}

TEST_F(MultiRatBuilderTest, OlderTasStatesJoinTheirStates)
{
    auto s = std::make_unique<MMRfTestCmdGetTasStateCfgV5Cnf>();
    std::memset(s.get(), 0, sizeof(*s));
    s->bandCount = 1;
    s->bands[0].band = 1;
    s->bands[0].defaultState = 0;
    // Two valid states: the first stays 0 from the memset and the second is set to 1, which gives
    // "TAS-0 / TAS-1".
    s->bands[0].validStateCount = 2;
    s->bands[0].validStates[1] = 1;
    s->bands[0].toggleStateCount = 1;
    s->bands[0].toggleList[0] = 1;
    const std::string gsm = m_builder.GetUtasStateData(TasRequest("Tas.json", "GSM"), *s);
    EXPECT_EQ(MrInstances(gsm, "group1"), QJsonArray({"0"}));
    EXPECT_EQ(MrCell(gsm, "group1", "band", "0"), "GSM850");
    EXPECT_EQ(MrCell(gsm, "group1", "defaultState", "0"), "TAS-0");
    EXPECT_EQ(MrCell(gsm, "group1", "validState", "0"), "TAS-0 / TAS-1");
    EXPECT_EQ(MrCell(gsm, "group1", "toggleList", "0"), "TAS-1");
    // The same record read for LTE: band 1 is the band's number there, while for GSM it is an
    // index into the names.
    EXPECT_EQ(MrCell(m_builder.GetUtasStateData(TasRequest("Tas.json", "LTE_FDD"), *s), "group1", "band", "0"), "Band 1");

    s->bandCount = 40000;
    // A count of 255 is cut to the room in the record. The number of states is checked through the
    // separators: n joined states have n - 1 of them.
    s->bands[0].validStateCount = 255;
    const std::string bounded = m_builder.GetUtasStateData(TasRequest("Tas.json", "GSM"), *s);
    EXPECT_EQ(MrInstances(bounded, "group1").size(), MMRF_TAS_BAND_MAX);
    EXPECT_EQ(MrCell(bounded, "group1", "validState", "0").count(QString::fromUtf8(" / ")), MMRF_TAS_STATE_MAX - 1);
}

TEST_F(MultiRatBuilderTest, V7StatesShowTheCurrentStatesAndPairsPerLine)
{
    auto s = std::make_unique<MMRfTestResultGetTasStateCfgV7>();
    std::memset(s.get(), 0, sizeof(*s));
    // No band is set, so the table has no rows, yet the current states in the second group still
    // have to be filled.
    s->currentTxState = 1;
    const std::string empty = m_builder.GetUtasStateDataV7(TasRequest("TasV7.json", "GSM"), *s);
    EXPECT_EQ(MrInstances(empty, "group1"), QJsonArray());
    const QJsonObject model = MrParse(empty);
    // The current states are single values of the second group, so they are read by path and not
    // as table cells.
    const QString g2 = QString::fromUtf8("cmdIf.response.group2.memberProperty.");
    EXPECT_EQ(GetJsonValueByPathConst(model, g2 + "currentForcedFlag.trait.defaultValue").toString(), "disable");
    EXPECT_EQ(GetJsonValueByPathConst(model, g2 + "currentTxState.trait.defaultValue").toString(), "TAS-1");
    EXPECT_EQ(GetJsonValueByPathConst(model, g2 + "currentRxState.trait.defaultValue").toString(), "TAS-0");

    s->bandCount = 1;
    s->bands[0].band = 38;
    s->bands[0].defaultPair[1] = 1;
    // Two pairs, each with one element set to 1. They differ only in their order, so a builder
    // that swapped a pair's elements would fail here.
    s->bands[0].validPairCount = 2;
    s->bands[0].validPairs[0][1] = 1;
    s->bands[0].validPairs[1][0] = 1;
    const std::string pairs = m_builder.GetUtasStateDataV7(TasRequest("TasV7.json", "LTE_TDD"), *s);
    EXPECT_EQ(MrCell(pairs, "group1", "band", "0"), "Band 38");
    EXPECT_EQ(MrCell(pairs, "group1", "defaultState", "0"), "(TAS-0, TAS-1)");
    // Pairs are separated by a line break, which gives one cell several lines.
    EXPECT_EQ(MrCell(pairs, "group1", "validState", "0"), "(TAS-0, TAS-1)\n(TAS-1, TAS-0)");
}

// ---------------------------------------------------------------------------------------------
// MIPI and TADC

TEST_F(MultiRatBuilderTest, MipiPortBytesAreShownAsThePagesPortNames)
{
    // The byte is the port's number plus 3, so 3 to 10 are "MIPI 0" to "MIPI 7". Outside that
    // range 11 shows the last port, and 2 and 200 show the first.
    const struct {
        std::uint8_t port;
        const char* text;
    } cases[] = {{3, "MIPI 0"}, {10, "MIPI 7"}, {11, "MIPI 7"}, {2, "MIPI 0"}, {200, "MIPI 0"}};
    for (const auto& c : cases) {
        MMRfTestCmdMipiCtrlData record{};
        record.mipiPort = c.port;
        record.rwType = 2;
        record.data = 0x1F;
        const QJsonObject model = MrParse(m_builder.GetMipiDataModel(MrResource("Mipi.json"), record));
        const QString g = QString::fromUtf8("calDataIf.data.group1.memberProperty.");
        EXPECT_EQ(GetJsonValueByPathConst(model, g + "mipiPort.trait.defaultValue").toString(), c.text) << int(c.port);
        EXPECT_EQ(GetJsonValueByPathConst(model, g + "rwType.trait.defaultValue").toString(), "EXTRW_2BYTE");
        // The model holds data words as decimal text: 0x1F is "31".
        EXPECT_EQ(GetJsonValueByPathConst(model, g + "mipiData.trait.defaultValue").toString(), "31");
    }
}

QJsonObject TadcRequest(const char* count)
{
    // Just the number of readings is chosen; the rest stays as the resource has it.
    return MrRequest(MrResource("Tadc.json"), {{"measureCount", count}});
}

// Turns a JSON array into a list of texts for comparison. An element that is not a string becomes
// an empty text.
QStringList Texts(const QJsonValue& array)
{
    QStringList out;
    for (const QJsonValue& v : array.toArray())
        out << v.toString();
    return out;
}

TEST_F(MultiRatBuilderTest, TadcMeansDivideTheSumsByTheCountAndACountOf0ShowsTheSums)
{
    // Two sensors, so the result has two entries although three sums are set below.
    Target("Tadc = 2\n");
    MMRfTestResultGetRfTemp sums{};
    // Not a multiple of 10: 1005 / 10 has to give "100", with the remainder dropped.
    sums.adcSum[0] = 1005;
    sums.adcSum[1] = 2000;
    sums.adcSum[2] = 777;  // beyond the target's sensors
    const QString adc0 = QString::fromUtf8("cmdIf.response.group1.memberProperty.adc0.trait.defaultValue");
    EXPECT_EQ(Texts(GetJsonValueByPathConst(MrParse(m_builder.GetTadcDataModel(TadcRequest("10"), sums)), adc0)),
              QStringList({"100", "200"}));
    // With a count of 0 there is nothing to divide by, and the sums appear unchanged.
    EXPECT_EQ(Texts(GetJsonValueByPathConst(MrParse(m_builder.GetTadcDataModel(TadcRequest("0"), sums)), adc0)),
              QStringList({"1005", "2000"}));
}

TEST_F(MultiRatBuilderTest, TadcCalibrationDataFillsTheTargetsRowsOnly)
{
    Target("Tadc = 3\n");
    MMRfTestCmdSetTadcSetting table{};
    // Each cell gets a number of its own, so swapped rows and points would show: row 2 starts at 2
    // * 8 = 16.
    for (int i = 0; i < 8; ++i)
        for (int p = 0; p < 8; ++p)
            table.adc[i][p] = static_cast<std::uint16_t>(i * 8 + p);
    // The largest 16-bit value has to appear as 65535; read as a signed number it would be -1.
    table.adc[0][0] = 65535;
    const QJsonObject model = MrParse(m_builder.GetTadcDataModel(MrResource("Tadc.json"), table));
    const auto row = [&](int i) {
        return Texts(GetJsonValueByPathConst(
            model, QString::fromUtf8("cmdIf.response.group2.memberProperty.adc%1.trait.defaultValue").arg(i)));
    };
    EXPECT_EQ(row(0).first(), "65535");
    EXPECT_EQ(row(2), QStringList({"16", "17", "18", "19", "20", "21", "22", "23"}));
    // Three rows are numbered 0 to 2, so row 3 is the first one the record must not fill, although
    // the record holds 24 to 31 for it.
    EXPECT_EQ(row(3), QStringList({"0", "0", "0", "0", "0", "0", "0", "0"}));  // as the resource has it
}

TEST_F(MultiRatBuilderTest, ATargetWithoutTadcRowsGetsAnEmptyTableAndSendsZeros)
{
    Target("Tadc = 0\n");
    QJsonObject model = MrResource("Tadc.json");
    CMultiRatDataModelCapUpdater updater;
    // The updater writes the target's row count into the model; the command builder below works on
    // that updated model.
    ASSERT_TRUE(updater.UpdateTadcDataModel(model));
    EXPECT_EQ(GetJsonValueByPathConst(model, "cmdIf.response.group1.memberProperty.dimentionCount").toInt(), 0);
    EXPECT_EQ(GetJsonValueByPathConst(model, "cmdIf.response.group2.memberProperty.adc0.defaultSupport").toInt(), 0);
    QJsonObject group = GetJsonValueByPathConst(model, "cmdIf.response.group2").toObject();
    // Plants values in a row the target does not have. They must not reach the record.
    group.insert("memberValue", QJsonObject{{"adc0", QJsonArray{"5", "6"}}});
    ModifyJsonValueByPath(model, "cmdIf.response.group2", group);
    const MMRfTestCmdSetTadcSetting table = m_cmd.GetTadcCalDataCmd(model);
    const MMRfTestCmdSetTadcSetting zeros{};
    EXPECT_EQ(std::memcmp(&table, &zeros, sizeof(table)), 0);
}

// ---------------------------------------------------------------------------------------------
// Command records

TEST_F(MultiRatBuilderTest, RecordsTakeTheListPositionsOfThePagesChoices)
{
    // Three TAS states, so "TAS-2", chosen below, is the last one the page offers.
    Target("Cmr = 1\nTasV7 = false\nTasStates = 3\n");
    QJsonObject cmr = MrResource("Cmr.json");
    // The choices have to be fitted to the target first, because the records take positions in
    // these lists.
    ASSERT_TRUE(CMultiRatDataModelCapUpdater().UpdateCmrDataModel(cmr));
    const auto query = [&](const char* rat, const char* state) {
        return m_cmd.GetQueryCmrCmd(MrRequest(cmr, {{"ratType", rat}, {"tasStatus", state}}));
    };
    // WCDMA is bit 3 of the RAT mask, 0x08. The default state sets useDefault and leaves the state
    // at 0.
    const MMRfTestCmdQueryCarKitMapping byDefault = query("WCDMA", "DefaultState");
    EXPECT_EQ(byDefault.useDefault, 1);
    EXPECT_EQ(byDefault.ratMask, 0x08);
    EXPECT_EQ(byDefault.tasState, 0);
    const MMRfTestCmdQueryCarKitMapping forced = query("GSM", "TAS-2");
    EXPECT_EQ(forced.useDefault, 0);
    EXPECT_EQ(forced.ratMask, 0x01);
    // "TAS-2" gives state 2, so "DefaultState" takes up no number of its own here.
    EXPECT_EQ(forced.tasState, 2);
    // An unknown RAT gives an empty mask instead of some other RAT's bit.
    EXPECT_EQ(query("Error", "TAS-0").ratMask, 0);

    QJsonObject mipi = MrResource("Mipi.json");
    MMRfTestCmdMipiCtrlData record{};
    record.targetWord = 0xABCD;
    QString refusal;
    // One value for each of the six fields. The second data word is "x", which is no number: it
    // lands as 0 and the request is still accepted.
    ASSERT_TRUE(m_cmd.GetMipiCmd(&record,
                                 MrRequest(mipi, {{"mipiPort", "MIPI 7"}, {"rwType", "EXTRW_1BYTE"}, {"mipiUsid", "15"},
                                                  {"mipiAddr", "65535"}, {"mipiData", "255"}, {"mipiData2", "x"}}),
                                 &refusal));
    // The way back from the port names: "MIPI 7" is byte 7 + 3 = 10.
    EXPECT_EQ(record.mipiPort, 10);
    EXPECT_EQ(record.rwType, 1);
    EXPECT_EQ(record.usid, 15);
    EXPECT_EQ(record.address, 0xFFFF);
    EXPECT_EQ(record.data, 255u);
    EXPECT_EQ(record.data2, 0u);
    EXPECT_EQ(record.targetWord, 0xABCDu);  // a field the builder does not write keeps its value
}

TEST_F(MultiRatBuilderTest, AUsidOrAddressBeyondTheRecordIsRefusedNotCut)
{
    const QJsonObject mipi = MrResource("Mipi.json");
    // Each value is one past its field. Cut to 8 bits, 256 would become 0, and so would 65536 in
    // 16 bits; a wrong register could then be addressed without notice.
    for (const auto& values : {std::pair<const char*, const char*>{"256", "0"}, {"0", "65536"}}) {
        MMRfTestCmdMipiCtrlData record{};
        // A value set beforehand shows whether a refused request has touched the record.
        record.usid = 7;
        QString refusal;
        EXPECT_FALSE(m_cmd.GetMipiCmd(
            &record, MrRequest(mipi, {{"mipiUsid", values.first}, {"mipiAddr", values.second}}), &refusal));
        EXPECT_FALSE(refusal.isEmpty());
        EXPECT_EQ(record.usid, 7);
    }
}

TEST_F(MultiRatBuilderTest, EachMipiFieldIsTakenAtTheRecordsMaximumAndRefusedOnePast)
{
    const QJsonObject mipi = MrResource("Mipi.json");
    // For each field its largest value and the next one: 8 bits for the USID, 16 for the address
    // and 32 for both data words.
    const struct {
        const char* member;
        const char* value;
        bool taken;
    } cases[] = {
        {"mipiUsid", "255", true},        {"mipiUsid", "256", false},        {"mipiAddr", "65535", true},
        {"mipiAddr", "65536", false},     {"mipiData", "4294967295", true},  {"mipiData", "4294967296", false},
        {"mipiData2", "4294967295", true}, {"mipiData2", "4294967296", false},
    };
    for (const auto& c : cases) {
        MMRfTestCmdMipiCtrlData record{};
        record.usid = 7;
        record.data = 9;
        QString refusal;
        // One member is set for each case and the others keep the resource's values, so the result
        // depends on that member alone.
        const bool taken = m_cmd.GetMipiCmd(&record, MrRequest(mipi, {{c.member, c.value}}), &refusal);
        EXPECT_EQ(taken, c.taken) << c.member << " " << c.value;
        if (!c.taken) {
            // The message has to quote the refused value in hexadecimal, as the page shows it: 256
            // appears as "100".
            EXPECT_TRUE(refusal.contains(QString::number(QString::fromLatin1(c.value).toULongLong(), 16))) << refusal.toStdString();
            EXPECT_EQ(record.usid, 7);  // nothing of a refused request lands
            EXPECT_EQ(record.data, 9u);
            continue;
        }
        // Compared in 64 bits, so neither the expected value nor the field's is shortened before
        // the comparison.
        const std::uint64_t max = QString::fromLatin1(c.value).toULongLong();
        // Picks the record field that belongs to the member; what is neither USID, address nor
        // first data word is the second data word.
        const std::uint64_t landed = std::strcmp(c.member, "mipiUsid") == 0    ? record.usid
                                     : std::strcmp(c.member, "mipiAddr") == 0 ? record.address
                                     : std::strcmp(c.member, "mipiData") == 0 ? record.data
                                                                              : record.data2;
        EXPECT_EQ(landed, max) << c.member;
    }
}

// Every member of the MIPI page, each with a value no other member has, reaches its own field
// and comes back; a member read for another shows.
TEST_F(MultiRatBuilderTest, EveryMipiMemberComesBackAsThePageGaveIt)
{
    // Eight ports, so the whole list of port names can be chosen.
    Target("MipiPorts = 8\n");
    CMultiRatCore* core = CMultiRatCore::GetInstance();
    const QJsonObject model = MrParse(core->GetDataModel(QString::fromUtf8("Mipi")));
    // The helper gets the way in and the way out as functions: the first stores a page's values in
    // the core, the second reads them back as a page.
    const quiltest::SCalRoundTrip trip = quiltest::CalPageRoundTrip(
        model, [&](const std::string& page) { EXPECT_TRUE(core->SetMipiCalibrationData(page)); },
        [&](const std::string& page) { return core->GetMipiCalibrationData(page); });
    // Pins the number of fields, so a member left out of the round trip fails the test instead of
    // going unchecked.
    EXPECT_EQ(trip.fields.size(), 6);
    EXPECT_EQ(quiltest::CalPageDifferences(trip.given, trip.shown), QStringList());
    EXPECT_EQ(trip.crowded, QStringList());
}

TEST_F(MultiRatBuilderTest, EveryMipiMemberAtEachEndOfItsRangeComesBack)
{
    Target("MipiPorts = 8\n");
    CMultiRatCore* core = CMultiRatCore::GetInstance();
    const QJsonObject model = MrParse(core->GetDataModel(QString::fromUtf8("Mipi")));
    // Both ends of each range make the same trip; a field too narrow for its maximum would come
    // back changed.
    for (const quiltest::ECalPageValues end : {quiltest::ECalPageValues::Maximum, quiltest::ECalPageValues::Minimum}) {
        const quiltest::SCalRoundTrip trip = quiltest::CalPageRoundTrip(
            model, end, [&](const std::string& page) { EXPECT_TRUE(core->SetMipiCalibrationData(page)); },
            [&](const std::string& page) { return core->GetMipiCalibrationData(page); });
        EXPECT_EQ(quiltest::CalPageDifferences(trip.given, trip.shown), QStringList());
    }
}

TEST_F(MultiRatBuilderTest, TasRecordsTakeStateAndForcePositions)
{
    Target("TasStates = 4\n");
    QJsonObject v7 = MrResource("TasV7.json");
    // Fits the state lists to the target's four states, which makes "TAS-3" a choice.
    ASSERT_TRUE(CMultiRatDataModelCapUpdater().UpdateTasDataModel(v7));
    const MMRfTestCmdSetTasV7 cmd = m_cmd.GetTasCmdV7(MrRequest(
        v7, {{"forceTas", "Force TAS"}, {"ratType", "LTE_FDD"}, {"txTasStatus", "TAS-3"}, {"rxTasStatus", "TAS-1"}}));
    // LTE_FDD is bit 5 of the RAT mask, 0x20.
    EXPECT_EQ(cmd.ratMask, 0x20);
    EXPECT_EQ(cmd.forceTas, 1);
    // The V7 record takes the state's own number: "TAS-3" is 3. TX and RX are given different
    // states, so a mix-up would show.
    EXPECT_EQ(cmd.txState, 3);
    EXPECT_EQ(cmd.rxState, 1);
    const MMRfTestCmdSetTas older =
        m_cmd.GetTasCmd(MrRequest(MrResource("Tas.json"), {{"ratType", "TDSCDMA"}, {"tasStatus", "TAS-1"}}));
    // TDSCDMA is bit 1 of the mask. The older record counts its states from 1, so "TAS-1" is 2.
    EXPECT_EQ(older.ratMask, 0x02);
    EXPECT_EQ(older.tasState, 2);  // "TAS-0" is state 1
}

TEST_F(MultiRatBuilderTest, AV7ModelWithoutStatesOffersEmptyPairs)
{
    Target("TasStates = 0\n");
    QJsonObject v7 = MrResource("TasV7.json");
    ASSERT_TRUE(CMultiRatDataModelCapUpdater().UpdateTasDataModel(v7));
    const QJsonObject pairs =
        GetJsonValueByPathConst(v7, "cmdIf.request.group1.memberProperty.txTasStatus.trait.valuePair").toObject();
    // Neither choice may offer a state when the target has none, so both lists are expected to be
    // empty.
    EXPECT_EQ(pairs.value("Default").toArray(), QJsonArray());
    EXPECT_EQ(pairs.value("Force TAS").toArray(), QJsonArray());
}

TEST_F(MultiRatBuilderTest, AnOlderTasModelWithoutStatesKeepsItsResourceValues)
{
    // The word at 132 is given as zeros, so the target names its two RATs but no states.
    Target("TasV7 = false\nTasRats = GSM, WCDMA\nBytes = 132: 00 00 00 00\n");
    QJsonObject tas = MrResource("Tas.json");
    ASSERT_TRUE(CMultiRatDataModelCapUpdater().UpdateTasDataModel(tas));
    // The RAT list still follows the target, while the version checked next stays at the
    // resource's "1.0".
    EXPECT_EQ(GetJsonValueByPathConst(tas, "cmdIf.request.group1.memberProperty.ratType.trait.value").toArray(),
              QJsonArray({"GSM", "WCDMA"}));
    EXPECT_EQ(GetJsonValueByPathConst(tas, "cmdIf.request.group1.memberProperty.tasVersion.trait.defaultValue").toString(),
              "1.0");
}

}  // namespace
