// The NR command builder's lookups and PUSCH records with the worked examples, and the NR confirm
// status texts.
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "Controller/CNrCoreCmdBuilder.h"
#include "Controller/CNrTestOperations.h"
#include "framework/v7/CMultiRatCmdBuilderV7.h"

namespace nr_cmd_builder_test {

using B = CNrCoreCmdBuilder;

QJsonObject Page(const QJsonObject& group1, const QJsonObject& group2 = QJsonObject())
{
    QJsonObject request{{QString::fromUtf8("group1"), QJsonObject{{QString::fromUtf8("memberValue"), group1}}}};
    if (!group2.isEmpty())
        request.insert(QString::fromUtf8("group2"), QJsonObject{{QString::fromUtf8("memberValue"), group2}});
    return QJsonObject{{QString::fromUtf8("cmdIf"), QJsonObject{{QString::fromUtf8("request"), request}}}};
}

TEST(NrCmdBuilderTest, SpacingsAndBandwidthsByResourceBlocks)
{
    struct SCase {
        const char* scs;
        const char* rb;
        std::uint32_t spacing;
        std::int32_t khz;
    };
    const SCase cases[] = {
        {"30KHz", "106 RB", 1, 40000}, {"15KHz", "106 RB", 0, 20000}, {"15KHz", "25 RB", 0, 5000},
        {"15KHz", "270 RB", 0, 50000}, {"30KHz", "11 RB", 1, 5000},   {"30KHz", "217 RB", 1, 80000},
        {"30KHz", "273 RB", 1, 100000}, {"60KHz", "11 RB", 2, 10000}, {"60KHz", "107 RB", 2, 80000},
        {"60KHz", "135 RB", 2, 100000},
        // No such count for the spacing: the smallest bandwidth (logged).
        {"60KHz", "52 RB", 2, 10000},   {"15KHz", "1052 RB", 0, 5000}, {"kHz", "24 RB", 0, 5000},
    };
    for (const SCase& c : cases) {
        const QJsonObject page = Page({{QString::fromUtf8("txScs"), QLatin1String(c.scs)},
                                       {QString::fromUtf8("ulBandwidth"), QLatin1String(c.rb)}});
        const QUIL_NrPuschTxReq r = B().GetPuschTxForceModeV7(page);
        EXPECT_EQ(r.body.forced.scs, c.spacing) << c.scs << c.rb;
        EXPECT_EQ(r.body.forced.ulBandwidthKhz, c.khz) << c.scs << c.rb;
    }
    EXPECT_EQ(B::GetBandwidthKhzFromMhz(QString::fromUtf8("20 MHZ")), 20000);
    EXPECT_EQ(B::GetBandwidthKhzFromMhz(QString::fromUtf8("40 mhz")), 40000);
    EXPECT_EQ(B::GetMcsMode(QString::fromUtf8("DFT_S_256QAM")), 8u);
    EXPECT_EQ(B::GetMcsMode(QString::fromUtf8("CP_QPSK")), 1u);
    EXPECT_EQ(B::GetMcsMode(QString::fromUtf8("QPSK")), 0u);
}

TEST(NrCmdBuilderTest, PowersBandsAndSyncTypes)
{
    struct SCase {
        const char* power;
        std::int16_t raw;
    };
    const SCase powers[] = {{"23", 5888}, {"-10.5", -2688}, {"127.9", 32742}, {"-128", -32768}, {"200", 32767},
                            {"", 0},      {"x", 0}};
    for (const SCase& c : powers)
        EXPECT_EQ(B::TxPower(QLatin1String(c.power)), c.raw) << c.power;
    // "78" is band 78 too, never band 8.
    for (const char* band : {"n78", "78", " n78 "})
        EXPECT_EQ(CMultiRatCmdBuilderV7::BandNumber(QLatin1String(band).trimmed()), 78) << band;

    const QJsonObject forced = Page({{QString::fromUtf8("band"), QString::fromUtf8("n41")},
                                     {QString::fromUtf8("ulFrequency"), QString::fromUtf8("2593000")},
                                     {QString::fromUtf8("syncType"), QString::fromUtf8("Cell Search")},
                                     {QString::fromUtf8("txRoute"), QString::fromUtf8("2")},
                                     {QString::fromUtf8("amprEnbl"), QString::fromUtf8("true")},
                                     {QString::fromUtf8("mcsMode"), QString::fromUtf8("CP_64QAM")}});
    const QUIL_NrPuschTxReq f = B().GetPuschTxForceModeV7(forced);
    EXPECT_EQ(f.mode, 1);
    EXPECT_EQ(f.body.forced.band, 41);
    EXPECT_EQ(f.body.forced.ulFrequency, 2593000u);
    EXPECT_EQ(f.body.forced.syncType, 1);
    EXPECT_EQ(f.body.forced.txRoute, 2);
    EXPECT_EQ(f.body.forced.mprBypass, 1);
    EXPECT_EQ(f.body.forced.mcs, 5u);
    EXPECT_EQ(f.body.forced.ulMimo, 0);

    // Normal mode with one carrier and "Force FOE": both carrier blocks get sync type 2, the
    // second carrier's other fields stay 0; "Sync Free" is no sync type.
    const QUIL_NrPuschTxReq n = B().GetPuschTxNormalModeV7(Page({{QString::fromUtf8("ulCCNum"), QString::fromUtf8("1")},
                                                                 {QString::fromUtf8("band"), QString::fromUtf8("n1")},
                                                                 {QString::fromUtf8("syncType"), QString::fromUtf8("Force FOE")}},
                                                                {{QString::fromUtf8("band"), QString::fromUtf8("n3")}}));
    EXPECT_EQ(n.mode, 0);
    EXPECT_EQ(n.body.normal.count, 1);
    EXPECT_EQ(n.body.normal.carrier[0].syncType, 2);
    EXPECT_EQ(n.body.normal.carrier[1].syncType, 2);
    EXPECT_EQ(n.body.normal.carrier[1].band, 0);
    const QUIL_NrPuschTxReq two = B().GetPuschTxNormalModeV7(
        Page({{QString::fromUtf8("ulCCNum"), QString::fromUtf8("2")}, {QString::fromUtf8("syncType"), QString::fromUtf8("Cell Search")},
              {QString::fromUtf8("csCCNum"), QString::fromUtf8("CC2")}, {QString::fromUtf8("txCloseLoopDisble"), QString::fromUtf8("true")}},
             {{QString::fromUtf8("band"), QString::fromUtf8("n3")}, {QString::fromUtf8("enableMimo"), QString::fromUtf8("true")}}));
    EXPECT_EQ(two.body.normal.carrier[0].syncType, 0);
    EXPECT_EQ(two.body.normal.carrier[1].syncType, 1);
    EXPECT_EQ(two.body.normal.carrier[1].band, 3);
    EXPECT_EQ(two.body.normal.carrier[1].ulMimo, 1);
    EXPECT_EQ(two.body.normal.carrier[1].closeLoopDisabled, 1);
    EXPECT_EQ(B().GetPuschTxNormalModeV7(Page({{QString::fromUtf8("syncType"), QString::fromUtf8("Sync Free")}}))
                  .body.normal.carrier[0].syncType,
              0);
}

// The carrier's whole-number fields take every value of their width, up to the largest; one past
// it is no value of the field.
TEST(NrCmdBuilderTest, CarrierNumbersTakeTheirWidthsLargestValueAndNothingPast)
{
    struct SCase {
        const char* member;
        const char* text;
        std::uint32_t (*field)(const QUIL_NrPuschTxCarrier&);
        std::uint32_t sent;
    };
    const auto cellId = [](const QUIL_NrPuschTxCarrier& c) { return std::uint32_t(c.cellId); };
    const auto vrbStart = [](const QUIL_NrPuschTxCarrier& c) { return std::uint32_t(c.vrbStart); };
    const auto vrbLength = [](const QUIL_NrPuschTxCarrier& c) { return std::uint32_t(c.vrbLength); };
    const auto ulFrequency = [](const QUIL_NrPuschTxCarrier& c) { return c.ulFrequency; };
    const SCase cases[] = {
        {"cellId", "65535", cellId, 65535u},           {"cellId", "65536", cellId, 0u},
        {"vrbStart", "65535", vrbStart, 65535u},       {"vrbStart", "65536", vrbStart, 0u},
        {"vrbLength", "65535", vrbLength, 65535u},     {"vrbLength", "65536", vrbLength, 0u},
        {"ulFrequency", "4294967295", ulFrequency, 4294967295u}, {"ulFrequency", "4294967296", ulFrequency, 0u},
    };
    for (const SCase& c : cases) {
        const QUIL_NrPuschTxReq f = B().GetPuschTxForceModeV7(Page({{QString::fromUtf8(c.member), QString::fromUtf8(c.text)}}));
        EXPECT_EQ(c.field(f.body.forced), c.sent) << c.member << " " << c.text;
    }
}

TEST(NrCmdBuilderTest, TheDlFrequencyQueryOfEitherPage)
{
    const QJsonObject page = Page({{QString::fromUtf8("band"), QString::fromUtf8("n1")},
                                   {QString::fromUtf8("ulFrequency"), QString::fromUtf8("1950000")},
                                   {QString::fromUtf8("txRoute"), QString::fromUtf8("3")},
                                   {QString::fromUtf8("csCCNum"), QString::fromUtf8("CC1, CC2")}},
                                  {{QString::fromUtf8("band"), QString::fromUtf8("n3")},
                                   {QString::fromUtf8("ulFrequency"), QString::fromUtf8("1747500")}});
    const QUIL_NrDlFreqReq forced = B().GetDlFreqForPuschTxCmdV7(page, false);
    EXPECT_EQ(forced.forced, 1);
    EXPECT_EQ(forced.band, 1);
    EXPECT_EQ(forced.txRoute, 3);
    // Normal mode: the later carrier named wins; no route.
    const QUIL_NrDlFreqReq normal = B().GetDlFreqForPuschTxCmdV7(page, true);
    EXPECT_EQ(normal.forced, 0);
    EXPECT_EQ(normal.band, 3);
    EXPECT_EQ(normal.ulFrequency, 1747500u);
    EXPECT_EQ(normal.txRoute, 0);
}

TEST(NrCmdBuilderTest, ConfirmStatusTexts)
{
    EXPECT_STREQ(CNrTestOperations::GetNrTestStatusDescription(0), "NL1TST_CNF_STATUS_SUCCESS");
    EXPECT_STREQ(CNrTestOperations::GetNrTestStatusDescription(2),
                 "NL1TST_CNF_STATUS_CELL_NOT_EXIST.\n\nDetails: Cell SSB can't be detected.");
    EXPECT_STREQ(CNrTestOperations::GetNrTestStatusDescription(7), "Not found status descrption");
    QString message = QString::fromUtf8("earlier");
    EXPECT_EQ(CNrTestOperations::RunWithStatus("op", 1, [](std::uint32_t* s) { *s = 0; return 0; }, &message), 0);
    EXPECT_EQ(message, QString::fromUtf8("earlier"));
    // The status takes precedence over the library's result.
    EXPECT_EQ(CNrTestOperations::RunWithStatus("op", 1, [](std::uint32_t* s) { *s = 1; return 5; }, &message), 203);
    EXPECT_EQ(message, QString::fromUtf8("Status error code (1) :NL1TST_CNF_STATUS_FREQ_MISMATCH.\n\nDetails: Frequency "
                                      "cannot be exactly mapped to NR-ARFCN."));
}

}  // namespace nr_cmd_builder_test
