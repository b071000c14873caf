#include "Controller/CGsmDataModelResponseBuilder.h"

#include <cmath>

#include <QJsonArray>

#include "Controller/CGsmAfcEvaluation.h"
#include "framework/model/JsonModelPath.h"

namespace {

const char* const kGsmInterSlotMembers[][2] = {{"gmskToGmsk", "Update Failed: Gmsk--Gmsk data"},
                                                {"gmskToEpsk", "Update Failed: Gmsk--Epsk data"},
                                                {"epskToGmsk", "Update Failed: Epsk--Gmsk data"},
                                                {"epskToEpsk", "Update Failed: Epsk--Epsk data"}};

const char* const kGsmSweepColumns[] = {"afcDac", "freqOffset", "fcbOkNum", "deviation"};

QString GsmResponsePath(const char* group, const QString& member)
{
    return QStringLiteral("cmdIf.response.") + QLatin1String(group) + QStringLiteral(".memberProperty.") + member +
           QStringLiteral(".trait.defaultValue");
}

// A result writer that cannot write a value: its own copy of the model records why (the
// binding logs it), the caller hears it, and the page gets the empty model.
std::string GsmResultWriteFailed(QJsonObject& model, const QString& message, QString* failure)
{
    InsertModelUpdateResult(model, false, message);
    if (failure != nullptr)
        *failure = message;
    return GetEmptyDataModel();
}

}  // namespace

QString CGsmDataModelResponseBuilder::DeviationText(std::int32_t variance)
{
    return QString::asprintf("%9.3lf", std::sqrt(double(variance)) * 0.125);
}

std::string CGsmDataModelResponseBuilder::GetAfcResultDataModel(QJsonObject model, const RfAfc_Cnf& result,
                                                                QString* failure)
{
    const QJsonObject shown = GetJsonValueByPath(model, QStringLiteral("cmdIf.response.group2.memberValue")).toObject();
    // The failure names the DAC by its column, the other values by their kind.
    const auto message = [](const QString& base, char column) {
        if (base == QLatin1String("afcDac"))
            return QStringLiteral("Update Failed: AFC DAC ") + QLatin1Char(column);
        return QStringLiteral("Update Failed: AFC ") + base + QLatin1Char(' ');
    };
    for (const char* name : {"afcDac", "fbDetection", "freqError", "deviation"}) {
        const QString base = QLatin1String(name);
        if (!ModifyJsonValueByPath(model, GsmResponsePath("group2", base + QLatin1Char('2')),
                                   shown.value(base + QLatin1Char('1')).toString()))
            return GsmResultWriteFailed(model, message(base, '2'), failure);
    }
    const std::pair<const char*, QString> latest[] = {
        {"afcDac", GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberValue.afc")).toString()},
        {"fbDetection", QString::number(result.fbDetected)},
        {"freqError", QString::number(result.freqErrorHz)},
        {"deviation", DeviationText(result.variance)}};
    for (const auto& [name, text] : latest) {
        const QString base = QLatin1String(name);
        if (!ModifyJsonValueByPath(model, GsmResponsePath("group2", base + QLatin1Char('1')), text))
            return GsmResultWriteFailed(model, message(base, '1'), failure);
    }
    return ToCompactModelText(model);
}

std::string CGsmDataModelResponseBuilder::GetAfcDataModel(QJsonObject model, int initDac, std::int32_t slopeInv)
{
    if (!ModifyJsonValueByPath(model, GsmResponsePath("group1", QStringLiteral("initAfcdac")), QString::number(initDac)) ||
        !ModifyJsonValueByPath(model, GsmResponsePath("group1", QStringLiteral("slope")), AfcSlopeText(slopeInv)))
        return GetEmptyDataModel();
    return ToCompactModelText(model);
}

std::string CGsmDataModelResponseBuilder::GetCrystalAfcDataModel(QJsonObject model, int capId)
{
    if (!ModifyJsonValueByPath(model, GsmResponsePath("group1", QStringLiteral("capId")), QString::number(capId)))
        return GetEmptyDataModel();
    return ToCompactModelText(model);
}

void CGsmDataModelResponseBuilder::UpdateAfcDacSweep(QJsonObject& model, const RfAfc_Cnf& result, int afcDac)
{
    const QString list = QStringLiteral("cmdIf.response.group1.instanceList");
    QJsonArray rows = GetJsonValueByPath(model, list).toArray();
    const QString row = QString::number(rows.size() + 1);
    rows.append(row);
    const QString texts[] = {QString::number(afcDac), QString::number(result.freqErrorHz),
                             QString::number(result.fbDetected), DeviationText(result.variance)};
    for (int i = 0; i < 4; ++i)
        AddJsonObjectByPath(model, QStringLiteral("cmdIf.response.group1.memberProperty.") + QLatin1String(kGsmSweepColumns[i]),
                            row, QStringLiteral("defaultValue"), texts[i]);
    if (!ModifyJsonValueByPath(model, list, rows))
        InsertModelUpdateResult(model, false, QStringLiteral("Update Failed: Instance List "));
}

int CGsmDataModelResponseBuilder::SelectedProfile(const QJsonObject& model)
{
    return GetUiIndexByMemberValue(model, QStringLiteral("calDataIf.config.group1.memberValue.pclIdx"), false);
}

std::string CGsmDataModelResponseBuilder::GetRampDataModel(QJsonObject model, const QUIL_GsmRampTable& table)
{
    const QString data = QStringLiteral("calDataIf.data.");
    for (int n = 16; n >= 1; --n) {
        const QString path = data + QStringLiteral("group1.memberProperty.pclDac%1.trait.defaultValue").arg(n);
        if (!ModifyJsonValueByPath(model, path, QString::number(table.txPowerLevel[16 - n])))
            return GetEmptyDataModelWithError(QStringLiteral("Update Failed: pclDac%1").arg(n));
    }
    const int profile = SelectedProfile(model);
    if (profile >= 0 && profile < QUIL_GSM_APC_RAMP_PROFILES) {
        const QUIL_GsmRampProfile& ramp = table.profiles[profile];
        const std::pair<const char*, const std::uint8_t*> rows[] = {{"rampUp", ramp.rampUp}, {"rampDown", ramp.rampDown}};
        for (const auto& [member, values] : rows) {
            QJsonArray texts;
            for (int k = 0; k < QUIL_GSM_APC_RAMP_POINTS; ++k)
                texts.append(QString::number(values[k]));
            const QString path = data + QStringLiteral("group2.memberProperty.") + QLatin1String(member) +
                                 QStringLiteral(".trait.defaultValue");
            if (!ModifyJsonValueByPath(model, path, texts))
                return GetEmptyDataModelWithError(QLatin1String(member) == QLatin1String("rampUp")
                                                      ? QStringLiteral("Update Failed: Ramp Up")
                                                      : QStringLiteral("Update Failed: Ramp Down"));
        }
    }
    const QString pcl = GetJsonValueByPathConst(model, QStringLiteral("calDataIf.config.group1.memberValue.pclIdx")).toString();
    if (!ModifyJsonValueByPath(model, data + QStringLiteral("group1.memberProperty.pclProfileLabel.trait.defaultValue"),
                               QStringLiteral("PCL ") + pcl + QStringLiteral(" profile")))
        return GetEmptyDataModelWithError(QStringLiteral("Update Failed: PCL label display"));
    return ToCompactModelText(model);
}

std::string CGsmDataModelResponseBuilder::GetInterSlotRampDataModel(QJsonObject model, const std::uint8_t (&ramps)[4][16])
{
    for (int r = 0; r < 4; ++r) {
        QJsonArray texts;
        for (int k = 0; k < 16; ++k)
            texts.append(QString::number(ramps[r][k]));
        const QString path = QStringLiteral("calDataIf.data.group1.memberProperty.") +
                             QLatin1String(kGsmInterSlotMembers[r][0]) + QStringLiteral(".trait.defaultValue");
        if (!ModifyJsonValueByPath(model, path, texts))
            return GetEmptyDataModelWithError(QLatin1String(kGsmInterSlotMembers[r][1]));
    }
    return ToCompactModelText(model);
}

QString CGsmDataModelResponseBuilder::GetGainModeName(int mode)
{
    static const char* const kModes[] = {"UTRA_HIGH", "HIGH", "MID", "MID_SAWLESS", "LOW", "BYPASS_LOW"};
    return mode >= 1 && mode <= 6 ? QLatin1String(kModes[mode - 1]) : QStringLiteral("NONE");
}

std::string CGsmDataModelResponseBuilder::GetPmResultDataModelV5(QJsonObject model, const RfPm_Cnf_V5& result,
                                                                 QString* failure)
{
    const auto eighths = [](double value) { return QString::asprintf("%9.3lf", value * 0.125); };
    const QString request = QStringLiteral("cmdIf.request.group1.memberValue.");
    const QString band = GetJsonValueByPathConst(model, request + QStringLiteral("band")).toString();
    const QString arfcn = GetJsonValueByPathConst(model, request + QStringLiteral("arfcn")).toString();
    const char* const prefixes[] = {"main", "div"};
    const auto text = [&](const char* quantity, int path) -> QString {
        const QLatin1String q(quantity);
        if (q == QLatin1String("Band"))
            return band;
        if (q == QLatin1String("Arfcn"))
            return arfcn;
        if (q == QLatin1String("DspPower"))
            return eighths(double(result.usedGain[path]) + double(result.antennaPower[path]));
        if (q == QLatin1String("AntPower"))
            return eighths(result.antennaPower[path]);
        if (q == QLatin1String("UsedGain"))
            return eighths(result.usedGain[path]);
        if (q == QLatin1String("GainMode"))
            return GetGainModeName(result.gainMode[path]);
        if (q == QLatin1String("Deviation"))
            return DeviationText(result.variance[path]);
        if (q == QLatin1String("IDc"))
            return QString::number(result.iDc[path]);
        if (q == QLatin1String("QDc"))
            return QString::number(result.qDc[path]);
        return QString::number(result.validSamples[path]);
    };
    // The message names the quantity as the older page does.
    const std::pair<const char*, const char*> quantities[] = {
        {"Band", "band"},         {"Arfcn", "arfcn"},         {"DspPower", "dspPower"}, {"AntPower", "antPower"},
        {"UsedGain", "usedGain"}, {"GainMode", "gainMode"},   {"Deviation", "deviation"}, {"IDc", "iDc"},
        {"QDc", "qDc"},           {"ValidSample", "validSample"}};
    for (const auto& [quantity, name] : quantities)
        for (int path = 0; path < 2; ++path) {
            const QString member = QLatin1String(prefixes[path]) + QLatin1String(quantity);
            if (!ModifyJsonValueByPath(model, GsmResponsePath("group1", member), text(quantity, path)))
                return GsmResultWriteFailed(
                    model, QStringLiteral("Update Failed: PM ") + QLatin1String(name) + QLatin1Char(' '), failure);
        }
    return ToCompactModelText(model);
}

std::string CGsmDataModelResponseBuilder::GetRxGainCalculatorResultDataModelV5(QJsonObject model,
                                                                               const RfRxGainCalculate_Cnf_V5& result)
{
    const auto eighths = [](double value) { return QString::asprintf("%9.3lf", value * 0.125); };
    const QString gainFailed = QStringLiteral("Update Failed: RX gain calculator request gain ");
    const std::pair<const char*, std::pair<QString, QString>> values[] = {
        {"mainReqGain", {eighths(result.mainReqGain), gainFailed}},
        {"divReqGain", {eighths(result.divReqGain), gainFailed}},
        {"recommendDlPower",
         {eighths(result.recommendDlPower), QStringLiteral("Update Failed: RX gain calculator recommand DL power ")}},
    };
    for (const auto& [member, value] : values) {
        if (!ModifyJsonValueByPath(model, GsmResponsePath("group1", QLatin1String(member)), value.first)) {
            InsertModelUpdateResult(model, false, value.second);
            return GetEmptyDataModel();
        }
    }
    if (result.status != GSM_CALCULATE_SUCCESS) {
        InsertModelUpdateResult(model, false,
                                QStringLiteral("Update Failed: calculate status is not equal to GSM_CALCULATE_SUCCESS "));
        return GetEmptyDataModel();
    }
    return ToCompactModelText(model);
}

std::string CGsmDataModelResponseBuilder::GetPmResultDataModel(QJsonObject model, const RfPm_Cnf& result,
                                                               QString* failure)
{
    const auto eighths = [](double value) { return QString::asprintf("%9.3lf", value * 0.125); };
    const QString request = QStringLiteral("cmdIf.request.group1.memberValue.");
    const std::pair<const char*, QString> values[] = {
        {"band", GetJsonValueByPathConst(model, request + QStringLiteral("band")).toString()},
        {"arfcn", GetJsonValueByPathConst(model, request + QStringLiteral("arfcn")).toString()},
        {"dspPower", eighths(double(result.usedGain) + double(result.antennaPower))},
        {"antPower", eighths(result.antennaPower)},
        {"usedGain", eighths(result.usedGain)},
        {"deviation", DeviationText(result.variance)},
        {"iDc", QString::number(result.iDc)},
        {"qDc", QString::number(result.qDc)},
        {"validSample", QString::number(result.validSamples)},
    };
    for (const auto& [member, text] : values) {
        if (!ModifyJsonValueByPath(model, GsmResponsePath("group1", QLatin1String(member)), text))
            return GsmResultWriteFailed(model, QStringLiteral("Update Failed: PM ") + QLatin1String(member) + QLatin1Char(' '),
                                        failure);
    }
    return ToCompactModelText(model);
}
