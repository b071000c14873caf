// The capability updater's TX calibration-data pages: TPC, DPD and MIPI.
#include "Controller/CWcdmaDataModelCapUpdater.h"

#include <vector>

#include <QJsonArray>
#include <QJsonDocument>

#include "Controller/WcdmaCalDataFields.h"
#include "Controller/WcdmaLogging.h"
#include "capability/CWcdmaCapability.h"
#include "framework/model/JsonModelPath.h"
#include "items/wcdma/CWcdmaDpdV3.h"
#include "items/wcdma/CWcdmaTpc.h"

namespace {

// The DC-DC level lists (group 5 of the TPC and DPD pages): the item's VPA voltage texts in the
// item's order.
bool WcdmaCapDcdcLists(QJsonObject& model, const std::vector<SVpaVoltagePair>& voltages)
{
    QJsonArray texts;
    for (const SVpaVoltagePair& pair : voltages)
        texts.append(QString::fromStdString(pair.text));
    for (int i = 0; i < 8; ++i)
        if (!ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group5.memberProperty.dc2dcLevel%1.trait.value").arg(i),
                                   texts)) {
            qCCritical(lcWcdmaModels).noquote() << "Update dc2dcLevel.trait.value failed";
            return false;
        }
    return true;
}

// The 24 bias and VM members of the TPC page (groups 6, 7, 8), in that order.
QStringList WcdmaCapBiasMembers()
{
    QStringList members;
    for (int i = 0; i < 8; ++i)
        members << QStringLiteral("calDataIf.data.group6.memberProperty.vBiasDac%1").arg(i);
    for (int i = 0; i < 8; ++i)
        members << QStringLiteral("calDataIf.data.group7.memberProperty.vm0%1").arg(i);
    for (int i = 0; i < 8; ++i)
        members << QStringLiteral("calDataIf.data.group8.memberProperty.vm1%1").arg(i);
    return members;
}

// The PA control level, the PA octave levels' mode, RF power, gain and DC-DC level, the phase
// words and the PGA 12A/12B page's two PA gains: what the octave-level table keeps beside the
// bias and VM members.
QStringList WcdmaCapLevelMembers()
{
    QStringList members = {QStringLiteral("calDataIf.data.group1.memberProperty.paControlLevel")};
    const char* const levels[] = {"group2.memberProperty.paMode", "group3.memberProperty.pRf",
                                  "group4.memberProperty.paGain", "group5.memberProperty.dc2dcLevel"};
    for (const char* level : levels)
        for (int i = 0; i < 8; ++i)
            members << QStringLiteral("calDataIf.data.") + QLatin1String(level) + QString::number(i);
    for (const char* phase : {"phaseCompHigh", "phaseCompMid", "phaseCompLow"})
        members << QStringLiteral("calDataIf.data.group12.memberProperty.") + QLatin1String(phase);
    for (const char* gain : {"pga12aPaGain", "pga12bPaGain"})
        members << QStringLiteral("calDataIf.data.group13.memberProperty.") + QLatin1String(gain);
    return members;
}

}  // namespace

bool CWcdmaDataModelCapUpdater::UpdateTpcCap(CWcdmaTpc* item, QJsonObject& model)
{
    std::vector<SVpaVoltagePair> voltages;
    if (item != nullptr)
        item->GetVpaVoltageList(&voltages);
    if (!WcdmaCapDcdcLists(model, voltages))
        return false;

    const CWcdmaCapability capability;
    // Without a PA octave-level table the handset keeps no PA control level, no octave levels, no
    // phase words and no PGA 12A/12B gains (its record leaves them out): their boxes are not for
    // editing (a model without a member has nothing of it to fit: the first generation's has no
    // PGA 12A/12B group).
    const bool hasLevels = capability.IsPaOctLevelSupported();
    if (!hasLevels)
        for (const QString& member : WcdmaCapLevelMembers())
            ModifyJsonValueByPath(model, member + QStringLiteral(".defaultEnableStatus"), 0);
    bool nonMipi = false;
    QJsonObject pair;
    for (int band = 1; band <= CWcdmaCapability::kMaxBand; ++band) {
        if (!capability.IsBandSupported(band))
            continue;
        const bool mipi = capability.IsExtBandSupported(band);
        nonMipi = nonMipi || !mipi;
        pair.insert(QString::number(band), mipi || !hasLevels ? 0 : 1);
    }
    const QStringList members = WcdmaCapBiasMembers();
    if (nonMipi) {
        // The bias and VM members apply on the bands whose PA is not MIPI-controlled.
        for (const QString& member : members)
            if (!ModifyJsonValueByPath(model, member + QStringLiteral(".trait.enableStatusPair"), pair))
                return false;
        return true;
    }
    for (const QString& member : members)
        if (!ModifyJsonValueByPath(model, member + QStringLiteral(".defaultSupport"), 0))
            return false;
    if (capability.IsExtCapByte72Set())
        for (const char* member : {"pga12aVm0", "pga12aVm1", "pga12aVBiasdac", "pga12bVm0", "pga12bVm1", "pga12bVBiasdac"})
            if (!ModifyJsonValueByPath(model,
                                       QStringLiteral("calDataIf.data.group13.memberProperty.") + QLatin1String(member) +
                                           QStringLiteral(".defaultSupport"),
                                       0))
                return false;
    return true;
}

bool CWcdmaDataModelCapUpdater::UpdateDpdCapV3(CWcdmaDpdV3* item, QJsonObject& model)
{
    std::vector<SVpaVoltagePair> voltages;
    if (item != nullptr)
        item->GetVpaVoltagePairStringList(&voltages);
    return WcdmaCapDcdcLists(model, voltages);
}

bool CWcdmaDataModelCapUpdater::UpdateMipiBandFreqInDataModel(QJsonObject& model, const QList<SBandPathDir>& bandPaths,
                                                              const QList<SFreqPathDir>& freqPaths)
{
    qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelCapUpdater::UpdateMipiBandFreqInDataModel";
    const CWcdmaCapability capability;
    QJsonArray bands;
    // The extended mask names bands up to 32; the band tables end at 19.
    for (int band = 1; band <= CWcdmaCapability::kMaxBand; ++band)
        if (capability.IsExtBandSupported(band))
            bands.append(QString::number(band));
    for (const SBandPathDir& path : bandPaths) {
        qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelCapUpdater::UpdateMipiBandFreqInDataModel bandList" << bands
                                         << path.m_path;
        if (bands.isEmpty())
            continue;
        if (!ModifyJsonValueByPath(model, path.m_path, bands)) {
            qCCritical(lcWcdmaModels).noquote() << model.value(QStringLiteral("modelName")).toString()
                                                << "Update band mapping failed";
            return false;
        }
    }
    return UpdateFreqInDataModelBySupportBand(model, bands, freqPaths);
}

bool CWcdmaDataModelCapUpdater::UpdateMipiCap(QJsonObject& model)
{
    const SWcdmaMipiCounts counts = WcdmaMipiCounts();
    qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelCapUpdater::UpdateMipiCap(QJsonObject &json)1" << counts.codeWords
                                     << counts.rows;
    QJsonArray decimalList;
    QJsonArray hexList;
    for (int k = 1; k <= counts.codeWords; ++k) {
        decimalList.append(QStringLiteral("cw%1").arg(k));
        hexList.append(QStringLiteral("cwHex%1").arg(k));
    }
    if (!ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group1.memberList"), decimalList) ||
        !ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group2.memberList"), hexList))
        return false;
    // One table row per code word, one column per row of the target's table.
    const auto properties = [&counts](const char* prefix, int displayBase) {
        QJsonObject group{{QStringLiteral("dimentionCount"), counts.rows},
                          {QStringLiteral("startIndex"), 1},
                          {QStringLiteral("indexStep"), 1}};
        for (int k = 1; k <= counts.codeWords; ++k) {
            const QJsonObject trait{{QStringLiteral("dataType"), QStringLiteral("unsignedRange")},
                                    {QStringLiteral("defaultValue"), QJsonArray{QStringLiteral("0")}},
                                    {QStringLiteral("value"), QJsonObject{{QStringLiteral("displayBase"), displayBase},
                                                                          {QStringLiteral("min"), QStringLiteral("0")},
                                                                          {QStringLiteral("max"), QStringLiteral("4294967295")}}}};
            group.insert(QLatin1String(prefix) + QString::number(k),
                         QJsonObject{{QStringLiteral("caption"), QStringLiteral("CW%1").arg(k)},
                                     {QStringLiteral("defaultEnableStatus"), 1},
                                     {QStringLiteral("defaultSupport"), 1},
                                     {QStringLiteral("trait"), trait}});
        }
        return group;
    };
    if (!ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group1.memberProperty"), properties("cw", 10)) ||
        !ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group2.memberProperty"), properties("cwHex", 16)))
        return false;
    qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelCapUpdater::UpdateMipiCap(QJsonObject &json)"
                                     << QString::fromStdString(ToCompactModelText(model));
    return true;
}
