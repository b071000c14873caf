// The LTE page models fitted to the handset: the 3GPP band table, the band and frequency lists,
// the TX and RX updates, and which updates each generation's page runs.
#include <cmath>
#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "Controller/CLteDataModelCapUpdater.h"
#include "Controller/CLteDataModelTables.h"
#include "framework/check/DataModelLint.h"
#include "framework/model/JsonModelPath.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"
#include "LteCoreToolModels.h"

namespace {

// A model holding exactly the members at the paths, each with the value its key takes.
QJsonObject ModelWith(const QStringList& paths)
{
    // The model starts with a name, so it is never an empty object even when no paths are given.
    // The paths are then laid over it one at a time.
    QJsonObject model{{QString::fromUtf8("modelName"), QString::fromUtf8("Fixture")}};
    for (const QString& path : paths) {
        const QStringList keys = path.split(QLatin1Char('.'));
        // The last key of the path decides the type of the placeholder. Keys such as valuePair and
        // enableStatusPair match no branch below and stay an empty object, "value" becomes an
        // empty array, and "defaultValue" an empty text. A test can therefore tell "left alone"
        // from "written": an untouched range map reads "{}" and an untouched band list "[]".
        QJsonValue value = QJsonObject();
        if (keys.last() == QLatin1String("value"))
            value = QJsonArray();
        else if (keys.last() == QLatin1String("defaultValue"))
            value = QString();
        else if (keys.last() == QLatin1String("defaultSupport") || keys.last() == QLatin1String("defaultEnableStatus"))
            value = 1;
        // Build the nested objects from the innermost key out.
        std::function<QJsonObject(const QJsonObject&, int)> put = [&](const QJsonObject& at, int k) {
            // Each level works on a copy and returns it, because QJsonObject hands its nested
            // objects out by value: changing what value(key).toObject() returns would not change
            // the parent. The function refers to itself by name, which is why it is held in a
            // std::function rather than an auto variable.
            QJsonObject copy = at;
            if (k == keys.size() - 1) {
                copy.insert(keys[k], value);
                return copy;
            }
            // A key not there yet reads as an undefined value, whose toObject() is empty, so
            // missing levels are created on the way down. A level that exists is carried over with
            // its other members. After "a.b.value", adding "a.c.value" keeps "b" beside the new
            // "c".
            copy.insert(keys[k], put(copy.value(keys[k]).toObject(), k + 1));
            return copy;
        };
        // Every path starts again from the whole model built so far, so paths that share a prefix
        // add up instead of replacing each other.
        model = put(model, 0);
    }
    return model;
}

QJsonValue At(const QJsonObject& model, const QString& path)
{
    return GetJsonValueByPathConst(model, path);
}

// Turns a JSON value into text, so that one comparison serves lists, maps, numbers and plain
// texts. QJsonObject keeps its keys sorted as text, which fixes the order in the expected strings:
// "1", "20", "3", "7" rather than by number. Arrays keep the order in which they were filled, so
// they do show an update's own ordering.
QString Text(const QJsonValue& value)
{
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    // A text comes out without quotes and the number 1 as "1". A null or undefined value comes out
    // as empty text, which lets a test expect "" for a member that is not in the model. Where null
    // and empty text must be told apart, the test has to ask isString() instead.
    return value.toVariant().toString();
}

// The downlink and uplink band lists use different request groups, while both frequency maps sit
// in group1. One model can thus hold all four members and show that the two directions are fitted
// separately.
const QString kBand = QString::fromUtf8("cmdIf.request.group1.memberProperty.band.trait.value");
const QString kUlBand = QString::fromUtf8("cmdIf.request.group2.memberProperty.band.trait.value");
const QString kUlFreq = QString::fromUtf8("cmdIf.request.group1.memberProperty.ulFrequency.trait.valuePair");
const QString kDlFreq = QString::fromUtf8("cmdIf.request.group1.memberProperty.dlFrequency.trait.valuePair");

// Base of the tests that need a simulated handset. A test describes the handset in profile text or
// names an example profile, connects, runs updates on a model built by ModelWith and compares the
// members.
class LteCapUpdaterTest : public CConnectedTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, before the plug-in's core is created.
        CConnectedTest::SetUp();
        CLteBenchCore::GetInstance();  // brings the plug-in's resources in
    }
    // Writes a one-modem profile and connects with it. The text in lte lands inside the
    // [Capability.LTE] section and must end with a newline, because more is appended straight
    // after it. That last part may continue the same section, or open another with its own header,
    // as the AFC test does with [Capability.MMRF].
    void ConnectLte(int version, const std::string& lte, const std::string& more = std::string())
    {
        ConnectWith("[Target]\nModems = 1\n[Modem0]\nServiceType = 1\nRats = LTE\n[Capability.LTE]\nBandInfoVersion = " +
                    std::to_string(version) + "\n" + lte + more);
    }
    // Connects with one of the example profiles, named without folder or extension. The file has
    // to be chosen before Connect().
    void ConnectProfile(const char* name)
    {
        UseProfileFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(name) +
                       QString::fromUtf8(".ini"));
        Connect();
    }
    // GoogleTest creates a new fixture for each test, so no updater state passes from one test to
    // the next. Within a test this one object lives through several connections, and the loops
    // reset the capability caches before each new handset.
    CLteDataModelCapUpdater m_updater;
};

// The operating bands typed a second time, from the standard's table in MHz: band, uplink and
// downlink edges ("" where the band defines none).
struct SBandRow {
    int band;
    // Kept as text in MHz so that the rows can be compared by eye with a printed band table.
    // Edges() turns them into the units the models use.
    const char* uplink;
    const char* downlink;
    // Also false for the rows without any edges, such as bands 15, 16 and 64: the table is
    // expected to call those "FDD" as well.
    bool tdd;
};
// The test demands exactly as many bands as there are rows here, so a band added to the 3GPP table
// needs a row of its own in this list.
const SBandRow kBands[] = {
    {1, "1920-1980", "2110-2170", false},       {2, "1850-1910", "1930-1990", false},
    {3, "1710-1785", "1805-1880", false},       {4, "1710-1755", "2110-2155", false},
    {5, "824-849", "869-894", false},           {6, "830-840", "875-885", false},
    {7, "2500-2570", "2620-2690", false},       {8, "880-915", "925-960", false},
    {9, "1749.9-1784.9", "1844.9-1879.9", false}, {10, "1710-1770", "2110-2170", false},
    {11, "1427.9-1447.9", "1475.9-1495.9", false}, {12, "699-716", "729-746", false},
    {13, "777-787", "746-756", false},          {14, "788-798", "758-768", false},
    {15, "", "", false},                        {16, "", "", false},
    {17, "704-716", "734-746", false},          {18, "815-830", "860-875", false},
    {19, "830-845", "875-890", false},          {20, "832-862", "791-821", false},
    {21, "1447.9-1462.9", "1495.9-1510.9", false}, {22, "3410-3490", "3510-3590", false},
    {23, "2000-2020", "2180-2200", false},      {24, "1626.5-1660.5", "1525-1559", false},
    {25, "1850-1915", "1930-1995", false},      {26, "814-849", "859-894", false},
    {27, "807-824", "852-869", false},          {28, "703-748", "758-803", false},
    {29, "", "717-728", false},                 {30, "2305-2315", "2350-2360", false},
    {31, "452.5-457.5", "462.5-467.5", false},  {32, "", "1452-1496", false},
    {33, "1900-1920", "1900-1920", true},       {34, "2010-2025", "2010-2025", true},
    {35, "1850-1910", "1850-1910", true},       {36, "1930-1990", "1930-1990", true},
    {37, "1910-1930", "1910-1930", true},       {38, "2570-2620", "2570-2620", true},
    {39, "1880-1920", "1880-1920", true},       {40, "2300-2400", "2300-2400", true},
    {41, "2496-2690", "2496-2690", true},       {42, "3400-3600", "3400-3600", true},
    {43, "3600-3800", "3600-3800", true},       {44, "703-803", "703-803", true},
    {45, "1447-1467", "1447-1467", true},       {46, "5150-5925", "5150-5925", true},
    {47, "5855-5925", "5855-5925", true},       {48, "3550-3700", "3550-3700", true},
    {64, "", "", false},                        {65, "1920-2010", "2110-2200", false},
    {66, "1710-1780", "2110-2200", false},      {67, "", "738-758", false},
    {68, "698-728", "753-783", false},          {69, "", "2570-2620", false},
    {70, "1695-1710", "1995-2020", false},      {71, "663-698", "617-652", false},
};

// Edges in 100 kHz from an "a-b" MHz text; -1, -1 for none.
std::pair<int, int> Edges(const char* text)
{
    // Splitting an empty text with SkipEmptyParts gives no parts at all, so a band without a
    // direction takes the early return below instead of parsing to 0.
    const QStringList parts = QString::fromLatin1(text).split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return {-1, -1};
    // The product is rounded, not cut off, because fractions like 1749.9 have no exact binary form
    // and ten times such a value may fall just under the whole number. "1749.9-1784.9" gives 17499
    // and 17849.
    return {int(std::lround(parts[0].toDouble() * 10)), int(std::lround(parts[1].toDouble() * 10))};
}

// Reads the whole table as JSON and holds it against kBands row by row, then looks at single bands
// through the lookup that the frequency updates need.
TEST_F(LteCapUpdaterTest, TheBandTableHoldsTheStandardsOperatingBands)
{
    const QJsonObject table =
        QJsonDocument::fromJson(QByteArray::fromStdString(m_updater.Get3gppDataModel())).object();
    EXPECT_EQ(table.value(QString::fromUtf8("modelName")).toString(), QString::fromUtf8("3GPP"));
    EXPECT_EQ(table.value(QString::fromUtf8("modelVersion")).toInt(), 1);
    EXPECT_EQ(table.value(QString::fromUtf8("releaseVersion")).toString(), QString::fromUtf8("14.3.0"));
    const QJsonObject bands = table.value(QString::fromUtf8("operatingBand")).toObject();
    // An equal count together with the lookup of every row below proves that the two sets of bands
    // match: nothing is missing and nothing is extra. It is an ASSERT because the row checks mean
    // little once the sets differ.
    ASSERT_EQ(bands.size(), int(sizeof kBands / sizeof kBands[0]));
    for (const SBandRow& row : kBands) {
        const QJsonObject entry = bands.value(QString::number(row.band)).toObject();
        // A band that is not found reads as an empty object. Stopping here gives one failure
        // naming the band instead of a run of wrong numbers.
        ASSERT_FALSE(entry.isEmpty()) << row.band;
        const auto ul = Edges(row.uplink);
        const auto dl = Edges(row.downlink);
        EXPECT_EQ(entry.value(QString::fromUtf8("duplex")).toString(), row.tdd ? "TDD" : "FDD") << row.band;
        // For a band without an uplink the table must hold -1 itself. A missing member would read
        // as 0 through toInt(), so leaving the edge out does not pass; the same goes for the
        // downlink edges below.
        EXPECT_EQ(At(entry, QString::fromUtf8("uplink.low")).toInt(), ul.first) << row.band;
        EXPECT_EQ(At(entry, QString::fromUtf8("uplink.high")).toInt(), ul.second) << row.band;
        EXPECT_EQ(At(entry, QString::fromUtf8("downlink.low")).toInt(), dl.first) << row.band;
        EXPECT_EQ(At(entry, QString::fromUtf8("downlink.high")).toInt(), dl.second) << row.band;
        // The duplex distance exists only where the uplink does; TDD bands have none.
        if (ul.first < 0)
            EXPECT_FALSE(entry.contains(QString::fromUtf8("diffFreqInTxRx"))) << row.band;
        else
            EXPECT_EQ(entry.value(QString::fromUtf8("diffFreqInTxRx")).toInt(), row.tdd ? 0 : dl.first - ul.first) << row.band;
    }
    // The worked examples.
    EXPECT_EQ(Text(m_updater.GetFreqJsonValueByBand(1)),
              "{\"diffFreqInTxRx\":1900,\"downlink\":{\"high\":21700,\"low\":21100},\"duplex\":\"FDD\","
              "\"uplink\":{\"high\":19800,\"low\":19200}}");
    // Band 13 has its downlink below its uplink, so the duplex distance is negative: 7460 - 7770 =
    // -310. Band 1 is the usual case, 21100 - 19200 = 1900.
    EXPECT_EQ(Text(m_updater.GetFreqJsonValueByBand(13)),
              "{\"diffFreqInTxRx\":-310,\"downlink\":{\"high\":7560,\"low\":7460},\"duplex\":\"FDD\","
              "\"uplink\":{\"high\":7870,\"low\":7770}}");
    EXPECT_EQ(At(m_updater.GetFreqJsonValueByBand(41).toObject(), QString::fromUtf8("duplex")).toString(), "TDD");
    // A band the table does not know gives a null value rather than an object with made-up edges.
    // The band list test shows what the frequency update then writes for such a band.
    EXPECT_TRUE(m_updater.GetFreqJsonValueByBand(252).isNull());
}

// Runs one update over a downlink and an uplink pair of members and checks lists, ranges and
// messages together. The lists are arrays and show the handset's order; the ranges are maps, whose
// keys come out sorted as text.
TEST_F(LteCapUpdaterTest, BandAndFrequencyListsFollowTheHandsetsBandsInIndexOrder)
{
    struct SCase {
        // Goes into the profile as BandInfoVersion. With 2 the bands are taken from a band table,
        // which keeps the order of the profile line, as the third case shows with 7, 252, 1.
        int version;
        const char* lte;
        const char* downlink;
        const char* uplink;
        const char* dlRanges;
        const char* ulRanges;
        const char* integrity;  // the model's message list, "" for none
    };
    // In the first case band 29 has a downlink only and is left out of both uplink members. Band
    // 15 has no edges in either direction and stays in all four, with -1 as its range. Band 252
    // has no table entry: it is listed for the downlink with the wide range 0 to 65535, is left
    // out for the uplink, and adds a message to the model.
    const SCase cases[] = {
        {0, "Bands = 1, 3, 29, 41\n", "[\"1\",\"3\",\"29\",\"41\"]", "[\"1\",\"3\",\"41\"]",
         "{\"1\":{\"max\":21700,\"min\":21100},\"29\":{\"max\":7280,\"min\":7170},\"3\":{\"max\":18800,\"min\":18050},"
         "\"41\":{\"max\":26900,\"min\":24960}}",
         "{\"1\":{\"max\":19800,\"min\":19200},\"3\":{\"max\":17850,\"min\":17100},\"41\":{\"max\":26900,\"min\":24960}}", ""},
        {0, "Bands = 15\n", "[\"15\"]", "[\"15\"]", "{\"15\":{\"max\":-1,\"min\":-1}}", "{\"15\":{\"max\":-1,\"min\":-1}}", ""},
        // A band table orders by index, not by band number, and may name a band the table lacks.
        {2, "Bands = 7, 252, 1\n", "[\"7\",\"252\",\"1\"]", "[\"7\",\"1\"]",
         "{\"1\":{\"max\":21700,\"min\":21100},\"252\":{\"max\":65535,\"min\":0},\"7\":{\"max\":26900,\"min\":26200}}",
         "{\"1\":{\"max\":19800,\"min\":19200},\"7\":{\"max\":25700,\"min\":25000}}",
         "[\"Update Band252 frequency range check failed\"]"},
    };
    for (const SCase& c : cases) {
        // The capability read from the last handset is cached. Without the reset, the second and
        // third cases would be fitted to the bands of the first.
        ResetCapabilityCaches();
        ConnectLte(c.version, c.lte);
        QJsonObject model = ModelWith({kBand, kUlBand, kUlFreq, kDlFreq});
        // The flag beside each path chooses the direction: true asks for the uplink view, false
        // for the downlink one. The update succeeds even for the unknown band 252, which is
        // reported in the model and not through the return value.
        EXPECT_TRUE(m_updater.UpdateBandFreqInDataModel(model, {{kBand, false}, {kUlBand, true}},
                                                        {{kUlFreq, true}, {kDlFreq, false}}))
            << c.lte;
        EXPECT_EQ(Text(At(model, kBand)), c.downlink) << c.lte;
        EXPECT_EQ(Text(At(model, kUlBand)), c.uplink) << c.lte;
        EXPECT_EQ(Text(At(model, kDlFreq)), c.dlRanges) << c.lte;
        EXPECT_EQ(Text(At(model, kUlFreq)), c.ulRanges) << c.lte;
        // When there was nothing to report the model has no modelIntegrity member; the path then
        // reads as undefined and Text() makes it "".
        EXPECT_EQ(Text(At(model, QString::fromUtf8("modelIntegrity.messageList"))), c.integrity) << c.lte;
    }
}

// Shows how much of the model has been written when the update gives up: band lists come before
// frequency maps, and what was written before the failing member stays.
TEST_F(LteCapUpdaterTest, BandUpdateStopsAtAMemberTheModelLacks)
{
    // Both bands have a downlink and no uplink in the band table, so an uplink view of this
    // handset is empty while a downlink view lists both.
    ConnectLte(0, "Bands = 29, 32\n");
    // Only downlink-only bands: an uplink page gets nothing written and still succeeds.
    QJsonObject model = ModelWith({kUlBand, kUlFreq});
    // A copy taken beforehand makes the comparison below cover the whole model, including members
    // that nobody thought of naming.
    const QJsonObject before = model;
    EXPECT_TRUE(m_updater.UpdateBandFreqInDataModel(model, {{kUlBand, true}}, {{kUlFreq, true}}));
    EXPECT_EQ(model, before);

    // A null frequency member fails like a missing one; the band list before it stays.
    model = ModelWith({kBand});
    // Replaces the whole memberProperty object: the band member is taken over as it was, and
    // dlFrequency gets a valuePair that exists but is null. ModelWith cannot build this, as it
    // gives valuePair an empty object.
    ModifyJsonValueByPath(model, QString::fromUtf8("cmdIf.request.group1.memberProperty"),
                          QJsonObject{{QString::fromUtf8("band"), At(model, QString::fromUtf8("cmdIf.request.group1.memberProperty.band"))},
                                      {QString::fromUtf8("dlFrequency"), QJsonObject{{QString::fromUtf8("trait"), QJsonObject{{QString::fromUtf8("valuePair"), QJsonValue()}}}}}});
    EXPECT_FALSE(m_updater.UpdateBandFreqInDataModel(model, {{kBand, false}}, {{kDlFreq, false}}));
    // The list was filled before the null frequency member stopped the update, and it is not taken
    // back. A caller that gets false must expect a partly fitted model.
    EXPECT_EQ(Text(At(model, kBand)), "[\"29\",\"32\"]");

    // A missing band member fails before any frequency is written.
    model = ModelWith({kDlFreq});
    EXPECT_FALSE(m_updater.UpdateBandFreqInDataModel(model, {{kBand, false}}, {{kDlFreq, false}}));
    // Still the empty object from ModelWith: the missing band member ended the update before it
    // came to the ranges.
    EXPECT_EQ(Text(At(model, kDlFreq)), "{}");

    // Without a capability nothing is written.
    quilsim::SetFaults("QUIL_ERf_GetRfCapability_r=1");
    // The reset has to follow the fault. Otherwise the bands cached by the updates above would
    // still be there, and the failing capability read would never be reached.
    ResetCapabilityCaches();
    model = ModelWith({kBand});
    EXPECT_FALSE(m_updater.UpdateBandFreqInDataModel(model, {{kBand, false}}, {}));
    EXPECT_EQ(Text(At(model, kBand)), "[]");
}

// The first half covers the calibration modes by band, the second half three settings that depend
// on single capability words.
TEST_F(LteCapUpdaterTest, TxCalibrationModesAndFlagsFollowTheCapability)
{
    const QString support = QString::fromUtf8("cmdIf.request.group1.memberProperty.calMode.defaultSupport");
    const QString modes = QString::fromUtf8("cmdIf.request.group1.memberProperty.calMode.trait.valuePair");
    const QString enables = QString::fromUtf8("cmdIf.request.group1.memberProperty.calMode.trait.enableStatusPair");
    // Just the calibration mode paths are filled in. The other members of the struct keep their
    // initial state, and the update still has to succeed.
    STxCapDataModelPathV1 p;
    p.m_calModeSupportPath = support;
    p.m_calModeValuePairPaths << modes;
    p.m_calModeEnablePaths << enables;
    struct SCase {
        const char* lte;
        const char* modes;
        const char* enables;
        int support;  // 0: left as the model had it (the fixture holds 1, so write 0 first)
    };
    // With four bands, 1 and 3 get "Filter" from TxBands, 3 and 7 get "HRM" from TxBandsEx, and 20
    // keeps "Normal" alone. A band's enable is 1 as soon as it offers more than "Normal". The
    // support flag follows the number of bands instead: the second case has it at 1 with no extra
    // mode anywhere, the third at 0 although band 3 offers all three modes.
    const SCase cases[] = {
        // Filter mode on bands 1 and 3 (mask at 28), HRM on 3 and 7 (mask at 52).
        {"Bands = 1, 3, 7, 20\nTxBands = 1, 3\nTxBandsEx = 3, 7\nFeatures = Offset132, Offset136\n",
         "{\"1\":[\"Normal\",\"Filter\"],\"20\":[\"Normal\"],\"3\":[\"Normal\",\"Filter\",\"HRM\"],\"7\":[\"Normal\",\"HRM\"]}",
         "{\"1\":1,\"20\":0,\"3\":1,\"7\":1}", 1},
        // The masks count only with their valid words.
        {"Bands = 1, 3\nTxBands = 1, 3\nTxBandsEx = 3\n", "{\"1\":[\"Normal\"],\"3\":[\"Normal\"]}", "{\"1\":0,\"3\":0}", 1},
        // One band: the member is not switched on, whatever it offers.
        {"Bands = 3\nTxBands = 3\nTxBandsEx = 3\nFeatures = Offset132, Offset136\n",
         "{\"3\":[\"Normal\",\"Filter\",\"HRM\"]}", "{\"3\":1}", 0},
    };
    for (const SCase& c : cases) {
        ResetCapabilityCaches();
        ConnectLte(0, c.lte);
        QJsonObject model = ModelWith({support, modes, enables});
        // ModelWith puts 1 here, which is also what two of the cases expect. Starting from 0 makes
        // those cases prove a write, and makes the one-band case prove that there was none.
        ModifyJsonValueByPath(model, support, 0);
        EXPECT_TRUE(m_updater.UpdateTxCalModeByBandV1(model, p)) << c.lte;
        EXPECT_EQ(Text(At(model, modes)), c.modes) << c.lte;
        EXPECT_EQ(Text(At(model, enables)), c.enables) << c.lte;
        EXPECT_EQ(At(model, support).toInt(), c.support) << c.lte;
    }

    // Carrier search, uplink 256QAM and the uplink carrier count, from their capability words.
    const QString csr = QString::fromUtf8("cmdIf.request.group1.memberProperty.enableCarrierSearch.defaultSupport");
    const QString mcs = QString::fromUtf8("cmdIf.request.group1.memberProperty.mcs.trait.value");
    const QString ulcc = QString::fromUtf8("cmdIf.request.group1.memberProperty.txCCNum.trait.value");
    struct SFlags {
        const char* bytes;
        int csr;
        const char* mcs;
        const char* ulcc;
    };
    // The first row gives no words and shows the fallback: no carrier search, three modulations,
    // three carriers. For the word at 196, 0x1d shifted right by two is the 7 mentioned beside its
    // row; in the same way 0x09 gives 2 and 0x01 gives 0, hence two entries and an empty list. A
    // count of 0 is therefore not the same as an absent word.
    const SFlags flags[] = {
        {"", 0, "[\"QPSK\",\"16QAM\",\"64QAM\"]", "[\"1\",\"2\",\"3\"]"},
        {"Bytes = 108: 01, 192: 01, 196: 09\n", 1, "[\"256QAM\"]", "[\"1\",\"2\"]"},
        {"Bytes = 196: 1d\n", 0, "[\"QPSK\",\"16QAM\",\"64QAM\"]", "[\"1\",\"2\",\"3\"]"},  // 7 reads 3
        {"Bytes = 196: 01\n", 0, "[\"QPSK\",\"16QAM\",\"64QAM\"]", "[]"},
    };
    for (const SFlags& f : flags) {
        ResetCapabilityCaches();
        // The byte line has no section header of its own, so it continues the LTE section that
        // ConnectLte opened.
        ConnectLte(4, "Bands = 1\n", f.bytes);
        QJsonObject model = ModelWith({csr, mcs, ulcc});
        // The list starts with 256QAM alone. Rows expecting the three lower modulations thus prove
        // that the update replaced it, while the row with the capability must end with just this
        // entry.
        ModifyJsonValueByPath(model, mcs, QJsonArray{QString::fromUtf8("256QAM")});
        EXPECT_TRUE(m_updater.UpdateCsrEnable(model, {csr}));
        EXPECT_TRUE(m_updater.UpdateMcsV5(model, {mcs}));
        EXPECT_TRUE(m_updater.UpdateUlccNumV5(model, ulcc));
        EXPECT_EQ(At(model, csr).toInt(), f.csr) << f.bytes;
        EXPECT_EQ(Text(At(model, mcs)), f.mcs) << f.bytes;
        EXPECT_EQ(Text(At(model, ulcc)), f.ulcc) << f.bytes;
    }
}

// One update fills two groups: the route choice and its path types in group1, the front-end labels
// in group2. Value pairs and defaults are checked from the same run.
TEST_F(LteCapUpdaterTest, TxRoutesAreGroupedByBandWithTheirPathTypesAndLabels)
{
    // A TxCaRoutes entry is band, route and kind mask. Mask 11 is 1 + 2 + 8 and gives route 25
    // "Normal", "Filter Mode" and "Filter + CCA"; mask 5 is 1 + 4 and gives route 4 "Normal" and
    // "CCA PA Mode". Route 1 has no entry in TxRouteDetails, so its expected labels are the ones
    // the simulated handset reports by itself.
    ConnectLte(2, "Bands = 3, 7\nTxCaRoutes = 3:1:1, 3:25:11, 7:4:5\n",
               "TxRouteDetails = 25: 2: TX_H: 1: 5 6, 4: 7: TX_L: 3:\n");
    const QString g1 = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    const QString g2 = QString::fromUtf8("cmdIf.request.group2.memberProperty.");
    // The same struct is used twice: once naming the maps for all routes, once naming the default
    // texts. Mixing the two up would write a map where a page expects a single text.
    STxCapDataModelPathV3 values;
    STxCapDataModelPathV3 defaults;
    // Pointers to members tie each path list of the struct to its model member, so the loop below
    // can fill values, defaults and the fixture's paths from one table, and none of the three can
    // miss a member.
    const std::pair<QStringList STxCapDataModelPathV3::*, QString> members[] = {
        {&STxCapDataModelPathV3::m_txRoutePaths, g1 + "txRoute"},
        {&STxCapDataModelPathV3::m_totalRoutePaths, g1 + "totalRoute"},
        {&STxCapDataModelPathV3::m_routePathTypePaths, g1 + "routePathType"},
        {&STxCapDataModelPathV3::m_feRouteIdxPaths, g2 + "feRouteIdx"},
        {&STxCapDataModelPathV3::m_portPaths, g2 + "port"},
        {&STxCapDataModelPathV3::m_stxPaths, g2 + "stx"},
    };
    QStringList all{g1 + "band.trait.defaultValue"};
    defaults.m_bandPaths << g1 + "band.trait.defaultValue";
    for (const auto& m : members) {
        (values.*m.first) << m.second + ".trait.valuePair";
        (defaults.*m.first) << m.second + ".trait.defaultValue";
        all << m.second + ".trait.valuePair" << m.second + ".trait.defaultValue";
    }
    QJsonObject model = ModelWith(all);
    // ASSERT, because after a failed update the comparisons below would only repeat that the
    // members are still empty.
    ASSERT_TRUE(m_updater.UpdateGeneralTxV3(model, values, defaults));
    // Route numbers are the keys below band level. The total route text begins with a space and
    // separates entries with a comma, so 5 and 6 read " 5, 6"; a route without entries gets an
    // empty text and keeps its key. The defaults follow one chain: first band 3, its first route
    // 1, then that route's total and first path type.
    const std::pair<const char*, const char*> expected[] = {
        {"txRoute.trait.valuePair", "{\"3\":[\"1\",\"25\"],\"7\":[\"4\"]}"},
        {"totalRoute.trait.valuePair", "{\"1\":\" 1\",\"25\":\" 5, 6\",\"4\":\"\"}"},
        {"routePathType.trait.valuePair",
         "{\"1\":[\"Normal\"],\"25\":[\"Normal\",\"Filter Mode\",\"Filter + CCA\"],\"4\":[\"Normal\",\"CCA PA Mode\"]}"},
        {"band.trait.defaultValue", "3"},
        {"txRoute.trait.defaultValue", "1"},
        {"totalRoute.trait.defaultValue", " 1"},
        {"routePathType.trait.defaultValue", "Normal"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Text(At(model, g1 + QLatin1String(e.first))), QLatin1String(e.second)) << e.first;
    // The front-end members are keyed by route alone, as a route's labels do not depend on the
    // band chosen on the page.
    EXPECT_EQ(Text(At(model, g2 + "feRouteIdx.trait.valuePair")), "{\"1\":\"1\",\"25\":\"2\",\"4\":\"7\"}");
    EXPECT_EQ(Text(At(model, g2 + "port.trait.valuePair")),
              "{\"1\":\"TX_IO_TX_M\",\"25\":\"TX_IO_TX_H\",\"4\":\"TX_IO_TX_L\"}");
    EXPECT_EQ(Text(At(model, g2 + "stx.trait.valuePair")), "{\"1\":\"STX0\",\"25\":\"STX1\",\"4\":\"STX3\"}");
}

// The TPC page of V2 and V3 (page 13) offers a route's path types by its kind mask: a route
// without the plain kind offers no "Normal", whose record the handset does not have (its Read
// would show a record never read). The TX test pages (single tone, page 6) offer "Normal" on
// every route.
TEST_F(LteCapUpdaterTest, TpcPagesOfferOnlyTheRoutePathTypesTheRouteHolds)
{
    // Each case is a whole page fitted through CLteDataModelTables, so the choice of updates is
    // under test as well as the path types.
    struct SCase {
        // Serves both as the handset's BandInfoVersion and as the generation passed to Fit, so
        // these must be values for which the two agree.
        int generation;
        int page;
        const char* prefix;  // the route members' group
        const char* types;   // routePathType.trait.valuePair
        const char* first;   // routePathType.trait.defaultValue
    };
    // The masks are 6 for route 4, 15 for route 25, 9 for route 7 and 8 for route 8, with 1
    // standing for "Normal", 2 "Filter Mode", 4 "CCA PA Mode" and 8 "Filter + CCA". Routes 4 and 8
    // lack the 1, so page 13 offers them no "Normal" while page 6 adds it in front. The default
    // belongs to route 4, the first route of the first band: "Filter Mode" on page 13, "Normal" on
    // page 6.
    const SCase cases[] = {
        {2, 13, "calDataIf.config.group1.memberProperty.",
         "{\"25\":[\"Normal\",\"Filter Mode\",\"CCA PA Mode\",\"Filter + CCA\"],\"4\":[\"Filter Mode\",\"CCA PA Mode\"],"
         "\"7\":[\"Normal\",\"Filter + CCA\"],\"8\":[\"Filter + CCA\"]}",
         "Filter Mode"},
        {3, 13, "calDataIf.config.group1.memberProperty.",
         "{\"25\":[\"Normal\",\"Filter Mode\",\"CCA PA Mode\",\"Filter + CCA\"],\"4\":[\"Filter Mode\",\"CCA PA Mode\"],"
         "\"7\":[\"Normal\",\"Filter + CCA\"],\"8\":[\"Filter + CCA\"]}",
         "Filter Mode"},
        {2, 6, "cmdIf.request.group1.memberProperty.",
         "{\"25\":[\"Normal\",\"Filter Mode\",\"CCA PA Mode\",\"Filter + CCA\"],\"4\":[\"Normal\",\"Filter Mode\",\"CCA PA Mode\"],"
         "\"7\":[\"Normal\",\"Filter + CCA\"],\"8\":[\"Normal\",\"Filter + CCA\"]}",
         "Normal"},
    };
    for (const SCase& c : cases) {
        ResetCapabilityCaches();
        ConnectLte(c.generation, "Bands = 3, 7\nTxCaRoutes = 3:4:6, 3:25:15, 7:7:9, 7:8:8\n");
        const QString g = QLatin1String(c.prefix);
        // The front-end members sit one group after the route members, under the same interface
        // part, so their prefix is derived from the case's own.
        const QString fe = QString(g).replace(QString::fromUtf8("group1"), QString::fromUtf8("group2"));
        QStringList all = {g + "band.trait.value", g + "band.trait.defaultValue"};
        for (const char* member : {"txRoute", "totalRoute", "routePathType"})
            all << g + member + ".trait.valuePair" << g + member + ".trait.defaultValue";
        for (const char* member : {"feRouteIdx", "port", "stx"})
            all << fe + member + ".trait.valuePair" << fe + member + ".trait.defaultValue";
        QJsonObject model = ModelWith(all);
        // A new updater for each case, in place of the fixture's, so that no route table built for
        // the previous page can stand in for one that this page fails to build.
        CLteDataModelCapUpdater updater;
        // Fit answers with the text of a failure, and an empty text means that every update of the
        // page succeeded. The model must therefore hold all members those updates touch, which is
        // why the path list above is longer than what is checked.
        EXPECT_EQ(CLteDataModelTables::Fit(c.generation, c.page, true, updater, model), QString()) << c.page;
        EXPECT_EQ(Text(At(model, g + "routePathType.trait.valuePair")), QLatin1String(c.types))
            << c.generation << " " << c.page;
        EXPECT_EQ(Text(At(model, g + "routePathType.trait.defaultValue")), QLatin1String(c.first))
            << c.generation << " " << c.page;
    }
}

// The V5 DPD page builds its routes from the primary and secondary route lists, not from
// TxCaRoutes. A route in the primary list offers "Normal", one in the secondary list "CCA Mode".
TEST_F(LteCapUpdaterTest, DpdRoutesOfV5ListEachRouteOnceWithItsCcaModeAndLevels)
{
    // Route entries are band and route number. Route 1 of band 3 stands in both lists and must
    // appear once with two modes; route 0 of band 1 is primary only. Route number 0 is a real
    // route here, not a mark for "none".
    ConnectLte(4, "Bands = 1, 3\nPrimaryRoutes = 1:0, 3:1\nSecondaryRoutes = 3:1\nDpdRouteValue = 0\n");
    const QString c = QString::fromUtf8("calDataIf.config.group1.memberProperty.");
    const QString d = QString::fromUtf8("calDataIf.data.group");
    STxDpdCapDataModelPathV5 values;
    STxDpdCapDataModelPathV5 defaults;
    values.m_txRoutePaths << c + "txRoute.trait.valuePair";
    values.m_routePathTypePaths << c + "routePathType.trait.valuePair";
    values.m_routePathTypeEnablePaths << c + "routePathType.trait.enableStatusPair";
    // Only the path of level 0 is handed over, yet levels 3 and 4 are checked below: the update
    // finds the other levels from this one. The model needs all eight members for that, and the
    // loop further down adds them.
    values.m_pRfPaths << d + "2.memberProperty.pRf0.trait.enableStatusPair";
    defaults.m_bandPaths << c + "band.trait.defaultValue";
    defaults.m_txRoutePaths << c + "txRoute.trait.defaultValue";
    defaults.m_routePathTypePaths << c + "routePathType.trait.defaultValue";
    // This default sits directly under the member and not under its trait, unlike the other
    // defaults here, so the path is written out in full.
    defaults.m_routePathTypeEnablePaths << c + "routePathType.defaultEnableStatus";
    QStringList all = values.m_txRoutePaths + values.m_routePathTypePaths + values.m_routePathTypeEnablePaths +
                      defaults.m_bandPaths + defaults.m_txRoutePaths + defaults.m_routePathTypePaths +
                      defaults.m_routePathTypeEnablePaths + QStringList{c + "band.trait.value"};
    for (int level = 0; level < 8; ++level)
        all << d + "2.memberProperty.pRf" + QString::number(level) + ".trait.enableStatusPair";
    QJsonObject model = ModelWith(all);
    // The band list goes through the same call, as a path with its uplink flag. The page has no
    // separate band update, as the step table for generation 5, page 12 shows.
    ASSERT_TRUE(m_updater.UpdateDpdRouteInfoInDataModelV5(model, {{c + "band.trait.value", true}}, values, defaults));
    EXPECT_EQ(Text(At(model, c + "band.trait.value")), "[\"1\",\"3\"]");
    EXPECT_EQ(Text(At(model, c + "txRoute.trait.valuePair")), "{\"1\":[\"0\"],\"3\":[\"1\"]}");
    EXPECT_EQ(Text(At(model, c + "routePathType.trait.valuePair")), "{\"0\":[\"Normal\"],\"1\":[\"Normal\",\"CCA Mode\"]}");
    // A route's enable is 1 when it has a CCA entry: route 1 does, route 0 does not. The plain
    // default checked next follows the default route, which is route 0 of the first band.
    EXPECT_EQ(Text(At(model, c + "routePathType.trait.enableStatusPair")), "{\"0\":0,\"1\":1}");
    EXPECT_EQ(At(model, c + "routePathType.defaultEnableStatus").toInt(), 0);  // route 0 has no CCA entry
    // Neither band is in the DPD band list: levels 0 to 3 only.
    EXPECT_EQ(Text(At(model, d + "2.memberProperty.pRf3.trait.enableStatusPair")), "{\"1\":1,\"3\":1}");
    EXPECT_EQ(Text(At(model, d + "2.memberProperty.pRf4.trait.enableStatusPair")), "{\"1\":0,\"3\":0}");
}

// An enable map may hold keys that belong to other members of the page. The update has to refresh
// its own route type keys without throwing those away.
TEST_F(LteCapUpdaterTest, RouteTypeEnablesKeepTheOtherMembersKeys)
{
    const QString types = QString::fromUtf8("cmdIf.request.group1.memberProperty.routeType.trait.valuePair");
    const QString cal = QString::fromUtf8("cmdIf.request.group1.memberProperty.calType.trait.enableStatusPair");
    QJsonObject model = ModelWith({kBand, types, cal});
    ModifyJsonValueByPath(model, kBand, QJsonArray{QString::fromUtf8("1")});
    ModifyJsonValueByPath(model, types, QJsonObject{{QString::fromUtf8("1"), QJsonArray{QString::fromUtf8("(Band 1) Type 1"),
                                                                                     QString::fromUtf8("(Band 1) Type 2")}}});
    // "true" is a key of another member and must survive. "(Band 9) Type 2" looks like a route
    // type but belongs to a band that the page does not list, so it must go. Both start at 1, so
    // neither result can come from a default.
    ModifyJsonValueByPath(model, cal, QJsonObject{{QString::fromUtf8("true"), 1}, {QString::fromUtf8("(Band 9) Type 2"), 1}});
    EXPECT_TRUE(m_updater.UpdateRouteTypeValuePair(model, kBand, types, {}, {}, {cal}));
    // Type 1 is entered as 0 and type 2 as 1 for the page's band, the stale band 9 key is gone,
    // and "true" has kept its value.
    EXPECT_EQ(Text(At(model, cal)), "{\"(Band 1) Type 1\":0,\"(Band 1) Type 2\":1,\"true\":1}");
}

// Fills the route members for an example handset and then follows the defaults, first for a band
// with routes and then for one without.
TEST_F(LteCapUpdaterTest, RxRoutesOfEachBandGetTheirTypesListsAndDefaults)
{
    ConnectProfile("lte-ca-v3");
    const QString g = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    SRxCapDataModelPathV3 lists;
    SRxCapDataModelPathV3 defaults;
    lists.m_routeTypePaths << g + "routeType.trait.valuePair";
    lists.m_routePaths << g + "route.trait.valuePair";
    lists.m_calTypePaths << g + "calType.trait.valuePair";
    // The receive defaults name the trait object, and the update writes its defaultValue. The
    // transmit defaults in the tests above name the defaultValue itself. A path of the wrong form
    // would address a different member.
    defaults.m_bandPaths << g + "band.trait";
    defaults.m_routeTypePaths << g + "routeType.trait";
    defaults.m_routePaths << g + "route.trait";
    defaults.m_calTypePaths << g + "calType.trait";
    QJsonObject model = ModelWith({g + "band.trait.value", g + "band.trait.defaultValue", g + "routeType.trait.valuePair",
                                   g + "routeType.trait.defaultValue", g + "route.trait.valuePair",
                                   g + "route.trait.defaultValue", g + "calType.trait.valuePair",
                                   g + "calType.trait.defaultValue"});
    // Band 3 is put before band 1 on purpose. A default taken from the lowest band, or from the
    // first key of the sorted map, would be band 1 and fail below.
    ModifyJsonValueByPath(model, g + "band.trait.value", QJsonArray{QString::fromUtf8("3"), QString::fromUtf8("1")});
    ASSERT_TRUE(m_updater.UpdateGeneralRxV3(model, lists, defaults));
    // Band 7 is in the map although the page's list does not name it: the map follows the
    // handset's routes, not the band list. The next map is keyed by these very labels, so a page
    // can go from band to route type to route.
    EXPECT_EQ(Text(At(model, g + "routeType.trait.valuePair")),
              "{\"1\":[\"(Band 1) Type 1\"],\"3\":[\"(Band 3) Type 1\",\"(Band 3) Type 2\"],"
              "\"7\":[\"(Band 7) Type 1\",\"(Band 7) Type 2\"]}");
    EXPECT_EQ(Text(At(model, g + "route.trait.valuePair")),
              "{\"(Band 1) Type 1\":[\"10\"],\"(Band 3) Type 1\":[\"30\",\"31\"],\"(Band 3) Type 2\":[\"33\"],"
              "\"(Band 7) Type 1\":[\"70\"],\"(Band 7) Type 2\":[\"71\"]}");
    // The defaults follow the page's first band.
    EXPECT_EQ(At(model, g + "band.trait.defaultValue").toString(), "3");
    EXPECT_EQ(At(model, g + "routeType.trait.defaultValue").toString(), "(Band 3) Type 1");
    EXPECT_EQ(At(model, g + "route.trait.defaultValue").toString(), "30");
    EXPECT_EQ(At(model, g + "calType.trait.defaultValue").toString(), "Partial-On Path 0");

    // A band the routes do not know leaves the route default as the empty text, still bound.
    ModifyJsonValueByPath(model, g + "band.trait.value", QJsonArray{QString::fromUtf8("20")});
    // Runs the default step by itself, on the route data kept in the updater by the full update
    // above. The version tells it which generation's data to use.
    ASSERT_TRUE(m_updater.UpdateRxDefaultValue(model, CLteDataModelCapUpdater::kRxV3, defaults));
    // toString() gives an empty text for a null or missing member too, so the type has to be
    // checked first. A default that is a text, even an empty one, can still be bound by a page.
    EXPECT_TRUE(At(model, g + "route.trait.defaultValue").isString());
    EXPECT_EQ(At(model, g + "route.trait.defaultValue").toString(), QString());
}

// Needs no handset: the step names are read from the tables without running an update. The order
// matters, since later steps build on members and route data that earlier ones fill.
TEST(LteDataModelTablesTest, EachGenerationsPageRunsItsUpdatesInOrder)
{
    struct SCase {
        int generation;
        int page;
        const char* steps;  // "" for a page without a model
    };
    // The rows pick out places where the generations differ. Page 13 changes its second step
    // between generations 0 and 1, page 12 has a step of its own for generations 2, 3 and 5, and
    // AfcDac comes first on page 0 but second on page 3 of generation 3.
    const SCase cases[] = {
        {0, 0, "UpdateBandFreqInDataModel"},
        {0, 6, "UpdateBandFreqInDataModel UpdateCsrEnable"},
        {1, 6, "UpdateBandFreqInDataModel UpdateCsrEnable UpdateGeneralTxV1"},
        {0, 13, "UpdateBandFreqInDataModel UpdateTpcDefaultEnable"},
        {1, 13, "UpdateBandFreqInDataModel UpdateGeneralTxV1"},
        {1, 3, "UpdateBandFreqInDataModel UpdateGeneralRxV1 UpdateRsrpRsrqRxCalModeV1"},
        {2, 2, "UpdateBandFreqInDataModel UpdateGeneralRxV2 UpdateValuePairAllFalse UpdateRouteTypeValuePair"},
        {3, 0, "AfcDac UpdateBandFreqInDataModel"},
        {3, 1, "UpdateBandFreqInDataModel UpdateGeneralRxV3 UpdateRssiV3 UpdateRouteTypeValuePair UpdateOffBelowRoute"},
        {3, 3, "UpdateBandFreqInDataModel AfcDac UpdateGeneralRxV3"},
        {3, 5, "UpdateBandFreqInDataModel UpdateGeneralRxV3"},
        {2, 12, "UpdateDpdBandFreqInDataModel UpdateDpdRouteInfoInDataModelV2"},
        {3, 12, "UpdateDpdBandFreqInDataModel UpdateDpdRouteInfoInDataModelV3"},
        {5, 2, "UpdateBandFreqInDataModel UpdateGeneralRxV5 UpdateRouteTypeValuePair UpdateContRxPathOneGains UpdateOffBelowRoute"},
        {5, 7, "UpdateBandFreqInDataModel UpdateGeneralTxV3 UpdateMcsV5 UpdateUlccNumV5"},
        {5, 9, "HideTotalRouteAndPathType UpdateBandFreqInDataModel UpdateGeneralTxV3"},
        {5, 12, "UpdateDpdRouteInfoInDataModelV5"},
        {5, 15, "UpdatePaBiasDataModel"},
        {0, 14, ""},
        {2, 14, ""},
        {2, 15, ""},
        {1, 12, ""},
    };
    for (const SCase& c : cases) {
        // The names are joined to one text, so a wrong order fails just like a missing step, and
        // the failure prints the whole sequence. A page without steps joins to "", as its row
        // expects.
        EXPECT_EQ(CLteDataModelTables::StepNames(c.generation, c.page).join(QLatin1Char(' ')), QLatin1String(c.steps))
            << c.generation << " " << c.page;
        // Having steps normally means having a page. Page 14 of generations 0 and 1 is the
        // exception: it exists but nothing in it is fitted. && binds tighter than ||, so the
        // generation limit applies to page 14 alone.
        EXPECT_EQ(CLteDataModelTables::HasPage(c.generation, c.page), *c.steps != 0 || c.page == 14 && c.generation < 2)
            << c.generation << " " << c.page;
    }
}

// A failing update does not stop the page. The rest still run, a later failure replaces the text
// of an earlier one, and a later success does not clear it.
TEST_F(LteCapUpdaterTest, TheLastFailingUpdateNamesThePagesFailure)
{
    // A V3 RSSI model without the route members: the RX update, the gain update, the route type
    // update and the route's enable update all fail; the last one's text stays.
    ConnectProfile("lte-ca-v3");
    CLteDataModelCapUpdater updater;
    // The band list and the downlink frequencies are the members the first step needs. It
    // succeeds, and the failures begin with the route members.
    QJsonObject model = ModelWith({kBand, QString::fromUtf8("cmdIf.request.group2.memberProperty.dlFreq.trait.valuePair")});
    EXPECT_EQ(CLteDataModelTables::Fit(3, 1, true, updater, model), QString::fromUtf8("CLteCore UpdateOffBelowRoute Fail."));
    // The band list of the first step is in the model although the page as a whole reports a
    // failure.
    EXPECT_EQ(Text(At(model, kBand)), "[\"1\",\"3\",\"7\"]");

    // A V5 PUSCH model whose modulation lists are missing but whose carrier count is there.
    ResetCapabilityCaches();
    ConnectProfile("lte-ca-v5");
    model = ModelWith({QString::fromUtf8("cmdIf.request.group1.memberProperty.txCCNum.trait.value")});
    // The carrier count is the last step of this page and succeeds, yet the text still names
    // UpdateMcsV5, the last step that failed.
    EXPECT_EQ(CLteDataModelTables::Fit(5, 7, true, updater, model), QString::fromUtf8("CLteCore UpdateMcsV5 Fail."));
    EXPECT_EQ(Text(At(model, QString::fromUtf8("cmdIf.request.group1.memberProperty.txCCNum.trait.value"))),
              "[\"1\",\"2\",\"3\"]");
}


// Fits a V1 page for carrier aggregation: single band settings and the first carrier in group2,
// the second carrier in group3. The path-loss categories and an out-of-range combination follow on
// the same kind of handset.
TEST_F(LteCapUpdaterTest, V1ReceivePagesGetTheBandsRxSettingsAndCaCombinations)
{
    // Band 3 has two settings, and the 0 in the first one marks its missing SRX. CaCombo describes
    // the one pair 1A-3B with a group of four numbers for each carrier. The two CaEntry lines both
    // belong to band 7 and are used by the path-loss part further down.
    ConnectLte(0, "CaVersion = 1\nBands = 1, 3, 7\nFeatures = CaFourGroups\nCaRxSettingType = 2\n",
               "CaRxSetting = 3: 3 0 1 1, 2 1 1 2\nCaRxSetting = 1: 1 1 1 1\nCaRxSetting = 7: 1 3 2 1\n"
               "CaCombo = 1A-3B: 1 1 1 1: 2 1 1 2\nCaEntry = 0: 7: 1: S7, 7C-7C\nCaEntry = 3: 7: 2: 3A-7A, 1A-7A\n");
    const QString g1 = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    const QString g2 = QString::fromUtf8("cmdIf.request.group2.memberProperty.");
    const QString g3 = QString::fromUtf8("cmdIf.request.group3.memberProperty.");
    SRxCapDataModelPathV1 p;
    p.m_enableCaPath = g1 + "enableCA.defaultEnableStatus";
    p.m_caConfigValuePairPath = g1 + "caConfig.trait.valuePair";
    p.m_sccBandValuePairPath = g3 + "band.trait.valuePair";
    p.m_sccDlFreqValuePairPath = g3 + "dlFreq.trait.valuePair";
    p.m_settingIndexValuePairPath = g2 + "vcoLnaPortCfgIndex.trait.valuePair";
    // Both carriers have the same three selections, so the lists name a path in group2 and one in
    // group3, in that order. Defaults are given for group2 alone.
    for (const QString& g : {g2, g3}) {
        p.m_vcoSelValuePairPaths << g + "vcoSel.trait.valuePair";
        p.m_srxSelValuePairPaths << g + "srxSel.trait.valuePair";
        p.m_lnaPortValuePairPaths << g + "lnaPort.trait.valuePair";
        p.m_vcoSelSupportPaths << g + "vcoSel.defaultSupport";
        p.m_srxSelSupportPaths << g + "srxSel.defaultSupport";
    }
    p.m_vcoSelDefaultPaths << g2 + "vcoSel.trait.defaultValue";
    p.m_srxSelDefaultPaths << g2 + "srxSel.trait.defaultValue";
    p.m_lnaPortDefaultPaths << g2 + "lnaPort.trait.defaultValue";
    QStringList all{p.m_enableCaPath, p.m_caConfigValuePairPath, p.m_sccBandValuePairPath, p.m_sccDlFreqValuePairPath,
                    p.m_settingIndexValuePairPath};
    all += p.m_vcoSelValuePairPaths + p.m_srxSelValuePairPaths + p.m_lnaPortValuePairPaths + p.m_vcoSelSupportPaths +
           p.m_srxSelSupportPaths + p.m_vcoSelDefaultPaths + p.m_srxSelDefaultPaths + p.m_lnaPortDefaultPaths;
    QJsonObject model = ModelWith(all);
    // Success also needs the members for the selection this handset does not use. The VCO maps are
    // part of the model even though they are expected to stay empty.
    ASSERT_TRUE(m_updater.UpdateGeneralRxV1(model, p));
    // Settings are numbered after the incomplete ones are dropped, so band 3 has a B3_Setting_1
    // made from its second entry: SRX1 and port 1(G2). The pair's name serves as a setting key in
    // group2 and links it to the second carrier in group3: band 3, 18050 to 18800. Bands 3 and 7
    // do not start a combination and are given "Null" rather than an empty list.
    const std::pair<QString, const char*> expected[] = {
        // Band 3's first setting lacks its SRX: only the second one counts, as setting 1.
        {g2 + "vcoLnaPortCfgIndex.trait.valuePair",
         "{\"1\":[\"B1_Setting_1\"],\"3\":[\"B3_Setting_1\"],\"7\":[\"B7_Setting_1\"]}"},
        {g2 + "srxSel.trait.valuePair",
         "{\"B1_Setting_1\":\"SRX1\",\"B3_Setting_1\":\"SRX1\",\"B7_Setting_1\":\"SRX3\",\"CA_1A_3B\":\"SRX1\"}"},
        {g2 + "lnaPort.trait.valuePair",
         "{\"B1_Setting_1\":\"1(G1)\",\"B3_Setting_1\":\"1(G2)\",\"B7_Setting_1\":\"2(G1)\",\"CA_1A_3B\":\"1(G1)\"}"},
        {g2 + "srxSel.defaultSupport", "1"},
        {g2 + "vcoSel.defaultSupport", "0"},
        {g2 + "vcoSel.trait.valuePair", "{}"},
        {g1 + "enableCA.defaultEnableStatus", "1"},
        {g1 + "caConfig.trait.valuePair", "{\"1\":[\"CA_1A_3B\"],\"3\":[\"Null\"],\"7\":[\"Null\"]}"},
        {g3 + "band.trait.valuePair", "{\"CA_1A_3B\":\"3\"}"},
        {g3 + "dlFreq.trait.valuePair", "{\"CA_1A_3B\":{\"max\":18800,\"min\":18050}}"},
        {g3 + "srxSel.trait.valuePair", "{\"CA_1A_3B\":\"SRX2\"}"},
        {g3 + "lnaPort.trait.valuePair", "{\"CA_1A_3B\":\"2(G1)\"}"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Text(At(model, e.first)), QLatin1String(e.second)) << e.first.toStdString();

    // The path-loss categories of band 7: a single band with a combination, and an NCCA pair.
    const QString categories = QString::fromUtf8("calDataIf.config.group1.memberProperty.caCategory.trait.valuePair");
    const QString lna = QString::fromUtf8("calDataIf.config.group1.memberProperty.sccLnaMode.trait.enableStatusPair");
    // The model is replaced, so the path-loss update meets none of the members filled above. It
    // works from the same connected handset.
    model = ModelWith({categories, lna});
    ASSERT_TRUE(m_updater.UpdateRxPathLossV1(model, {categories, lna}));
    // The two entries of band 7 become two categories under one key: type 1 reads "Single band 7"
    // plus its combination, type 2 "NCCA:" plus its pair. The category texts are in turn the keys
    // of the enable map, where the NCCA one is on and the single band one off.
    EXPECT_EQ(Text(At(model, categories)), "{\"7\":[\"Single band 7,7C-7C\",\"NCCA:3A-7A, 1A-7A\"]}");
    EXPECT_EQ(Text(At(model, lna)), "{\"NCCA:3A-7A, 1A-7A\":1,\"Single band 7,7C-7C\":0}");

    // A combination index beyond what the record holds is left out; the band's others stay.
    ResetCapabilityCaches();
    // The same bands and combination as before, with a byte set to 0xc8, which is 200, to serve as
    // the combination index that lies outside the record. The reset above is needed for the
    // changed record to be read at all.
    ConnectLte(0, "CaVersion = 1\nBands = 1, 3, 7\nFeatures = CaFourGroups\nCaRxSettingType = 2\n",
               "CaRxSetting = 3: 2 1 1 2\nCaRxSetting = 1: 1 1 1 1\nCaRxSetting = 7: 1 3 2 1\n"
               "CaCombo = 1A-3B: 1 1 1 1: 2 1 1 2\nCaBandInfoBytes = 2074: c8\n");
    model = ModelWith(all);
    ASSERT_TRUE(m_updater.UpdateGeneralRxV1(model, p));
    // Exactly the map from the first part: the bad index adds no entry, does not turn band 1 into
    // "Null" and does not make the update fail.
    EXPECT_EQ(Text(At(model, g1 + "caConfig.trait.valuePair")), "{\"1\":[\"CA_1A_3B\"],\"3\":[\"Null\"],\"7\":[\"Null\"]}");
}

// Runs the example handsets through the command line tool's own path instead of calling updates
// directly, so profile files, model files and step tables have to fit together.
TEST(LteCoreToolModelsTest, EachExampleHandsetGetsEveryPageOfItsGenerationFitted)
{
    const QStringList pages = {"AFC Control", "RSSI", "Continuous RX", "RSRP RSRQ RX", "Rx Pathloss", "Single Tone TX",
                               "PUSCH TX", "PUCCH TX", "PRACH TX", "SRS TX", "DPD PA Profile", "TPC Profile",
                               "Temperature ADC", "MIPI PA"};
    const char* const profiles[] = {"lte-band", "lte-ca", "lte-ca-v2", "lte-ca-v3", "lte-ca-v5"};
    for (const char* profile : profiles) {
        const QVector<SLteToolModel> models = LteToolModels(profile, pages);
        // The results are expected one per requested page, so a short list would mean that some
        // pages were never looked at by the loop below.
        ASSERT_EQ(models.size(), pages.size()) << profile;
        for (const SLteToolModel& m : models) {
            // Kept as std::string because the assertion messages are put together from standard
            // strings.
            const std::string page = m.page.toStdString();
            // Every update of the page found its members: no failure text, no integrity message.
            // A page the generation lacks ("{}" where the handset shows no page of it) is refused
            // as such.
            const QString lacking = QString::fromUtf8("message The page \"%1\" is not on this handset.").arg(m.page);
            // The tool's message line begins with "message " in either case, so the bare prefix
            // means that there was no text. The refusal counts only together with an empty model;
            // a fitted page carrying that text would still fail.
            EXPECT_TRUE(m.message == QString::fromUtf8("message ") || (m.model == QLatin1String("{}") && m.message == lacking))
                << profile << " " << page << ": " << m.message.toStdString();
            // The updates add this member when a check such as a band's frequency range fails, so
            // its name anywhere in the model text is enough to know.
            EXPECT_FALSE(m.model.contains(QLatin1String("modelIntegrity"))) << profile << " " << page;
            // The fitted model is still one a page can bind ("{}": a page the generation lacks).
            if (m.model != QLatin1String("{}"))
                EXPECT_EQ(LintDataModel(QJsonDocument::fromJson(m.model.toUtf8()).object()).join(QLatin1Char('\n')),
                          QString())
                    << profile << " " << page;
            // Each page with bands offers band 1, which every example handset has.
            const bool bandless = m.page == QLatin1String("Temperature ADC") || m.page == QLatin1String("MIPI PA") ||
                                  m.model == QLatin1String("{}");
            // These pages have no band member, and a page the generation lacks has no members at
            // all, so the band check below would fail for no reason.
            if (bandless)
                continue;
            EXPECT_TRUE(m.model.contains(QLatin1String("\"1\""))) << profile << " " << page;  // band 1 somewhere
        }
    }
}


// The RX members of one RSSI page: the route members' value pairs (lists) and traits (defaults).
struct SRxPage {
    // Travels together because the three must agree: every path named in lists and defaults has
    // its member in model.
    SRxCapDataModelPathV3 lists;
    SRxCapDataModelPathV3 defaults;
    QJsonObject model;
};

SRxPage RssiPage(const QStringList& extra)
{
    const QString g = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    SRxPage page;
    // The tests name members by the text in this table, and the model is built from the same text.
    // A route member added to the struct gets fitted in these tests once it has a line here.
    const std::pair<QStringList SRxCapDataModelPathV3::*, const char*> fields[] = {
        {&SRxCapDataModelPathV3::m_routeTypePaths, "routeType"},  {&SRxCapDataModelPathV3::m_routePaths, "route"},
        {&SRxCapDataModelPathV3::m_routeNumP0Paths, "routeNumP0"}, {&SRxCapDataModelPathV3::m_routeNumP1Paths, "routeNumP1"},
        {&SRxCapDataModelPathV3::m_rxPortP0Paths, "rxPortP0"},    {&SRxCapDataModelPathV3::m_srxPaths, "srx"},
        {&SRxCapDataModelPathV3::m_srxP0Paths, "srxP0"},          {&SRxCapDataModelPathV3::m_srxP1Paths, "srxP1"},
        {&SRxCapDataModelPathV3::m_elnaModeMainPaths, "elnaModeMain"},
        {&SRxCapDataModelPathV3::m_elnaModeDivPaths, "elnaModeDiv"},
        {&SRxCapDataModelPathV3::m_elnaTypePaths, "elnaType"},
    };
    QStringList all = extra;
    // For each field the value pairs are named in full and the default by its trait, as the
    // receive updates take them. The model gets both members, so an update that finds one missing
    // points to a path outside this table.
    for (const auto& f : fields) {
        (page.lists.*f.first) << g + QLatin1String(f.second) + ".trait.valuePair";
        (page.defaults.*f.first) << g + QLatin1String(f.second) + ".trait";
        all << g + QLatin1String(f.second) + ".trait.valuePair" << g + QLatin1String(f.second) + ".trait.defaultValue";
    }
    page.defaults.m_bandPaths << g + "band.trait";
    page.model = ModelWith(all + QStringList{g + "band.trait.value", g + "band.trait.defaultValue"});
    // The page's first band decides the defaults, and the tests that check defaults describe
    // routes for band 3 only.
    ModifyJsonValueByPath(page.model, g + "band.trait.value", QJsonArray{QString::fromUtf8("3")});
    return page;
}

// Covers two kinds of route: number 5, with one receive path, and number 96, with a second one.
// Route texts, LNA choices and gain lists are checked from one run.
TEST_F(LteCapUpdaterTest, RxRoutesGetTheirLabelsElnaChoicesAndGainLists)
{
    // A route detail gives the front-end route, the two port names, the SRX numbers and the LNA
    // modes of the main and diversity side. Route 96 leaves its second port name empty and has the
    // mode 9, which has no name, to show that both still produce a text.
    ConnectLte(3, "Bands = 3\nPrimaryRoutes = 3:5\nSecondaryRoutes = 3:96\n",
               "RxRouteDetails = 5: 4: 2/10: 2: 3/0\nRxRouteDetails = 96: 1: M/: 0/1: 4/9\n");
    const QString g = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    const QStringList gains{g + "elnaRxmP0.trait.valuePair", g + "elnaRxdP0.trait.valuePair",
                            g + "elnaRxmP1.trait.valuePair", g + "elnaRxdP1.trait.valuePair"};
    SRxPage page = RssiPage(gains);
    ASSERT_TRUE(m_updater.UpdateGeneralRxV3(page.model, page.lists, page.defaults));
    // Follows the general update, in the order the step table gives for page 1 of generation 3.
    // The four paths are main and diversity for the first path, then the same for the second.
    ASSERT_TRUE(m_updater.UpdateRssiV3(page.model, {gains[0], gains[1], gains[2], gains[3]}));
    // The members with P1 in their name hold no key for route 5. LNA mode 3 offers "Bypass" and
    // "No Bypass", mode 0 "Bypass" alone, as route 5 shows on its main and diversity side. The
    // gain lists are keyed by the choice labels, and what "No Bypass" offers depends on the mode:
    // G3 and G4 for mode 3, G3 and G5 for mode 4.
    const std::pair<const char*, const char*> expected[] = {
        {"routeNumP0.trait.valuePair", "{\"5\":\"4\",\"96\":\"1\"}"},
        {"routeNumP1.trait.valuePair", "{\"96\":\"1\"}"},
        {"rxPortP0.trait.valuePair", "{\"5\":\"RX_IO_2, RXD_IO_10\",\"96\":\"RX_IO_M, RXD_IO_\"}"},
        {"srx.trait.valuePair", "{\"5\":\"SRX2\",\"96\":\"SRX0, SRX1\"}"},
        {"srxP1.trait.valuePair", "{\"96\":\"SRX1\"}"},
        // A mode without a name is shown as such, never read past the names.
        {"elnaType.trait.valuePair", "{\"5\":\"( BYPASS , OFF )\",\"96\":\"( BYPASS_2ND_SAW , UNKNOWN(9) )\"}"},
        {"elnaModeMain.trait.valuePair",
         "{\"5\":[\"(Route 5) Bypass\",\"(Route 5) No Bypass\"],\"96\":[\"(Route 96) Bypass\",\"(Route 96) No Bypass\"]}"},
        {"elnaModeDiv.trait.valuePair",
         "{\"5\":[\"(Route 5) Bypass\"],\"96\":[\"(Route 96) Bypass\",\"(Route 96) No Bypass\"]}"},
        {"elnaRxmP0.trait.valuePair",
         "{\"(Route 5) Bypass\":[\"G0\",\"G1\",\"G2\",\"G3\",\"G4\"],\"(Route 5) No Bypass\":[\"G3\",\"G4\"],"
         "\"(Route 96) Bypass\":[\"G0\",\"G1\",\"G2\",\"G3\",\"G4\"],\"(Route 96) No Bypass\":[\"G3\",\"G5\"]}"},
        {"elnaRxdP0.trait.valuePair",
         "{\"(Route 5) Bypass\":[\"G0\",\"G1\",\"G2\",\"G3\",\"G4\",\"G5\"],"
         "\"(Route 5) No Bypass\":[\"G0\",\"G1\",\"G2\",\"G3\",\"G4\",\"G5\"]}"},
        // Only routes from 96 on have a second path.
        {"elnaRxmP1.trait.valuePair",
         "{\"(Route 96) Bypass\":[\"G0\",\"G1\",\"G2\",\"G3\",\"G4\"],\"(Route 96) No Bypass\":[\"G3\",\"G5\"]}"},
        // The default label is the label itself.
        {"routeNumP0.trait.defaultValue", "4"},
        {"elnaType.trait.defaultValue", "( BYPASS , OFF )"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Text(At(page.model, g + QLatin1String(e.first))), QLatin1String(e.second)) << e.first;
}

// The RX routes' labels of a page, from the route table of the band information version.
bool FitRouteLabels(CLteDataModelCapUpdater& updater, int bandInfoVersion, SRxPage* page)
{
    // Version 4 stands for the fifth generation's table, so the numbers do not match by name from
    // there on. Any value other than 2 or 3 takes this last branch.
    const auto version = bandInfoVersion == 2   ? CLteDataModelCapUpdater::kRxV2
                         : bandInfoVersion == 3 ? CLteDataModelCapUpdater::kRxV3
                                                : CLteDataModelCapUpdater::kRxV5;
    // The route table has to be loaded before the labels are written. && keeps that order and
    // leaves the page untouched when loading fails.
    return updater.InitGeneralRxCap(version) && updater.UpdateRxEachRouteInfo(page->model, version, page->lists);
}

// A route the handset names no labels for gets what such a handset reports, in every band
// information version: front-end route 0, empty IO names, SRX 0; never the bytes around them.
TEST_F(LteCapUpdaterTest, RxRoutesWithoutDetailsGetTheLabelsOfAHandsetWithoutThem)
{
    const QString g = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    for (int version : {2, 3, 4}) {
        ResetCapabilityCaches();
        // Routes 4 and 96 are connected without details, one with a single receive path and one
        // with two. Route 5 between them has details, so labels carried over from a neighbour
        // would show up in the results.
        ConnectLte(version, "Bands = 3\nPrimaryRoutes = 3:4, 3:5\nSecondaryRoutes = 3:96\n",
                   "RxRouteDetails = 5: 4: PRX5/DRX5: 2: 0/0\n");
        SRxPage page = RssiPage({});
        ASSERT_TRUE(FitRouteLabels(m_updater, version, &page)) << version;
        // The port texts keep their fixed prefixes with nothing behind them. Route 96 still has
        // two SRX entries, "SRX0, SRX0", because their number depends on the route number and not
        // on the details.
        const std::pair<const char*, const char*> expected[] = {
            {"routeNumP0.trait.valuePair", "{\"4\":\"0\",\"5\":\"4\",\"96\":\"0\"}"},
            {"rxPortP0.trait.valuePair",
             "{\"4\":\"RX_IO_, RXD_IO_\",\"5\":\"RX_IO_PRX5, RXD_IO_DRX5\",\"96\":\"RX_IO_, RXD_IO_\"}"},
            {"srx.trait.valuePair", "{\"4\":\"SRX0\",\"5\":\"SRX2\",\"96\":\"SRX0, SRX0\"}"},
        };
        for (const auto& e : expected)
            EXPECT_EQ(Text(At(page.model, g + QLatin1String(e.first))), QLatin1String(e.second)) << version << e.first;
    }
}

// The example handsets of the DPD and ET pages name their RX routes' labels.
TEST_F(LteCapUpdaterTest, TheDpdAndEtExampleHandsetsNameTheirRxRoutes)
{
    const QString g = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    // At least one character is required after each prefix. The text for a route without details,
    // "RX_IO_, RXD_IO_", therefore does not match.
    const QRegularExpression port(QString::fromUtf8("^RX_IO_[A-Z0-9_]+, RXD_IO_[A-Z0-9_]+$"));
    for (const char* profile : {"lte-dpd-v2", "lte-dpd-v3", "lte-dpd-v5", "lte-et-v2", "lte-et-v3", "lte-et-v5"}) {
        ResetCapabilityCaches();
        ConnectProfile(profile);
        SRxPage page = RssiPage({});
        // The number handed to FitRouteLabels is the band information version, taken from the end
        // of the profile name: v5 means 4, v3 means 3 and the remaining v2 profiles 2.
        const int version = QByteArray(profile).endsWith("v5") ? 4 : QByteArray(profile).endsWith("v3") ? 3 : 2;
        ASSERT_TRUE(FitRouteLabels(m_updater, version, &page)) << profile;
        const QJsonObject ports = At(page.model, g + QString::fromUtf8("rxPortP0.trait.valuePair")).toObject();
        // The loops below check nothing when a map is empty, so an example handset without any
        // receive routes has to be stopped here.
        ASSERT_FALSE(ports.isEmpty()) << profile;
        for (auto it = ports.begin(); it != ports.end(); ++it)
            EXPECT_TRUE(port.match(it.value().toString()).hasMatch()) << profile << " route " << it.key().toStdString()
                                                                       << ": " << it.value().toString().toStdString();
        const QJsonObject fe = At(page.model, g + QString::fromUtf8("routeNumP0.trait.valuePair")).toObject();
        // Front-end route "0" is what a route without details reports, so finding it means that
        // the profile forgot to describe that route.
        for (auto it = fe.begin(); it != fe.end(); ++it)
            EXPECT_NE(it.value().toString(), QString::fromUtf8("0")) << profile << " route " << it.key().toStdString();
    }
}

// The fifth generation adds MIMO types, antenna pairs and power modes to the routes. It is fitted
// in two calls: the general update writes labels and defaults, and the RSSI update adds the gain
// lists, the MIMO maps and the enables.
TEST_F(LteCapUpdaterTest, V5RssiPagesGetMimoLabelsAntennasAndDiversityEnables)
{
    // The last two parts of a detail are the MIMO type and the pairs. Route 4 has type 2 and the
    // pairs 0, 1 and 2; route 520 has two receive paths, with type 4 on the first and 2 on the
    // second.
    ConnectLte(4, "Bands = 3\nPrimaryRoutes = 3:4\nSecondaryRoutes = 3:520\n",
               "RxRouteDetails = 4: 4: RXM/RXD: 2: 0/0: 2: 0 1 2\nRxRouteDetails = 520: 9: RXM/RXD: 1/2: 4/4: 4/2: 4\n");
    const QString g = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    const QString gain = QString::fromUtf8(".trait.valuePair");
    const QStringList members{"elnaRxmP0", "elnaRxdP0", "elnaRxmP1", "elnaRxdP1", "mimoTypeP0", "mimoTypeP1",
                              "mimoPairP0", "mimoPairP1", "type2Ant"};
    QStringList extra;
    for (const QString& m : members)
        extra << g + m + gain << g + m + ".trait.defaultValue";
    // These four maps lie in three different groups: the request and two response groups. The
    // update takes them by position, so their order here has to match the braces in the call
    // below.
    const QStringList enables{g + "elnaRxdP0.trait.enableStatusPair",
                              "cmdIf.response.group4.memberProperty.rfGainP0D.trait.enableStatusPair",
                              "cmdIf.response.group5.memberProperty.digGainP0D.trait.enableStatusPair",
                              g + "elnaModeDiv.trait.enableStatusPair"};
    SRxPage page = RssiPage(extra + enables);
    ASSERT_TRUE(m_updater.UpdateGeneralRxV5(page.model, page.lists, page.defaults, false));
    // Filled by position as well: main before diversity, and the first path before the second. All
    // four are texts, so a swapped pair would compile and show up only as wrong lists.
    const SRxElnaGainPath gains{g + "elnaRxmP0" + gain, g + "elnaRxdP0" + gain, g + "elnaRxmP1" + gain, g + "elnaRxdP1" + gain};
    const SRxMimoAntPathV5 mimo{g + "mimoTypeP0" + gain, g + "mimoTypeP1" + gain, g + "mimoPairP0" + gain,
                                g + "mimoPairP1" + gain, g + "type2Ant" + gain};
    ASSERT_TRUE(m_updater.UpdateRssiV5(page.model, gains, mimo, {enables[0], enables[1], enables[2], enables[3]}));
    // A type n is shown as "n X n" and the pairs as one text, so route 4 reads "2 X 2" and "0, 1,
    // 2". The second path's MIMO map names route 520 alone, whereas its gain map names both
    // routes. The gain keys carry the power mode too, and in mode 4 the list for "LPM" ends at G4
    // while the one for "HPM" goes on to G5.
    const std::pair<QString, const char*> expected[] = {
        {g + "mimoTypeP0" + gain, "{\"4\":\"2 X 2\",\"520\":\"4 X 4\"}"},
        {g + "mimoTypeP1" + gain, "{\"520\":\"2 X 2\"}"},
        {g + "mimoPairP0" + gain, "{\"4\":\"0, 1, 2\",\"520\":\"4\"}"},
        {g + "mimoTypeP0.trait.defaultValue", "2 X 2"},
        {g + "mimoPairP0.trait.defaultValue", "0, 1, 2"},
        {g + "type2Ant.trait.defaultValue", "Both"},
        // Mode 0 has bypass lists only; mode 4 no-bypass lists only; P1 gets the same lists.
        {g + "elnaRxmP1" + gain,
         "{\"(Route 4) Bypass,HPM\":[\"G0\",\"G1\",\"G2\",\"G3\",\"G4\",\"G5\"],"
         "\"(Route 4) Bypass,LPM\":[\"G0\",\"G1\",\"G2\",\"G3\",\"G4\",\"G5\"],"
         "\"(Route 520) No Bypass,HPM\":[\"G0\",\"G1\",\"G2\",\"G3\",\"G4\",\"G5\"],"
         "\"(Route 520) No Bypass,LPM\":[\"G0\",\"G1\",\"G2\",\"G3\",\"G4\"]}"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Text(At(page.model, e.first)), QLatin1String(e.second)) << e.first.toStdString();
    const QJsonObject enable = At(page.model, enables[2]).toObject();
    // The keys join route type, receive path and antenna with commas. For the same path and
    // antenna the first type is on and the second off, while receiving simultaneously on Ant1 is
    // on for the second.
    EXPECT_EQ(enable.value(QString::fromUtf8("(Band 3) Type 1,Partial-On Path 0,Ant0")).toInt(), 1);
    EXPECT_EQ(enable.value(QString::fromUtf8("(Band 3) Type 2,Partial-On Path 0,Ant0")).toInt(), 0);
    EXPECT_EQ(enable.value(QString::fromUtf8("(Band 3) Type 2,Simultaneously,Ant1")).toInt(), 1);
    // 18 keys in all. The three above are samples, and the count catches a key that is missing or
    // too many among the rest.
    EXPECT_EQ(enable.size(), 2 * 8 + 2);
}


// Goes through the core's GetDataModel by page name, so loading the model file, picking the
// generation's steps and fitting are tested as a user of the page would meet them.
TEST_F(LteCapUpdaterTest, V3AfcDacMembersTakeTheMultiRatRangeAndInitialDac)
{
    // The text in the last argument opens a section of its own: these limits belong to the
    // multi-RAT capability, not to the LTE one.
    ConnectLte(3, "Bands = 1, 3\n", "[Capability.MMRF]\nAfcDacMax = 8191\nInitAfcDac = 5000\n");
    const QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(
                                                          CLteBenchCore::GetInstance()->GetDataModel(QString::fromUtf8("AFC Control"))))
                                  .object();
    const QString g = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    const QString r = QString::fromUtf8("cmdIf.response.group1.memberProperty.");
    // The two DAC points lie 1000 to either side of the handset's initial value: 5000 - 1000 =
    // 4000 here and 5000 + 1000 = 6000 below. The initial value itself goes to the response group
    // unchanged.
    EXPECT_EQ(At(model, g + "afcdac1.trait.defaultValue").toString(), "4000");
    EXPECT_EQ(At(model, g + "afcdac2.trait.defaultValue").toString(), "6000");
    EXPECT_EQ(At(model, r + "initAfcdac.trait.defaultValue").toString(), "5000");
    // The handset's maximum becomes the upper end and the lower end becomes 0. The page's own
    // range also allows negative values, as the second half shows.
    EXPECT_EQ(Text(At(model, g + "afcdac1.trait.value")), "{\"max\":8191,\"min\":0}");
    EXPECT_EQ(Text(At(model, g + "band.trait.value")), "[\"1\",\"3\"]");

    // Without the maximum's valid flag the ranges stay as the page has them.
    ResetCapabilityCaches();
    // The same handset without AfcDacMax. The initial DAC stays, which shows that the range and
    // the starting points are fitted independently of each other.
    ConnectLte(3, "Bands = 1, 3\n", "[Capability.MMRF]\nInitAfcDac = 5000\n");
    const QJsonObject plain = QJsonDocument::fromJson(QByteArray::fromStdString(
                                                          CLteBenchCore::GetInstance()->GetDataModel(QString::fromUtf8("AFC Control"))))
                                  .object();
    EXPECT_EQ(Text(At(plain, g + "afcdac1.trait.value")), "{\"max\":32767,\"min\":-32768}");
    EXPECT_EQ(At(plain, g + "afcdac1.trait.defaultValue").toString(), "4000");
}

// The bias members make sense on bands whose amplifier is not driven over MIPI, so the enable has
// to be 0 for exactly the MIPI bands.
TEST_F(LteCapUpdaterTest, TpcBiasMembersAreOffOnMipiBands)
{
    ConnectLte(0, "Bands = 1, 3, 7\nMipiBands = 3\n");
    // Three prefixes with eight numbered members each give 24 paths. The update receives no paths
    // and finds these members by itself, so the names here must stay as the page's model has them.
    QStringList paths;
    for (const char* prefix : {"calDataIf.data.group6.memberProperty.vBiasDac", "calDataIf.data.group7.memberProperty.vm0",
                               "calDataIf.data.group8.memberProperty.vm1"})
        for (int k = 0; k < 8; ++k)
            paths << QLatin1String(prefix) + QString::number(k) + QString::fromUtf8(".trait.enableStatusPair");
    QJsonObject model = ModelWith(paths);
    // Every one of the 24 maps must name all three bands, with band 3 off. A band left out would
    // not do, since its state would then be open.
    ASSERT_TRUE(m_updater.UpdateTpcDefaultEnable(model));
    for (const QString& path : paths)
        EXPECT_EQ(Text(At(model, path)), "{\"1\":1,\"3\":0,\"7\":1}") << path.toStdString();
}


TEST_F(LteCapUpdaterTest, MipiPaPageListsTheBandsRoutesAndModesOfEachTpcType)
{
    // APT and DPD supported; the DPD map is empty. Route 9 has CCA for APT only.
    ConnectLte(3, "Bands = 3, 7\nPaBias = 0, 2\n", "MipiPa = 7: 4: 0x1: 0x0: 11\nMipiPa = 3: 9: 0x1: 0x1: 10 20\n");
    const QString c = QString::fromUtf8("calDataIf.config.group1.memberProperty.");
    // The codewords' 16 bits are the field their cells declare in the page's model
    // (LteRecordEndsTest), which no update changes.
    const QStringList paths{c + "tpcType.trait.value", c + "band.trait.valuePair", c + "feRoute.trait.valuePair",
                            c + "compRoute.trait.valuePair", c + "routePathType.trait.valuePair"};
    // Five members are enough for the update to succeed, so these are the ones it depends on.
    QJsonObject model = ModelWith(paths);
    ASSERT_TRUE(m_updater.UpdatePaBiasDataModel(model));
    EXPECT_EQ(Text(At(model, c + "tpcType.trait.value")), "[\"APT\",\"DPD\"]");
    // "DPD" is offered as a type but has no key here, because none of the routes is in its map.
    // The keys of the following maps grow step by step: type, then type and band.
    EXPECT_EQ(Text(At(model, c + "band.trait.valuePair")), "{\"APT\":[\"3\",\"7\"]}");
    EXPECT_EQ(Text(At(model, c + "feRoute.trait.valuePair")), "{\"APT,3\":[\"9\"],\"APT,7\":[\"4\"]}");
    // Keyed by the route alone and not by type, since a route's components are the same for every
    // type. Several components are joined with " , ", a space on both sides of the comma.
    EXPECT_EQ(Text(At(model, c + "compRoute.trait.valuePair")), "{\"4\":\"11\",\"9\":\"10 , 20\"}");
    // The key is type and route. Route 9 is in both masks and gets two modes; route 4 has a CCA
    // mask of 0x0 and gets the normal one.
    EXPECT_EQ(Text(At(model, c + "routePathType.trait.valuePair")),
              "{\"APT,4\":[\"Normal Mode\"],\"APT,9\":[\"Normal Mode\",\"CCA PA Mode\"]}");
}


// Runs the real tool on a folder in which one model file is broken, and compares its whole output.
// The message text differs between the generations, and so does what happens when the same page is
// asked for twice.
TEST(LteCoreToolModelsTest, AModelThatCannotBeReadIsNamedInTheMessage)
{
    struct SCase {
        const char* profile;
        const char* file;      // the model that cannot be read
        // The pages go to a single run of the tool. Naming one twice is what shows whether the
        // message was emptied in between.
        QStringList pages;
        const char* output;
    };
    const SCase cases[] = {
        // The updates still run, on the empty model, which they cannot fill.
        {"lte-band", "LteAfc.json", {"AFC Control"},
         "{}\nmessage CLteCore::GetDataModel: cannon get the data Model->AFC Control\n"},
        // On V7 each model that cannot be read adds its text to the message since it was last
        // emptied.
        {"lte-v7", "LteAfcV7.json", {"AFC Control"},
         "{}\nmessage CLteCore::GetPageDataModelV7: cannon get the data Model->AFC Control\n"},
        {"lte-v7", "LteAfcV7.json", {"AFC Control", "AFC Control"},
         "{}\nmessage CLteCore::GetPageDataModelV7: cannon get the data Model->AFC Control\n"
         "{}\nmessage CLteCore::GetPageDataModelV7: cannon get the data Model->AFC Control"
         "CLteCore::GetPageDataModelV7: cannon get the data Model->AFC Control\n"},
    };
    for (const SCase& c : cases) {
        // Puts the profile and the pages in front of any failure from this round, as the
        // assertions below do not name the case themselves.
        SCOPED_TRACE(std::string(c.profile) + " " + c.pages.join(QLatin1Char(',')).toStdString());
        CProgramRun run(QString::fromUtf8("quil-lte-core"));
        // The file exists but holds no valid JSON, so the failure comes from reading its content
        // and not from a missing file. The tool is pointed at this folder with --models.
        run.WriteFile(QString::fromUtf8("models/") + QLatin1String(c.file), QString::fromUtf8("{ not json"));
        // The exit code is 0 even so: an unreadable model is reported in the output and does not
        // end the tool with an error.
        ASSERT_EQ(run.Run(QStringList{QString::fromUtf8("--profile"),
                                      quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") +
                                          QLatin1String(c.profile) + QString::fromUtf8(".ini"),
                                      QString::fromUtf8("--models"), run.Path(QString::fromUtf8("models")),
                                      QString::fromUtf8("model")} +
                          c.pages),
                  0);
        EXPECT_EQ(run.Output(), QString::fromUtf8(c.output));
    }
}

// Fills the route table past its limit in both directions at once, bands and routes per band, and
// checks that the surplus is dropped while the update still succeeds.
TEST_F(LteCapUpdaterTest, TxRoutesBeyondTheTablesCapacityAreLeftOut)
{
    // 37 bands of one route each and 17 routes of band 1: the table holds 35 bands of 16.
    QStringList routes;
    // Routes 100 to 116 give band 1 one entry more than a band can hold. The numbers start at 100
    // to keep them apart from the routes below, which are numbered like their bands.
    for (int k = 0; k < 17; ++k)
        routes << QString::fromUtf8("1:%1:1").arg(100 + k);
    // Bands 2 to 37 are 36 more, which makes 37 with band 1. arg() fills both places marked %1
    // with the same number, so band 5 gets the entry "5:5:1".
    for (int band = 2; band <= 37; ++band)
        routes << QString::fromUtf8("%1:%1:1").arg(band);
    ConnectLte(2, "Bands = 1, 2, 3\n", "TxCaRoutes = " + routes.join(QString::fromUtf8(", ")).toStdString() + "\n");
    const QString path = QString::fromUtf8("cmdIf.request.group1.memberProperty.txRoute.trait.valuePair");
    QJsonObject model = ModelWith({path});
    // The table is built from the handset first and then written to the model. UpdateTxRouteByBand
    // works on what this call has stored, so the two cannot change places.
    ASSERT_TRUE(m_updater.BuildTxRouteTable());
    ASSERT_TRUE(m_updater.UpdateTxRouteByBand(model, {path}));
    const QJsonObject byBand = At(model, path).toObject();
    // The entries are taken in order until the table is full, so bands 1 to 35 stay and 36 and 37
    // are left out. The LTE line lists three bands only: the route table is not limited to the
    // handset's band list.
    EXPECT_EQ(byBand.size(), 35);
    EXPECT_EQ(byBand.value(QString::fromUtf8("1")).toArray().size(), 16);
    EXPECT_TRUE(byBand.contains(QString::fromUtf8("35")));
    EXPECT_FALSE(byBand.contains(QString::fromUtf8("36")));
}


// The second and third generation share path structs and handset data here. The only difference is
// which update is called, and with it which kinds of a route are offered.
TEST_F(LteCapUpdaterTest, DpdRoutePathTypesFollowThePageGeneration)
{
    // Route 5 has the CCA (4) and filter-with-CCA (8) kinds: the V3 page offers both, V2 neither.
    const QString c = QString::fromUtf8("calDataIf.config.group1.memberProperty.");
    STxDpdCapDataModelPathV2 values;
    values.m_txRoutePaths << c + "txRoute.trait.valuePair";
    values.m_totalRoutePaths << c + "totalRoute.trait.valuePair";
    values.m_routePathTypePaths << c + "routePathType.trait.valuePair";
    values.m_routePathTypeEnablePaths << c + "routePathType.trait.enableStatusPair";
    STxDpdCapDataModelPathV2 defaults;
    defaults.m_routePathTypePaths << c + "routePathType.trait.defaultValue";
    const QStringList all = values.m_txRoutePaths + values.m_totalRoutePaths + values.m_routePathTypePaths +
                            values.m_routePathTypeEnablePaths + defaults.m_routePathTypePaths;
    struct SCase {
        bool v3;
        const char* types;
        const char* enables;
    };
    // Mask 13 is 1 + 4 + 8: plain, CCA, and filter with CCA. The V3 update turns this into three
    // path types and an enable of 1. The V2 update passes over the two CCA kinds, which leaves
    // "Normal" and an enable of 0.
    const SCase cases[] = {
        {true, "{\"5\":[\"Normal\",\"CCA Mode\",\"Filter + CCA\"]}", "{\"5\":1}"},
        {false, "{\"5\":[\"Normal\"]}", "{\"5\":0}"},
    };
    // One connection serves both cases, as they differ in the page and not in the handset. That is
    // why this loop needs no cache reset.
    ConnectLte(3, "Bands = 3\nTxCaRoutes = 3:5:13\n");
    for (const SCase& k : cases) {
        // A new model for each case, so the three types written by the V3 update cannot remain in
        // the V2 result.
        QJsonObject model = ModelWith(all);
        ASSERT_TRUE(k.v3 ? m_updater.UpdateDpdRouteInfoInDataModelV3(model, values, defaults)
                         : m_updater.UpdateDpdRouteInfoInDataModelV2(model, values, defaults));
        EXPECT_EQ(Text(At(model, c + "routePathType.trait.valuePair")), k.types) << k.v3;
        EXPECT_EQ(Text(At(model, c + "routePathType.trait.enableStatusPair")), k.enables) << k.v3;
        EXPECT_EQ(At(model, c + "routePathType.trait.defaultValue").toString(), "Normal");
    }
}

// Looks at how routes are shared between bands, and at the power levels in the two states of the
// all-levels word.
TEST_F(LteCapUpdaterTest, DpdV5ListsSharedRoutesOnceAndCcaOnlyRoutesAlone)
{
    struct SCase {
        const char* lte;
        const char* routes;
        const char* types;
        const char* level5;  // power level 5 of each band
    };
    // Route 1 is a primary route of both bands, so band 3 is left with route 2 only. Route 2 is
    // known from the secondary list alone and therefore offers "CCA Mode" without "Normal". Level
    // 5 is off for both bands while DpdRouteValue is 0 and on once it is 1.
    const SCase cases[] = {
        // Route 1 in bands 1 and 3 is listed under band 1 only; route 2 has only a CCA entry.
        {"Bands = 1, 3\nPrimaryRoutes = 1:1, 3:1\nSecondaryRoutes = 3:2\nDpdRouteValue = 0\n",
         "{\"1\":[\"1\"],\"3\":[\"2\"]}", "{\"1\":[\"Normal\"],\"2\":[\"CCA Mode\"]}", "{\"1\":0,\"3\":0}"},
        // Every level is on with the all-levels word.
        {"Bands = 1\nPrimaryRoutes = 1:1\nDpdRouteValue = 1\n", "{\"1\":[\"1\"]}", "{\"1\":[\"Normal\"]}", "{\"1\":1}"},
    };
    const QString c = QString::fromUtf8("calDataIf.config.group1.memberProperty.");
    const QString level5 = QString::fromUtf8("calDataIf.data.group2.memberProperty.pRf5.trait.enableStatusPair");
    STxDpdCapDataModelPathV5 values;
    values.m_txRoutePaths << c + "txRoute.trait.valuePair";
    values.m_routePathTypePaths << c + "routePathType.trait.valuePair";
    // As in the other V5 test, the update is given level 0 and works out the rest. Level 5, the
    // one compared here, is never named to it.
    values.m_pRfPaths << QString::fromUtf8("calDataIf.data.group2.memberProperty.pRf0.trait.enableStatusPair");
    QStringList all = values.m_txRoutePaths + values.m_routePathTypePaths;
    for (int level = 0; level < 8; ++level)
        all << QString::fromUtf8("calDataIf.data.group2.memberProperty.pRf%1.trait.enableStatusPair").arg(level);
    for (const SCase& k : cases) {
        ResetCapabilityCaches();
        ConnectLte(4, k.lte);
        QJsonObject model = ModelWith(all);
        // No band list and no defaults are passed. Empty lists mean that there is nothing to write
        // for them and are not a failure.
        ASSERT_TRUE(m_updater.UpdateDpdRouteInfoInDataModelV5(model, {}, values, {})) << k.lte;
        EXPECT_EQ(Text(At(model, c + "txRoute.trait.valuePair")), k.routes) << k.lte;
        EXPECT_EQ(Text(At(model, c + "routePathType.trait.valuePair")), k.types) << k.lte;
        EXPECT_EQ(Text(At(model, level5)), k.level5) << k.lte;
    }
}

}  // namespace
