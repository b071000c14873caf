#include "Controller/CMultiRatDataModelCapUpdater.h"

#include <algorithm>

#include <QJsonArray>

#include "Controller/MultiRatTexts.h"
#include "framework/model/JsonModelPath.h"

namespace {

bool Fail(QJsonObject& model, const char* message)
{
    InsertModelUpdateResult(model, false, QString::fromLatin1(message));
    return false;
}

template <typename InMask>
QJsonArray RatList(InMask inMask)
{
    QJsonArray list;
    for (int rat = 0; rat < multirat::kRatCount; ++rat) {
        if (inMask(&rat))
            list.append(multirat::RatNames().at(rat));
    }
    return list;
}

QJsonArray StateArray(int count, const QStringList& prefix = {})
{
    QJsonArray list;
    for (const QString& text : prefix)
        list.append(text);
    for (const QString& text : multirat::TasStateList(count))
        list.append(text);
    return list;
}

}  // namespace

bool CMultiRatDataModelCapUpdater::UpdateTadcDataModel(QJsonObject& model)
{
    const int rows = static_cast<int>(m_mmrfCap.GetTadcVersion());
    for (int a = 0; a < 8; ++a) {
        const QString path = QStringLiteral("cmdIf.response.group2.memberProperty.adc%1.defaultSupport").arg(a);
        if (!ModifyJsonValueByPath(model, path, a < rows ? 1 : 0))
            return Fail(model, "Update Value Failed: defaultSupport");
    }
    if (!ModifyJsonValueByPath(model, QStringLiteral("cmdIf.response.group1.memberProperty.dimentionCount"),
                               std::min(rows, 8)))
        return Fail(model, "Update Value Failed: dimentionCount");
    std::int16_t points[8];
    m_mmrfCap.GetTadcTemperaturePoints(points);
    QJsonArray captions;
    for (std::int16_t point : points)
        captions.append(QString::number(point));
    if (!ModifyJsonValueByPath(model, QStringLiteral("cmdIf.response.group2.memberProperty.colFieldCaptionList"),
                               captions))
        return Fail(model, "Update Value Failed: colFieldCaptionList");
    return true;
}

bool CMultiRatDataModelCapUpdater::UpdateTasDataModel(QJsonObject& model)
{
    const bool v7 = m_mmrfCap.IsTasSupported();
    const QJsonArray rats = v7 ? RatList([this](int* r) { return m_mmrfCap.IsRatInWord148(r); })
                               : RatList([this](int* r) { return m_mmrfCap.IsRatInWord40(r); });
    if (!ModifyJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberProperty.ratType.trait.value"), rats))
        return Fail(model, "Update Value Failed: Rat Type");
    if (v7) {
        for (const char* member : {"band", "validState", "defaultState"}) {
            if (!ModifyJsonValueByPath(
                    model, QStringLiteral("cmdIf.response.group1.memberProperty.%1.defaultSupport").arg(QLatin1String(member)), 1))
                return false;
        }
        const QJsonArray states = StateArray(m_mmrfCap.GetTasV7StateCount());
        QJsonObject pairs;
        const QJsonArray forceList =
            GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberProperty.forceTas.trait.value")).toArray();
        for (const QJsonValue& entry : forceList)
            pairs.insert(entry.toString(), states);
        if (!ModifyJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberProperty.txTasStatus.trait.valuePair"),
                                   pairs))
            return Fail(model, "Update Value Failed: TX TAS state");
        if (!ModifyJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberProperty.rxTasStatus.trait.valuePair"),
                                   pairs))
            return Fail(model, "Update Value Failed: RX TAS state");
        return true;
    }
    if (!m_mmrfCap.IsUtasSupported())
        return true;
    for (const char* member : {"band", "validState", "toggleList", "defaultState"}) {
        if (!ModifyJsonValueByPath(
                model, QStringLiteral("cmdIf.response.group1.memberProperty.%1.defaultSupport").arg(QLatin1String(member)), 1))
            return false;
    }
    if (!ModifyJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberProperty.tasVersion.trait.defaultValue"),
                               QStringLiteral("UTAS")))
        return false;
    if (!ModifyJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberProperty.tasStatus.trait.value"),
                               StateArray(m_mmrfCap.GetUtasStateCount())))
        return Fail(model, "Update Value Failed: TAS state");
    return true;
}

bool CMultiRatDataModelCapUpdater::UpdateMipiDataModel(QJsonObject& model)
{
    unsigned char count = 0;
    m_mmrfCap.GetMipiPortCount(&count);
    QJsonArray ports;
    for (int i = 0; i < std::min<int>(count, multirat::MipiPortNames().size()); ++i)
        ports.append(multirat::MipiPortNames().at(i));
    if (!ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group1.memberProperty.mipiPort.trait.value"), ports))
        return Fail(model, "Update Value Failed: MIPI port");
    return true;
}

bool CMultiRatDataModelCapUpdater::UpdateCmrDataModel(QJsonObject& model)
{
    const bool v2 = m_mmrfCap.IsCmrVersion2();
    const QJsonArray rats = v2 ? RatList([this](int* r) { return m_mmrfCap.IsRatInWord148(r); })
                               : RatList([this](int* r) { return m_mmrfCap.IsRatInWord40(r); });
    if (!ModifyJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberProperty.ratType.trait.value"), rats))
        return Fail(model, "Update Value Failed: Rat Type");
    const int states = v2 ? m_mmrfCap.GetTasV7StateCount() : m_mmrfCap.GetUtasStateCount();
    if (!ModifyJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberProperty.tasStatus.trait.value"),
                               StateArray(states, {QStringLiteral("DefaultState")})))
        return Fail(model, "Update Value Failed: TAS state");
    return true;
}
