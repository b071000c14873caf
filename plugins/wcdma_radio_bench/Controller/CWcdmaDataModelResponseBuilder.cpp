#include "Controller/CWcdmaDataModelResponseBuilder.h"

#include "Controller/WcdmaLogging.h"

#include <QJsonArray>

#include "framework/model/JsonModelPath.h"

namespace {

namespace wcdma_response {

const QString kInstanceList = QStringLiteral("cmdIf.response.group1.instanceList");
const char* const kSweepColumns[] = {"capID", "afcDac", "freqError"};

}  // namespace wcdma_response

// Writes each (path, text) in order; the empty model at the first path the model lacks.
std::string WcdmaResponseWriteAll(QJsonObject& model, std::initializer_list<std::pair<QString, QString>> values)
{
    for (const auto& v : values)
        if (!ModifyJsonValueByPath(model, v.first, QJsonValue(v.second)))
            return GetEmptyDataModel();
    return ToCompactModelText(model);
}

QString WcdmaResponseDefault(const char* group, const QString& member)
{
    return QStringLiteral("cmdIf.response.%1.memberProperty.%2.trait.defaultValue").arg(QLatin1String(group), member);
}

}  // namespace

QString CWcdmaDataModelResponseBuilder::SlopeText(std::int32_t slopeWord)
{
    const float slope = 4096.0f / float(slopeWord == 0 ? 1 : slopeWord);
    return QString::number(double(slope), 'f', 4);
}

std::string CWcdmaDataModelResponseBuilder::GetAfcCalDataModel(QJsonObject model, const SWcdmaAfcData& data) const
{
    return WcdmaResponseWriteAll(model, {{WcdmaResponseDefault("group1", QStringLiteral("initAfcdac")),
                             QString::number(std::uint16_t(data.initAfcDac))},
                            {WcdmaResponseDefault("group1", QStringLiteral("slope")), SlopeText(data.slope)},
                            // The item's cap ID is signed: its unsigned text would be no number
                            // the page hands back, and a negative one would be written as 0.
                            {WcdmaResponseDefault("group1", QStringLiteral("capId")), QString::number(data.capId)}});
}

std::string CWcdmaDataModelResponseBuilder::GetAfcFreqErrorDataModel(QJsonObject model, const QString& freqError) const
{
    const bool first = GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberValue.afcSelect")).toString() ==
                       QLatin1String("AFC1");
    return WcdmaResponseWriteAll(model, {{WcdmaResponseDefault("group2", first ? QStringLiteral("freqError1") : QStringLiteral("freqError2")),
                             freqError}});
}

std::string CWcdmaDataModelResponseBuilder::GetTadcDataModel(QJsonObject model,
                                                             const std::array<std::uint16_t, 8>& adc) const
{
    for (int i = 0; i < 8; ++i)
        if (!ModifyJsonValueByPath(model, WcdmaResponseDefault("group2", QStringLiteral("adc%1").arg(i)),
                                   QJsonValue(QString::number(adc[std::size_t(i)]))))
            return GetEmptyDataModel();
    return ToCompactModelText(model);
}

std::string CWcdmaDataModelResponseBuilder::GetTadcMeasureDataModel(QJsonObject model, const QString& adc) const
{
    return WcdmaResponseWriteAll(model, {{WcdmaResponseDefault("group1", QStringLiteral("adc")), adc}});
}

std::string CWcdmaDataModelResponseBuilder::GetCurPowerDataModel(QJsonObject model, const QString& power) const
{
    return WcdmaResponseWriteAll(model, {{WcdmaResponseDefault("group2", QStringLiteral("curPower")), power}});
}

std::string CWcdmaDataModelResponseBuilder::GetPdValueDataModel(QJsonObject model, const QString& pdValue) const
{
    return WcdmaResponseWriteAll(model, {{WcdmaResponseDefault("group1", QStringLiteral("pdValue")), pdValue}});
}

std::string CWcdmaDataModelResponseBuilder::GetRscpDataModel(QJsonObject model, const URfTestResultRscp& result) const
{
    int cells = result.cellNum;
    qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelResponseBuilder GetRscpDataModel " << cells;
    if (cells > kRscpRows) {
        qCWarning(lcWcdmaModels).noquote()
            << "The target reports" << cells << "RSCP cells; its answer holds" << kRscpRows << "of them.";
        cells = kRscpRows;
    }
    if (!ModifyJsonValueByPath(model, WcdmaResponseDefault("group1", QStringLiteral("cellNum")), QString::number(cells)))
        return GetEmptyDataModel();
    using Field = qint64 (*)(const URfTestRscpCell&);
    static const std::pair<const char*, Field> kColumns[] = {
        {"psc", [](const URfTestRscpCell& c) { return qint64(c.psc); }},
        {"tm", [](const URfTestRscpCell& c) { return qint64(c.tm); }},
        {"off", [](const URfTestRscpCell& c) { return qint64(c.off); }},
        {"sttd", [](const URfTestRscpCell& c) { return qint64(c.sttd); }},
        {"sampleNum", [](const URfTestRscpCell& c) { return qint64(c.sampleNum); }},
        {"rscpNum", [](const URfTestRscpCell& c) { return qint64(c.rscpNum); }},
        {"freqError", [](const URfTestRscpCell& c) { return qint64(c.freqError); }},
    };
    for (const auto& column : kColumns) {
        for (int row = 0; row < kRscpRows; ++row) {
            const QString path = QStringLiteral("cmdIf.response.group2.memberProperty.") + QLatin1String(column.first) +
                                 QLatin1Char('.') + QString::number(row) + QStringLiteral(".defaultValue");
            const QString value = row < cells ? QString::number(column.second(result.cells[row])) : QStringLiteral("0");
            if (!ModifyJsonValueByPath(model, path, QJsonValue(value)))
                return GetEmptyDataModel();
        }
    }
    return ToCompactModelText(model);
}

void CWcdmaDataModelResponseBuilder::CleanAfcSweepResult(QJsonObject& model) const
{
    QJsonArray rows = GetJsonValueByPath(model, wcdma_response::kInstanceList).toArray();
    while (!rows.isEmpty()) {
        const QString row = rows.last().toString();
        rows.removeLast();
        for (const char* column : wcdma_response::kSweepColumns)
            RemoveJsonValueByPath(model, QStringLiteral("cmdIf.response.group1.memberProperty.") + QLatin1String(column),
                                  row);
    }
    ModifyJsonValueByPath(model, wcdma_response::kInstanceList, rows);
}

void CWcdmaDataModelResponseBuilder::AppendAfcSweepResult(QJsonObject& model, const QString& capId,
                                                          const QString& afcDac, const QString& freqError) const
{
    QJsonArray rows = GetJsonValueByPath(model, wcdma_response::kInstanceList).toArray();
    const QString row = QString::number(rows.size() + 1);
    rows.append(row);
    const QString texts[] = {capId, afcDac, freqError};
    for (int i = 0; i < 3; ++i)
        AddJsonObjectByPath(
            model,
            QStringLiteral("cmdIf.response.group1.memberProperty.") + QLatin1String(wcdma_response::kSweepColumns[i]),
            row, QStringLiteral("defaultValue"), texts[i]);
    if (!ModifyJsonValueByPath(model, wcdma_response::kInstanceList, rows))
        InsertModelUpdateResult(model, false, QStringLiteral("Update Failed: Instance List "));
}
