#include "Controller/CLteDataModelResponseBuilder.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "framework/afc/CGeneralCoreAfcRelay.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"
#include "items/common/CalItemHelpers.h"

namespace {

using SWrite = std::pair<QString, QString>;  // member path below "cmdIf.response.", text

std::string WriteAll(QJsonObject model, std::initializer_list<SWrite> writes)
{
    for (const SWrite& w : writes) {
        const QString path = QStringLiteral("cmdIf.response.") + w.first + QStringLiteral(".trait.defaultValue");
        if (!ModifyJsonValueByPath(model, path, QJsonValue(w.second)))
            return GetEmptyDataModel();
    }
    return ToCompactModelText(model);
}

}  // namespace

std::string CLteDataModelResponseBuilder::GetAfcDataModel(QJsonObject model, SLteAfcRecord record) const
{
    return WriteAll(std::move(model),
                    {{QStringLiteral("group1.memberProperty.initAfcdac"), QString::number(record.initAfcDac)},
                     {QStringLiteral("group1.memberProperty.slope"), CGeneralCoreAfcRelay::SlopeText(record.slopeInvQ12)},
                     {QStringLiteral("group1.memberProperty.capId"), QString::number(record.capId)}});
}

std::string CLteDataModelResponseBuilder::GetPdValueDataModel(QJsonObject model, const QString& pdValue) const
{
    return WriteAll(std::move(model), {{QStringLiteral("group1.memberProperty.pdValue"), pdValue}});
}

std::string CLteDataModelResponseBuilder::GetTadcDataModel(QJsonObject model, std::array<std::uint16_t, 8> adc) const
{
    for (int i = 0; i < 8; ++i) {
        const QString path = QStringLiteral("cmdIf.response.group2.memberProperty.adc%1.trait.defaultValue").arg(i);
        if (!ModifyJsonValueByPath(model, path, QJsonValue(QString::number(adc[std::size_t(i)]))))
            return GetEmptyDataModel();
    }
    return ToCompactModelText(model);
}

std::string CLteDataModelResponseBuilder::GetTadcMeasureDataModel(QJsonObject model, const QString& adc) const
{
    return WriteAll(std::move(model), {{QStringLiteral("group1.memberProperty.adc"), adc}});
}

namespace {

// Which gains a search measured: path 0 below the two-path threshold, else by the CAL type.
enum class ESearchPaths { Path0, Path1, Both };

ESearchPaths SearchPathsOf(QJsonObject model, int threshold)
{
    const int route = GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberValue.route")).toString().toInt();
    if (route < threshold)
        return ESearchPaths::Path0;
    const QString calType = GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberValue.calType")).toString();
    if (calType == QLatin1String("Simultaneously"))
        return ESearchPaths::Both;
    return calType.endsWith(QLatin1Char('1')) ? ESearchPaths::Path1 : ESearchPaths::Path0;
}

// onePath: rf main, rf div, dig main, dig div; bothPath: rf P0M P0D P1M P1D, dig P0M P0D P1M P1D.
std::string WriteGainSearch(QJsonObject model, int threshold, std::int16_t advisedDlPower, const std::int16_t* onePath,
                            const std::int16_t* bothPath)
{
    std::int16_t gains[8] = {};
    switch (SearchPathsOf(model, threshold)) {
    case ESearchPaths::Both:
        std::copy(bothPath, bothPath + 8, gains);
        break;
    case ESearchPaths::Path1:
        gains[2] = onePath[0];
        gains[3] = onePath[1];
        gains[6] = onePath[2];
        gains[7] = onePath[3];
        break;
    case ESearchPaths::Path0:
        gains[0] = onePath[0];
        gains[1] = onePath[1];
        gains[4] = onePath[2];
        gains[5] = onePath[3];
        break;
    }
    const auto write = [&model](const QString& member, const QString& text) {
        ModifyJsonValueByPath(model, QStringLiteral("cmdIf.response.") + member + QStringLiteral(".trait.defaultValue"),
                              QJsonValue(text));
    };
    write(QStringLiteral("group3.memberProperty.advisedDlPower"), value_kinds::HeldDecimalText(advisedDlPower * 0.03125, 0));
    const char* const members[8] = {"group4.memberProperty.rfGainP0M",  "group4.memberProperty.rfGainP0D",
                                    "group4.memberProperty.rfGainP1M",  "group4.memberProperty.rfGainP1D",
                                    "group5.memberProperty.digGainP0M", "group5.memberProperty.digGainP0D",
                                    "group5.memberProperty.digGainP1M", "group5.memberProperty.digGainP1D"};
    for (int i = 0; i < 8; ++i)
        write(QLatin1String(members[i]), QString::number(gains[i] * 0.03125, 'f', 2));
    return ToCompactModelText(model);
}

}  // namespace

std::string CLteDataModelResponseBuilder::GetRssiSeqSrhDataModelV3(QJsonObject model,
                                                                   const ERfTestCmd_GetRxGainInfoV3_CnfParam_T& record) const
{
    // The V3 record keeps the one-path gains in the place of the first four both-path gains.
    return WriteGainSearch(std::move(model), 96, record.advisedDlPower, record.gains, record.gains);
}

std::string CLteDataModelResponseBuilder::GetRssiSeqSrhDataModelV5(QJsonObject model,
                                                                   const ERfTestCmd_GetRxGainInfoV5_CnfParam& record) const
{
    return WriteGainSearch(std::move(model), 512, record.advisedDlPower, record.onePath, record.bothPath);
}

std::string CLteDataModelResponseBuilder::GetRssiSeqSrhDataModelV7(QJsonObject model, MMRfTestResultRxGainInfoV7 record,
                                                                   bool succeeded) const
{
    const auto write = [&model](const QString& member, const QString& text) {
        ModifyJsonValueByPath(model,
                              QStringLiteral("cmdIf.response.group1.memberProperty.") + member +
                                  QStringLiteral(".trait.defaultValue"),
                              QJsonValue(text));
    };
    const auto db = [](std::int16_t raw) { return value_kinds::HeldDecimalText(raw * 0.03125, 5); };
    QString advised = db(record.advisedDlPower);
    if (record.isBothPath != 0) {
        if (!succeeded) {
            std::memset(&record.both, 0, sizeof record.both);
            advised = QStringLiteral("ERROR");
        }
        write(QStringLiteral("adviseDlPower"), advised);
        const char* const gains[8] = {"path0MainRfGain",     "path0DivRfGain",     "path1MainRfGain",
                                      "path1DivRfGain",      "path0MainDigtalGain", "path0DivDigtalGain",
                                      "path1MainDigtalGain", "path1DivDigtalGain"};
        // Written path by path: the RF and digital gains of path 0, then of path 1.
        for (int order : {0, 1, 4, 5, 2, 3, 6, 7})
            write(QLatin1String(gains[order]), db(record.both.gains[order]));
        const char* const indexes[4] = {"path0MainGainIdx", "path0DivGainIdx", "path1MainGainIdx", "path1DivGainIdx"};
        for (int i = 0; i < 4; ++i)
            write(QLatin1String(indexes[i]), QString::number(record.both.gainIdx[i]));
        return ToCompactModelText(model);
    }
    if (!succeeded) {
        std::memset(record.onePath, 0, sizeof record.onePath);
        advised = QStringLiteral("Error");
    }
    write(QStringLiteral("adviseDlPower"), advised);
    const QString calType =
        GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberValue.calType")).toString();
    const QString path = calType.contains(QLatin1String("Path0")) ? QStringLiteral("path0") : QStringLiteral("path1");
    const char* const members[4] = {"MainRfGain", "DivRfGain", "MainDigtalGain", "DivDigtalGain"};
    for (int i = 0; i < 4; ++i)
        write(path + QLatin1String(members[i]), db(record.onePath[i]));
    return ToCompactModelText(model);
}
