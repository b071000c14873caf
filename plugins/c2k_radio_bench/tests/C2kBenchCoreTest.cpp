// The C2K core of the plug-in on the simulated handset: the data-model version and page list,
// the page models and their fitting, the tests and their device commands, the refusals of names
// outside the tables, the UBIN mode and the AFC and TADC pages' calibration data.
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Controller/CC2kBenchCore.h"
#include "common/CalItemNames.h"
#include "framework/model/JsonModelPath.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"

namespace {

// Text that does not parse, or whose top level is not an object, gives an empty object. A broken
// model therefore shows up as failed value checks in the caller, not as a parse error here.
QJsonObject C2kParse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// Reads string values only: toString gives an empty text for a number, a boolean or an array.
// Members such as defaultSupport, min and max are therefore read with toInt on the JSON value
// instead.
QString C2kText(const QJsonObject& model, const QString& path)
{
    return GetJsonValueByPathConst(model, path).toString();
}

// A page request: the model with member values per "<interface>.<group>" key.
std::string C2kRequest(const std::string& modelText,
                       std::initializer_list<std::pair<const char*, std::initializer_list<std::pair<const char*, const char*>>>> groups)
{
    QJsonObject model = C2kParse(modelText);
    for (const auto& group : groups) {
        QJsonObject values;
        for (const auto& v : group.second)
            values.insert(QLatin1String(v.first), QLatin1String(v.second));
        // A key needs three dotted parts, as in "cmdIf.request.group1": the interface, the request
        // or response part and the group. They become keys[0] to keys[2], so a key with fewer
        // parts must not be passed.
        const QString path = QLatin1String(group.first);
        const QStringList keys = path.split(QLatin1Char('.'));
        // Qt's JSON objects are values, so iface, kind and g are copies. Changing g alone would
        // leave the model as it was; each level is put back into its parent, from the group
        // outwards.
        QJsonObject iface = model.value(keys[0]).toObject();
        QJsonObject kind = iface.value(keys[1]).toObject();
        QJsonObject g = kind.value(keys[2]).toObject();
        // Replaces the group's whole memberValue object, so members that the caller does not list
        // have no value there. The memberProperty part of the group stays as the model had it. The
        // values are stored as JSON strings, numbers included.
        g.insert(QString::fromUtf8("memberValue"), values);
        kind.insert(keys[2], g);
        iface.insert(keys[1], kind);
        model.insert(keys[0], iface);
    }
    return ToCompactModelText(model);
}

// Returns the journal entries whose function name starts with the prefix, in journal order. A
// short prefix takes in longer names too: "QuilCore_C2K_TxOnOff" also finds
// "QuilCore_C2K_TxOnOffV1". The entries are copies, so they stay usable after the journal is
// cleared.
std::vector<quilsim::JournalEntry> C2kCalls(const char* prefix)
{
    std::vector<quilsim::JournalEntry> out;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        if (e.function.rfind(prefix, 0) == 0)
            out.push_back(e);
    return out;
}

// The common head of the simulated target's description. It ends with a line break because
// ConnectTarget appends further sections directly, and each section header has to start a line of
// its own.
const char kC2kTarget[] = "[Target]\nModems = 1\n[Modem0]\nServiceType = 3\nRats = C2K\n";

// Base of the core tests. A test first calls ConnectTarget with the sections that describe its
// handset, and only then asks the core for models, since these are fitted to the connected target.
// Core() hands out one shared instance, so state set on it outlives a single test unless it is set
// back.
class C2kBenchCoreTest : public CConnectedTest {
protected:
    static CC2kBenchCore* Core() { return CC2kBenchCore::GetInstance(); }
    void ConnectTarget(const std::string& sections)
    {
        // Many tests connect several targets in a row. The caches are emptied before the new
        // connection so that the capabilities of the previous target do not decide the version,
        // pages or models of the next one.
        ResetCapabilityCaches();
        ConnectWith(kC2kTarget + sections);
    }
    // Builds the AFC page's request on the model of the target connected now, so it has to be
    // called after ConnectTarget. The two DAC values differ (3800 and 4500) so that the journal
    // shows which one a test sent. The response group carries the cap id 33 that the start
    // commands are expected to pass on.
    std::string AfcRequest(const char* afcSelect = "AFC1")
    {
        return C2kRequest(Core()->GetDataModel(QString::fromUtf8("AFC Control")),
                          {{"cmdIf.request.group1",
                            {{"band", "1"}, {"ulFrequency", "600"}, {"freqOffset", "-100"}, {"afcSelect", afcSelect},
                             {"afcdac1", "3800"}, {"afcdac2", "4500"}, {"rfMode", "EVDO"}, {"txPowerValue", "10.5"},
                             {"paGain", "30.0"}}},
                           {"cmdIf.response.group1", {{"capId", "33"}, {"initAfcdac", "4100"}, {"slope", "2"}}}});
    }
};

// The item names the calibration-data jobs pass are the rows of the shared C2K list, its end
// row included; nothing outside it.
TEST(C2kBenchCoreNames, ItemNamesAreTheRowsOfTheSharedList)
{
    for (int i = 0; i < kC2kCalItemListSize; ++i)
        EXPECT_EQ(CC2kBenchCore::CalItemName(i), C2kCalItemList[i].m_itemName) << i;
    // The two nearest indexes outside the list, one before its first row and one past its last,
    // must give an empty name.
    EXPECT_TRUE(CC2kBenchCore::CalItemName(-1).isEmpty());
    EXPECT_TRUE(CC2kBenchCore::CalItemName(kC2kCalItemListSize).isEmpty());
}

// Runs the version decision over its inputs. A structure version of 1 gives V3 whatever the chip
// id says: RfId 3 is V3 there but V0 with structure version 0. With structure version 0 the chip
// id decides: 3 gives V0, 4 gives V1, 5 gives V2 and 6 gives V3.
TEST_F(C2kBenchCoreTest, TheVersionFollowsTheStructureAndTheChipId)
{
    struct SCase {
        const char* capability;
        const char* version;
    };
    const SCase cases[] = {
        {"StructVersion = 1\nRfId = 3\n", "V3"},
        {"StructVersion = 0\nRfId = 4\n", "V1"},
        {"StructVersion = 0\nRfId = 5\n", "V2"},
        {"StructVersion = 0\nRfId = 3\n", "V0"},
        {"StructVersion = 0\nRfId = 6\n", "V3"},
    };
    for (const SCase& c : cases) {
        ConnectTarget(std::string("[Capability.C2K]\n") + c.capability);
        EXPECT_EQ(Core()->GetC2kVersionInfo().toStdString(), c.version) << c.capability;
    }
}

// Compares the page list as one joined string, so the order of the pages counts as well as their
// names. The newer interface has eleven pages, and bands with a DPD profile add the DPD page right
// after TPC, making twelve. The older cases have nine, without the MIPI and Tcoeff pages, and RfId
// 3 gets the V0 variants of the RX path-loss and TPC pages.
TEST_F(C2kBenchCoreTest, EachVersionGetsItsPages)
{
    struct SCase {
        const char* capability;
        int count;
        const char* pages;
    };
    const SCase cases[] = {
        {"StructVersion = 1\n", 11,
         "CC2kAfcDockWidget CC2kTadcDockWidget CC2kRxDockWidgetV3 CC2kRxPathlossDockWidgetV3 CC2kTxDockWidgetV3 "
         "CC2kTpcDockWidgetV3 CC2kMipiDockWidget CC2kTcoeffDockWidget CC2kFhcDockWidget CC2kNsftDockWidget "
         "CC2kDebugDockWidget"},
        {"StructVersion = 1\nDpdProfileBands = 0, 1\n", 12,
         "CC2kAfcDockWidget CC2kTadcDockWidget CC2kRxDockWidgetV3 CC2kRxPathlossDockWidgetV3 CC2kTxDockWidgetV3 "
         "CC2kTpcDockWidgetV3 CC2kDpdDockWidgetV3 CC2kMipiDockWidget CC2kTcoeffDockWidget CC2kFhcDockWidget "
         "CC2kNsftDockWidget CC2kDebugDockWidget"},
        {"StructVersion = 0\nRfId = 3\n", 9,
         "CC2kAfcDockWidget CC2kTadcDockWidget CC2kRxDockWidgetV3 CC2kRxPathlossDockWidgetV0 CC2kTxDockWidgetV3 "
         "CC2kTpcDockWidgetV0 CC2kFhcDockWidget CC2kNsftDockWidget CC2kDebugDockWidget"},
        {"StructVersion = 0\nRfId = 5\n", 9,
         "CC2kAfcDockWidget CC2kTadcDockWidget CC2kRxDockWidgetV3 CC2kRxPathlossDockWidgetV3 CC2kTxDockWidgetV3 "
         "CC2kTpcDockWidgetV3 CC2kFhcDockWidget CC2kNsftDockWidget CC2kDebugDockWidget"},
    };
    for (const SCase& c : cases) {
        ConnectTarget(std::string("[Capability.C2K]\n") + c.capability);
        const QStringList pages = Core()->GetAllSupportPage();
        // The count is checked on its own, so a failure tells a missing or extra page from a
        // merely different name or order.
        EXPECT_EQ(pages.size(), c.count) << c.capability;
        EXPECT_EQ(pages.join(QLatin1Char(' ')).toStdString(), c.pages) << c.capability;
    }
}

// Checks that the band list of the model comes from the target's Bands entry and that the channel
// member has one range record per band class, keyed by the band class number as text.
TEST_F(C2kBenchCoreTest, TheAfcModelListsTheTargetsBandClassesWithTheirChannelRanges)
{
    ConnectTarget("[Capability.C2K]\nBands = 0, 10\n");
    const QJsonObject model = C2kParse(Core()->GetDataModel(QString::fromUtf8("AFC Control")));
    const QString g1 = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    EXPECT_EQ(GetJsonValueByPathConst(model, g1 + QString::fromUtf8("band.trait.value")).toArray(), QJsonArray({"0", "10"}));
    const QJsonObject ranges = GetJsonValueByPathConst(model, g1 + QString::fromUtf8("ulFrequency.trait.valuePair")).toObject();
    // Stops the test if the keys differ, because the lookups below would then read empty objects.
    // Qt returns object keys sorted as text, which for these two is also their numeric order.
    ASSERT_EQ(ranges.keys(), QStringList({"0", "10"}));
    const QJsonObject zero = ranges.value(QString::fromUtf8("0")).toObject();
    // Band class 0 has a wide plain range, 0 to 65535, while the narrower channel range 1 to 1323
    // stands in the rangeCheck text. The preset channel 384 lies inside that narrower range, as
    // 600 lies inside 450 to 719 for band class 10.
    EXPECT_EQ(zero.value(QString::fromUtf8("min")).toInt(), 0);
    EXPECT_EQ(zero.value(QString::fromUtf8("max")).toInt(), 65535);
    EXPECT_EQ(zero.value(QString::fromUtf8("rangeCheck")).toString(), QString::fromUtf8("1~1323,0,65535"));
    EXPECT_EQ(zero.value(QString::fromUtf8("value")).toString(), QString::fromUtf8("384"));
    const QJsonObject ten = ranges.value(QString::fromUtf8("10")).toObject();
    EXPECT_EQ(ten.value(QString::fromUtf8("rangeCheck")).toString(), QString::fromUtf8("450~719,0,65535"));
    EXPECT_EQ(ten.value(QString::fromUtf8("value")).toString(), QString::fromUtf8("600"));
}

// The fitting switches members on and off through defaultSupport, 1 for shown and 0 for hidden.
// The AFC coefficients are shown on V1 and V2 (RfId 4 and 5 with structure version 0), the second
// temperature value on V2 alone. The V0 and V3 cases show neither.
TEST_F(C2kBenchCoreTest, TheModelsShowWhatTheVersionHas)
{
    struct SCase {
        const char* capability;
        bool coefficients;
        bool rfic2;
    };
    const SCase cases[] = {
        {"StructVersion = 0\nRfId = 4\n", true, false},
        {"StructVersion = 0\nRfId = 5\n", true, true},
        {"StructVersion = 0\nRfId = 3\n", false, false},
        {"StructVersion = 1\n", false, false},
    };
    for (const SCase& c : cases) {
        ConnectTarget(std::string("[Capability.C2K]\n") + c.capability);
        const QJsonObject afc = C2kParse(Core()->GetDataModel(QString::fromUtf8("AFC Control")));
        EXPECT_EQ(GetJsonValueByPathConst(afc, QString::fromUtf8("cmdIf.response.group1.memberProperty.c2.defaultSupport")).toInt(),
                  c.coefficients ? 1 : 0)
            << c.capability;
        const QJsonObject tadc = C2kParse(Core()->GetDataModel(QString::fromUtf8("Temperature ADC")));
        EXPECT_EQ(GetJsonValueByPathConst(tadc, QString::fromUtf8("cmdIf.response.group1.memberProperty.adc2.defaultSupport")).toInt(),
                  c.rfic2 ? 1 : 0)
            << c.capability;
    }
}

// An unknown name has to fail before anything is sent to the handset. The two kinds of empty
// result differ: a refused name answers code 2 with the model "{}", while a known page with
// nothing to send answers code 0 with an empty model text.
TEST_F(C2kBenchCoreTest, NamesOutsideTheTablesAreRefusedWithoutADeviceCall)
{
    ConnectTarget("");
    EXPECT_EQ(Core()->GetDataModel(QString::fromUtf8("No Such Page")), "{}");
    EXPECT_EQ(Core()->GetDataModel(QString::fromUtf8("RSSI")), "{}");
    // Cleared after the connection and the model requests, so the empty-journal checks below speak
    // only of the calls made for the refused test and stop.
    quilsim::ClearJournal();
    const CC2kBenchCore::SResult test = Core()->RunTest(QString::fromUtf8("No Such Page"), AfcRequest());
    EXPECT_EQ(test.code, 2);
    EXPECT_EQ(test.model, "{}");
    EXPECT_EQ(test.message, CC2kBenchCore::UnknownPageMessage(QString::fromUtf8("No Such Page")));
    const CC2kBenchCore::SResult stop = Core()->RunStop(QString::fromUtf8("No Such Page"), AfcRequest());
    EXPECT_EQ(stop.code, 2);
    EXPECT_TRUE(C2kCalls("QuilCore_C2K").empty());
    // A page test with nothing to send ends at once.
    const CC2kBenchCore::SResult nothing = Core()->RunTest(QString::fromUtf8("Debug"), "{}");
    EXPECT_EQ(nothing.code, 0);
    EXPECT_EQ(nothing.model, "");
    EXPECT_TRUE(C2kCalls("QuilCore_C2K").empty());
}

// Checks the exact order of the start commands for both interfaces and that the chosen DAC value
// reaches the last one. The newer interface sets the AFC in one command after the TX setting,
// while the older one sends a frequency offset and then an AFC control command.
TEST_F(C2kBenchCoreTest, TheAfcTestTransmitsWithTheChosenDacAndStops)
{
    struct SCase {
        const char* capability;
        const char* afcSelect;
        std::vector<std::string> calls;
        std::string lastDetail;  // part of the last start command's journal detail
    };
    // The name of the DAC is compared with its case: "AFC1" sends the first value, 3800, but
    // "afc1" is not taken as that name and sends the second, 4500. A change to a comparison that
    // ignores case would break the second row.
    const SCase cases[] = {
        {"StructVersion = 1\n", "AFC1",
         {"QuilCore_C2K_TxOnOffV1", "QuilCore_C2K_TxSettingV1", "QuilCore_C2K_AfcSettingV1"}, "cap=33;dac=3800"},
        {"StructVersion = 1\n", "afc1",
         {"QuilCore_C2K_TxOnOffV1", "QuilCore_C2K_TxSettingV1", "QuilCore_C2K_AfcSettingV1"}, "cap=33;dac=4500"},
        {"StructVersion = 0\nRfId = 4\n", "AFC1",
         {"QuilCore_C2K_TxOnOff", "QuilCore_C2K_TxSetting", "QuilCore_C2K_FreqOffset", "QuilCore_C2K_AfcControl"},
         "args=1,1,33,1,3800"},
    };
    for (const SCase& c : cases) {
        ConnectTarget(std::string("[Capability.C2K]\n") + c.capability);
        // The request is built before the journal is cleared, so that calls made while the core
        // prepares the model are not counted among the start commands.
        const std::string request = AfcRequest(c.afcSelect);
        quilsim::ClearJournal();
        const CC2kBenchCore::SResult start = Core()->RunTest(QString::fromUtf8("AFC Control"), request);
        EXPECT_EQ(start.code, 0) << start.message.toStdString();
        const std::vector<quilsim::JournalEntry> calls = C2kCalls("QuilCore_C2K");
        std::vector<std::string> names;
        for (const auto& e : calls)
            names.push_back(e.function);
        EXPECT_EQ(names, c.calls) << c.capability;
        // An assertion, not an expectation: back() on an empty list is undefined, so the case must
        // end here if no command was sent.
        ASSERT_FALSE(calls.empty());
        EXPECT_NE(calls.back().detail.find(c.lastDetail), std::string::npos) << calls.back().detail;
        quilsim::ClearJournal();
        // The window's stop names no page: the test started last is stopped.
        EXPECT_EQ(Core()->RunStop().code, 0);
        // The prefix finds the on/off command of both interfaces, with and without the V1 ending.
        // Exactly one such call may follow the cleared journal, and the handset must have accepted
        // it.
        const std::vector<quilsim::JournalEntry> stops = C2kCalls("QuilCore_C2K_TxOnOff");
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_EQ(stops[0].result, 0);
    }
}

// The start sequence is on/off, TX setting, AFC setting. The fault hits the second command, so the
// third must not appear in the journal: a failed step ends the sequence. The result is code 3, the
// code for a failed device command, with the library's text as its message.
TEST_F(C2kBenchCoreTest, AFailedAfcStepEndsTheTestWithTheLibrarysText)
{
    ConnectTarget("[Capability.C2K]\nStructVersion = 1\n");
    quilsim::SetFaults("QuilCore_C2K_TxSettingV1=1");
    const CC2kBenchCore::SResult r = Core()->RunTest(QString::fromUtf8("AFC Control"), AfcRequest());
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.message.startsWith(QString::fromUtf8("QUIL_RESULT = "))) << r.message.toStdString();
    EXPECT_TRUE(C2kCalls("QuilCore_C2K_AfcSettingV1").empty());
}

// The older interface's RX setting: the LNA code is the LNA mode with bit 3 for the low power
// mode, but not on the chip type 3 radio, which has no such flag.
TEST_F(C2kBenchCoreTest, TheOlderRxSettingCarriesTheLowPowerBit)
{
    struct SCase {
        const char* capability;
        const char* powerMode;
        const char* lnaMode;
        const char* detail;
    };
    // Worked values: LNA mode 1 with low power is 1 + 8 = 9, and with high power it stays 1. On
    // RfId 3, mode 2 with low power stays 2, and the lowPower flag is sent as 0 although the page
    // asks for "Low".
    const SCase cases[] = {
        {"StructVersion = 0\nRfId = 4\n", "Low", "1", "lnaCode=9;lowPower=1"},
        {"StructVersion = 0\nRfId = 4\n", "High", "1", "lnaCode=1;lowPower=0"},
        {"StructVersion = 0\nRfId = 3\n", "Low", "2", "lnaCode=2;lowPower=0"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.capability) + c.powerMode);
        ConnectTarget(std::string("[Capability.C2K]\n") + c.capability);
        const std::string request = C2kRequest(Core()->GetDataModel(QString::fromUtf8("RX")),
                                               {{"cmdIf.request.group1",
                                                 {{"band", "0"}, {"channelNumber", "384"}, {"rfMode", "EVDO"},
                                                  {"rxPath", "Main"}, {"ctrlMode", "Manual"}, {"powerMode", c.powerMode},
                                                  {"lnaMode", c.lnaMode}, {"rxLevel", "-90"}}}});
        quilsim::ClearJournal();
        const CC2kBenchCore::SResult start = Core()->RunTest(QString::fromUtf8("RX"), request);
        ASSERT_EQ(start.code, 0) << start.message.toStdString();
        // The prefix would match a newer variant of the command too, so the count of one also
        // shows that the setting is sent once and not through two interfaces.
        const std::vector<quilsim::JournalEntry> settings = C2kCalls("QuilCore_C2K_RxSetting");
        ASSERT_EQ(settings.size(), 1u);
        EXPECT_NE(settings[0].detail.find(c.detail), std::string::npos) << settings[0].detail;
        // Ends the running RX test before the next case connects another target. The stop names no
        // page and so relies on the core remembering the test started last.
        EXPECT_EQ(Core()->RunStop().code, 0);
    }
}

// The NSFT steps on the older interface, each its fixed sequence of commands: Enter sets the AFC
// to automatic, the test mode and the power-save off; Start powers up, reads the counters and
// starts the traffic channel; Fetch powers up with the frame count and reads the frame errors;
// Exit leaves the mode.
TEST_F(C2kBenchCoreTest, TheOlderNsftStepsRunTheirSequences)
{
    // The handset is told to report 200 frames, 5 of them bad, while the request asks for 300 test
    // frames. The different totals let the Fetch step show which of them the error rate is taken
    // from.
    ConnectTarget("[Capability.C2K]\nStructVersion = 0\nRfId = 4\n[C2kRfTest]\nFerTotal = 200\nFerBad = 5\n");
    const std::string request = C2kRequest(Core()->GetDataModel(QString::fromUtf8("Nsft")),
                                           {{"cmdIf.request.group1",
                                             {{"band", "1"}, {"ulFrequency", "25"}, {"txPowerValue", "12.5"},
                                              {"walshCode", "10"}, {"radioConfig", "3"}, {"testFrames", "300"}}}});
    struct SStep {
        const char* step;
        std::vector<std::string> calls;
        std::vector<std::string> details;  // a part of each call's journal detail, in order
    };
    // Start and Fetch both power up, but with different frame counts: Start uses a fixed 5, Fetch
    // the page's 300. The channel, Walsh code and radio configuration come from the request, and
    // the power of 12.5 goes out with the traffic channel command. The steps run in this order on
    // one connection, as an operator would press them.
    const SStep steps[] = {
        {"Enter", {"QuilCore_C2K_AfcControl", "QUIL_C2K_NsftSetTestMode_r", "QUIL_C2K_PsPower_r"},
         {"args=0,0,0,0,0", "", "on=0"}},
        {"Start", {"QUIL_C2K_NsftPowerUp_r", "QUIL_C2K_NsftGetFer_r", "QUIL_C2K_NsftTxTrafficChannel_r"},
         {"band=1;ch=25;walsh=10;rc=3;frames=5;one=1", "", "rc=3;zero=0;power=12.5"}},
        {"Fetch", {"QUIL_C2K_NsftPowerUp_r", "QUIL_C2K_NsftGetFer_r"}, {"frames=300;one=1", ""}},
        {"Exit", {"QUIL_C2K_NsftExit_r"}, {""}},
    };
    for (const SStep& s : steps) {
        SCOPED_TRACE(s.step);
        quilsim::ClearJournal();
        const CC2kBenchCore::SResult r = Core()->RunNsft(QLatin1String(s.step), request);
        EXPECT_EQ(r.code, 0) << r.message.toStdString();
        std::vector<std::string> names;
        std::vector<std::string> details;
        // Takes in the names of both command families, QuilCore_C2K and QUIL_C2K, which C2kCalls
        // could not do with one prefix. Capability queries are left out, since they are not part
        // of a step's sequence.
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            if (e.function.find("C2K") != std::string::npos && e.function.find("Capability") == std::string::npos) {
                names.push_back(e.function);
                details.push_back(e.detail);
            }
        EXPECT_EQ(names, s.calls);
        // The comparison of names above does not stop the test when it fails, so the loop is
        // bounded by both lists and never reads past the shorter one.
        for (std::size_t i = 0; i < s.details.size() && i < details.size(); ++i)
            EXPECT_NE(details[i].find(s.details[i]), std::string::npos) << details[i];
        // The rate is 5 / 200 = 2.5 percent, taken over the frames the handset counted. Dividing
        // by the 300 requested frames would give about 1.67 and fail here.
        if (std::string(s.step) == "Fetch")
            EXPECT_NE(r.model.find("2.5"), std::string::npos) << r.model;  // 5 bad of 200 frames
    }
}

// Runs the measurement on three versions. The newer interface answers a sum and a sample count
// that the core divides, dropping the fraction: 12345 / 10 reads 1234. The older cases show the
// handset's reading directly, and only RfId 5 fills the second value; elsewhere it must read
// "N/A".
TEST_F(C2kBenchCoreTest, TheTemperatureAdcMeasuresByVersion)
{
    struct SCase {
        const char* sections;
        const char* adc;
        const char* adc2;  // nullptr: the second value is not shown
        // Defaults to success, so only the row without samples has to name its code.
        int code = 0;
    };
    const SCase cases[] = {
        // 10 samples summing to 12345 read 1234.
        {"[Capability.C2K]\nStructVersion = 1\n[C2kRfTest]\nTadcReading = 1234.5\n", "1234", nullptr},
        // The count the handset answers divides: 4 samples of 1000 read 1000, not 400.
        {"[Capability.C2K]\nStructVersion = 1\n[C2kRfTest]\nTadcReading = 1000\nTadcSamples = 4\n", "1000", nullptr},
        // No sample taken: no division, the device command failed (3), as a failed measurement.
        {"[Capability.C2K]\nStructVersion = 1\n[C2kRfTest]\nTadcSamples = 0\n", "Error", nullptr, 3},
        {"[Capability.C2K]\nStructVersion = 0\nRfId = 5\n[C2kRfTest]\nTadcReading = 1800\nTadcReading2 = 1700\n", "1800",
         "1700"},
        {"[Capability.C2K]\nStructVersion = 0\nRfId = 4\n[C2kRfTest]\nTadcReading = 900\n", "900", nullptr},
    };
    for (const SCase& c : cases) {
        ConnectTarget(c.sections);
        const CC2kBenchCore::SResult r =
            Core()->RunTest(QString::fromUtf8("Temperature ADC"), Core()->GetDataModel(QString::fromUtf8("Temperature ADC")));
        EXPECT_EQ(r.code, c.code) << r.message.toStdString();
        // The fixed message belongs to the case without samples, the only row with a code other
        // than 0. That case still returns a model, whose value reads "Error", so the page has
        // something to show.
        if (c.code != 0)
            EXPECT_EQ(r.message, QString::fromUtf8("The target took no temperature ADC sample."));
        const QJsonObject model = C2kParse(r.model);
        EXPECT_EQ(C2kText(model, QString::fromUtf8("cmdIf.response.group1.memberProperty.adc.trait.defaultValue")).toStdString(),
                  c.adc);
        EXPECT_EQ(C2kText(model, QString::fromUtf8("cmdIf.response.group1.memberProperty.adc2.trait.defaultValue")).toStdString(),
                  c.adc2 != nullptr ? c.adc2 : "N/A");
    }
    // Uses the target that the last row left connected, structure version 0 with RfId 4. Here the
    // command itself fails, unlike the row without samples, where it succeeds but brings nothing
    // to divide. Both must end with code 3 and "Error" in the value.
    quilsim::SetFaults("QuilCore_C2K_GetTadc=1");
    const CC2kBenchCore::SResult failed =
        Core()->RunTest(QString::fromUtf8("Temperature ADC"), Core()->GetDataModel(QString::fromUtf8("Temperature ADC")));
    EXPECT_EQ(failed.code, 3);
    EXPECT_EQ(C2kText(C2kParse(failed.model), QString::fromUtf8("cmdIf.response.group1.memberProperty.adc.trait.defaultValue")),
              QString::fromUtf8("Error"));
}

// On the older interface the request is answered with success and no command is sent, so a caller
// need not ask for the version first. On the newer one a command goes out with enter=1. Failures
// have codes of their own by direction: 201 for entering the mode and 202 for leaving it.
TEST_F(C2kBenchCoreTest, TheUbinModeIsSwitchedOnlyOnTheNewerRadio)
{
    ConnectTarget("[Capability.C2K]\nStructVersion = 0\nRfId = 4\n");
    EXPECT_EQ(Core()->RunSetUbin(true).code, 0);
    EXPECT_TRUE(C2kCalls("QuilCore_C2K_SetUbinMode").empty());
    ConnectTarget("[Capability.C2K]\nStructVersion = 1\n");
    EXPECT_EQ(Core()->RunSetUbin(true).code, 0);
    // Must hold before the next line takes the first entry. The count also shows that connecting
    // did not send the command by itself.
    ASSERT_EQ(C2kCalls("QuilCore_C2K_SetUbinMode").size(), 1u);
    EXPECT_NE(C2kCalls("QuilCore_C2K_SetUbinMode")[0].detail.find("enter=1"), std::string::npos);
    quilsim::SetFaults("QuilCore_C2K_SetUbinMode=1");
    const CC2kBenchCore::SResult enter = Core()->RunSetUbin(true);
    EXPECT_EQ(enter.code, 201);
    const CC2kBenchCore::SResult leave = Core()->RunSetUbin(false);
    EXPECT_EQ(leave.code, 202);
    EXPECT_TRUE(leave.message.startsWith(QString::fromUtf8("QUIL_RESULT = ")));
}

// Stores a page's values into the item and reads them back into a fresh model. The coefficients
// take part only on V1 (structure version 0, RfId 4). The other cases must ignore the page's c1 of
// -2.25 and leave the model's "0", though they are given the same page.
TEST_F(C2kBenchCoreTest, TheAfcDataGoesBetweenThePageAndTheItemByVersion)
{
    struct SCase {
        const char* capability;
        const char* slope;
        bool coefficients;
    };
    const SCase cases[] = {
        {"StructVersion = 1\n", "2.00000000", false},
        {"StructVersion = 0\nRfId = 4\n", "2.00000000", true},
        {"StructVersion = 0\nRfId = 3\n", "2.00000000", false},
    };
    for (const SCase& c : cases) {
        ConnectTarget(std::string("[Capability.C2K]\n") + c.capability);
        const std::string page = C2kRequest(Core()->GetDataModel(QString::fromUtf8("AFC Control")),
                                            {{"cmdIf.response.group1",
                                              {{"initAfcdac", "4321"}, {"slope", "2"}, {"capId", "77"},
                                               {"c0", "1.5"}, {"c1", "-2.25"}, {"c2", "0"}, {"c3", "3"}}}});
        Core()->SetAfcCalibrationData(page);
        // A newly fetched model goes in, not the page just stored, so the values found afterwards
        // can only have come from the item or from the model's own presets. A slope entered as "2"
        // comes back with eight decimals, "2.00000000".
        const QJsonObject back = C2kParse(Core()->GetAfcCalibrationData(Core()->GetDataModel(QString::fromUtf8("AFC Control"))));
        const QString r = QString::fromUtf8("cmdIf.response.group1.memberProperty.");
        EXPECT_EQ(C2kText(back, r + QString::fromUtf8("initAfcdac.trait.defaultValue")), QString::fromUtf8("4321")) << c.capability;
        EXPECT_EQ(C2kText(back, r + QString::fromUtf8("slope.trait.defaultValue")).toStdString(), c.slope);
        EXPECT_EQ(C2kText(back, r + QString::fromUtf8("capId.trait.defaultValue")), QString::fromUtf8("77"));
        EXPECT_EQ(C2kText(back, r + QString::fromUtf8("c1.trait.defaultValue")),
                  c.coefficients ? QString::fromUtf8("-2.25") : QString::fromUtf8("0"))
            << c.capability;
    }
}

// Uses RfId 5, the version whose model shows two temperature values, and stores into both tables,
// groups 2 and 3. The value 40000 is above 32767, so it would come back negative if it passed
// through a signed 16-bit number, while the temperature -20 must keep its sign.
TEST_F(C2kBenchCoreTest, TheTadcTablesGoBetweenThePageAndTheItemByVersion)
{
    ConnectTarget("[Capability.C2K]\nStructVersion = 0\nRfId = 5\n");
    const std::string page = C2kRequest(Core()->GetDataModel(QString::fromUtf8("Temperature ADC")),
                                        {{"cmdIf.response.group2", {{"adc0", "40000"}, {"temp0", "-20"}, {"adc7", "7"}}},
                                         {"cmdIf.response.group3", {{"adc1", "123"}, {"temp1", "65"}}}});
    Core()->SetTadcCalibrationData(page);
    const QJsonObject back = C2kParse(Core()->GetTadcCalibrationData(Core()->GetDataModel(QString::fromUtf8("Temperature ADC"))));
    // Reads the trait's defaultValue, where the core writes its answer. The request helper writes
    // memberValue instead, so the two places must not be mixed up when a check is added.
    const auto value = [&back](const char* group, const char* member) {
        return C2kText(back, QString::fromUtf8("cmdIf.response.%1.memberProperty.%2.trait.defaultValue")
                                 .arg(QLatin1String(group), QLatin1String(member)))
            .toStdString();
    };
    EXPECT_EQ(value("group2", "adc0"), "40000");
    EXPECT_EQ(value("group2", "temp0"), "-20");
    EXPECT_EQ(value("group2", "adc7"), "7");
    EXPECT_EQ(value("group3", "adc1"), "123");
    EXPECT_EQ(value("group3", "temp1"), "65");
}

}  // namespace

namespace {

// Fixture models stand in for the pages' resources that come with later pages.
class C2kFittingTest : public C2kBenchCoreTest {
protected:
    // The base connects first and the folder is changed after that. Tests of this fixture still
    // call ConnectTarget themselves before asking for a model.
    void SetUp() override
    {
        C2kBenchCoreTest::SetUp();
        Core()->SetModelFolder(QString::fromUtf8(quiltest::SourceDir()) +
                               QString::fromUtf8("/plugins/c2k_radio_bench/tests/data/models"));
    }
    void TearDown() override
    {
        // The core instance is shared between tests, so the folder is set back here; otherwise
        // later tests would go on reading the fixture models.
        Core()->SetModelFolder(QString());
        C2kBenchCoreTest::TearDown();
    }
    // A path that is absent or does not hold a number reads as -1, which matches neither 0 nor 1.
    // A misspelled path or a missing member thus fails the check and does not pass as "not
    // supported".
    static int Support(const QJsonObject& model, const char* path)
    {
        return GetJsonValueByPathConst(model, QLatin1String(path)).toInt(-1);
    }
};

// Checks that the preset step count and power list of the FHC page follow the version. The number
// of steps and the list are compared separately: V0 has 3 steps and three non-zero powers followed
// by zeros, V1 has 5, and V2 has 7 steps but a list of the single entry "0". The RF mode is
// offered on V2 and V3 only.
TEST_F(C2kFittingTest, TheFhcModelTakesItsVersionsDefaults)
{
    struct SCase {
        const char* capability;
        const char* rxPowerStep;
        QJsonArray rxPower;
        int rfModeSupport;
    };
    const SCase cases[] = {
        {"StructVersion = 0\nRfId = 3\n", "3", {"-85", "-75", "-43", "0", "0", "0", "0", "0"}, 0},
        {"StructVersion = 0\nRfId = 4\n", "5", {"-75", "-75", "-67", "-58", "-46", "0", "0", "0"}, 0},
        {"StructVersion = 0\nRfId = 5\n", "7", {"0"}, 1},
        {"StructVersion = 1\n", "7", {"-45", "-53", "-59", "-65", "-72", "-85", "-85", "0"}, 1},
    };
    for (const SCase& c : cases) {
        // The band entry comes first, inside the same capability section, and the case's lines
        // follow it. With band class 1 alone on the target, the TX frequency ranges below must
        // have the single key "1".
        ConnectTarget(std::string("[Capability.C2K]\nBands = 1\n") + c.capability);
        const QJsonObject model = C2kParse(Core()->GetDataModel(QString::fromUtf8("FHC")));
        const QString cfg = QString::fromUtf8("calDataIf.config.");
        EXPECT_EQ(C2kText(model, cfg + QString::fromUtf8("group1.memberProperty.rxPowerStep.trait.defaultValue")).toStdString(),
                  c.rxPowerStep)
            << c.capability;
        EXPECT_EQ(GetJsonValueByPathConst(model, cfg + QString::fromUtf8("group2.memberProperty.rxPower.trait.defaultValue")).toArray(),
                  c.rxPower)
            << c.capability;
        EXPECT_EQ(Support(model, "calDataIf.config.group1.memberProperty.rfMode.defaultSupport"), c.rfModeSupport);
        // The TX list takes the uplink ranges, the RX list the downlink ones.
        const QJsonObject tx =
            GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group8.memberProperty.txFreq.trait.valuePair")).toObject();
        EXPECT_EQ(tx.keys(), QStringList({"1"}));
    }
}

// The older cases show the BSI path and the newer ones the BSI id, never both. RfId 3 lacks the
// MIPI control that the others have. Self calibration and BPI control also differ within the newer
// interface, as the rows for RfId 26 and 27 show.
TEST_F(C2kFittingTest, TheDebugModelShowsWhatTheVersionHas)
{
    struct SCase {
        const char* capability;
        // The rows fill these members by position, so a new flag has to be added at the same place
        // here and in every row. All but the last are expected defaultSupport values; ports is the
        // length of the MIPI port list, 8 for RfId 3 and 5 and 4 in the other rows.
        int rfic, bsiId, bsiPath, mipiControl, selfCal, bpi;
        int ports;
    };
    const SCase cases[] = {
        {"StructVersion = 0\nRfId = 3\n", 0, 0, 1, 0, 0, 0, 8},
        {"StructVersion = 0\nRfId = 4\n", 0, 0, 1, 1, 1, 0, 4},
        {"StructVersion = 0\nRfId = 5\n", 1, 0, 1, 1, 1, 0, 8},
        {"StructVersion = 1\nRfId = 26\nCheckWord = 0x02\n", 0, 1, 0, 1, 1, 1, 4},
        {"StructVersion = 1\nRfId = 27\n", 0, 1, 0, 1, 0, 0, 4},
    };
    for (const SCase& c : cases) {
        ConnectTarget(std::string("[Capability.C2K]\n") + c.capability);
        const QJsonObject model = C2kParse(Core()->GetDataModel(QString::fromUtf8("Debug")));
        EXPECT_EQ(Support(model, "cmdIf.request.group1.memberProperty.rfic.defaultSupport"), c.rfic) << c.capability;
        EXPECT_EQ(Support(model, "cmdIf.request.group1.memberProperty.bsiId.defaultSupport"), c.bsiId) << c.capability;
        EXPECT_EQ(Support(model, "cmdIf.request.group1.memberProperty.bsiPath.defaultSupport"), c.bsiPath) << c.capability;
        EXPECT_EQ(Support(model, "cmdIf.request.group2.memberProperty.mipiControl.defaultSupport"), c.mipiControl);
        EXPECT_EQ(Support(model, "cmdIf.request.group3.memberProperty.selfCalControl.defaultSupport"), c.selfCal) << c.capability;
        EXPECT_EQ(Support(model, "cmdIf.request.group4.memberProperty.bpiControl.defaultSupport"), c.bpi) << c.capability;
        EXPECT_EQ(GetJsonValueByPathConst(model, QString::fromUtf8("cmdIf.request.group2.memberProperty.mipiPort.trait.value"))
                      .toArray()
                      .size(),
                  c.ports)
            << c.capability;
    }
}

// Uses two pages because their failure texts are not the same and are compared word for word. The
// core must answer "{}" and keep the text for GetLastMessage, and must not write a band list into
// a model that was never loaded.
TEST_F(C2kFittingTest, AMissingResourceGivesTheEmptyModelAndItsText)
{
    ConnectTarget("[Capability.C2K]\nStructVersion = 1\n");
    // Two models that cannot be read: each comes back empty, its band list not written.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"C2kTxV3.json", "C2kMipi.json"}) {
        // The file is closed, and its text written out, when this object goes at the end of the
        // loop's pass, so the core finds both files complete on disk. Their JSON breaks off after
        // the first key and cannot be parsed.
        QFile broken(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("{\"modelName\": ");
    }
    // Replaces the fixture folder for this test. The temporary folder is removed when the test
    // body ends, and TearDown then takes the core off it.
    Core()->SetModelFolder(folder.path());
    EXPECT_EQ(Core()->GetDataModel(QString::fromUtf8("TX")), "{}");
    EXPECT_EQ(Core()->GetLastMessage(), QString::fromUtf8("CC2kCore::GetDataModel: cannon get the data Model->TX"));
    EXPECT_EQ(Core()->GetDataModel(QString::fromUtf8("MIPI TPA Profile")), "{}");
    EXPECT_EQ(Core()->GetLastMessage(), QString::fromUtf8("CC2kCore::GetDataModel: cannot get the data Model->MIPI TPA Profile"));
}

}  // namespace

namespace {

// An RX path-loss page model of three paths: temperatures in groups 1 to 3, channels and losses
// in groups 4 to 6, and the selection's values.
std::string C2kPathlossPage(const char* band, const char* tempIndex, const char* powerMode, int valueOffset = 0)
{
    QJsonObject data;
    // The property side starts with empty arrays while the numbers go to memberValue. A value
    // found in defaultValue after a call was therefore written by the core and not left over from
    // the page.
    const auto member = [] { return QJsonObject{{"trait", QJsonObject{{"defaultValue", QJsonArray()}}}}; };
    for (int p = 0; p < 3; ++p) {
        QJsonArray temps;
        QJsonArray tempComp;  // V0 only
        for (int k = 0; k < 8; ++k) {
            // The numbers encode their place, so a mixed-up path, row or channel gives a different
            // value. Path p = 1 at k = 3 has the compensation 1 - 1.5 + 1.5 = 1, and k = 7 has the
            // temperature -30 + 70 = 40.
            temps.append(QString::number(-30 + 10 * k + valueOffset));
            tempComp.append(QString::number(p - 1.5 + 0.5 * k + valueOffset));
        }
        data.insert(QString::fromUtf8("group%1").arg(p + 1),
                    QJsonObject{{"memberProperty", QJsonObject{{"tempCelsius", member()}, {"tempComp", member()}}},
                                {"memberValue", QJsonObject{{"tempCelsius", temps}, {"tempComp", tempComp}}}});
        QJsonObject properties{{"freq", member()}};
        QJsonObject values;
        QJsonArray freq;
        for (int c = 0; c < 16; ++c)
            freq.append(QString::number(100 * p + c));
        values.insert(QString::fromUtf8("freq"), freq);
        for (int l = 0; l < 8; ++l) {
            QJsonArray loss;
            // The loss is p + l / 2 + c / 4 plus the offset: p = 2, l = 7, c = 3 give 2 + 3.5 +
            // 0.75 = 6.25. Halves and quarters are exact in binary floating point, so the tests
            // can compare the text without rounding.
            for (int c = 0; c < 16; ++c)
                loss.append(QString::number(p + l * 0.5 + c * 0.25 + valueOffset));
            properties.insert(QString::fromUtf8("lna%1").arg(l), member());
            values.insert(QString::fromUtf8("lna%1").arg(l), loss);
        }
        data.insert(QString::fromUtf8("group%1").arg(p + 4), QJsonObject{{"memberProperty", properties}, {"memberValue", values}});
    }
    const QJsonObject config{{"group1", QJsonObject{{"memberValue", QJsonObject{{"band", band}, {"tempIndex", tempIndex},
                                                                                {"powerMode", powerMode}}}}}};
    return ToCompactModelText(QJsonObject{{"calDataIf", QJsonObject{{"config", config}, {"data", data}}}});
}

// An index past the end of the array gives an undefined value and so an empty text. Tests use this
// to tell a table the core did not write from one filled with "0".
QString C2kPathlossValue(const std::string& model, int group, const char* member, int index)
{
    return GetJsonValueByPathConst(C2kParse(model), QString::fromUtf8("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue")
                                                        .arg(group)
                                                        .arg(QLatin1String(member)))
        .toArray()
        .at(index)
        .toString();
}

// Stores path-loss tables for band class 1, temperature row 2, low power mode, and reads them
// back, on V3 and on V1. Both have a record per temperature row and power mode, so the same
// expectations hold for the two versions.
TEST_F(C2kBenchCoreTest, RxPathlossTablesGoBetweenThePageAndTheItemByVersion)
{
    for (const char* capability : {"StructVersion = 1\nPathLossWord = 2\n", "StructVersion = 0\nRfId = 4\n"}) {
        ConnectTarget(std::string("[Capability.C2K]\nBands = 0, 1\nRxDiversityBands = 0, 1\n") + capability);
        Core()->SetRxPathlossCalibrationData(C2kPathlossPage("1", "2", "LPM"));
        // The page passed for reading holds values 1000 higher, so an echo of the page would show
        // 1006.25 where the stored 6.25 is expected.
        const std::string back = Core()->GetRxPathlossCalibrationData(C2kPathlossPage("1", "2", "LPM", 1000));
        // Three paths: the second path's table is in groups 3 and 6.
        EXPECT_EQ(C2kPathlossValue(back, 3, "tempCelsius", 7), QString::fromUtf8("40")) << capability;
        EXPECT_EQ(C2kPathlossValue(back, 6, "freq", 15), QString::fromUtf8("215")) << capability;
        EXPECT_EQ(C2kPathlossValue(back, 6, "lna7", 3), QString::fromUtf8("6.25")) << capability;
        // Another temperature row and the other power mode kept what they held.
        const std::string other = Core()->GetRxPathlossCalibrationData(C2kPathlossPage("1", "3", "LPM"));
        // This page carries 6.25 in its own memberValue, but the check reads what the core filled
        // in from temperature row 3. Finding 6.25 there would mean that the store had spilled into
        // a neighbouring row; the next check does the same for the power mode.
        EXPECT_NE(C2kPathlossValue(other, 6, "lna7", 3), QString::fromUtf8("6.25")) << capability;
        const std::string high = Core()->GetRxPathlossCalibrationData(C2kPathlossPage("1", "2", "HPM"));
        EXPECT_NE(C2kPathlossValue(high, 6, "lna7", 3), QString::fromUtf8("6.25")) << capability;
    }
}

// The chip-type-3 tables keep one loss per channel and LNA mode (no temperature rows or power
// modes) and a compensation per temperature, for the main and the diversity path.
TEST_F(C2kBenchCoreTest, ChipType3RxPathlossTablesGoBetweenThePageAndTheItem)
{
    ConnectTarget("[Capability.C2K]\nStructVersion = 0\nRfId = 3\nBands = 0, 1\nRxDiversityBands = 0, 1\n");
    // The table layout follows the version, so the rest of the test would mean nothing on another
    // one and is not run.
    ASSERT_EQ(Core()->GetVersion(), CC2kBenchCore::kV0);
    Core()->SetRxPathlossCalibrationData(C2kPathlossPage("1", "2", "LPM"));
    // Stored with temperature index 2 and low power, read with index 5 and high power. The same
    // values must come back, since neither selection picks a record in these tables.
    const std::string back = Core()->GetRxPathlossCalibrationData(C2kPathlossPage("1", "5", "HPM", 1000));
    // Two paths: the diversity path's tables are in groups 2 and 5; the third path's stay.
    EXPECT_EQ(C2kPathlossValue(back, 2, "tempCelsius", 7), QString::fromUtf8("40"));
    // For p = 1 the compensation at k = 3 is 1 - 1.5 + 1.5 = 1. The channel below is 100 + 15 =
    // 115, and the loss of LNA 7 at channel 3 is 1 + 3.5 + 0.75 = 5.25.
    EXPECT_EQ(C2kPathlossValue(back, 2, "tempComp", 3), QString::fromUtf8("1"));
    EXPECT_EQ(C2kPathlossValue(back, 5, "freq", 15), QString::fromUtf8("115"));
    EXPECT_EQ(C2kPathlossValue(back, 5, "lna7", 3), QString::fromUtf8("5.25"));
    EXPECT_TRUE(C2kPathlossValue(back, 6, "lna7", 3).isEmpty()) << "no third path written";
    // The other band class kept what it held.
    const std::string other = Core()->GetRxPathlossCalibrationData(C2kPathlossPage("0", "2", "LPM"));
    // The band class does select a record here: band class 0 was not stored, so its loss reads "0"
    // and not the 5.25 given to band class 1.
    EXPECT_EQ(C2kPathlossValue(other, 5, "lna7", 3), QString::fromUtf8("0"));
}

// Each row has one value out of range and the rest valid, so exactly one message is expected. The
// limits are tested at their edges: temperature index 8 and -1 around 0 to 7, and band class 16
// just past 15. The message names the limits of the records, not the target's own two bands.
TEST_F(C2kBenchCoreTest, ARxPathlossSelectionOutsideTheRecordsReachesNone)
{
    ConnectTarget("[Capability.C2K]\nStructVersion = 1\nBands = 0, 1\n");
    struct SCase {
        const char* band;
        const char* tempIndex;
        const char* why;
    };
    const SCase cases[] = {{"1", "8", "The temperature index 8 is not one of 0 to 7."},
                           {"1", "-1", "The temperature index -1 is not one of 0 to 7."},
                           {"16", "0", "The band class 16 is not one of 0 to 15."}};
    for (const SCase& c : cases) {
        const std::string page = C2kPathlossPage(c.band, c.tempIndex, "HPM");
        const QJsonObject answer = C2kParse(Core()->GetRxPathlossCalibrationData(page));
        // A missing integrity flag reads as true because of the default given to toBool, so the
        // check passes only if the core wrote false explicitly.
        EXPECT_FALSE(answer.value(QString::fromUtf8("modelIntegrity")).toObject().value(QString::fromUtf8("integrity")).toBool(true))
            << c.why;
        EXPECT_EQ(answer.value(QString::fromUtf8("modelIntegrity")).toObject().value(QString::fromUtf8("messageList")).toArray(),
                  QJsonArray({QLatin1String(c.why)}));
        Core()->SetRxPathlossCalibrationData(page);  // stores nothing, reads nothing outside
    }
}

}  // namespace
