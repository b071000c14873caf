// The V7 requests: single tone, PUSCH (normal and forced), RSRP/RSRQ (normal and forced), RSSI
// and its gain search, with the pages' worked examples.
#include <gtest/gtest.h>

#include "Controller/CLteCoreCmdBuilderV7.h"
#include "framework/v7/CMultiRatCmdBuilderV7.h"
#include "framework/v7/CMultiRatTestOperationsV7.h"
#include "testsupport/PageModelFixture.h"

namespace lte_v7_builder_test {

const CLteCoreCmdBuilderV7 kBuilder;
const CMultiRatCmdBuilderV7 kMultiRatV7;
constexpr int kLte = CMultiRatTestOperationsV7::kRatLte;
const QStringList kTone{QStringLiteral("-540 kHz"), QStringLiteral("-450 kHz"), QStringLiteral("-360 kHz"),
                        QStringLiteral("-270 kHz"), QStringLiteral("-180 kHz"), QStringLiteral("-90 kHz"),
                        QStringLiteral("0 kHz"),    QStringLiteral("90 kHz"),   QStringLiteral("180 kHz")};
const QStringList kDuplex{QStringLiteral("TDD"), QStringLiteral("FDD")};
const QStringList kTxRx{QStringLiteral("DL RX"), QStringLiteral("Pseudo TX/RX")};
const QStringList kCc{QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd")};

class CType2Route : public ILteCmdCapability {
public:
    int GetCaConfigOffset(int) override { return 0; }
    bool GetRxRouteTypeV7(std::uint16_t route) override { return route == 512; }
};

TEST(LteV7BuilderTest, SingleToneReadsKilohertzAndTheBandwidthRegion)
{
    struct SCase {
        const char* band;
        const char* region;
        const char* offset;
        int expectBand;
        std::uint32_t aggBw;
        int tone;
    };
    const SCase cases[] = {
        {"3", "0 < BW0 <= 20MHz", "90 kHz", 3, 20000, 90},
        {"-1", "NA", "-540 kHz", 0, 0, -540},
        {"70000", "5MHz", "unknown", 0, 5000, 0},
    };
    for (const SCase& c : cases) {
        const QJsonObject page = MakePageModel({{1, QStringLiteral("band"), QLatin1String(c.band), {}},
                                              {1, QStringLiteral("ulFrequency"), QStringLiteral("1950000"), {}},
                                              {1, QStringLiteral("aggBwKhzRange"), QLatin1String(c.region), {}},
                                              {1, QStringLiteral("ulFreqOffset"), QLatin1String(c.offset), kTone},
                                              {1, QStringLiteral("txPowerValue"), QStringLiteral("23"), {}},
                                              {1, QStringLiteral("afcDataType"), QStringLiteral("true"), {}}});
        const ERfTestCmd_StartSingleToneTxV7_ReqParam r = kMultiRatV7.GetSingToneTxTestCmdV7(page, kLte);
        EXPECT_EQ(r.band, c.expectBand) << c.band;
        EXPECT_EQ(r.ulFrequency, 1950000u);
        EXPECT_EQ(r.aggBwKhz, c.aggBw) << c.region;
        EXPECT_EQ(r.toneOffset, c.tone) << c.offset;
        EXPECT_EQ(r.txPowerValue, 23 * 256);
        EXPECT_EQ(r.afcDataType, 1u);
        EXPECT_EQ(r.ratType, 0u);
    }
}

TEST(LteV7BuilderTest, ForcedPuschDropsTheRemainderOfTheFrequencyAndTheCellIdOfACarrierSearch)
{
    const QJsonObject page = MakePageModel({{3, QStringLiteral("band"), QStringLiteral("1"), {}},
                                          {3, QStringLiteral("ulFrequency"), QStringLiteral("1950099"), {}},
                                          {3, QStringLiteral("cellId"), QStringLiteral("77"), {}},
                                          {3, QStringLiteral("duplexMode"), QStringLiteral("TDD"), kDuplex},
                                          {3, QStringLiteral("tddConfig"), QStringLiteral("2"), {}},
                                          {3, QStringLiteral("txRoute"), QStringLiteral("9"), {}},
                                          {2, QStringLiteral("enableCsr"), QStringLiteral("true"), {}},
                                          {2, QStringLiteral("dlFrequency"), QStringLiteral("2140000"), {}},
                                          {2, QStringLiteral("byPassEnableAmpr"), QStringLiteral("false"), {}},
                                          {1, QStringLiteral("enableMultiCluster"), QStringLiteral("true"), {}},
                                          {1, QStringLiteral("vrbStart"), QStringLiteral("4"), {}}});
    const ERfTestCmd_StartPuschTxCaV5_ReqParam r = kBuilder.GetPuschTxForceModeV7(page);
    EXPECT_EQ(r.txCcNum, 1);
    EXPECT_EQ(r.forcedMode, 1);
    EXPECT_EQ(r.afcdac, 0);
    EXPECT_EQ(r.carrier[0].ulFrequency, 19500);
    EXPECT_EQ(r.carrier[0].cellId, 0);
    EXPECT_EQ(r.carrier[0].enableCarrierSearch, 1);
    EXPECT_EQ(r.carrier[0].dlFrequency, 21400);
    EXPECT_EQ(r.carrier[0].tddConfig, 2);
    EXPECT_EQ(r.carrier[0].enableAmpr, 1);
    EXPECT_EQ(r.carrier[0].enableMultiCluster, 1);
    EXPECT_EQ(r.carrier[0].mcVrbStart, 4);
    EXPECT_EQ(r.carrier[0].txRoute, 9);
}

TEST(LteV7BuilderTest, NormalPuschPutsTheCarrierSearchInTheChosenCarrier)
{
    const auto page = [](const char* count, const char* searched) {
        return MakePageModel({{1, QStringLiteral("txCCNum"), QLatin1String(count), {}},
                            {2, QStringLiteral("band"), QStringLiteral("1"), {}},
                            {2, QStringLiteral("txRoute"), QStringLiteral("5"), {}},
                            {2, QStringLiteral("cellId"), QStringLiteral("11"), {}},
                            {3, QStringLiteral("band"), QStringLiteral("3"), {}},
                            {3, QStringLiteral("duplexMode"), QStringLiteral("FDD"), kDuplex},
                            {3, QStringLiteral("tddConfig"), QStringLiteral("2"), {}},
                            {5, QStringLiteral("enableCsr"), QStringLiteral("true"), {}},
                            {5, QStringLiteral("csCcNum"), QLatin1String(searched), {}},
                            {5, QStringLiteral("dlFrequency"), QStringLiteral("2140000"), {}},
                            {6, QStringLiteral("enableMultiCluster"), QStringLiteral("true"), {}}});
    };
    const ERfTestCmd_StartPuschTxCaV5_ReqParam two = kBuilder.GetPuschTxNormalModeV7(page("2", "2"));
    EXPECT_EQ(two.carrier[0].enableCarrierSearch, 0);
    EXPECT_EQ(two.carrier[1].enableCarrierSearch, 1);
    EXPECT_EQ(two.carrier[1].dlFrequency, 21400);
    EXPECT_EQ(two.carrier[1].band, 3);
    EXPECT_EQ(two.carrier[1].tddConfig, 0);  // FDD: no TDD configuration
    EXPECT_EQ(two.carrier[0].cellId, 0);     // carrier search: no cell identity
    EXPECT_EQ(two.carrier[0].txRoute, 0);
    EXPECT_EQ(two.carrier[0].enableMultiCluster, 0);
    const ERfTestCmd_StartPuschTxCaV5_ReqParam one = kBuilder.GetPuschTxNormalModeV7(page("1", "7"));
    EXPECT_EQ(one.carrier[0].txRoute, 5);
    EXPECT_EQ(one.carrier[0].enableMultiCluster, 1);
    EXPECT_EQ(one.carrier[0].enableCarrierSearch, 0);  // a carrier outside the test gets no search
}

TEST(LteV7BuilderTest, ForcedRsrpFillsTheForceLayoutWithTheRoute)
{
    const auto page = [](const char* mode) {
        return MakePageModel({{1, QStringLiteral("txRxMode"), QLatin1String(mode), kTxRx},
                            {1, QStringLiteral("freq"), QStringLiteral("2140000"), {}},
                            {1, QStringLiteral("duplex"), QStringLiteral("FDD"), {}},
                            {1, QStringLiteral("route"), QStringLiteral("300"), {}},
                            {1, QStringLiteral("ulFrequency"), QStringLiteral("1950000"), {}},
                            {1, QStringLiteral("txPowerValue"), QStringLiteral("23.5"), {}},
                            {1, QStringLiteral("txRoute"), QStringLiteral("12"), {}}});
    };
    EXPECT_EQ(RecordHex(kBuilder.GetRsrpForceModeV7(page("Pseudo TX/RX"))).toStdString(),
              "01000100985300010000ff002c01ff002c4c80170000ff000c00");
    EXPECT_EQ(RecordHex(kBuilder.GetRsrpForceModeV7(page("DL RX"))).toStdString(),
              "01000000985300010000ff002c01ff0000000000000000000000");
}

TEST(LteV7BuilderTest, NormalRsrpPutsTheMeasuredCarrierFirstAndMapsTheTxCarriers)
{
    const auto page = [](const char* mode) {
        return MakePageModel({{1, QStringLiteral("txRxMode"), QLatin1String(mode), kTxRx},
                            {1, QStringLiteral("ccNum"), QStringLiteral("3"), {}},
                            {1, QStringLiteral("measureCC"), QStringLiteral("2nd"), kCc},
                            {2, QStringLiteral("band"), QStringLiteral("1"), {}},
                            {3, QStringLiteral("band"), QStringLiteral("3"), {}},
                            {3, QStringLiteral("duplex"), QStringLiteral("TDD"), {}},
                            {4, QStringLiteral("band"), QStringLiteral("7"), {}},
                            {7, QStringLiteral("mappingRxCC"), QStringLiteral("1st"), {}},
                            {7, QStringLiteral("ulFreq"), QStringLiteral("1950000"), {}},
                            {8, QStringLiteral("mappingRxCC"), QStringLiteral("NA"), {}}});
    };
    const ERfTestCmd_StartMixRxNormalCaV7_ReqParam tx = kBuilder.GetRsrpNormalModeV7(page("Pseudo TX/RX"));
    EXPECT_EQ(tx.slot[0].band, 3);
    EXPECT_EQ(tx.slot[0].duplexMode, 0);
    EXPECT_EQ(tx.slot[1].band, 1);
    EXPECT_EQ(tx.slot[2].band, 7);
    EXPECT_EQ(tx.slot[1].txActive, 1);  // the first carrier carries group 7's TX
    EXPECT_EQ(tx.slot[1].ulFrequency, 19500);
    EXPECT_EQ(tx.slot[0].txActive + tx.slot[2].txActive, 0);
    EXPECT_EQ(tx.slot[3].band, 0);
    const ERfTestCmd_StartMixRxNormalCaV7_ReqParam rx = kBuilder.GetRsrpNormalModeV7(page("DL RX"));
    for (const ERfTestMixRxSlotV7& slot : rx.slot)
        EXPECT_EQ(slot.txActive, 0);
}

TEST(LteV7BuilderTest, RssiAndGainSearchFollowTheCalType)
{
    const auto page = [](const char* calType, const char* route) {
        QJsonObject p = MakePageModel({{1, QStringLiteral("calType"), QLatin1String(calType), {}},
                                     {1, QStringLiteral("powerMode"), QStringLiteral("LPM"), {}},
                                     {1, QStringLiteral("rxRoute"), QLatin1String(route), {}},
                                     {1, QStringLiteral("numFreq"), QStringLiteral("9"), {}},
                                     {1, QStringLiteral("elnaModeMain"), QStringLiteral("G3"), {}},
                                     {1, QStringLiteral("path0MainSearch"), QStringLiteral("G1"), {}},
                                     {1, QStringLiteral("path1MainSearch"), QStringLiteral("G5"), {}},
                                     {1, QStringLiteral("path1DivSearch"), QStringLiteral("g2"), {}},
                                     {1, QStringLiteral("path1MainRfGain"), QStringLiteral("10.5"), {}, true},
                                     {1, QStringLiteral("path0DivDigtalGain"), QStringLiteral("-1.25"), {}, true},
                                     {1, QStringLiteral("path1MainGainIdx"), QStringLiteral("6"), {}, true}});
        SetPageModelColumn(&p, 2, QStringLiteral("dlFrequency"), {QStringLiteral("2140000"), QStringLiteral("2150000")});
        return p;
    };
    CType2Route capability;
    const ERfTestCmd_StartRssiV7_ReqParam one = kMultiRatV7.GetRssiTestCmdV7(page("Partial-On Path1", "512"), kLte, &capability);
    EXPECT_EQ(one.singlePath, 1);
    EXPECT_EQ(one.pathIndex, 1u);
    EXPECT_EQ(one.routeKind, 2u);
    EXPECT_EQ(one.powerMode, 1u);
    EXPECT_EQ(one.numFreq, 5);  // the record's five slots
    EXPECT_EQ(one.dlFrequency[1], 2150000u);
    EXPECT_EQ(one.dlFrequency[2], 0u);
    EXPECT_EQ(RecordBytes(one).mid(40, 8).toHex().toStdString(), "5001000000000000");
    const ERfTestCmd_StartRssiV7_ReqParam both = kMultiRatV7.GetRssiTestCmdV7(page("Simultaneously", "4"), kLte, &capability);
    EXPECT_EQ(both.singlePath, 0);
    EXPECT_EQ(both.pathIndex, 3u);
    EXPECT_EQ(both.routeKind, 0u);
    EXPECT_EQ(RecordBytes(both).mid(40, 20).toHex().toStdString(), "0000060000000000500100000000d8ff00000000");

    const ERfTestCmd_GetRxGainInfoV7_ReqParam search = kMultiRatV7.GetRssiSeqSrhCmdV7(page("Partial-On Path1", "4"), kLte);
    EXPECT_EQ(RecordHex(search).toStdString(), "0000000001000000000000000300050200000000");
    const ERfTestCmd_GetRxGainInfoV7_ReqParam simultaneous = kMultiRatV7.GetRssiSeqSrhCmdV7(page("Simultaneously", "4"), kLte);
    EXPECT_EQ(simultaneous.simultaneous, 1u);
    EXPECT_EQ(simultaneous.search[0], 1);
    EXPECT_EQ(simultaneous.search[2], 5);
    EXPECT_EQ(simultaneous.search[3], 2);
}

}  // namespace lte_v7_builder_test
