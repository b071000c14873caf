// The RSSI page's results with the worked examples (gain calculator texts, RSSI tables, gain-mode
// texts, failures), and the RSSI measurement and gain calculator on the simulated handset.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "Controller/CNrBenchCore.h"
#include "Controller/CNrDataModelResponseBuilder.h"
#include "QuilSimControl.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CTestFolders.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/DistinctValues.h"

namespace nr_rssi_result_test {

// The gain and gain-mode members put into response group 1. The spelling "Digtal" is part of the
// keys that the tests look up, so it must not be changed here alone.
const char* const kGains[] = {"adviseDlPower",    "path0MainRfGain",   "path0DivRfGain",      "path1MainRfGain",
                              "path1DivRfGain",   "path0MainGainIdx",  "path0DivGainIdx",     "path1MainGainIdx",
                              "path1DivGainIdx",  "path0MainDigtalGain", "path0DivDigtalGain", "path1MainDigtalGain",
                              "path1DivDigtalGain", "gainModeP0",      "gainModeP1"};

// A member whose default is the marker "kept". A member the builder leaves alone still shows it,
// which lets a test tell "not written" from "written as empty or zero".
QJsonObject Trait()
{
    return QJsonObject{{QString::fromUtf8("trait"), QJsonObject{{QString::fromUtf8("defaultValue"), QString::fromUtf8("kept")}}}};
}

// The RSSI page's request and response groups as the builder needs them.
QJsonObject RssiModel(const char* calType, const QJsonObject& used = QJsonObject())
{
    // The used gains go into the response group's memberValue, beside the members that show them.
    // The measurement test relies on this to see a used gain shown again.
    QJsonObject g1;
    for (const char* m : kGains)
        g1.insert(QLatin1String(m), Trait());
    // Groups 2 and 3 start from the same table but hold it by value, so filling path 0's table
    // does not touch path 1's.
    QJsonObject table{{QString::fromUtf8("dlFrequency"), Trait()}, {QString::fromUtf8("rssiMain"), Trait()},
                      {QString::fromUtf8("rssiDiv"), Trait()}};
    const QJsonObject response{
        {QString::fromUtf8("group1"), QJsonObject{{QString::fromUtf8("memberProperty"), g1}, {QString::fromUtf8("memberValue"), used}}},
        {QString::fromUtf8("group2"), QJsonObject{{QString::fromUtf8("memberProperty"), table}}},
        {QString::fromUtf8("group3"), QJsonObject{{QString::fromUtf8("memberProperty"), table}}}};
    // The calType in the request selects the path mode: the same result is shown under path 0 or
    // path 1 depending on this text.
    const QJsonObject request{{QString::fromUtf8("group1"),
                               QJsonObject{{QString::fromUtf8("memberValue"), QJsonObject{{QString::fromUtf8("calType"), QLatin1String(calType)}}}}}};
    return QJsonObject{{QString::fromUtf8("modelName"), QString::fromUtf8("RSSI")},
                       {QString::fromUtf8("cmdIf"), QJsonObject{{QString::fromUtf8("request"), request}, {QString::fromUtf8("response"), response}}}};
}

// Reads what a member would show. An array comes back as compact JSON, so a whole table compares
// as one text. A missing member gives an empty text, just as a member set to empty does.
QString Shown(QJsonObject& model, int group, const char* member)
{
    const QJsonValue v = GetJsonValueByPath(
        model, QString::fromUtf8("cmdIf.response.group%1.memberProperty.%2.trait.defaultValue").arg(group).arg(QLatin1String(member)));
    return v.isArray() ? QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)) : v.toString();
}

// Every field of the gain calculator's result, a value of its name that no other field has, shown
// in its own member: one path's four gains in that path's members (the other path's kept), both
// paths' four indexes and eight gains (RF P0 main, P0 div, P1 main, P1 div, then the digital
// ones) each in its own.
TEST(NrRssiResultTest, EveryGainCalculatorFieldIsShownInItsOwnMember)
{
    const CNrDataModelResponseBuilder b;
    // Raw values are in 1/32 dB. One step is 0.03125, which five decimals write exactly, so
    // different raw values always give different texts: -1936 becomes "-60.50000".
    const auto db = [](std::int64_t raw) { return QString::number(double(raw) / 32.0, 'f', 5); };
    for (const char* calType : {"Partial-On Path0", "Partial-On Path1"}) {
        quiltest::CDistinctValues distinct;
        // Starts zeroed, so isBothPath stays 0 and the result counts as a one-path one.
        MMRfTestResultRxGainInfoV7 r{};
        // The bounds are those of the 16-bit field, so the cast keeps the value and cannot make
        // two distinct values equal.
        r.advisedDlPower = std::int16_t(distinct.For(QString::fromUtf8("advisedDlPower"), -32768, 32767));
        // The order of onePath: both RF gains first, then both digital ones, main before diversity
        // each time.
        const char* const members[4] = {"MainRfGain", "DivRfGain", "MainDigtalGain", "DivDigtalGain"};
        for (int i = 0; i < 4; ++i)
            r.onePath[i] = std::int16_t(distinct.For(QString::fromUtf8("onePath[%1]").arg(i), -32768, 32767));
        QJsonObject model = RssiModel(calType);
        b.UpdateRssiGainCalculatorResultV7(model, r, true);
        // The path prefix is taken from the last character of calType, so the same loop checks
        // both directions: the chosen path is written and the other still shows "kept".
        const std::string path = QLatin1String(calType).endsWith(QLatin1Char('0')) ? "path0" : "path1";
        const std::string other = path == "path0" ? "path1" : "path0";
        EXPECT_EQ(Shown(model, 1, "adviseDlPower"), db(r.advisedDlPower)) << calType;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Shown(model, 1, (path + members[i]).c_str()), db(r.onePath[i])) << calType << " " << members[i];
            EXPECT_EQ(Shown(model, 1, (other + members[i]).c_str()), QString::fromUtf8("kept")) << calType << " " << members[i];
        }
    }
    quiltest::CDistinctValues distinct;
    MMRfTestResultRxGainInfoV7 r{};
    r.isBothPath = 1;
    r.advisedDlPower = std::int16_t(distinct.For(QString::fromUtf8("advisedDlPower"), -32768, 32767));
    // An index is a single byte, so its values are drawn from 0 to 255.
    for (int i = 0; i < 4; ++i)
        r.both.gainIdx[i] = std::uint8_t(distinct.For(QString::fromUtf8("gainIdx[%1]").arg(i), 0, 255));
    for (int i = 0; i < 8; ++i)
        r.both.gains[i] = std::int16_t(distinct.For(QString::fromUtf8("gains[%1]").arg(i), -32768, 32767));
    QJsonObject model = RssiModel("Simultaneously");
    b.UpdateRssiGainCalculatorResultV7(model, r, true);
    // The names stand in the order of the gains array. A path's gains are not adjacent: path 0 has
    // entries 0, 1, 4 and 5, path 1 has 2, 3, 6 and 7.
    const char* const gains[8] = {"path0MainRfGain",     "path0DivRfGain",     "path1MainRfGain",
                                  "path1DivRfGain",      "path0MainDigtalGain", "path0DivDigtalGain",
                                  "path1MainDigtalGain", "path1DivDigtalGain"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Shown(model, 1, gains[i]), db(r.both.gains[i])) << gains[i];
    const char* const indexes[4] = {"path0MainGainIdx", "path0DivGainIdx", "path1MainGainIdx", "path1DivGainIdx"};
    // An index is shown as a plain whole number, without the division by 32 the gains get.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Shown(model, 1, indexes[i]), QString::number(r.both.gainIdx[i])) << indexes[i];
    EXPECT_EQ(Shown(model, 1, "adviseDlPower"), db(r.advisedDlPower));
}

TEST(NrRssiResultTest, GainCalculatorTexts)
{
    const CNrDataModelResponseBuilder b;
    MMRfTestResultRxGainInfoV7 one{};
    // In 1/32 dB, -1936 is -60.5 and 1923 is 60.09375 (60 is 1920, the other 3 are 0.09375).
    one.advisedDlPower = -1936;
    one.onePath[0] = 1923;
    // Failing in one-path mode on path 1: "Error", zero path-1 gains, path 0 untouched.
    QJsonObject failed = RssiModel("Partial-On Path1");
    b.UpdateRssiGainCalculatorResultV7(failed, one, false);
    // The result still holds -1936 and 1923, but with the success flag false neither is shown. The
    // word is "Error" in one-path mode and "ERROR" for both paths, and the comparison minds the
    // case.
    EXPECT_EQ(Shown(failed, 1, "adviseDlPower"), QString::fromUtf8("Error"));
    EXPECT_EQ(Shown(failed, 1, "path1MainRfGain"), QString::fromUtf8("0.00000"));
    EXPECT_EQ(Shown(failed, 1, "path1DivDigtalGain"), QString::fromUtf8("0.00000"));
    EXPECT_EQ(Shown(failed, 1, "path0MainRfGain"), QString::fromUtf8("kept"));
    QJsonObject done = RssiModel("Partial-On Path0");
    b.UpdateRssiGainCalculatorResultV7(done, one, true);
    EXPECT_EQ(Shown(done, 1, "adviseDlPower"), QString::fromUtf8("-60.50000"));
    EXPECT_EQ(Shown(done, 1, "path0MainRfGain"), QString::fromUtf8("60.09375"));
    // Both paths: -320 is -10.00000, an index byte of 17 is 17; a failure "ERROR".
    MMRfTestResultRxGainInfoV7 both{};
    both.advisedDlPower = -320;
    both.isBothPath = 1;
    both.both.gainIdx[3] = 17;
    both.both.gains[2] = 64;   // path 1 main RF
    both.both.gains[5] = -32;  // path 0 diversity digital
    QJsonObject simultaneous = RssiModel("Simultaneously");
    b.UpdateRssiGainCalculatorResultV7(simultaneous, both, true);
    EXPECT_EQ(Shown(simultaneous, 1, "adviseDlPower"), QString::fromUtf8("-10.00000"));
    EXPECT_EQ(Shown(simultaneous, 1, "path1DivGainIdx"), QString::fromUtf8("17"));
    EXPECT_EQ(Shown(simultaneous, 1, "path1MainRfGain"), QString::fromUtf8("2.00000"));
    EXPECT_EQ(Shown(simultaneous, 1, "path0DivDigtalGain"), QString::fromUtf8("-1.00000"));
    // The model filled by the success above is used again on purpose. The failure has to replace
    // what is there: the index shown as 17 goes back to 0.
    b.UpdateRssiGainCalculatorResultV7(simultaneous, both, false);
    EXPECT_EQ(Shown(simultaneous, 1, "adviseDlPower"), QString::fromUtf8("ERROR"));
    EXPECT_EQ(Shown(simultaneous, 1, "path1DivGainIdx"), QString::fromUtf8("0"));
}

TEST(NrRssiResultTest, MeasurementTablesAndGainModes)
{
    const CNrDataModelResponseBuilder b;
    // Slots 1 to 3 are left zero and are shown as such, "0" for a frequency and "0.00000" for an
    // RSSI. In rssi the first index is the slot and the second is 0 for main, 1 for diversity.
    QUIL_NrRssiResult one{};
    one.dlFrequency[0] = 3500000;
    one.one.rssi[0][0] = -1936;
    one.one.rssi[0][1] = -2000;
    // The fifth slot is read as well.
    one.dlFrequency[4] = 3700000;
    one.one.rssi[4][0] = -1600;
    // Each receiver's text joins its mode and sub mode: main 2 and 0 give "G2+g0", diversity 1 and
    // 1 give "G1+g1".
    one.one.rxmGainMode = 2;
    one.one.rxdGainMode = 1;
    one.one.rxmSubMode = 0;
    one.one.rxdSubMode = 1;
    const QJsonObject used{{QString::fromUtf8("path0MainRfGain"), QString::fromUtf8("45.5")}};
    QJsonObject path0 = RssiModel("Partial-On Path0", used);
    b.UpdateRssiResultV7(path0, one, true);
    EXPECT_EQ(Shown(path0, 2, "dlFrequency"), QStringLiteral(R"(["3500000","0","0","0","3700000"])"));
    EXPECT_EQ(Shown(path0, 2, "rssiMain"), QStringLiteral(R"(["-60.50000","0.00000","0.00000","0.00000","-50.00000"])"));
    // The path not measured still gets the frequencies in its table, while its RSSI entries are
    // five empty texts.
    EXPECT_EQ(Shown(path0, 3, "dlFrequency"), QStringLiteral(R"(["3500000","0","0","0","3700000"])"));
    EXPECT_EQ(Shown(path0, 3, "rssiMain"), QStringLiteral(R"(["","","","",""])"));
    EXPECT_EQ(Shown(path0, 1, "gainModeP0"), QString::fromUtf8("(G2+g0, G1+g1)"));
    // Empty, not "kept": the builder clears the gain mode of the path that was not measured.
    EXPECT_EQ(Shown(path0, 1, "gainModeP1"), QString());
    // The gains the measurement used are shown again.
    EXPECT_EQ(Shown(path0, 1, "path0MainRfGain"), QString::fromUtf8("45.5"));
    // Neither "Sim" nor "Path0": path 1.
    QJsonObject other = RssiModel("whatever");
    b.UpdateRssiResultV7(other, one, true);
    // The same answer now fills path 1's table: -2000 / 32 is -62.5. The fifth diversity entry is
    // zero because only the main value of that slot was set.
    EXPECT_EQ(Shown(other, 3, "rssiDiv"), QStringLiteral(R"(["-62.50000","0.00000","0.00000","0.00000","0.00000"])"));
    EXPECT_EQ(Shown(other, 1, "gainModeP0"), QString());
    // Both paths failing: every entry and both gain-mode texts "ERROR".
    QJsonObject failed = RssiModel("Simultaneously");
    // A zeroed answer with the failure flag gives "ERROR" and not zeros, so a failed measurement
    // cannot be taken for a reading of 0 dB.
    b.UpdateRssiResultV7(failed, QUIL_NrRssiResult{}, false);
    EXPECT_EQ(Shown(failed, 2, "dlFrequency"), QStringLiteral(R"(["ERROR","ERROR","ERROR","ERROR","ERROR"])"));
    EXPECT_EQ(Shown(failed, 3, "rssiDiv"), QStringLiteral(R"(["ERROR","ERROR","ERROR","ERROR","ERROR"])"));
    EXPECT_EQ(Shown(failed, 1, "gainModeP0"), QString::fromUtf8("ERROR"));
    EXPECT_EQ(Shown(failed, 1, "gainModeP1"), QString::fromUtf8("ERROR"));
}

// The answer as the handset lays it out: five frequencies from byte 8, the RSSI from byte 28
// (four bytes a slot for one path, eight for both), then the gain-mode bytes.
TEST(NrRssiResultTest, TheAnswerIsReadByItsByteLayout)
{
    // One case sets a few bytes of a zeroed answer and names the one member, in response group
    // 0-based path + 2 for the tables, that must show them.
    struct SCase {
        const char* calType;
        std::vector<std::pair<int, std::int16_t>> words;  // little-endian 16-bit words by offset
        std::vector<std::pair<int, std::uint8_t>> bytes;
        int group;
        const char* member;
        const char* shown;
    };
    // The fifth slot is used because a wrong slot size moves it furthest. Its frequency is at 8 +
    // 4 * 4 = 24, where 0x0038 above 0x7520 makes 3700000. Its RSSI starts at 28 + 4 * 8 = 60 for
    // both paths and at 28 + 4 * 4 = 44 for one. Neighbouring words get different values, so
    // reading the wrong one shows: -64 at 62 must come out as -2.00000.
    const SCase cases[] = {
        {"Simultaneously", {{26, 0x0038}, {24, 0x7520}}, {}, 2, "dlFrequency", R"(["0","0","0","0","3700000"])"},
        {"Simultaneously", {{60, -32}, {62, -64}, {64, -96}, {66, -128}}, {}, 2, "rssiDiv", R"(["0.00000","0.00000","0.00000","0.00000","-2.00000"])"},
        {"Simultaneously", {{64, -96}}, {}, 3, "rssiMain", R"(["0.00000","0.00000","0.00000","0.00000","-3.00000"])"},
        {"Simultaneously", {}, {{68, 2}, {69, 1}, {72, 3}, {73, 4}}, 1, "gainModeP1", "(G2+g3, G1+g4)"},
        {"Partial-On Path0", {{44, -160}, {46, -192}}, {}, 2, "rssiDiv", R"(["0.00000","0.00000","0.00000","0.00000","-6.00000"])"},
        {"Partial-On Path1", {{44, -160}}, {}, 3, "rssiMain", R"(["0.00000","0.00000","0.00000","0.00000","-5.00000"])"},
        {"Partial-On Path0", {}, {{48, 2}, {49, 1}, {50, 0}, {51, 1}}, 1, "gainModeP0", "(G2+g0, G1+g1)"},
    };
    const CNrDataModelResponseBuilder b;
    for (const SCase& c : cases) {
        std::uint8_t bytes[76] = {};
        for (const auto& w : c.words) {
            // Low byte first. The cast to unsigned comes before the shift, so a negative value
            // splits into its plain bit pattern: -32 is 0xFFE0, stored as E0 then FF.
            bytes[w.first] = std::uint8_t(std::uint16_t(w.second) & 0xFF);
            bytes[w.first + 1] = std::uint8_t(std::uint16_t(w.second) >> 8);
        }
        for (const auto& v : c.bytes)
            bytes[v.first] = v.second;
        QUIL_NrRssiResult answer;
        // 76 bytes are the 68 up to the end of the two-path RSSI plus eight gain-mode bytes. The
        // copy below needs both sizes equal; a field added to the struct stops the build here.
        static_assert(sizeof answer == sizeof bytes, "the answer's size");
        std::memcpy(&answer, bytes, sizeof bytes);
        QJsonObject model = RssiModel(c.calType);
        b.UpdateRssiResultV7(model, answer, true);
        EXPECT_EQ(Shown(model, c.group, c.member), QLatin1String(c.shown)) << c.calType << " " << c.member;
    }
}

// These tests need a connected handset, unlike the ones above, which call the builder directly.
class NrRssiTest : public CConnectedTest {};

TEST_F(NrRssiTest, TheHandsetMeasuresAndProposesGains)
{
    ResetCapabilityCaches();
    // The added section sets the level the simulated handset reports. The leading line break keeps
    // its header on a line of its own even if the profile does not end with one.
    ConnectWith(CTestFolders::ReadFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/nr-v7.ini")).toStdString() +
                "\n[NrRfTest]\nRssiDbm = -70\n");
    CNrBenchCore* core = CNrBenchCore::GetInstance();
    core->TriggerResetAction();
    QJsonObject model = RssiModel("Simultaneously");
    // The value given is the group's whole memberValue, so calType is repeated along with the
    // band, route and power mode. numFreq has to agree with the five frequencies added below.
    ModifyJsonValueByPath(model, QString::fromUtf8("cmdIf.request.group1.memberValue"),
                          QJsonObject{{QString::fromUtf8("calType"), QString::fromUtf8("Simultaneously")},
                                      {QString::fromUtf8("band"), QString::fromUtf8("n78")},
                                      {QString::fromUtf8("rxRoute"), QString::fromUtf8("520")},
                                      {QString::fromUtf8("numFreq"), QString::fromUtf8("5")},
                                      {QString::fromUtf8("powerMode"), QString::fromUtf8("HPM")}});
    // The request has no group 2 yet. As the JSON objects are copies, request goes back into cmdIf
    // and cmdIf into the model; leaving out either step would send no frequencies.
    QJsonObject request = model.value(QString::fromUtf8("cmdIf")).toObject().value(QString::fromUtf8("request")).toObject();
    request.insert(QString::fromUtf8("group2"),
                   QJsonObject{{QString::fromUtf8("memberValue"),
                                QJsonObject{{QString::fromUtf8("dlFrequency"),
                                             QJsonArray{"3500000", "3600000", "3610000", "3620000", "3700000"}}}}});
    QJsonObject cmdIf = model.value(QString::fromUtf8("cmdIf")).toObject();
    cmdIf.insert(QString::fromUtf8("request"), request);
    model.insert(QString::fromUtf8("cmdIf"), cmdIf);
    const auto r = core->RunTest(QString::fromUtf8("RSSI"), ToCompactModelText(model));
    // Stops here on a failure, with the core's message, since the model parsed next would have
    // nothing to compare.
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    QJsonObject shown = QJsonDocument::fromJson(QByteArray::fromStdString(r.model)).object();
    // Five frequencies asked, five answered.
    EXPECT_EQ(Shown(shown, 2, "dlFrequency"), QStringLiteral(R"(["3500000","3600000","3610000","3620000","3700000"])"));
    EXPECT_EQ(Shown(shown, 3, "rssiMain"),
              QStringLiteral(R"(["-70.00000","-70.00000","-70.00000","-70.00000","-70.00000"])"));
    // The diversity receiver reads 1.875 dB below the -70 of the main one, which is 60 steps of
    // 1/32 dB.
    EXPECT_EQ(Shown(shown, 3, "rssiDiv"),
              QStringLiteral(R"(["-71.87500","-71.87500","-71.87500","-71.87500","-71.87500"])"));

    // The gain calculator gets the original request, not the measurement's answer, so its result
    // does not rest on the values shown above.
    const auto gains = core->RunRssiGainCalculator(ToCompactModelText(model));
    ASSERT_EQ(gains.code, 0) << gains.message.toStdString();
    shown = QJsonDocument::fromJson(QByteArray::fromStdString(gains.model)).object();
    // The advised power is the -70 set in the profile, and the main RF gain has the same size with
    // the opposite sign.
    EXPECT_EQ(Shown(shown, 1, "adviseDlPower"), QString::fromUtf8("-70.00000"));
    EXPECT_EQ(Shown(shown, 1, "path1MainRfGain"), QString::fromUtf8("70.00000"));
    EXPECT_EQ(Shown(shown, 1, "path0MainGainIdx"), QString::fromUtf8("16"));
}

}  // namespace nr_rssi_result_test
