#include "Controller/CTdscdmaDataModelResponseBuilder.h"

#include "capability/CTdscdmaCapability.h"
#include "framework/JsonModelPath.h"

#include <QJsonArray>

namespace {

QString TdsRespPath(const char* member)
{
    return QStringLiteral("cmdIf.response.group1.memberProperty.") + QLatin1String(member) +
           QStringLiteral(".trait.defaultValue");
}

QString TdsRespLossPath(int group, const QString& member)
{
    return QStringLiteral("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue").arg(group).arg(member);
}

template <typename Row>
QJsonArray TdsRespLossRow(bool q3, const Row& row, int count)
{
    QJsonArray texts;
    for (int i = 0; i < count; ++i)
        texts.append(CTdscdmaDataModelResponseBuilder::LossText(q3, row[i]));
    return texts;
}

QJsonArray TdsRespUarfcns(const std::uint16_t* uarfcns)
{
    QJsonArray texts;
    for (int i = 0; i < QUIL_TDS_SUBBANDS; ++i)
        texts.append(QString::number(uarfcns[i]));
    return texts;
}

bool TdsRespHasCalData(QJsonObject& model)
{
    const QJsonValue data = GetJsonValueByPath(model, QStringLiteral("calDataIf.data"));
    return !data.isNull() && !data.isUndefined();
}

}  // namespace

QString CTdscdmaDataModelResponseBuilder::LossText(bool extendedAgc, std::int16_t loss)
{
    return extendedAgc ? QString::number(double(loss) / 8.0, 'f', 3) : QString::number(loss);
}

std::string CTdscdmaDataModelResponseBuilder::UpdatePathlossDataModel(QJsonObject& model,
                                                                      const QUIL_TdsPathLossRecord& record) const
{
    if (!TdsRespHasCalData(model))
        return ToCompactModelText(model);
    const bool q3 = CTdscdmaCapability().IsAgcExSupported();
    const QString failed = QStringLiteral("Update RX pathloss data failed");
    for (int k = 0; k < QUIL_TDS_GAIN_MODES; ++k)
        if (!ModifyJsonValueByPath(model, TdsRespLossPath(1, QStringLiteral("loss%1").arg(k)),
                                   TdsRespLossRow(q3, record.subbandRxLoss[k], QUIL_TDS_SUBBANDS)))
            return GetEmptyDataModelWithError(failed);
    for (int k = 0; k < QUIL_TDS_GAIN_MODES; ++k)
        if (!ModifyJsonValueByPath(model, TdsRespLossPath(2, QStringLiteral("loss%1").arg(k)),
                                   TdsRespLossRow(q3, record.temperatureRxLoss[k], QUIL_TDS_TEMPERATURE_POINTS)))
            return GetEmptyDataModelWithError(failed);
    if (!ModifyJsonValueByPath(model, TdsRespLossPath(1, QStringLiteral("uarfcn")), TdsRespUarfcns(record.subbandMaxUarfcn)))
        return GetEmptyDataModelWithError(failed);
    return ToCompactModelText(model);
}

std::string CTdscdmaDataModelResponseBuilder::UpdatePathlossDataModelV3(QJsonObject& model,
                                                                        const QUIL_TdsPathLossRecordV3& record) const
{
    if (!TdsRespHasCalData(model))
        return ToCompactModelText(model);
    const bool q3 = CTdscdmaCapability().IsAgcExSupported();
    if (!ModifyJsonValueByPath(model, TdsRespLossPath(1, QStringLiteral("uarfcn")), TdsRespUarfcns(record.subbandMaxUarfcn)))
        return GetEmptyDataModelWithError(QStringLiteral("Update RX pathloss frequency failed"));
    for (int k = 0; k < QUIL_TDS_GAIN_MODES_V3; ++k) {
        if (!ModifyJsonValueByPath(model, TdsRespLossPath(1, QStringLiteral("loss%1").arg(k)),
                                   TdsRespLossRow(q3, record.subbandRxLoss[k], QUIL_TDS_SUBBANDS)))
            return GetEmptyDataModelWithError(QStringLiteral("Update RX pathloss data by frequency failed"));
        if (!ModifyJsonValueByPath(model, TdsRespLossPath(2, QStringLiteral("loss%1").arg(k)),
                                   TdsRespLossRow(q3, record.temperatureRxLoss[k], QUIL_TDS_TEMPERATURE_POINTS)))
            return GetEmptyDataModelWithError(QStringLiteral("Update RX pathloss data by temperature failed"));
    }
    return ToCompactModelText(model);
}

QString CTdscdmaDataModelResponseBuilder::SlopeText(std::uint16_t slopeWord)
{
    const float slope = static_cast<float>(4096.0 / double(slopeWord == 0 ? 1 : slopeWord));
    return QString::number(double(slope), 'g', 6);
}

std::string CTdscdmaDataModelResponseBuilder::GetAfcDataModel(QJsonObject model, std::uint32_t afcWord,
                                                              std::uint32_t capId) const
{
    if (!ModifyJsonValueByPath(model, TdsRespPath("initAfcdac"), QString::number(afcWord & 0xFFFFu)))
        return GetEmptyDataModelWithError(QStringLiteral("Update Init AFC DAC failed"));
    if (!ModifyJsonValueByPath(model, TdsRespPath("slope"), SlopeText(static_cast<std::uint16_t>(afcWord >> 16))))
        return GetEmptyDataModelWithError(QStringLiteral("Update slope failed"));
    if (!ModifyJsonValueByPath(model, TdsRespPath("capId"), QString::number(capId)))
        return GetEmptyDataModelWithError(QStringLiteral("Update cap ID failed"));
    return ToCompactModelText(model);
}

QString CTdscdmaDataModelResponseBuilder::RssiText(bool extendedAgc, std::int32_t rssiWord)
{
    const auto word = static_cast<std::uint32_t>(rssiWord);
    if (extendedAgc)
        return QString::number(double(static_cast<std::int16_t>(word >> 16)) / 8.0, 'f', 3);
    return QString::number(int(static_cast<std::int8_t>(word & 0xFFu)));
}

QString CTdscdmaDataModelResponseBuilder::DspPowerText(bool optionBit6, std::uint16_t dspPower)
{
    if (optionBit6)
        return QString::number((double(dspPower) - 65536.0) / 8.0, 'f', 3);
    return QString::number(double(dspPower), 'f', 2);
}

std::string CTdscdmaDataModelResponseBuilder::GetRssiDataModel(QJsonObject model, bool extendedAgc,
                                                               const STdscdmaRssiResult& result) const
{
    if (!ModifyJsonValueByPath(model, TdsRespPath("rssi"), RssiText(extendedAgc, result.rssiWord)))
        return GetEmptyDataModelWithError(QStringLiteral("Update Rssi result failed."));
    if (!ModifyJsonValueByPath(model, TdsRespPath("dspPower"),
                               DspPowerText(CTdscdmaCapability().IsOptionBit6Set(), result.dspPower)))
        return GetEmptyDataModelWithError(QStringLiteral("Update DSP power result failed."));
    if (!ModifyJsonValueByPath(model, TdsRespPath("usedGain"), QString::number(result.usedGain)))
        return GetEmptyDataModelWithError(QStringLiteral("Update Used Gain result failed."));
    return ToCompactModelText(model);
}

std::string CTdscdmaDataModelResponseBuilder::GetBBRegDataModel(QJsonObject model, std::uint16_t value) const
{
    if (!ModifyJsonValueByPath(model, TdsRespPath("regValue"), QString::number(value)))
        return GetEmptyDataModelWithError(QStringLiteral("Update baseband register result failed."));
    return ToCompactModelText(model);
}

std::string CTdscdmaDataModelResponseBuilder::GetTadcMeasureDataModel(QJsonObject model, const QString& adc) const
{
    if (!ModifyJsonValueByPath(model, TdsRespPath("adc"), adc))
        return GetEmptyDataModelWithError(QStringLiteral("Update measure result failed."));
    return ToCompactModelText(model);
}

std::string CTdscdmaDataModelResponseBuilder::GetTadcDataModel(QJsonObject model,
                                                               const std::array<std::uint16_t, 8>& adc) const
{
    for (int i = 0; i < 8; ++i) {
        const QString path = QStringLiteral("cmdIf.response.group2.memberProperty.adc%1.trait.defaultValue").arg(i);
        if (!ModifyJsonValueByPath(model, path, QString::number(adc[std::size_t(i)])))
            return GetEmptyDataModel();
    }
    return ToCompactModelText(model);
}
