// The mixed RX and transmit requests: page JSON in, record fields out, with the pages' worked
// examples.
#include <gtest/gtest.h>

#include "Controller/CLteCoreCmdBuilder.h"
#include "testsupport/PageModelFixture.h"

namespace lte_txrx_builder_test {

const CLteCoreCmdBuilder kBuilder;
const QStringList kTxRxModes{QStringLiteral("DL RX"), QStringLiteral("TX/RX"), QStringLiteral("Pseudo TX/RX")};
const QStringList kRxPaths{QStringLiteral("Ant0"), QStringLiteral("Ant1"), QStringLiteral("Both")};
const QStringList kDuplex{QStringLiteral("TDD"), QStringLiteral("FDD")};
const QStringList kRb{QStringLiteral("6 RB"),  QStringLiteral("15 RB"), QStringLiteral("25 RB"),
                      QStringLiteral("50 RB"), QStringLiteral("75 RB"), QStringLiteral("100 RB")};
const QStringList kMcs{QStringLiteral("QPSK"), QStringLiteral("16QAM"), QStringLiteral("64QAM"), QStringLiteral("256QAM")};
const QStringList kCmdMode{QStringLiteral("Normal"), QStringLiteral("Force")};
const QStringList kLpmHpm{QStringLiteral("Auto"), QStringLiteral("Hpm"), QStringLiteral("LpmData")};
const QStringList kTone{QStringLiteral("-540 kHz"), QStringLiteral("-450 kHz"), QStringLiteral("-360 kHz"),
                        QStringLiteral("-270 kHz"), QStringLiteral("-180 kHz"), QStringLiteral("-90 kHz"),
                        QStringLiteral("0 kHz"),    QStringLiteral("90 kHz"),   QStringLiteral("180 kHz")};
const QStringList kPowerModeV0{QStringLiteral("Mode 0"), QStringLiteral("Mode 1")};
const QStringList kPaMode{QStringLiteral("High"), QStringLiteral("Middle"), QStringLiteral("Low")};

TEST(LteTxRxBuilderTest, MixedRxAntennasAndTheUlPartFollowTheMode)
{
    struct SCase {
        const char* rxPath;
        const char* mode;
        int rxMain, rxDiv;
        int ulFrequency, vrbStart, mcs;
    };
    const SCase cases[] = {
        {"Both", "DL RX", 1, 1, 0, 0, 0},
        {"Ant1", "TX/RX", 0, 1, 19500, 0, 0},
        {"Ant0", "Pseudo TX/RX", 1, 0, 19500, 3, 2},
        {"Other", "Unknown", 0, 0, 0, 0, 0},
    };
    for (const SCase& c : cases) {
        const QJsonObject page = MakePageModel({{4, QStringLiteral("rxPath"), QLatin1String(c.rxPath), kRxPaths},
                                              {4, QStringLiteral("txRxMode"), QLatin1String(c.mode), kTxRxModes},
                                              {4, QStringLiteral("ulFreq"), QStringLiteral("19500"), {}},
                                              {4, QStringLiteral("txPower"), QStringLiteral("20"), {}},
                                              {4, QStringLiteral("vrbStart"), QStringLiteral("3"), {}},
                                              {4, QStringLiteral("mcs"), QStringLiteral("64QAM"), kMcs},
                                              {2, QStringLiteral("band"), QStringLiteral("1"), {}},
                                              {2, QStringLiteral("measureCount"), QStringLiteral("8"), {}}});
        const ERfTestCmdMixRx r = kBuilder.GetMixRxNormalModeCmdV1(page);
        EXPECT_EQ(r.rxMain, c.rxMain) << c.rxPath;
        EXPECT_EQ(r.rxDiv, c.rxDiv) << c.rxPath;
        EXPECT_EQ(r.ulFrequency, c.ulFrequency) << c.mode;
        EXPECT_EQ(r.txPower, c.ulFrequency != 0 ? 20 : 0) << c.mode;
        EXPECT_EQ(r.vrbStart, c.vrbStart) << c.mode;
        EXPECT_EQ(r.mcs, c.mcs) << c.mode;
        EXPECT_EQ(r.band, 1);
        EXPECT_EQ(r.measureCount, 8);
    }
}

TEST(LteTxRxBuilderTest, MixedRxV1CaTakesTheSecondaryBandOfTheChosenConfiguration)
{
    QJsonObject page = MakePageModel({{1, QStringLiteral("caConfig"), QStringLiteral("CA_1A_3A"), {}},
                                    {2, QStringLiteral("band"), QStringLiteral("1"), {}},
                                    {2, QStringLiteral("dlFreq"), QStringLiteral("21400"), {}},
                                    {3, QStringLiteral("dlFreq"), QStringLiteral("18425"), {}},
                                    {4, QStringLiteral("rxPath"), QStringLiteral("Both"), kRxPaths},
                                    {4, QStringLiteral("txRxMode"), QStringLiteral("TX/RX"), kTxRxModes},
                                    {4, QStringLiteral("ulFreq"), QStringLiteral("19500"), {}}});
    QJsonObject cmdIf = page.value(QStringLiteral("cmdIf")).toObject();
    QJsonObject request = cmdIf.value(QStringLiteral("request")).toObject();
    QJsonObject group3 = request.value(QStringLiteral("group3")).toObject();
    group3.insert(QStringLiteral("memberProperty"),
                  QJsonObject{{QStringLiteral("band"),
                               QJsonObject{{QStringLiteral("trait"),
                                            QJsonObject{{QStringLiteral("valuePair"),
                                                         QJsonObject{{QStringLiteral("CA_1A_3A"), QStringLiteral("3")}}}}}}}});
    request.insert(QStringLiteral("group3"), group3);
    cmdIf.insert(QStringLiteral("request"), request);
    page.insert(QStringLiteral("cmdIf"), cmdIf);
    const ERfTestCmdMixRx_CaMode r = kBuilder.GetMixRxCaModeCmdV1(page);
    EXPECT_EQ(r.pccBand, 1);
    EXPECT_EQ(r.sccBand, 3);
    EXPECT_EQ(r.pccDlFrequency, 21400);
    EXPECT_EQ(r.sccDlFrequency, 18425);
    EXPECT_EQ(r.ulFrequency, 19500);
    EXPECT_EQ(r.rxMain + r.rxDiv, 2);
}

TEST(LteTxRxBuilderTest, MixedRxV2AndItsV3Form)
{
    const QJsonObject page = MakePageModel({{1, QStringLiteral("duplex"), QStringLiteral(""), {}},
                                          {1, QStringLiteral("txRxMode"), QStringLiteral("DL RX"), {}},
                                          {1, QStringLiteral("rxPath"), QStringLiteral("Ant1"), {}},
                                          {1, QStringLiteral("route"), QStringLiteral("300"), {}},
                                          {1, QStringLiteral("freq"), QStringLiteral("21400"), {}},
                                          {1, QStringLiteral("measureCount"), QStringLiteral("5"), {}}});
    const ERfTestCmdMixRx_CaMode_V2 r = kBuilder.GetMixRxTestCmdV2(page);
    EXPECT_EQ(r.ccCount, 1);
    EXPECT_EQ(r.fdd, 1);  // anything but "TDD"
    EXPECT_EQ(r.txOn, 0);
    EXPECT_EQ(r.rxMain, 0);
    EXPECT_EQ(r.rxDiv, 1);
    EXPECT_EQ(r.route, 300 & 0xFF);
    const ERfTestCmdMixRx_CaMode_V3 v3 = CLteCoreCmdBuilder::ToMixRxTestCmdV3(r);
    const QByteArray v2Bytes = RecordBytes(r);
    const QByteArray v3Bytes = RecordBytes(v3);
    EXPECT_EQ(v3Bytes.left(18), v2Bytes.left(18));
    EXPECT_EQ(v3Bytes.mid(18).count('\0'), 94);
}

TEST(LteTxRxBuilderTest, MixedRxV5LayoutsByCommandMode)
{
    struct SCase {
        const char* cmdMode;
        const char* txRxMode;
        const char* power;
        const char* hex;
    };
    const SCase cases[] = {
        // Normal, TX/RX: mimo 1, count 4, frequency, band 1, FDD, TDD 2/7, bandwidth 3, UL at 14.
        {"Normal", "TX/RX", "23.5", "000001010400985301010207030019008017050a020000000000"},
        // Force, DL RX: route and LPM/HPM configuration, no UL field.
        {"Force", "DL RX", "23.5", "0100000498530101020703002c01020000000000000000000000"},
        // Force, TX/RX: a negative power truncates toward zero.
        {"Force", "TX/RX", "-0.1", "0100010498530101020703002c0102001900e7ff050a02000000"},
    };
    for (const SCase& c : cases) {
        const QJsonObject page = MakePageModel({{2, QStringLiteral("cmdMode"), QLatin1String(c.cmdMode), kCmdMode},
                                              {2, QStringLiteral("mimo"), QStringLiteral("4x4"),
                                               {QStringLiteral("2x2"), QStringLiteral("4x4")}},
                                              {1, QStringLiteral("txRxMode"), QLatin1String(c.txRxMode), kTxRxModes},
                                              {1, QStringLiteral("measureCount"), QStringLiteral("4"), {}},
                                              {1, QStringLiteral("freq"), QStringLiteral("21400"), {}},
                                              {1, QStringLiteral("band"), QStringLiteral("1"), {}},
                                              {1, QStringLiteral("duplex"), QStringLiteral("FDD"), kDuplex},
                                              {1, QStringLiteral("tddConfig"), QStringLiteral("2"), {}},
                                              {1, QStringLiteral("tddSfConfig"), QStringLiteral("7"), {}},
                                              {1, QStringLiteral("measureBandwidth"), QStringLiteral("50 RB"), kRb},
                                              {1, QStringLiteral("route"), QStringLiteral("300"), {}},
                                              {1, QStringLiteral("lpmHpmConfig"), QStringLiteral("LpmData"), kLpmHpm},
                                              {1, QStringLiteral("ulFrequency"), QStringLiteral("25"), {}},
                                              {1, QStringLiteral("txPowerValue"), QLatin1String(c.power), {}},
                                              {1, QStringLiteral("vrbStart"), QStringLiteral("5"), {}},
                                              {1, QStringLiteral("vrbLength"), QStringLiteral("10"), {}},
                                              {1, QStringLiteral("mcs"), QStringLiteral("64QAM"), kMcs}});
        EXPECT_EQ(RecordHex(kBuilder.GetMixRxTestCmdV5(page)).toStdString(), c.hex) << c.cmdMode << " " << c.txRxMode;
    }
}

TEST(LteTxRxBuilderTest, PrachWithThePageDefaults)
{
    const QJsonObject page = MakePageModel(
        {{1, QStringLiteral("band"), QStringLiteral("1"), {}},
         {1, QStringLiteral("ulFrequency"), QStringLiteral("24"), {}},
         {1, QStringLiteral("physicalCellId"), QStringLiteral("0"), {}},
         {1, QStringLiteral("afcDac"), QStringLiteral("4096"), {}},
         {1, QStringLiteral("configIndex"), QStringLiteral("FDD EVM"),
          {QStringLiteral("FDD TimeMask"), QStringLiteral("TDD TimeMask"), QStringLiteral("FDD EVM"), QStringLiteral("TDD EVM")}},
         {1, QStringLiteral("txPowerValue"), QStringLiteral("23.0"), {}},
         {1, QStringLiteral("txNetwork"), QStringLiteral("NS 1"), {QStringLiteral("NS 1"), QStringLiteral("NS 2")}},
         {1, QStringLiteral("disableCloseLoop"), QStringLiteral("false"), {}},
         {1, QStringLiteral("bypassMprAmpr"), QStringLiteral("false"), {}}});
    EXPECT_EQ(RecordHex(kBuilder.GetPrachTxTestCmd(page)).toStdString(), "01001800000000100200001700000100");
    // A bypass of "true", or none at all, sends no MPR/A-MPR.
    const QJsonObject bypass = MakePageModel({{1, QStringLiteral("bypassMprAmpr"), QStringLiteral("true"), {}}});
    EXPECT_EQ(kBuilder.GetPrachTxTestCmd(bypass).enableAmpr, 0);
    EXPECT_EQ(kBuilder.GetPrachTxTestCmd(QJsonObject()).enableAmpr, 0);
    const QJsonObject v2 = MakePageModel({{1, QStringLiteral("byPassEnableAmpr"), QStringLiteral("false"), {}},
                                        {1, QStringLiteral("txRoute"), QStringLiteral("12"), {}},
                                        {1, QStringLiteral("routePathType"), QStringLiteral("Filter + CCA"), {}}});
    const ERfTestCmdPrachTxV2 r2 = kBuilder.GetPrachTxTestCmdV2(v2);
    EXPECT_EQ(r2.head.enableAmpr, 1);
    EXPECT_EQ(r2.txRoute, 12);
    EXPECT_EQ(r2.tx_path_sel_bitmap, 3);
}

TEST(LteTxRxBuilderTest, SingleToneOffsetsAndTheSecondCarrier)
{
    struct SCase {
        const char* offset;
        int subcarriers;
    };
    for (const SCase& c : {SCase{"-7", 0}, SCase{"-15", -1}, SCase{"-450", -30}, SCase{"7", 0}}) {
        const QJsonObject page = MakePageModel({{1, QStringLiteral("ulFrequencyOffset"), QLatin1String(c.offset), {}}});
        EXPECT_EQ(kBuilder.GetSingToneTxTestCmd(page).ulFrequencyOffset, c.subcarriers) << c.offset;
    }
    const QJsonObject one = MakePageModel({{1, QStringLiteral("ccNum"), QStringLiteral("1"), {}},
                                         {1, QStringLiteral("toneOffset"), QStringLiteral("-540 kHz"), kTone},
                                         {1, QStringLiteral("ulFrequency0"), QStringLiteral("19500"), {}},
                                         {1, QStringLiteral("ulFrequency1"), QStringLiteral("19600"), {}},
                                         {1, QStringLiteral("txBw0"), QStringLiteral("100 RB"), kRb},
                                         {1, QStringLiteral("txBw1"), QStringLiteral("50 RB"), kRb},
                                         {1, QStringLiteral("txPowerValue"), QStringLiteral("23"), {}}});
    const QByteArray b = RecordBytes(kBuilder.GetSingToneTxTestCmdV2(one));
    EXPECT_EQ(b.mid(10, 2).toHex().toStdString(), "0000");
    EXPECT_EQ(b.mid(12, 4).toHex().toStdString(), "dcff0000");
    EXPECT_EQ(b.mid(20, 4).toHex().toStdString(), "05000000");
    EXPECT_EQ(b.mid(24, 4).toHex().toStdString(), "00000000");
    EXPECT_EQ(b.mid(32, 2).toHex().toStdString(), "0017");
    const QJsonObject two = MakePageModel({{1, QStringLiteral("ccNum"), QStringLiteral("2"), {}},
                       {1, QStringLiteral("toneOffset"), QStringLiteral("not offered"), kTone},
                       {1, QStringLiteral("ulFrequency1"), QStringLiteral("19600"), {}},
                       {1, QStringLiteral("txBw1"), QStringLiteral("50 RB"), kRb}});
    const ERfTestCmdTpcSingleToneTxV2 r2 = kBuilder.GetSingToneTxTestCmdV2(two);
    EXPECT_EQ(r2.ulFrequency[1], 19600);
    EXPECT_EQ(r2.tx_bw[1], 3);
    EXPECT_EQ(r2.toneOffset, 0u);
}

TEST(LteTxRxBuilderTest, SrsCarriersFollowTheCarrierCount)
{
    const auto page = [](const char* count) {
        return MakePageModel({{1, QStringLiteral("txCCNum"), QLatin1String(count), {}},
                            {1, QStringLiteral("afcdac"), QStringLiteral("100"), {}},
                            {2, QStringLiteral("band"), QStringLiteral("1"), {}},
                            {2, QStringLiteral("txRoute"), QStringLiteral("7"), {}},
                            {2, QStringLiteral("routePathType"), QStringLiteral("Filter Mode"), {}},
                            {2, QStringLiteral("txPowerValue"), QStringLiteral("10"), {}},
                            {4, QStringLiteral("band"), QStringLiteral("3"), {}},
                            {5, QStringLiteral("band"), QStringLiteral("7"), {}}});
    };
    const ERfTestCmd_StartSrsTxCaV5_ReqParam two = kBuilder.GetSrsTxTestCmdV5(page("2"));
    EXPECT_EQ(two.carrier[0].band, 1);
    EXPECT_EQ(two.carrier[1].band, 3);
    EXPECT_EQ(two.carrier[2].band, 0);
    EXPECT_EQ(two.carrier[0].txRoute, 0);
    EXPECT_EQ(two.carrier[0].txPowerValue, 2560);
    const ERfTestCmd_StartSrsTxCaV5_ReqParam one = kBuilder.GetSrsTxTestCmdV5(page("1"));
    EXPECT_EQ(one.carrier[0].txRoute, 7);
    EXPECT_EQ(one.carrier[1].band, 0);
    // A count beyond the record fills the three carriers it holds.
    const ERfTestCmd_StartSrsTxCaV5_ReqParam many = kBuilder.GetSrsTxTestCmdV5(page("9"));
    EXPECT_EQ(many.txCcNum, 9);
    EXPECT_EQ(many.carrier[2].band, 7);

    const ERfTestCmdSrsTxV2 three = kBuilder.GetSrsTxTestCmdV2(page("3"));
    EXPECT_EQ(three.carrier[0].carrier.band, 1);
    EXPECT_EQ(three.carrier[0].carrier.txRoute, 7);
    EXPECT_EQ(three.carrier[0].tx_path_sel_bitmap, 1);
    EXPECT_EQ(three.carrier[1].carrier.band, 0);  // only exactly two fills the second
    EXPECT_EQ(kBuilder.GetSrsTxTestCmdV2(page("2")).carrier[1].carrier.band, 3);
}

TEST(LteTxRxBuilderTest, PuschPowerModesCarriersAndMultiCluster)
{
    const auto v0 = [](const char* mode, const char* search) {
        return kBuilder.GetPuschTxTestCmd(MakePageModel({{1, QStringLiteral("txPowerMode"), QLatin1String(mode), kPowerModeV0},
                                                       {1, QStringLiteral("txPowerValue"), QStringLiteral("10"), {}},
                                                       {1, QStringLiteral("enableCarrierSearch"), QLatin1String(search), {}},
                                                       {1, QStringLiteral("dlFrequency"), QStringLiteral("21400"), {}},
                                                       {1, QStringLiteral("bypassMprAmpr"), QStringLiteral("false"), {}},
                                                       {1, QStringLiteral("bbBackoff"), QStringLiteral("-1.5"), {}},
                                                       {1, QStringLiteral("paMode"), QStringLiteral("Low"), kPaMode},
                                                       {1, QStringLiteral("vm1"), QStringLiteral("9"), {}}}));
    };
    const QByteArray forced = RecordBytes(v0("Mode 1", "true"));
    EXPECT_EQ(forced.at(17), 1);
    EXPECT_EQ(forced.mid(14, 3).count('\0'), 3);
    EXPECT_EQ(forced.mid(27, 3).count('\0'), 3);
    EXPECT_EQ(forced.mid(20, 2).toHex().toStdString(), "80fe");
    EXPECT_EQ(forced.at(23), 2);
    EXPECT_EQ(forced.at(26), 9);
    const ERfTestCmdPuschTx power = v0("Mode 0", "false");
    EXPECT_EQ(power.txPowerValue, 2560);
    EXPECT_EQ(power.enableAmpr, 1);
    EXPECT_EQ(power.dlFrequency, 0);  // no carrier search
    EXPECT_EQ(RecordBytes(power).mid(20, 7).count('\0'), 7);
    EXPECT_EQ(v0("Mode 0", "true").dlFrequency, 21400);

    const auto v2Page = [](const char* count) {
        return MakePageModel({{1, QStringLiteral("txCCNum"), QLatin1String(count), {}},
                            {2, QStringLiteral("band"), QStringLiteral("1"), {}},
                            {3, QStringLiteral("txPowerMode"), QStringLiteral("Mode1"),
                             {QStringLiteral("Mode0"), QStringLiteral("Mode1")}},
                            {3, QStringLiteral("bbBackoff"), QStringLiteral("-1.5"), {}},
                            {4, QStringLiteral("enableMultiCluster"), QStringLiteral("true"), {}},
                            {4, QStringLiteral("vrbStart"), QStringLiteral("10"), {}},
                            {6, QStringLiteral("band"), QStringLiteral("3"), {}}});
    };
    const ERfTestCmdPuschTxV2 v2Two = kBuilder.GetPuschTxTestCmdV2(v2Page("2"));
    EXPECT_EQ(v2Two.carrier[0].enableMultiCluster, 0);
    EXPECT_EQ(v2Two.carrier[0].bbBackoff, -384);
    EXPECT_EQ(v2Two.carrier[1].band, 3);
    const ERfTestCmdPuschTxV2 v2One = kBuilder.GetPuschTxTestCmdV2(v2Page("1"));
    EXPECT_EQ(v2One.carrier[0].enableMultiCluster, 1);
    EXPECT_EQ(v2One.carrier[0].mcVrbStart, 10);
    EXPECT_EQ(v2One.carrier[1].band, 0);

    const auto v5Page = [](const char* count) {
        return MakePageModel({{1, QStringLiteral("txCCNum"), QLatin1String(count), {}},
                            {2, QStringLiteral("band"), QStringLiteral("1"), {}},
                            {2, QStringLiteral("txRoute"), QStringLiteral("5"), {}},
                            {2, QStringLiteral("mcsMode"), QStringLiteral("256QAM"), kMcs},
                            {3, QStringLiteral("enableMultiCluster"), QStringLiteral("true"), {}},
                            {3, QStringLiteral("vrbStart"), QStringLiteral("10"), {}},
                            {3, QStringLiteral("vrbLength"), QStringLiteral("20"), {}},
                            {5, QStringLiteral("band"), QStringLiteral("3"), {}},
                            {6, QStringLiteral("band"), QStringLiteral("7"), {}}});
    };
    const QByteArray v5One = RecordBytes(kBuilder.GetPuschTxTestCmdV5(v5Page("1")));
    EXPECT_EQ(v5One.mid(26, 3).toHex().toStdString(), "010a14");
    EXPECT_EQ(v5One.at(6 + 11), 3);  // 256QAM
    EXPECT_EQ(v5One.at(6 + 18), 5);  // the route of a single carrier
    const ERfTestCmd_StartPuschTxCaV5_ReqParam v5Three = kBuilder.GetPuschTxTestCmdV5(v5Page("3"));
    EXPECT_EQ(v5Three.carrier[1].band, 3);
    EXPECT_EQ(v5Three.carrier[2].band, 7);
    EXPECT_EQ(v5Three.carrier[0].txRoute, 0);
    EXPECT_EQ(v5Three.carrier[0].enableMultiCluster, 0);
    EXPECT_EQ(v5Three.forcedMode, 0);
}

}  // namespace lte_txrx_builder_test
