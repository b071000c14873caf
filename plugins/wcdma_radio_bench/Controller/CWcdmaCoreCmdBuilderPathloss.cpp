// The command builder's RX path loss: the page's table of one band and path written over the
// band's record of every record version.
#include "Controller/CWcdmaCoreCmdBuilder.h"

#include <QJsonArray>

#include "Controller/WcdmaCalDataFields.h"
#include "QuilByteOrder.h"
#include "Controller/WcdmaLogging.h"
#include "framework/model/CRequestReader.h"

namespace {

constexpr int kPathlossCmdEntries = 15;
constexpr int kPathlossCmdTemperatures = 8;

// Element i of a page column: the text, empty beyond the column's end.
QString WcdmaPathlossElement(QJsonObject& page, int group, const QString& member, int i)
{
    const QJsonArray column = GetJsonValueByPath(page, WcdmaCalDataValuePath(group, member)).toArray();
    return i < column.size() ? column.at(i).toString() : QString();
}

std::int64_t WcdmaPathlossScaled(QJsonObject& page, int group, const QString& member, int i, double scale)
{
    return CRequestReader::Truncate(WcdmaPathlossElement(page, group, member, i).toDouble() * scale);
}

int WcdmaPathlossUarfcn(QJsonObject& page, int group, int i)
{
    return WcdmaPathlossElement(page, group, QStringLiteral("uarfcn"), i).toInt();
}

// The 8 temperature offsets of a group into fields of `width` bytes from `at`.
template <typename Record>
void WcdmaPathlossPutOffsets(QJsonObject& page, Record& record, int group, std::size_t at, int width, double scale)
{
    for (int i = 0; i < kPathlossCmdTemperatures; ++i)
        quilbytes::StoreLeField(&record, sizeof record, at + std::size_t(width * i), width,
                                WcdmaPathlossScaled(page, group, QStringLiteral("tempOffset"), i, scale));
}

// The 15 six-byte quarter-dB entries from `entries`: UARFCN, high, middle, low (and LPM) loss.
template <typename Record>
void WcdmaPathlossPutSixByteEntries(QJsonObject& page, Record& record, int group, std::size_t entries, bool lpm)
{
    const char* const losses[] = {"highLoss", "middleLoss", "lowLoss", "lpmLoss"};
    for (int e = 0; e < kPathlossCmdEntries; ++e) {
        const std::size_t at = entries + 6 * std::size_t(e);
        cal_data_fields::SetRecordField<std::uint16_t>(record, at, WcdmaPathlossUarfcn(page, group, e));
        for (int k = 0; k < (lpm ? 4 : 3); ++k)
            cal_data_fields::SetRecordField<std::int8_t>(
                record, at + 2 + std::size_t(k), WcdmaPathlossScaled(page, group, QLatin1String(losses[k]), e, 4.0));
    }
}

// The gain entries of the L1 records from V2 on: UARFCN, then gains 0 .. gains - 1 into the set
// at `set` within each entry.
template <typename Record>
void WcdmaPathlossPutGains(QJsonObject& page, Record& record, int group, std::size_t entries, std::size_t entrySize,
                           std::size_t set, int gains, int width, double scale, bool logLosses)
{
    for (int i = 0; i < gains && logLosses; ++i)
        qCDebug(lcWcdmaModels).noquote() << "loss"
                                         << GetJsonValueByPath(page, WcdmaCalDataValuePath(group, QStringLiteral("gain%1").arg(i)));
    for (int e = 0; e < kPathlossCmdEntries; ++e) {
        const std::size_t at = entries + entrySize * std::size_t(e);
        cal_data_fields::SetRecordField<std::uint16_t>(record, at, WcdmaPathlossUarfcn(page, group, e));
        for (int i = 0; i < gains; ++i)
            quilbytes::StoreLeField(&record, sizeof record, at + set + std::size_t(width * i), width,
                                    WcdmaPathlossScaled(page, group, QStringLiteral("gain%1").arg(i), e, scale));
    }
}

const char* WcdmaPathlossCmdModeKey(bool diversity)
{
    return diversity ? "powerModeD" : "powerModeM";
}

URfTestResultGetRxCalData WcdmaPathlossCmdV2(QJsonObject& page, const URfTestResultGetRxCalData& data, bool diversity)
{
    URfTestResultGetRxCalData record{};
    record = data;
    cal_data_fields::SetRecordField<std::uint8_t>(record, 0, WcdmaCalDataBand(page));
    cal_data_fields::SetRecordField<std::uint8_t>(record, 1, diversity ? 2 : 1);
    const int mode = GetUiIndexByMemberValue(page, WcdmaCalDataConfigPath(WcdmaPathlossCmdModeKey(diversity)), false);
    const int group = diversity ? 3 : 1;
    WcdmaPathlossPutOffsets(page, record, group, 2, 1, 4.0);
    // The HPM set for the first power mode, the LPM set otherwise (also when the member is missing).
    WcdmaPathlossPutGains(page, record, group + 1, 10, 14, mode == 0 ? 2 : 8, 6, 1, 4.0, false);
    return record;
}

URfPathlossV3 WcdmaPathlossCmdV3(QJsonObject& page, const URfPathlossV3& data, bool diversity)
{
    URfPathlossV3 record = data;
    if (!diversity)
        qCDebug(lcWcdmaModels).noquote() << "GetRxPathLossCmdV3 QJsonObject" << QString::fromStdString(ToCompactModelText(page));
    cal_data_fields::SetRecordField<std::uint8_t>(record, 0, WcdmaCalDataBand(page));
    cal_data_fields::SetRecordField<std::uint8_t>(record, 1, diversity ? 2 : 1);
    const bool hpm = GetJsonValueByPath(page, WcdmaCalDataConfigPath(WcdmaPathlossCmdModeKey(diversity))).toString().contains(QLatin1String("HPM"));
    const int group = diversity ? 3 : 1;
    // 8-bit offsets in 1/32 dB: what exceeds -4 .. 3.97 dB keeps its low bits.
    WcdmaPathlossPutOffsets(page, record, group, 2, 1, 32.0);
    WcdmaPathlossPutGains(page, record, group + 1, 10, 30, hpm ? 2 : 16, 7, 2, 32.0, !diversity);
    return record;
}

URfPathlossV7 WcdmaPathlossCmdV7(QJsonObject& page, const URfPathlossV7& data, bool diversity)
{
    URfPathlossV7 record = data;
    if (!diversity)
        qCDebug(lcWcdmaModels).noquote() << "GetRxPathLossCmdV7 QJsonObject" << QString::fromStdString(ToCompactModelText(page));
    cal_data_fields::SetRecordField<std::uint8_t>(record, 0, WcdmaCalDataBand(page));
    cal_data_fields::SetRecordField<std::uint8_t>(record, 1, diversity ? 2 : 1);
    const QString mode = GetJsonValueByPath(page, WcdmaCalDataConfigPath(WcdmaPathlossCmdModeKey(diversity))).toString();
    const std::size_t set = mode.contains(QLatin1String("HPM")) ? 2 : mode.contains(QLatin1String("LPM")) ? 18 : 34;
    const int group = diversity ? 3 : 1;
    WcdmaPathlossPutOffsets(page, record, group, 2, 2, 32.0);
    WcdmaPathlossPutGains(page, record, group + 1, 18, 50, set, 8, 2, 32.0, !diversity);
    return record;
}

}  // namespace

ul1cal_pathlossData_T CWcdmaCoreCmdBuilder::GetRxPathLossCmd(QJsonObject page, const ul1cal_pathlossData_T& data) const
{
    ul1cal_pathlossData_T record = data;
    const int section = GetJsonValueByPath(page, WcdmaCalDataConfigPath("rxMainTempSelect")).toString().toInt();
    qCDebug(lcWcdmaModels).noquote() << "GetRxPathLossCmd tempIdx" << section;
    if (section < 0 || section >= 8) {
        // The record holds eight temperature sections; nothing is written for another.
        qCWarning(lcWcdmaModels).noquote() << "The path-loss temperature section" << section << "is not one of 0 to 7.";
        return record;
    }
    WcdmaPathlossPutSixByteEntries(page, record, 1, 90 * std::size_t(section), false);
    return record;
}

ul1cal_pathlossRxdData_T CWcdmaCoreCmdBuilder::GetRxdPathLossCmd(QJsonObject page, const ul1cal_pathlossRxdData_T& data) const
{
    ul1cal_pathlossRxdData_T record = data;
    WcdmaPathlossPutOffsets(page, record, 2, 0, 1, 4.0);
    WcdmaPathlossPutSixByteEntries(page, record, 3, 8, false);
    return record;
}

URfTestResultGetRxPathLoss CWcdmaCoreCmdBuilder::GetRxPathLossCmdV1(QJsonObject page, const URfTestResultGetRxPathLoss& data) const
{
    URfTestResultGetRxPathLoss record = data;
    WcdmaPathlossPutOffsets(page, record, 1, 0, 1, 4.0);
    WcdmaPathlossPutSixByteEntries(page, record, 2, 8, true);
    return record;
}

URfTestResultGetRxPathLoss CWcdmaCoreCmdBuilder::GetRxdPathLossCmdV1(QJsonObject page, const URfTestResultGetRxPathLoss& data) const
{
    URfTestResultGetRxPathLoss record = data;
    WcdmaPathlossPutOffsets(page, record, 3, 0, 1, 4.0);
    WcdmaPathlossPutSixByteEntries(page, record, 4, 8, true);
    return record;
}

URfTestResultGetRxCalData CWcdmaCoreCmdBuilder::GetRxPathLossCmdV2(QJsonObject page, const URfTestResultGetRxCalData& data) const
{
    return WcdmaPathlossCmdV2(page, data, false);
}

URfTestResultGetRxCalData CWcdmaCoreCmdBuilder::GetRxdPathLossCmdV2(QJsonObject page, const URfTestResultGetRxCalData& data) const
{
    return WcdmaPathlossCmdV2(page, data, true);
}

URfPathlossV3 CWcdmaCoreCmdBuilder::GetRxPathLossCmdV3(QJsonObject page, const URfPathlossV3& data) const
{
    return WcdmaPathlossCmdV3(page, data, false);
}

URfPathlossV3 CWcdmaCoreCmdBuilder::GetRxdPathLossCmdV3(QJsonObject page, const URfPathlossV3& data) const
{
    return WcdmaPathlossCmdV3(page, data, true);
}

URfPathlossV7 CWcdmaCoreCmdBuilder::GetRxPathLossCmdV7(QJsonObject page, const URfPathlossV7& data) const
{
    return WcdmaPathlossCmdV7(page, data, false);
}

URfPathlossV7 CWcdmaCoreCmdBuilder::GetRxdPathLossCmdV7(QJsonObject page, const URfPathlossV7& data) const
{
    return WcdmaPathlossCmdV7(page, data, true);
}
