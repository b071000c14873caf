// The C2K builders without a target: the request records from page models, the result texts,
// the device records of the test sequences, the TX sweep's powers, the frame error rate and the
// AFC page's calculator, each with the worked examples of the C2K pages.
#include <cmath>
#include <cstring>

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/C2kTestRecords.h"
#include "Controller/CC2kAfcCalculator.h"
#include "Controller/CC2kCoreCmdBuilder.h"
#include "Controller/CC2kDataModelResponseBuilder.h"
#include "Controller/CC2kTestItems.h"
#include "framework/model/JsonModelPath.h"

namespace {

// Malformed text gives a null document and so an empty object, not an error. A typo in one of the
// models below therefore shows up as missing members in the expectations, far from its cause.
QJsonObject BuildParse(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Reads one dotted path out of a builder's returned JSON text. QJsonValue::toString gives an empty
// string for a value that is absent or not a string, so comparing with a non-empty text also
// proves that the builder wrote a string and not a JSON number.
QString BuildText(const std::string& model, const char* path)
{
    return GetJsonValueByPathConst(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object(), QLatin1String(path))
        .toString();
}

// A request group 1 of list members (rfMode, rxPath) and the given values.
QJsonObject BuildRxRequest(const char* values)
{
    // The values argument must be a complete JSON object: it is placed right after "memberValue":
    // and the four closing braces end group1, request, cmdIf and the root. The concatenated array
    // lives until the return expression is done, long enough for BuildParse to copy it.
    return BuildParse(QByteArray(R"({"cmdIf":{"request":{"group1":{"groupType":1,"memberProperty":{
        "rfMode":{"trait":{"dataType":"list","value":["1xRTT","EVDO"]}},
        "rxPath":{"trait":{"dataType":"list","value":["Main","Diversity","Main and Diversity","Second"]}},
        "agcFsm":{"trait":{"dataType":"list","value":["Off","On"]}},
        "digDcBit":{"trait":{"dataType":"list","value":["0","1"]}},
        "digGainBit":{"trait":{"dataType":"list","value":["0","1"]}},
        "rfDcBit":{"trait":{"dataType":"list","value":["0","1"]}},
        "rfGainBit":{"trait":{"dataType":"list","value":["0","1"]}}},
        "memberValue":)") + values + "}}}}");
}

// Each list member is sent as the position of its text in the trait's list, and -1 stands for a
// text that is missing or not listed. In an unsigned byte that -1 becomes 255, which is why an
// absent agcFsm is expected as 255 while rxPath and rfMode stay -1.
TEST(C2kBuildersTest, RxRequestsReadListsAsPositionsAndGainsIn32ndsOfADb)
{
    struct SCase {
        const char* values;
        int rxPath;
        int rfMode;
        std::uint8_t agcFsm;
        std::uint8_t fixBits;
        std::int32_t digitalGain;
    };
    // Row one sets digGainBit alone, which gives 4, and the gain 1.5 * 32 = 48. In row two "Both"
    // is not in the rxPath list, so -1; the four absent bits all come out set, 15; and -0.04 * 32
    // = -1.28 becomes -1, not -2. Row three shows that a gain which is no number counts as 0.
    const SCase cases[] = {
        {R"({"rfMode":"EVDO","rxPath":"Diversity","agcFsm":"On","digDcBit":"0","digGainBit":"1","rfDcBit":"0","rfGainBit":"0","digitalGain":"1.5"})",
         1, 1, 1, 4, 48},
        {R"({"rfMode":"1xRTT","rxPath":"Both","digitalGain":"-0.04"})", -1, 0, 255, 15, -1},
        {R"({"digitalGain":"abc"})", -1, -1, 255, 15, 0},
    };
    for (const SCase& c : cases) {
        const C2kTestCmdRx cmd = CC2kCoreCmdBuilder().GetRxTestCmd(BuildRxRequest(c.values));
        EXPECT_EQ(cmd.rxPath, c.rxPath) << c.values;
        EXPECT_EQ(cmd.rfMode, c.rfMode) << c.values;
        EXPECT_EQ(cmd.agcFsm, c.agcFsm) << c.values;
        EXPECT_EQ(cmd.fixBits, c.fixBits) << c.values;
        EXPECT_EQ(cmd.digitalGain, c.digitalGain) << c.values;
    }
}

// The radioConfig list depends on rfMode, so its position can be found only after the mode's text
// has picked the right half of valuePair.
TEST(C2kBuildersTest, TxRequestsFollowTheRfModesLists)
{
    // RC3 stands in both lists on purpose: it is position 2 under EVDO but position 0 under 1xRTT,
    // so looking in the wrong list would give 0. The members left out of this model test what
    // absent values turn into.
    const char* model = R"({"cmdIf":{"request":{"group1":{"groupType":1,"memberProperty":{
        "rfMode":{"publishValueList":["request.group1.memberProperty.radioConfig"],"trait":{"dataType":"list","value":["1xRTT","EVDO"]}},
        "radioConfig":{"subscribeValue":"request.group1.memberProperty.rfMode",
                       "trait":{"dataType":"list","valuePair":{"EVDO":["RC1","RC2","RC3"],"1xRTT":["RC3","RC4"]}}}},
        "memberValue":{"band":"15","rfMode":"EVDO","radioConfig":"RC3"}},
        "group2":{"groupType":1,"memberProperty":{},"memberValue":{"pdLoopEnable":"True","step":"3","stepHoldTime":"20"}}}}})";
    const C2kTestCmdTx cmd = CC2kCoreCmdBuilder().GetTxTestCmd(BuildParse(model));
    EXPECT_EQ(cmd.band, 15);
    EXPECT_EQ(cmd.rfMode, 1);
    EXPECT_EQ(cmd.radioConfig, 2);
    EXPECT_EQ(cmd.pdLoopEnable, 0);  // only "true"
    // An absent member reads -1 here too, and the width of the field decides what is seen: 65535
    // in 16 bits, and 255 in 8 bits for channelType below.
    EXPECT_EQ(cmd.txPreamble, 65535);
    EXPECT_EQ(cmd.channelType, 255);
    EXPECT_EQ(cmd.step, 3.0);
    EXPECT_EQ(cmd.stepHoldTime, 20);
}

TEST(C2kBuildersTest, TheAfcRequestTakesDac1OnlyForTheExactAfc1)
{
    // The comparison is case-sensitive and AFC2 is the fallback, so "afc1" and the empty text both
    // take afcdac2, 4500.
    const char* const selects[] = {"AFC1", "AFC2", "afc1", ""};
    const int dacs[] = {3800, 4500, 4500, 4500};
    for (int i = 0; i < 4; ++i) {
        // The capId sits in the response group while the DACs and the band sit in the request
        // group, so the builder has to read both halves of the page to fill one command.
        const QByteArray model = QByteArray(R"({"cmdIf":{"request":{"group1":{"memberValue":{"afcSelect":")") + selects[i] +
                                 R"(","afcdac1":"3800","afcdac2":"4500","band":"1"}}},
            "response":{"group1":{"memberValue":{"capId":"12"}}}}})";
        const C2kTestCmdAfc cmd = CC2kCoreCmdBuilder().GetAfcTestCmd(BuildParse(model.constData()));
        EXPECT_EQ(cmd.afcDac, dacs[i]) << selects[i];
        EXPECT_EQ(cmd.capId, 12);
    }
}

TEST(C2kBuildersTest, RegisterRecordsPackTheirFields)
{
    // The register values are decimal texts: 4660 is 0x1234 and 305419896 is 0x12345678. Group 2
    // has no rfic member of its own, so the MIPI record must take it from group 1, whereas the BPI
    // record takes its rfMode from group 4.
    const char* model = R"({"cmdIf":{"request":{
        "group1":{"groupType":1,"memberProperty":{"rfic":{"trait":{"dataType":"list","value":["RFIC 0","RFIC 1"]}},
                                                  "bsiPath":{"trait":{"dataType":"list","value":["TX","RX"]}}},
                  "memberValue":{"rfic":"RFIC 1","bsiPath":"RX","bsiId":"7","bsiAddr":"4660"}},
        "group2":{"groupType":1,"memberProperty":{"mipiPort":{"trait":{"dataType":"list","value":["MIPI 0","MIPI 1","MIPI 2"]}}},
                  "memberValue":{"mipiPort":"MIPI 2","mipiUsid":"15","mipiAddr":"28"}},
        "group4":{"groupType":1,"memberProperty":{"rfMode":{"trait":{"dataType":"list","value":["1xRTT","EVDO"]}}},
                  "memberValue":{"rfMode":"EVDO"}}},
        "response":{"group1":{"memberValue":{"bsiData":"305419896"}},"group2":{"memberValue":{"mipiData":"255"}},
                    "group4":{"memberValue":{"bpiData":"-1"}}}}})";
    const CC2kCoreCmdBuilder builder;
    const C2kTestCmdBsiWrite bsi = builder.GetBsiWriteCmd(BuildParse(model));
    std::uint16_t both = 0;
    // Looks at the two bytes from offset 2 as they lie in the record, copied with memcpy because
    // reading them through a cast pointer would break the aliasing rules. "RFIC 1" and "RX" are
    // both position 1, and 0x0101 reads the same in either byte order, so the check does not
    // depend on the host.
    std::memcpy(&both, reinterpret_cast<const char*>(&bsi) + 2, 2);
    EXPECT_EQ(both, 0x0101);
    EXPECT_EQ(bsi.bsiId, 7);
    EXPECT_EQ(bsi.bsiAddr, 4660);
    EXPECT_EQ(bsi.bsiData, 305419896);
    const C2kTestCmdMipiWrite mipi = builder.GetMipiWriteCmd(BuildParse(model));
    EXPECT_EQ(mipi.mipiPort, 2);
    EXPECT_EQ(mipi.rfic, 1);
    EXPECT_EQ(mipi.mipiUsid, 15);
    EXPECT_EQ(mipi.mipiData, 255);
    const C2kTestCmdBpiWrite bpi = builder.GetBpiWriteCmd(BuildParse(model));
    EXPECT_EQ(bpi.rfMode, 1);
    // The text "-1" has to survive as a signed number here; it is a real register value, not the
    // mark of a missing member.
    EXPECT_EQ(bpi.bpiData, -1);
    // A missing RF IC reads -1: 255 in both bytes whatever the path.
    const C2kTestCmdBsiRead missing = builder.GetBsiReadCmd(BuildParse(R"({"cmdIf":{}})"));
    EXPECT_EQ(missing.rfic, 255);
    EXPECT_EQ(missing.bsiPath, 255);
}

TEST(C2kBuildersTest, TheFhcConfigurationReadsItsTablesElementByElement)
{
    // The tables are shorter than the record's arrays on purpose: two power modes, three LNA
    // modes, two RX powers, three TX frequencies and one RX frequency. This shows what the builder
    // puts in the elements that the page does not supply.
    const char* model = R"({"calDataIf":{"config":{
        "group1":{"groupType":1,"memberProperty":{"rfMode":{"trait":{"dataType":"list","value":["1xRTT","EVDO"]}}},
                  "memberValue":{"band":"1","rfMode":"1xRTT","stepLength":"30","retuneLength":"2","rxDelay":"100","rxPowerStep":"7"}},
        "group2":{"memberValue":{"powerMode":["HPM","LPM"],"lnaMode":["0","1","2"],"rxPower":["-45.5","-53"]}}},
        "data":{"group1":{"memberValue":{"paControlLevel":"3"}},
                "group3":{"memberValue":{"pRf0":"-12.7"}},
                "group4":{"memberValue":{"paGain0":"27.25"}},
                "group8":{"memberValue":{"txFreq":["100","200","300"],"rxFreq":["1"]}},
                "group12":{"memberValue":{"couplerLoss7":"19.5"}}}}})";
    C2kTestFhcConfig config;
    // A non-zero fill tells written bytes from untouched ones. A later 0 in txFreq[3] or
    // rxPower[2] proves that the builder cleared the element, and a remaining 0xAB proves that it
    // left the byte alone. With a zeroed record both cases would look the same.
    std::memset(&config, 0xAB, sizeof config);
    CC2kCoreCmdBuilder().GetFhcConfigCmd(BuildParse(model), &config);
    EXPECT_EQ(config.band, 1);
    EXPECT_EQ(config.rfMode, 0);
    EXPECT_EQ(config.stepLength, 30);
    EXPECT_EQ(config.paControlLevel, 3);
    // The RF power is cut towards zero, -12.7 to -12, and not rounded to -13. The PA gain and the
    // coupler loss keep their fractions.
    EXPECT_EQ(config.paLevel[0].pRf, -12);
    EXPECT_EQ(config.paLevel[0].paGain, 27.25);
    EXPECT_EQ(config.couplerLoss[7], 19.5);
    EXPECT_EQ(config.txFreq[2], 300);
    EXPECT_EQ(config.txFreq[3], 0);
    EXPECT_EQ(config.rxFreq[0], 1);
    EXPECT_EQ(config.rxPowerStep, 7);
    // Only "HPM" gives 0. "LPM" gives 1, and so do the six elements missing from the page, so a
    // short powerMode list leaves the remaining elements in low power mode.
    const std::uint8_t lowPower[8] = {0, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(std::memcmp(config.lowPowerMode, lowPower, 8), 0);
    EXPECT_EQ(config.lnaMode[2], 2);
    EXPECT_EQ(config.rxPower[0], -45.5);
    EXPECT_EQ(config.rxPower[2], 0.0);
    EXPECT_EQ(config.reserved364[0], 0xAB);  // not written
}

TEST(C2kBuildersTest, TheAfcSlopeIsStoredAsItsRoundedInverse)
{
    // The stored word is 4096 / slope rounded to the nearest integer: 4096 / 2 = 2048, 4096 / -3 =
    // -1365.33 gives -1365, and 4096 / 2.5 = 1638.4 gives 1638.
    struct SCase {
        const char* slope;
        std::int16_t inverse;
    };
    // A slope too steep for any word but 0 (which is no slope) takes the steepest of its sign.
    const SCase cases[] = {{"2", 2048},          {"-3", -1365},          {"2.5", 1638},        {"0", 0},
                           {"abc", 0},           {"0.01", 32767},        {"-2147483648", -1},  {"2147483647", 1},
                           {"-8192", -1},        {"8193", 1},            {"-0.01", -32768}};
    for (const SCase& c : cases)
        EXPECT_EQ(CC2kCoreCmdBuilder::SlopeToInverse(QLatin1String(c.slope)), c.inverse) << c.slope;
}

// The FHC results fill the RSSI and PD tables with each measured value whole (cells of five
// decimals): six significant digits made -1000.03125 "-1000.03" and 23.15625 "23.1563".
TEST(C2kBuildersTest, TheFhcResultsShowEachMeasuredValueWhole)
{
    QJsonObject data;
    // Group 10 holds rssi0 to rssi7 and group 11 holds pd0 to pd7, each starting with an empty
    // array that the builder must replace with its 16 cells.
    for (int g : {10, 11}) {
        QJsonObject properties;
        for (int s = 0; s < 8; ++s)
            properties.insert(QString::fromUtf8(g == 10 ? "rssi%1" : "pd%1").arg(s),
                              QJsonObject{{"trait", QJsonObject{{"defaultValue", QJsonArray{}}}}});
        data.insert(QString::fromUtf8("group%1").arg(g), QJsonObject{{"memberProperty", properties}});
    }
    const QJsonObject model{{"calDataIf", QJsonObject{{"data", data}}}};
    C2kTestFhcResult result{};
    // All five values are multiples of 1/32, and 1/32 = 0.03125 needs exactly five decimals, so
    // the expected texts are exact and not rounded.
    const double values[] = {-1000.03125, 23.15625, -48.28125, 99.96875, 0.5};
    for (int c = 0; c < 16; ++c) {
        for (int s = 0; s < 8; ++s) {
            // The two index formulas give the tables different contents: the first cell is
            // -1000.03125 in rssi but 23.15625 in pd. Filling one group from the other table would
            // therefore be noticed.
            result.rssi[c][s] = values[(c + s) % 5];
            result.pd[c][s] = values[(c + 2 * s + 1) % 5];
        }
    }
    const std::string shown = CC2kDataModelResponseBuilder().GetFhcResultDataModel(model, result);
    const QJsonObject parsed = QJsonDocument::fromJson(QByteArray::fromStdString(shown)).object();
    for (int s = 0; s < 8; ++s) {
        // The page's layout is turned against the record's: the member number is the record's
        // second index and the cell number its first, so cell 5 of rssi3 comes from
        // result.rssi[5][3].
        const QJsonArray rssi = GetJsonValueByPathConst(
            parsed, QString::fromUtf8("calDataIf.data.group10.memberProperty.rssi%1.trait.defaultValue").arg(s)).toArray();
        const QJsonArray pd = GetJsonValueByPathConst(
            parsed, QString::fromUtf8("calDataIf.data.group11.memberProperty.pd%1.trait.defaultValue").arg(s)).toArray();
        ASSERT_EQ(rssi.size(), 16);
        ASSERT_EQ(pd.size(), 16);
        for (int c = 0; c < 16; ++c) {
            EXPECT_EQ(rssi.at(c).toString(), QString::number(result.rssi[c][s], 'f', 5)) << "rssi" << s << " " << c;
            EXPECT_EQ(pd.at(c).toString(), QString::number(result.pd[c][s], 'f', 5)) << "pd" << s << " " << c;
        }
    }
}

// The initial DAC word goes out to the page and comes back unchanged, a word above 32767 (the
// calculator's negative DACs) as the signed value the page's limits hold.
TEST(C2kBuildersTest, TheInitialDacReadsBackAsItWasStored)
{
    const char* afcModel = R"({"cmdIf":{"response":{"group1":{"memberProperty":{
        "initAfcdac":{"trait":{"defaultValue":""}},"slope":{"trait":{"defaultValue":""}},"capId":{"trait":{"defaultValue":""}}}}}}})";
    struct SCase {
        std::uint16_t word;
        const char* shown;
    };
    // The words sit on both sides of the sign change: 32767 is still shown as it is, 32768 becomes
    // -32768, 65535 becomes -1, and 40000 becomes 40000 - 65536 = -25536.
    for (const SCase& c : {SCase{40000, "-25536"}, SCase{4100, "4100"}, SCase{0, "0"}, SCase{32767, "32767"},
                           SCase{32768, "-32768"}, SCase{65535, "-1"}}) {
        SCOPED_TRACE(c.word);
        const CC2kDataModelResponseBuilder builder;
        const std::string v3 = builder.GetAfcDataModelV3(BuildParse(afcModel), QUIL_C2K_AfcV1{c.word, 2048, 7, {0, 0}});
        const std::string v0 = builder.GetAfcDataModelV0(BuildParse(afcModel), QUIL_C2K_AfcBlock{c.word, 2048, 7});
        // Both record versions must show the same text, and each shown text is then read back by
        // both request builders, so the versions cannot drift apart in how they treat the sign.
        for (const std::string& model : {v3, v0}) {
            const QString shown = BuildText(model, "cmdIf.response.group1.memberProperty.initAfcdac.trait.defaultValue");
            EXPECT_EQ(shown, QLatin1String(c.shown));
            // Plays the page's part: the text shown as defaultValue comes back as memberValue,
            // which is where the request builders look for it.
            const QByteArray page = QByteArray(R"({"cmdIf":{"response":{"group1":{"memberValue":{"initAfcdac":")") +
                                    shown.toLatin1() + R"(","slope":"2","capId":"7"}}}}})";
            EXPECT_EQ(CC2kCoreCmdBuilder().GetAfcCalDataCmdV3(BuildParse(page.constData())).initDacValue, c.word);
            EXPECT_EQ(CC2kCoreCmdBuilder().GetAfcCalDataCmd(BuildParse(page.constData())).initDacValue, c.word);
        }
    }
}

TEST(C2kBuildersTest, ResultTextsKeepTheirForms)
{
    const CC2kDataModelResponseBuilder builder;
    const char* afcModel = R"({"cmdIf":{"response":{"group1":{"memberProperty":{
        "initAfcdac":{"trait":{"defaultValue":""}},"slope":{"trait":{"defaultValue":""}},"capId":{"trait":{"defaultValue":""}}}}}}})";
    struct SSlope {
        std::int16_t inverse;
        const char* text;
    };
    // The shown slope is 4096 divided by the stored word, with eight decimals: 4096 / -2048 =
    // -2.00000000. A stored 0 is not caught beforehand but shows as "inf". The capId has its top
    // bit set to prove that it is printed unsigned and not as -2147483648.
    for (const SSlope& s : {SSlope{4096, "1.00000000"}, SSlope{-2048, "-2.00000000"}, SSlope{0, "inf"}}) {
        const std::string model = builder.GetAfcDataModelV0(BuildParse(afcModel), QUIL_C2K_AfcBlock{4100, s.inverse, 0x80000000u});
        EXPECT_EQ(BuildText(model, "cmdIf.response.group1.memberProperty.slope.trait.defaultValue").toStdString(), s.text);
        EXPECT_EQ(BuildText(model, "cmdIf.response.group1.memberProperty.capId.trait.defaultValue"), QString::fromUtf8("2147483648"));
    }
    // The largest 16-bit capId must likewise show as 65535 and not as -1.
    const std::string v3 = builder.GetAfcDataModelV3(BuildParse(afcModel), QUIL_C2K_AfcV1{1, 4096, 65535, {0, 0}});
    EXPECT_EQ(BuildText(v3, "cmdIf.response.group1.memberProperty.capId.trait.defaultValue"), QString::fromUtf8("65535"));

    const char* ferModel = R"({"cmdIf":{"response":{"group1":{"memberProperty":{
        "totalFrames":{"trait":{"defaultValue":""}},"badFrames":{"trait":{"defaultValue":""}},"fer":{"trait":{"defaultValue":""}}}}}}})";
    // The rate is a percentage: 13 bad frames of 1000 give 1.3, shown with five decimals. The
    // frame counts are shown as plain integers.
    const C2kNsftFerResult fer{1000, 13, CC2kTestItems::FrameErrorRate(13, 1000)};
    const std::string ferText = builder.GetNsftFerDataModel(BuildParse(ferModel), fer);
    EXPECT_EQ(BuildText(ferText, "cmdIf.response.group1.memberProperty.fer.trait.defaultValue"), QString::fromUtf8("1.30000"));
    EXPECT_EQ(BuildText(ferText, "cmdIf.response.group1.memberProperty.totalFrames.trait.defaultValue"), QString::fromUtf8("1000"));

    const char* rssiModel = R"({"cmdIf":{"response":{"group1":{"memberProperty":{
        "mainRssi":{"trait":{"defaultValue":""}},"divRssi":{"trait":{"defaultValue":""}},"secondRssi":{"trait":{"defaultValue":""}}}}}}})";
    // This builder takes finished texts, so the caller picks the number format and writes "NA"
    // where a path has no reading.
    const QString rssi[3] = {QString::number(-85.5, 'f', 5), QString::fromUtf8("NA"), QString::fromUtf8("NA")};
    const std::string rssiText = builder.GetRssiDataModel(BuildParse(rssiModel), rssi);
    EXPECT_EQ(BuildText(rssiText, "cmdIf.response.group1.memberProperty.mainRssi.trait.defaultValue"), QString::fromUtf8("-85.50000"));
    // A member the model lacks gives the failure text.
    EXPECT_EQ(builder.GetRssiDataModel(BuildParse(afcModel), rssi), R"({"cmdIf":""})");
}

TEST(C2kBuildersTest, GainReportsShowRawValuesAndDb)
{
    // One model carries the members of both the RX and the TX report, so the same object serves
    // both calls below.
    QJsonObject members;
    for (const char* m : {"rfMode", "pathBitmap", "pgaIndex", "lnaIndex", "eLnaIndex", "mLnaIndex", "digitalGain", "rfGain",
                          "pathLoss", "wideBandPower", "inBandPower", "rssi", "dcEstI", "dcEstQ", "opMode", "paIndex",
                          "powerDetectorIndex", "pgaMode", "desiredTxGain", "targetGain", "paGain", "pgaGain", "pdGain",
                          "couplerLossGain", "backOffGain", "compensation", "powerDetectorValue"})
        members.insert(QLatin1String(m), QJsonObject{{"trait", QJsonObject{{"defaultValue", ""}}}});
    const QJsonObject model{{"cmdIf", QJsonObject{{"response", QJsonObject{{"group2", QJsonObject{{"memberProperty", members}}}}}}}};
    C2kTestResultRxGain rx{};
    // The report numbers its modes differently from the request: EVDO is 2 here but list position
    // 1 in a request, so the two must not be mixed up.
    rx.rfMode = 2;
    rx.pathBitmap = 10;
    // The raw value counts 32nds of a dB and is shown with the converted one beside it: -2400 / 32
    // = -75.
    rx.rssi = -2400;
    const std::string rxText = CC2kDataModelResponseBuilder().GetRxGainDataModel(model, &rx);
    EXPECT_EQ(BuildText(rxText, "cmdIf.response.group2.memberProperty.rfMode.trait.defaultValue"), QString::fromUtf8("2: EVDO"));
    EXPECT_EQ(BuildText(rxText, "cmdIf.response.group2.memberProperty.pathBitmap.trait.defaultValue"), QString::fromUtf8("0xA"));
    EXPECT_EQ(BuildText(rxText, "cmdIf.response.group2.memberProperty.rssi.trait.defaultValue"),
              QString::fromUtf8("-2400 (-75.000000)"));
    C2kTestResultTxGain tx{};
    // A raw code without a name is still shown, with "Unknown" after it, so the number is not
    // lost. The rfMode checked further down is the 0 left by the zero initialisation.
    tx.opMode = 3;
    const std::string txText = CC2kDataModelResponseBuilder().GetTxGainDataModel(model, &tx);
    EXPECT_EQ(BuildText(txText, "cmdIf.response.group2.memberProperty.opMode.trait.defaultValue"), QString::fromUtf8("3: Unknown"));
    EXPECT_EQ(BuildText(txText, "cmdIf.response.group2.memberProperty.rfMode.trait.defaultValue"), QString::fromUtf8("0: 1xRTT"));
}

TEST(C2kBuildersTest, SweepsStepTowardsTheirStopPower)
{
    struct SCase {
        double start, stop, step;
        QList<double> powers;
    };
    // The step is a size without a sign; start and stop decide the direction. The stop power is
    // never passed and is reached only if the steps land on it: from 10 down by 3 the sweep ends
    // at 1, since -2 would lie beyond 0. Equal ends give one power, and a zero or negative step
    // gives an empty list, not an endless sweep.
    const SCase cases[] = {
        {10, 0, 3, {10, 7, 4, 1}}, {0, 10, 3, {0, 3, 6, 9}}, {5, 5, 1, {5}}, {0, 10, 0, {}}, {0, 10, -1, {}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CC2kTestItems::SweepPowers(c.start, c.stop, c.step), c.powers) << c.start << " " << c.stop << " " << c.step;
}

TEST(C2kBuildersTest, TheFrameErrorRateOfNoFramesIs100)
{
    // Without frames the division would be 0 / 0, so the rate is set to 100: a receiver that got
    // nothing counts as failed, not as free of errors. Otherwise 5 / 200 * 100 = 2.5.
    EXPECT_EQ(CC2kTestItems::FrameErrorRate(0, 0), 100.0);
    EXPECT_EQ(CC2kTestItems::FrameErrorRate(5, 200), 2.5);
}

TEST(C2kBuildersTest, TxRecordsCarryTheSignalTypeOfTheRequest)
{
    struct SCase {
        std::uint8_t sigType, rfMode, channelType;
        std::uint8_t signalType;
        bool modulationFields;
    };
    // Request types 0 and 1 pass through unchanged. Type 2 splits up: 1xRTT gives 2, and EVDO
    // gives 3 or 4 by its channelType. Only the 1xRTT case carries radioConfig and txPreamble.
    const SCase cases[] = {{0, 1, 0, 0, false}, {1, 0, 0, 1, false}, {2, 1, 0, 3, false}, {2, 1, 1, 4, false},
                           {2, 0, 0, 2, true}};
    for (const SCase& c : cases) {
        C2kTestCmdTx cmd{};
        cmd.sigType = c.sigType;
        cmd.rfMode = c.rfMode;
        cmd.channelType = c.channelType;
        // Both modulation fields are set to non-zero values in each case, so a 0 in the record
        // shows that the builder left them out on purpose.
        cmd.radioConfig = 3;
        cmd.txPreamble = 9;
        const C2kTxOnOffV1 record = CC2kTestItems::TxOnOffRecord(cmd, true);
        EXPECT_EQ(record.signalType, c.signalType);
        EXPECT_EQ(record.basebandTone, c.sigType == 1 ? 1 : 0);
        EXPECT_EQ(record.radioConfig, c.modulationFields ? 3 : 0);
        EXPECT_EQ(record.txPreamble, c.modulationFields ? 9 : 0);
    }
    C2kTestCmdTx older{};
    older.paLevelIndex = 2;
    older.paMode = 1;
    older.pdLoopEnable = 1;
    // The same command is packed differently for each target: the default target puts more than
    // the PA mode into paSetting, while the target with only its second flag set stores just the
    // PA mode, 1.
    EXPECT_EQ(CC2kTestItems::TxSettingRecord(CC2kTestItems::STarget{}, older).paSetting, 0x51);
    EXPECT_EQ(CC2kTestItems::TxSettingRecord(CC2kTestItems::STarget{false, true, false, false}, older).paSetting, 1);
    EXPECT_EQ(CC2kTestItems::TxSettingRecord(CC2kTestItems::STarget{}, older).pdLoop, 6);
}

TEST(C2kBuildersTest, TheCalculatorFindsTheZeroErrorDacAndTheSlope)
{
    struct SCase {
        std::int16_t d0, d1;
        double f0, f1;
        bool valid;
        std::int16_t initAfcDac;
        double slope;
    };
    // The DAC is where the line through both points crosses zero error: 3800 + 500 * 700 / 800 =
    // 4237.5, rounded to 4238. Halves go away from zero, so -2.5 gives -3. In row four the
    // crossing at 40000 exceeds 16 signed bits and wraps to -25536. Two equal DACs or two equal
    // errors define no such line and are invalid.
    const SCase cases[] = {
        {3800, 4500, -500, 300, true, 4238, 1.2295837858884766},
        {0, 10, 25, 125, true, -3, 10.758858126524171},
        {4000, 4100, 200, -100, true, 4067, -3.2276574379572516},
        {0, 100, -40000, -39900, true, -25536, 1.0758858126524171},
        {100, 100, 1, 2, false, 0, 0},
        {0, 100, 100, 100.0, false, 0, 0},
    };
    for (const SCase& c : cases) {
        const CC2kAfcCalculator::SResult r = CC2kAfcCalculator::Evaluate(c.d0, c.d1, c.f0, c.f1);
        EXPECT_EQ(r.valid, c.valid) << c.d0 << " " << c.d1;
        if (!c.valid)
            continue;
        EXPECT_EQ(r.initAfcDac, c.initAfcDac) << c.d0 << " " << c.d1;
        // The expected slope is the error change per DAC step times a fixed factor,
        // 1.0758858126524171 as row four shows with its 100 / 100. It is a floating-point product,
        // hence the tolerance, while the rounded DAC can be compared exactly.
        EXPECT_NEAR(r.slope, c.slope, 1e-12);
    }
    // The page's error texts: a finite number within a measured error's 32 bits, nothing else.
    const struct {
        const char* text;
        bool taken;
        double value;
    } errors[] = {{"-500", true, -500}, {" 12.5 ", true, 12.5}, {"-2147483648", true, -2147483648.0},
                  {"abc", false, 0}, {"nan", false, 0}, {"inf", false, 0}, {"1e300", false, 0},
                  {"2147483648", false, 0}, {"", false, 0}};
    for (const auto& e : errors) {
        double value = 0;
        EXPECT_EQ(CC2kAfcCalculator::ReadError(QLatin1String(e.text), &value), e.taken) << e.text;
        if (e.taken)
            EXPECT_EQ(value, e.value) << e.text;
    }
}

// The chip-type-3 TPC page's coupler loss compensation shows in a form that reads back whole, so
// a Write of the unedited page stores the value bit for bit (six significant digits round the
// 1/32 dB step 21.21875 to 21.2188).
TEST(C2kBuildersTest, TheCouplerLossCompensationGoesBackAsItWasRead)
{
    const CC2kDataModelResponseBuilder out;
    const CC2kCoreCmdBuilder in;
    // The 1/32 dB steps are joined by values that strain a fixed format: 1023.96875 needs nine
    // significant digits, 0.1 has no exact binary form, and 1000000.0 is large enough for some
    // formats to switch to an exponent.
    const double offsets[] = {21.21875, 28.5, -0.03125, 100.96875, -31.96875, 1023.96875, 0.1, 1000000.0};
    C2kTpcDataV0 read{};
    for (int c = 0; c < 16; ++c)
        read.couplerLossComp.entries[c].powerOffset = offsets[c % 8];
    // The chip-type-3 TPC page's members, each with an empty shown value.
    QJsonObject data;
    const auto group = [&data](int g, const QStringList& members) {
        QJsonObject properties;
        for (const QString& member : members)
            properties.insert(member, QJsonObject{{"trait", QJsonObject{{"defaultValue", QString()}}}});
        data.insert(QString::fromUtf8("group%1").arg(g), QJsonObject{{"memberProperty", properties}});
    };
    group(1, {"paControlLevel", "hysteresisStart0", "hysteresisEnd0", "hysteresisStart1", "hysteresisEnd1"});
    const char* const levels[] = {"paMode", "pRf", "paGain", "dc2dcLevel", "vm0", "vm1"};
    // Groups 2 to 7 each hold one quantity for eight levels, with the level number appended to the
    // name: group 2 gets paMode0 to paMode7, and group 7 gets vm10 to vm17, which are levels 0 to
    // 7 of "vm1".
    for (int g = 0; g < 6; ++g) {
        QStringList members;
        for (int i = 0; i < 8; ++i)
            members << QLatin1String(levels[g]) + QString::number(i);
        group(g + 2, members);
    }
    group(8, {"freq", "paGainLevel0", "paGainLevel1", "paGainLevel2"});
    group(9, {"tempCelsius", "paHighPd", "paMiddlePd", "paLowPd"});
    group(10, {"couplerLossHigh", "couplerLossMiddle", "couplerLossLow", "phaseCompHigh", "phaseCompMiddle", "phaseCompLow"});
    group(11, {"freq", "couplerLossComp"});
    const std::string model = out.GetTpcDataModelV0(
        QJsonObject{{"calDataIf", QJsonObject{{"config", QJsonObject{{"group1", QJsonObject{{"memberValue", QJsonObject()}}}}},
                                              {"data", data}}}},
        read);
    const QJsonArray shown = GetJsonValueByPathConst(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object(),
                                                     QString::fromUtf8("calDataIf.data.group11.memberProperty.couplerLossComp.trait.defaultValue"))
                                 .toArray();
    ASSERT_EQ(shown.size(), 16);
    QJsonObject page = BuildParse(R"({"calDataIf":{"data":{"group11":{"memberValue":{"couplerLossComp":[]}}}}})");
    // The shown array is put back as the member's value without any change, as a page sends it
    // when nobody has edited it.
    ModifyJsonValueByPath(page, QString::fromUtf8("calDataIf.data.group11.memberValue.couplerLossComp"), shown);
    C2kTpcDataV0 written = read;
    // The record to be updated starts as a copy, so its compensation is cleared first. Otherwise
    // an update that did nothing would pass the comparison below.
    for (auto& entry : written.couplerLossComp.entries)
        entry.powerOffset = 0;
    in.GetUpdatedTpcCalDataV0(&written, page);
    // EXPECT_EQ compares the doubles exactly, unlike EXPECT_NEAR, because the stored value must
    // not move at all.
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(written.couplerLossComp.entries[c].powerOffset, read.couplerLossComp.entries[c].powerOffset)
            << "entry " << c << " shown as " << shown.at(c).toString().toStdString();
}

// A PA control level count the page's list does not offer (the list holds 2 to 8) shows as no
// entry; a Write of that page keeps the record's count instead of storing 0.
TEST(C2kBuildersTest, ALevelCountThePageCannotShowIsKeptByTheWrite)
{
    const CC2kCoreCmdBuilder builder;
    const auto page = [](const char* count) {
        return BuildParse(QByteArray(R"({"calDataIf":{"config":{"group1":{"memberValue":{"paGainTempIdx":"3","rfMode":"EVDO"}}},
            "data":{"group1":{"memberValue":{"paControlLevel":")") + count + R"("}}}}})");
    };
    struct SCase {
        const char* shown;
        int stored;
    };
    // The record starts with a count of 1, which the list does not offer. The empty text must
    // leave that 1 in place, while "5" must replace it, so keeping the old count is not simply a
    // failure to write.
    for (const SCase& c : {SCase{"", 1}, SCase{"5", 5}}) {
        SCOPED_TRACE(c.shown);
        // The arrays hold one record for each RF mode. The page says EVDO, position 1, so element
        // 1 is the one that is prepared and checked.
        QUIL_C2K_TpcV1 tpc[2] = {};
        QUIL_C2K_DpdRecord dpd[2] = {};
        QUIL_C2K_TpcV1 fhc[2] = {};
        tpc[1].levelCount = dpd[1].levelCount = fhc[1].levelCount = 1;
        QJsonObject model = page(c.shown);
        // The results must be asserted: a refused update would also leave the count at 1, and the
        // empty-text case would then pass without testing anything.
        ASSERT_TRUE(builder.GetUpdatedTpcCalDataV3(tpc, model));
        ASSERT_TRUE(builder.GetUpdatedDpdCalDataV3(dpd, model));
        builder.GetUpdatedFhcDataV3(fhc, model);
        EXPECT_EQ(tpc[1].levelCount, c.stored);
        EXPECT_EQ(dpd[1].levelCount, c.stored);
        EXPECT_EQ(fhc[1].levelCount, c.stored);
    }
}

}  // namespace
