// The mixed RX and transmit requests: page JSON in, record fields out, with the pages' worked
// examples.
#include <array>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Controller/CLteCoreCmdBuilder.h"
#include "testsupport/DistinctPageModel.h"
#include "testsupport/PageModelFixture.h"

namespace lte_txrx_builder_test {

const CLteCoreCmdBuilder kBuilder;
const QStringList kTxRxModes{QString::fromUtf8("DL RX"), QString::fromUtf8("TX/RX"), QString::fromUtf8("Pseudo TX/RX")};
const QStringList kRxPaths{QString::fromUtf8("Ant0"), QString::fromUtf8("Ant1"), QString::fromUtf8("Both")};
const QStringList kDuplex{QString::fromUtf8("TDD"), QString::fromUtf8("FDD")};
const QStringList kRb{QString::fromUtf8("6 RB"),  QString::fromUtf8("15 RB"), QString::fromUtf8("25 RB"),
                      QString::fromUtf8("50 RB"), QString::fromUtf8("75 RB"), QString::fromUtf8("100 RB")};
const QStringList kMcs{QString::fromUtf8("QPSK"), QString::fromUtf8("16QAM"), QString::fromUtf8("64QAM"), QString::fromUtf8("256QAM")};
const QStringList kCmdMode{QString::fromUtf8("Normal"), QString::fromUtf8("Force")};
const QStringList kLpmHpm{QString::fromUtf8("Auto"), QString::fromUtf8("Hpm"), QString::fromUtf8("LpmData")};
const QStringList kTone{QString::fromUtf8("-540 kHz"), QString::fromUtf8("-450 kHz"), QString::fromUtf8("-360 kHz"),
                        QString::fromUtf8("-270 kHz"), QString::fromUtf8("-180 kHz"), QString::fromUtf8("-90 kHz"),
                        QString::fromUtf8("0 kHz"),    QString::fromUtf8("90 kHz"),   QString::fromUtf8("180 kHz")};
const QStringList kPowerModeV0{QString::fromUtf8("Mode 0"), QString::fromUtf8("Mode 1")};
const QStringList kPaMode{QString::fromUtf8("High"), QString::fromUtf8("Middle"), QString::fromUtf8("Low")};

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
        const QJsonObject page = MakePageModel({{4, QString::fromUtf8("rxPath"), QLatin1String(c.rxPath), kRxPaths},
                                              {4, QString::fromUtf8("txRxMode"), QLatin1String(c.mode), kTxRxModes},
                                              {4, QString::fromUtf8("ulFreq"), QString::fromUtf8("19500"), {}},
                                              {4, QString::fromUtf8("txPower"), QString::fromUtf8("20"), {}},
                                              {4, QString::fromUtf8("vrbStart"), QString::fromUtf8("3"), {}},
                                              {4, QString::fromUtf8("mcs"), QString::fromUtf8("64QAM"), kMcs},
                                              {2, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                                              {2, QString::fromUtf8("measureCount"), QString::fromUtf8("8"), {}}});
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
    QJsonObject page = MakePageModel({{1, QString::fromUtf8("caConfig"), QString::fromUtf8("CA_1A_3A"), {}},
                                    {2, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                                    {2, QString::fromUtf8("dlFreq"), QString::fromUtf8("21400"), {}},
                                    {3, QString::fromUtf8("dlFreq"), QString::fromUtf8("18425"), {}},
                                    {4, QString::fromUtf8("rxPath"), QString::fromUtf8("Both"), kRxPaths},
                                    {4, QString::fromUtf8("txRxMode"), QString::fromUtf8("TX/RX"), kTxRxModes},
                                    {4, QString::fromUtf8("ulFreq"), QString::fromUtf8("19500"), {}}});
    QJsonObject cmdIf = page.value(QString::fromUtf8("cmdIf")).toObject();
    QJsonObject request = cmdIf.value(QString::fromUtf8("request")).toObject();
    QJsonObject group3 = request.value(QString::fromUtf8("group3")).toObject();
    group3.insert(QString::fromUtf8("memberProperty"),
                  QJsonObject{{QString::fromUtf8("band"),
                               QJsonObject{{QString::fromUtf8("trait"),
                                            QJsonObject{{QString::fromUtf8("valuePair"),
                                                         QJsonObject{{QString::fromUtf8("CA_1A_3A"), QString::fromUtf8("3")}}}}}}}});
    request.insert(QString::fromUtf8("group3"), group3);
    cmdIf.insert(QString::fromUtf8("request"), request);
    page.insert(QString::fromUtf8("cmdIf"), cmdIf);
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
    const QJsonObject page = MakePageModel({{1, QString::fromUtf8("duplex"), QString::fromUtf8(""), {}},
                                          {1, QString::fromUtf8("txRxMode"), QString::fromUtf8("DL RX"), {}},
                                          {1, QString::fromUtf8("rxPath"), QString::fromUtf8("Ant1"), {}},
                                          {1, QString::fromUtf8("route"), QString::fromUtf8("300"), {}},
                                          {1, QString::fromUtf8("freq"), QString::fromUtf8("21400"), {}},
                                          {1, QString::fromUtf8("measureCount"), QString::fromUtf8("5"), {}}});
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
        const QJsonObject page = MakePageModel({{2, QString::fromUtf8("cmdMode"), QLatin1String(c.cmdMode), kCmdMode},
                                              {2, QString::fromUtf8("mimo"), QString::fromUtf8("4x4"),
                                               {QString::fromUtf8("2x2"), QString::fromUtf8("4x4")}},
                                              {1, QString::fromUtf8("txRxMode"), QLatin1String(c.txRxMode), kTxRxModes},
                                              {1, QString::fromUtf8("measureCount"), QString::fromUtf8("4"), {}},
                                              {1, QString::fromUtf8("freq"), QString::fromUtf8("21400"), {}},
                                              {1, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                                              {1, QString::fromUtf8("duplex"), QString::fromUtf8("FDD"), kDuplex},
                                              {1, QString::fromUtf8("tddConfig"), QString::fromUtf8("2"), {}},
                                              {1, QString::fromUtf8("tddSfConfig"), QString::fromUtf8("7"), {}},
                                              {1, QString::fromUtf8("measureBandwidth"), QString::fromUtf8("50 RB"), kRb},
                                              {1, QString::fromUtf8("route"), QString::fromUtf8("300"), {}},
                                              {1, QString::fromUtf8("lpmHpmConfig"), QString::fromUtf8("LpmData"), kLpmHpm},
                                              {1, QString::fromUtf8("ulFrequency"), QString::fromUtf8("25"), {}},
                                              {1, QString::fromUtf8("txPowerValue"), QLatin1String(c.power), {}},
                                              {1, QString::fromUtf8("vrbStart"), QString::fromUtf8("5"), {}},
                                              {1, QString::fromUtf8("vrbLength"), QString::fromUtf8("10"), {}},
                                              {1, QString::fromUtf8("mcs"), QString::fromUtf8("64QAM"), kMcs}});
        EXPECT_EQ(RecordHex(kBuilder.GetMixRxTestCmdV5(page)).toStdString(), c.hex) << c.cmdMode << " " << c.txRxMode;
    }
}

TEST(LteTxRxBuilderTest, PrachWithThePageDefaults)
{
    const QJsonObject page = MakePageModel(
        {{1, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
         {1, QString::fromUtf8("ulFrequency"), QString::fromUtf8("24"), {}},
         {1, QString::fromUtf8("physicalCellId"), QString::fromUtf8("0"), {}},
         {1, QString::fromUtf8("afcDac"), QString::fromUtf8("4096"), {}},
         {1, QString::fromUtf8("configIndex"), QString::fromUtf8("FDD EVM"),
          {QString::fromUtf8("FDD TimeMask"), QString::fromUtf8("TDD TimeMask"), QString::fromUtf8("FDD EVM"), QString::fromUtf8("TDD EVM")}},
         {1, QString::fromUtf8("txPowerValue"), QString::fromUtf8("23.0"), {}},
         {1, QString::fromUtf8("txNetwork"), QString::fromUtf8("NS 1"), {QString::fromUtf8("NS 1"), QString::fromUtf8("NS 2")}},
         {1, QString::fromUtf8("disableCloseLoop"), QString::fromUtf8("false"), {}},
         {1, QString::fromUtf8("bypassMprAmpr"), QString::fromUtf8("false"), {}}});
    EXPECT_EQ(RecordHex(kBuilder.GetPrachTxTestCmd(page)).toStdString(), "01001800000000100200001700000100");
    // A bypass of "true", or none at all, sends no MPR/A-MPR.
    const QJsonObject bypass = MakePageModel({{1, QString::fromUtf8("bypassMprAmpr"), QString::fromUtf8("true"), {}}});
    EXPECT_EQ(kBuilder.GetPrachTxTestCmd(bypass).enableAmpr, 0);
    EXPECT_EQ(kBuilder.GetPrachTxTestCmd(QJsonObject()).enableAmpr, 0);
    const QJsonObject v2 = MakePageModel({{1, QString::fromUtf8("byPassEnableAmpr"), QString::fromUtf8("false"), {}},
                                        {1, QString::fromUtf8("txRoute"), QString::fromUtf8("12"), {}},
                                        {1, QString::fromUtf8("routePathType"), QString::fromUtf8("Filter + CCA"), {}}});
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
        const QJsonObject page = MakePageModel({{1, QString::fromUtf8("ulFrequencyOffset"), QLatin1String(c.offset), {}}});
        EXPECT_EQ(kBuilder.GetSingToneTxTestCmd(page).ulFrequencyOffset, c.subcarriers) << c.offset;
    }
    const QJsonObject one = MakePageModel({{1, QString::fromUtf8("ccNum"), QString::fromUtf8("1"), {}},
                                         {1, QString::fromUtf8("toneOffset"), QString::fromUtf8("-540 kHz"), kTone},
                                         {1, QString::fromUtf8("ulFrequency0"), QString::fromUtf8("19500"), {}},
                                         {1, QString::fromUtf8("ulFrequency1"), QString::fromUtf8("19600"), {}},
                                         {1, QString::fromUtf8("txBw0"), QString::fromUtf8("100 RB"), kRb},
                                         {1, QString::fromUtf8("txBw1"), QString::fromUtf8("50 RB"), kRb},
                                         {1, QString::fromUtf8("txPowerValue"), QString::fromUtf8("23"), {}}});
    const QByteArray b = RecordBytes(kBuilder.GetSingToneTxTestCmdV2(one));
    EXPECT_EQ(b.mid(10, 2).toHex().toStdString(), "0000");
    EXPECT_EQ(b.mid(12, 4).toHex().toStdString(), "dcff0000");
    EXPECT_EQ(b.mid(20, 4).toHex().toStdString(), "05000000");
    EXPECT_EQ(b.mid(24, 4).toHex().toStdString(), "00000000");
    EXPECT_EQ(b.mid(32, 2).toHex().toStdString(), "0017");
    const QJsonObject two = MakePageModel({{1, QString::fromUtf8("ccNum"), QString::fromUtf8("2"), {}},
                       {1, QString::fromUtf8("toneOffset"), QString::fromUtf8("not offered"), kTone},
                       {1, QString::fromUtf8("ulFrequency1"), QString::fromUtf8("19600"), {}},
                       {1, QString::fromUtf8("txBw1"), QString::fromUtf8("50 RB"), kRb}});
    const ERfTestCmdTpcSingleToneTxV2 r2 = kBuilder.GetSingToneTxTestCmdV2(two);
    EXPECT_EQ(r2.ulFrequency[1], 19600);
    EXPECT_EQ(r2.tx_bw[1], 3);
    EXPECT_EQ(r2.toneOffset, 0u);
}

TEST(LteTxRxBuilderTest, SrsCarriersFollowTheCarrierCount)
{
    const auto page = [](const char* count) {
        return MakePageModel({{1, QString::fromUtf8("txCCNum"), QLatin1String(count), {}},
                            {1, QString::fromUtf8("afcdac"), QString::fromUtf8("100"), {}},
                            {2, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                            {2, QString::fromUtf8("txRoute"), QString::fromUtf8("7"), {}},
                            {2, QString::fromUtf8("routePathType"), QString::fromUtf8("Filter Mode"), {}},
                            {2, QString::fromUtf8("txPowerValue"), QString::fromUtf8("10"), {}},
                            {4, QString::fromUtf8("band"), QString::fromUtf8("3"), {}},
                            {5, QString::fromUtf8("band"), QString::fromUtf8("7"), {}}});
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
        return kBuilder.GetPuschTxTestCmd(MakePageModel({{1, QString::fromUtf8("txPowerMode"), QLatin1String(mode), kPowerModeV0},
                                                       {1, QString::fromUtf8("txPowerValue"), QString::fromUtf8("10"), {}},
                                                       {1, QString::fromUtf8("enableCarrierSearch"), QLatin1String(search), {}},
                                                       {1, QString::fromUtf8("dlFrequency"), QString::fromUtf8("21400"), {}},
                                                       {1, QString::fromUtf8("bypassMprAmpr"), QString::fromUtf8("false"), {}},
                                                       {1, QString::fromUtf8("bbBackoff"), QString::fromUtf8("-1.5"), {}},
                                                       {1, QString::fromUtf8("paMode"), QString::fromUtf8("Low"), kPaMode},
                                                       {1, QString::fromUtf8("vm1"), QString::fromUtf8("9"), {}}}));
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
        return MakePageModel({{1, QString::fromUtf8("txCCNum"), QLatin1String(count), {}},
                            {2, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                            {3, QString::fromUtf8("txPowerMode"), QString::fromUtf8("Mode1"),
                             {QString::fromUtf8("Mode0"), QString::fromUtf8("Mode1")}},
                            {3, QString::fromUtf8("bbBackoff"), QString::fromUtf8("-1.5"), {}},
                            {4, QString::fromUtf8("enableMultiCluster"), QString::fromUtf8("true"), {}},
                            {4, QString::fromUtf8("vrbStart"), QString::fromUtf8("10"), {}},
                            {6, QString::fromUtf8("band"), QString::fromUtf8("3"), {}}});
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
        return MakePageModel({{1, QString::fromUtf8("txCCNum"), QLatin1String(count), {}},
                            {2, QString::fromUtf8("band"), QString::fromUtf8("1"), {}},
                            {2, QString::fromUtf8("txRoute"), QString::fromUtf8("5"), {}},
                            {2, QString::fromUtf8("mcsMode"), QString::fromUtf8("256QAM"), kMcs},
                            {3, QString::fromUtf8("enableMultiCluster"), QString::fromUtf8("true"), {}},
                            {3, QString::fromUtf8("vrbStart"), QString::fromUtf8("10"), {}},
                            {3, QString::fromUtf8("vrbLength"), QString::fromUtf8("20"), {}},
                            {5, QString::fromUtf8("band"), QString::fromUtf8("3"), {}},
                            {6, QString::fromUtf8("band"), QString::fromUtf8("7"), {}}});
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

// The PRACH and PUCCH records of V2 to V5 (and their V0 heads), each member a value no other
// member has, every field checked back through the record's own fields.
TEST(LteTxRxBuilderTest, EveryPrachAndPucchFieldComesFromItsOwnMember)
{
    using quiltest::EPageValue;
    for (bool pucch : {false, true}) {
        quiltest::CDistinctPage page;
        const std::int64_t band = page.Add(1, "band", EPageValue::Whole, 0, 255);
        const std::int64_t ul = page.Add(1, "ulFrequency", EPageValue::Whole, 0, 65535);
        const std::int64_t cell = page.Add(1, "cellId", EPageValue::Whole, 0, 65535);
        const std::int64_t afc = page.Add(1, "afcdac", EPageValue::Whole, 0, 32767);
        const std::int64_t power = page.Add(1, "txPowerValue", EPageValue::Times256, -32768, 32767);
        const std::int64_t network = page.Add(1, "networkSelection", EPageValue::Position, 0, 63);
        const std::int64_t route = page.Add(1, "txRoute", EPageValue::Whole, 0, 65535);
        page.Set(1, "disableCloseLoop", "true");
        page.Set(1, "byPassEnableAmpr", "true");
        page.Set(1, "routePathType", "CCA PA Mode");
        // V0's names of the same values are not read by V2.
        page.Add(1, "physicalCellId", EPageValue::Whole, 0, 65535);
        page.Add(1, "afcDac", EPageValue::Whole, 0, 32767);
        // The head's fields both records share: {record field, stored}, {page member, expected}.
        using Field = std::pair<const char*, std::int64_t>;
        const auto shared = [&](const auto& r) {
            return std::vector<std::array<Field, 2>>{
                {{{"band", r.head.band}, {"band", band}}},
                {{{"ulFrequency", r.head.ulFrequency}, {"ulFrequency", ul}}},
                {{{"cellId", r.head.cellId}, {"cellId", cell}}},
                {{{"afcdac", r.head.afcdac}, {"afcdac", afc}}},
                {{{"txPowerValue", r.head.txPowerValue}, {"txPowerValue", power}}},
                {{{"networkSelection", r.head.networkSelection}, {"networkSelection", network}}},
                {{{"disableCloseLoop", r.head.disableCloseLoop}, {"disableCloseLoop", 1}}},
                {{{"enableAmpr", r.head.enableAmpr}, {"byPassEnableAmpr", 0}}},
                {{{"txRoute", r.txRoute}, {"txRoute", route}}},
                {{{"tx_path_sel_bitmap", r.tx_path_sel_bitmap}, {"routePathType", 2}}},
            };
        };
        std::vector<std::array<Field, 2>> fields;
        if (!pucch) {
            const std::int64_t config = page.Add(1, "configIndex", EPageValue::Position, 0, 63);
            const ERfTestCmdPrachTxV2 r = kBuilder.GetPrachTxTestCmdV2(page.Page());
            fields = shared(r);
            fields.push_back({{{"configIndex", r.head.configIndex}, {"configIndex", config}}});
        } else {
            const std::int64_t tdd = page.Add(1, "tddConfig", EPageValue::Whole, 0, 255);
            const std::int64_t tddSf = page.Add(1, "tddSfConfig", EPageValue::Whole, 0, 255);
            const std::int64_t bw = page.Add(1, "txBw", EPageValue::Position, 0, 63);
            const std::int64_t format = page.Add(1, "format", EPageValue::Position, 0, 63);
            page.Set(1, "duplexMode", "FDD", kDuplex);
            const ERfTestCmdPucchTxV2 r = kBuilder.GetPucchTxTestCmdV2(page.Page());
            fields = shared(r);
            fields.push_back({{{"duplexMode", r.head.duplexMode}, {"duplexMode", 1}}});
            fields.push_back({{{"tddConfig", r.head.tddConfig}, {"tddConfig", tdd}}});
            fields.push_back({{{"tddSfConfig", r.head.tddSfConfig}, {"tddSfConfig", tddSf}}});
            fields.push_back({{{"bandwidth", r.head.bandwidth}, {"txBw", bw}}});
            fields.push_back({{{"format", r.head.format}, {"format", format}}});
        }
        for (const auto& f : fields)
            EXPECT_EQ(f[0].second, f[1].second) << (pucch ? "PUCCH " : "PRACH ") << f[0].first << " from " << f[1].first;
    }
}

using SBack = quiltest::SFieldRead;

// The member names one PUSCH generation's page gives the carrier's values.
struct SPuschNames {
    int carrierGroup, powerGroup;
    const char* duplex;
    const char* cell;
    const char* bandwidth;
    const char* network;
    const char* search;
    const char* bypass;
    QStringList powerModes;
};

// One PUSCH carrier's members, each a value of its own; answers the value each record field is
// to hold (a field left out is to stay 0). The members of both power modes are on the page:
// only the chosen mode's reach the record.
std::map<std::string, std::int64_t> AddPuschCarrier(quiltest::CDistinctPage& page, const SPuschNames& n, bool forced,
                                                    bool routed, const char* pathType)
{
    using quiltest::EPageValue;
    const int cg = n.carrierGroup;
    const int pg = n.powerGroup;
    std::map<std::string, std::int64_t> e;
    e["band"] = page.Add(cg, "band", EPageValue::Whole, 0, 255);
    e["duplexMode"] = page.Add(cg, n.duplex, EPageValue::Position, 0, 63);
    e["tddConfig"] = page.Add(cg, "tddConfig", EPageValue::Whole, 0, 255);
    e["tddSfConfig"] = page.Add(cg, "tddSfConfig", EPageValue::Whole, 0, 255);
    e["ulFrequency"] = page.Add(cg, "ulFrequency", EPageValue::Whole, 0, 65535);
    e["cellId"] = page.Add(cg, n.cell, EPageValue::Whole, 0, 65535);
    e["bandwidth"] = page.Add(cg, n.bandwidth, EPageValue::Position, 0, 63);
    e["vrbStart"] = page.Add(cg, "vrbStart", EPageValue::Whole, 0, 255);
    e["vrbLength"] = page.Add(cg, "vrbLength", EPageValue::Whole, 0, 255);
    e["mcsMode"] = page.Add(cg, "mcsMode", EPageValue::Position, 0, 63);
    if (routed) {
        e["txRoute"] = page.Add(cg, "txRoute", EPageValue::Whole, 0, 65535);
        page.Set(cg, "routePathType", pathType);
        e["tx_path_sel_bitmap"] = QString::fromUtf8(pathType) == QLatin1String("Filter + CCA") ? 3 : 2;
    }
    const QByteArray mode = n.powerModes.at(forced ? 1 : 0).toUtf8();
    page.Set(pg, "txPowerMode", mode.constData(), n.powerModes);
    e["txPowerMode"] = forced ? 1 : 0;
    const std::int64_t power = page.Add(pg, "txPowerValue", EPageValue::Times256, -32768, 32767);
    const std::int64_t network = page.Add(pg, n.network, EPageValue::Position, 0, 63);
    const std::int64_t dl = page.Add(pg, "dlFrequency", EPageValue::Whole, 0, 65535);
    page.Set(pg, n.search, "true");
    page.Set(pg, "disableCloseLoop", "true");
    page.Set(pg, n.bypass, "false");
    const std::int64_t backoff = page.Add(pg, "bbBackoff", EPageValue::Times256, -32768, 32767);
    const std::int64_t paMode = page.Add(pg, "paMode", EPageValue::Position, 0, 63);
    const std::int64_t paVcc = page.Add(pg, "paVcc", EPageValue::Whole, 0, 255);
    const std::int64_t rfGain = page.Add(pg, "rfGain", EPageValue::Whole, 0, 255);
    const std::int64_t vm0 = page.Add(pg, "vm0", EPageValue::Whole, 0, 255);
    const std::int64_t vm1 = page.Add(pg, "vm1", EPageValue::Whole, 0, 255);
    if (!forced) {
        e["txPowerValue"] = power;
        e["networkSelection"] = network;
        e["dlFrequency"] = dl;
        e["enableCarrierSearch"] = 1;
        e["disableCloseLoop"] = 1;
        e["enableAmpr"] = 1;
    } else {
        e["bbBackoff"] = backoff;
        e["paMode"] = paMode;
        e["paVcc"] = paVcc;
        e["rfGain"] = rfGain;
        e["vm0"] = vm0;
        e["vm1"] = vm1;
    }
    return e;
}

// Every field of a PUSCH carrier (the V0 record or a V2 carrier), by the record's own names.
template <typename Carrier>
void PuschCarrierBack(const Carrier& c, const std::map<std::string, std::int64_t>& e, const std::string& at,
                      std::vector<SBack>* out)
{
    const quiltest::CNamedReads row(out, e, at);
    row("band", c.band);
    row("duplexMode", c.duplexMode);
    row("tddConfig", c.tddConfig);
    row("tddSfConfig", c.tddSfConfig);
    row("ulFrequency", c.ulFrequency);
    row("cellId", c.cellId);
    row("bandwidth", c.bandwidth);
    row("vrbStart", c.vrbStart);
    row("vrbLength", c.vrbLength);
    row("mcsMode", c.mcsMode);
    row("txPowerValue", c.txPowerValue);
    row("networkSelection", c.networkSelection);
    row("txPowerMode", c.txPowerMode);
    row("disableCloseLoop", c.disableCloseLoop);
    row("enableAmpr", c.enableAmpr);
    row("bbBackoff", c.bbBackoff);
    row("rfGain", c.rfGain);
    row("paMode", c.paMode);
    row("paVcc", c.paVcc);
    row("vm0", c.vm0);
    row("vm1", c.vm1);
    row("enableCarrierSearch", c.enableCarrierSearch);
    row("dlFrequency", c.dlFrequency);
}

// The PUSCH records of V0 and V2, in each power mode and carrier count, each member a value no
// other member has, every field checked back through the record's own fields.
TEST(LteTxRxBuilderTest, EveryV0AndV2PuschFieldComesFromItsOwnMember)
{
    using quiltest::EPageValue;
    struct SCase {
        const char* label;
        bool v2;
        int carriers;
        bool forced[2];
    };
    const SCase cases[] = {
        {"V0 power", false, 1, {false, false}},       {"V0 forced", false, 1, {true, false}},
        {"V2 one carrier", true, 1, {false, false}},  {"V2 one forced carrier", true, 1, {true, false}},
        {"V2 two carriers", true, 2, {false, true}}, {"V2 two carriers, first forced", true, 2, {true, false}},
    };
    const SPuschNames v0{1, 1, "duplex", "physicalCellId", "ulBandwidth", "txNetwork", "enableCarrierSearch",
                         "bypassMprAmpr", kPowerModeV0};
    const QStringList v2Modes{QString::fromUtf8("Mode0"), QString::fromUtf8("Mode1")};
    const SPuschNames v2[2] = {{2, 3, "duplexMode", "cellId", "txBw", "networkSelection", "enableCsr", "byPassEnableAmpr",
                                v2Modes},
                               {6, 7, "duplexMode", "cellId", "txBw", "networkSelection", "enableCsr", "byPassEnableAmpr",
                                v2Modes}};
    const char* pathTypes[2] = {"Filter + CCA", "CCA PA Mode"};
    for (const SCase& c : cases) {
        quiltest::CDistinctPage page;
        std::vector<SBack> fields;
        if (!c.v2) {
            const std::int64_t afc = page.Add(1, "afcDac", EPageValue::Whole, 0, 32767);
            const auto e = AddPuschCarrier(page, v0, c.forced[0], false, nullptr);
            const ERfTestCmdPuschTx r = kBuilder.GetPuschTxTestCmd(page.Page());
            PuschCarrierBack(r, e, "", &fields);
            fields.push_back({"afcdac", afc, r.afcdac});
        } else {
            page.Set(1, "txCCNum", c.carriers == 2 ? "2" : "1");
            const std::int64_t afc = page.Add(1, "afcdac", EPageValue::Whole, 0, 32767);
            std::map<std::string, std::int64_t> e[2];
            for (int k = 0; k < 2; ++k)
                e[k] = AddPuschCarrier(page, v2[k], c.forced[k], true, pathTypes[k]);
            if (c.carriers == 1)
                e[1].clear();  // the second carrier's groups are not read
            page.Set(4, "enableMultiCluster", "true");
            const std::int64_t mcStart = page.Add(4, "vrbStart", EPageValue::Whole, 0, 255);
            const std::int64_t mcLength = page.Add(4, "vrbLength", EPageValue::Whole, 0, 255);
            const ERfTestCmdPuschTxV2 r = kBuilder.GetPuschTxTestCmdV2(page.Page());
            fields.push_back({"txCcNum", c.carriers, r.txCcNum});
            fields.push_back({"afcdac", afc, r.afcdac});
            for (int k = 0; k < 2; ++k) {
                const std::string at = "carrier[" + std::to_string(k) + "].";
                PuschCarrierBack(r.carrier[k], e[k], at, &fields);
                const auto value = [&](const char* name) { return e[k].count(name) ? e[k].at(name) : 0; };
                fields.push_back({at + "txRoute", value("txRoute"), r.carrier[k].txRoute});
                fields.push_back({at + "tx_path_sel_bitmap", value("tx_path_sel_bitmap"), r.carrier[k].tx_path_sel_bitmap});
                // Multi-cluster is a single carrier's.
                const bool mc = k == 0 && c.carriers == 1;
                fields.push_back({at + "enableMultiCluster", mc ? 1 : 0, r.carrier[k].enableMultiCluster});
                fields.push_back({at + "mcVrbStart", mc ? mcStart : 0, r.carrier[k].mcVrbStart});
                fields.push_back({at + "mcVrbLength", mc ? mcLength : 0, r.carrier[k].mcVrbLength});
            }
        }
        quiltest::ExpectFieldReads(fields, c.label);
    }
}

// The member names of one SRS generation's carrier.
struct SSrsNames {
    const char* duplex;
    const char* cell;
    const char* bandwidthConfig;
    const char* network;
    const char* bypass;
};

// One SRS carrier's members in `group`, each a value of its own; the values its fields are to hold.
std::map<std::string, std::int64_t> AddSrsCarrier(quiltest::CDistinctPage& page, int group, const SSrsNames& n)
{
    using quiltest::EPageValue;
    std::map<std::string, std::int64_t> e;
    e["band"] = page.Add(group, "band", EPageValue::Whole, 0, 255);
    e["duplexMode"] = page.Add(group, n.duplex, EPageValue::Position, 0, 63);
    e["ulFrequency"] = page.Add(group, "ulFrequency", EPageValue::Whole, 0, 65535);
    e["cellId"] = page.Add(group, n.cell, EPageValue::Whole, 0, 65535);
    e["csBandwidthConfig"] = page.Add(group, n.bandwidthConfig, EPageValue::Whole, 0, 255);
    e["txPowerValue"] = page.Add(group, "txPowerValue", EPageValue::Times256, -32768, 32767);
    e["networkSelection"] = page.Add(group, n.network, EPageValue::Position, 0, 63);
    page.Set(group, "disableCloseLoop", "true");
    page.Set(group, n.bypass, "false");
    e["disableCloseLoop"] = 1;
    e["enableAmpr"] = 1;
    return e;
}

template <typename Carrier>
void SrsCarrierBack(const Carrier& c, const std::map<std::string, std::int64_t>& e, const std::string& at,
                    std::vector<SBack>* out)
{
    const quiltest::CNamedReads row(out, e, at);
    row("band", c.band);
    row("duplexMode", c.duplexMode);
    row("ulFrequency", c.ulFrequency);
    row("cellId", c.cellId);
    row("csBandwidthConfig", c.csBandwidthConfig);
    row("txPowerValue", c.txPowerValue);
    row("networkSelection", c.networkSelection);
    row("disableCloseLoop", c.disableCloseLoop);
    row("enableAmpr", c.enableAmpr);
}

// The SRS records of V0 and V2 in each carrier count, each member a value no other member has,
// every field checked back through the record's own fields.
TEST(LteTxRxBuilderTest, EveryV0AndV2SrsFieldComesFromItsOwnMember)
{
    using quiltest::EPageValue;
    const SSrsNames v0{"duplex", "physicalCellId", "csBandwidthConfig", "txNetwork", "bypassMprAmpr"};
    const SSrsNames v2{"duplexMode", "cellId", "tddCsSrsBwCfg", "networkSelection", "byPassEnableAmpr"};
    struct SCase {
        const char* label;
        int carriers;  // 0: V0
    };
    for (const SCase& c : {SCase{"V0", 0}, SCase{"V2 one carrier", 1}, SCase{"V2 two carriers", 2}}) {
        quiltest::CDistinctPage page;
        std::vector<SBack> fields;
        if (c.carriers == 0) {
            const std::int64_t afc = page.Add(1, "afcDac", EPageValue::Whole, 0, 32767);
            const auto e = AddSrsCarrier(page, 1, v0);
            const ERfTestCmdSrsTx r = kBuilder.GetSrsTxTestCmd(page.Page());
            SrsCarrierBack(r, e, "", &fields);
            fields.push_back({"afcdac", afc, r.afcdac});
            fields.push_back({"reserved", 0, r.reserved9 | r.reserved15});
        } else {
            page.Set(1, "txCCNum", c.carriers == 2 ? "2" : "1");
            const std::int64_t afc = page.Add(1, "afcdac", EPageValue::Whole, 0, 32767);
            const int groups[2] = {2, 4};
            const char* pathTypes[2] = {"Filter + CCA", "CCA PA Mode"};
            std::map<std::string, std::int64_t> e[2];
            for (int k = 0; k < 2; ++k) {
                e[k] = AddSrsCarrier(page, groups[k], v2);
                e[k]["txRoute"] = page.Add(groups[k], "txRoute", EPageValue::Whole, 0, 65535);
                page.Set(groups[k], "routePathType", pathTypes[k]);
                e[k]["tx_path_sel_bitmap"] = k == 0 ? 3 : 2;
            }
            if (c.carriers == 1)
                e[1].clear();  // the second carrier's group is not read
            const ERfTestCmdSrsTxV2 r = kBuilder.GetSrsTxTestCmdV2(page.Page());
            fields.push_back({"txCcNum", c.carriers, r.txCcNum});
            fields.push_back({"afcdac", afc, r.afcdac});
            for (int k = 0; k < 2; ++k) {
                const std::string at = "carrier[" + std::to_string(k) + "].";
                const auto value = [&](const char* name) { return e[k].count(name) ? e[k].at(name) : 0; };
                SrsCarrierBack(r.carrier[k].carrier, e[k], at + "carrier.", &fields);
                fields.push_back({at + "carrier.txRoute", value("txRoute"), r.carrier[k].carrier.txRoute});
                fields.push_back({at + "tx_path_sel_bitmap", value("tx_path_sel_bitmap"), r.carrier[k].tx_path_sel_bitmap});
            }
        }
        quiltest::ExpectFieldReads(fields, c.label);
    }
}

// The single tone records of V0 and V2 (one and two carriers), each member a value no other
// member has, every field checked back through the record's own fields.
TEST(LteTxRxBuilderTest, EveryV0AndV2SingleToneFieldComesFromItsOwnMember)
{
    using quiltest::EPageValue;
    {
        quiltest::CDistinctPage page;
        const std::int64_t band = page.Add(1, "band", EPageValue::Whole, 0, 255);
        const std::int64_t duplex = page.Add(1, "duplex", EPageValue::Position, 0, 63);
        const std::int64_t ul = page.Add(1, "ulFrequency", EPageValue::Whole, 0, 65535);
        const std::int64_t afc = page.Add(1, "afcDac", EPageValue::Whole, -32768, 32767);
        const std::int64_t pga = page.Add(1, "paGainMode", EPageValue::Position, 0, 63);
        const std::int64_t power = page.Add(1, "txPowerValue", EPageValue::Times256, -32768, 32767);
        const std::int64_t bw = page.Add(1, "ulBandwidth", EPageValue::Position, 0, 63);
        // A value of its own in subcarriers, on the page (given again, the later text counting)
        // as the kHz that many 15 kHz subcarriers make.
        const std::int64_t offset = page.Add(1, "ulFrequencyOffset", EPageValue::Whole, -2184, 2184);
        page.Set(1, "ulFrequencyOffset", QString::number(offset * 15).toLatin1().constData());
        page.Set(1, "afcDataType", "true");
        const ERfTestCmdTpcSingleToneTx r = kBuilder.GetSingToneTxTestCmd(page.Page());
        quiltest::ExpectFieldReads({{"duplexMode", duplex, r.duplexMode},
                    {"band", band, r.band},
                    {"ulFrequency", ul, r.ulFrequency},
                    {"bandwidth", bw, r.bandwidth},
                    {"ulFrequencyOffset", offset, r.ulFrequencyOffset},
                    {"afcdac", afc, r.afcdac},
                    {"afcDataType", 1, r.afcDataType},
                    {"txPowerValue", power, r.txPowerValue},
                    {"pga_mode", pga, r.pga_mode},
                    {"reserved", 0, r.reserved5 | r.reserved11 | r.reserved14}},
                   "V0");
    }
    for (const int carriers : {1, 2}) {
        quiltest::CDistinctPage page;
        page.Set(1, "ccNum", carriers == 2 ? "2" : "1");
        const std::int64_t band = page.Add(1, "band", EPageValue::Whole, 0, 65535);
        const std::int64_t route = page.Add(1, "txRoute", EPageValue::Whole, 0, 65535);
        page.Set(1, "routePathType", "Filter Mode");
        const std::int64_t afc = page.Add(1, "afcdac", EPageValue::Whole, -32768, 32767);
        page.Set(1, "afcDataType", "true");
        const std::int64_t pga = page.Add(1, "pgaMode", EPageValue::Position, 0, 63);
        const std::int64_t power = page.Add(1, "txPowerValue", EPageValue::Times256, -32768, 32767);
        const std::int64_t ul0 = page.Add(1, "ulFrequency0", EPageValue::Whole, 0, 65535);
        const std::int64_t bw0 = page.Add(1, "txBw0", EPageValue::Position, 0, 63);
        const std::int64_t ul1 = page.Add(1, "ulFrequency1", EPageValue::Whole, 0, 65535);
        const std::int64_t bw1 = page.Add(1, "txBw1", EPageValue::Position, 0, 63);
        page.Set(1, "toneOffset", "-270 kHz", kTone);  // -18 subcarriers
        const ERfTestCmdTpcSingleToneTxV2 r = kBuilder.GetSingToneTxTestCmdV2(page.Page());
        const bool two = carriers == 2;
        quiltest::ExpectFieldReads({{"band", band, r.band},
                    {"txRoute", route, r.txRoute},
                    {"tx_path_sel_bitmap", 1, r.tx_path_sel_bitmap},
                    {"cc_num", carriers, r.cc_num},
                    {"ulFrequency[0]", ul0, r.ulFrequency[0]},
                    {"ulFrequency[1]", two ? ul1 : 0, r.ulFrequency[1]},
                    {"toneOffset", 65536 - 18, r.toneOffset},
                    {"afcdac", afc, r.afcdac},
                    {"tx_bw[0]", bw0, r.tx_bw[0]},
                    {"tx_bw[1]", two ? bw1 : 0, r.tx_bw[1]},
                    {"pga_mode", pga, r.pga_mode},
                    {"txPowerValue", power, r.txPowerValue},
                    {"afcDataType", 1, r.afcDataType},
                    {"reserved", 0, r.reserved7 | r.reserved18[0] | r.reserved18[1] | r.reserved34[0] | r.reserved34[1]}},
                   two ? "V2 two carriers" : "V2 one carrier");
    }
}

// The mixed RX records of V0, V1 (with and without CA) and V2, each member a value no other member has, every field
// checked back through the record's own fields; the UL part only in the modes that send it.
TEST(LteTxRxBuilderTest, EveryV0ToV2MixedRxFieldComesFromItsOwnMember)
{
    using quiltest::EPageValue;
    struct SCase {
        const char* label;
        int generation;
        const char* mode;  // "DL RX" sends no UL part, "TX/RX" frequency and power, "Pseudo TX/RX" all
        const char* rxPath;
    };
    const SCase cases[] = {
        {"V0 pseudo TX/RX", 0, "Pseudo TX/RX", "Ant1"}, {"V0 TX/RX", 0, "TX/RX", "Ant0"},
        {"V1 pseudo TX/RX", 1, "Pseudo TX/RX", "Ant0"}, {"V1 DL RX", 1, "DL RX", "Both"},
        {"V2 TX/RX", 2, "TX/RX", "Ant1"},      {"V1 CA pseudo TX/RX", 3, "Pseudo TX/RX", "Ant1"},
        {"V1 CA TX/RX", 3, "TX/RX", "Both"},
    };
    for (const SCase& c : cases) {
        quiltest::CDistinctPage page;
        std::vector<SBack> fields;
        const bool main = QLatin1String(c.rxPath) != QLatin1String("Ant1");
        const bool div = QLatin1String(c.rxPath) != QLatin1String("Ant0");
        const int mode = int(kTxRxModes.indexOf(QString::fromUtf8(c.mode)));
        if (c.generation < 2) {
            const bool v1 = c.generation == 1;
            const int control = v1 ? 4 : 1;  // mode, antennas, AFC DAC, UL bandwidth
            const int dl = v1 ? 2 : 3;
            const int ul = v1 ? 4 : 2;
            page.Set(control, "txRxMode", c.mode, kTxRxModes);
            page.Set(control, "rxPath", c.rxPath, QStringList{QString::fromUtf8("Ant0"), QString::fromUtf8("Ant1"), QString::fromUtf8("Both")});
            const std::int64_t afc = page.Add(control, "afcDac", EPageValue::Whole, -32768, 32767);
            const std::int64_t ulBw = page.Add(control, "ulBandwidth", EPageValue::Position, 0, 63);
            const std::int64_t band = page.Add(v1 ? 2 : 1, "band", EPageValue::Whole, 0, 255);
            const std::int64_t dlFreq = page.Add(dl, "dlFreq", EPageValue::Whole, -32768, 32767);
            const std::int64_t tdd = page.Add(dl, "tddConfig", EPageValue::Whole, 0, 255);
            const std::int64_t tddSf = page.Add(dl, "tddSfConfig", EPageValue::Whole, 0, 255);
            const std::int64_t duplex = page.Add(dl, v1 ? "duplexMode" : "duplex", EPageValue::Position, 0, 63);
            const std::int64_t dlBw = page.Add(dl, v1 ? "dlBandwidth" : "measureBandwidth", EPageValue::Position, 0, 63);
            const std::int64_t count = page.Add(dl, "measureCount", EPageValue::Whole, 0, 255);
            const std::int64_t ulFreq = page.Add(ul, "ulFreq", EPageValue::Whole, -32768, 32767);
            const std::int64_t power = page.Add(ul, "txPower", EPageValue::Whole, -32768, 32767);
            const std::int64_t vrbStart = page.Add(ul, "vrbStart", EPageValue::Whole, 0, 255);
            const std::int64_t vrbLength = page.Add(ul, "vrbLength", EPageValue::Whole, 0, 255);
            const std::int64_t mcs = page.Add(ul, "mcs", EPageValue::Position, 0, 63);
            const ERfTestCmdMixRx r = v1 ? kBuilder.GetMixRxNormalModeCmdV1(page.Page()) : kBuilder.GetMixRxCmd(page.Page());
            const bool ulOn = mode == 1 || mode == 2;
            const bool blocks = mode == 2;
            fields = {{"txRxMode", mode, r.txRxMode},          {"measureCount", count, r.measureCount},
                      {"dlBandwidth", dlBw, r.dlBandwidth},    {"afcDac", afc, r.afcDac},
                      {"dlFrequency", dlFreq, r.dlFrequency},  {"band", band, r.band},
                      {"duplexMode", duplex, r.duplexMode},    {"tddConfig", tdd, r.tddConfig},
                      {"tddSfConfig", tddSf, r.tddSfConfig},   {"ulBandwidth", ulBw, r.ulBandwidth},
                      {"rxMain", main ? 1 : 0, r.rxMain},      {"rxDiv", div ? 1 : 0, r.rxDiv},
                      {"ulFrequency", ulOn ? ulFreq : 0, r.ulFrequency}, {"txPower", ulOn ? power : 0, r.txPower},
                      {"vrbStart", blocks ? vrbStart : 0, r.vrbStart},   {"vrbLength", blocks ? vrbLength : 0, r.vrbLength},
                      {"mcs", blocks ? mcs : 0, r.mcs},
                      {"reserved", 0, r.reserved3 | r.reserved15 | r.reserved23}};
        } else if (c.generation == 3) {
            const QStringList paths{QString::fromUtf8("Ant0"), QString::fromUtf8("Ant1"), QString::fromUtf8("Both")};
            page.Set(4, "txRxMode", c.mode, kTxRxModes);
            page.Set(4, "rxPath", c.rxPath, paths);
            page.Set(1, "caConfig", "CA_1A_3A");
            const std::int64_t afc = page.Add(4, "afcDac", EPageValue::Whole, -32768, 32767);
            const std::int64_t ulBw = page.Add(4, "ulBandwidth", EPageValue::Position, 0, 63);
            const std::int64_t pccBand = page.Add(2, "band", EPageValue::Whole, 0, 255);
            // The secondary band is the one group 3 lists for the chosen configuration.
            const std::int64_t sccBand = page.Add(3, "band", EPageValue::Whole, 0, 255);
            const std::int64_t duplex = page.Add(2, "duplexMode", EPageValue::Position, 0, 63);
            std::int64_t freq[2], tdd[2], tddSf[2], bw[2], count[2];
            for (int k = 0; k < 2; ++k) {
                freq[k] = page.Add(2 + k, "dlFreq", EPageValue::Whole, -32768, 32767);
                tdd[k] = page.Add(2 + k, "tddConfig", EPageValue::Whole, 0, 255);
                tddSf[k] = page.Add(2 + k, "tddSfConfig", EPageValue::Whole, 0, 255);
                bw[k] = page.Add(2 + k, "dlBandwidth", EPageValue::Position, 0, 63);
                count[k] = page.Add(2 + k, "measureCount", EPageValue::Whole, 0, 255);
            }
            const std::int64_t ulFreq = page.Add(4, "ulFreq", EPageValue::Whole, -32768, 32767);
            const std::int64_t power = page.Add(4, "txPower", EPageValue::Whole, -32768, 32767);
            const std::int64_t vrbStart = page.Add(4, "vrbStart", EPageValue::Whole, 0, 255);
            const std::int64_t vrbLength = page.Add(4, "vrbLength", EPageValue::Whole, 0, 255);
            const std::int64_t mcs = page.Add(4, "mcs", EPageValue::Position, 0, 63);
            QJsonObject model = page.Page();
            QJsonObject cmdIf = model.value(QString::fromUtf8("cmdIf")).toObject();
            QJsonObject request = cmdIf.value(QString::fromUtf8("request")).toObject();
            QJsonObject group3 = request.value(QString::fromUtf8("group3")).toObject();
            // Beside the offered lists of the group's other members.
            QJsonObject properties = group3.value(QString::fromUtf8("memberProperty")).toObject();
            properties.insert(QString::fromUtf8("band"),
                              QJsonObject{{QString::fromUtf8("trait"),
                                           QJsonObject{{QString::fromUtf8("valuePair"),
                                                        QJsonObject{{QString::fromUtf8("CA_1A_3A"), QString::number(sccBand)}}}}}});
            group3.insert(QString::fromUtf8("memberProperty"), properties);
            request.insert(QString::fromUtf8("group3"), group3);
            cmdIf.insert(QString::fromUtf8("request"), request);
            model.insert(QString::fromUtf8("cmdIf"), cmdIf);
            const ERfTestCmdMixRx_CaMode r = kBuilder.GetMixRxCaModeCmdV1(model);
            const bool blocks = mode == 2;
            fields = {{"txRxMode", mode, r.txRxMode},
                      {"pccMeasureCount", count[0], r.pccMeasureCount}, {"sccMeasureCount", count[1], r.sccMeasureCount},
                      {"pccDlBandwidth", bw[0], r.pccDlBandwidth},      {"sccDlBandwidth", bw[1], r.sccDlBandwidth},
                      {"afcDac", afc, r.afcDac},
                      {"pccDlFrequency", freq[0], r.pccDlFrequency},    {"sccDlFrequency", freq[1], r.sccDlFrequency},
                      {"pccBand", pccBand, r.pccBand},                  {"sccBand", sccBand, r.sccBand},
                      {"duplexMode", duplex, r.duplexMode},
                      {"pccTddConfig", tdd[0], r.pccTddConfig},         {"sccTddConfig", tdd[1], r.sccTddConfig},
                      {"pccTddSfConfig", tddSf[0], r.pccTddSfConfig},   {"sccTddSfConfig", tddSf[1], r.sccTddSfConfig},
                      {"ulBandwidth", ulBw, r.ulBandwidth},
                      {"rxMain", main ? 1 : 0, r.rxMain},               {"rxDiv", div ? 1 : 0, r.rxDiv},
                      {"ulFrequency", ulFreq, r.ulFrequency},           {"txPower", power, r.txPower},
                      {"vrbStart", blocks ? vrbStart : 0, r.vrbStart},  {"vrbLength", blocks ? vrbLength : 0, r.vrbLength},
                      {"mcs", blocks ? mcs : 0, r.mcs},
                      {"reserved", 0, r.reserved5 | r.reserved29}};
        } else {
            page.Set(1, "txRxMode", c.mode);
            page.Set(1, "rxPath", c.rxPath);
            page.Set(1, "duplex", "FDD");
            const std::int64_t freq = page.Add(1, "freq", EPageValue::Whole, -32768, 32767);
            const std::int64_t tdd = page.Add(1, "tddConfig", EPageValue::Whole, 0, 255);
            const std::int64_t tddSf = page.Add(1, "tddSfConfig", EPageValue::Whole, 0, 255);
            const std::int64_t band = page.Add(1, "band", EPageValue::Whole, 0, 255);
            const std::int64_t ulBw = page.Add(1, "ulBandwidth", EPageValue::Position, 0, 63);
            const std::int64_t measureBw = page.Add(1, "measureBandwidth", EPageValue::Position, 0, 63);
            const std::int64_t route = page.Add(1, "route", EPageValue::Whole, 0, 255);
            const std::int64_t count = page.Add(1, "measureCount", EPageValue::Whole, 0, 255);
            const ERfTestCmdMixRx_CaMode_V2 r = kBuilder.GetMixRxTestCmdV2(page.Page());
            int rest = 0;
            for (const std::uint8_t b : r.reserved16)
                rest |= b;
            fields = {{"ccCount", 1, r.ccCount},                   {"txOn", mode == 0 ? 0 : 1, r.txOn},
                      {"measureCount", count, r.measureCount},     {"measureBandwidth", measureBw, r.measureBandwidth},
                      {"frequency", freq, r.frequency},            {"band", band, r.band},
                      {"fdd", 1, r.fdd},                           {"tddConfig", tdd, r.tddConfig},
                      {"tddSfConfig", tddSf, r.tddSfConfig},       {"ulBandwidth", ulBw, r.ulBandwidth},
                      {"rxMain", main ? 1 : 0, r.rxMain},          {"rxDiv", div ? 1 : 0, r.rxDiv},
                      {"route", route, r.route},
                      {"reserved", 0, r.reserved1 | r.reserved5 | rest}};
        }
        quiltest::ExpectFieldReads(fields, c.label);
    }
}

}  // namespace lte_txrx_builder_test
