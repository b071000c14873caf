#include "Controller/CLteDataModelResponseBuilder.h"

#include <initializer_list>
#include <utility>

#include "framework/JsonModelPath.h"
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
    const float slope = InvQ12ToFloat(record.slopeInvQ12);
    return WriteAll(std::move(model),
                    {{QStringLiteral("group1.memberProperty.initAfcdac"), QString::number(record.initAfcDac)},
                     {QStringLiteral("group1.memberProperty.slope"), QString::number(double(slope), 'g', 6)},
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
