#include "Controller/CLteCoreCmdBuilderV7.h"

#include "Controller/CLteCoreCmdBuilder.h"
#include "Controller/LteRecordFields.h"

#include <QJsonArray>
#include <QVector>

namespace {

#define LTE_V7(member) "cmdIf.request.group1.memberValue." member

QString Member(int group, const char* member)
{
    return QStringLiteral("cmdIf.request.group%1.memberValue.").arg(group) + QLatin1String(member);
}

// A kHz frequency of a V7 page in the 100 kHz unit of the V5 records.
std::int64_t Hundreds(CRequestReader& reader, const QString& path)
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
void FillPuschCarrierV7(CRequestReader& reader, ERfTestCmd_StartPuschTxCaV5_ReqParam& record, int carrier,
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

void SetCarrierSearch(CRequestReader& reader, ERfTestPuschCarrierV5& carrier, int group)
{
    carrier.enableCarrierSearch = 1;
    carrier.dlFrequency = static_cast<std::uint16_t>(Hundreds(reader, Member(group, "dlFrequency")));
}

void SetMultiCluster(CRequestReader& reader, ERfTestCmd_StartPuschTxCaV5_ReqParam& record, int group)
{
    record.carrier[0].enableMultiCluster = 1;
    FillMembers(reader, record, offsetof(ERfTestCmd_StartPuschTxCaV5_ReqParam, carrier), group, kMultiClusterV7);
}

}  // namespace


ERfTestCmdAfcControl CLteCoreCmdBuilderV7::GetAfcTestCmdV7(QJsonObject page) const
{
    ERfTestCmdAfcControl record{};
    CRequestReader reader(std::move(page));
    record.band = static_cast<std::uint8_t>(reader.Integer(QStringLiteral(LTE_V7("band"))));
    // The V7 page holds kHz; the record keeps the 100 kHz unit of the earlier generations.
    record.ulFrequency = static_cast<std::int16_t>(Hundreds(reader, QStringLiteral(LTE_V7("ulFrequency"))));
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


ERfTestCmd_StartPuschTxCaV5_ReqParam CLteCoreCmdBuilderV7::GetPuschTxForceModeV7(QJsonObject page) const
{
    LogLteTxEntry("GetPuschTxForceModeV7");
    ERfTestCmd_StartPuschTxCaV5_ReqParam record{};
    CRequestReader reader(std::move(page));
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
    CRequestReader reader(std::move(page));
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
    CRequestReader reader(std::move(page));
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
    CRequestReader reader(std::move(page));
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

