// The continuous-RX route calculation results of the V2/V3 and V5 pages.
#include <cstring>

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CLteDataModelResponseBuilder.h"
#include "framework/model/JsonModelPath.h"

namespace lte_cont_rx_route_builder_test {

// Shared by all the tests. Each call is handed a complete model and an answer and returns the
// filled model as JSON text, and the object is const, so the tests use it without setting it up.
const CLteDataModelResponseBuilder kBuilder;

// The smallest member the tests need: its trait.defaultValue is the text a page would show, and
// the place Shown reads back.
QJsonObject Member(const QString& value = QString())
{
    return QJsonObject{{QString::fromUtf8("trait"), QJsonObject{{QString::fromUtf8("defaultValue"), value}}}};
}

// A response group whose members, named `names` + carrier 1..carriers, each show "old".
QJsonObject ResultGroup(const QStringList& names, int carriers)
{
    // Starting from "old" separates three outcomes: a value was written, the text was emptied, or
    // the member was left alone. With an empty start the last two would look the same. The name
    // stxC with two carriers gives stxC1 and stxC2.
    QJsonObject properties;
    for (const QString& name : names)
        for (int n = 1; n <= carriers; ++n)
            properties.insert(name + QString::number(n), Member(QString::fromUtf8("old")));
    return QJsonObject{{QString::fromUtf8("memberProperty"), properties}};
}

// Name stems without the carrier number, which ResultGroup and the loops in the tests append. The
// V5 lists have no totalRouteNumC, and the V5 receive list adds the two ElnaType members.
const QStringList kTxV2 = {"totalRouteNumC", "compRouteNumC", "feRouteNumC", "txPortC", "stxC"};
const QStringList kRxV2 = {"totalRouteNumC", "compRouteNumC", "feRouteNumC", "rxmPortC", "rxdPortC", "srxC"};
const QStringList kTxV5 = {"compRouteNumC", "feRouteNumC", "txPortC", "stxC"};
const QStringList kRxV5 = {"compRouteNumC", "feRouteNumC", "rxmPortC", "rxdPortC", "srxC", "rxmElnaTypeC", "rxdElnaTypeC"};

// The counts are texts, as the request model holds them, which lets a test pass values such as
// "258" or "x" that no number of carriers would give.
QJsonObject Counts(const QString& tx, const QString& rx)
{
    return QJsonObject{{QString::fromUtf8("memberValue"),
                        QJsonObject{{QString::fromUtf8("txCcNum"), tx}, {QString::fromUtf8("rxCcNum"), rx}}}};
}

// The V2 model has four RX carriers; the V3 model two.
QJsonObject ModelV2(const QString& tx, const QString& rx, int rxCarriers = 4)
{
    // The counts are read from group2 of the request, while in the response group1 holds the
    // transmit results and group2 the receive results. There are two transmit carriers whatever
    // rxCarriers says.
    return QJsonObject{
        {QString::fromUtf8("cmdIf"),
         QJsonObject{{QString::fromUtf8("request"), QJsonObject{{QString::fromUtf8("group2"), Counts(tx, rx)}}},
                     {QString::fromUtf8("response"), QJsonObject{{QString::fromUtf8("group1"), ResultGroup(kTxV2, 2)},
                                                              {QString::fromUtf8("group2"), ResultGroup(kRxV2, rxCarriers)}}}}}};
}

// The selections in mimoSel apply from carrier 1 upwards. Response group2 takes the receive half
// that is shown and group3 the half that is cached; both begin as "old".
QJsonObject ModelV5(const QString& tx, const QString& rx, const QStringList& mimoSel)
{
    QJsonObject selProperties;
    QJsonObject selValues;
    for (int n = 1; n <= 4; ++n) {
        const QString name = QString::fromUtf8("mimoSelC%1").arg(n);
        selProperties.insert(
            name, QJsonObject{{QString::fromUtf8("trait"),
                               QJsonObject{{QString::fromUtf8("dataType"), QString::fromUtf8("list")},
                                           {QString::fromUtf8("value"), QJsonArray{"2X2 (1st)", "2X2 (2nd)"}}}}});
        // A carrier beyond the end of the list falls back to the first half, so an empty list
        // selects "2X2 (1st)" for all four and a list of one sets carrier 1 alone.
        selValues.insert(name, mimoSel.value(n - 1, QString::fromUtf8("2X2 (1st)")));
    }
    const QJsonObject group6{{QString::fromUtf8("groupType"), 1},
                             {QString::fromUtf8("memberProperty"), selProperties},
                             {QString::fromUtf8("memberValue"), selValues}};
    return QJsonObject{
        {QString::fromUtf8("cmdIf"),
         QJsonObject{{QString::fromUtf8("request"),
                      QJsonObject{{QString::fromUtf8("group2"), Counts(tx, rx)}, {QString::fromUtf8("group6"), group6}}},
                     {QString::fromUtf8("response"), QJsonObject{{QString::fromUtf8("group1"), ResultGroup(kTxV5, 3)},
                                                              {QString::fromUtf8("group2"), ResultGroup(kRxV5, 4)},
                                                              {QString::fromUtf8("group3"), ResultGroup(kRxV5, 4)}}}}}};
}

// Reads one displayed text back from the builder's JSON.
QString Shown(const std::string& text, const QString& group, const QString& member)
{
    QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    const QString path = QString::fromUtf8("cmdIf.response.%1.memberProperty.%2.trait.defaultValue").arg(group, member);
    // Asked first because a member that does not exist would otherwise read as an empty string and
    // pass for one that was emptied. Text that does not parse ends here too, since it gives an
    // empty object.
    if (IsJsonPathMissing(model, path))
        return QString::fromUtf8("<missing>");
    return GetJsonValueByPath(model, path).toString();
}

// Takes the field's size from its type and clears it first, so a short text is followed by NUL
// bytes: "3" in the eight-byte V2 port leaves seven. A text that fills the field gets no NUL, as
// in a raw answer from the target.
template <std::size_t N>
void SetText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

// Gives every carrier its own numbers, so a value taken from the wrong carrier or the wrong
// direction shows up in the comparison. All carriers are filled; which of them appear is decided
// by the counts in the model and by the status.
ERfTestResultGetTxRxRouteInfo AnswerV2(std::uint8_t status)
{
    ERfTestResultGetTxRxRouteInfo a{};
    a.status = status;
    for (int k = 0; k < 2; ++k) {
        // Positional values: total, complete and front-end route numbers, then an empty port and
        // two zeros. The port and stx are set just below, so a change in the order of the
        // structure's fields would upset this line.
        a.txRoute[k] = ERfTestTxRouteInfo{std::uint16_t(100 + k), std::uint16_t(10 + k), std::uint16_t(k), {}, 0, 0};
        SetText(a.txRoute[k].txPort, k == 0 ? "3" : "4");
        a.txRoute[k].stx = std::uint8_t(k);
    }
    for (int k = 0; k < 4; ++k) {
        a.rxRoute[k].totalRouteNum = std::uint16_t(200 + k);
        a.rxRoute[k].compRouteNum = std::uint16_t(20 + k);
        // Starts at the top of the 16-bit range to show that the number is treated as unsigned:
        // carrier 1 must read "65535", not "-1".
        a.rxRoute[k].feRouteNum = std::uint16_t(65535 - k);
        SetText(a.rxRoute[k].rxmPort, "PRX10");
        SetText(a.rxRoute[k].rxdPort, "DRX10");
        a.rxRoute[k].srx = std::uint8_t(12 + k);
    }
    return a;
}

TEST(LteContRxRouteBuilderTest, V2CountedCarriersShowTheirValuesAndTheOthersEmptyTexts)
{
    // One transmit and two receive carriers are counted, so group1 is filled for C1 only and
    // group2 for C1 and C2; C2's srx is 12 + 1 = 13. Status 1 is the value for which V2 shows
    // results, whereas V5 shows them for 0.
    const std::string text = kBuilder.GetContRxCalculateRouteDataModelV2(ModelV2("1", "2"), AnswerV2(1));
    struct SCase {
        const char* group;
        const char* member;
        const char* shown;
    } const cases[] = {
        {"group1", "totalRouteNumC1", "100"}, {"group1", "compRouteNumC1", "10"}, {"group1", "feRouteNumC1", "0"},
        {"group1", "txPortC1", "TX_IO_3"},    {"group1", "stxC1", "STX0"},        {"group1", "totalRouteNumC2", ""},
        {"group1", "txPortC2", ""},           {"group1", "stxC2", ""},            {"group2", "totalRouteNumC1", "200"},
        {"group2", "feRouteNumC1", "65535"},  {"group2", "rxmPortC1", "RX_IO_PRX10"}, {"group2", "rxdPortC1", "RXD_IO_DRX10"},
        {"group2", "srxC1", "SRX12"},         {"group2", "srxC2", "SRX13"},       {"group2", "rxmPortC3", ""},
        {"group2", "srxC4", ""},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Shown(text, c.group, c.member), QString::fromLatin1(c.shown)) << c.group << "." << c.member;
}

TEST(LteContRxRouteBuilderTest, V2FailedStatusEmptiesEveryCarrierWhateverTheCounts)
{
    // The values on both sides of 1 and the largest a byte can hold. The counts are at the model's
    // full 2 and 4, so an empty text can only come from the status, and as every member began as
    // "old" it must have been written.
    for (std::uint8_t status : {0, 2, 3, 255}) {
        const std::string text = kBuilder.GetContRxCalculateRouteDataModelV2(ModelV2("2", "4"), AnswerV2(status));
        for (int n = 1; n <= 2; ++n)
            for (const QString& m : kTxV2)
                EXPECT_EQ(Shown(text, "group1", m + QString::number(n)), QString()) << int(status) << m.toStdString() << n;
        for (int n = 1; n <= 4; ++n)
            for (const QString& m : kRxV2)
                EXPECT_EQ(Shown(text, "group2", m + QString::number(n)), QString()) << int(status) << m.toStdString() << n;
    }
}

TEST(LteContRxRouteBuilderTest, V2OnTheV3ModelSkipsTheCarriersItLacks)
{
    // Four receive carriers are counted but the model has two. The builder must pass over C3 and
    // C4 without adding them, and still fill the ones that are there.
    const std::string text = kBuilder.GetContRxCalculateRouteDataModelV2(ModelV2("2", "4", 2), AnswerV2(1));
    EXPECT_EQ(Shown(text, "group2", "srxC2"), QString::fromUtf8("SRX13"));
    EXPECT_EQ(Shown(text, "group2", "srxC3"), QString::fromUtf8("<missing>"));
    EXPECT_EQ(Shown(text, "group1", "txPortC2"), QString::fromUtf8("TX_IO_4"));
}

TEST(LteContRxRouteBuilderTest, CountsAboveTheCarriersAndOnlyTheirLowByteCount)
{
    // 260 reads as 4: within the four carriers; 256 reads as 0.
    std::string text = kBuilder.GetContRxCalculateRouteDataModelV2(ModelV2("258", "260"), AnswerV2(1));
    // 258 is 0x102, whose low byte 2 brings in the second transmit carrier with stx 1. The 260 in
    // the receive count gives 4, so the last carrier shows 12 + 3 = 15.
    EXPECT_EQ(Shown(text, "group1", "stxC2"), QString::fromUtf8("STX1"));
    EXPECT_EQ(Shown(text, "group2", "srxC4"), QString::fromUtf8("SRX15"));
    // Neither count brings in a carrier: the low byte of 256 is 0, and "x" is not a number and
    // counts as 0 as well. The status is good, so the empty texts come from the counts.
    text = kBuilder.GetContRxCalculateRouteDataModelV2(ModelV2("256", "x"), AnswerV2(1));
    EXPECT_EQ(Shown(text, "group1", "stxC1"), QString());
    EXPECT_EQ(Shown(text, "group2", "srxC1"), QString());
}

TEST(LteContRxRouteBuilderTest, PortFieldsWithoutNulGiveTheWholeField)
{
    ERfTestResultGetTxRxRouteInfo v2 = AnswerV2(1);
    // Fills the port to its last byte, so no NUL ends it. The builder has to stop at the field's
    // size; reading on to a NUL would bring in the bytes of the fields behind it.
    std::memset(v2.txRoute[0].txPort, 'A', sizeof v2.txRoute[0].txPort);
    std::memset(v2.rxRoute[0].rxdPort, 'D', sizeof v2.rxRoute[0].rxdPort);
    std::string text = kBuilder.GetContRxCalculateRouteDataModelV2(ModelV2("1", "1"), v2);
    EXPECT_EQ(Shown(text, "group1", "txPortC1"), QString::fromUtf8("TX_IO_AAAAAAAA"));
    EXPECT_EQ(Shown(text, "group2", "rxdPortC1"), QString::fromUtf8("RXD_IO_DDDDDDDD"));

    // Zeroed, so its status is 0, the good one for V5. Its ports are 16 bytes long against the 8
    // of the V2 fields checked above, which is why the length must come from the field.
    ERfTestCmd_GetTxRxRouteInfoV5_CnfParam v5{};
    std::memset(v5.txRoute[0].txPort, 'T', sizeof v5.txRoute[0].txPort);
    std::memset(v5.rxRoute[0][0].rxmPort, 'M', sizeof v5.rxRoute[0][0].rxmPort);
    // With no selection given, carrier 1 uses the first half, so the name put in rxRoute[0][0] is
    // the one that appears in group2.
    text = kBuilder.GetContRxCalculateRouteDataModelV5(ModelV5("1", "1", {}), v5);
    EXPECT_EQ(Shown(text, "group1", "txPortC1"), QString::fromUtf8("TX_IO_") + QString(16, QLatin1Char('T')));
    EXPECT_EQ(Shown(text, "group2", "rxmPortC1"), QString::fromUtf8("RX_IO_") + QString(16, QLatin1Char('M')));
}

// A port name holding bytes that are no text shows as "NA"; its prefix stays.
TEST(LteContRxRouteBuilderTest, PortFieldsThatAreNoTextShowAsNotKnown)
{
    struct SCase {
        const char* bytes;
        const char* shown;
    };
    // A byte above the ASCII range, a control byte and DEL each turn the whole name into NA, even
    // when printable characters stand beside them. Underscores and letters pass unchanged, and an
    // empty name is no error: only the prefix is left.
    for (const SCase& c : {SCase{"ho\xbb}", "TX_IO_NA"}, SCase{"\x01", "TX_IO_NA"}, SCase{"TX\x7f", "TX_IO_NA"},
                           SCase{"TX_M", "TX_IO_TX_M"}, SCase{"", "TX_IO_"}}) {
        ERfTestResultGetTxRxRouteInfo v2 = AnswerV2(1);
        // Removes the "3" that AnswerV2 put there, so the field holds the case's bytes and NULs
        // only.
        std::memset(v2.txRoute[0].txPort, 0, sizeof v2.txRoute[0].txPort);
        std::memcpy(v2.txRoute[0].txPort, c.bytes, std::strlen(c.bytes));
        // Bytes after the first NUL are not part of the name.
        std::memset(v2.rxRoute[0].rxdPort, 0xBB, sizeof v2.rxRoute[0].rxdPort);
        // Copies three bytes, the two letters of the name and its NUL. The 0xBB bytes behind it
        // would give NA if they were looked at, so the expected RXD_IO_D1 proves that the check
        // for text ends at the first NUL.
        std::memcpy(v2.rxRoute[0].rxdPort, "D1", 3);
        const std::string text = kBuilder.GetContRxCalculateRouteDataModelV2(ModelV2("1", "1"), v2);
        EXPECT_EQ(Shown(text, "group1", "txPortC1"), QLatin1String(c.shown)) << c.shown;
        EXPECT_EQ(Shown(text, "group2", "rxdPortC1"), QString::fromUtf8("RXD_IO_D1"));
    }
}

// The values 0 to 5 have names; anything above keeps its number in the text, from the first one
// past the names, 6, to the largest a byte can hold, 255.
TEST(LteContRxRouteBuilderTest, ElnaTypeTexts)
{
    struct SCase {
        unsigned value;
        const char* text;
    } const cases[] = {{0, "OFF"},
                       {1, "BYPASS_LOW_TX_ISO"},
                       {2, "BYPASS_HIGH_TX_ISO"},
                       {3, "ALWAYS_ON_LOW_TX_ISO"},
                       {4, "ALWAYS_ON_HIGH_TX_ISO"},
                       {5, "BYPASS_LOW_TX_ISO_R_MATCHING"},
                       {6, "INVALID (6)"},
                       {255, "INVALID (255)"}};
    for (const SCase& c : cases)
        EXPECT_EQ(ElnaTypeToText(c.value), QString::fromLatin1(c.text)) << c.value;
}

// The first index of rxRoute is the carrier and the second the MIMO half. The halves differ in the
// complete route number, the first port and its eLNA type, so a test can tell which one was used;
// the remaining fields are the same in both.
ERfTestCmd_GetTxRxRouteInfoV5_CnfParam AnswerV5(std::uint8_t status)
{
    ERfTestCmd_GetTxRxRouteInfoV5_CnfParam a{};
    a.status = status;
    for (int k = 0; k < 3; ++k) {
        a.txRoute[k].compRouteNum = std::uint16_t(30 + k);
        a.txRoute[k].feRouteNum = std::uint16_t(40 + k);
        SetText(a.txRoute[k].txPort, "3");
        a.txRoute[k].stx = std::uint8_t(k);
    }
    for (int k = 0; k < 4; ++k)
        for (int m = 0; m < 2; ++m) {
            ERfTestRxRouteInfoV5& r = a.rxRoute[k][m];
            // Carrier and half can be read from the number: carrier 1 gives 500 and 501, carrier 2
            // gives 510 and 511.
            r.compRouteNum = std::uint16_t(500 + 10 * k + m);
            r.feRouteNum = std::uint16_t(k);
            SetText(r.rxmPort, m == 0 ? "PRX10" : "PRX11");
            SetText(r.rxdPort, "DRX10");
            r.rxmElnaType = std::uint8_t(2 + m);
            // One past the last named type, so the INVALID text is exercised through the builder
            // as well as by the direct test above.
            r.rxdElnaType = std::uint8_t(6);
            r.srx = std::uint8_t(12);
        }
    return a;
}

TEST(LteContRxRouteBuilderTest, V5MimoSelectionChoosesWhichHalfIsShownAndWhichCached)
{
    // The selected half goes to group2 and the other to group3. A selection that is not in the
    // list leaves group2 untouched, still "old", while group3 receives the second half, 501.
    struct SCase {
        const char* selection;
        const char* shownComp;   // group2
        const char* cachedComp;  // group3
    } const cases[] = {{"2X2 (1st)", "500", "501"}, {"2X2 (2nd)", "501", "500"}, {"unknown", "old", "501"}};
    for (const SCase& c : cases) {
        const std::string text =
            kBuilder.GetContRxCalculateRouteDataModelV5(ModelV5("1", "1", {QString::fromLatin1(c.selection)}), AnswerV5(0));
        EXPECT_EQ(Shown(text, "group2", "compRouteNumC1"), QString::fromLatin1(c.shownComp)) << c.selection;
        EXPECT_EQ(Shown(text, "group3", "compRouteNumC1"), QString::fromLatin1(c.cachedComp)) << c.selection;
    }
    const std::string text =
        kBuilder.GetContRxCalculateRouteDataModelV5(ModelV5("1", "1", {"2X2 (2nd)"}), AnswerV5(0));
    EXPECT_EQ(Shown(text, "group2", "rxmPortC1"), QString::fromUtf8("RX_IO_PRX11"));
    // The second half carries type 2 + 1 = 3 and is the one shown; the first half's type 2 must
    // then be found in group3. Together the two lines prove that the halves are swapped as a whole
    // and not just in their route numbers.
    EXPECT_EQ(Shown(text, "group2", "rxmElnaTypeC1"), QString::fromUtf8("ALWAYS_ON_LOW_TX_ISO"));
    EXPECT_EQ(Shown(text, "group3", "rxmElnaTypeC1"), QString::fromUtf8("BYPASS_HIGH_TX_ISO"));
    EXPECT_EQ(Shown(text, "group2", "rxdElnaTypeC1"), QString::fromUtf8("INVALID (6)"));
    EXPECT_EQ(Shown(text, "group2", "srxC1"), QString::fromUtf8("SRX12"));
    EXPECT_EQ(Shown(text, "group1", "txPortC1"), QString::fromUtf8("TX_IO_3"));
    EXPECT_EQ(Shown(text, "group1", "stxC1"), QString::fromUtf8("STX0"));
    // Only one transmit carrier is counted, so the second is emptied although the answer holds 31
    // for it.
    EXPECT_EQ(Shown(text, "group1", "compRouteNumC2"), QString());
}

TEST(LteContRxRouteBuilderTest, V5UncountedCarriersAndFailedStatusShowEmptyTexts)
{
    std::string text = kBuilder.GetContRxCalculateRouteDataModelV5(ModelV5("3", "2", {}), AnswerV5(0));
    // The last receive carrier counted, in its first half: 500 + 10 * 1 + 0.
    EXPECT_EQ(Shown(text, "group2", "compRouteNumC2"), QString::fromUtf8("510"));
    // Carriers 3 and 4 are emptied in the cached group as well as in the shown one, so no earlier
    // result is left there to be brought back by a later change of selection.
    for (const char* group : {"group2", "group3"})
        for (int n = 3; n <= 4; ++n)
            for (const QString& m : kRxV5)
                EXPECT_EQ(Shown(text, group, m + QString::number(n)), QString()) << group << m.toStdString() << n;
    EXPECT_EQ(Shown(text, "group1", "stxC3"), QString::fromUtf8("STX2"));

    // Status 1, the good value for V2, is a failure here. All carriers are counted, so the empty
    // texts in the three groups come from the status alone.
    text = kBuilder.GetContRxCalculateRouteDataModelV5(ModelV5("3", "4", {}), AnswerV5(1));
    for (const char* group : {"group2", "group3"})
        for (const QString& m : kRxV5)
            EXPECT_EQ(Shown(text, group, m + QString::fromUtf8("1")), QString()) << group << m.toStdString();
    EXPECT_EQ(Shown(text, "group1", "txPortC1"), QString());
}

}  // namespace lte_cont_rx_route_builder_test
