// The NR core on the simulated handset: the generation gate, the page table, the continuous RX
// model fitted to the example NR handset, the continuous RX test and the stops with the RAT 1,
// and the single-tone page's power-detector reading.
#include <functional>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "Controller/CNrBenchCore.h"
#include "QuilCoreLteV7.h"
#include "QuilSimControl.h"
#include "connection/CConnectionCtrl.h"
#include "framework/check/DataModelLint.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CTestFolders.h"
#include "testsupport/QuilTestPaths.h"

namespace nr_bench_core_test {

// Puts `extra` behind the last line of the example profile, so a piece that sets something has to
// bring its own section header, with a line break before it.
std::string NrProfile(const char* extra = "")
{
    return (QString::fromUtf8(CTestFolders::ReadFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/nr-v7.ini"))) +
            QLatin1String(extra))
        .toStdString();
}

// Text that is no JSON object, the empty string included, gives an empty object; a broken answer
// therefore shows up at the first value a test looks for.
QJsonObject Parse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// QJsonObject keeps its keys sorted, so the text of an object is stable and "max" comes before
// "min" in the expected strings. A number is neither object, array nor string and also reads as
// "<absent>"; this is why the tests read enable states with toInt() instead.
QString Compact(const QJsonValue& v)
{
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return v.toString(QString::fromUtf8("<absent>"));
}

// Counts from the last ClearJournal on, by the exact name of the function.
int CallsOf(const char* function)
{
    int n = 0;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        n += e.function == function;
    return n;
}

// Gives the first matching call only, so a test that starts something repeatedly has to clear the
// journal before each start. Without such a call the result is empty, and a search for any text in
// it fails as it should.
std::string DetailOf(const char* function)
{
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        if (e.function == function)
            return e.detail;
    return std::string();
}

// Each test connects to a simulated handset described by a profile text and then reads from the
// journal which target functions the core called.
class NrBenchCoreTest : public CConnectedTest {
protected:
    // The order matters. The capability caches are emptied before the connection, so that nothing
    // known of an earlier profile is used for this one, and the journal is cleared last, so that
    // the calls made while connecting do not count in the test. A test may call this again to go
    // on with another profile.
    CNrBenchCore* Open(const std::string& profile)
    {
        ResetCapabilityCaches();
        ConnectWith(profile);
        CNrBenchCore* core = CNrBenchCore::GetInstance();
        core->TriggerResetAction();
        quilsim::ClearJournal();
        return core;
    }
    // A continuous RX request with some values set.
    static std::string ContRxRequest(CNrBenchCore*, const QString& band, const QString& route, const QString& calType)
    {
        // The values are texts, as in the models, numbers included. The two gains differ (10 and
        // 20), so that an exchange of the main and the diversity path would show in the record
        // sent.
        const QJsonObject values{{QString::fromUtf8("band"), band},
                                 {QString::fromUtf8("dlBw"), QString::fromUtf8("100M")},
                                 {QString::fromUtf8("dlFrequency"), QString::fromUtf8("3500000")},
                                 {QString::fromUtf8("rxRoute"), route},
                                 {QString::fromUtf8("calType"), calType},
                                 {QString::fromUtf8("powerMode"), QString::fromUtf8("HPM")},
                                 {QString::fromUtf8("path0MainRfGain"), QString::fromUtf8("10")},
                                 {QString::fromUtf8("path0DivRfGain"), QString::fromUtf8("20")}};
        const QJsonObject group{{QString::fromUtf8("memberValue"), values}};
        const QJsonObject request{{QString::fromUtf8("group1"), group}};
        const QJsonObject cmdIf{{QString::fromUtf8("request"), request}};
        return ToCompactModelText(QJsonObject{{QString::fromUtf8("cmdIf"), cmdIf}});
    }
};

// Runs the same steps for three generations: 1 must offer nine pages, 0 and 2 none. For the latter
// two it also checks that neither a model nor a test can be had by asking for a page by name.
TEST_F(NrBenchCoreTest, OnlyModemGenerationOneGetsPagesModelsAndTests)
{
    struct SCase {
        const char* extra;
        int generation;
        int pages;
    };
    const SCase cases[] = {{"", 1, 9}, {"\n[Capability.NR]\nModemGeneration = 0\n", 0, 0},
                           {"\n[Capability.NR]\nModemGeneration = 2\n", 2, 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.generation);
        std::string profile = NrProfile();
        // The generation line of the example is replaced by the case's.
        const std::string line = "ModemGeneration = 1\n";
        // substr(17) drops the line break, the 15 characters of "[Capability.NR]" and the next
        // line break, which leaves "ModemGeneration = 0\n" to take the place of the example's
        // line. The example must hold exactly the line searched for: if it did not, find would
        // give npos and replace would throw.
        if (*c.extra != '\0')
            profile.replace(profile.find(line), line.size(), std::string(c.extra).substr(17));
        CNrBenchCore* core = Open(profile);
        EXPECT_EQ(core->ModemGeneration(), c.generation);
        const QStringList pages = core->GetAllSupportPage();
        EXPECT_EQ(pages.size(), c.pages);
        // The order of the page list is checked as well, by its first and third entry. The
        // refusals below concern only the other generations, hence the `continue`.
        if (c.pages != 0) {
            EXPECT_EQ(pages.first(), QString::fromUtf8("CNrRssiDockWidgetV7"));
            EXPECT_EQ(pages.at(2), QString::fromUtf8("CNrContRxDockWidgetV7"));
            continue;
        }
        EXPECT_EQ(core->GetDataModel(QString::fromUtf8("Continuous RX")), std::string());
        // Cleared after the model was asked for, so the count below covers RunTest alone.
        quilsim::ClearJournal();
        const auto r = core->RunTest(QString::fromUtf8("Continuous RX"), ContRxRequest(core, "n78", "0", "Partial-On Path0"));
        EXPECT_EQ(r.code, EQuilAppStatusCode_General_NotExecuted);
        EXPECT_EQ(CallsOf("QuilCore_MMRF_StartContRxV7"), 0);
    }
}

// Tells three kinds of names apart: those the core does not know, those without a model, and those
// without a test. "RSSI Scan" and "Route Calculator" belong to the last two, while "RX PathLoss"
// and "APT Profile" have a model but no test to run.
TEST_F(NrBenchCoreTest, PagesOutsideTheTableAndWithoutATestSendNothing)
{
    CNrBenchCore* core = Open(NrProfile());
    // The old fallback to the RSSI page is gone: a name outside the table is no page.
    for (const char* name : {"Error Page", "No such page", ""}) {
        EXPECT_EQ(core->GetDataModel(QLatin1String(name)), std::string("{}")) << name;
        const auto r = core->RunTest(QLatin1String(name), "{}");
        EXPECT_EQ(r.code, EQuilAppStatusCode_General_NotExecuted) << name;
        EXPECT_EQ(r.model, std::string("{}")) << name;
    }
    for (const char* name : {"RSSI Scan", "CCA BW Calculator", "Route Calculator"})
        EXPECT_EQ(core->GetDataModel(QLatin1String(name)), std::string("{}")) << name;
    // Here the refused run gives an empty text as its model, unlike the "{}" that the unknown
    // names above get.
    for (const char* name : {"RSSI Scan", "Route Calculator", "RX PathLoss", "APT Profile", "CCA BW Calculator"}) {
        const auto r = core->RunTest(QLatin1String(name), "{}");
        EXPECT_EQ(r.code, EQuilAppStatusCode_General_NotExecuted) << name;
        EXPECT_EQ(r.model, std::string()) << name;
    }
    // Looks for "Start" anywhere in the function names, so a start call of any kind would be found
    // and not just that of one test.
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        EXPECT_EQ(e.function.find("Start"), std::string::npos) << e.function;
    // The names go by index: 2 is a real page, 15 the error page, and 16 lies beyond the table and
    // gives an empty name.
    EXPECT_EQ(CNrBenchCore::GetTestPageName(15), QString::fromUtf8("Error Page"));
    EXPECT_EQ(CNrBenchCore::GetTestPageName(2), QString::fromUtf8("Continuous RX"));
    EXPECT_EQ(CNrBenchCore::GetTestPageName(16), QString());
}

// Checks the model after the core has replaced the shipped choices with what the example handset
// reports: bands n1, n41 and n78, of which only n78 has a type-2 route.
TEST_F(NrBenchCoreTest, TheContinuousRxModelIsFittedToTheHandset)
{
    CNrBenchCore* core = Open(NrProfile());
    const QJsonObject model = Parse(core->GetDataModel(QString::fromUtf8("Continuous RX")));
    EXPECT_EQ(core->GetLastMessage(), QString());
    EXPECT_EQ(model.value(QString::fromUtf8("modelName")).toString(), QString::fromUtf8("Cont RX"));
    // The model carries "modelIntegrity" only when something went wrong while it was fitted; its
    // content is printed to tell what.
    EXPECT_FALSE(model.contains(QString::fromUtf8("modelIntegrity"))) << Compact(model.value(QString::fromUtf8("modelIntegrity"))).toStdString();
    EXPECT_EQ(LintDataModel(model).join(QLatin1Char('\n')), QString());
    // Reads below the properties of request group 1. Path steps are split at dots, so a key with a
    // comma such as "n78,Type2" is a single step.
    const auto at = [&](const char* path) {
        return Compact(GetJsonValueByPathConst(model, QString::fromUtf8("cmdIf.request.group1.memberProperty.") +
                                                          QLatin1String(path)));
    };
    EXPECT_EQ(at("band.trait.value"), QStringLiteral(R"(["n1","n41","n78"])"));
    EXPECT_EQ(at("band.trait.defaultValue"), QString::fromUtf8("n1"));
    EXPECT_EQ(at("routeType.trait.valuePair"),
              QStringLiteral(R"({"n1":["Type1"],"n41":["Type1"],"n78":["Type1","Type2"]})"));
    // Routes are looked up by band and route type together. Route 520 is 0x0208, which is why it
    // appears as the bytes 08 02 in a request record.
    EXPECT_EQ(at("rxRoute.trait.valuePair.n78,Type2"), QStringLiteral(R"(["520"])"));
    EXPECT_EQ(at("dlBw.trait.valuePair.n78"), QStringLiteral(R"(["10M","15M","20M","40M","50M","60M","80M","100M"])"));
    // The default goes with the default band n1, so it need not be among the choices of n78 above,
    // which begin at 10M.
    EXPECT_EQ(at("dlBw.trait.defaultValue"), QString::fromUtf8("5M"));
    // The downlink of n78 for its type-2 route; the handset reports no route limits.
    EXPECT_EQ(at("dlFrequency.trait.valuePair.520"), QStringLiteral(R"({"max":3800000,"min":3300000})"));
    // What the handset does not decide stays as shipped.
    EXPECT_EQ(at("calType.trait.enableStatusPair"), QStringLiteral(R"({"Type1":0,"Type2":1})"));
}

// Starts one reception on a type-1 route and one on a type-2 route and compares the whole request
// record byte by byte, then tries the different stops and a route that does not fit its band.
TEST_F(NrBenchCoreTest, ContinuousRxSendsTheRatAndRouteTypeAndStopsWithRatOne)
{
    CNrBenchCore* core = Open(NrProfile());
    // A record is the request in hex with the lowest byte first: a0860100 is 0x000186a0 = 100000,
    // 4e00 is 78, 0802 is 520 and e0673500 is 0x003567e0 = 3500000. The gains 10 and 20 times 32
    // are 320 and 640, sent as 4001 and 8002. In the type-2 record they stand four bytes later
    // than in the type-1 one, while both records are 40 bytes long.
    struct SCase {
        const char* band;
        const char* route;
        const char* calType;
        const char* record;
    };
    // HPM, 100000 kHz, band, route, partial-on and path, gains (x32), 3500000 kHz.
    const SCase cases[] = {
        {"n78", "0", "Partial-On Path0",
         "01000000" "00000000" "a0860100" "4e00" "0000" "01" "000000" "00000000" "40018002" "0000000000000000" "e0673500"},
        // "78" without its letter is band 78 too; the type-2 route takes the selector 3.
        {"78", "520", "Simultaneously",
         "03000000" "00000000" "a0860100" "4e00" "0802" "00" "000000" "03000000" "00000000" "40018002" "00000000"
         "e0673500"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.route);
        const std::string request = ContRxRequest(core, QLatin1String(c.band), QLatin1String(c.route), QLatin1String(c.calType));
        // DetailOf returns the first start in the journal, so the start of the case before has to
        // be gone.
        quilsim::ClearJournal();
        const auto start = core->RunTest(QString::fromUtf8("Continuous RX"), request);
        EXPECT_EQ(start.code, 0) << start.message.toStdString();
        EXPECT_NE(DetailOf("QuilCore_MMRF_StartContRxV7").find(std::string("req=") + c.record), std::string::npos)
            << DetailOf("QuilCore_MMRF_StartContRxV7");
        // One reception at a time.
        EXPECT_EQ(core->RunTest(QString::fromUtf8("Continuous RX"), request).code, 3);
        // With `false` the stop goes out as the multi-RAT one. It must come before the next case,
        // whose start would otherwise be refused with code 3 like the second start just above.
        const auto stop = core->RunNrTestStop(false);
        EXPECT_EQ(stop.code, 0);
        EXPECT_NE(DetailOf("QuilCore_MMRF_TestStopV7").find("rat=1"), std::string::npos);
    }
    // The NR stop and the stop of the framework's kind.
    EXPECT_EQ(core->RunNrTestStop(true).code, 0);
    // `true` selected the NR stop. The count is 1 because the multi-RAT stops of the loop are
    // calls of another function.
    EXPECT_EQ(CallsOf("QuilCore_NR_TestStop"), 1);
    // The general stop is refused and only returns a text that points to the new one.
    const auto old = core->RunStop();
    EXPECT_EQ(old.code, EQuilAppStatusCode_General_NotExecuted);
    EXPECT_EQ(old.message, QString::fromUtf8("NR Radio Bench should call the new stop function"));

    // A route the band does not have: the device refuses it with its text.
    const auto wrong = core->RunTest(QString::fromUtf8("Continuous RX"),
                                     ContRxRequest(core, QString::fromUtf8("n1"), QString::fromUtf8("520"), QString::fromUtf8("Simultaneously")));
    // n1 has no type-2 route 520 on this handset. The check asks for some text but not for its
    // wording, which is the device's.
    EXPECT_EQ(wrong.code, 3);
    EXPECT_FALSE(wrong.message.isEmpty());
}

// Reads the detector twice with the same small model, first while nothing transmits and then
// during a tone, so that the only difference between the two answers is the tone.
TEST_F(NrBenchCoreTest, ThePowerDetectorReadsTheRunningToneInDecibels)
{
    CNrBenchCore* core = Open(NrProfile());
    // The model holds just the place where the reading is written. The same path serves for the
    // result and for the error text.
    const std::string model = R"({"modelName":"Signle Tone TX","cmdIf":{"response":{"group1":{"memberProperty":)"
                              R"({"pdValue":{"trait":{"defaultValue":""}}}}}}})";
    const QString path = QString::fromUtf8("cmdIf.response.group1.memberProperty.pdValue.trait.defaultValue");
    // Nothing transmits: "Error" and the integrity message.
    auto r = core->RunPdValue(model);
    EXPECT_EQ(r.code, 3);
    QJsonObject shown = Parse(r.model);
    // The error text replaces the reading in the model itself, so a page that shows the model
    // shows the failure too, without looking at the code.
    EXPECT_EQ(GetJsonValueByPath(shown, path).toString(), QString::fromUtf8("Error"));
    EXPECT_TRUE(Compact(shown.value(QString::fromUtf8("modelIntegrity")).toObject().value(QString::fromUtf8("messageList")))
                    .startsWith(QStringLiteral(R"(["Get PD value from target failed\n)")));
    // A tone of -0.5 dBm (raw -128) on route 0 of n78.
    ERfTestCmd_StartSingleToneTxV7_ReqParam tone{};
    // The tone is started straight on the target interface instead of through RunTest, so this
    // test does not depend on how a page's request is turned into a record.
    tone.ratType = 1;
    tone.band = 78;
    tone.txRoute = 0;
    // The raw power counts in 1/256 dB: -128 / 256 = -0.5.
    tone.txPowerValue = -128;
    tone.ulFrequency = 3500000;
    // A tone that did not start ends the test here, since the reading below would then only repeat
    // the failure above.
    ASSERT_EQ(QuilCore_MMRF_StartSingleToneTxV7(CConnectionCtrl::GetConnectionContext(), 10000, &tone), 0);
    r = core->RunPdValue(model);
    EXPECT_EQ(r.code, 0);
    shown = Parse(r.model);
    EXPECT_EQ(GetJsonValueByPath(shown, path).toString(), QString::fromUtf8("-0.5"));
    // The stop also ends a tone that the core did not start itself.
    EXPECT_EQ(core->RunNrTestStop(false).code, 0);
}

}  // namespace nr_bench_core_test

namespace nr_bench_core_test {

// Covers a PUSCH start that the target confirms, the DL frequency calculated for several bands,
// and a start that the target refuses. The first two use the plain example profile, the last one a
// profile with a fixed confirm status.
TEST_F(NrBenchCoreTest, PuschStartsWithTheTargetsConfirmStatusAndTheDlFrequencyFollowsTheBand)
{
    // Builds a page's model by hand: the request carries the chosen values, and the response holds
    // an empty DL frequency for the calculation to fill in.
    const auto page = [](const char* band, const char* freq) {
        const QJsonObject values{{QString::fromUtf8("band"), QLatin1String(band)},
                                 {QString::fromUtf8("ulFrequency"), QLatin1String(freq)},
                                 {QString::fromUtf8("txRoute"), QString::fromUtf8("0")},
                                 {QString::fromUtf8("txScs"), QString::fromUtf8("30KHz")},
                                 {QString::fromUtf8("ulBandwidth"), QString::fromUtf8("273 RB")},
                                 {QString::fromUtf8("txPowerValue"), QString::fromUtf8("23")}};
        const QJsonObject dl{{QString::fromUtf8("dlFrequency"),
                              QJsonObject{{QString::fromUtf8("trait"), QJsonObject{{QString::fromUtf8("defaultValue"), QString()}}}}}};
        const QJsonObject cmdIf{
            {QString::fromUtf8("request"), QJsonObject{{QString::fromUtf8("group1"), QJsonObject{{QString::fromUtf8("memberValue"), values}}}}},
            {QString::fromUtf8("response"), QJsonObject{{QString::fromUtf8("group1"), QJsonObject{{QString::fromUtf8("memberProperty"), dl}}}}}};
        return ToCompactModelText(QJsonObject{{QString::fromUtf8("modelName"), QString::fromUtf8("PUSCH")}, {QString::fromUtf8("cmdIf"), cmdIf}});
    };
    const QString dlPath = QString::fromUtf8("cmdIf.response.group1.memberProperty.dlFrequency.trait.defaultValue");
    {
        // This core lives in a block of its own because the refusal below opens the handset again
        // with another profile.
        CNrBenchCore* core = Open(NrProfile());
        const auto start = core->RunTest(QString::fromUtf8("PUSCH TX Force Mode"), page("n78", "3500000"));
        EXPECT_EQ(start.code, 0) << start.message.toStdString();
        EXPECT_NE(DetailOf("QuilCore_NR_StartPuschTx").find("status=0"), std::string::npos);
        // PUSCH is ended by the NR stop (`true`), whereas the tone and the continuous reception
        // are ended by the multi-RAT one. It also leaves nothing running for the calculations that
        // follow.
        EXPECT_EQ(core->RunNrTestStop(true).code, 0);

        struct SCase {
            const char* band;
            const char* freq;
            int code;
            const char* dl;
        };
        // n1 adds its distance: 1950000 + 190000 = 2140000. n78 is a TDD band and gives the uplink
        // frequency back, here also for "78" without its letter. n80 has an uplink only, and
        // 1950001 is 1 kHz off the value accepted in the first case; both end with code 203 and
        // "ERROR".
        const SCase cases[] = {{"n1", "1950000", 0, "2140000"}, {"78", "3500000", 0, "3500000"},
                               {"n80", "1750000", 203, "ERROR"}, {"n1", "1950001", 203, "ERROR"}};
        for (const SCase& c : cases) {
            const auto r = core->RunDlFrequency(QString::fromUtf8("PUSCH TX Force Mode"), page(c.band, c.freq));
            EXPECT_EQ(r.code, c.code) << c.band << c.freq;
            QJsonObject model = Parse(r.model);
            EXPECT_EQ(GetJsonValueByPath(model, dlPath).toString(), QLatin1String(c.dl)) << c.band;
            // A failure also leaves its reason in the model. Only the start of the message is
            // compared, up to the status number 1.
            if (c.code != 0)
                EXPECT_TRUE(Compact(model.value(QString::fromUtf8("modelIntegrity")).toObject().value(QString::fromUtf8("messageList")))
                                .startsWith(QStringLiteral(R"(["Get DL freq result from target failed\n Status error code (1) :)")));
        }
    }
    // A cell the target does not find: code 203 with the status text; nothing transmits.
    CNrBenchCore* core = Open(NrProfile("\n[NrRfTest]\nConfirmStatus = PuschTx:2, DlFrequency:0\n"));
    // The profile has the target confirm a PUSCH start with status 2. The code is 203 as for the
    // failed calculations, so the status itself can be told only from the message.
    const auto refused = core->RunTest(QString::fromUtf8("PUSCH TX Force Mode"), page("n78", "3500000"));
    EXPECT_EQ(refused.code, 203);
    EXPECT_EQ(refused.message, QString::fromUtf8("Status error code (2) :NL1TST_CNF_STATUS_CELL_NOT_EXIST.\n\nDetails: Cell "
                                              "SSB can't be detected."));
    // The power detector finds no transmission and fails with code 3, which shows that the refused
    // start left nothing on the air.
    EXPECT_EQ(core->RunPdValue(page("n78", "3500000")).code, 3);
}

}  // namespace nr_bench_core_test

namespace nr_bench_core_test {

// Asks for each of the nine pages by the name the core knows it by, and checks the model's own
// name and the form of the model.
TEST_F(NrBenchCoreTest, EveryNrPageHasItsModel)
{
    CNrBenchCore* core = Open(NrProfile());
    // The two names of a page often differ, as "RSRP Force Mode" and "RSRP Forced Mode" do. They
    // are compared exactly, double blanks included, so a tidied model name would fail here.
    const std::pair<const char*, const char*> pages[] = {
        {"RSSI", "RSSI"},
        {"Continuous RX", "Cont RX"},
        {"RX PathLoss", "RX Pathloss"},
        {"RSRP Force Mode", "RSRP Forced Mode"},
        {"RSRP Normal Mode", "RSRP Normal Mode"},
        {"Single Tone TX", "Signle Tone TX"},
        {"PUSCH TX Force Mode", "PUSCH  TX  Forced Mode"},
        {"PUSCH TX Normal Mode", "PUSCH  TX  Normal Mode"},
        {"APT Profile", "APC profile"},
    };
    for (const auto& p : pages) {
        const QJsonObject model = Parse(core->GetDataModel(QLatin1String(p.first)));
        EXPECT_EQ(model.value(QString::fromUtf8("modelName")).toString(), QLatin1String(p.second)) << p.first;
        EXPECT_EQ(LintDataModel(model).join(QLatin1Char('\n')), QString()) << p.first;
    }
}

}  // namespace nr_bench_core_test

namespace nr_bench_core_test {

// The profile adds 4x4 MIMO for n78 alone, so the choices for 2x2 and 4x4 must differ.
TEST_F(NrBenchCoreTest, TheRsrpNormalModelIsFittedToTheHandset)
{
    CNrBenchCore* core = Open(NrProfile("\n[Capability.NR]\nBands4x4 = 78\n"));
    const QJsonObject model = Parse(core->GetDataModel(QString::fromUtf8("RSRP Normal Mode")));
    EXPECT_FALSE(model.contains(QString::fromUtf8("modelIntegrity"))) << Compact(model.value(QString::fromUtf8("modelIntegrity"))).toStdString();
    EXPECT_EQ(LintDataModel(model).join(QLatin1Char('\n')), QString());
    // Takes the group as well, since this model splits its request: group 1 is the reception,
    // group 2 the uplink side of the pseudo TX/RX mode.
    const auto at = [&](const char* group, const char* path) {
        return Compact(GetJsonValueByPathConst(model, QString::fromUtf8("cmdIf.request.%1.memberProperty.").arg(QLatin1String(group)) +
                                                          QLatin1String(path)));
    };
    // The bands are listed by mode and MIMO together. In pseudo TX/RX only n1 is left, the one FDD
    // band of the three, and as 4x4 is n78's alone, the last list is empty but still has its key.
    EXPECT_EQ(at("group1", "band.trait.valuePair"),
              QStringLiteral(R"({"DL RX,2x2":["n1","n41","n78"],"DL RX,4x4":["n78"],"Pseudo TX/RX,2x2":["n1"],"Pseudo TX/RX,4x4":[]})"));
    EXPECT_EQ(at("group1", "dlFrequency.trait.valuePair.n41"), QStringLiteral(R"({"max":2690000,"min":2496000})"));
    EXPECT_EQ(at("group1", "rxScs.trait.valuePair.n1"), QStringLiteral(R"(["15kHz","30kHz","60kHz"])"));
    // At 30 kHz these eight counts are the bandwidths 10, 15, 20, 40, 50, 60, 80 and 100 MHz, the
    // same eight that the continuous RX model offers for n78.
    EXPECT_EQ(at("group1", "dlBandwidth.trait.valuePair.false,n78,30kHz"),
              QStringLiteral(R"(["24 RB","38 RB","51 RB","106 RB","133 RB","162 RB","217 RB","273 RB"])"));
    // The slot configuration is for TDD bands: off for n1, on for n41 and n78. The model opens
    // with n1, so the control starts disabled.
    EXPECT_EQ(GetJsonValueByPathConst(model, QString::fromUtf8("cmdIf.request.group1.memberProperty.tddSlotConfig.defaultEnableStatus")).toInt(), 0);
    EXPECT_EQ(at("group1", "tddSlotConfig.trait.enableStatusPair"), QStringLiteral(R"({"n1":0,"n41":1,"n78":1})"));
    // The pseudo TX/RX group: n1 with its duplex distance; the defaults always n1 and 1920000.
    EXPECT_EQ(at("group2", "band.trait.valuePair"), QStringLiteral(R"({"n1":"n1"})"));
    // The distance is n1's 2110000 - 1920000 = 190000, the value the page subtracts from the DL
    // frequency for its UL label.
    EXPECT_EQ(at("group2", "ulFrequency.trait.valuePair"), QStringLiteral(R"({"n1":190000})"));
    EXPECT_EQ(at("group2", "ulFrequency.trait.defaultValue"), QString::fromUtf8("1920000"));
    // No sync-free support on this handset: the switch is off and the SCS no longer follows it.
    EXPECT_EQ(at("group1", "syncFreeEnable.trait.defaultValue"), QString::fromUtf8("false"));
    EXPECT_EQ(GetJsonValueByPathConst(model, QString::fromUtf8("cmdIf.request.group1.memberProperty.syncFreeEnable.defaultEnableStatus")).toInt(), 0);
    // The whole pair is taken out of the model, not merely emptied, so nothing is left that could
    // switch the SCS control.
    EXPECT_EQ(at("group1", "rxScs.trait.enableStatusPair"), QString::fromUtf8("<absent>"));
}

}  // namespace nr_bench_core_test

namespace nr_bench_core_test {

// Goes the way of a page: takes the fitted model, fills in the values, starts the tone with it,
// reads the detector and stops.
TEST_F(NrBenchCoreTest, TheSingleToneModelIsFittedAndItsToneRunsUntilStopped)
{
    CNrBenchCore* core = Open(NrProfile());
    QJsonObject model = Parse(core->GetDataModel(QString::fromUtf8("Single Tone TX")));
    EXPECT_FALSE(model.contains(QString::fromUtf8("modelIntegrity"))) << Compact(model.value(QString::fromUtf8("modelIntegrity"))).toStdString();
    const auto at = [&](const char* path) {
        return Compact(GetJsonValueByPathConst(model, QString::fromUtf8("cmdIf.request.group1.memberProperty.") + QLatin1String(path)));
    };
    EXPECT_EQ(at("band.trait.value"), QStringLiteral(R"(["n1","n41","n78"])"));
    EXPECT_EQ(at("txRoute.trait.valuePair.n78"), QStringLiteral(R"(["0","1"])"));
    EXPECT_EQ(at("aggBwRegion.trait.valuePair.0"), QStringLiteral(R"(["BW0","BW1"])"));
    // The range text is found by route and region. The request below has to send this very text
    // back.
    EXPECT_EQ(at("aggBwKhzRange.trait.valuePair.0,BW0"), QString::fromUtf8("0 < BW0 <= 100MHz"));
    // The uplink of n78 for its routes.
    EXPECT_EQ(at("ulFrequency.trait.valuePair.1"), QStringLiteral(R"({"max":3800000,"min":3300000})"));

    const QJsonObject values{{QString::fromUtf8("band"), QString::fromUtf8("n78")}, {QString::fromUtf8("txRoute"), QString::fromUtf8("0")},
                             {QString::fromUtf8("txPowerValue"), QString::fromUtf8("-0.5")},
                             {QString::fromUtf8("ulFrequency"), QString::fromUtf8("3500000")},
                             {QString::fromUtf8("aggBwKhzRange"), QString::fromUtf8("0 < BW0 <= 100MHz")}};
    ModifyJsonValueByPath(model, QString::fromUtf8("cmdIf.request.group1.memberValue"), values);
    // Qt returns nested JSON objects as copies, so a change to group 1 reaches the model only when
    // each level is inserted again, from the group outwards to "cmdIf".
    QJsonObject request = model.value(QString::fromUtf8("cmdIf")).toObject().value(QString::fromUtf8("request")).toObject();
    QJsonObject g1 = request.value(QString::fromUtf8("group1")).toObject();
    g1.insert(QString::fromUtf8("memberValue"), values);
    request.insert(QString::fromUtf8("group1"), g1);
    QJsonObject cmdIf = model.value(QString::fromUtf8("cmdIf")).toObject();
    cmdIf.insert(QString::fromUtf8("request"), request);
    model.insert(QString::fromUtf8("cmdIf"), cmdIf);
    const auto start = core->RunTest(QString::fromUtf8("Single Tone TX"), ToCompactModelText(model));
    // Without a running tone the reading below would say nothing, so a failed start ends the test.
    ASSERT_EQ(start.code, 0) << start.message.toStdString();
    // The record opens with RAT 1 and band 78 (0x4e), four bytes each with the lowest first. The
    // remaining fields are not compared here.
    EXPECT_NE(DetailOf("QuilCore_MMRF_StartSingleToneTxV7").find("req=010000004e000000"), std::string::npos)
        << DetailOf("QuilCore_MMRF_StartSingleToneTxV7");
    const auto pd = core->RunPdValue(ToCompactModelText(model));
    EXPECT_EQ(pd.code, 0);
    QJsonObject shown = Parse(pd.model);
    // The power of -0.5 asked for above comes back as the reading, so the conversion to raw units
    // and the one back agree with each other.
    EXPECT_EQ(GetJsonValueByPath(shown, QString::fromUtf8("cmdIf.response.group1.memberProperty.pdValue.trait.defaultValue")).toString(),
              QString::fromUtf8("-0.5"));
    EXPECT_EQ(core->RunNrTestStop(false).code, 0);
}

}  // namespace nr_bench_core_test

namespace nr_bench_core_test {

// Checks a few choices of the RSSI model, among them the limits of a route that belongs to another
// band than the default one.
TEST_F(NrBenchCoreTest, TheRssiModelIsFittedToTheHandset)
{
    CNrBenchCore* core = Open(NrProfile());
    const QJsonObject model = Parse(core->GetDataModel(QString::fromUtf8("RSSI")));
    EXPECT_FALSE(model.contains(QString::fromUtf8("modelIntegrity"))) << Compact(model.value(QString::fromUtf8("modelIntegrity"))).toStdString();
    EXPECT_EQ(LintDataModel(model).join(QLatin1Char('\n')), QString());
    const auto at = [&](const char* path) {
        return Compact(GetJsonValueByPathConst(model, QString::fromUtf8("cmdIf.request.") + QLatin1String(path)));
    };
    EXPECT_EQ(at("group1.memberProperty.band.trait.value"), QStringLiteral(R"(["n1","n41","n78"])"));
    EXPECT_EQ(at("group1.memberProperty.rxRoute.trait.valuePair.n78,Type2"), QStringLiteral(R"(["520"])"));
    // The limits are found by route: route 2 gets 2496000 to 2690000, the downlink of n41.
    EXPECT_EQ(at("group2.memberProperty.dlFrequency.trait.valuePair.2"), QStringLiteral(R"({"max":2690000,"min":2496000})"));
    // Only the number of entries is compared, not their values. An absent table would count as 0
    // and fail.
    EXPECT_EQ(GetJsonValueByPathConst(model, QString::fromUtf8("cmdIf.request.group1.memberProperty.path1DivSearch.trait.valuePair"))
                  .toObject()
                  .size(),
              112);
}

}  // namespace nr_bench_core_test

namespace nr_bench_core_test {

// The profile gives route details for TX route 0 and the RX routes 0 and 520, each with values of
// its own, so that an entry that ends up at the wrong route or path is noticed. The pages are then
// fitted one after another on the same connection.
TEST_F(NrBenchCoreTest, TheHardwareOfEveryRouteComesFromTheRouteDetailsAskedWithRatOne)
{
    CNrBenchCore* core = Open(NrProfile("\n[Capability.NR]\n"
                                        "V7TxDetails = 0: 0x3: 12: TX_MAIN: 2: 1 2\n"
                                        "V7RxDetails = 0: 0x1f: 5: RX_A/RX_B: 4\n"
                                        "V7RxDetails = 520: 0xf: 7: RX_C/RX_D: 1/3: 9\n"));
    // Fetches a page's model and makes the two checks that apply to all of them, so that a page
    // without particular expectations can be covered by this call alone.
    const auto fitted = [&](const char* page) {
        const QJsonObject model = Parse(core->GetDataModel(QLatin1String(page)));
        EXPECT_FALSE(model.contains(QString::fromUtf8("modelIntegrity")))
            << page << Compact(model.value(QString::fromUtf8("modelIntegrity"))).toStdString();
        EXPECT_EQ(LintDataModel(model).join(QLatin1Char('\n')), QString()) << page;
        return model;
    };
    const auto at = [](const QJsonObject& model, const QString& path) { return Compact(GetJsonValueByPathConst(model, path)); };

    const QJsonObject tone = fitted("Single Tone TX");
    const QString g2 = QString::fromUtf8("cmdIf.request.group2.memberProperty.");
    // The key joins route and region. The profile gives the hardware per route only, so BW1 here
    // and BW0 below are filled from the same line.
    EXPECT_EQ(at(tone, g2 + QString::fromUtf8("port.trait.valuePair.0,BW1")), QString::fromUtf8("TX_MAIN"));
    EXPECT_EQ(at(tone, g2 + QString::fromUtf8("antMask.trait.valuePair.0,BW0")), QString::fromUtf8("0x3"));
    // Each pair number is followed by a blank, the last one too; the comparison includes it.
    EXPECT_EQ(at(tone, g2 + QString::fromUtf8("mimoPairNum.trait.valuePair.0,BW0")), QString::fromUtf8("1 2 "));
    // A route without a line of its own: the handset's default hardware.
    EXPECT_EQ(at(tone, g2 + QString::fromUtf8("port.trait.valuePair.1,BW0")), QString::fromUtf8("TX_1"));
    // Counted after the first page alone: one query with RAT 1 was enough for all its routes.
    EXPECT_EQ(CountOf("QuilCore_MMRF_GetRouteDetailsV7", "rat=1"), 1);

    const QJsonObject rssi = fitted("RSSI");
    EXPECT_EQ(at(rssi, QString::fromUtf8("cmdIf.request.group3.memberProperty.portP0.trait.valuePair.0,Type1")),
              QString::fromUtf8("RX_A, RX_B"));
    // In the line of route 520 a slash parts the two paths: "1/3" gives 1 to path 0 here and 3 to
    // path 1 below. For the type-1 route 0 the slash in "RX_A/RX_B" parts two ports of the same
    // path, shown as "RX_A, RX_B".
    EXPECT_EQ(at(rssi, QString::fromUtf8("cmdIf.request.group3.memberProperty.srxP0.trait.valuePair.520,Type2")),
              QString::fromUtf8("1"));
    EXPECT_EQ(at(rssi, QString::fromUtf8("cmdIf.request.group4.memberProperty.srxP1.trait.valuePair.520,Type2")),
              QString::fromUtf8("3"));
    EXPECT_EQ(at(rssi, QString::fromUtf8("cmdIf.request.group4.memberProperty.srxP1.trait.valuePair.0,Type1")), QString());

    const QJsonObject rsrp = fitted("RSRP Force Mode");
    // The forced RSRP page finds its hardware by the route alone, without the route type in the
    // key.
    EXPECT_EQ(at(rsrp, QString::fromUtf8("cmdIf.request.group2.memberProperty.srx.trait.valuePair.0")), QString::fromUtf8("4"));
    // The TX routes that run with each type-1 route: the handset's APT routes of its band.
    EXPECT_EQ(at(rsrp, QString::fromUtf8("cmdIf.request.group3.memberProperty.txRoute.trait.valuePair.0")),
              QStringLiteral(R"(["0","1"])"));

    const QJsonObject pusch = fitted("PUSCH TX Force Mode");
    // On the PUSCH page the key consists of route, spacing and RB count.
    EXPECT_EQ(at(pusch, g2 + QString::fromUtf8("port.trait.valuePair.0,30kHz,273 RB")), QString::fromUtf8("TX_MAIN"));
    // No sync-free support: "Force FOE" is not offered.
    EXPECT_EQ(at(pusch, QString::fromUtf8("cmdIf.request.group1.memberProperty.syncType.trait.value")),
              QStringLiteral(R"(["No Sync","Cell Search"])"));
    // No hardware value is looked up for this page; the checks inside the helper are the test.
    fitted("PUSCH TX Normal Mode");
    const QJsonObject pathLoss = fitted("RX PathLoss");
    EXPECT_EQ(at(pathLoss, QString::fromUtf8("calDataIf.config.group1.memberProperty.routeType.trait.valuePair.n78")),
              QStringLiteral(R"(["Type1","Type2"])"));
    fitted("APT Profile");
}

}  // namespace nr_bench_core_test

namespace nr_bench_core_test {

// Writes a record into the core's cache, reads it back through another part of the model, and then
// asks for other regions, to show that a record belongs to one route and one region.
TEST_F(NrBenchCoreTest, AnAptRecordSetFromThePageIsReadBackForItsRouteAndRegion)
{
    CNrBenchCore* core = Open(NrProfile());
    QJsonObject page = Parse(core->GetDataModel(QString::fromUtf8("APT Profile")));
    // What the page sends: its member values, created as the page does.
    std::function<void(QJsonObject&, const QStringList&, int, const QJsonValue&)> put =
        [&put](QJsonObject& o, const QStringList& keys, int i, const QJsonValue& v) {
            // Steps down the path one key at a time. An absent level reads as an empty object, so
            // "memberValue" is created on the way, and each changed child is inserted into its
            // parent on the way back. The helper calls itself, which is why it is a std::function
            // captured by reference and not a plain lambda.
            if (i == keys.size() - 1) {
                o.insert(keys[i], v);
                return;
            }
            QJsonObject child = o.value(keys[i]).toObject();
            put(child, keys, i + 1, v);
            o.insert(keys[i], child);
        };
    const auto set = [&](const QString& path, const QJsonValue& value) { put(page, path.split(QLatin1Char('.')), 0, value); };
    // Gives the path of a value as the page sends it, for example
    // calDataIf.data.group3.memberValue.pRf2.
    const auto value = [](int group, const char* member) {
        return QString::fromUtf8("calDataIf.data.group%1.memberValue.").arg(group) + QLatin1String(member);
    };
    set(QString::fromUtf8("calDataIf.config.group1.memberValue.txRoute"), QString::fromUtf8("2"));
    set(QString::fromUtf8("calDataIf.config.group1.memberValue.aggBwRegion"), QString::fromUtf8("BW1"));
    set(value(1, "paControlLevel"), QString::fromUtf8("3"));
    set(value(3, "pRf2"), QString::fromUtf8("-1024"));
    set(value(4, "paGain1"), QString::fromUtf8("1023.97"));
    set(value(6, "256QAMusage4"), QString::fromUtf8("2"));
    set(value(11, "couplerLossLow"), QString::fromUtf8("-0.5"));
    // The table has its full 64 entries: the first 40 run from 2500000 to 2500039 and the other 24
    // are 0, so the border between used and unused entries can be checked.
    QJsonArray frequencies;
    for (int i = 0; i < 64; ++i)
        frequencies.append(QString::number(i < 40 ? 2500000 + i : 0));
    set(value(12, "ulFreq"), frequencies);
    // This text keeps the page as it is now, for route 2 and region BW1. Later changes to `page`
    // do not touch it, and it is used again below to ask for this record.
    const std::string text = ToCompactModelText(page);
    core->SetAptCalibrationData(text);
    EXPECT_EQ(CallsOf("QuilCore_MMRF_GetAptProfileV7"), 0);  // nothing reaches the target

    // Values are sent as "memberValue" but come back as the default value of the property, so a
    // value found here has really been through the cache and is not the text that was sent.
    const auto shown = [](const QJsonObject& model, int group, const char* member) {
        return Compact(GetJsonValueByPathConst(
            model, QString::fromUtf8("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue").arg(group).arg(QLatin1String(member))));
    };
    // The route and region inside the text choose the record to read; the other values in it play
    // no part, as the checks with other regions below show.
    const QJsonObject back = Parse(core->GetAptCalibrationData(text));
    EXPECT_EQ(shown(back, 1, "paControlLevel"), QString::fromUtf8("3"));
    EXPECT_EQ(shown(back, 3, "pRf2"), QString::fromUtf8("-1024"));
    // 1023.97 is stored as 32767/32 and shown in full, so that writing it back keeps it.
    EXPECT_EQ(shown(back, 4, "paGain1"), QString::fromUtf8("1023.96875"));
    // The 2 sent for this member is not kept; it comes back as 0.
    EXPECT_EQ(shown(back, 6, "256QAMusage4"), QString::fromUtf8("0"));
    // The coupler loss comes back with five decimals, however it was typed.
    EXPECT_EQ(shown(back, 11, "couplerLossLow"), QString::fromUtf8("-0.50000"));
    const QJsonArray ul = GetJsonValueByPathConst(back, QString::fromUtf8("calDataIf.data.group12.memberProperty.ulFreq.trait.defaultValue")).toArray();
    // Entries 39 and 40 are read next, and QJsonArray::at must not be called with an index outside
    // the array.
    ASSERT_EQ(ul.size(), 64);
    EXPECT_EQ(ul.at(39).toString(), QString::fromUtf8("2500039"));
    // Entry 40 is the first of the unused ones and stays 0.
    EXPECT_EQ(ul.at(40).toString(), QString::fromUtf8("0"));

    // Another region of the same route keeps its own (empty) record.
    set(QString::fromUtf8("calDataIf.config.group1.memberValue.aggBwRegion"), QString::fromUtf8("BW0"));
    // The page still holds the value 3 for the control level while it asks for BW0. The 0 that
    // comes back therefore is the empty record's and not an echo of the request.
    QJsonObject other = page;
    EXPECT_EQ(shown(Parse(core->GetAptCalibrationData(ToCompactModelText(other))), 1, "paControlLevel"), QString::fromUtf8("0"));
    // A region beyond the item's room stores nothing and shows an empty record.
    set(QString::fromUtf8("calDataIf.config.group1.memberValue.aggBwRegion"), QString::fromUtf8("BW10"));
    other = page;
    // Setting a region that has no room must neither fail nor end up in the place of another
    // record; the two checks that follow look at both sides of this.
    core->SetAptCalibrationData(ToCompactModelText(other));
    EXPECT_EQ(shown(Parse(core->GetAptCalibrationData(ToCompactModelText(other))), 1, "paControlLevel"), QString::fromUtf8("0"));
    // The record of BW1 is still as it was stored at first, after all that was done with BW0 and
    // BW10.
    EXPECT_EQ(shown(Parse(core->GetAptCalibrationData(text)), 1, "paControlLevel"), QString::fromUtf8("3"));

    // Another modem generation: nothing read, nothing stored.
    CNrBenchCore* older = Open(NrProfile("\n[Capability.NR]\nModemGeneration = 0\n"));
    // The text asks for the record that was just read as 3. On a handset of generation 0 the
    // answer is an empty text, not a model with an empty record.
    EXPECT_EQ(older->GetAptCalibrationData(text), std::string());
}

}  // namespace nr_bench_core_test
