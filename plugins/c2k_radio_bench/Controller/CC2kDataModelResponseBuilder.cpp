#include "Controller/CC2kDataModelResponseBuilder.h"

#include <functional>
#include <utility>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>

#include "Controller/C2kLogging.h"
#include "framework/JsonModelPath.h"

namespace {

using SWrite = std::pair<QString, QJsonValue>;

// The writes in order; the failure text at the first that finds no member.
std::string C2kWriteAll(QJsonObject& model, const std::vector<SWrite>& writes)
{
    for (const SWrite& write : writes) {
        if (!ModifyJsonValueByPath(model, write.first, write.second))
            return CC2kDataModelResponseBuilder::GetFailedDataModel();
    }
    return ToCompactModelText(model);
}

QString C2kDefault(const char* group, const QString& member)
{
    return QStringLiteral("cmdIf.response.") + QLatin1String(group) + QStringLiteral(".memberProperty.") + member +
           QStringLiteral(".trait.defaultValue");
}

QString C2kDefault(const char* group, const char* member)
{
    return C2kDefault(group, QString::fromLatin1(member));
}

// 4096 / inverse slope with eight decimals, in the C locale ("inf" for 0).
QString C2kSlopeText(std::int16_t inverse)
{
    return QString::number(4096.0 / double(inverse), 'f', 8);
}

// "%d (%f)": the raw value and the value in dB.
QString C2kRawAndDb(std::int32_t raw)
{
    return QStringLiteral("%1 (%2)").arg(raw).arg(double(raw) * 0.03125, 0, 'f', 6);
}

QString C2kRfModeText(std::uint8_t rfMode)
{
    return QStringLiteral("%1: %2").arg(rfMode).arg(rfMode != 0 ? QStringLiteral("EVDO") : QStringLiteral("1xRTT"));
}

std::vector<SWrite> C2kAfcWrites(std::uint16_t initDac, std::int16_t slopeInv, const QString& capId)
{
    return {{C2kDefault("group1", "initAfcdac"), QString::number(initDac)},
            {C2kDefault("group1", "slope"), C2kSlopeText(slopeInv)},
            {C2kDefault("group1", "capId"), capId}};
}

void C2kAddTadcWrites(std::vector<SWrite>* writes, const char* group, int i, int adc, int temp)
{
    writes->push_back({C2kDefault(group, QStringLiteral("adc%1").arg(i)), QString::number(adc)});
    writes->push_back({C2kDefault(group, QStringLiteral("temp%1").arg(i)), QString::number(temp)});
}

}  // namespace

std::string CC2kDataModelResponseBuilder::GetFailedDataModel()
{
    QJsonObject failed;
    failed.insert(QStringLiteral("cmdIf"), QString());
    return ToCompactModelText(failed);
}

QString CC2kDataModelResponseBuilder::GetPaModeText(int mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral("Middle");
    case 2:
        return QStringLiteral("Low");
    default:
        return QStringLiteral("High");
    }
}

std::string CC2kDataModelResponseBuilder::GetAfcDataModelV0(QJsonObject model, const QUIL_C2K_AfcBlock& data) const
{
    return C2kWriteAll(model, C2kAfcWrites(data.initDacValue, data.afcSlopeInv, QString::number(data.capId)));
}

std::string CC2kDataModelResponseBuilder::GetAfcDataModelV1(QJsonObject model, const QUIL_C2K_AfcBlock& data,
                                                            const QUIL_C2K_AfcCoefBlock& coefficients) const
{
    std::vector<SWrite> writes = C2kAfcWrites(data.initDacValue, data.afcSlopeInv, QString::number(data.capId));
    for (int i = 0; i < 4; ++i)
        writes.push_back({C2kDefault("group1", QStringLiteral("c%1").arg(i)), QString::number(coefficients.c[i], 'f', 5)});
    return C2kWriteAll(model, writes);
}

std::string CC2kDataModelResponseBuilder::GetAfcDataModelV3(QJsonObject model, const QUIL_C2K_AfcV1& data) const
{
    return C2kWriteAll(model, C2kAfcWrites(data.initDacValue, data.afcSlopeInv, QString::number(data.capId)));
}

std::string CC2kDataModelResponseBuilder::GetTadcDataModel(QJsonObject model, const QUIL_C2K_TadcBlock& table) const
{
    std::vector<SWrite> writes;
    for (int i = 0; i < 8; ++i)
        C2kAddTadcWrites(&writes, "group2", i, table.entries[i].tempAdcValue, table.entries[i].tempCelsius);
    return C2kWriteAll(model, writes);
}

std::string CC2kDataModelResponseBuilder::GetTadcDataModelV2(QJsonObject model, const QUIL_C2K_TadcBlock& table,
                                                             const QUIL_C2K_TadcBlock& second) const
{
    std::vector<SWrite> writes;
    for (int i = 0; i < 8; ++i) {
        C2kAddTadcWrites(&writes, "group2", i, table.entries[i].tempAdcValue, table.entries[i].tempCelsius);
        C2kAddTadcWrites(&writes, "group3", i, second.entries[i].tempAdcValue, second.entries[i].tempCelsius);
    }
    return C2kWriteAll(model, writes);
}

std::string CC2kDataModelResponseBuilder::GetTadcDataModelV3(QJsonObject model, const C2kTadcTableV3& table) const
{
    std::vector<SWrite> writes;
    for (int i = 0; i < 8; ++i)
        C2kAddTadcWrites(&writes, "group2", i, table.adc[i], table.tempCelsius[i]);
    return C2kWriteAll(model, writes);
}

std::string CC2kDataModelResponseBuilder::GetTadcMeasureDataModel(QJsonObject model, const QString& adc) const
{
    return C2kWriteAll(model, {{C2kDefault("group1", "adc"), adc}});
}

std::string CC2kDataModelResponseBuilder::GetTadcMeasureDataModelV2(QJsonObject model, const QString& adc,
                                                                    const QString& adc2) const
{
    return C2kWriteAll(model, {{C2kDefault("group1", "adc"), adc}, {C2kDefault("group1", "adc2"), adc2}});
}

std::string CC2kDataModelResponseBuilder::GetNsftFerDataModel(QJsonObject model, const C2kNsftFerResult& result) const
{
    return C2kWriteAll(model, {{C2kDefault("group1", "totalFrames"), QString::number(std::int32_t(result.totalFrames))},
                               {C2kDefault("group1", "badFrames"), QString::number(std::int32_t(result.badFrames))},
                               {C2kDefault("group1", "fer"), QString::number(result.fer, 'f', 5)}});
}

std::string CC2kDataModelResponseBuilder::GetPdValueDataModel(QJsonObject model, const QString& pdValue) const
{
    return C2kWriteAll(model, {{C2kDefault("group1", "pdValue"), pdValue}});
}

std::string CC2kDataModelResponseBuilder::GetBsiReadDataModel(QJsonObject model, const std::uint32_t& data) const
{
    return C2kWriteAll(model, {{C2kDefault("group1", "bsiData"), QString::number(data)}});
}

std::string CC2kDataModelResponseBuilder::GetMipiReadDataModel(QJsonObject model, const std::uint32_t& data) const
{
    return C2kWriteAll(model, {{C2kDefault("group2", "mipiData"), QString::number(data)}});
}

std::string CC2kDataModelResponseBuilder::GetBpiReadDataModel(QJsonObject model, const std::uint32_t& data) const
{
    return C2kWriteAll(model, {{C2kDefault("group4", "bpiData"), QString::number(data)}});
}

std::string CC2kDataModelResponseBuilder::GetSelfCalItemCountDataModel(QJsonObject model, int itemCount) const
{
    return C2kWriteAll(model, {{C2kDefault("group3", "itemCount"), QString::number(itemCount)}});
}

std::string CC2kDataModelResponseBuilder::GetRssiDataModel(QJsonObject model, const QString* rssi) const
{
    return C2kWriteAll(model, {{C2kDefault("group1", "mainRssi"), rssi[0]},
                               {C2kDefault("group1", "divRssi"), rssi[1]},
                               {C2kDefault("group1", "secondRssi"), rssi[2]}});
}

std::string CC2kDataModelResponseBuilder::GetRxGainDataModel(QJsonObject model, const C2kTestResultRxGain* g) const
{
    return C2kWriteAll(model, {{C2kDefault("group2", "rfMode"), C2kRfModeText(g->rfMode)},
                               {C2kDefault("group2", "pathBitmap"), QStringLiteral("0x") + QString::number(g->pathBitmap, 16).toUpper()},
                               {C2kDefault("group2", "pgaIndex"), QString::number(g->pgaIndex)},
                               {C2kDefault("group2", "lnaIndex"), QString::number(g->lnaIndex)},
                               {C2kDefault("group2", "eLnaIndex"), QString::number(g->eLnaIndex)},
                               {C2kDefault("group2", "mLnaIndex"), QString::number(g->mLnaIndex)},
                               {C2kDefault("group2", "digitalGain"), C2kRawAndDb(g->digitalGain)},
                               {C2kDefault("group2", "rfGain"), C2kRawAndDb(g->rfGain)},
                               {C2kDefault("group2", "pathLoss"), C2kRawAndDb(g->pathLoss)},
                               {C2kDefault("group2", "wideBandPower"), C2kRawAndDb(g->wideBandPower)},
                               {C2kDefault("group2", "inBandPower"), C2kRawAndDb(g->inBandPower)},
                               {C2kDefault("group2", "rssi"), C2kRawAndDb(g->rssi)},
                               {C2kDefault("group2", "dcEstI"), QString::number(g->dcEstI)},
                               {C2kDefault("group2", "dcEstQ"), QString::number(g->dcEstQ)}});
}

std::string CC2kDataModelResponseBuilder::GetTxGainDataModel(QJsonObject model, const C2kTestResultTxGain* g) const
{
    static const char* const kOpModes[] = {"0: ET", "1: DPD", "2: APT"};
    const QString opMode = g->opMode < 3 ? QLatin1String(kOpModes[g->opMode]) : QStringLiteral("%1: Unknown").arg(g->opMode);
    return C2kWriteAll(model, {{C2kDefault("group2", "rfMode"), C2kRfModeText(g->rfMode)},
                               {C2kDefault("group2", "opMode"), opMode},
                               {C2kDefault("group2", "pgaIndex"), QString::number(g->pgaIndex)},
                               {C2kDefault("group2", "paIndex"), QString::number(g->paIndex)},
                               {C2kDefault("group2", "powerDetectorIndex"), QString::number(g->powerDetectorIndex)},
                               {C2kDefault("group2", "pgaMode"), QString::number(g->pgaMode)},
                               {C2kDefault("group2", "desiredTxGain"), C2kRawAndDb(g->desiredTxGain)},
                               {C2kDefault("group2", "targetGain"), C2kRawAndDb(g->targetGain)},
                               {C2kDefault("group2", "paGain"), C2kRawAndDb(g->paGain)},
                               {C2kDefault("group2", "pgaGain"), C2kRawAndDb(g->pgaGain)},
                               {C2kDefault("group2", "digitalGain"), C2kRawAndDb(g->digitalGain)},
                               {C2kDefault("group2", "pdGain"), C2kRawAndDb(g->pdGain)},
                               {C2kDefault("group2", "couplerLossGain"), C2kRawAndDb(g->couplerLossGain)},
                               {C2kDefault("group2", "backOffGain"), C2kRawAndDb(g->backOffGain)},
                               {C2kDefault("group2", "compensation"), C2kRawAndDb(g->compensation)},
                               {C2kDefault("group2", "powerDetectorValue"), C2kRawAndDb(g->powerDetectorValue)}});
}

namespace {

template <typename T>
QJsonArray C2kTexts(const T* values, int count, int decimals = -1)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(decimals < 0 ? QString::number(values[i]) : QString::number(double(values[i]), 'f', decimals));
    return list;
}

// One path's temperatures, channels and the losses of one temperature row by LNA mode.
void C2kWritePathloss(QJsonObject& model, int path, const std::int8_t* temps, const std::uint16_t* freq,
                      const std::function<const double*(int lna)>& row)
{
    const QString data = QStringLiteral("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue");
    // A member the model lacks is skipped: the page shows what it has.
    ModifyJsonValueByPath(model, data.arg(path + 1).arg(QStringLiteral("tempCelsius")), C2kTexts(temps, 8));
    ModifyJsonValueByPath(model, data.arg(path + 4).arg(QStringLiteral("freq")), C2kTexts(freq, 16));
    for (int l = 0; l < 8; ++l)
        ModifyJsonValueByPath(model, data.arg(path + 4).arg(QStringLiteral("lna%1").arg(l)), C2kTexts(row(l), 16, 5));
}

}  // namespace

std::string CC2kDataModelResponseBuilder::GetRxPathlossDataModelV3(QJsonObject model, const QUIL_C2K_PathLossV1* records,
                                                                   int pathNum, int tempIndex, int powerMode) const
{
    for (int p = 0; p < pathNum; ++p) {
        const QUIL_C2K_PathLossV1& r = records[p];
        C2kWritePathloss(model, p, r.tempCelsius, r.subbandMaxUarfcn, [&](int l) {
            return powerMode == 0 ? r.highPowerLoss[l][tempIndex] : r.lowPowerLoss[l][tempIndex];
        });
    }
    return ToCompactModelText(model);
}

std::string CC2kDataModelResponseBuilder::GetRxPathlossDataModelV1(QJsonObject model, const QUIL_C2K_PathLossOld* records,
                                                                   int pathNum, int tempIndex, int powerMode) const
{
    for (int p = 0; p < pathNum; ++p) {
        const QUIL_C2K_PathLossOld& r = records[2 * p + (powerMode == 0 ? 0 : 1)];
        C2kWritePathloss(model, p, r.tempCelsius, r.subbandMaxUarfcn, [&](int l) { return r.loss[tempIndex][l]; });
    }
    return ToCompactModelText(model);
}

std::string CC2kDataModelResponseBuilder::GetFhcResultDataModel(QJsonObject model, const C2kTestFhcResult& r) const
{
    if (IsValidJsonValue(GetJsonValueByPath(model, QStringLiteral("calDataIf.data")))) {
        for (int s = 0; s < 8; ++s) {
            QJsonArray rssi;
            QJsonArray pd;
            for (int c = 0; c < 16; ++c) {
                rssi.append(QString::number(r.rssi[c][s], 'g', 6));
                pd.append(QString::number(r.pd[c][s], 'g', 6));
            }
            if (!ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group10.memberProperty.rssi%1.trait.defaultValue").arg(s), rssi) ||
                !ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group11.memberProperty.pd%1.trait.defaultValue").arg(s), pd))
                return GetFailedDataModel();
        }
    }
    qCDebug(lcC2kModels).noquote() << "CC2kDataModelResponseBuilder::GetFhcResultDataModel Done----";
    return ToCompactModelText(model);
}
