// The WCDMA core's receive pages on the simulated handset: the RSSI records of every interface,
// the RX gain calculation, the continuous reception, the per-band RX capability and the models
// fitted to it, and the result writers with their bounded counts.
#include <cstring>
#include <memory>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CWcdmaBandGuard.h"
#include "Controller/CWcdmaBenchCore.h"
#include "Controller/CWcdmaCoreCmdBuilder.h"
#include "Controller/CWcdmaDataModelCapUpdater.h"
#include "Controller/CWcdmaDataModelResponseBuilder.h"
#include "Controller/CWcdmaRadioBenchCore.h"
#include "capability/CWcdmaCapability.h"
#include "framework/model/JsonModelPath.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilThreadSpy.h"
#include "testsupport/QuilWaitFor.h"

namespace {

// Checks the core's receive side in three steps: the command records built from a page, compared
// as raw bytes; the answer records written back into the model as texts; and whole runs on the
// simulated handset, judged by code, model and journal. On a connected target, Model fetches the
// page the core fitted to it, RxRequest lays the test's values over it, and ToCompactModelText
// turns it into the request. RxPathLossVersion in the profile decides the interface, so
// ConnectTarget has to come before Model. The journal also records what fitting a model asks, so
// it is cleared after the page is built and before the run that is counted.
QJsonObject RxParse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// A path that does not exist and a value that is not a string both read as an empty text. Numeric
// model values such as the enable and support flags are therefore read with toInt and not through
// this helper.
QString RxText(const QJsonObject& model, const QString& path)
{
    return GetJsonValueByPathConst(model, path).toString();
}

// Results are read from trait.defaultValue in the response's memberProperty, the place the writers
// fill. The request side is different: there a page's current values sit in memberValue.
QString RxResult(const QJsonObject& model, const char* group, const char* member)
{
    return RxText(model, QString::fromUtf8("cmdIf.response.%1.memberProperty.%2.trait.defaultValue")
                             .arg(QLatin1String(group), QLatin1String(member)));
}

// Dumps the record's memory as it lies, padding included, two hex digits per byte. Multi-byte
// fields appear low byte first: UARFCN 10700 is 0x29CC and reads "cc29". An offset in the text is
// twice the byte offset, so mid(148) starts at byte 74.
template <typename T>
QString RxHex(const T& record)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(&record), int(sizeof record)).toHex());
}

// The page's values: "g1.x" request group 1, "g2.x" request group 2, "r1.x" response group 1.
// An array value is written as texts separated by '|'.
QJsonObject RxRequest(QJsonObject model, std::initializer_list<std::pair<const char*, const char*>> values)
{
    // The key is cut by position: the first letter picks the side, the digit the group, and the
    // text from index 3 is the member. "g2.dlFrequency" thus becomes request, group2, dlFrequency.
    for (const auto& v : values) {
        const QString key = QLatin1String(v.first);
        const QString side = key.startsWith(QLatin1String("r")) ? QString::fromUtf8("response") : QString::fromUtf8("request");
        const QString group = QString::fromUtf8("group") + key.mid(1, 1);
        // Reading a nested QJsonObject gives a copy, so changing it leaves the model as it was.
        // Each level is taken out, changed and inserted again from the inside outwards. Levels
        // that are missing start as empty objects, so the function also works on an empty model.
        QJsonObject cmdIf = model.value(QString::fromUtf8("cmdIf")).toObject();
        QJsonObject sideObject = cmdIf.value(side).toObject();
        QJsonObject groupObject = sideObject.value(group).toObject();
        QJsonObject memberValue = groupObject.value(QString::fromUtf8("memberValue")).toObject();
        const QString text = QLatin1String(v.second);
        if (text.contains(QLatin1Char('|')))
            memberValue.insert(key.mid(3), QJsonArray::fromStringList(text.split(QLatin1Char('|'))));
        else
            memberValue.insert(key.mid(3), text);
        groupObject.insert(QString::fromUtf8("memberValue"), memberValue);
        sideObject.insert(group, groupObject);
        cmdIf.insert(side, sideObject);
        model.insert(QString::fromUtf8("cmdIf"), cmdIf);
    }
    return model;
}

// The match is on the start of the name, so "QuilCore_WCDMA_GetRssi" also finds the Lpm, Elna, V3,
// V5 and V7 forms. The entries are copied, so the result stays valid when the journal is cleared.
std::vector<quilsim::JournalEntry> RxCalls(const char* prefix)
{
    std::vector<quilsim::JournalEntry> out;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        if (e.function.rfind(prefix, 0) == 0)
            out.push_back(e);
    return out;
}

// The names are joined in the order sent, without the prefix of 15 characters, for example
// "SetRxPath GetRssi". Calls that do not start with that prefix, such as the capability queries,
// do not appear.
std::string RxCallNames()
{
    std::string names;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        if (e.function.rfind("QuilCore_WCDMA_", 0) == 0)
            names += (names.empty() ? "" : " ") + e.function.substr(15);
    return names;
}

// Zeroes the whole record before setting the named fields, so fields without a parameter, such as
// hpmLossModes, are 0 and not random.
SWcdmaRxBandCapability RxBand(int band, int main, int div, int variantMain = 0, int variantDiv = 0)
{
    SWcdmaRxBandCapability r;
    std::memset(&r, 0, sizeof r);
    r.band = std::uint8_t(band);
    r.eLnaTypeMain = std::uint8_t(main);
    r.eLnaTypeDiv = std::uint8_t(div);
    r.gainVariantMain = std::uint8_t(variantMain);
    r.gainVariantDiv = std::uint8_t(variantDiv);
    return r;
}

// The text ends after the modem section, so a test can append its own capability and handset
// sections.
const char RxkTarget[] = "[Target]\nModems = 1\n[Modem0]\nRats = GSM, WCDMA\n";
// Interface 0 with the L1 path loss (no per-band RX capability).
const char RxkInterface0[] = "[Capability.WCDMA]\nRxPathLossVersion = none\n";

class WcdmaRxTest : public CConnectedTest {
protected:
    static CWcdmaBenchCore* Core() { return CWcdmaBenchCore::GetInstance(); }
    // The caches are emptied before connecting, because the capabilities kept from the former
    // target would otherwise answer for the new one. A test may call this several times to change
    // the interface.
    void ConnectTarget(const std::string& sections)
    {
        ResetCapabilityCaches();
        ConnectWith(RxkTarget + sections);
    }
    // The model is fitted to the connected target, so it must be fetched again after every
    // ConnectTarget; a copy taken earlier describes the former handset.
    QJsonObject Model(const char* page) { return RxParse(Core()->GetDataModel(QLatin1String(page))); }
};

// Builds three record layouts from one page, so the differences between the expected texts come
// from the layouts and not from the input. The first 74 bytes, the count and the 36 UARFCNs, are
// laid out the same way; the settings follow from byte 74 on.
TEST_F(WcdmaRxTest, FrequencyListRecordsFollowThePage)
{
    ConnectTarget(RxkInterface0);
    const CWcdmaCoreCmdBuilder builder;
    const QJsonObject page = RxRequest(Model("RSSI"), {{"g1.channelNumber", "3"},
                                                       {"g1.temperatureIndex", "2"},
                                                       {"g1.hwAgc", "ON"},
                                                       {"g1.gain", "-10"},
                                                       {"g1.mode", "Fast"},
                                                       {"g1.lnaMode", "Low"},
                                                       {"g1.pga", "300"},
                                                       {"g1.lpm", "LPM"},
                                                       {"g1.antenna", "Diversity"},
                                                       {"g2.dlFrequency", "10700|10562|10838|10600"}});
    const URfTestCmdRssi rssi = builder.GetRssiCmd(page);
    // Count 3, three UARFCNs (the fourth column entry is not taken), temperature 2, AGC on, mode,
    // LNA and PGA 0, gain -40 quarter dB.
    EXPECT_EQ(RxHex(rssi).left(12), QString::fromUtf8("0300cc294229"));
    EXPECT_EQ(rssi.dlUarfcn[2], 10838);
    // The count of 3 limits the copy: the page's fourth frequency, 10600, is not taken and its
    // slot stays 0.
    EXPECT_EQ(rssi.dlUarfcn[3], 0);
    // Byte 74 is temperature 2, followed by AGC 1. The gain of -10 dB is stored in quarter dB as
    // -40, which is 0xFFD8 and reads "d8ff".
    EXPECT_EQ(RxHex(rssi).mid(148), QString::fromUtf8("02010000d8ff00000000"));
    // This layout does carry the mode as 1, the LNA mode "Low" as 2, the PGA as 300 (0x012C, read
    // as "2c01") and LPM as 1.
    const URfTestCmdRssiLpm lpm = builder.GetRssiCmdLpm(page);
    EXPECT_EQ(RxHex(lpm).mid(148), QString::fromUtf8("02010100d8ff02002c010100"));
    const URfTestCmdRssiDual dual = builder.GetRssiCmdDual(page);
    // Mode 1 and LPM at 76, 77; gain and LNA mode on both paths, PGA 0; antenna 2.
    EXPECT_EQ(RxHex(dual).mid(148), QString::fromUtf8("02010101d8ff02000000d8ff020000000200"));

    // A count beyond the table's 36 entries fills the 36 and writes nothing past them.
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QString::number(10562 + i);
    // Holds the text in a named variable because RxRequest takes plain character pointers; the
    // bytes have to live until the call is done.
    const QByteArray column = many.join(QLatin1Char('|')).toLatin1();
    const URfTestCmdRssi full =
        builder.GetRssiCmd(RxRequest(Model("RSSI"), {{"g1.channelNumber", "40"}, {"g2.dlFrequency", column.constData()}}));
    // The count goes into the record as the page gave it, 40, while the copy stops at the 36
    // slots. The last slot is 10562 + 35 = 10597.
    EXPECT_EQ(full.count, 40);
    EXPECT_EQ(full.dlUarfcn[35], 10597);
    // tempIdx lies directly behind the UARFCN array. A copy running on would have put the 37th
    // value, 10598, over it, so the 0 shows that the bound held.
    EXPECT_EQ(full.tempIdx, 0);

    // The continuous reception: one channel, "true" for LPM, the antenna 2 unless "Main".
    const QJsonObject cont = RxRequest(Model("Continuous RX"), {{"g1.dlFreq", "10700"},
                                                                {"g1.tempIdx", "1"},
                                                                {"g1.gain", "40"},
                                                                {"g1.lpm", "true"},
                                                                {"g1.antenna", "Main"}});
    EXPECT_EQ(RxHex(builder.GetContRxCmd(cont)).left(8), QString::fromUtf8("0100cc29"));
    // The gain of 40 dB becomes 160 quarter dB, 0xA0, read as "a000". The "0100" at the end is
    // LPM, set because this page's value is exactly "true".
    EXPECT_EQ(RxHex(builder.GetContRxCmdLpm(cont)).mid(148), QString::fromUtf8("01000000a000000000000100"));
    // The two-path layout carries LPM in byte 77, repeats the gain for the second path and ends
    // with antenna 1 for "Main".
    EXPECT_EQ(RxHex(builder.GetContRxCmdDual(cont)).mid(148), QString::fromUtf8("01000001a00000000000a000000000000100"));
    // A model with two values shows what missing or foreign input gives. "LPM" is not the "true"
    // this page sends, so it reads as 0; a missing antenna reads as 2, and a missing bandwidth as
    // false.
    const QJsonObject bare = RxRequest(QJsonObject(), {{"g1.dlFreq", "10700"}, {"g1.lpm", "LPM"}});
    EXPECT_EQ(builder.GetContRxCmdLpm(bare).lpm, 0);
    EXPECT_EQ(builder.GetContRxCmdDual(bare).antenna, 2);
    EXPECT_EQ(builder.GetAntennaCmd(bare), 2);
    EXPECT_FALSE(builder.GetRxBandwidthCmd(bare));
}

// The page stays the same while the band record changes, because the eLNA mode a record carries
// depends on the band's eLNA type as well as on the page's choice. The gain modes are read from
// the number in the text: "HPM G4" gives 4 and "G0" gives 0.
TEST_F(WcdmaRxTest, OneChannelAndGainRecordsFollowThePageAndTheBand)
{
    ConnectTarget("[Capability.WCDMA]\nRxPathLossVersion = 2\n");
    const CWcdmaCoreCmdBuilder builder;
    const QJsonObject page = RxRequest(Model("RSSI"), {{"g1.band", "1"},
                                                       {"g1.hwAgc", "on"},
                                                       {"g1.eLnaModeM", "Bypass"},
                                                       {"g1.eLnaModeD", "Bypass"},
                                                       {"g1.contRx", "true"},
                                                       {"g1.temperatureIndex", "4"},
                                                       {"g1.antenna", "Both"},
                                                       {"g1.lpm", "LPM"},
                                                       {"g1.uarfcn", "10700"},
                                                       {"r1.rfGainM", "1.5"},
                                                       {"r1.rfGainD", "-0.04"},
                                                       {"r1.digGainM", "10"},
                                                       {"r1.digGainD", "x"},
                                                       {"g2.band", "1"},
                                                       {"g2.antenna", "Div"},
                                                       {"g2.eLnaModeM", "Bypass"},
                                                       {"g2.eLnaModeD", "Bypass"},
                                                       {"g2.lpm", "LPM"},
                                                       {"g2.gainModeM", "HPM G4"},
                                                       {"g2.gainModeD", "G0"}});
    // Holds the four expected records for one band record, so a line shows side by side how the
    // two interfaces and the two commands treat the same types.
    struct SCase {
        SWcdmaRxBandCapability band;
        const char* v3;
        const char* v5;
        const char* gainV3;
        const char* gainV5;
    };
    // Bytes: AGC (lower case "on" is off), eLNA modes, continuous RX, eLNA types, temperature,
    // antenna "Both" 3, LPM, UARFCN, gains x 32 truncated (48, -1, 320, 0); V5 adds the variants.
    const SCase cases[] = {
        // Types 3 and 0: the first interface lets the page choose for 3; 0 is always 1.
        {RxBand(1, 3, 0, 1, 0), "000101010300040301" "00" "cc29" "3000" "ffff" "4001" "0000",
         "000001010300040301" "00" "cc29" "3000" "ffff" "4001" "0000" "0100", "010101020104000300",
         "0001010201040003000100"},
        // Types 1 and 5: the second interface lets the page choose for 1 (and 5 in the gain
        // calculation); the first leaves both 0.
        {RxBand(1, 1, 5, 0, 1), "000000010105040301" "00" "cc29" "3000" "ffff" "4001" "0000",
         "000100010105040301" "00" "cc29" "3000" "ffff" "4001" "0000" "0001", "000001020104000105",
         "0101010201040001050001"},
        // A type above 5 chooses nothing.
        {RxBand(1, 6, 6), "000000010606040301" "00" "cc29" "3000" "ffff" "4001" "0000",
         "000000010606040301" "00" "cc29" "3000" "ffff" "4001" "0000" "0000", "000001020104000606",
         "0000010201040006060000"},
    };
    for (const SCase& c : cases) {
        // The type is converted to int for the failure message, since an 8-bit value would be
        // printed as a character.
        EXPECT_EQ(RxHex(builder.GetRssiCmdV3(page, c.band)), QLatin1String(c.v3)) << int(c.band.eLnaTypeMain);
        EXPECT_EQ(RxHex(builder.GetRssiCmdV5(page, c.band)), QLatin1String(c.v5)) << int(c.band.eLnaTypeMain);
        EXPECT_EQ(RxHex(builder.GetRxGainCalculationCmdV3(page, c.band)), QLatin1String(c.gainV3));
        EXPECT_EQ(RxHex(builder.GetRxGainCalculationCmdV5(page, c.band)), QLatin1String(c.gainV5));
    }
    // Connects again so that Model gives the page of interface 3. The V7 builders take no band
    // record; they work from the page alone.
    ConnectTarget("[Capability.WCDMA]\nRxPathLossVersion = 3\n");
    const QJsonObject v7 = RxRequest(Model("RSSI"), {{"g1.band", "1"},
                                                     {"g1.hwAgc", "ON"},
                                                     {"g1.contRx", "false"},
                                                     {"g1.temperatureIndex", "1"},
                                                     {"g1.antenna", "Div"},
                                                     {"g1.lpm", "TKM"},
                                                     {"g1.uarfcn", "10562"},
                                                     {"r1.rfGainM", "2"},
                                                     {"g2.band", "8"},
                                                     {"g2.antenna", "Both"},
                                                     {"g2.lpm", "LPM"},
                                                     {"g2.gainModeM", "G7"}});
    // "TKM" is sent as LPM value 2, next to 0 for HPM and 1 for LPM elsewhere. The gain 2 becomes
    // 64, read "4000", and the gains the page does not have become 0.
    EXPECT_EQ(RxHex(builder.GetRssiCmdV7(v7)), QString::fromUtf8("0100010202" "00" "4229" "4000" "0000" "0000" "0000"));
    // The bytes are band 8, antenna 3 for "Both", LPM 1, gain mode 7, and 0 for the diversity gain
    // mode the page does not give.
    EXPECT_EQ(RxHex(builder.GetRxGainCalculationCmdV7(v7)), QString::fromUtf8("0803010700"));
}

// Fills answer records by hand and lets the writers put them into a model, so no measurement is
// run. The handset's RSSI and gain values are in 1/32 dB and are shown with two decimals.
TEST_F(WcdmaRxTest, WritersShowTheAnswerAndBoundTheCount)
{
    const CWcdmaDataModelResponseBuilder writer;
    ConnectTarget(RxkInterface0);
    URfTestResultRSSI list{};
    list.status = 1;
    list.count = 2;
    list.dlUarfcn[0] = 10700;
    list.dlUarfcn[1] = 10562;
    // -3200 / 32 gives "-100.00". The smallest step, -1 / 32 = -0.03125, is shown as "-0.03", so
    // small negative values keep their sign.
    list.rssi[0] = -3200;
    list.rssi[1] = -1;
    QJsonObject model = Model("RSSI");
    writer.UpdateRssiResult(model, list);
    EXPECT_EQ(GetJsonValueByPathConst(model, QString::fromUtf8("cmdIf.response.group1.memberProperty.rssi.trait.defaultValue")),
              (QJsonArray{QString::fromUtf8("-100.00"), QString::fromUtf8("-0.03")}));
    EXPECT_EQ(GetJsonValueByPathConst(model, QString::fromUtf8("cmdIf.response.group1.memberProperty.dlFrequency.trait.defaultValue")),
              (QJsonArray{QString::fromUtf8("10700"), QString::fromUtf8("10562")}));

    struct SCount {
        int count;
        int shown;
    };
    // A count beyond the answer's 36 results shows 36 (and is logged); none is read past them.
    for (const SCount c : {SCount{0, 0}, SCount{36, 36}, SCount{37, 36}, SCount{255, 36}}) {
        // The count field has 8 bits, so 255 is the largest count an answer can claim. New records
        // are made for each count, so nothing carries over from the round before.
        auto single = std::make_unique<URfTestResultRSSI>();
        std::memset(single.get(), 0, sizeof *single);
        single->count = std::uint8_t(c.count);
        auto dual = std::make_unique<URfTestResultELNARSSI>();
        std::memset(dual.get(), 0, sizeof *dual);
        dual->count = std::uint8_t(c.count);
        QJsonObject a = Model("RSSI");
        writer.UpdateRssiResult(a, *single);
        QJsonObject b = Model("RSSI");
        writer.UpdateRssiElnaResult(b, *dual);
        for (const QJsonObject* m : {&a, &b})
            EXPECT_EQ(GetJsonValueByPathConst(*m, QString::fromUtf8("cmdIf.response.group1.memberProperty.rssi.trait.defaultValue"))
                          .toArray()
                          .size(),
                      c.shown)
                << c.count;
    }

    // Both paths: the request's antenna picks the column.
    URfTestResultELNARSSI both{};
    // The two columns differ by one dB, -2400 / 32 = -75 and -2432 / 32 = -76, so the shown value
    // tells which path was taken.
    both.count = 1;
    both.rssiMain[0] = -2400;
    both.rssiDiv[0] = -2432;
    for (const auto& antenna : {std::make_pair("Main", "-75.00"), std::make_pair("Diversity", "-76.00")}) {
        QJsonObject m = RxRequest(Model("RSSI"), {{"g1.antenna", antenna.first}});
        writer.UpdateRssiElnaResult(m, both);
        EXPECT_EQ(GetJsonValueByPathConst(m, QString::fromUtf8("cmdIf.response.group1.memberProperty.rssi.trait.defaultValue"))
                      .toArray()
                      .at(0)
                      .toString(),
                  QLatin1String(antenna.second));
    }

    ConnectTarget("[Capability.WCDMA]\nRxPathLossVersion = 1\n");
    URfTestResultRssiV3 v3{};
    // The state runs against intuition: 1 is shown as "OFF", and the diversity path's untouched 0
    // as "ON".
    v3.eLnaStateMain = 1;
    v3.lnaModeMain = 3;
    v3.uarfcn = 10700;
    v3.rssiMain = -2400;
    // The largest 16-bit value shows that the used gain is treated as unsigned: 65535 / 32 is
    // 2047.97, whereas a signed reading would give -0.03.
    v3.usedGainMain = 65535;
    // The gains the measurement was asked to use are not part of the answer. The writer keeps the
    // request's own texts, "1.5" and "-2", and fills a gain the page did not give with "0.0".
    QJsonObject m3 = RxRequest(Model("RSSI"), {{"r1.rfGainM", "1.5"}, {"r1.digGainD", "-2"}});
    writer.UpdateRssiResultV3(m3, v3);
    const std::pair<const char*, const char*> shown[] = {
        {"uarfcn", "10700"}, {"rssiM", "-75.00"},     {"rssiD", "0.00"},       {"usedGainM", "2047.97"},
        {"lnaModeM", "G3"},  {"eLnaStatusM", "OFF"}, {"eLnaStatusD", "ON"},  {"rfGainM", "1.5"},
        {"digGainD", "-2"},  {"digGainM", "0.0"}};
    for (const auto& s : shown)
        EXPECT_EQ(RxResult(m3, "group1", s.first), QLatin1String(s.second)) << s.first;

    ConnectTarget("[Capability.WCDMA]\nRxPathLossVersion = 3\n");
    URfTestResultRssiV7 v7{};
    v7.lnaModeDiv = 5;
    v7.rssiDiv = -3200;
    QJsonObject m7 = Model("RSSI");
    writer.UpdateRssiResultV7(m7, v7);
    EXPECT_EQ(RxResult(m7, "group1", "lnaModeD"), QString::fromUtf8("G5"));
    EXPECT_EQ(RxResult(m7, "group1", "rssiD"), QString::fromUtf8("-100.00"));
    URfTestResultRxGainCalc gain{};
    gain.rfGainMain = 1600;
    gain.digGainDiv = 16;
    gain.dlPower = -2240;
    // The result is written on top of the measurement's model. The gains go to group 1, where the
    // next measurement takes them from, and to group 2, the calculation's own output: 1600 / 32 =
    // 50.00 and 16 / 32 = 0.50.
    writer.UpdateRxGainCalculationResult(m7, gain);
    for (const char* group : {"group1", "group2"}) {
        EXPECT_EQ(RxResult(m7, group, "rfGainM"), QString::fromUtf8("50.00")) << group;
        EXPECT_EQ(RxResult(m7, group, "digGainD"), QString::fromUtf8("0.50")) << group;
    }
    EXPECT_EQ(RxResult(m7, "group2", "downlinkPower"), QString::fromUtf8("-70.00"));
    EXPECT_EQ(RxResult(m7, "group2", "calcStatus"), QString::fromUtf8("Success"));
}

// Goes the whole way from the page's text through the command sequence to the shown value. Each
// case connects a handset of its own, because the interface and the optional features decide which
// commands are sent before and for the measurement.
TEST_F(WcdmaRxTest, RssiRunsByTheInterfaceOnTheHandset)
{
    struct SCase {
        const char* sections;
        const char* values;  // request: "uarfcn" (one channel) or the frequency list
        const char* antenna;
        int code;
        const char* calls;   // the WCDMA commands sent, in order
        const char* detail;  // in the measurement's journal entry
        const char* group;
        const char* member;
        const char* shown;   // first value shown; nullptr: no model
    };
    // The cases are told apart by this pointer, not by its text: the comparison below is between
    // addresses. A new case with a frequency list must use this constant and not a literal
    // "10700".
    const char* const list = "10700";
    // Where a profile sets no DivRssiOffsetDb, the diversity path answers 3 dB below the main
    // path: -50 gives -53, -44 gives -47 and -81 gives -84. With the offset of -6 dB, -70 becomes
    // -76.
    const SCase cases[] = {
        // Interface 0: the RX path (the target has diversity), then the frequency list.
        {"[Capability.WCDMA]\nRxPathLossVersion = none\n[WcdmaRfTest]\nRssiDbm = -70\n", list, "Main", 0,
         "SetRxPath GetRssi", "req=0100cc29", "group1", "rssi", "-70.00"},
        // The diversity path answers DivRssiOffsetDb lower; bandwidth first where it switches.
        {"[Capability.WCDMA]\nRxPathLossVersion = none\nFeatures = Extension, AFC, RxDiversity, RxLowPower\n"
         "ExtBytes = 52: 01\n[WcdmaRfTest]\nRssiDbm = -70\nDivRssiOffsetDb = -6\n",
         list, "Diversity", 0, "SetRxPath SetRxBandwidth GetRssiLpm", "path=2", "group1", "rssi", "-76.00"},
        // Both paths in one answer.
        {"[Capability.WCDMA]\nRxPathLossVersion = none\nExtBytes = 68: 01\n[WcdmaRfTest]\nRssiDbmByBand = 1: -50\n",
         list, "Diversity", 0, "SetRxPath GetRssiElna", "rssi=-50/-53", "group1", "rssi", "-53.00"},
        // A UARFCN outside the handset's bands is refused by the status byte: no model.
        {"[Capability.WCDMA]\nRxPathLossVersion = none\nBands = 8\n", list, "Main", 203, "SetRxPath GetRssi",
         "uarfcn=10700:none", nullptr, nullptr, nullptr},
        {"[Capability.WCDMA]\nRxPathLossVersion = 1\n[WcdmaRfTest]\nRssiDbmByBand = 1: -44, 2: -90\n", "1", "Both ", 0,
         "GetRssiV3", "band=1;antenna=3;rssi=-44/-47", "group1", "rssiM", "-44.00"},
        {"[Capability.WCDMA]\nRxPathLossVersion = 2\n[WcdmaRfTest]\nBadStatus = QuilCore_WCDMA_GetRssiV5\n", "1", "Both", 203,
         "GetRssiV5", "status=0", nullptr, nullptr, nullptr},
        // Interface 3, diversity on a band without it: refused.
        {"[Capability.WCDMA]\nRxDiversityBands = 2\n", "1", "Div", 203, "GetRssiV7", "diversity=none", nullptr, nullptr, nullptr},
        {"[Capability.WCDMA]\n[WcdmaRfTest]\nRssiDbm = -81\n", "1", "Both", 0, "GetRssiV7", "rssi=-81/-84", "group1", "rssiD",
         "-84.00"},
    };
    for (const SCase& c : cases) {
        ConnectTarget(c.sections);
        const QJsonObject page =
            c.values == list
                ? RxRequest(Model("RSSI"), {{"g1.channelNumber", "1"}, {"g1.antenna", c.antenna}, {"g1.lpm", "HPM"},
                                            {"g2.dlFrequency", "10700|0"}})
                : RxRequest(Model("RSSI"), {{"g1.band", "1"}, {"g1.uarfcn", "10700"}, {"g1.antenna", c.antenna}, {"g1.hwAgc", "ON"},
                                            {"g1.lpm", "HPM"}});
        // Cleared after the page was built, so that what the model asked of the handset is not
        // counted as part of the run.
        quilsim::ClearJournal();
        const CWcdmaBenchCore::SResult r = Core()->RunTest(QString::fromUtf8("RSSI"), ToCompactModelText(page));
        EXPECT_EQ(r.code, c.code) << c.sections;
        EXPECT_EQ(RxCallNames(), c.calls) << c.sections;
        const auto calls = RxCalls("QuilCore_WCDMA_GetRssi");
        // One measurement must send exactly one RSSI command, whichever form it has; the path and
        // bandwidth commands before it do not match the prefix.
        ASSERT_EQ(calls.size(), 1u) << c.sections;
        EXPECT_NE(calls[0].detail.find(c.detail), std::string::npos) << calls[0].detail;
        if (c.shown == nullptr) {
            EXPECT_TRUE(r.model.empty()) << c.sections;
            // The refusal names its reason: the status byte the handset answered.
            EXPECT_EQ(r.message, QString::fromUtf8("Status Code = 0.(Success status code = 1)"));
            continue;
        }
        const QJsonObject answer = RxParse(r.model);
        const QJsonValue value = GetJsonValueByPathConst(
            answer, QString::fromUtf8("cmdIf.response.%1.memberProperty.%2.trait.defaultValue").arg(QLatin1String(c.group), QLatin1String(c.member)));
        // Interface 0 answers a list with one entry per channel, the later interfaces a single
        // text. Taking the first entry of a list lets both kinds share the check.
        EXPECT_EQ(value.isArray() ? value.toArray().at(0).toString() : value.toString(), QLatin1String(c.shown)) << c.sections;
    }
}

// The request has the same band, power mode and gain mode for every case, so the differences come
// from the handset's interface and profile. Band 2 is used throughout, which is why the per-band
// value of -65 is shown and why a handset with band 1 alone refuses.
TEST_F(WcdmaRxTest, RxGainCalculationByInterface)
{
    struct SCase {
        const char* sections;
        const char* antenna;  // as the fitted page offers it
        int code;
        const char* call;  // nullptr: nothing sent
        const char* rfGainM;
        const char* downlinkPower;
    };
    // Gain mode 4 takes 24 dB off the 60 dB front end, LPM 3 dB more; the downlink power is the
    // main path's received power.
    const SCase cases[] = {
        {RxkInterface0, "Main", 0, nullptr, nullptr, nullptr},
        {"[Capability.WCDMA]\nRxPathLossVersion = 1\n[WcdmaRfTest]\nRssiDbm = -70\n", "Main ", 0, "QuilCore_WCDMA_RxGainCalcV3",
         "33.00", "-70.00"},
        {"[Capability.WCDMA]\nRxPathLossVersion = 2\n[WcdmaRfTest]\nRssiDbmByBand = 2: -65\n", "Main", 0,
         "QuilCore_WCDMA_RxGainCalcV5", "33.00", "-65.00"},
        {"[Capability.WCDMA]\n[WcdmaRfTest]\nRssiDbm = -90\n", "Main", 0, "QuilCore_WCDMA_RxGainCalcV7", "33.00", "-90.00"},
        // A band the handset does not have is refused.
        {"[Capability.WCDMA]\nBands = 1\n", "Main", 203, "QuilCore_WCDMA_RxGainCalcV7", nullptr, nullptr},
    };
    for (const SCase& c : cases) {
        ConnectTarget(c.sections);
        const QJsonObject page =
            RxRequest(Model("RSSI"), {{"g2.band", "2"}, {"g2.antenna", c.antenna}, {"g2.lpm", "LPM"}, {"g2.gainModeM", "G4"}});
        quilsim::ClearJournal();
        const CWcdmaBenchCore::SResult r = Core()->RunRxGainCalculation(ToCompactModelText(page));
        EXPECT_EQ(r.code, c.code) << c.sections;
        const auto calls = RxCalls("QuilCore_WCDMA_RxGain");
        // Interface 0 has no such calculation: the run succeeds with code 0, sends nothing and
        // returns an empty model, so a caller must check the model and not just the code.
        EXPECT_EQ(calls.size(), c.call != nullptr ? 1u : 0u) << c.sections;
        if (c.call != nullptr && !calls.empty())
            EXPECT_EQ(calls[0].function, c.call);
        if (c.rfGainM == nullptr) {
            EXPECT_TRUE(r.model.empty()) << c.sections;
            continue;
        }
        const QJsonObject answer = RxParse(r.model);
        // The gains appear in both groups, while the downlink power and the calculation status are
        // checked in group 2 alone.
        EXPECT_EQ(RxResult(answer, "group1", "rfGainM"), QLatin1String(c.rfGainM)) << c.sections;
        EXPECT_EQ(RxResult(answer, "group2", "rfGainM"), QLatin1String(c.rfGainM)) << c.sections;
        EXPECT_EQ(RxResult(answer, "group2", "downlinkPower"), QLatin1String(c.downlinkPower)) << c.sections;
        EXPECT_EQ(RxResult(answer, "group2", "calcStatus"), QString::fromUtf8("Success"));
    }
}

// Checks the asynchronous form, where the answer comes as a signal with the result and the model
// text as its arguments. The page's controller and the core are asked separately, each watched by
// its own spy.
TEST_F(WcdmaRxTest, RxGainCalculationAnswersThePageOnTheGuiThread)
{
    ConnectTarget("[Capability.WCDMA]\n[WcdmaRfTest]\nRssiDbm = -75\n");
    const std::string request = ToCompactModelText(
        RxRequest(Model("RSSI"), {{"g2.band", "1"}, {"g2.antenna", "Both"}, {"g2.lpm", "HPM"}, {"g2.gainModeM", "G1"}}));
    // The page's controller, and the core's own queued form.
    CWcdmaRadioBenchCore controller;
    // The spies are attached before the requests start, so an answer cannot arrive unseen.
    CThreadSpy page(&controller, &CWcdmaRadioBenchCore::Signal_GetRxGainCalculationDone);
    CThreadSpy core(Core(), &CWcdmaBenchCore::Signal_GetRxGainCalculationDone);
    controller.RxGainCalculationStart(request);
    Core()->RxGainCalculationStart(request);
    ASSERT_TRUE(QuilWaitFor([&] { return page.count() == 1 && core.count() == 1; }, 10000));
    for (CThreadSpy* spy : {&page, &core}) {
        const auto result = spy->at(0).at(0).value<SEachItemOperationResult>();
        EXPECT_EQ(result.m_resultCode, 0);
        const QJsonObject answer = RxParse(spy->at(0).at(1).value<std::string>());
        EXPECT_EQ(RxResult(answer, "group2", "downlinkPower"), QString::fromUtf8("-75.00"));
        // In HPM nothing is taken off for the power mode, and gain mode G1 takes 6 dB off the 60
        // dB front end, which gives 54.00.
        EXPECT_EQ(RxResult(answer, "group1", "rfGainM"), QString::fromUtf8("54.00"));
    }
}

// Checks which commands prepare a continuous reception and in what order. The path is set where
// the handset has diversity, the bandwidth where it can switch, and the start command comes last
// in the form the extension bytes select.
TEST_F(WcdmaRxTest, ContinuousRxSetsThePathAndBandwidthThenReceivesUntilStopped)
{
    struct SCase {
        const char* sections;
        const char* antenna;
        const char* dlFreq;
        int code;
        const char* calls;
        const char* detail;  // of the last command
    };
    // A refused start gives code 3 here, the failure of the device command itself, unlike the 203
    // of an RSSI answer with a bad status byte.
    const SCase cases[] = {
        {"[Capability.WCDMA]\nRxPathLossVersion = none\n", "Main", "10700", 0, "SetRxPath StartContRx", "receiving=10700"},
        {"[Capability.WCDMA]\nRxPathLossVersion = none\nFeatures = Extension, RxDiversity, RxLowPower\nExtBytes = 76: 01\n",
         "Diversity", "10700", 0, "SetRxPath SetRxBandwidth StartContRxDual", "req=0100cc29"},
        // Without diversity no path is set; the LPM layout.
        {"[Capability.WCDMA]\nRxPathLossVersion = none\nFeatures = Extension\nExtBytes = 52: 01\n", "Main", "10700", 0,
         "StartContRxLpm", "band=1"},
        // A channel outside the handset's bands: the device command fails.
        {"[Capability.WCDMA]\nRxPathLossVersion = none\nBands = 2\n", "Main", "10700", 3, "SetRxPath StartContRx",
         "uarfcn=10700:none"},
        // Only interface 0 receives continuously this way.
        {"[Capability.WCDMA]\nRxPathLossVersion = 1\n", "Main", "10700", 3, "SetRxPath StartContRx", "generation=mismatch"},
    };
    for (const SCase& c : cases) {
        ConnectTarget(c.sections);
        const QJsonObject page =
            RxRequest(Model("Continuous RX"), {{"g1.dlFreq", c.dlFreq}, {"g1.antenna", c.antenna}, {"g1.bandwidth", "5 MHz"}});
        quilsim::ClearJournal();
        const CWcdmaBenchCore::SResult r = Core()->RunTest(QString::fromUtf8("Continuous RX"), ToCompactModelText(page));
        EXPECT_EQ(r.code, c.code) << c.sections;
        // The model is empty for successful and failed starts alike, because starting a reception
        // produces no values to show.
        EXPECT_TRUE(r.model.empty());
        EXPECT_EQ(RxCallNames(), c.calls) << c.sections;
        const auto calls = RxCalls("QuilCore_WCDMA_");
        ASSERT_FALSE(calls.empty());
        // The expected detail belongs to the start command, which is the last entry also when path
        // and bandwidth commands came before it.
        EXPECT_NE(calls.back().detail.find(c.detail), std::string::npos) << calls.back().detail;
    }
    // The test stop ends the reception.
    ConnectTarget(RxkInterface0);
    EXPECT_EQ(Core()->RunTest(QString::fromUtf8("Continuous RX"),
                              ToCompactModelText(RxRequest(Model("Continuous RX"), {{"g1.dlFreq", "10700"}})))
                  .code,
              0);
    // The stop is asked while the reception started above is still running, so its code 0 is an
    // answer to a real stop.
    EXPECT_EQ(Core()->RunStop().code, 0);
    EXPECT_EQ(Core()->RunTest(QString::fromUtf8("DPCH RX"), "{}").code, 0);
}

TEST_F(WcdmaRxTest, RxCapabilityComesPerBandFromTheHandset)
{
    ConnectTarget("[Capability.WCDMA]\nRxPathLossVersion = 1\nBands = 1, 2, 8\n"
                  "RxBandCapability = 1: 3 0 4 1 0 0, 2: 1 1 5 2 1 0\n");
    const CWcdmaCapability capability;
    struct SCase {
        int band;
        int heldBand;  // the record answered
        int main;
        int div;
        int hpm;
    };
    // A band without an entry reads "0 0 4 1 0 0"; one the table does not hold the first record.
    const SCase cases[] = {{1, 1, 3, 0, 4}, {2, 2, 1, 1, 5}, {8, 8, 0, 0, 4}, {5, 1, 3, 0, 4}, {0, 1, 3, 0, 4}, {300, 1, 3, 0, 4}};
    for (const SCase& c : cases) {
        // A caller cannot tell from the return alone that a band is unknown, but the record's own
        // band does: asking for 5 answers the record of band 1. Code that needs the asked band has
        // to compare the two.
        const SWcdmaRxBandCapability r = capability.GetRxCapabilityByBand(c.band);
        EXPECT_EQ(r.band, c.heldBand) << c.band;
        EXPECT_EQ(r.eLnaTypeMain, c.main) << c.band;
        EXPECT_EQ(r.eLnaTypeDiv, c.div) << c.band;
        EXPECT_EQ(r.hpmLossModes, c.hpm) << c.band;
    }
    // The first interface's records carry no eLNA options.
    EXPECT_EQ(capability.GetRxCapabilityByBand(2).gainVariantMain, 0);

    // The RSSI V3 page: the antenna choices per band; the default band 1 (main type 3) turns the
    // main path's eLNA mode on.
    const QJsonObject v3 = Model("RSSI");
    const QString g1 = QString::fromUtf8("cmdIf.request.group1.memberProperty.");
    // The antenna list is kept per band. The trailing blanks are part of the texts and differ
    // between bands, "Both  " for band 1 and "Both " for band 2, so they must be kept exactly.
    EXPECT_EQ(GetJsonValueByPathConst(v3, g1 + QString::fromUtf8("antenna.trait.valuePair")).toObject(),
              (QJsonObject{{QString::fromUtf8("1"), QJsonArray{QString::fromUtf8("Main"), QString::fromUtf8("Div "), QString::fromUtf8("Both  ")}},
                           {QString::fromUtf8("2"), QJsonArray{QString::fromUtf8("Main "), QString::fromUtf8("Div "), QString::fromUtf8("Both ")}},
                           {QString::fromUtf8("8"), QJsonArray{QString::fromUtf8("Main "), QString::fromUtf8("Div "), QString::fromUtf8("Both ")}}}));
    EXPECT_EQ(RxText(v3, g1 + QString::fromUtf8("antenna.trait.defaultValue")), QString::fromUtf8("Both  "));
    // The enable states follow the default band 1 of the profile: main type 3 leaves the mode to
    // the page and gives 1, while diversity type 0 leaves no choice and gives 0.
    EXPECT_EQ(GetJsonValueByPathConst(v3, g1 + QString::fromUtf8("eLnaModeM.defaultEnableStatus")).toInt(), 1);
    EXPECT_EQ(GetJsonValueByPathConst(v3, g1 + QString::fromUtf8("eLnaModeD.defaultEnableStatus")).toInt(), 0);
    EXPECT_EQ(GetJsonValueByPathConst(v3, g1 + QString::fromUtf8("uarfcn.trait.valuePair.8.value")).toString(),
              QString::fromUtf8("3012"));

    // The RSSI V5 page: gain modes and eLNA texts per band and path.
    ConnectTarget("[Capability.WCDMA]\nRxPathLossVersion = 2\nBands = 1, 5\nRxBandCapability = 1: 1 4 4 1 1 0\n");
    const QJsonObject v5 = Model("RSSI");
    const QString g2 = QString::fromUtf8("cmdIf.request.group2.memberProperty.");
    // The lists are keyed by band, power mode and bypass state in one text, such as "1,HPM,No
    // Bypass". The combination has to be spelled exactly like this to find its list.
    const QJsonObject gainM = GetJsonValueByPathConst(v5, g2 + QString::fromUtf8("gainModeM.trait.valuePair")).toObject();
    EXPECT_EQ(gainM.value(QString::fromUtf8("1,HPM,No Bypass")).toArray(), (QJsonArray{QString::fromUtf8("G2"), QString::fromUtf8("G4")}));
    EXPECT_EQ(gainM.value(QString::fromUtf8("1,LPM,No Bypass")).toArray(), (QJsonArray{QString::fromUtf8("G3"), QString::fromUtf8("G4")}));
    EXPECT_EQ(gainM.value(QString::fromUtf8("1,HPM,Bypass")).toArray().size(), 5);
    // Band 5 (type 0): no bypass lists.
    EXPECT_TRUE(gainM.contains(QString::fromUtf8("5,HPM,No Bypass")));
    EXPECT_FALSE(gainM.contains(QString::fromUtf8("5,HPM,Bypass")));
    const QJsonObject gainD = GetJsonValueByPathConst(v5, g2 + QString::fromUtf8("gainModeD.trait.valuePair")).toObject();
    // Band 1 has type 1 on the main path and type 4 on the diversity path, so the same key leads
    // to lists of different length in the two members.
    EXPECT_EQ(gainD.value(QString::fromUtf8("1,HPM,No Bypass")).toArray().size(), 6);
    EXPECT_EQ(gainD.value(QString::fromUtf8("1,LPM,No Bypass")).toArray().size(), 5);
    // The default is the first entry of the list for "1,HPM,No Bypass", so the page starts with a
    // gain mode that is on offer.
    EXPECT_EQ(RxText(v5, g2 + QString::fromUtf8("gainModeM.trait.defaultValue")), QString::fromUtf8("G2"));
    EXPECT_EQ(RxText(v5, g1 + QString::fromUtf8("eLnaTypeM.trait.defaultValue")), QString::fromUtf8("Bypass LowTxIso"));
    EXPECT_EQ(RxText(v5, g2 + QString::fromUtf8("eLnaTypeD.trait.valuePair.1")), QString::fromUtf8("Always on HighTxIso"));
    // These keys join band and antenna. The main path's mode can be chosen with "Both", while the
    // diversity path's type 4 is always on, so its mode stays off even when "Div" is selected.
    EXPECT_EQ(GetJsonValueByPathConst(v5, g1 + QString::fromUtf8("eLnaModeM.trait.enableStatusPair")).toObject().value(QString::fromUtf8("1,Both")).toInt(), 1);
    EXPECT_EQ(GetJsonValueByPathConst(v5, g1 + QString::fromUtf8("eLnaModeD.trait.enableStatusPair")).toObject().value(QString::fromUtf8("1,Div")).toInt(), 0);

    // Interface 0 has no table: every record reads 0; the first RSSI page shows the support flags.
    ConnectTarget("[Capability.WCDMA]\nRxPathLossVersion = none\nFeatures = Extension, RxDiversity\n");
    // A band of 0 marks the empty record, so the caller can recognise that there is no capability
    // for this interface.
    EXPECT_EQ(CWcdmaCapability().GetRxCapabilityByBand(1).band, 0);
    const QJsonObject v0 = Model("RSSI");
    // The flags mirror the profile's features: RxDiversity is listed, so the antenna is supported,
    // while low power and the bandwidth are not listed and read 0.
    EXPECT_EQ(GetJsonValueByPathConst(v0, g1 + QString::fromUtf8("antenna.defaultSupport")).toInt(), 1);
    EXPECT_EQ(GetJsonValueByPathConst(v0, g1 + QString::fromUtf8("lpm.defaultSupport")).toInt(), 0);
    EXPECT_EQ(GetJsonValueByPathConst(v0, g1 + QString::fromUtf8("bandwidth.defaultSupport")).toInt(), 0);
}

// Looks at how the table is loaded, not at what a page shows: which query is sent, how the bands
// are split over requests, and when the target is asked again.
TEST_F(WcdmaRxTest, TheRxCapabilityTableComesByTheQueryOfTheInterfaceVersion)
{
    // Unlike RxCalls this compares the full function name, so the V1 and V2 queries are counted
    // apart.
    const auto detailsOf = [](const char* function) {
        std::vector<std::string> details;
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            if (e.function == function)
                details.push_back(e.detail);
        return details;
    };
    const std::string entries = "RxBandCapability = 2: 1 1 5 2 1 0, 8: 3 0 4 1 0 1\n";
    const struct {
        const char* version;
        const char* bands;
        std::vector<std::string> v1;  // the journal details of each query
        std::vector<std::string> v2;
        int band8Main;    // band 8's main eLNA type as the table holds it
        int band2Option;  // band 2's main eLNA option
    } cases[] = {
        // Seven bands go in two requests of five and two; the records have no options.
        {"1", "1, 2, 3, 4, 5, 6, 8", {"md=0;ord=8151;bands=1,2,3,4,5;records=5", "md=0;ord=8151;bands=6,8;records=2"}, {}, 3, 0},
        {"2", "1, 2, 8", {}, {"md=0;ord=8169;bands=1,2,8;records=3"}, 3, 1},
        // Other interfaces have no table: no query, every band reads the empty first slot.
        {"3", "1, 2, 8", {}, {}, 0, 0},
        {"none", "1, 2, 8", {}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        ConnectTarget(std::string("[Capability.WCDMA]\nRxPathLossVersion = ") + c.version + "\nBands = " + c.bands +
                      "\n" + entries);
        // Cleared after connecting, so the expected details are those of the explicit query and
        // the band questions below.
        quilsim::ClearJournal();
        const CWcdmaCapability capability;
        // The return tells whether a table was loaded, so it is false for an interface without
        // one, where no query is sent at all.
        EXPECT_EQ(capability.QueryRxCapability(), !c.v1.empty() || !c.v2.empty());
        // These questions come before the journal is checked. Were the table not kept after the
        // first load, they would add queries and the detail lists below would be longer than
        // expected.
        EXPECT_EQ(capability.GetRxCapabilityByBand(8).eLnaTypeMain, c.band8Main);
        EXPECT_EQ(capability.GetRxCapabilityByBand(2).gainVariantMain, c.band2Option);
        EXPECT_EQ(detailsOf("QUIL_3Grf_QueryRxCapabilityV1_r"), c.v1);
        EXPECT_EQ(detailsOf("QUIL_3Grf_QueryRxCapabilityV2_r"), c.v2);
    }

    // A failed load leaves the table unloaded: the next question asks the target again.
    for (const char* version : {"1", "2"}) {
        SCOPED_TRACE(version);
        ConnectTarget(std::string("[Capability.WCDMA]\nRxPathLossVersion = ") + version + "\nBands = 1, 2, 8\n" + entries);
        const std::string query = std::string("QUIL_3Grf_QueryRxCapabilityV") + version + "_r";
        // The fault is active before the first question, so the table cannot have been filled
        // earlier. It also hits the band question that follows, which therefore gets the empty
        // record with band 0.
        InjectFaults(query + "=1");
        const CWcdmaCapability capability;
        EXPECT_FALSE(capability.QueryRxCapability());
        EXPECT_EQ(capability.GetRxCapabilityByBand(8).band, 0);
        InjectFaults("");
        quilsim::ClearJournal();
        // No explicit query is made here: asking for a band loads the table itself when it is not
        // there yet. The three bands fit into one request, hence the single entry.
        EXPECT_EQ(capability.GetRxCapabilityByBand(8).band, 8);
        EXPECT_EQ(detailsOf(query.c_str()).size(), 1u);
        EXPECT_EQ(capability.GetRxCapabilityByBand(2).band, 2);
        EXPECT_EQ(detailsOf(query.c_str()).size(), 1u);  // loaded now: asked no more
    }
}

// Reads the model as the core gives it, with no page values laid over it, so what is compared are
// the captions, limits and defaults a new page starts with.
TEST_F(WcdmaRxTest, TheFirstRssiModelCarriesItsCaptionsRangesAndDefaults)
{
    ConnectTarget(RxkInterface0);
    const QJsonObject model = Model("RSSI");
    const QJsonArray fifteenZeros = QJsonArray::fromStringList(QVector<QString>(15, QString::fromUtf8("0")).toList());
    // The values are typed: the limits are numbers and the defaults texts. QJsonValue compares the
    // type too, so a "1024" stored as text would not equal the number 1024.
    const std::pair<const char*, QJsonValue> expected[] = {
        {"modelName", QString::fromUtf8("Rssi")},
        {"cmdIf.request.group1.memberProperty.gain.caption", QString::fromUtf8("Main Gain")},
        {"cmdIf.request.group1.memberProperty.gain.trait.value.min", -1024},
        {"cmdIf.request.group1.memberProperty.gain.trait.value.max", 1024},
        {"cmdIf.request.group1.memberProperty.temperatureIndex.caption", QString::fromUtf8("Temperature index")},
        {"cmdIf.request.group1.memberProperty.temperatureIndex.trait.defaultValue", QString::fromUtf8("3")},
        {"cmdIf.request.group2.groupName", QString::fromUtf8("RSSI Config")},
        {"cmdIf.request.group2.memberProperty.dlFrequency.caption", QString::fromUtf8("DL Freq.")},
        {"cmdIf.response.group1.groupName", QString::fromUtf8("RSSI result")},
        {"cmdIf.response.group1.memberProperty.dlFrequency.caption", QString::fromUtf8("DL Frequency (100KHz)")},
        {"cmdIf.response.group1.memberProperty.dlFrequency.trait.defaultValue", fifteenZeros},
        {"cmdIf.response.group1.memberProperty.rssi.caption", QString::fromUtf8("RSSI")},
        {"cmdIf.response.group1.memberProperty.rssi.trait.defaultValue", fifteenZeros},
    };
    for (const auto& [path, value] : expected)
        EXPECT_EQ(GetJsonValueByPathConst(model, QLatin1String(path)), value) << path;
}

// The guard stands between a page's band text and accessors that use the band as a table index. It
// hands on a band from 1 to 19 and calls nothing otherwise, so an accessor need not check the
// range again. This test needs no connected target.
TEST(WcdmaBandGuardTest, ABandOutsideTheTablesIndexesNone)
{
    struct SCase {
        const char* band;  // the page's selection; nullptr: none
        int indexed;       // the band the accessor gets; 0: not called
    };
    const SCase cases[] = {{"1", 1}, {"19", 19}, {"0", 0}, {"20", 0}, {"-1", 0}, {"255", 0}, {"B1", 0}, {nullptr, 0}};
    for (const SCase& c : cases) {
        QJsonObject config;
        // For the case without a band the whole memberValue is left out, not just the band, so the
        // guard also has to cope with a missing object.
        if (c.band != nullptr)
            config.insert(QString::fromUtf8("memberValue"), QJsonObject{{QString::fromUtf8("band"), QLatin1String(c.band)}});
        const std::string page = ToCompactModelText(QJsonObject{
            {QString::fromUtf8("calDataIf"), QJsonObject{{QString::fromUtf8("config"), QJsonObject{{QString::fromUtf8("group1"), config}}}}}});
        // Starts at 0, which is no valid band, so a value still 0 afterwards means that the
        // accessor was not called.
        int got = 0;
        const std::string answer = CWcdmaBandGuard::Get(page, [&got](QJsonObject&, int band) {
            got = band;
            return std::string("filled");
        });
        int set = 0;
        // Set reports by its return whether the accessor ran. A caller can thus tell a band that
        // was refused from values that were stored.
        const bool stored = CWcdmaBandGuard::Set(page, [&set](QJsonObject&, int band) { set = band; });
        EXPECT_EQ(got, c.indexed) << (c.band ? c.band : "none");
        EXPECT_EQ(set, c.indexed) << (c.band ? c.band : "none");
        EXPECT_EQ(stored, c.indexed != 0);
        // Outside the tables the page keeps its model, byte for byte.
        EXPECT_EQ(answer, c.indexed != 0 ? std::string("filled") : page);
    }
    // The band table and its default channels answer nothing for such a band either.
    for (int band : {0, 15, 20, -1, 1000})
        EXPECT_EQ(CWcdmaDataModelCapUpdater::DefaultChannel(band, false), 0) << band;
    const CWcdmaDataModelCapUpdater updater;
    QStringList missing;
    // Band 20 is named in the missing list but still gets an entry, whose check allows the whole
    // signed 16-bit range. Band 1 is known and brings its default channel, 10700.
    const QJsonObject pairs = updater.FreqPairs(QJsonArray{QString::fromUtf8("20"), QString::fromUtf8("1")}, false, &missing);
    EXPECT_EQ(missing, QStringList{QString::fromUtf8("20")});
    EXPECT_EQ(pairs.value(QString::fromUtf8("20")).toObject().value(QString::fromUtf8("rangeCheck")).toString(),
              QString::fromUtf8("-32768~32767"));
    EXPECT_EQ(pairs.value(QString::fromUtf8("1")).toObject().value(QString::fromUtf8("value")).toString(), QString::fromUtf8("10700"));
}

}  // namespace
