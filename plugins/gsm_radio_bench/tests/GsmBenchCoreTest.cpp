// The GSM core of the plug-in on the simulated handset: the page list by capability, the band
// table, the band selection before band tests, the AFC test, evaluation and DAC sweep, and what
// it refuses before any device call.
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CGsmAfcEvaluation.h"
#include "Controller/CGsmBenchCore.h"
#include "Controller/CGsmCoreCmdBuilder.h"
#include "Controller/CGsmDataModelCapUpdater.h"
#include "Controller/CGsmDataModelResponseBuilder.h"
#include "Controller/GsmCalDataFamilies.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"
#include "items/gsm/CGsmAfc.h"
#include "cores/CGeneralCore.h"
#include "framework/afc/CGeneralCoreAfcRelay.h"
#include "cores/CCoreItemSlot.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilThreadSpy.h"
#include "testsupport/PageModelFixture.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

// Text that is no JSON object gives an empty object and no error. A lookup in it answers an empty
// text, 0 or an empty array, so the comparing test fails and does not crash.
QJsonObject GsmParse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// The page's model with the values a page packs: request group 1 and response group 2.
std::string GsmPacked(const std::string& model, const QJsonObject& request, const QJsonObject& group2 = QJsonObject())
{
    // QJsonObject is a value type: each value() below answers a copy. A changed level must
    // therefore be inserted back into its parent, from group1 out to the page; without one of
    // these inserts the packed values would be lost silently.
    QJsonObject page = GsmParse(model);
    QJsonObject cmdIf = page.value(QString::fromUtf8("cmdIf")).toObject();
    QJsonObject req = cmdIf.value(QString::fromUtf8("request")).toObject();
    QJsonObject g1 = req.value(QString::fromUtf8("group1")).toObject();
    // Sets the group's memberValue as a whole. A member the test does not name is absent from the
    // request afterwards, even if the model had a value for it.
    g1.insert(QString::fromUtf8("memberValue"), request);
    req.insert(QString::fromUtf8("group1"), g1);
    cmdIf.insert(QString::fromUtf8("request"), req);
    // An empty group2 leaves the response as the model has it, so a first AFC run starts without
    // earlier measurements.
    if (!group2.isEmpty()) {
        QJsonObject resp = cmdIf.value(QString::fromUtf8("response")).toObject();
        QJsonObject g2 = resp.value(QString::fromUtf8("group2")).toObject();
        g2.insert(QString::fromUtf8("memberValue"), group2);
        resp.insert(QString::fromUtf8("group2"), g2);
        cmdIf.insert(QString::fromUtf8("response"), resp);
    }
    page.insert(QString::fromUtf8("cmdIf"), cmdIf);
    return ToCompactModelText(page);
}

QString GsmShown(const std::string& model, const char* path)
{
    // toString() answers an empty text for a missing path and also for a value that is a JSON
    // number. A comparison with "803" therefore also shows that the model holds a text there.
    return GetJsonValueByPathConst(GsmParse(model), QLatin1String(path)).toString();
}

std::vector<quilsim::JournalEntry> GsmCalls(const char* function)
{
    // The entries are copied in journal order, so the result stays usable after the next
    // ClearJournal. The name must match in full: asking for QUIL_Rf_CONTINUE_TX_Ex does not find
    // the calls of QUIL_Rf_CONTINUE_TX_Ex2.
    std::vector<quilsim::JournalEntry> out;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        if (e.function == function)
            out.push_back(e);
    return out;
}

QJsonObject ParsedModel(const std::string& text)
{
    // Broken text gives an empty object here too, and that contains no "modelIntegrity" either. A
    // test for the absence of that member needs a second check that the model has content.
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// The base of each profile that ConnectTarget builds: one modem with GSM. It ends in a line break
// because the sections of the test are appended directly to it.
const char kGsmTarget[] = "[Target]\nModems = 1\n[Modem0]\nRats = GSM\n";

// Fixture for tests against the simulated handset. The core is a singleton, so its items and what
// it has learned of a target outlive a test; tests therefore connect anew, set the item values
// they rely on, and in part end with InitAllItems.
class GsmBenchCoreTest : public CConnectedTest {
protected:
    static CGsmBenchCore* Core() { return CGsmBenchCore::GetInstance(); }
    void ConnectTarget(const std::string& sections)
    {
        // The reset has to precede the connection. Capabilities kept from the previous profile
        // would otherwise answer for the new one, and a table of cases would test the first row's
        // target again and again.
        ResetCapabilityCaches();
        ConnectWith(kGsmTarget + sections);
    }
    static CGsmAfc* Afc()
    {
        // The cast gives null if the slot's object is of another type. The tests use the result
        // directly, so they rely on the GSM core having its AFC item in the slot of this name.
        return dynamic_cast<CGsmAfc*>(Core()->GetItemSlot(QString::fromUtf8("CGsmAfc"))->GetObject());
    }
};

// Compares the page list as one joined text, so the order of the pages counts as well as their
// presence. The first profile gets 15 pages with the V5 forms; the older one gets 13, without the
// gain calculator and the multi-slot page.
TEST_F(GsmBenchCoreTest, EachTargetGetsThePagesItsCapabilityNames)
{
    struct SCase {
        const char* profile;
        const char* pages;
        const char* bands;
    } cases[] = {
        {"gsm-rf",
         "CGsmAfcDockWidget CGsmAfcDacSweepDockWidget CGsmCrystalAfcDockWidget CGsmPmDockWidgetV5 "
         "CGsmPathlossDockWidgetV5 CGsmContRxDockWidgetV5 CGsmRxGainCalculatorDockWidgetV5 CGsmContTxDockWidget "
         "CGsmMultiSlotTxDockWidget CGsmTxLevelDockWidget CGsmInterSlotRampDockWidget CGsmGmskApcDockWidget "
         "CGsmGmskGraphicRampDockWidget CGsmEpskApcDockWidget CGsmEpskGraphicRampDockWidget",
         "GSM850 GSM900 DCS1800 PCS1900"},
        {"gsm-rf-older",
         "CGsmAfcDockWidget CGsmAfcDacSweepDockWidget CGsmCrystalAfcDockWidget CGsmPmDockWidget "
         "CGsmPathlossDockWidget CGsmContRxDockWidget CGsmContTxDockWidget CGsmTxLevelDockWidget "
         "CGsmInterSlotRampDockWidget CGsmGmskApcDockWidget CGsmGmskGraphicRampDockWidget CGsmEpskApcDockWidget "
         "CGsmEpskGraphicRampDockWidget",
         "GSM900 DCS1800"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        // These cases use whole profile files in place of ConnectTarget, so the cache reset that
        // ConnectTarget does has to be done here.
        ResetCapabilityCaches();
        UseProfileFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(c.profile) +
                       QString::fromUtf8(".ini"));
        Connect();
        EXPECT_EQ(Core()->GetAllSupportPage().join(QLatin1Char(' ')), QLatin1String(c.pages));
        QStringList bands;
        // The bands are read from a page's model, so this checks the list that the band selector
        // offers, in its order, and not merely the capability behind it.
        const QJsonArray list = GetJsonValueByPathConst(GsmParse(Core()->GetDataModel(QString::fromUtf8("AFC DAC Sweep"))),
                                                        QString::fromUtf8("cmdIf.request.group1.memberProperty.band.trait.value"))
                                    .toArray();
        for (const QJsonValue& band : list)
            bands << band.toString();
        EXPECT_EQ(bands.join(QLatin1Char(' ')), QLatin1String(c.bands));
    }
}

// The band list sits in two places: pages with calibration data have it under calDataIf.config,
// pages that only run a test under cmdIf.request. Each row therefore brings its own path.
TEST_F(GsmBenchCoreTest, TheApcAndRampPagesOfferNoGsm450TheHandsetKeepsNoApcTableOf)
{
    // A handset of all five bands: the pages of the APC items offer four, the others all five.
    const struct {
        const char* page;
        const char* path;
        const char* bands;
    } cases[] = {
        {"GMSK Apc", "calDataIf.config.group1.memberProperty.band.trait.value", "GSM850 GSM900 DCS1800 PCS1900"},
        {"EPSK Apc", "calDataIf.config.group1.memberProperty.band.trait.value", "GSM850 GSM900 DCS1800 PCS1900"},
        {"GMSK Graphic", "calDataIf.config.group1.memberProperty.band.trait.value", "GSM850 GSM900 DCS1800 PCS1900"},
        {"EPSK Graphic", "calDataIf.config.group1.memberProperty.band.trait.value", "GSM850 GSM900 DCS1800 PCS1900"},
        {"Rx Pathloss", "calDataIf.config.group1.memberProperty.band.trait.value",
         "GSM450 GSM850 GSM900 DCS1800 PCS1900"},
        {"AFC DAC Sweep", "cmdIf.request.group1.memberProperty.band.trait.value", "GSM450 GSM850 GSM900 DCS1800 PCS1900"},
    };
    ResetCapabilityCaches();
    UseProfileFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/gsm-l1-v2.ini"));
    Connect();
    for (const auto& c : cases) {
        QStringList bands;
        // The loop runs over the array that toArray() returns by value; the range-for keeps that
        // temporary alive. The parsed model and the looked-up value may go away before, as the
        // array shares or owns its data.
        for (const QJsonValue& band :
             GetJsonValueByPathConst(GsmParse(Core()->GetDataModel(QLatin1String(c.page))), QLatin1String(c.path)).toArray())
            bands << band.toString();
        EXPECT_EQ(bands.join(QLatin1Char(' ')), QLatin1String(c.bands)) << c.page;
    }
}

// The index is the band's place in the fixed order from GSM450 (0) to PCS1900 (4), which other
// tests here use as bare numbers: 2 is GSM900. The lookup accepts a leading "Band ", but neither
// another case nor an inner space.
TEST_F(GsmBenchCoreTest, TheBandTableGivesIndexesAndChannelRanges)
{
    struct SName {
        const char* text;
        int index;
    } names[] = {{"GSM450", 0}, {"GSM850", 1}, {"GSM900", 2}, {"DCS1800", 3}, {"PCS1900", 4},
                 {"Band PCS1900", 4}, {"", -1}, {"GSM 900", -1}, {"pcs1900", -1}};
    for (const SName& n : names)
        EXPECT_EQ(CGsmDataModelCapUpdater::GetBandIndex(QLatin1String(n.text)), n.index) << n.text;
    // 5 is one past the last band. The comparison with a null QString also accepts an empty one,
    // since Qt treats both as equal.
    EXPECT_EQ(CGsmDataModelCapUpdater::GetBandName(5), QString());

    // GSM450 is left out on purpose: the selector and the channel table must both shrink to the
    // four bands of the target.
    ConnectTarget("[Capability.GSM]\nBands = GSM850, GSM900, DCS1800, PCS1900\n");
    const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC Control"));
    const QJsonObject page = GsmParse(model);
    EXPECT_EQ(GetJsonValueByPathConst(page, QString::fromUtf8("cmdIf.request.group1.memberProperty.band.trait.value")).toArray(),
              QJsonArray({"GSM850", "GSM900", "DCS1800", "PCS1900"}));
    // min and max are only the outer bounds; rangeCheck holds the true channel list. On GSM900 the
    // bounds 0 and 1023 also enclose 125 to 974, which only "0~124,975~1023" shuts out.
    struct SRange {
        const char* band;
        int min;
        int max;
        const char* rangeCheck;
        const char* value;
    } ranges[] = {{"GSM850", 128, 251, "128~251", "128"},
                  {"GSM900", 0, 1023, "0~124,975~1023", "0"},
                  {"DCS1800", 512, 885, "512~885", "512"},
                  {"PCS1900", 512, 810, "512~810", "512"}};
    // valuePair maps a band name to the channel limits and the default channel that go with it.
    // The size check below makes sure that no entry of an unsupported band is left over.
    const QJsonObject pairs =
        GetJsonValueByPathConst(page, QString::fromUtf8("cmdIf.request.group1.memberProperty.arfcn.trait.valuePair")).toObject();
    EXPECT_EQ(pairs.size(), 4);
    for (const SRange& r : ranges) {
        const QJsonObject entry = pairs.value(QLatin1String(r.band)).toObject();
        EXPECT_EQ(entry.value(QString::fromUtf8("min")).toInt(), r.min) << r.band;
        EXPECT_EQ(entry.value(QString::fromUtf8("max")).toInt(), r.max) << r.band;
        EXPECT_EQ(entry.value(QString::fromUtf8("rangeCheck")).toString(), QLatin1String(r.rangeCheck)) << r.band;
        EXPECT_EQ(entry.value(QString::fromUtf8("value")).toString(), QLatin1String(r.value)) << r.band;
    }
}

// With the capability words the sweep is centred on the initial DAC: 4100 gives 3100 as its start
// and 5100 as its end, 1000 to either side. The single-DAC pages show the initial DAC itself, and
// the lower limit moves from -1 to 0.
TEST_F(GsmBenchCoreTest, TheAfcModelsTakeTheDacRangeAndDefaultOfTheMultiRatCapability)
{
    struct SCase {
        const char* sections;
        const char* page;
        const char* member;
        int min;
        int max;
        const char* defaultValue;
    } cases[] = {
        {"[Capability.MMRF]\nAfcDacMax = 8000\nInitAfcDac = 4100\n", "AFC DAC Sweep", "request.group1.memberProperty.minAfc", 0, 8000, "3100"},
        {"[Capability.MMRF]\nAfcDacMax = 8000\nInitAfcDac = 4100\n", "AFC DAC Sweep", "request.group1.memberProperty.maxAfc", 0, 8000, "5100"},
        {"[Capability.MMRF]\nAfcDacMax = 8000\nInitAfcDac = 4100\n", "AFC DAC Sweep", "request.group1.memberProperty.stepAfc", 1, 8191, "100"},
        {"[Capability.MMRF]\nAfcDacMax = 8000\nInitAfcDac = 4200\n", "AFC Control", "request.group1.memberProperty.afc", 0, 8000, "4200"},
        {"[Capability.MMRF]\nAfcDacMax = 8000\nInitAfcDac = 4200\n", "AFC Control", "response.group1.memberProperty.initAfcdac", 0, 8000, "4200"},
        {"[Capability.MMRF]\nAfcDacMax = 8000\nInitAfcDac = 5000\n", "Multi-Slot TX", "request.group1.memberProperty.afc", 0, 8000, "5000"},
        {"[Capability.MMRF]\nAfcDacMax = 8000\nInitAfcDac = 5000\n", "TX Level", "request.group1.memberProperty.afc", 0, 8000, "5000"},
        // Without the words the resource's values stay.
        {"", "AFC DAC Sweep", "request.group1.memberProperty.maxAfc", -1, 8191, "6000"},
        {"", "AFC Control", "request.group1.memberProperty.afc", -1, 8191, "4100"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.member + " " + c.sections);
        // Each row connects again, because the range and the default come from the connected
        // target's capability and the rows differ in it.
        ConnectTarget(c.sections);
        const QJsonObject trait = GetJsonValueByPathConst(GsmParse(Core()->GetDataModel(QLatin1String(c.page))),
                                                          QString::fromUtf8("cmdIf.") + QLatin1String(c.member) +
                                                              QString::fromUtf8(".trait"))
                                      .toObject();
        // The limits and the default are neighbours in the trait: min and max lie one level deeper
        // in "value", while "defaultValue" stands beside it.
        const QJsonObject value = trait.value(QString::fromUtf8("value")).toObject();
        EXPECT_EQ(value.value(QString::fromUtf8("min")).toInt(), c.min);
        EXPECT_EQ(value.value(QString::fromUtf8("max")).toInt(), c.max);
        // Compared as a JSON value and not as text, so the type counts: a default of 4100 stored
        // as a number would fail where the text "4100" passes.
        EXPECT_EQ(trait.value(QString::fromUtf8("defaultValue")), QJsonValue(QLatin1String(c.defaultValue)));
    }
}

// An unknown page name has to end in the core. The run answers NotExecuted and hands the given
// model back unchanged, and the request for its data model gives an empty object, with no band
// selection or AFC test sent.
TEST_F(GsmBenchCoreTest, ANameOutsideThePageTableReachesNoDevice)
{
    ConnectTarget("");
    quilsim::ClearJournal();
    const CGsmBenchCore::SResult r = Core()->RunTest(QString::fromUtf8("GSM Nonsense"), "{}");
    EXPECT_EQ(r.code, EQuilAppStatusCode_General_NotExecuted);
    EXPECT_EQ(r.model, "{}");
    EXPECT_EQ(Core()->GetDataModel(QString::fromUtf8("GSM Nonsense")), "{}");
    EXPECT_TRUE(GsmCalls("QuilCore_GSM_SetBandSelection").empty());
    EXPECT_TRUE(GsmCalls("QuilCore_GSM_AfcTest").empty());
}

// The target is told one bit, whether the band is PCS1900, since the channel numbers alone cannot
// tell: PCS1900's 512 to 810 lie wholly within DCS1800's 512 to 885. Channel 600 used here is
// valid in both bands.
TEST_F(GsmBenchCoreTest, BandTestsTellTheTargetWhetherTheChannelIsPcs1900First)
{
    struct SCase {
        const char* sections;
        const char* page;
        const char* band;
        const char* detail;  // of the band selection; nullptr: none sent
    } cases[] = {
        {"", "AFC Control", "PCS1900", "pcs1900=1"},
        {"", "AFC Control", "DCS1800", "pcs1900=0"},
        {"", "Crystal AFC Control", "PCS1900", "pcs1900=1"},
        {"", "Continuous TX", "GSM900", "pcs1900=0"},
        // V5 targets keep the RX pages' bands apart by themselves.
        {"", "PM", "PCS1900", nullptr},
        {"[Capability.GSM]\nFeatures = EPSK\n", "PM", "PCS1900", "pcs1900=1"},
        {"", "Inter Slot Ramp", "PCS1900", nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.band + " " + c.sections);
        ConnectTarget(c.sections);
        quilsim::ClearJournal();
        // One set of values serves the pages of the whole table. The result of the run is not
        // checked in this loop; only the band selections in the journal count.
        const QJsonObject request{{"band", QLatin1String(c.band)}, {"arfcn", "600"}, {"afc", "4100"},
                                  {"testCount", "10"}, {"gain", "40"}, {"tsc", "5"}, {"pcl", "10"}};
        Core()->RunTest(QLatin1String(c.page), GsmPacked(Core()->GetDataModel(QLatin1String(c.page)), request));
        const auto calls = GsmCalls("QuilCore_GSM_SetBandSelection");
        // A null detail means that the page must send no band selection at all. Otherwise exactly
        // one is expected, so a second one in the same run would fail too.
        if (c.detail == nullptr) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_NE(calls[0].detail.find(c.detail), std::string::npos) << calls[0].detail;
        }
    }
    // A failed band selection sends no test command.
    ConnectTarget("[GsmRfTest]\nBadStatus = QuilCore_GSM_SetBandSelection\n");
    // Clearing after the connection leaves only the calls of this run in the journal, so an empty
    // list of AFC tests speaks for the run alone.
    quilsim::ClearJournal();
    const CGsmBenchCore::SResult r = Core()->RunTest(
        QString::fromUtf8("AFC Control"),
        GsmPacked(Core()->GetDataModel(QString::fromUtf8("AFC Control")), {{"band", "PCS1900"}, {"arfcn", "600"}}));
    EXPECT_EQ(r.code, EQuilAppStatusCode_General_CommandFailed);
    EXPECT_EQ(r.message, QString::fromUtf8("Set GSM band selection for PCS1900 is failed."));
    EXPECT_TRUE(GsmCalls("QuilCore_GSM_AfcTest").empty());
}

// Walks through the whole calibration: two measurements at different DACs, then the evaluation.
// The expected errors are (4321 - 4000) x 2.5 = 802.5, shown as 803, and (4321 - 4600) x 2.5 =
// -697.5, shown as -698; halves round away from zero.
TEST_F(GsmBenchCoreTest, TwoAfcTestsAndTheEvaluationGiveTheInitialDacOfTheCrystal)
{
    // The crystal is on frequency at 4321; 2.5 Hz per DAC step.
    ConnectTarget("[GsmRfTest]\nAfcCenterDac = 4321\nAfcHzPerDac = 2.5\nAfcVariance = 100\n");
    const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC Control"));
    const QJsonObject request{{"band", "GSM900"}, {"arfcn", "20"}, {"gain", "40"}, {"testCount", "10"},
                              {"contSineWave", "false"}};
    QJsonObject first = request;
    first.insert(QString::fromUtf8("afc"), QString::fromUtf8("4000"));
    const CGsmBenchCore::SResult one = Core()->RunTest(QString::fromUtf8("AFC Control"), GsmPacked(model, first));
    ASSERT_EQ(one.code, 0) << one.message.toStdString();
    EXPECT_EQ(GsmShown(one.model, "cmdIf.response.group2.memberProperty.freqError1.trait.defaultValue"), "803");
    // The text is padded to nine characters, so the four leading spaces belong to the expected
    // value.
    EXPECT_EQ(GsmShown(one.model, "cmdIf.response.group2.memberProperty.deviation1.trait.defaultValue"), "    1.250");
    // Turns what group 2 shows into the values a page would pack: for each member the trait's
    // defaultValue under the member's name. The next run and the evaluation take the earlier
    // measurements from the request, so they have to be carried over this way.
    const auto g2 = [](const std::string& text) {
        QJsonObject shown;
        const QJsonObject props =
            GetJsonValueByPathConst(GsmParse(text), QString::fromUtf8("cmdIf.response.group2.memberProperty")).toObject();
        for (auto it = props.begin(); it != props.end(); ++it)
            shown.insert(it.key(), it.value().toObject().value(QString::fromUtf8("trait")).toObject().value(
                                       QString::fromUtf8("defaultValue")));
        return shown;
    };
    // The second run gets the first result through its group 2 values. Without them there would be
    // no earlier measurement to move, and the evaluation would lack its second point.
    QJsonObject second = request;
    second.insert(QString::fromUtf8("afc"), QString::fromUtf8("4600"));
    const CGsmBenchCore::SResult two =
        Core()->RunTest(QString::fromUtf8("AFC Control"), GsmPacked(one.model, second, g2(one.model)));
    ASSERT_EQ(two.code, 0);
    // The first measurement moved to the columns ending in 2.
    EXPECT_EQ(GsmShown(two.model, "cmdIf.response.group2.memberProperty.afcDac2.trait.defaultValue"), "4000");
    EXPECT_EQ(GsmShown(two.model, "cmdIf.response.group2.memberProperty.freqError2.trait.defaultValue"), "803");
    EXPECT_EQ(GsmShown(two.model, "cmdIf.response.group2.memberProperty.afcDac1.trait.defaultValue"), "4600");
    EXPECT_EQ(GsmShown(two.model, "cmdIf.response.group2.memberProperty.freqError1.trait.defaultValue"), "-698");

    // Both measurements go in with the model of the second run. The zero crossing lies at 4000 +
    // 803 x 600 / 1501 = 4320.99, which rounds to 4321, the centre set for the simulated crystal.
    const CGsmBenchCore::SResult evaluated =
        Core()->RunAfcEvaluate(GsmPacked(two.model, request, g2(two.model)));
    ASSERT_EQ(evaluated.code, 0) << evaluated.message.toStdString();
    EXPECT_EQ(GsmShown(evaluated.model, "cmdIf.response.group1.memberProperty.initAfcdac.trait.defaultValue"), "4321");
    // The evaluation has to reach the AFC item as well as the page, since the item is what a later
    // transfer takes its data from.
    EXPECT_EQ(Afc()->GetInitialValue(), 4321);
    // 600 DAC steps over 1501 Hz, times 4096 on GSM900: 1637.
    EXPECT_EQ(Afc()->GetSlopeInv(), 1637);
    // The page shows the slope in Hz per DAC step, the item holds its inverse times 4096: 4096 /
    // 1637 = 2.5021.
    EXPECT_EQ(GsmShown(evaluated.model, "cmdIf.response.group1.memberProperty.slope.trait.defaultValue"), "2.5021");

    // "NA" in the measurements reads as 0 for both DACs: refused, the request answered unchanged.
    const std::string na = GsmPacked(model, request, {{"afcDac1", "NA"}, {"afcDac2", "NA"}, {"fbDetection1", "1"}});
    const CGsmBenchCore::SResult refused = Core()->RunAfcEvaluate(na);
    EXPECT_EQ(refused.code, EQuilAppStatusCode_Target_AfcEvaluationFailed);
    EXPECT_EQ(refused.model, na);
}

// A gain its record's 16 bits of 1/8 dB cannot hold (or no finite number) is refused with its
// reason before anything reaches the handset, never wrapped or converted with undefined results.
TEST_F(GsmBenchCoreTest, AGainOutsideItsRecordFieldIsRefusedBeforeAnyCommand)
{
    // The limits follow from 16 bits in steps of 1/8 dB. The lower end is -32768 / 8 = -4096 and
    // the upper one, for the RX gains, 65535 / 8 = 8191.875. The AFC gain takes whole dB and a
    // signed field, so 4095 is its last value.
    ResetCapabilityCaches();
    UseProfileFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/gsm-rf.ini"));
    Connect();
    struct SCase {
        const char* page;
        QJsonObject values;
        const char* message;
    };
    // A complete and valid RX request. Each case spoils one gain of it, so a refusal can only come
    // from that gain.
    const QJsonObject rx{{"band", "GSM900"}, {"arfcn", "20"}, {"antenna", "Main"}, {"mainLnaMode", "HIGH"},
                         {"divLnaMode", "HIGH"}, {"burstMode", "false"}, {"mainGain", "12"}, {"divGain", "12"}};
    // Takes the values by copy and returns the changed copy, so the shared base requests stay
    // valid for the next case and calls can be nested, as the divGain case with burst mode does.
    const auto with = [](QJsonObject values, const char* member, const char* value) {
        values.insert(QLatin1String(member), QLatin1String(value));
        return values;
    };
    const QJsonObject afc{{"band", "GSM900"}, {"arfcn", "20"}, {"afc", "4000"}, {"testCount", "10"},
                          {"contSineWave", "false"}, {"minAfc", "0"}, {"maxAfc", "10"}, {"stepAfc", "1"}};
    // The values lie just past a limit or far beyond it: 4096 x 8 = 32768 no longer fits a signed
    // 16-bit word, 8192 x 8 = 65536 no unsigned one, and 1e400 exceeds even a double. "nan" and
    // "-inf" are no finite numbers.
    const SCase cases[] = {
        {"AFC Control", with(afc, "gain", "2147483647"), "The gain '2147483647' is not a gain from -4096 to 4095 dB."},
        {"AFC Control", with(afc, "gain", "4096"), "The gain '4096' is not a gain from -4096 to 4095 dB."},
        {"AFC DAC Sweep", with(afc, "gain", "-2147483648"), "The gain '-2147483648' is not a gain from -4096 to 4095 dB."},
        {"Continuous RX", with(rx, "mainGain", "nan"), "The mainGain 'nan' is not a gain from -4096 to 8191.875 dB."},
        {"Continuous RX", with(rx, "mainGain", "1e400"), "The mainGain '1e400' is not a gain from -4096 to 8191.875 dB."},
        {"Continuous RX", with(with(rx, "burstMode", "true"), "divGain", "-inf"),
         "The divGain '-inf' is not a gain from -4096 to 8191.875 dB."},
        {"PM", with(rx, "divGain", "8192"), "The divGain '8192' is not a gain from -4096 to 8191.875 dB."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.message);
        const std::string model = Core()->GetDataModel(QLatin1String(c.page));
        // Cleared after the model was fetched, so that only calls of the run itself can appear in
        // the check below.
        quilsim::ClearJournal();
        const CGsmBenchCore::SResult r = Core()->RunTest(QLatin1String(c.page), GsmPacked(model, c.values));
        EXPECT_EQ(r.code, EQuilAppStatusCode_General_InvalidParameter);
        EXPECT_EQ(r.message, QLatin1String(c.message));
        // rfind with position 0 looks only at the start of the name. The check thus covers the GSM
        // commands as a group, the band selection among them, and not just the command of the
        // tested page.
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            EXPECT_NE(e.function.rfind("QuilCore_GSM_", 0), 0u) << e.function;
    }
    // The edges of the fields still go out.
    quilsim::ClearJournal();
    // 8191.875 x 8 = 65535 is the largest word of the field. It has to pass, which keeps the check
    // from being one step too strict.
    EXPECT_EQ(Core()->RunTest(QString::fromUtf8("Continuous RX"), GsmPacked(Core()->GetDataModel(QString::fromUtf8("Continuous RX")),
                                                                      with(rx, "mainGain", "8191.875"))).code, 0);
    EXPECT_EQ(GsmCalls("QuilCore_GSM_ContRxV5").size(), 1u);
}

// The slope text gives the item's word back and is what the slope box of four decimals shows of
// the held slope: four decimals where they are enough, more where they are not (4096 / 3000 as
// "1.365" would come back as 3001), never fewer ("1.500" gives 2731 back, but shows 1.5000 where
// the handset holds 1.4998).
TEST(GsmAfcSlopeText, TheShownSlopeGivesTheWordBack)
{
    // A word of the item is 4096 divided by the slope. 3000 stands for 1.36533; the text "1.3653"
    // leads back to 4096 / 1.3653 = 3000.07 and so to 3000.
    struct SCase {
        std::int32_t word;
        const char* text;
    };
    for (const SCase& c : {SCase{3000, "1.3653"}, SCase{1637, "2.5021"}, SCase{-2560, "-1.6000"}, SCase{2731, "1.4998"},
                           SCase{4096, "1.0000"}, SCase{1, "4096.0000"}, SCase{-7777, "-0.5267"}, SCase{199, "20.5829"}}) {
        // The word names the failing row, as the loop variable has no name of its own in the
        // output.
        SCOPED_TRACE(c.word);
        EXPECT_EQ(AfcSlopeText(c.word), QLatin1String(c.text));
        std::int32_t back = 0;
        // Asserted, because after a failed conversion the word compared next would only be the 0
        // it started with.
        ASSERT_TRUE(AfcSlopeInvFromText(AfcSlopeText(c.word), &back));
        EXPECT_EQ(back, c.word);
    }
    // Every word of the box's slopes shows its held slope at the box's decimals.
    QStringList wrong;
    // The bound is integer arithmetic from left to right: -131072 / 31 is cut to -4228. The loop
    // ends at 131072, whose slope is 1/32, so about 135000 words are tried, both signs and 0 among
    // them.
    for (std::int32_t word = -4096 * 32 / 31; word <= 4096 * 32; ++word) {
        // The held slope is a float, hence the narrowing before the comparison; a word of 0 is
        // taken as 1 and so shows 4096. Both sides are then formatted with four decimals, since
        // that is what the box displays.
        const double held = double(float(4096.0 / double(word == 0 ? 1 : word)));
        // Mismatches are collected and only the first ten are printed. A check per word would
        // flood the output if the conversion broke as a whole.
        if (QString::number(AfcSlopeText(word).toDouble(), 'f', 4) != QString::number(held, 'f', 4))
            wrong << QString::number(word) + QLatin1Char(' ') + AfcSlopeText(word);
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.mid(0, 10).join(QLatin1String(", ")).toStdString();
}

// The common pair of points, 1000 steps over 2000 Hz, gives 4096 x 1000 / 2000 = 2048 on GSM900.
// The other bands scale this by their frequency against 900 MHz: 17/18, 2 and 19/9. Band -1 gets
// no scaling, as its row shows.
TEST_F(GsmBenchCoreTest, TheEvaluationFollowsTheBandFactorAndRoundsHalvesAwayFromZero)
{
    struct SCase {
        int band;
        SAfcEvaluatePoint p1;
        SAfcEvaluatePoint p2;
        int code;
        int initDac;
        int slopeInv;
    } cases[] = {
        {2, {4000, 1000, 1}, {5000, -1000, 1}, 0, 4500, 2048},
        {1, {4000, 1000, 1}, {5000, -1000, 1}, 0, 4500, 1934},  // 2048 x 17/18 = 1934.2
        {3, {4000, 1000, 1}, {5000, -1000, 1}, 0, 4500, 4096},
        {4, {4000, 1000, 1}, {5000, -1000, 1}, 0, 4500, 4324},  // 2048 x 19/9 = 4323.6
        {-1, {4000, 1000, 1}, {4001, -1000, 1}, 0, 4001, 2},    // 4000.5 away from zero
        {2, {4000, 30000, 1}, {4001, -30000, 1}, EQuilAppStatusCode_Target_AfcEvaluationFailed, 4001, 1},
        {2, {4000, 70000, 1}, {5000, 4464, 1}, EQuilAppStatusCode_Target_AfcEvaluationFailed, 0, 0},  // equal as 16 bits
    };
    for (const SCase& c : cases) {
        // Band and second DAC folded into one number for the failure output: band 2 with 5000
        // gives 205000. The first and the last row share that number, as they differ only in their
        // frequency errors.
        SCOPED_TRACE(c.band * 100000 + c.p2.afcDac);
        const SGsmAfcEvaluation e = EvaluateAfc(c.band, c.p1, c.p2);
        // The DAC and the word are checked for failures too. A failed evaluation thus has defined
        // outputs, 4001 and 1 or 0 and 0 in the rows here.
        EXPECT_EQ(e.code, c.code);
        EXPECT_EQ(int(e.initDac), c.initDac);
        EXPECT_EQ(e.slopeInv, c.slopeInv);
    }
    // The flag of the first point decides: with 0 there the input is refused, while a 0 in the
    // second point is accepted.
    EXPECT_FALSE(IsAfcEvaluationInputValid({4000, 10, 0}, {4100, 20, 1}));
    EXPECT_TRUE(IsAfcEvaluationInputValid({4000, 10, 1}, {4100, 20, 0}));
}

// The slope is stored as its inverse, so 0 has none and a text that is no number gives nothing to
// invert. A refusal must leave the whole item alone: the initial DAC of 4200 in the same page may
// not be taken over either.
TEST_F(GsmBenchCoreTest, ASlopeOfZeroOrNoNumberIsRefusedAndTheItemKeepsItsData)
{
    ConnectTarget("");
    // Known start values that differ from those in the page, so a partial change by a refused page
    // would show.
    Afc()->SetAfcData(4100, 2048);
    const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC Control"));
    // Packs the page's response group 1 with a fixed DAC and the slope under test. The lambda
    // parses the model anew on each call, so no slope is carried from one page to the next.
    const auto page = [&model](const char* slope) {
        QJsonObject parsed = GsmParse(model);
        QJsonObject cmdIf = parsed.value(QString::fromUtf8("cmdIf")).toObject();
        QJsonObject resp = cmdIf.value(QString::fromUtf8("response")).toObject();
        QJsonObject g1 = resp.value(QString::fromUtf8("group1")).toObject();
        g1.insert(QString::fromUtf8("memberValue"), QJsonObject{{"initAfcdac", "4200"}, {"slope", QLatin1String(slope)}});
        resp.insert(QString::fromUtf8("group1"), g1);
        cmdIf.insert(QString::fromUtf8("response"), resp);
        parsed.insert(QString::fromUtf8("cmdIf"), cmdIf);
        return ToCompactModelText(parsed);
    };
    for (const char* slope : {"0", "0.0", "abc", ""}) {
        EXPECT_EQ(Core()->SetAfcCalibrationData(page(slope)).code, EQuilAppStatusCode_General_InvalidParameter) << slope;
        EXPECT_EQ(Afc()->GetInitialValue(), 4100);
        EXPECT_EQ(Afc()->GetSlopeInv(), 2048);
    }
    // A negative slope is valid: 4096 / -1.6 = -2560. Together with the DAC of 4200 it shows that
    // the same page passes once its slope can be inverted.
    EXPECT_EQ(Core()->SetAfcCalibrationData(page("-1.6")).code, 0);
    EXPECT_EQ(Afc()->GetInitialValue(), 4200);
    EXPECT_EQ(Afc()->GetSlopeInv(), -2560);
    // The model passed in is the untouched one, so the text "-1.6000" can only come from the item.
    EXPECT_EQ(GsmShown(Core()->GetAfcCalibrationData(model), "cmdIf.response.group1.memberProperty.slope.trait.defaultValue"),
              "-1.6000");
}

// A slope typed at or near the box's limits (-32 to 31) is kept as a word whose slope the box
// holds: 31 rounds to the word 132, 31.0303, past the box's end.
TEST_F(GsmBenchCoreTest, ASlopeTypedAtTheBoxsLimitsIsKeptWithinThem)
{
    // For 30.95 the nearest word is 132 as well (4096 / 30.95 = 132.3), but its slope lies past
    // 31. The next word, 133, gives 30.797 and is taken. -32 needs no such step, since 4096 / -32
    // is exactly -128.
    ConnectTarget("");
    Afc()->SetAfcData(4100, 2048);
    const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC Control"));
    QJsonObject parsed = GsmParse(model);
    const QString limits = QString::fromUtf8("cmdIf.response.group1.memberProperty.slope.trait.value.");
    // The limits are read from the model and not repeated here, so the test follows the box if its
    // range changes.
    const double minimum = GetJsonValueByPathConst(parsed, limits + QString::fromUtf8("min")).toDouble();
    const double maximum = GetJsonValueByPathConst(parsed, limits + QString::fromUtf8("max")).toDouble();
    // A wrong path would give 0 for both limits. This stops the test there, before bounds of 0 and
    // 0 produce misleading failures.
    ASSERT_LT(minimum, maximum);
    struct SCase {
        const char* slope;
        std::int32_t word;
    };
    const SCase cases[] = {{"31", 133}, {"30.95", 133}, {"30.9999", 133}, {"-32", -128}, {"-31.9999", -128}, {"2", 2048}};
    for (const SCase& c : cases) {
        // The parsed page is used again for each case. The insert replaces memberValue as a whole,
        // so nothing of the previous slope remains.
        QJsonObject cmdIf = parsed.value(QString::fromUtf8("cmdIf")).toObject();
        QJsonObject resp = cmdIf.value(QString::fromUtf8("response")).toObject();
        QJsonObject g1 = resp.value(QString::fromUtf8("group1")).toObject();
        g1.insert(QString::fromUtf8("memberValue"), QJsonObject{{"initAfcdac", "4200"}, {"slope", QLatin1String(c.slope)}});
        resp.insert(QString::fromUtf8("group1"), g1);
        cmdIf.insert(QString::fromUtf8("response"), resp);
        parsed.insert(QString::fromUtf8("cmdIf"), cmdIf);
        EXPECT_EQ(Core()->SetAfcCalibrationData(ToCompactModelText(parsed)).code, 0) << c.slope;
        EXPECT_EQ(Afc()->GetSlopeInv(), c.word) << c.slope;
        // The slope is read back into the original model, so it shows what the item holds after
        // rounding and not the text that was typed.
        const double shown =
            GsmShown(Core()->GetAfcCalibrationData(model), "cmdIf.response.group1.memberProperty.slope.trait.defaultValue").toDouble();
        EXPECT_GE(shown, minimum) << c.slope;
        EXPECT_LE(shown, maximum) << c.slope;
        // The same page on a handset whose AFC data is the multi-RAT record.
        CGeneralCoreAfcRelay relay;
        relay.SetAfcCalibrationData(ToCompactModelText(parsed), 0);
        // The multi-RAT item has to end up with the same word as the GSM core's own item, so that
        // the box shows the same slope whichever of the two the handset uses.
        EXPECT_EQ(CGeneralCore::GetInstance()->GetMmrfAfcItem().GetSlopeInv(), c.word) << c.slope << " (multi-RAT)";
        const double relayed =
            GsmShown(relay.GetAfcCalibrationData(model, 0), "cmdIf.response.group1.memberProperty.slope.trait.defaultValue").toDouble();
        EXPECT_GE(relayed, minimum) << c.slope << " (multi-RAT)";
        EXPECT_LE(relayed, maximum) << c.slope << " (multi-RAT)";
    }
}

// A sweep of n steps gives n rows, n device measurements and n progress messages: one at the start
// and one after each step that has a successor. The end of the last step is told by the final
// result. From 4100 to 4300 by 100 that makes three of each.
TEST_F(GsmBenchCoreTest, TheSweepMeasuresEachStepAndTellsItsProgress)
{
    ConnectTarget("[GsmRfTest]\nAfcCenterDac = 4200\nAfcHzPerDac = 2\nFbDetected = 3\n");
    const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC DAC Sweep"));
    struct SCase {
        const char* min;
        const char* max;
        const char* step;
        int code;
        int rows;
        std::vector<QString> progress;
        const char* message;
    } cases[] = {
        {"4100", "4300", "100", 0, 3,
         {"Start sweep the AFC DAC. First DAC: 4100", "Finish DAC: 4100, Next DAC: 4200",
          "Finish DAC: 4200, Next DAC: 4300"},
         "Finish all AFC DAC sweep testing."},
        {"4100", "4100", "100", 0, 1, {"Start sweep the AFC DAC. First DAC: 4100"}, "Finish all AFC DAC sweep testing."},
        {"4300", "4100", "100", 5, 0, {}, "[Min AFC] value should be less than [MAX AFC]."},
        {"4100", "4300", "0", 5, 0, {}, "[AFC Step] should be at least 1."},
        {"4100", "4300", "x", 5, 0, {}, "[AFC Step] should be at least 1."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.min) + ".." + c.max + "/" + c.step);
        quilsim::ClearJournal();
        // Declared inside the loop and captured by reference: each case collects its own messages,
        // which are compared as soon as the run has returned.
        std::vector<QString> progress;
        const CGsmBenchCore::SResult r = Core()->RunTest(
            QString::fromUtf8("AFC DAC Sweep"),
            GsmPacked(model, {{"band", "GSM900"}, {"arfcn", "20"}, {"gain", "40"}, {"testCount", "10"},
                              {"minAfc", QLatin1String(c.min)}, {"maxAfc", QLatin1String(c.max)},
                              {"stepAfc", QLatin1String(c.step)}}),
            [&progress](const SEachItemOperationResult& p, const std::string&) { progress.push_back(p.m_message); });
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.message, QLatin1String(c.message));
        EXPECT_EQ(progress, c.progress);
        EXPECT_EQ(GetJsonValueByPathConst(GsmParse(r.model), QString::fromUtf8("cmdIf.response.group1.instanceList"))
                      .toArray()
                      .size(),
                  c.rows);
        // Each row must stand for one real measurement. For the refused cases this demands that no
        // AFC test went out.
        EXPECT_EQ(int(GsmCalls("QuilCore_GSM_AfcTest").size()), c.rows);
        // A refusal also has to come before the band selection, so that wrong input leaves the
        // target's band as it was.
        if (c.code == 5)
            EXPECT_TRUE(GsmCalls("QuilCore_GSM_SetBandSelection").empty());
    }
    // The last row of the first case: DAC 4300 is 100 steps above the crystal.
    const CGsmBenchCore::SResult r = Core()->RunTest(
        QString::fromUtf8("AFC DAC Sweep"),
        GsmPacked(model, {{"band", "GSM900"}, {"arfcn", "20"}, {"gain", "40"}, {"testCount", "10"},
                          {"minAfc", "4300"}, {"maxAfc", "4300"}, {"stepAfc", "1"}}));
    // The crystal is centred at 4200 with 2 Hz per step: (4200 - 4300) x 2 = -200. The sweep's
    // members are numbered by row, and with equal ends there is only row 1.
    EXPECT_EQ(GsmShown(r.model, "cmdIf.response.group1.memberProperty.freqOffset.1.defaultValue"), "-200");
    EXPECT_EQ(GsmShown(r.model, "cmdIf.response.group1.memberProperty.fcbOkNum.1.defaultValue"), "3");
    // No variance is set for the simulated crystal in this test, so the deviation is 0, again
    // padded to nine characters.
    EXPECT_EQ(GsmShown(r.model, "cmdIf.response.group1.memberProperty.deviation.1.defaultValue"), "    0.000");
}

// The stop is requested from within the progress callback, while the sweep is running. The sweep
// looks at the request before each DAC, so the rows measured until then stay in the answered
// model.
TEST_F(GsmBenchCoreTest, AStopDuringTheSweepEndsItBeforeTheNextDac)
{
    ConnectTarget("");
    const std::string model = Core()->GetDataModel(QString::fromUtf8("AFC DAC Sweep"));
    int steps = 0;
    const CGsmBenchCore::SResult r = Core()->RunTest(
        QString::fromUtf8("AFC DAC Sweep"),
        GsmPacked(model, {{"band", "GSM900"}, {"arfcn", "20"}, {"gain", "40"}, {"testCount", "10"},
                          {"minAfc", "1000"}, {"maxAfc", "2000"}, {"stepAfc", "100"}}),
        [&steps](const SEachItemOperationResult& p, const std::string&) {
            // The opening message begins with "Start", so it is not counted, and the counter only
            // moves when the text matches. The third match follows the DACs 1000, 1100 and 1200,
            // which leaves 1300 as the first one not executed.
            if (p.m_message.startsWith(QLatin1String("Finish DAC")) && ++steps == 3)
                Core()->StopAfcDacSweep();
        });
    EXPECT_EQ(r.code, EQuilAppStatusCode_General_StoppedByUser);
    EXPECT_EQ(r.message, QString::fromUtf8("Flow is terminated by user. AFC DAC(1300) is NOT executed yet."));
    // The three finished DACs keep their rows, although the run as a whole answers that it was
    // stopped.
    EXPECT_EQ(GetJsonValueByPathConst(GsmParse(r.model), QString::fromUtf8("cmdIf.response.group1.instanceList")).toArray().size(),
              3);
}

}  // namespace

namespace {

// A page model with response group 1 values as the page packs them.
std::string GsmWithResponse(const std::string& model, const QJsonObject& values)
{
    // The response side of what GsmPacked does for the request. Only memberValue is replaced; the
    // group's memberProperty stays, and that is where the functions reading an item put their
    // texts.
    QJsonObject parsed = GsmParse(model);
    QJsonObject cmdIf = parsed.value(QString::fromUtf8("cmdIf")).toObject();
    QJsonObject resp = cmdIf.value(QString::fromUtf8("response")).toObject();
    QJsonObject g1 = resp.value(QString::fromUtf8("group1")).toObject();
    g1.insert(QString::fromUtf8("memberValue"), values);
    resp.insert(QString::fromUtf8("group1"), g1);
    cmdIf.insert(QString::fromUtf8("response"), resp);
    parsed.insert(QString::fromUtf8("cmdIf"), cmdIf);
    return ToCompactModelText(parsed);
}

// The function is static and needs only the chip's number, hence a plain TEST with no connection.
// There are four results, 511, 127, 63 and 255; 0 and 0xFFFFFFFF are among the chips that get 255.
TEST(GsmMaxCapIdTest, TheRfChipDecidesWithoutTheEx3Record)
{
    const std::pair<std::uint32_t, int> cases[] = {
        {0x10000001u, 511}, {0x100000u, 127},    {0x400000u, 127},    {0x10000002u, 127}, {0x10000007u, 127},
        {0x10000008u, 127}, {0x1000000Cu, 127}, {0x10000000u, 63},   {1u, 63},           {0x10000006u, 63},
        {0u, 255},          {0x10000009u, 255}, {0x1000000Au, 255}, {0xFFFFFFFFu, 255},
    };
    // std::hex applies to the chip printed after it, so a failure names the chip as it is written
    // in the table.
    for (const auto& [chip, max] : cases)
        EXPECT_EQ(CGsmBenchCore::MaxCapIdOfRfChip(chip), max) << std::hex << chip;
}

// A limit the target states is used if it is below the general one. 128 from the first word is
// taken, while 256 from the second, a word that is not valid and no word at all leave the limit at
// 255.
TEST_F(GsmBenchCoreTest, TheCrystalModelTakesTheLargestCapIdOfTheTarget)
{
    const struct {
        const char* sections;
        int max;
    } cases[] = {
        {"[Capability.GSM]\nMaxCapId = 127\n", 127},
        {"[Capability.GSM]\nEx3Bytes = 10: 01 02\n", 128},  // word 0x0201
        {"[Capability.GSM]\nEx3Bytes = 10: 01 04\n", 255},  // 256: no limit
        {"[Capability.GSM]\nEx3Bytes = 10: 00 02\n", 255},  // not valid
        {"", 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sections);
        ConnectTarget(c.sections);
        const std::string model = Core()->GetDataModel(QString::fromUtf8("Crystal AFC Control"));
        const QJsonObject parsed = GsmParse(model);
        EXPECT_EQ(GetJsonValueByPathConst(parsed, QString::fromUtf8("cmdIf.response.group1.memberProperty.capId.trait.value.max"))
                      .toInt(),
                  c.max);
        // The test's cap ID shows the data's default; the channels follow the band table.
        EXPECT_EQ(GsmShown(model, "cmdIf.request.group1.memberProperty.capId.trait.defaultValue"), "128");
        const QJsonObject pairs =
            GetJsonValueByPathConst(parsed, QString::fromUtf8("cmdIf.request.group1.memberProperty.arfcn.trait.valuePair"))
                .toObject();
        // The pairs are looked up by band name, and an entry under "1" would match none of the
        // bands.
        EXPECT_FALSE(pairs.contains(QString::fromUtf8("1")));
        EXPECT_EQ(pairs.value(QString::fromUtf8("GSM850")).toObject().value(QString::fromUtf8("min")).toInt(), 128);
    }
}

// The crystal page shares its item with the AFC page but shows only the cap ID. Writing it back
// must not touch the DAC and the slope, which the page does not contain and so could only replace
// with wrong values.
TEST_F(GsmBenchCoreTest, TheCrystalPageMovesOnlyTheCapIdOfTheAfcItem)
{
    ConnectTarget("");
    // The three start values are all different, so a value put into the wrong member would be
    // noticed.
    Afc()->SetAfcData(4100, 2048);
    Afc()->SetCapId(31);
    const std::string model = Core()->GetDataModel(QString::fromUtf8("Crystal AFC Control"));
    EXPECT_EQ(GsmShown(Core()->GetCrystalAfcCalibrationData(model), "cmdIf.response.group1.memberProperty.capId.trait.defaultValue"),
              "31");
    Core()->SetCrystalAfcCalibrationData(GsmWithResponse(model, QJsonObject{{"capId", "77"}}));
    EXPECT_EQ(Afc()->GetCapId(), 77);
    EXPECT_EQ(Afc()->GetInitialValue(), 4100);
    EXPECT_EQ(Afc()->GetSlopeInv(), 2048);
}

// The same item is written from two pages, each with a part of its data. What the packed page
// lacks has to be kept: first the cap ID moves alone, then DAC and slope move and the cap ID stays
// at 99.
TEST_F(GsmBenchCoreTest, TheMultiRatAfcItemKeepsWhatAGsmPageDoesNotHold)
{
    ConnectTarget("");
    CMmrfAfc& item = CGeneralCore::GetInstance()->GetMmrfAfcItem();
    item.SetAfcData(4000, 4096, 20);
    const std::string afcPage = Core()->GetDataModel(QString::fromUtf8("AFC Control"));
    const std::string crystalPage = Core()->GetDataModel(QString::fromUtf8("Crystal AFC Control"));
    // The crystal page has the cap ID only; the AFC page no cap ID.
    CGeneralCoreAfcRelay().SetAfcCalibrationData(GsmWithResponse(crystalPage, QJsonObject{{"capId", "99"}}), 0);
    EXPECT_EQ(item.GetInitialValue(), 4000);
    EXPECT_EQ(item.GetSlopeInv(), 4096);
    EXPECT_EQ(item.GetCapId(), 99);
    CGeneralCoreAfcRelay().SetAfcCalibrationData(
        GsmWithResponse(afcPage, QJsonObject{{"initAfcdac", "4200"}, {"slope", "2.0"}}), 0);
    EXPECT_EQ(item.GetInitialValue(), 4200);
    // 4096 / 2.0 = 2048, and the start value was 4096, so this shows that the slope really moved.
    EXPECT_EQ(item.GetSlopeInv(), 2048);
    EXPECT_EQ(item.GetCapId(), 99);
    // A slope without an inverse keeps the item's; the check refuses it before a transfer.
    CGeneralCoreAfcRelay().SetAfcCalibrationData(
        GsmWithResponse(afcPage, QJsonObject{{"initAfcdac", "4300"}, {"slope", "0"}}), 0);
    EXPECT_EQ(item.GetSlopeInv(), 2048);
    // The check is what reports the error to the user. Storing a page whose slope has no inverse
    // keeps the old word without a message, so without the check the entry would go unnoticed.
    for (const char* slope : {"0", "x", ""})
        EXPECT_EQ(CGsmBenchCore::CheckAfcCalibrationData(
                      GsmWithResponse(afcPage, QJsonObject{{"initAfcdac", "4300"}, {"slope", QLatin1String(slope)}}))
                      .code,
                  EQuilAppStatusCode_General_InvalidParameter)
            << slope;
    EXPECT_EQ(CGsmBenchCore::CheckAfcCalibrationData(
                  GsmWithResponse(afcPage, QJsonObject{{"initAfcdac", "4300"}, {"slope", "1.5"}}))
                  .code,
              0);
    // The crystal page reads the cap ID back after both kinds of write, which shows that the AFC
    // page's write left it as it was.
    EXPECT_EQ(GsmShown(CGeneralCoreAfcRelay().GetAfcCalibrationData(crystalPage, 0),
                       "cmdIf.response.group1.memberProperty.capId.trait.defaultValue"),
              "99");
}

// A held word the page shows as the text of its own (near 2^31, "0.0000" in the box; one that no
// slope gives back) passes the check of the Write and the Export with no edit and goes back as
// that word, on the multi-RAT record as on the GSM core's own item; a slope of 0 is refused.
TEST_F(GsmBenchCoreTest, AHeldSlopeWordPassesTheCheckOfTheItemThePageWritesTo)
{
    // The round trip of a word: put it into the item, read the page's text, pack that text
    // unchanged, check it, write it back. A user who changes nothing must be able to write, even
    // if the box itself could not show the word.
    ConnectTarget("");
    const std::string afcPage = Core()->GetDataModel(QString::fromUtf8("AFC Control"));
    const CRadioBenchCore::SCalDataFamily family = gsm_families::Afc();
    // checkData is an optional member of the family; calling it empty would throw, so the test
    // ends here if it is not set.
    ASSERT_TRUE(family.checkData);
    CMmrfAfc& item = CGeneralCore::GetInstance()->GetMmrfAfcItem();
    const char* path = "cmdIf.response.group1.memberProperty.slope.trait.defaultValue";
    // The smallest 32-bit number is written as a difference, since 2147483648 by itself does not
    // fit an int. The list covers both ends of the range, 0 and, with 2048, an ordinary word.
    for (const std::int32_t held : {2147483647, 2147483646, -2147483647 - 1, 0, 2048}) {
        SCOPED_TRACE(held);
        // The multi-RAT record.
        item.SetAfcData(4000, held, 20);
        const QString shown = GsmShown(CGeneralCoreAfcRelay().GetAfcCalibrationData(afcPage, 0), path);
        const std::string page = GsmWithResponse(afcPage, QJsonObject{{"initAfcdac", "4000"}, {"slope", shown}});
        // The core passed in decides which item the text is compared with: the general core stands
        // for the multi-RAT record, the GSM core further down for its own item.
        const SEachItemOperationResult check = family.checkData(CGeneralCore::GetInstance(), page);
        EXPECT_EQ(check.m_resultCode, 0) << shown.toStdString() << ": " << check.m_message.toStdString();
        CGeneralCoreAfcRelay().SetAfcCalibrationData(page, 0);
        EXPECT_EQ(item.GetSlopeInv(), held) << shown.toStdString();
        // A typed "0" is refused for each held word, even for a held 0. The text shown for that
        // word must therefore differ from "0", as it passes the same check just above.
        EXPECT_EQ(family.checkData(CGeneralCore::GetInstance(),
                                   GsmWithResponse(afcPage, QJsonObject{{"initAfcdac", "4000"}, {"slope", "0"}}))
                      .m_message,
                  QString::fromUtf8("The slope must be a number other than 0."));
        // The GSM core's own item.
        Afc()->SetAfcData(4000, held);
        // The same round trip on the GSM core's own item, set to the same word, so that both ways
        // accept the same pages.
        const QString own = GsmShown(Core()->GetAfcCalibrationData(afcPage), path);
        const std::string ownPage = GsmWithResponse(afcPage, QJsonObject{{"initAfcdac", "4000"}, {"slope", own}});
        EXPECT_EQ(family.checkData(Core(), ownPage).m_resultCode, 0) << own.toStdString();
    }
}

}  // namespace

namespace {

// The target's command decides what the page offers. Version 2 takes pattern, modulation and PCL;
// version 1 lacks the PCL; version 0 has none of the three, and no command to send.
TEST_F(GsmBenchCoreTest, ContinuousTxFollowsTheCommandTheTargetSupports)
{
    const struct {
        const char* functions;
        int version;
        const char* command;   // the transmission's function; empty: none sent
        const char* request;   // its record as the journal shows it
    } cases[] = {
        {"", 2, "QUIL_Rf_CONTINUE_TX_Ex2", "req=1400000004000000555501000100" "0700"},
        {"[Functions]\nUnsupported = QUIL_Rf_CONTINUE_TX_Ex2\n", 1, "QUIL_Rf_CONTINUE_TX_Ex",
         "req=1400000004000000555501000100" "0000"},
        {"[Functions]\nUnsupported = QUIL_Rf_CONTINUE_TX_Ex2, QUIL_Rf_CONTINUE_TX_Ex\n", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        ConnectTarget(c.functions);
        const std::string model = Core()->GetDataModel(QString::fromUtf8("Continuous TX"));
        const QString property = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
        const QJsonObject parsed = GsmParse(model);
        // Compares the number in the model with a bool, so support has to be given as exactly 1 or
        // 0.
        EXPECT_EQ(GetJsonValueByPathConst(parsed, property + QString::fromUtf8("pattern.defaultSupport")).toInt(), c.version > 0);
        EXPECT_EQ(GetJsonValueByPathConst(parsed, property + QString::fromUtf8("modulation.defaultSupport")).toInt(), c.version > 0);
        EXPECT_EQ(GetJsonValueByPathConst(parsed, property + QString::fromUtf8("pcl.defaultSupport")).toInt(), c.version == 2);
        const QJsonArray bursts = GetJsonValueByPathConst(parsed, property + QString::fromUtf8("burstType.trait.value")).toArray();
        // "Pattern" is the fifth burst type and is offered only where a command can carry the
        // pattern, which is why the request falls back to "All 0" for version 0.
        EXPECT_EQ(bursts.size(), c.version > 0 ? 5 : 4);
        const std::string request =
            GsmPacked(model, {{"band", "GSM900"}, {"arfcn", "20"}, {"pcl", "7"}, {"modulation", "EPSK"},
                              {"burstType", c.version > 0 ? "Pattern" : "All 0"}, {"pattern", "21845"}});
        // Cleared after the model was built. Building it already found out which command the
        // target has, so the run has no reason to ask again.
        quilsim::ClearJournal();
        const CGsmBenchCore::SResult r = Core()->RunTest(QString::fromUtf8("Continuous TX"), request);
        // The handset's answer is kept, also one that it has neither command: a second Start
        // asks nothing.
        const auto queries = [] {
            return CountOf("QuilCore_IsFunctionSupported", "name=QUIL_Rf_CONTINUE_TX_Ex2") +
                   CountOf("QuilCore_IsFunctionSupported", "name=QUIL_Rf_CONTINUE_TX_Ex");
        };
        EXPECT_EQ(queries(), 0);
        if (*c.command == '\0') {
            EXPECT_EQ(r.code, EQuilAppStatusCode_General_NotExecuted);
            EXPECT_TRUE(GsmCalls("QUIL_Rf_CONTINUE_TX_Ex2").empty());
            EXPECT_TRUE(GsmCalls("QUIL_Rf_CONTINUE_TX_Ex").empty());
            EXPECT_EQ(Core()->RunTest(QString::fromUtf8("Continuous TX"), request).code, EQuilAppStatusCode_General_NotExecuted);
            EXPECT_EQ(queries(), 0);
            continue;
        }
        EXPECT_EQ(r.code, 0) << r.message.toStdString();
        const auto calls = GsmCalls(c.command);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NE(calls[0].detail.find(c.request), std::string::npos) << calls[0].detail;
        // Ends the transmission before the next case connects another target.
        Core()->RunStop();
    }
}

// A support query that failed tells no command: the next Start asks again, and once answered
// no query goes out again.
TEST_F(GsmBenchCoreTest, AFailedContinuousTxQueryIsAskedAgainAndAnAnswerIsKept)
{
    // The model is fetched while the target answers normally. The reset afterwards makes the run
    // ask again, and the injected fault hits just that query.
    ConnectTarget("");
    const std::string model = Core()->GetDataModel(QString::fromUtf8("Continuous TX"));
    const std::string request =
        GsmPacked(model, {{"band", "GSM900"}, {"arfcn", "20"}, {"pcl", "7"}, {"modulation", "EPSK"},
                          {"burstType", "Pattern"}, {"pattern", "21845"}});
    // Another connection's capabilities: the command is not known until asked.
    ResetCapabilityCaches();
    InjectFaults("QuilCore_IsFunctionSupported=5");
    quilsim::ClearJournal();
    CGsmBenchCore::SResult r = Core()->RunTest(QString::fromUtf8("Continuous TX"), request);
    // Any error code is accepted here. What matters is that no transmission is sent as long as the
    // target's command is unknown.
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(GsmCalls("QUIL_Rf_CONTINUE_TX_Ex2").empty());
    // Removes the fault, so the next Start gets a true answer. Had the failure been kept as "not
    // supported", the loop below would fail on its first run.
    InjectFaults("");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        quilsim::ClearJournal();
        r = Core()->RunTest(QString::fromUtf8("Continuous TX"), request);
        EXPECT_EQ(r.code, 0) << r.message.toStdString();
        EXPECT_EQ(GsmCalls("QUIL_Rf_CONTINUE_TX_Ex2").size(), 1u);
        // The first run sends one query and keeps its answer; the second one finds it and sends
        // none.
        EXPECT_EQ(CountOf("QuilCore_IsFunctionSupported", "name=QUIL_Rf_CONTINUE_TX_Ex2"), run == 0 ? 1 : 0);
        Core()->RunStop();
    }
}

}  // namespace

namespace {

// The multi-slot TX page's request band and its response's rollback members with these texts.
std::string GsmRollbackPage(const char* band, const QStringList& gmsk, const QStringList& epsk)
{
    // Builds only the parts of the page model that the rollback functions use, instead of fetching
    // the real model from a target.
    QJsonObject values;
    QJsonObject properties;
    // The members are named by the number of slots, 2 to 5, so index k stands for k + 2 slots: the
    // third text of a list goes to "4tRollbackGmsk".
    for (int k = 0; k < 4; ++k) {
        for (const auto& [name, texts] : {std::make_pair("Gmsk", gmsk), std::make_pair("Epsk", epsk)}) {
            const QString member = QString::fromUtf8("%1tRollback").arg(k + 2) + QLatin1String(name);
            // value(k) answers an empty text past the end of the list. Tests that only read can
            // thus pass an empty list.
            values.insert(member, texts.value(k));
            // The shown text starts empty, so whatever a test finds there afterwards was put there
            // by the core.
            properties.insert(member, QJsonObject{{"trait", QJsonObject{{"defaultValue", ""}}}});
        }
    }
    const QJsonObject page{
        {"cmdIf", QJsonObject{{"request", QJsonObject{{"group1", QJsonObject{{"memberValue", QJsonObject{{"band", band}}}}}}},
                              {"response", QJsonObject{{"group1", QJsonObject{{"memberValue", values},
                                                                              {"memberProperty", properties}}}}}}}};
    return ToCompactModelText(page);
}

QString GsmRollbackShown(const std::string& model, const QString& member)
{
    return GetJsonValueByPathConst(GsmParse(model), QString::fromUtf8("cmdIf.response.group1.memberProperty.") + member +
                                                        QString::fromUtf8(".trait.defaultValue"))
        .toString();
}

// Runs an upload or a download of "TX Rollback" and answers its one item result.
SEachItemOperationResult GsmRunRollback(bool upload, bool* allSuccess)
{
    // Turns a transfer that runs on a worker thread into a plain call with a result, so the tests
    // can follow the steps in order.
    CGsmBenchCore* core = CGsmBenchCore::GetInstance();
    // The spy has to listen before the transfer starts, as the signal may come from the worker
    // before the start call has returned.
    CThreadSpy done(core, upload ? &IRfCoreCalDataOperation::Signal_UploadFromFlashDone
                                 : &IRfCoreCalDataOperation::Signal_DownloadToFlashDone);
    if (upload)
        core->UploadFromFlashStart({CGsmBenchCore::GetCalItemName(13)});
    else
        core->DownloadToFlashStart({CGsmBenchCore::GetCalItemName(13)});
    EXPECT_TRUE(QuilWaitFor([&] { return done.count() == 1; }, 10000));
    // The done signal can arrive while the worker is still finishing. Waiting for it lets the next
    // call start another transfer at once.
    core->WaitForWorker();
    // After a timeout an empty result is returned and allSuccess stays as the caller set it, so
    // the caller's start value matters.
    if (done.count() != 1)
        return SEachItemOperationResult();
    *allSuccess = done.at(0).at(0).toBool();
    // The signal carries two arguments, the overall success and a list with one result per item.
    // Only one item was asked for, so the list has to hold one entry.
    const auto results = done.at(0).at(1).value<QVector<SEachItemOperationResult>>();
    EXPECT_EQ(results.size(), 1);
    return results.value(0);
}

// Covers the way from page to target and back: edit several bands, download once, drop the item's
// data, upload again and compare. The values differ by band, modulation and slot count, so data in
// the wrong place would show.
TEST_F(GsmBenchCoreTest, TheTxRollbackGoesToTheTargetPerBandAndComesBack)
{
    ConnectTarget("[Capability.GSM]\nFeatures = EPSK\n");
    Core()->InitAllItems();
    bool allSuccess = true;
    // Nothing read yet: the download is refused.
    SEachItemOperationResult refused = GsmRunRollback(false, &allSuccess);
    EXPECT_EQ(refused.m_itemName, QString::fromUtf8("TX Rollback"));
    EXPECT_EQ(refused.m_resultCode, 2);
    EXPECT_EQ(refused.m_message, QString::fromUtf8("Data is not valid now.\nYou should load it from file or upload it from flash."));
    EXPECT_FALSE(allSuccess);

    // The upload makes the item valid, after which edits can be downloaded. The refusal above
    // shows that the order matters.
    EXPECT_EQ(GsmRunRollback(true, &allSuccess).m_resultCode, 0);
    EXPECT_TRUE(allSuccess);
    Core()->SetTxRollbackCalibrationData(GsmRollbackPage("DCS1800", {"-1", "2", "3", "4"}, {"5", "6", "-7", "8"}));
    Core()->SetTxRollbackCalibrationData(GsmRollbackPage("GSM850", {"9", "9", "9", "9"}, {"1", "1", "1", "1"}));
    // A band name that is not known must change nothing. Its values of 66 appear in none of the
    // reads below.
    Core()->SetTxRollbackCalibrationData(GsmRollbackPage("Bogus", {"66", "66", "66", "66"}, {}));
    EXPECT_EQ(GsmRunRollback(false, &allSuccess).m_resultCode, 0);
    EXPECT_TRUE(allSuccess);

    // A fresh item reads what the target kept, band by band.
    Core()->InitAllItems();
    EXPECT_EQ(GsmRunRollback(true, &allSuccess).m_resultCode, 0);
    const std::string dcs = Core()->GetTxRollbackCalibrationData(GsmRollbackPage("DCS1800", {}, {}));
    EXPECT_EQ(GsmRollbackShown(dcs, "2tRollbackGmsk"), "-1");
    // The ends of the lists are checked: the four GMSK texts for DCS1800 belong to 2 to 5 slots,
    // so the last one, "4", is that of five slots.
    EXPECT_EQ(GsmRollbackShown(dcs, "5tRollbackGmsk"), "4");
    EXPECT_EQ(GsmRollbackShown(dcs, "4tRollbackEpsk"), "-7");
    const std::string gsm850 = Core()->GetTxRollbackCalibrationData(GsmRollbackPage("GSM850", {}, {}));
    EXPECT_EQ(GsmRollbackShown(gsm850, "3tRollbackGmsk"), "9");
    EXPECT_EQ(GsmRollbackShown(gsm850, "3tRollbackEpsk"), "1");
    // This band was never edited, so it reads the value the target had from the start.
    const std::string pcs = Core()->GetTxRollbackCalibrationData(GsmRollbackPage("PCS1900", {}, {}));
    EXPECT_EQ(GsmRollbackShown(pcs, "2tRollbackGmsk"), "0");
    // Reading with an unknown band answers a model that carries the reason in place of data.
    const std::string bogus = Core()->GetTxRollbackCalibrationData(GsmRollbackPage("Bogus", {}, {}));
    EXPECT_NE(bogus.find("the band names no GSM band"), std::string::npos) << bogus;
    // The rollback is never listed among the items and has no file form.
    EXPECT_FALSE(Core()->GetAllSupportItem().contains(QString::fromUtf8("TX Rollback")));
    // Leaves the shared core's items without this test's data for the tests that follow.
    Core()->InitAllItems();
}

TEST_F(GsmBenchCoreTest, WithoutEpskOnlyTheGmskRollbackIsKept)
{
    // The feature list replaces the default one, so leaving out EPSK is enough to get a target
    // with GMSK only.
    ConnectTarget("[Capability.GSM]\nFeatures = TxPcl, InterslotRamp\n");
    Core()->InitAllItems();
    bool allSuccess = false;
    EXPECT_EQ(GsmRunRollback(true, &allSuccess).m_resultCode, 0);
    Core()->SetTxRollbackCalibrationData(GsmRollbackPage("GSM900", {"1", "2", "3", "4"}, {"5", "6", "7", "8"}));
    CGsmMultiSlotTx* item = Core()->MultiSlotTx();
    ASSERT_NE(item, nullptr);
    // Four slot counts share one word, one byte each with two slots in the lowest: 1, 2, 3 and 4
    // become 0x04030201. Band 2 is GSM900. The EPSK word stays 0, although the page packed values
    // for it.
    EXPECT_EQ(item->GetGmskTxRollback(2), 0x04030201u);
    EXPECT_EQ(item->GetEpskTxRollback(2), 0u);
    quilsim::ClearJournal();
    EXPECT_EQ(GsmRunRollback(false, &allSuccess).m_resultCode, 0);
    // The written items are named in the journal's details and not in the function names, so the
    // details are joined and searched.
    QString written;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        written += QString::fromStdString(e.detail) + QLatin1Char('\n');
    EXPECT_TRUE(written.contains(QLatin1String("GMSK_TX_POWER_ROLLBACK"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QLatin1String("EPSK_TX_POWER_ROLLBACK"))) << written.toStdString();
    // The page keeps the EPSK texts it had.
    const std::string shown =
        Core()->GetTxRollbackCalibrationData(GsmRollbackPage("GSM900", {}, {"keep", "keep", "keep", "keep"}));
    EXPECT_EQ(GsmRollbackShown(shown, "4tRollbackGmsk"), "3");
    // "keep" was packed as the member's value, while the shown text of the helper's page is empty.
    // It is still empty here, so the core did not touch the EPSK members.
    EXPECT_EQ(GsmRollbackShown(shown, "2tRollbackEpsk"), "");
    Core()->InitAllItems();
}

}  // namespace

namespace {

// An RX path-loss page of the band: in both groups the ARFCN and the six loss columns, entry 0
// of loss n holding n + 0.5 dB (loss0 -2.375) and the rest 0.
std::string GsmPathlossPage(const char* band)
{
    // The two groups get the same values. Group 2 is the diversity path, which matters only for a
    // target that has one.
    QJsonObject data;
    for (int group = 1; group <= 2; ++group) {
        QJsonObject values;
        QJsonObject properties;
        // Column -1 stands for the ARFCN list, so that it is built like the six loss columns.
        // Entry 0 of each column is told apart by its value: loss1 is 1.5, loss3 is 3.5 and loss5
        // is 5.5.
        for (int column = -1; column < 6; ++column) {
            QJsonArray texts;
            for (int k = 0; k < 13; ++k)
                texts.append(k > 0 ? QString::fromUtf8("0")
                                   : column < 0 ? QString::fromUtf8("975")
                                   : column == 0 ? QString::fromUtf8("-2.375")
                                                 : QString::number(column + 0.5));
            const QString member = column < 0 ? QString::fromUtf8("arfcn") : QString::fromUtf8("loss%1").arg(column);
            values.insert(member, texts);
            // The shown list is empty at first. A column that the target's layout lacks is
            // recognised by this list staying empty.
            properties.insert(member, QJsonObject{{"trait", QJsonObject{{"defaultValue", QJsonArray()}}}});
        }
        data.insert(QString::fromUtf8("group%1").arg(group), QJsonObject{{"memberValue", values}, {"memberProperty", properties}});
    }
    const QJsonObject config{{"group1", QJsonObject{{"memberValue", QJsonObject{{"band", band}}}}}};
    return ToCompactModelText(QJsonObject{{"calDataIf", QJsonObject{{"data", data}, {"config", config}}}});
}

QString GsmPathlossShown(const std::string& model, int group, const char* member)
{
    // Reads entry 0 only. For an empty list at(0) gives an undefined value, whose text is empty,
    // which is what the test's table expects for a missing column.
    return GetJsonValueByPathConst(GsmParse(model),
                                   QString::fromUtf8("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue")
                                       .arg(group)
                                       .arg(QLatin1String(member)))
        .toArray()
        .at(0)
        .toString();
}

// The feature words select one of four layouts, and the page does not know which. The number of
// loss columns coming back tells them apart: the oldest keeps loss0 to loss2, V2 also loss3, V3
// and V5 all six.
TEST_F(GsmBenchCoreTest, ThePathLossPageGoesToTheItemOfTheTargetsVersion)
{
    const struct {
        const char* features;
        // Used only to name the case in a failure; the item is judged by the columns it returns.
        const char* slot;
        const char* loss3;  // what entry 0 reads back; empty: the layout has no such column
        const char* loss5;
    } cases[] = {
        {"TxPcl, V5", "CGsmPathLoss", "", ""},  // no L1 path loss: the oldest, also with V5
        {"RxPathLossL1", "CGsmPathLossV2", "3.500", ""},
        {"RxPathLossL1, PathLoss, PathLossV3Ex", "CGsmPathLossV3", "3.500", "5.500"},
        {"RxPathLossL1, V5", "CGsmPathLossV5", "3.500", "5.500"},
    };
    for (const auto& c : cases) {
        ConnectTarget(std::string("[Capability.GSM]\nFeatures = ") + c.features + "\n");
        Core()->InitAllItems();
        Core()->SetPathlossCalibrationData(GsmPathlossPage("DCS1800"));
        // The page passed for reading has empty shown lists, so every text found comes from the
        // item. Losses come back with three decimals: 2.5 as "2.500".
        const std::string shown = Core()->GetPathlossCalibrationData(GsmPathlossPage("DCS1800"));
        EXPECT_EQ(GsmPathlossShown(shown, 1, "arfcn"), "975") << c.slot;
        EXPECT_EQ(GsmPathlossShown(shown, 1, "loss0"), "-2.375") << c.slot;
        EXPECT_EQ(GsmPathlossShown(shown, 1, "loss2"), "2.500") << c.slot;
        EXPECT_EQ(GsmPathlossShown(shown, 1, "loss3"), c.loss3) << c.slot;
        EXPECT_EQ(GsmPathlossShown(shown, 1, "loss5"), c.loss5) << c.slot;
        // Another band keeps its data.
        EXPECT_EQ(GsmPathlossShown(Core()->GetPathlossCalibrationData(GsmPathlossPage("GSM900")), 1, "arfcn"), "0")
            << c.slot;
    }
    // V5: the diversity path of the band with it.
    const std::string v5 = Core()->GetPathlossCalibrationData(GsmPathlossPage("DCS1800"));
    EXPECT_EQ(GsmPathlossShown(v5, 2, "loss3"), "3.500");
    const std::string bogus = Core()->GetPathlossCalibrationData(GsmPathlossPage("Bogus"));
    EXPECT_NE(bogus.find("the band names no GSM band"), std::string::npos);
    Core()->InitAllItems();
}

}  // namespace

namespace {

// The multi-slot TX page's request: slots 0 (CS1, PCL 5) and 1 (MCS5, PCL 6), and its rollbacks.
std::string GsmMultiSlotRequest()
{
    // The target counts the schemes from 1 in this order: CS1 is 1 and MCS5, the eleventh, is 11.
    // The options must therefore keep this order.
    const QStringList schemes = {"CS1", "CS2", "CS3", "CS4", "PRACH8", "PRACH11", "MCS1", "MCS2",
                                 "MCS3", "MCS4", "MCS5", "MCS6", "MCS7", "MCS8", "MCS9"};
    return ToCompactModelText(MakePageModel(
        {{1, "band", "GSM900"}, {1, "arfcn", "20"}, {1, "tsc", "3", {"0", "1", "2", "3", "4", "5", "6", "7"}},
         {1, "ta", "0"}, {1, "afc", "4100"}, {1, "burstType", "NB (TSC)"},
         {2, "tsMask0", "true"}, {2, "tsMask1", "true"}, {2, "tsMask2", "false"}, {2, "tsMask3", "false"},
         {3, "tsCodeScheme0", "CS1", schemes}, {3, "tsCodeScheme1", "MCS5", schemes},
         {3, "tsCodeScheme2", "CS1", schemes}, {3, "tsCodeScheme3", "CS1", schemes},
         {4, "tsPcl0", "5"}, {4, "tsPcl1", "6"}, {4, "tsPcl2", "7"}, {4, "tsPcl3", "8"},
         {1, "2tRollbackGmsk", "1", {}, true}, {1, "2tRollbackEpsk", "2", {}, true}}));
}

// With two slots ticked, the rollbacks for two slots are the ones the page gives: 1 for GMSK and 2
// for EPSK. Both have to reach the target before it transmits, so the order of the commands is
// compared as a whole.
TEST_F(GsmBenchCoreTest, MultiSlotTxSendsTheRollbacksThenTheTransmissionInTheTargetsLayout)
{
    const struct {
        const char* functions;
        const char* command;
        int requestBytes;
    } cases[] = {{"", "QUIL_Rf_MultiSlot_TX_Ex_r", 48},
                 {"[Functions]\nUnsupported = QUIL_Rf_MultiSlot_TX_Ex_r\n", "QUIL_Rf_MultiSlot_TX_r", 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ConnectTarget(c.functions);
        quilsim::ClearJournal();
        const CGsmBenchCore::SResult r = Core()->RunTest(QString::fromUtf8("Multi-Slot TX"), GsmMultiSlotRequest());
        EXPECT_EQ(r.code, 0) << r.message.toStdString();
        std::vector<std::string> order;
        // Keeps the RF commands and leaves out the queries, which would otherwise stand between
        // the expected three depending on what the core already knows.
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            if (e.function.rfind("QUIL_Rf_", 0) == 0 && e.function.rfind("QUIL_Rf_Query", 0) != 0)
                order.push_back(e.function);
        const std::vector<std::string> expected = {"QUIL_Rf_SetGmskTxPowerRollback_r", "QUIL_Rf_SetEpskTxPowerRollback_r",
                                                   c.command};
        EXPECT_EQ(order, expected);
        const auto tx = GsmCalls(c.command);
        ASSERT_EQ(tx.size(), 1u);
        // The request record: ARFCN 20, TSC 3, slots 0 and 1, PCLs 5 to 8, schemes 1 and 11.
        const std::string head = "req=1400" "0303" "0500060007000800" "01000000" "0b000000";
        EXPECT_NE(tx[0].detail.find(head), std::string::npos) << tx[0].detail;
        const std::size_t at = tx[0].detail.find("req=") + 4;
        // The journal prints two digits per byte up to the semicolon, so the 48-byte record takes
        // 96 digits and the 40-byte one 80. Both begin alike, so only the length tells the layouts
        // apart.
        EXPECT_EQ(tx[0].detail.find_first_of(";", at) - at, std::size_t(2 * c.requestBytes)) << tx[0].detail;
        const auto gmsk = GsmCalls("QUIL_Rf_SetGmskTxPowerRollback_r");
        ASSERT_EQ(gmsk.size(), 1u);
        // The first word is the band, 2 for GSM900; the second is the packed rollback with the 1
        // for two slots in its lowest byte.
        EXPECT_NE(gmsk[0].detail.find("req=0200000001000000"), std::string::npos) << gmsk[0].detail;
        Core()->RunStop();
    }
}

// GMSK is the first of the two rollbacks, so its failure must hold back both the EPSK one and the
// transmission. The target would otherwise transmit with a rollback that does not belong to the
// request.
TEST_F(GsmBenchCoreTest, AFailedRollbackEndsTheMultiSlotTest)
{
    ConnectTarget("");
    std::string error;
    // The error text is shown if the fault line is not accepted; the test would prove nothing with
    // no fault in place.
    ASSERT_TRUE(quilsim::SetFaults("QUIL_Rf_SetGmskTxPowerRollback_r=5", &error)) << error;
    quilsim::ClearJournal();
    const CGsmBenchCore::SResult r = Core()->RunTest(QString::fromUtf8("Multi-Slot TX"), GsmMultiSlotRequest());
    EXPECT_EQ(r.code, EQuilAppStatusCode_General_CommandFailed);
    EXPECT_EQ(r.message, QString::fromUtf8("Set GMSK Rollback failed."));
    EXPECT_TRUE(GsmCalls("QUIL_Rf_SetEpskTxPowerRollback_r").empty());
    EXPECT_TRUE(GsmCalls("QUIL_Rf_MultiSlot_TX_Ex_r").empty());
    // Removes the fault, which is set in the simulation and not in this test alone.
    quilsim::SetFaults("");
}

}  // namespace

namespace {

// The EPSK record uses the multi-slot layout with mask 1, so only slot 0 transmits, though all
// four slots carry PCL 9 and scheme 13. In the GMSK record ARFCN 30 is 1e00 and the AFC DAC 4100
// is 0410.
TEST_F(GsmBenchCoreTest, TxLevelSendsEpskAsOneSlotAndGmskAsANormalBurst)
{
    ConnectTarget("");
    const QStringList tscs = {"0", "1", "2", "3", "4", "5", "6", "7"};
    // This page offers only the five EPSK schemes, so MCS7 is the third here but has the number 13
    // in the record. The scheme has to be found by its name and not by its place in the list.
    const QStringList mcs = {"MCS5", "MCS6", "MCS7", "MCS8", "MCS9"};
    const struct {
        const char* modulation;
        const char* command;
        const char* request;
    } cases[] = {{"EPSK", "QUIL_Rf_MultiSlot_TX_Ex_r", "req=1e000201" "0900090009000900" "0d0000000d0000000d0000000d000000"},
                 {"GMSK", "QuilCore_GSM_NormalTx", "req=1e0002000900" "9dff" "0410" "0000" "04000000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modulation);
        quilsim::ClearJournal();
        const CGsmBenchCore::SResult r = Core()->RunTest(
            QString::fromUtf8("TX Level"),
            ToCompactModelText(MakePageModel({{1, "band", "GSM900"}, {1, "arfcn", "30"}, {1, "tsc", "2", tscs},
                                              {1, "pcl", "9"}, {1, "afc", "4100"}, {1, "burstType", "NB (TSC)"},
                                              {1, "modulation", c.modulation}, {1, "codeScheme", "MCS7", mcs}})));
        EXPECT_EQ(r.code, 0) << r.message.toStdString();
        const auto calls = GsmCalls(c.command);
        // One call of the expected command per case; the record is then checked as a part of the
        // detail, which may hold more than the request.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NE(calls[0].detail.find(c.request), std::string::npos) << calls[0].detail;
        Core()->RunStop();
    }
}

// The IF flag is a number: a text that reads as 0 however it is written measures as 0 does.
TEST_F(GsmBenchCoreTest, ThePmIfFlagPicksItsMeasurementByItsNumber)
{
    // The target has no V5 in its features and so uses the PM page with the IF flag.
    ConnectTarget("[Capability.GSM]\nFeatures = EPSK, RxLossTlf\n");
    const std::string model = Core()->GetDataModel(QString::fromUtf8("PM"));
    const struct {
        const char* ifFlag;
        const char* call;
    } cases[] = {{"0", "QuilCore_GSM_Pm"},   {"-0", "QuilCore_GSM_Pm"},  {"+0", "QuilCore_GSM_Pm"},
                 {"00", "QuilCore_GSM_Pm"},  {"1", "QuilCore_GSM_IfPm"}, {"+2", "QuilCore_GSM_IfPm"},
                 {"02", "QuilCore_GSM_IfPm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ifFlag);
        quilsim::ClearJournal();
        const QJsonObject request{{"band", "GSM900"}, {"arfcn", "20"}, {"gain", "30"}, {"sampleNoPerframe", "2"},
                                  {"pmCount", "20"}, {"ifFlag", QLatin1String(c.ifFlag)}, {"sawless", "false"}};
        const CGsmBenchCore::SResult r = Core()->RunTest(QString::fromUtf8("PM"), GsmPacked(model, request));
        EXPECT_EQ(r.code, 0) << r.message.toStdString();
        EXPECT_EQ(GsmCalls(c.call).size(), 1u);
        // The sum over the three PM commands is 1, so besides the expected one no other kind of
        // measurement was sent.
        EXPECT_EQ(GsmCalls("QuilCore_GSM_Pm").size() + GsmCalls("QuilCore_GSM_IfPm").size() +
                      GsmCalls("QuilCore_GSM_SawlessPm").size(),
                  1u);
    }
}

// Three kinds of target and three kinds of failure. The page always gets a text: the reading, "Not
// Support" or "Error", so that an earlier reading cannot be taken for the new one.
TEST_F(GsmBenchCoreTest, TheTemperatureSensorIsReadByTheCommandTheTargetHas)
{
    // The three lists differ only in their last word: Tadc and TadcEx each select a command, and
    // without either there is no reading.
    const std::string tadc = "[Capability.GSM]\nFeatures = FHC, NSFT, Crystal, AFC, TxPcl, EPSK, Tadc\n";
    const std::string tadcEx = "[Capability.GSM]\nFeatures = FHC, NSFT, Crystal, AFC, TxPcl, EPSK, TadcEx\n";
    const std::string neither = "[Capability.GSM]\nFeatures = FHC, NSFT, Crystal, AFC, TxPcl, EPSK\n";
    const struct {
        std::string sections;
        const char* faults;
        int code;
        const char* value;
        const char* message;
        const char* command;  // the reading's command, checked when not null
    } cases[] = {
        {tadc + "[Tadc]\nReading = 1800\n", "", 0, "1800", "", "QUIL_MISC_GetADCMeasureSum_r"},
        {tadcEx + "[Tadc]\nReading = 1801\n", "", 0, "1801", "", "QUIL_MISC_GetTADCValue_r"},
        {neither, "", 2, "Not Support", "Not support L1 status.", nullptr},
        {tadc + "[Tadc]\nStatus = 5\n", "", 203, "Error",
         "Success status code is 0 but current status code is 5", nullptr},
        {tadc, "QUIL_MISC_GetTADCChannelIndex_r=1", 3, "Error", "Get the TADC channel failed", nullptr},
        {tadc, "QUIL_MISC_GetADCMeasureSum_r=1", 3, "Error", "Get the ADC measure sum failed", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sections + c.faults);
        ConnectTarget(c.sections);
        // The faults are set after the connection, so that only the reading runs into them.
        InjectFaults(c.faults);
        quilsim::ClearJournal();
        const CGsmBenchCore::SResult r =
            Core()->RunFetchTempSensorValue(Core()->GetDataModel(QString::fromUtf8("TX Level")));
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.message, QLatin1String(c.message));
        EXPECT_EQ(GetJsonValueByPathConst(ParsedModel(r.model),
                                     QString::fromUtf8("cmdIf.response.group1.memberProperty.tempSensorValue.trait.defaultValue"))
                      .toString(),
                  QLatin1String(c.value));
        if (c.command != nullptr)
            EXPECT_EQ(GsmCalls(c.command).size(), 1u);
        // Without support not even the channel query may go out.
        if (c.code == 2)
            EXPECT_TRUE(GsmCalls("QUIL_MISC_GetTADCChannelIndex_r").empty());
        InjectFaults("");
    }
}

// From EPSK over EDGE and GPRS to plain GSM each class offers less: 9 burst types and 15 schemes
// for EPSK, 3 burst types with no scheme choice for the next two, neither selector for the last.
TEST_F(GsmBenchCoreTest, TheTxPagesModelsFollowTheTargetsClass)
{
    const struct {
        const char* features;
        const char* description;
        int bursts;       // -1: hidden
        int schemes;      // -1: hidden
        int epskSupport;  // the EPSK rollback, the TX level's EPSK settings
    } cases[] = {
        {"EPSK, InterslotRamp", "EDGE mobile (EPSK TX support)", 9, 15, 1},
        {"EDGE, InterslotRamp", "EDGE mobile (GMSK TX support only)", 3, -1, 0},
        {"InterslotRamp", "GPRS mobile", 3, -1, 0},
        {"FHC", "GSM mobile", -1, -1, 0},
    };
    const QString g1 = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.features);
        ConnectTarget(std::string("[Capability.GSM]\nFeatures = ") + c.features + "\n");
        const QJsonObject multiSlot = ParsedModel(Core()->GetDataModel(QString::fromUtf8("Multi-Slot TX")));
        EXPECT_EQ(GetJsonValueByPathConst(multiSlot, g1 + QString::fromUtf8("capDescrip.trait.defaultValue")).toString(),
                  QLatin1String(c.description));
        // A hidden setting has defaultSupport 0. Its list of options is not compared, since the
        // user cannot see it.
        EXPECT_EQ(GetJsonValueByPathConst(multiSlot, g1 + QString::fromUtf8("burstType.defaultSupport")).toInt(), c.bursts < 0 ? 0 : 1);
        if (c.bursts >= 0)
            EXPECT_EQ(GetJsonValueByPathConst(multiSlot, g1 + QString::fromUtf8("burstType.trait.value")).toArray().size(), c.bursts);
        // Slot 3 stands for the slots here, and five slots stand for the EPSK rollbacks below;
        // being the last of their rows, they would show an update that stops early.
        const QString scheme = QString::fromUtf8("cmdIf.request.group3.memberProperty.tsCodeScheme3.");
        EXPECT_EQ(GetJsonValueByPathConst(multiSlot, scheme + QString::fromUtf8("defaultSupport")).toInt(), c.schemes < 0 ? 0 : 1);
        if (c.schemes >= 0)
            EXPECT_EQ(GetJsonValueByPathConst(multiSlot, scheme + QString::fromUtf8("trait.value")).toArray().size(), c.schemes);
        EXPECT_EQ(GetJsonValueByPathConst(multiSlot, QString::fromUtf8("cmdIf.response.group1.memberProperty.5tRollbackEpsk.defaultSupport"))
                      .toInt(),
                  c.epskSupport);
        const QJsonObject txLevel = ParsedModel(Core()->GetDataModel(QString::fromUtf8("TX Level")));
        // The four settings are needed only for EPSK, so they appear and disappear together.
        for (const char* member : {"pattern", "modulation", "ta", "codeScheme"})
            EXPECT_EQ(GetJsonValueByPathConst(txLevel, g1 + QLatin1String(member) + QString::fromUtf8(".defaultSupport")).toInt(),
                      c.epskSupport)
                << member;
    }
}

// The battery table has either a 3x3 form with two thresholds' levels or a 5x5 form, and one of
// the two is on. The captions and limits follow the format, since the same fields hold dB values
// on one target and weights on the other.
TEST_F(GsmBenchCoreTest, TheApcModelsFollowTheTargetsFormats)
{
    // Default features: the L1 commands (5x5), the APC extension and the packed format; the
    // second target has none of them and TX PCL version 0 with APC version 0.
    const struct {
        const char* sections;
        int twoLevel, fourLevel, packed;
        const char* lowVoltage;  // the 3x3 form's first row caption
        int pclDacMax;           // EPSK
        const char* highWeight;  // EPSK
        const char* unit;        // EPSK battery unit
    } cases[] = {
        {"", 0, 1, 1, "Low Voltage (dBm)", 40, "Hi Comp.(dB)", "(dBm)"},
        {"[Capability.GSM]\nFeatures = FHC, NSFT, Crystal, AFC, TxPcl, EPSK\nTxPclVersion = 0\nApcVersion = 0\n", 1, 0, 0,
         "Low Voltage", 1023, "High Weight", "(Weighting)"},
    };
    const QString data = QString::fromUtf8("calDataIf.data.group%1.memberProperty.");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sections);
        ConnectTarget(c.sections);
        const QJsonObject gmsk = ParsedModel(Core()->GetDataModel(QString::fromUtf8("GMSK Apc")));
        // A model that could not be brought up to date carries "modelIntegrity" with the reason,
        // so its absence means that the update went through.
        EXPECT_FALSE(gmsk.contains(QString::fromUtf8("modelIntegrity")));
        EXPECT_EQ(GetJsonValueByPathConst(gmsk, data.arg(5) + QString::fromUtf8("lowVolThreshold.defaultSupport")).toInt(), c.twoLevel);
        EXPECT_EQ(GetJsonValueByPathConst(gmsk, data.arg(6) + QString::fromUtf8("ultraLowVolThreshold.defaultSupport")).toInt(),
                  c.fourLevel);
        EXPECT_EQ(GetJsonValueByPathConst(gmsk, data.arg(1) + QString::fromUtf8("lowestPower.defaultSupport")).toInt(), c.packed);
        EXPECT_EQ(GetJsonValueByPathConst(gmsk, data.arg(5) + QString::fromUtf8("volTemp00.caption")).toString(),
                  QLatin1String(c.lowVoltage));
        const QJsonObject epsk = ParsedModel(Core()->GetDataModel(QString::fromUtf8("EPSK Apc")));
        EXPECT_FALSE(epsk.contains(QString::fromUtf8("modelIntegrity")));
        EXPECT_EQ(GetJsonValueByPathConst(epsk, data.arg(7) + QString::fromUtf8("ultraLowVolThreshold.defaultSupport")).toInt(),
                  c.fourLevel);
        // The same field means different things: the newer format ends at 40, the older one takes
        // values up to 1023.
        EXPECT_EQ(GetJsonValueByPathConst(epsk, data.arg(2) + QString::fromUtf8("pclDac7.trait.value.max")).toInt(), c.pclDacMax);
        EXPECT_EQ(GetJsonValueByPathConst(epsk, data.arg(4) + QString::fromUtf8("highWeight.caption")).toString(),
                  QLatin1String(c.highWeight));
        EXPECT_EQ(GetJsonValueByPathConst(epsk, data.arg(7) + QString::fromUtf8("volDescription.trait.defaultValue")).toString(),
                  QLatin1String(c.unit));
        EXPECT_EQ(GetJsonValueByPathConst(epsk, data.arg(7) + QString::fromUtf8("volTemp40.caption")).toString(),
                  c.twoLevel ? QString::fromUtf8("Ultra High Voltage") : QString::fromUtf8("Ultra High Voltage (dBm)"));
        // A weight's ends are words whose Read is that end, held to the field its limits declare,
        // and the range its tool tip names is the box's: the newer EPSK and the GMSK weights end
        // at 3.89996 (a 3.9 typed there is word 63897, read back as 3.89996), the older EPSK ones
        // at the eighths -3.875 and 3.875 of their offset word, the GMSK battery weightings at
        // 0.10004, not below the 0.1 their range gives (0.1 would be word 1638, read back as
        // 0.09998).
        const auto readAt5 = [](double end) {
            return QString::number(CGsmCoreCmdBuilder::Q14(end) / 16384.0, 'f', 5).toDouble();
        };
        for (const QJsonObject* page : {&gmsk, &epsk}) {
            for (const char* member : {"highWeight", "lowWeight"}) {
                SCOPED_TRACE(member);
                const QJsonObject weight =
                    GetJsonValueByPathConst(*page, data.arg(4) + QLatin1String(member) + QString::fromUtf8(".trait.value")).toObject();
                const QString weightList = weight.value(QString::fromUtf8("rangeCheck")).toString();
                const int decimals = weight.value(QString::fromUtf8("decimals")).toInt();
                // HeldLimits narrows the declared limits to values the record can hold at the
                // given decimals. low and high are what the box really offers.
                const QJsonObject held = value_kinds::HeldLimits(weight, decimals);
                const double low = held.value(QString::fromUtf8("min")).toDouble();
                const double high = held.value(QString::fromUtf8("max")).toDouble();
                // The ends come from the sub-band's word, which the limits declare.
                const std::optional<value_kinds::SRecordField> field = value_kinds::RecordField(weight);
                ASSERT_TRUE(field.has_value()) << "the weight declares no record field";
                // The limit comes from the type of the record's member, so the test follows if
                // that field changes its width.
                EXPECT_EQ(field->highest, std::numeric_limits<decltype(QUIL_GsmApcSubband{}.highWeight)>::max());
                EXPECT_EQ(field->lowest, 0);
                EXPECT_TRUE(field->isNearest);
                // The ending ",-512" marks the older EPSK format, which counts in eighths; the
                // others count in 1/16384.
                EXPECT_EQ(field->per, weightList.endsWith(QString::fromUtf8(",-512")) ? 8 : 16384);
                if (weightList.endsWith(QString::fromUtf8(",-512"))) {
                    EXPECT_EQ(decimals, 3);
                    EXPECT_EQ(weightList, QString::fromUtf8("-3.875~3.875,-512"));
                    EXPECT_EQ(low, -512);
                    EXPECT_EQ(high, 3.875);
                    // The older word is the value times 8 plus 4096: 3.875 gives 4127, and (4127 -
                    // 4096) / 8 is 3.875 again. The single value -512 beside the range lands
                    // exactly on word 0, the lowest the field has.
                    for (const double end : {-3.875, 3.875})
                        EXPECT_EQ((CGsmCoreCmdBuilder::OffsetQ3(end) - 4096) / 8.0, end);
                    EXPECT_EQ(CGsmCoreCmdBuilder::OffsetQ3(-512), 0);
                    continue;
                }
                EXPECT_EQ(decimals, 5);
                EXPECT_EQ(low, 0);
                EXPECT_EQ(high, 3.89996);
                EXPECT_EQ(readAt5(high), high);
                // No range list beside the ends: the tool tip is the box's ends.
                EXPECT_TRUE(weightList.isEmpty()) << weightList.toStdString();
            }
        }
        for (int group : {5, 6}) {
            const QJsonObject battery =
                GetJsonValueByPathConst(gmsk, data.arg(group) + QString::fromUtf8("volTemp11.trait.value")).toObject();
            // Only cells with five decimals are weightings; the others hold values in dBm and have
            // no such limits.
            if (GetJsonValueByPathConst(gmsk, data.arg(group) + QString::fromUtf8("volTemp11.trait.decimals")).toInt() != 5)
                continue;
            const std::optional<value_kinds::SRecordField> field = value_kinds::RecordField(battery);
            ASSERT_TRUE(field.has_value()) << group << ": the weighting declares no record field";
            // decltype of an indexed element is a reference, for which numeric_limits has no
            // specialisation and would answer 0. The reference is removed to get the limits of the
            // element's own type.
            EXPECT_EQ(field->highest, std::numeric_limits<std::remove_reference_t<decltype(QUIL_GsmRampTable{}.battery[0])>>::max());
            EXPECT_EQ(field->per, 16384);
            const QJsonObject held = value_kinds::HeldLimits(battery, 5);
            const double low = held.value(QString::fromUtf8("min")).toDouble();
            const double high = held.value(QString::fromUtf8("max")).toDouble();
            EXPECT_EQ(low, 0.10004) << group;
            EXPECT_EQ(high, 1.89996) << group;
            EXPECT_EQ(readAt5(low), low) << group;
            EXPECT_EQ(readAt5(high), high) << group;
        }
    }
}

// The APC pages' sub-band ARFCNs take every channel of the band and the -1 of an unused sub-band,
// so neither an entry above 1023 is pulled down to 1023 nor a -1 replaced; the tuning pages keep
// their entries with a default channel.
TEST_F(GsmBenchCoreTest, TheApcPagesSubbandArfcnsTakeTheBandsChannelsAndTheUnusedMark)
{
    // min and max only enclose the list in rangeCheck. For GSM850 a 5 lies between -1 and 251 but
    // is refused by "128~251,-1".
    ConnectTarget("");
    struct SEntry {
        const char* band;
        int min, max;
        const char* rangeCheck;
    };
    const SEntry entries[] = {{"GSM850", -1, 251, "128~251,-1"},
                              {"GSM900", -1, 1023, "0~124,-1,975~1023"},
                              {"DCS1800", -1, 885, "512~885,-1"},
                              {"PCS1900", -1, 810, "512~810,-1"}};
    for (const char* page : {"GMSK Apc", "EPSK Apc"}) {
        SCOPED_TRACE(page);
        const QJsonObject model = ParsedModel(Core()->GetDataModel(QLatin1String(page)));
        EXPECT_FALSE(model.contains(QString::fromUtf8("modelIntegrity")));
        const QJsonObject pairs =
            GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group4.memberProperty.arfcn.trait.valuePair")).toObject();
        EXPECT_EQ(pairs.size(), 4);
        for (const SEntry& e : entries) {
            SCOPED_TRACE(e.band);
            const QJsonObject entry = pairs.value(QLatin1String(e.band)).toObject();
            EXPECT_EQ(entry.value(QString::fromUtf8("min")).toInt(), e.min);
            EXPECT_EQ(entry.value(QString::fromUtf8("max")).toInt(), e.max);
            EXPECT_EQ(entry.value(QString::fromUtf8("rangeCheck")).toString(), QLatin1String(e.rangeCheck));
            // An entry with a "value" would bring a default channel that replaces what the user or
            // the target had there. These entries have none, so a -1 survives.
            EXPECT_FALSE(entry.contains(QString::fromUtf8("value")));
        }
    }
    // The counterpart on a page that runs a test: its limits have no -1, and a default channel is
    // present.
    const QJsonObject tx = ParsedModel(Core()->GetDataModel(QString::fromUtf8("Continuous TX")));
    const QJsonObject gsm900 =
        GetJsonValueByPathConst(tx, QString::fromUtf8("cmdIf.request.group1.memberProperty.arfcn.trait.valuePair.GSM900")).toObject();
    EXPECT_EQ(gsm900.value(QString::fromUtf8("min")).toInt(), 0);
    EXPECT_EQ(gsm900.value(QString::fromUtf8("rangeCheck")).toString(), QString::fromUtf8("0~124,975~1023"));
    EXPECT_TRUE(gsm900.contains(QString::fromUtf8("value")));
}

// The V5 example handset has the inter-slot ramps its ramp page reads (the EPSK ones); before,
// its page answered "Update Failed: not support legacy flow yet." on every Read.
TEST_F(GsmBenchCoreTest, TheInterSlotRampPageOfTheV5ExampleHandsetHasItsRamps)
{
    QFile file(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/gsm-v5.ini"));
    // A missing example file ends the test here and not as a confusing failure of the connection.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ResetCapabilityCaches();
    // The file is a complete profile with its own target section, so it is connected directly and
    // kGsmTarget is not put in front.
    ConnectWith(file.readAll().toStdString());
    QJsonObject model = ParsedModel(Core()->GetDataModel(QString::fromUtf8("Inter Slot Ramp")));
    ASSERT_FALSE(model.isEmpty());
    QJsonObject config = GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.config.group1")).toObject();
    // Reading needs a band. The fetched model only offers the choices, so the value a page would
    // pack is added here.
    config.insert(QString::fromUtf8("memberValue"), QJsonObject{{QString::fromUtf8("band"), QString::fromUtf8("GSM900")}});
    ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.config.group1"), config);
    const QJsonObject shown = ParsedModel(Core()->GetInterSlotRampCalibrationData(ToCompactModelText(model)));
    // On failure the content of "modelIntegrity" is printed, which names the reason why the page
    // could not be filled.
    EXPECT_FALSE(shown.contains(QString::fromUtf8("modelIntegrity")))
        << QJsonDocument(shown.value(QString::fromUtf8("modelIntegrity")).toObject()).toJson().toStdString();
}

}  // namespace
