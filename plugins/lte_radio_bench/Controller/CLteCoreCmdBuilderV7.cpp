#include "Controller/CLteCoreCmdBuilderV7.h"

#include "Controller/LteRecordFields.h"

namespace {

#define LTE_V7(member) "cmdIf.request.group1.memberValue." member

std::uint16_t Unsigned16(const QString& text)
{
    bool ok = false;
    const ushort value = text.toUShort(&ok);
    return ok ? value : 0;
}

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
