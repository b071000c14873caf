#include "Controller/CLteCoreCmdBuilderV7.h"

#include "Controller/CLteCoreCmdBuilder.h"
#include "framework/LteRecordFields.h"

#include <QJsonArray>
#include <QVector>

namespace {

#define LTE_V7(member) "cmdIf.request.group1.memberValue." member

std::uint16_t Unsigned16(const QString& text)
{
    bool ok = false;
    const ushort value = text.toUShort(&ok);
    return ok ? value : 0;
}

std::uint32_t Unsigned32(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    return ok ? value : 0;
}

// "G3" gives 3: the text after its first character, as an unsigned 16-bit number.
std::uint8_t SuffixNumber(const QString& text)
{
    return static_cast<std::uint8_t>(Unsigned16(text.mid(1)));
}

QString Member(int group, const char* member)
{
    return QStringLiteral("cmdIf.request.group%1.memberValue.").arg(group) + QLatin1String(member);
}

// A kHz frequency of a V7 page in the 100 kHz unit of the V5 records.
std::int64_t Hundreds(CLteRequestReader& reader, const QString& path)
{
    return reader.Integer(path) / 100;
}

using R = ELteRead;

// The PUSCH carrier fields of the V7 pages, from the carrier's group (offsets in the V5 carrier).
constexpr SLteMember kPuschCarrierV7[] = {
    {0, 1, R::Integer, "band"},      {8, 1, R::Position, "txBw"},        {11, 1, R::Position, "mcsMode"},
    {9, 1, R::Integer, "vrbStart"},  {10, 1, R::Integer, "vrbLength"},  {12, 2, R::DecimalTimes256, "txPowerValue"},
    {14, 1, R::Position, "networkSelection"}, {1, 1, R::Position, "duplexMode"},
};
constexpr SLteMember kPuschTddV7[] = {{2, 1, R::Integer, "tddConfig"}, {3, 1, R::Integer, "tddSfConfig"}};
constexpr SLteMember kPuschTpcV7[] = {{15, 1, R::Boolean, "disableCloseLoop"}, {16, 1, R::IsFalse, "byPassEnableAmpr"}};
constexpr SLteMember kMultiClusterV7[] = {{21, 1, R::Integer, "vrbStart"}, {22, 1, R::Integer, "vrbLength"}};
static_assert(MembersFit(kPuschCarrierV7, sizeof(ERfTestPuschCarrierV5)) &&
                  MembersFit(kPuschTddV7, sizeof(ERfTestPuschCarrierV5)) &&
                  MembersFit(kPuschTpcV7, sizeof(ERfTestPuschCarrierV5)) &&
                  MembersFit(kMultiClusterV7, sizeof(ERfTestPuschCarrierV5)),
              "PUSCH V7 tables");

// One PUSCH carrier from its group; the cell identity only without carrier search, the TDD
// configurations only for TDD.
void FillPuschCarrierV7(CLteRequestReader& reader, ERfTestCmd_StartPuschTxCaV5_ReqParam& record, int carrier,
                        int group, int tpcGroup, bool carrierSearch)
{
    const std::size_t base = offsetof(ERfTestCmd_StartPuschTxCaV5_ReqParam, carrier) +
                             std::size_t(carrier) * sizeof(ERfTestPuschCarrierV5);
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    FillMembers(reader, record, base, group, kPuschCarrierV7);
    StoreLe(bytes, sizeof record, base + 4, 2, Hundreds(reader, Member(group, "ulFrequency")));
    if (!carrierSearch)
        StoreLe(bytes, sizeof record, base + 6, 2, reader.Integer(Member(group, "cellId")));
    if (reader.Position(Member(group, "duplexMode")) == 0)
        FillMembers(reader, record, base, group, kPuschTddV7);
    FillMembers(reader, record, base, tpcGroup, kPuschTpcV7);
}

void SetCarrierSearch(CLteRequestReader& reader, ERfTestPuschCarrierV5& carrier, int group)
{
    carrier.enableCarrierSearch = 1;
    carrier.dlFrequency = static_cast<std::uint16_t>(Hundreds(reader, Member(group, "dlFrequency")));
}

void SetMultiCluster(CLteRequestReader& reader, ERfTestCmd_StartPuschTxCaV5_ReqParam& record, int group)
{
    record.carrier[0].enableMultiCluster = 1;
    FillMembers(reader, record, offsetof(ERfTestCmd_StartPuschTxCaV5_ReqParam, carrier), group, kMultiClusterV7);
}

constexpr std::int32_t kToneOffsetsKhz[] = {-540, -450, -360, -270, -180, -90, 0, 90, 180, 270, 360, 450, 540};

}  // namespace

ERfTestCmd_StartContRxV7_ReqParam CLteCoreCmdBuilderV7::GetContRxTestCmdV7(QJsonObject page,
                                                                          ILteCmdCapability* capability) const
{
    ERfTestCmd_StartContRxV7_ReqParam record{};
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    const std::size_t size = sizeof record;
    CLteRequestReader reader(std::move(page));
    record.powerMode = reader.Text(QStringLiteral(LTE_V7("powerMode"))).contains(QLatin1String("HPM")) ? 0 : 1;
    QString bandwidth = reader.Text(QStringLiteral(LTE_V7("dlBw")));
    bandwidth.chop(1);
    record.dlBandwidthKhz = static_cast<std::uint32_t>(CLteRequestReader::Truncate(bandwidth.toDouble() * 1000.0));
    record.band = Unsigned16(reader.Text(QStringLiteral(LTE_V7("band"))));
    record.rxRoute = Unsigned16(reader.Text(QStringLiteral(LTE_V7("rxRoute"))));
    record.routeKind = capability != nullptr && capability->GetRxRouteTypeV7(record.rxRoute) ? 2 : 0;
    const QString calType = reader.Text(QStringLiteral(LTE_V7("calType")));
    record.singlePath = calType.contains(QLatin1String("Simultaneously")) ? 0 : 1;
    record.path = 3;
    if (calType.contains(QLatin1String("Path0")))
        record.path = 0;
    if (calType.contains(QLatin1String("Path1")))
        record.path = 1;
    record.dlFrequency = reader.Text(QStringLiteral(LTE_V7("dlFrequency"))).toUInt();
    auto gain = [&](const char* member) { return reader.DecimalTimes(QString::fromLatin1(member), 32.0); };
    if (record.singlePath == 1 && record.path == 0) {
        StoreLe(bytes, size, 24, 2, gain(LTE_V7("path0MainRfGain")));
        StoreLe(bytes, size, 26, 2, gain(LTE_V7("path0DivRfGain")));
    } else if (record.singlePath == 1 && record.path == 1) {
        StoreLe(bytes, size, 24, 2, gain(LTE_V7("path1MainRfGain")));
        StoreLe(bytes, size, 26, 2, gain(LTE_V7("path1DivRfGain")));
    } else if (record.singlePath == 0) {
        StoreLe(bytes, size, 28, 2, gain(LTE_V7("path0MainRfGain")));
        StoreLe(bytes, size, 30, 2, gain(LTE_V7("path0DivRfGain")));
        StoreLe(bytes, size, 32, 2, gain(LTE_V7("path1MainRfGain")));
        StoreLe(bytes, size, 34, 2, gain(LTE_V7("path1DivRfGain")));
        StoreLe(bytes, size, 24, 1, reader.Integer(QStringLiteral(LTE_V7("path0MainGainIdx"))));
        StoreLe(bytes, size, 25, 1, reader.Integer(QStringLiteral(LTE_V7("path0DivGainIdx"))));
        StoreLe(bytes, size, 26, 1, reader.Integer(QStringLiteral(LTE_V7("path1MainGainIdx"))));
        StoreLe(bytes, size, 27, 1, reader.Integer(QStringLiteral(LTE_V7("path1DivGainIdx"))));
    }
    return record;
}

ERfTestCmdAfcControl CLteCoreCmdBuilderV7::GetAfcTestCmdV7(QJsonObject page) const
{
    ERfTestCmdAfcControl record{};
    CLteRequestReader reader(std::move(page));
    record.band = static_cast<std::uint8_t>(reader.Integer(QStringLiteral(LTE_V7("band"))));
    record.ulFrequency = static_cast<std::int16_t>(reader.Integer(QStringLiteral(LTE_V7("ulFrequency"))));
    const QString select = reader.Text(QStringLiteral(LTE_V7("afcSelect")));
    if (select == QLatin1String("AFC1") || select == QLatin1String("AFC2")) {
        record.afcDataType = 1;
        record.afcDac = static_cast<std::int16_t>(reader.Integer(
            select == QLatin1String("AFC1") ? QStringLiteral(LTE_V7("afcdac1")) : QStringLiteral(LTE_V7("afcdac2"))));
    }
    record.capId = static_cast<std::uint8_t>(reader.Integer(QStringLiteral("cmdIf.response.group1.memberValue.capId")));
    record.duplexMode = 1;
    record.txPower = static_cast<std::int16_t>(reader.DecimalTimes(QStringLiteral(LTE_V7("txPowerValue")), 256.0));
    return record;
}

ERfTestCmd_StartSingleToneTxV7_ReqParam CLteCoreCmdBuilderV7::GetSingToneTxTestCmdV7(QJsonObject page) const
{
    ERfTestCmd_StartSingleToneTxV7_ReqParam record{};
    CLteRequestReader reader(std::move(page));
    record.ratType = 0;
    record.band = Unsigned16(reader.Text(QStringLiteral(LTE_V7("band"))));
    record.txRoute = Unsigned16(reader.Text(QStringLiteral(LTE_V7("txRoute"))));
    record.afcdac = Unsigned16(reader.Text(QStringLiteral(LTE_V7("afcdac"))));
    record.txPowerValue = static_cast<std::int16_t>(reader.DecimalTimes(QStringLiteral(LTE_V7("txPowerValue")), 256.0));
    record.ulFrequency = Unsigned32(reader.Text(QStringLiteral(LTE_V7("ulFrequency"))));
    // "0 < BW0 <= 20MHz": the upper end after the last blank, its unit dropped, in kHz.
    const QString region = reader.Text(QStringLiteral(LTE_V7("aggBwKhzRange")));
    QString upper = region.mid(region.lastIndexOf(QLatin1Char(' ')) + 1);
    upper.chop(3);
    record.aggBwKhz = Unsigned32(upper) * 1000u;
    const int p = reader.Position(QStringLiteral(LTE_V7("ulFreqOffset")));
    record.toneOffset = p >= 0 && p < int(sizeof kToneOffsetsKhz / sizeof kToneOffsetsKhz[0]) ? kToneOffsetsKhz[p] : 0;
    record.afcDataType = reader.Boolean(QStringLiteral(LTE_V7("afcDataType"))) ? 1 : 0;
    return record;
}

ERfTestCmd_StartPuschTxCaV5_ReqParam CLteCoreCmdBuilderV7::GetPuschTxForceModeV7(QJsonObject page) const
{
    LogLteTxEntry("GetPuschTxForceModeV7");
    ERfTestCmd_StartPuschTxCaV5_ReqParam record{};
    CLteRequestReader reader(std::move(page));
    record.txCcNum = 1;
    record.forcedMode = 1;
    const bool carrierSearch = reader.Boolean(Member(2, "enableCsr"));
    FillPuschCarrierV7(reader, record, 0, 3, 2, carrierSearch);
    if (carrierSearch)
        SetCarrierSearch(reader, record.carrier[0], 2);
    if (reader.Boolean(Member(1, "enableMultiCluster")))
        SetMultiCluster(reader, record, 1);
    record.carrier[0].txRoute = static_cast<std::uint16_t>(reader.Integer(Member(3, "txRoute")));
    return record;
}

ERfTestCmd_StartPuschTxCaV5_ReqParam CLteCoreCmdBuilderV7::GetPuschTxNormalModeV7(QJsonObject page) const
{
    LogLteTxEntry("GetPuschTxNormalModeV7");
    ERfTestCmd_StartPuschTxCaV5_ReqParam record{};
    CLteRequestReader reader(std::move(page));
    record.txCcNum = static_cast<std::uint8_t>(reader.Integer(Member(1, "txCCNum")));
    const bool carrierSearch = reader.Boolean(Member(5, "enableCsr"));
    const int carriers = ClampCount(record.txCcNum, 3);
    const int groups[3] = {2, 3, 4};
    for (int c = 0; c < carriers; ++c)
        FillPuschCarrierV7(reader, record, c, groups[c], 5, carrierSearch);
    // The carrier search goes to the chosen carrier; a choice outside the carriers sent is dropped.
    const int searched = reader.Integer(Member(5, "csCcNum")) - 1;
    if (carrierSearch && searched >= 0 && searched < carriers)
        SetCarrierSearch(reader, record.carrier[searched], 5);
    if (record.txCcNum == 1) {
        record.carrier[0].txRoute = static_cast<std::uint16_t>(reader.Integer(Member(2, "txRoute")));
        if (reader.Boolean(Member(6, "enableMultiCluster")))
            SetMultiCluster(reader, record, 6);
    }
    return record;
}

ERFTestCmd_StartMixRxCaV5_ReqParam CLteCoreCmdBuilderV7::GetRsrpForceModeV7(QJsonObject page) const
{
    CLteCoreCmdBuilder::LogEntry("CLteCoreCmdBuilderV7::GetRsrpForceModeV7");
    ERFTestCmd_StartMixRxCaV5_ReqParam record{};
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    const std::size_t size = sizeof record;
    CLteRequestReader reader(std::move(page));
    record.cmdMode = 1;
    record.txRxMode = static_cast<std::uint8_t>(reader.Position(Member(1, "txRxMode")));
    StoreLe(bytes, size, 3, 1, reader.Integer(Member(1, "measureCount")));
    StoreLe(bytes, size, 4, 2, Hundreds(reader, Member(1, "freq")));
    StoreLe(bytes, size, 6, 1, reader.Integer(Member(1, "band")));
    StoreLe(bytes, size, 7, 1, reader.Text(Member(1, "duplex")) == QLatin1String("TDD") ? 0 : 1);
    StoreLe(bytes, size, 8, 1, reader.Integer(Member(1, "tddConfig")));
    StoreLe(bytes, size, 9, 1, reader.Integer(Member(1, "tddSfConfig")));
    StoreLe(bytes, size, 10, 1, reader.Position(Member(1, "measureBandwidth")));
    StoreLe(bytes, size, 12, 2, reader.Integer(Member(1, "route")));
    StoreLe(bytes, size, 14, 1, reader.Position(Member(1, "lpmHpmConfig")));
    if (record.txRxMode == 1) {
        StoreLe(bytes, size, 16, 2, Hundreds(reader, Member(1, "ulFrequency")));
        StoreLe(bytes, size, 18, 2, reader.DecimalTimes(Member(1, "txPowerValue"), 256.0));
        StoreLe(bytes, size, 20, 1, reader.Integer(Member(1, "vrbStart")));
        StoreLe(bytes, size, 21, 1, reader.Integer(Member(1, "vrbLength")));
        StoreLe(bytes, size, 22, 1, reader.Position(Member(1, "mcs")));
        StoreLe(bytes, size, 24, 2, reader.Integer(Member(1, "txRoute")));
    }
    return record;
}

ERfTestCmd_StartMixRxNormalCaV7_ReqParam CLteCoreCmdBuilderV7::GetRsrpNormalModeV7(QJsonObject page) const
{
    CLteCoreCmdBuilder::LogEntry("CLteCoreCmdBuilderV7::GetRsrpNormalModeV7");
    ERfTestCmd_StartMixRxNormalCaV7_ReqParam record{};
    CLteRequestReader reader(std::move(page));
    record.txRxMode = static_cast<std::uint8_t>(reader.Position(Member(1, "txRxMode")));
    record.ccNum = static_cast<std::uint8_t>(reader.Integer(Member(1, "ccNum")));
    record.measureCount = static_cast<std::uint8_t>(reader.Integer(Member(1, "measureCount")));
    // The measured carrier takes slot 0, the others follow in order.
    const int slotCount = ClampCount(record.ccNum, QUIL_LTE_V7_MIX_RX_SLOTS);
    QVector<int> order{reader.Position(Member(1, "measureCC"))};
    for (int c = 0; c < record.ccNum; ++c)
        if (c != order.first())
            order.append(c);
    const auto mapping = [&](int group) {
        const QString text = reader.Text(Member(group, "mappingRxCC"));
        if (text == QLatin1String("NA"))
            return -1;
        return (text.isEmpty() || !text.front().isDigit() ? 0 : text.front().digitValue()) - 1;
    };
    const int map7 = mapping(7);
    const int map8 = mapping(8);
    for (int k = 0; k < slotCount && k < order.size(); ++k) {
        const int carrier = order[k];
        ERfTestMixRxSlotV7& slot = record.slot[k];
        // A carrier outside the page's five has no group: its members read as missing.
        const int rx = carrier >= 0 && carrier < 5 ? carrier + 2 : 0;
        const auto rxMember = [&](const char* member) {
            return rx != 0 ? Member(rx, member) : QString::fromLatin1(member);
        };
        slot.mimo = static_cast<std::uint8_t>(reader.Position(rxMember("mimo")));
        slot.dlFrequency = static_cast<std::uint16_t>(Hundreds(reader, rxMember("freq")));
        slot.band = static_cast<std::uint8_t>(reader.Integer(rxMember("band")));
        slot.duplexMode = reader.Text(rxMember("duplex")) == QLatin1String("TDD") ? 0 : 1;
        slot.tddConfig = static_cast<std::uint8_t>(reader.Integer(rxMember("tddConfig")));
        slot.tddSfConfig = static_cast<std::uint8_t>(reader.Integer(rxMember("tddSfConfig")));
        slot.measureBandwidth = static_cast<std::uint8_t>(reader.Position(rxMember("measureBandwidth")));
        slot.cellId = static_cast<std::uint16_t>(reader.Integer(rxMember("cellID")));
        if (record.txRxMode != 1)
            continue;
        const int tx = carrier == map7 ? 7 : (carrier == map8 ? 8 : 0);
        if (tx == 0)
            continue;
        slot.txActive = 1;
        slot.ulFrequency = static_cast<std::uint16_t>(Hundreds(reader, Member(tx, "ulFreq")));
        slot.txPowerValue = static_cast<std::int16_t>(reader.DecimalTimes(Member(tx, "txPowerValue"), 256.0));
        slot.vrbStart = static_cast<std::uint8_t>(reader.Integer(Member(tx, "vrbStart")));
        slot.vrbLength = static_cast<std::uint8_t>(reader.Integer(Member(tx, "vrbLength")));
        slot.mcs = static_cast<std::uint8_t>(reader.Position(Member(tx, "mcs")));
    }
    return record;
}

ERfTestCmd_StartRssiV7_ReqParam CLteCoreCmdBuilderV7::GetRssiTestCmdV7(QJsonObject page,
                                                                     ILteCmdCapability* capability) const
{
    ERfTestCmd_StartRssiV7_ReqParam record{};
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    const std::size_t size = sizeof record;
    CLteRequestReader reader(std::move(page));
    const QString calType = reader.Text(QStringLiteral(LTE_V7("calType")));
    record.singlePath = calType.contains(QLatin1String("Simultaneously")) ? 0 : 1;
    record.powerMode = reader.Text(QStringLiteral(LTE_V7("powerMode"))).contains(QLatin1String("HPM")) ? 0 : 1;
    record.rxRoute = Unsigned16(reader.Text(QStringLiteral(LTE_V7("rxRoute"))));
    record.routeKind = capability != nullptr && capability->GetRxRouteTypeV7(record.rxRoute) ? 2 : 0;
    record.band = Unsigned16(reader.Text(QStringLiteral(LTE_V7("band"))));
    const int count = ClampCount(reader.Integer(QStringLiteral(LTE_V7("numFreq"))), QUIL_LTE_V7_RSSI_FREQS);
    record.numFreq = static_cast<std::uint8_t>(count);
    const QJsonArray frequencies =
        reader.Value(QStringLiteral("cmdIf.request.group2.memberValue.dlFrequency")).toArray();
    for (int k = 0; k < count && k < frequencies.size(); ++k)
        record.dlFrequency[k] = Unsigned32(frequencies.at(k).toString());
    record.pathIndex = 3;
    const auto gain = [&](const QString& member) {
        return reader.DecimalTimes(QStringLiteral("cmdIf.response.group1.memberValue.") + member, 32.0);
    };
    if (record.singlePath == 1) {
        for (int p = 0; p < 2; ++p) {
            const QString path = QStringLiteral("Path%1").arg(p);
            if (!calType.contains(path))
                continue;
            record.pathIndex = std::uint32_t(p);
            const QString prefix = QStringLiteral("path%1").arg(p);
            StoreLe(bytes, size, 40, 2, gain(prefix + QStringLiteral("MainRfGain")));
            StoreLe(bytes, size, 42, 2, gain(prefix + QStringLiteral("DivRfGain")));
            StoreLe(bytes, size, 44, 2, gain(prefix + QStringLiteral("MainDigtalGain")));
            StoreLe(bytes, size, 46, 2, gain(prefix + QStringLiteral("DivDigtalGain")));
        }
        return record;
    }
    const char* const indexes[4] = {"path0MainGainIdx", "path0DivGainIdx", "path1MainGainIdx", "path1DivGainIdx"};
    for (int i = 0; i < 4; ++i)
        StoreLe(bytes, size, 40 + std::size_t(i), 1,
                reader.Integer(QStringLiteral("cmdIf.response.group1.memberValue.") + QLatin1String(indexes[i])));
    const char* const gains[8] = {"path0MainRfGain",     "path0DivRfGain",     "path1MainRfGain",
                                  "path1DivRfGain",      "path0MainDigtalGain", "path0DivDigtalGain",
                                  "path1MainDigtalGain", "path1DivDigtalGain"};
    for (int i = 0; i < 8; ++i)
        StoreLe(bytes, size, 44 + 2 * std::size_t(i), 2, gain(QLatin1String(gains[i])));
    return record;
}

ERfTestCmd_GetRxGainInfoV7_ReqParam CLteCoreCmdBuilderV7::GetRssiSeqSrhCmdV7(QJsonObject page) const
{
    ERfTestCmd_GetRxGainInfoV7_ReqParam record{};
    CLteRequestReader reader(std::move(page));
    const QString calType = reader.Text(QStringLiteral(LTE_V7("calType")));
    record.ratType = 0;
    record.powerMode = reader.Text(QStringLiteral(LTE_V7("powerMode"))).contains(QLatin1String("HPM")) ? 0 : 1;
    record.simultaneous = calType.contains(QLatin1String("Simultaneously")) ? 1 : 0;
    record.elnaModeMain = SuffixNumber(reader.Text(QStringLiteral(LTE_V7("elnaModeMain"))));
    record.elnaModeDiv = SuffixNumber(reader.Text(QStringLiteral(LTE_V7("elnaModeDiv"))));
    const auto search = [&](int path, const char* side) {
        return SuffixNumber(reader.Text(QStringLiteral("cmdIf.request.group1.memberValue.path%1%2Search")
                                            .arg(path)
                                            .arg(QLatin1String(side))));
    };
    if (record.simultaneous == 1) {
        record.search[0] = search(0, "Main");
        record.search[1] = search(0, "Div");
        record.search[2] = search(1, "Main");
        record.search[3] = search(1, "Div");
    } else {
        const int path = calType.contains(QLatin1String("Path0")) ? 0 : 1;
        record.search[0] = search(path, "Main");
        record.search[1] = search(path, "Div");
    }
    return record;
}
