// The TD-SCDMA builders and the AFC calculator: the records a page request becomes, field by
// field, the texts the results become, and the calculator's results and refusals.
#include <cstring>

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CTdscdmaAfcCalculator.h"
#include "Controller/CTdscdmaCoreCmdBuilder.h"
#include "Controller/CTdscdmaDataModelResponseBuilder.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/DistinctValues.h"
#include "testsupport/QtPrinters.h"

namespace {

// A request whose group's memberValue holds the given texts (or arrays, for table columns).
QJsonObject BuildersRequest(const char* group, std::initializer_list<std::pair<const char*, QJsonValue>> values)
{
    // The nested object is built from the inside out: memberValue is wrapped first and then each
    // part of the dotted group name, last part first. "cmdIf.request.group1" gives cmdIf holding
    // request holding group1 holding memberValue, which is the path the builders read.
    QJsonObject memberValue;
    for (const auto& v : values)
        memberValue.insert(QLatin1String(v.first), v.second);
    QJsonObject model;
    const QStringList path = QString::fromLatin1(group).split(QLatin1Char('.'));
    QJsonObject inner{{QString::fromUtf8("memberValue"), memberValue}};
    for (int i = path.size() - 1; i >= 0; --i)
        inner = QJsonObject{{path[i], inner}};
    return inner;
}

// Most requests here live in group 1, so a field the test does not list is simply absent from the
// model, and the builder under test has to cope with that.
QJsonObject Req1(std::initializer_list<std::pair<const char*, QJsonValue>> values)
{
    return BuildersRequest("cmdIf.request.group1", values);
}

QJsonArray Texts(std::initializer_list<const char*> texts)
{
    // The order of the texts matters: a table column's position in the array is what picks its
    // slot bit or its index.
    QJsonArray a;
    for (const char* t : texts)
        a.append(QLatin1String(t));
    return a;
}

}  // namespace

// The word is 4096 divided by the slope, cut to 16 bits. The models here carry no memberProperty,
// so no box limits apply and the bare conversion shows; the next test gives the same slopes with
// limits.
TEST(TdscdmaBuildersTest, AfcSlopeWordsRoundHalfAwayFromZero)
{
    struct SCase {
        const char* slope;
        std::uint16_t word;
    };
    // 4096 / 5 = 819.2 gives 819, and 4096 / 0.062501 = 65534.95 gives 65535, which truncation
    // would make 65534. For -2 the quotient -2048 is kept as its low 16 bits, 0xF800. The largest
    // slope gives about 0.000002 and so 0, the same word that zero, infinity and text that is no
    // number get.
    const SCase cases[] = {{"5", 819}, {"2", 2048}, {"0.5", 8192}, {"-2", 0xF800}, {"0.062501", 65535},
                           {"0", 0}, {"abc", 0}, {"inf", 0}, {"2147483647.000000", 0}};
    const CTdscdmaCoreCmdBuilder builder;
    for (const SCase& c : cases) {
        // The cap ID 4000000000 lies above 2147483647, so it comes through whole only if it is
        // read as an unsigned 32-bit number.
        const QJsonObject model = BuildersRequest(
            "cmdIf.response.group1", {{"initAfcdac", QString::fromUtf8("4397")}, {"slope", QLatin1String(c.slope)},
                                      {"capId", QString::fromUtf8("4000000000")}});
        const STdscdmaAfcCalData data = builder.GetAfcCalDataCmd(model);
        EXPECT_EQ(data.slopeWord, c.word) << c.slope;
        EXPECT_EQ(data.initAfcDac, 4397);
        EXPECT_EQ(data.capId, 4000000000u);
    }
}

// With the page's limits (0.062501 up) a typed slope is kept as a word whose slope the box holds:
// the minimum rounds to 65535, 0.0625009, just below it. The box's maximum stays the word 0.
TEST(TdscdmaBuildersTest, ASlopeTypedAtTheBoxsLimitsIsKeptWithinThem)
{
    struct SCase {
        const char* slope;
        std::uint16_t word;
    };
    // Word 65534 stands for 0.0625019, the first slope at or above the minimum. For "0.062501" the
    // nearest word, 65535, is therefore passed over, while "0.062502" (4096 / 0.062502 = 65533.9)
    // reaches 65534 by plain rounding. Slopes well inside the limits, such as 5, keep the word
    // they have without limits.
    const SCase cases[] = {{"0.062501", 65534}, {"0.062502", 65534}, {"5", 819}, {"2147483647.000000", 0}, {"inf", 0}};
    const CTdscdmaCoreCmdBuilder builder;
    for (const SCase& c : cases) {
        const QJsonObject limits{{"min", 0.062501}, {"max", 2147483647.0}};
        // The limits are found in the model itself, under the slope's memberProperty at
        // trait.value, beside the typed text in memberValue. Without that branch the first case
        // would give 65535, as in the test before.
        const QJsonObject group1{
            {"memberProperty", QJsonObject{{"slope", QJsonObject{{"trait", QJsonObject{{"value", limits}}}}}}},
            {"memberValue", QJsonObject{{"initAfcdac", "4397"}, {"slope", QLatin1String(c.slope)}, {"capId", "1"}}}};
        const QJsonObject model{{"cmdIf", QJsonObject{{"response", QJsonObject{{"group1", group1}}}}}};
        EXPECT_EQ(builder.GetAfcCalDataCmd(model).slopeWord, c.word) << c.slope;
        // The same limits passed by hand must give the same word, which ties the static function
        // to what the builder does with a model.
        EXPECT_EQ(CTdscdmaCoreCmdBuilder::KeptSlopeWord(QString::fromLatin1(c.slope).toFloat(), 0.062501, 2147483647.0), c.word)
            << c.slope;
    }
    // A slope as a Read showed it goes back as its own word, also where that word's slope lies
    // beyond the box's limits (65535, 0.0625009, below them): a Write keeps what nobody changed.
    const QJsonObject limits{{"min", 0.062501}, {"max", 2147483647.0}};
    // The text here is the slope of word 65535 itself, about 0.06250095, and not the typed minimum
    // 0.062501. Both lie nearest to word 65535, yet the typed one moves to 65534 and this one
    // stays, so the exact text decides which rule applies.
    const QJsonObject group1{
        {"memberProperty", QJsonObject{{"slope", QJsonObject{{"trait", QJsonObject{{"value", limits}}}}}}},
        {"memberValue",
         QJsonObject{{"initAfcdac", "4397"}, {"slope", CTdscdmaDataModelResponseBuilder::SlopeText(65535)}, {"capId", "1"}}}};
    const QJsonObject model{{"cmdIf", QJsonObject{{"response", QJsonObject{{"group1", group1}}}}}};
    EXPECT_EQ(builder.GetAfcCalDataCmd(model).slopeWord, 65535);
}

// The word 0 (no slope) shows as the slope box's maximum, within its limits, which goes back as
// the word 0; without the box's limits it is "inf".
TEST(TdscdmaBuildersTest, ASlopeWordOfZeroShowsAsTheBoxsMaximumAndGoesBackAsZero)
{
    const QJsonObject limits{{"min", 0.062501}, {"max", 2147483647.0}};
    // GetAfcDataModel writes its results into members that already exist, so each of the three
    // needs an entry with a trait; a missing one turns the answer into the error model.
    const QJsonObject shownText{{"trait", QJsonObject{{"defaultValue", ""}}}};
    const QJsonObject group1{
        {"memberProperty",
         QJsonObject{{"initAfcdac", shownText},
                     {"slope", QJsonObject{{"trait", QJsonObject{{"defaultValue", ""}, {"value", limits}}}}},
                     {"capId", shownText}}},
        {"memberValue", QJsonObject{{"initAfcdac", "4397"}, {"slope", "5"}, {"capId", "1"}}}};
    QJsonObject model{{"cmdIf", QJsonObject{{"response", QJsonObject{{"group1", group1}}}}}};
    // The float nearest to 2147483647 is 2147483648, one above the box's maximum, so the text has
    // to be the limit's own digits and not those of a float.
    EXPECT_EQ(CTdscdmaDataModelResponseBuilder::ShownSlopeText(model, 0), QString::fromUtf8("2147483647"));
    // A word other than 0 shows its own slope, 4096 / 819 = 5.001221, and the limits leave it
    // alone. An empty model has no limits, which brings out "inf" for the word 0.
    EXPECT_EQ(CTdscdmaDataModelResponseBuilder::ShownSlopeText(model, 819), QString::fromUtf8("5.001221"));
    EXPECT_EQ(CTdscdmaDataModelResponseBuilder::ShownSlopeText(QJsonObject(), 0), QString::fromUtf8("inf"));
    const CTdscdmaDataModelResponseBuilder responses;
    // The second argument packs two results: the initial DAC in the low 16 bits and the slope word
    // in the high 16 bits. A bare 4397 therefore means DAC 4397 with slope word 0.
    const QJsonObject shown =
        QJsonDocument::fromJson(QByteArray::fromStdString(responses.GetAfcDataModel(model, 4397u, 7))).object();
    // The answer carries the shown text in memberProperty as the trait's defaultValue, while a
    // request carries it in memberValue. The steps below copy it from the one place to the other,
    // as a page does when it sends back what it was shown.
    const QString text =
        GetJsonValueByPathConst(shown, QString::fromUtf8("cmdIf.response.group1.memberProperty.slope.trait.defaultValue"))
            .toString();
    EXPECT_EQ(text, QString::fromUtf8("2147483647"));
    // The test stops here if the text cannot be stored, since the model would still hold the slope
    // "5" and the last check would then look at word 819.
    ASSERT_TRUE(ModifyJsonValueByPath(model, QString::fromUtf8("cmdIf.response.group1.memberValue.slope"), text));
    EXPECT_EQ(CTdscdmaCoreCmdBuilder().GetAfcCalDataCmd(model).slopeWord, 0);
}

// SlopeText and SlopeWord must undo each other: a word read from the device, shown as text and
// read again as a float has to come back unchanged, or a Write without any edit would alter the
// calibration.
TEST(TdscdmaBuildersTest, SlopeTextsAreFourThousandNinetySixOverTheWord)
{
    struct SCase {
        std::uint16_t word;
        const char* text;
    };
    // The slope whole, as the float it is (six significant digits made word 3 "1365.33"), so the
    // text the box is given comes back as its word.
    const SCase cases[] = {{2048, "2"}, {3, "1365.3334"}, {2619, "1.5639557"}, {819, "5.001221"}, {62917, "0.06510164"},
                           {0, "inf"}};
    for (const SCase& c : cases) {
        const QString text = CTdscdmaDataModelResponseBuilder::SlopeText(c.word);
        EXPECT_EQ(text, QLatin1String(c.text)) << c.word;
        // The way back is checked for words that have a finite slope; the word 0 and its way back
        // are covered by the tests above.
        if (c.word != 0)
            EXPECT_EQ(CTdscdmaCoreCmdBuilder::SlopeWord(text.toFloat()), c.word) << c.word;
    }
}

// One builder serves every request kind, and each call fills a record from the model it is given.
// Where a number is too wide for its field the low bits are kept, and where a choice is not known
// the index is 0.
TEST(TdscdmaBuildersTest, TestRequestsBecomeTheirRecords)
{
    const CTdscdmaCoreCmdBuilder builder;
    // AFC: the selected DAC, the PA mode by index; UARFCN 70000 keeps its low 16 bits (4464).
    STdscdmaAfcTestCmd afc = builder.GetAfcTestCmd(Req1({{"uarfcn", QString::fromUtf8("70000")},
                                                         {"afcSelect", QString::fromUtf8("AFC2")},
                                                         {"afcdac1", QString::fromUtf8("4096")},
                                                         {"afcdac2", QString::fromUtf8("5000")},
                                                         {"paMode", QString::fromUtf8("Low")},
                                                         {"afcData", QString::fromUtf8("12")},
                                                         {"capId", QString::fromUtf8("33")}}));
    EXPECT_EQ(afc.uarfcn, 4464);
    // "AFC2" takes afcdac2, so the 4096 in afcdac1 must not appear here.
    EXPECT_EQ(afc.afcDac, 5000);
    EXPECT_EQ(afc.paMode, 2u);
    EXPECT_EQ(afc.afcData, 12);
    EXPECT_EQ(afc.capId, 33);
    // "Medium" is not one of the known texts (the middle mode is "Mid", index 1), so the PA mode
    // falls back to index 0. With "AFC1" the DAC comes from afcdac1, and afcdac2 may be absent.
    afc = builder.GetAfcTestCmd(Req1({{"afcSelect", QString::fromUtf8("AFC1")}, {"afcdac1", QString::fromUtf8("4096")},
                                      {"paMode", QString::fromUtf8("Medium")}}));
    EXPECT_EQ(afc.afcDac, 4096);
    EXPECT_EQ(afc.paMode, 0u);

    // DPCH: the slot masks number the TS columns from bit 1; the one fixPower flag fills both
    // flag fields.
    QJsonObject dpch = Req1({{"uarfcn", QString::fromUtf8("9550")}, {"afcdac", QString::fromUtf8("4096")},
                             {"apcData", QString::fromUtf8("12")}, {"paMode", QString::fromUtf8("Mid")},
                             {"fixPower", QString::fromUtf8("true")}, {"wantedPower", QString::fromUtf8("-5")}});
    // QJsonObject::value() hands out copies, so a change to the inner object does not reach the
    // model. Group 2 is put into request, request back into cmdIf and cmdIf back into dpch, in
    // that order; leaving out a step would lose the group.
    QJsonObject cmdIf = dpch.value(QString::fromUtf8("cmdIf")).toObject();
    QJsonObject request = cmdIf.value(QString::fromUtf8("request")).toObject();
    QJsonArray modulation = Texts({"16QAM", "QPSK", "QPSK", "QPSK", "16QAM"});
    request.insert(QString::fromUtf8("group2"),
                   QJsonObject{{QString::fromUtf8("memberValue"),
                                QJsonObject{{QString::fromUtf8("direction"), Texts({"UL", "DL", "DL", "UL", "DL"})},
                                            {QString::fromUtf8("modulation"), modulation}}}});
    cmdIf.insert(QString::fromUtf8("request"), request);
    dpch.insert(QString::fromUtf8("cmdIf"), cmdIf);
    STdscdmaDpchTxCmd tx = builder.GetDpchTxCmd(dpch);
    // "UL" stands in columns 0 and 3, which are bits 1 and 4: 0x02 + 0x10 = 0x12. "16QAM" stands
    // in columns 0 and 4, bits 1 and 5: 0x02 + 0x20 = 0x22. Bit 0 stays clear in both masks.
    EXPECT_EQ(tx.ulSlotMask, 0x12);
    EXPECT_EQ(tx.qam16SlotMask, 0x22);
    EXPECT_EQ(tx.paMode, 1u);
    EXPECT_EQ(tx.fixPower, 1);
    EXPECT_EQ(tx.useExtended, 1);
    EXPECT_EQ(tx.wantedPower, -5);
    // A column that is not the exact text (a number, absent) leaves its bit clear.
    modulation = QJsonArray{QString::fromUtf8("16QAM"), 16};
    // The insert replaces the whole of group 2, so the direction column is gone and the uplink
    // mask must drop to 0. Of the modulation column the first text still sets bit 1, while the
    // number 16 sets nothing.
    request.insert(QString::fromUtf8("group2"),
                   QJsonObject{{QString::fromUtf8("memberValue"), QJsonObject{{QString::fromUtf8("modulation"), modulation}}}});
    cmdIf.insert(QString::fromUtf8("request"), request);
    dpch.insert(QString::fromUtf8("cmdIf"), cmdIf);
    tx = builder.GetDpchTxCmd(dpch);
    EXPECT_EQ(tx.ulSlotMask, 0);
    EXPECT_EQ(tx.qam16SlotMask, 0x02);

    // RSSI: the LNA mode by index, the gain's low byte, tracking only for exactly "true".
    struct SRssi {
        const char* mode;
        const char* tracking;
        std::uint32_t lna;
        std::uint8_t agc;
    };
    // The whole text has to match: "Ext" is index 3 although "Ext2" begins with it, and "True"
    // with a capital does not turn tracking on. A mode that is not known gives index 0.
    const SRssi rssiCases[] = {{"Ext2", "true", 6, 1}, {"Ext", "True", 3, 0}, {"Low", "false", 2, 0}, {"?", "", 0, 0}};
    for (const SRssi& c : rssiCases) {
        const STdscdmaRssiCmd rssi = builder.GetRssiCmd(Req1({{"mode", QLatin1String(c.mode)},
                                                              {"agcTracking", QLatin1String(c.tracking)},
                                                              {"gain", QString::fromUtf8("300")}}));
        EXPECT_EQ(rssi.lnaMode, c.lna) << c.mode;
        EXPECT_EQ(rssi.agcTracking, c.agc) << c.tracking;
        // 300 is 0x12C, so the byte that remains is 0x2C, or 44.
        EXPECT_EQ(rssi.gain, 300 & 0xFF);
    }

    // Registers: the read address of group 1, the write address and value of group 2.
    EXPECT_EQ(builder.GetBBRegReadCmd(Req1({{"regAddr", QString::fromUtf8("70000")}})), 4464);
    // Both register requests call their address regAddr and differ in the group that holds it.
    // This model has no group 1, so an address taken from there could not be 16.
    const STdscdmaBBRegWriteCmd write = builder.GetBBRegWriteCmd(
        BuildersRequest("cmdIf.request.group2", {{"regAddr", QString::fromUtf8("16")}, {"regValue", QString::fromUtf8("65535")}}));
    EXPECT_EQ(write.address, 16);
    EXPECT_EQ(write.value, 65535);
}

// Q5 and Q3 are fixed-point numbers with 5 and 3 fraction bits, that is the value times 32 and
// times 8. Whole keeps the integer part. All three end in a signed 16-bit number, and text that is
// no number gives 0.
TEST(TdscdmaBuildersTest, ConversionsAndIndexLists)
{
    struct SQ {
        const char* text;
        std::int16_t q5;
        std::int16_t q3;
        std::int16_t whole;
    };
    // 7.96875 * 32 = 255 exactly, while 7.96875 * 8 = 63.75 is cut to 63. The cut is towards zero:
    // -1.25 becomes -1 and not -2. 1023.96875 and -1024 are the ends of the Q5 range, 32767 and
    // -32768.
    const SQ cases[] = {{"-2", -64, -16, -2},           {"7.96875", 255, 63, 7},     {"1023.96875", 32767, 8191, 1023},
                        {"-1024", -32768, -8192, -1024}, {"100.5", 3216, 804, 100}, {"-1.25", -40, -10, -1},
                        {"x", 0, 0, 0}};
    for (const SQ& c : cases) {
        const QJsonObject m = Req1({{"v", QLatin1String(c.text)}});
        const QString path = QString::fromUtf8("cmdIf.request.group1.memberValue.v");
        EXPECT_EQ(CTdscdmaCoreCmdBuilder::Q5(m, path), c.q5) << c.text;
        EXPECT_EQ(CTdscdmaCoreCmdBuilder::Q3(m, path), c.q3) << c.text;
        EXPECT_EQ(CTdscdmaCoreCmdBuilder::Whole(m, path), c.whole) << c.text;
    }
    // "integer" reads no fraction: -1.25 is no integer.
    EXPECT_EQ(CTdscdmaCoreCmdBuilder::Integer(Req1({{"v", QString::fromUtf8("-1.25")}}),
                                              QString::fromUtf8("cmdIf.request.group1.memberValue.v")), 0);
    // A table element beyond a shorter array reads as 0.
    const QJsonObject table = Req1({{"t", Texts({"1", "2", "3"})}});
    // The index counts from 0: index 2 is the third and last element, and index 3 is the first one
    // past the end.
    EXPECT_EQ(CTdscdmaCoreCmdBuilder::IntegerAt(table, QString::fromUtf8("cmdIf.request.group1.memberValue.t"), 2), 3);
    EXPECT_EQ(CTdscdmaCoreCmdBuilder::IntegerAt(table, QString::fromUtf8("cmdIf.request.group1.memberValue.t"), 3), 0);

    // The indices do not follow the frequencies: 1930-1990MHz comes after 2010-2025MHz. Index 0
    // belongs to 1850-1930MHz but is also the result for the empty text, so a 0 does not prove
    // that a band was chosen.
    const std::pair<const char*, int> bands[] = {{"1850-1930MHz", 0}, {"2010-2025MHz", 1}, {"1930-1990MHz", 2},
                                                 {"2570-2620MHz", 3}, {"2300-2400MHz", 4}, {"1900-1920MHz(a)", 0},
                                                 {"", 0}};
    for (const auto& b : bands)
        EXPECT_EQ(CTdscdmaCoreCmdBuilder::GetBandIndex(QLatin1String(b.first)), b.second) << b.first;
}

// The same raw number means different things depending on the option. In the first case -200 sits
// in the upper 16 bits, and -200 / 8 = -25.000.
TEST(TdscdmaBuildersTest, ResultTextsFollowTheCommandAndTheOption)
{
    // Extended: the signed upper half in 1/8 dB; plain: the signed low byte in dBm.
    EXPECT_EQ(CTdscdmaDataModelResponseBuilder::RssiText(true, std::int32_t(std::uint32_t(std::uint16_t(-200)) << 16)),
              QString::fromUtf8("-25.000"));
    // The low byte of -75 is 0xB5. The 0x12 above it must be ignored, and the byte's sign has to
    // be restored for the text to be -75 and not 181.
    EXPECT_EQ(CTdscdmaDataModelResponseBuilder::RssiText(false, std::int32_t(0x1200 | std::uint8_t(-75))),
              QString::fromUtf8("-75"));
    // 65280 is 0xFF00. Read as a signed 16-bit number it is -256, and -256 / 8 = -32.000; the
    // plain form takes the same bits as unsigned and prints two decimals.
    EXPECT_EQ(CTdscdmaDataModelResponseBuilder::DspPowerText(true, 65280), QString::fromUtf8("-32.000"));
    EXPECT_EQ(CTdscdmaDataModelResponseBuilder::DspPowerText(false, 65280), QString::fromUtf8("65280.00"));
}

TEST(TdscdmaBuildersTest, ResponseBuilderWritesTheMembersOrAnswersTheErrorModel)
{
    const CTdscdmaDataModelResponseBuilder builder;
    // Makes an object with one member of the given name, whose trait has an empty defaultValue,
    // the place where the response builder puts its text.
    auto member = [](const char* name) {
        return QJsonObject{{QLatin1String(name), QJsonObject{{QString::fromUtf8("trait"),
                                                              QJsonObject{{QString::fromUtf8("defaultValue"), QString::fromUtf8("")}}}}}};
    };
    QJsonObject props = member("initAfcdac");
    // The lambda wraps each member in an object of its own, so the slope's inner part is taken out
    // again to stand beside initAfcdac in one object.
    props.insert(QString::fromUtf8("slope"), member("slope").value(QString::fromUtf8("slope")));
    const QJsonObject partial{{QString::fromUtf8("cmdIf"),
                               QJsonObject{{QString::fromUtf8("response"),
                                            QJsonObject{{QString::fromUtf8("group1"),
                                                         QJsonObject{{QString::fromUtf8("memberProperty"), props}}}}}}}};
    // No capId member: the third step fails and nothing written survives.
    const QJsonObject error = QJsonDocument::fromJson(QByteArray::fromStdString(
                                                          builder.GetAfcDataModel(partial, 4397u | (2619u << 16), 7)))
                                  .object();
    // The DAC and the slope have their members and can be written, so this shows that a failure in
    // a later step discards the earlier ones. The message names the step that failed.
    EXPECT_TRUE(error.contains(QString::fromUtf8("emptyModel")));
    EXPECT_EQ(GetJsonValueByPathConst(error, QString::fromUtf8("modelIntegrity.messageList")).toArray().at(0).toString(),
              QString::fromUtf8("Update cap ID failed"));
    // A model with none of the expected members gives the plain empty model.
    EXPECT_EQ(builder.GetTadcDataModel(QJsonObject(), {}), GetEmptyDataModel());
}

// The calculator takes two DAC values with the frequency error measured at each and works on the
// straight line through them. It reports an outcome, and fills the output only when that outcome
// is Calculated.
TEST(TdscdmaBuildersTest, AfcCalculatorGivesTheWorkedExamplesAndRefusesWhatHasNoLine)
{
    CTdscdmaAfcCalculator::SInput in;
    in.dac1 = 4096;
    in.dac2 = 5000;
    in.freqError1 = QString::fromUtf8("-1000");
    in.freqError2 = QString::fromUtf8("2000");
    in.uarfcn = 9550;
    CTdscdmaAfcCalculator::SOutput out;
    QString message;
    ASSERT_EQ(CTdscdmaAfcCalculator::Calculate(in, &out, &message), CTdscdmaAfcCalculator::EOutcome::Calculated);
    // The initial DAC is where the line crosses an error of 0 Hz: from -1000 to 2000 Hz is 3000 Hz
    // over 904 DAC steps, so 4096 + 904 * 1000 / 3000 = 4397.3, kept as 4397.
    EXPECT_EQ(out.initAfcDac, 4397);
    // 4096 / 1.563731 = 2619.4 is kept as 2619. The slope in the output is worked back from that
    // word, 4096 / 2619 = 1.563956, which is why it differs slightly from the factor.
    EXPECT_EQ(out.slopeWord, 2619);
    EXPECT_NEAR(out.slopeFactor, 1.563731, 1e-6);
    EXPECT_EQ(QString::number(double(out.slope), 'f', 6), QString::fromUtf8("1.563956"));

    // A negative factor keeps the low 16 bits of the negative quotient.
    in.freqError1 = QString::fromUtf8("1000");
    // Both signs are swapped, so the line falls but crosses 0 Hz at the same DAC. The quotient
    // -2619 becomes 65536 - 2619 = 62917, and the slope worked back from that unsigned word is the
    // positive 0.065102.
    in.freqError2 = QString::fromUtf8("-2000");
    ASSERT_EQ(CTdscdmaAfcCalculator::Calculate(in, &out, &message), CTdscdmaAfcCalculator::EOutcome::Calculated);
    EXPECT_EQ(out.initAfcDac, 4397);
    EXPECT_EQ(out.slopeWord, 62917);
    EXPECT_EQ(QString::number(double(out.slope), 'f', 6), QString::fromUtf8("0.065102"));

    struct SRefusal {
        std::int16_t dac2;
        const char* f1;
        const char* f2;
        std::uint16_t uarfcn;
        CTdscdmaAfcCalculator::EOutcome outcome;
    };
    using E = CTdscdmaAfcCalculator::EOutcome;
    // The first DAC stays 4096 throughout, so a second DAC of 4096 leaves no line. SameErrorText
    // goes by the text: "0" twice gets it, while "100" and "100.0" pass that check and are refused
    // later as equal numbers. The last row depends on the calculator cutting its quotient, where
    // the builder's slope word is rounded to the nearest.
    const SRefusal refusals[] = {
        {5000, "", "2000", 9550, E::MissingInput},
        {5000, "0", "0", 9550, E::SameErrorText},
        {5000, "100", "100.0", 9550, E::Refused},   // equal as numbers
        {5000, "abc", "xyz", 9550, E::Refused},     // no numbers
        {5000, "abc", "2000", 9550, E::Refused},    // not 0 Hz: no number
        {5000, "nan", "2000", 9550, E::Refused},
        {5000, "-1000", "inf", 9550, E::Refused},
        {5000, "-1000", "1e300", 9550, E::Refused},  // beyond a measured error's 32 bits
        {5000, "-2147483649", "2000", 9550, E::Refused},
        {4096, "-1000", "2000", 9550, E::Refused},  // equal DACs
        {5000, "-1000", "2000", 0, E::Refused},     // no carrier
        {4097, "0", "1", 1, E::Refused},            // 4096 / factor truncates to a slope word of 0
    };
    for (const SRefusal& r : refusals) {
        in.dac2 = r.dac2;
        in.freqError1 = QLatin1String(r.f1);
        in.freqError2 = QLatin1String(r.f2);
        in.uarfcn = r.uarfcn;
        // 123 is a mark that none of the rows would produce by accident; finding it afterwards
        // shows that a refusal leaves the caller's output as it was.
        CTdscdmaAfcCalculator::SOutput untouched;
        untouched.initAfcDac = 123;
        // The message is emptied before each call, so text found afterwards comes from this row
        // and not from the one before.
        message.clear();
        EXPECT_EQ(CTdscdmaAfcCalculator::Calculate(in, &untouched, &message), r.outcome) << r.f1 << " " << r.f2;
        EXPECT_EQ(untouched.initAfcDac, 123);
        EXPECT_FALSE(message.isEmpty());
        // These rows have an error that is no finite number or lies outside 32 bits, and they
        // share one message. The texts are compared by content because == on the pointers would
        // compare addresses. A new row of this kind has to be added to the condition, or its
        // message is checked only for not being empty.
        if (std::strcmp(r.f1, "abc") == 0 || std::strcmp(r.f1, "nan") == 0 || std::strcmp(r.f2, "inf") == 0 ||
            std::strcmp(r.f2, "1e300") == 0 || std::strcmp(r.f1, "-2147483649") == 0)
            EXPECT_EQ(message, QString::fromUtf8("\"Frequency Error 1\" and \"Frequency Error 2\" must be numbers from "
                                              "-2147483648 to 2147483647 Hz."));
    }
}

namespace {

// A request of one group whose members each hold a value of their own, seeded by the whole name.
QJsonObject TdsSeededRequest(const char* group, const QStringList& members, quiltest::CDistinctValues* values, long long lo,
                             long long hi, std::initializer_list<std::pair<const char*, const char*>> texts = {})
{
    // Each number is asked for under "group.member", the same key the tests later use to look it
    // up in Given(). The fixed texts go in after the numbers, so a text would replace a number of
    // the same name.
    QJsonObject memberValue;
    for (const QString& m : members)
        memberValue.insert(m, QString::number(values->Int(QLatin1String(group) + QLatin1Char('.') + m, lo, hi)));
    for (const auto& t : texts)
        memberValue.insert(QLatin1String(t.first), QLatin1String(t.second));
    QJsonObject inner{{QString::fromUtf8("memberValue"), memberValue}};
    const QStringList path = QString::fromLatin1(group).split(QLatin1Char('.'));
    for (int i = path.size() - 1; i >= 0; --i)
        inner = QJsonObject{{path[i], inner}};
    return inner;
}

}  // namespace

// Each number a test page sends lands in its own field: every member holds a value no other has.
TEST(TdscdmaBuildersTest, EveryRequestNumberLandsInItsOwnField)
{
    const CTdscdmaCoreCmdBuilder builder;
    quiltest::CDistinctValues values;
    const char* g1 = "cmdIf.request.group1";
    // Looks up the number that was put into the request for a member, so the checks need no
    // literal values and a field filled from the wrong member shows as a mismatch.
    const auto given = [&](const char* member) {
        return values.Given().value(QLatin1String(g1) + QLatin1Char('.') + QLatin1String(member)).toInt();
    };

    // The range of 1 to 120 fits the narrowest field, the signed 8-bit wantedPower, so no number
    // is cut on its way. It leaves out 0, which is what an absent member reads as.
    const QJsonObject dpch =
        TdsSeededRequest(g1, {"uarfcn", "afcdac", "apcData", "wantedPower"}, &values, 1, 120, {{"paMode", "Low"}});
    const STdscdmaDpchTxCmd tx = builder.GetDpchTxCmd(dpch);
    EXPECT_EQ(tx.uarfcn, given("uarfcn"));
    EXPECT_EQ(tx.afcDac, given("afcdac"));
    EXPECT_EQ(tx.apcData, given("apcData"));
    EXPECT_EQ(tx.wantedPower, given("wantedPower"));
    EXPECT_EQ(tx.paMode, 2u);

    // The member names repeat those of the DPCH request under the same group, so this request has
    // a holder of its own and rssiGiven must look there. Its numbers go up to 255, all that the
    // gain's single byte can take.
    quiltest::CDistinctValues rssiValues;
    const QJsonObject rssiModel = TdsSeededRequest(g1, {"uarfcn", "afcdac", "gain"}, &rssiValues, 1, 255, {{"mode", "Ext1"}});
    const STdscdmaRssiCmd rssi = builder.GetRssiCmd(rssiModel);
    const auto rssiGiven = [&](const char* member) {
        return rssiValues.Given().value(QLatin1String(g1) + QLatin1Char('.') + QLatin1String(member)).toInt();
    };
    EXPECT_EQ(rssi.uarfcn, rssiGiven("uarfcn"));
    EXPECT_EQ(rssi.afcDac, rssiGiven("afcdac"));
    EXPECT_EQ(rssi.gain, rssiGiven("gain"));
    EXPECT_EQ(rssi.lnaMode, 5u);

    quiltest::CDistinctValues adcValues;
    const char* g2 = "cmdIf.response.group2";
    QStringList adcs;
    for (int i = 0; i < 8; ++i)
        adcs << QString::fromUtf8("adc%1").arg(i);
    // The member adcN has to land at index N of the array. The range is the full 16 bits of an
    // element.
    const std::array<std::uint16_t, 8> adc = builder.GetTadcCalDataCmd(TdsSeededRequest(g2, adcs, &adcValues, 0, 65535));
    // Given() holds texts, so the array's number is turned into text for the comparison.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(QString::number(adc[std::size_t(i)]), adcValues.Given().value(QLatin1String(g2) + QLatin1Char('.') + adcs[i])) << i;
    // If two members had been given the same number, swapping them would go unnoticed above; the
    // empty list shows that this did not happen.
    EXPECT_EQ(quiltest::SharedValues(adcValues.Given()), QStringList());
}

// The integer fields at the largest value their width takes and one past it: a 16-bit field keeps
// the low 16 bits, an 8-bit one the low byte (the page's own limits lie within).
TEST(TdscdmaBuildersTest, IntegerFieldsAtTheirWidthsMaximumAndOnePast)
{
    const CTdscdmaCoreCmdBuilder builder;
    // Each member comes as a pair: the largest value that fits and the next one. The unsigned
    // fields wrap to 0, while wantedPower is a signed byte, so 128 (0x80) turns into -128.
    const struct {
        const char* member;
        const char* value;
        long long landed;
    } cases[] = {
        {"uarfcn", "65535", 65535},    {"uarfcn", "65536", 0},    {"afcdac", "65535", 65535}, {"afcdac", "65536", 0},
        {"apcData", "65535", 65535},   {"apcData", "65536", 0},   {"wantedPower", "127", 127}, {"wantedPower", "128", -128},
        {"gain", "255", 255},          {"gain", "256", 0},        {"regAddr", "65535", 65535}, {"regAddr", "65536", 0},
    };
    for (const auto& c : cases) {
        // The model holds just the one member under test; the record's other fields are built from
        // absent members and are not looked at.
        const QJsonObject model = Req1({{c.member, QLatin1String(c.value)}});
        // The result is held in a type wider than any of the fields, so the comparison sees the
        // value as the field kept it, sign included.
        long long landed = -1;
        // The member's name decides which record is built. The last branch takes whatever is left
        // as wantedPower, so a new name in the table needs a branch of its own.
        if (std::strcmp(c.member, "gain") == 0)
            landed = builder.GetRssiCmd(model).gain;
        else if (std::strcmp(c.member, "regAddr") == 0)
            landed = builder.GetBBRegReadCmd(model);
        else if (std::strcmp(c.member, "uarfcn") == 0)
            landed = builder.GetDpchTxCmd(model).uarfcn;
        else if (std::strcmp(c.member, "afcdac") == 0)
            landed = builder.GetDpchTxCmd(model).afcDac;
        else if (std::strcmp(c.member, "apcData") == 0)
            landed = builder.GetDpchTxCmd(model).apcData;
        else
            landed = builder.GetDpchTxCmd(model).wantedPower;
        EXPECT_EQ(landed, c.landed) << c.member << " " << c.value;
    }
}
