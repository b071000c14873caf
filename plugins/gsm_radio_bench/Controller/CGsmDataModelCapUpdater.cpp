#include "Controller/CGsmDataModelCapUpdater.h"

#include <algorithm>
#include <climits>

#include <QFile>
#include <QJsonDocument>

#include "Controller/GsmLogging.h"
#include "capability/CGsmCapability.h"
#include "framework/JsonModelPath.h"

namespace {

const char* const kGsmBandNames[] = {"GSM450", "GSM850", "GSM900", "DCS1800", "PCS1900"};
const int kGsmDefaultArfcn[] = {259, 128, 0, 512, 512};

}  // namespace

CGsmDataModelCapUpdater::CGsmDataModelCapUpdater()
{
    QFile file(QStringLiteral(":/Gsm3gpp.json"));
    if (file.open(QIODevice::ReadOnly))
        m_bandTable = QJsonDocument::fromJson(file.readAll()).object();
}

int CGsmDataModelCapUpdater::GetBandIndex(const QString& band)
{
    for (int i = 0; i < 5; ++i)
        if (band.contains(QLatin1String(kGsmBandNames[i])))
            return i;
    return -1;
}

QString CGsmDataModelCapUpdater::GetBandName(int index)
{
    return index >= 0 && index < 5 ? QLatin1String(kGsmBandNames[index]) : QString();
}

QJsonArray CGsmDataModelCapUpdater::SupportedBands()
{
    bool flags[CGsmCapability::kBandCount] = {};
    CGsmCapability().GetSupportBands(flags);
    QJsonArray bands;
    for (int i = 0; i < CGsmCapability::kBandCount; ++i)
        if (flags[i])
            bands.append(GetBandName(i));
    return bands;
}

QJsonObject CGsmDataModelCapUpdater::FreqEntry(const QString& band, bool uplink, bool* found) const
{
    const QJsonObject ranges = m_bandTable.value(QStringLiteral("operatingBand"))
                                   .toObject()
                                   .value(band)
                                   .toObject()
                                   .value(uplink ? QStringLiteral("uplink") : QStringLiteral("downlink"))
                                   .toObject();
    QJsonObject entry;
    *found = !ranges.isEmpty();
    if (!*found) {
        entry.insert(QStringLiteral("min"), SHRT_MIN);
        entry.insert(QStringLiteral("max"), SHRT_MAX);
        entry.insert(QStringLiteral("rangeCheck"), QStringLiteral("-32768~32767"));
    } else {
        const int low = ranges.value(QStringLiteral("low")).toInt();
        const int high = ranges.value(QStringLiteral("high")).toInt();
        const QString additional = ranges.value(QStringLiteral("additional")).toString();
        QString rangeCheck = QString::number(low) + QLatin1Char('~') + QString::number(high);
        int lowest = std::min(low, high);
        int highest = std::max(low, high);
        if (!additional.isEmpty()) {
            rangeCheck += QLatin1Char(',') + additional;
            for (const QString& part : additional.split(QLatin1Char(','), Qt::SkipEmptyParts))
                for (const QString& number : part.split(QLatin1Char('~'), Qt::SkipEmptyParts)) {
                    lowest = std::min(lowest, number.toInt());
                    highest = std::max(highest, number.toInt());
                }
        }
        entry.insert(QStringLiteral("min"), lowest);
        entry.insert(QStringLiteral("max"), highest);
        entry.insert(QStringLiteral("rangeCheck"), rangeCheck);
    }
    const int index = GetBandIndex(band);
    if (index >= 0)
        entry.insert(QStringLiteral("value"), QString::number(kGsmDefaultArfcn[index]));
    return entry;
}

bool CGsmDataModelCapUpdater::UpdateBandFreqInDataModel(QJsonObject& model, const QList<SBandPathDir>& bandPaths,
                                                        const QList<SFreqPathDir>& freqPaths) const
{
    const QJsonArray bands = SupportedBands();
    if (bands.isEmpty())
        return true;
    for (const SBandPathDir& path : bandPaths) {
        if (!ModifyJsonValueByPath(model, path.m_path, bands)) {
            InsertModelUpdateResult(model, false, QStringLiteral("Update Band info failed"));
            return false;
        }
    }
    return UpdateFreqInDataModelBySupportBand(model, bands, freqPaths);
}

bool CGsmDataModelCapUpdater::UpdateFreqInDataModelBySupportBand(QJsonObject& model, const QJsonArray& bands,
                                                                 const QList<SFreqPathDir>& freqPaths) const
{
    if (freqPaths.isEmpty())
        return true;
    QJsonObject uplink;
    QJsonObject downlink;
    for (const QJsonValue& value : bands) {
        const QString band = value.toString();
        bool found = false;
        uplink.insert(band, FreqEntry(band, true, &found));
        downlink.insert(band, FreqEntry(band, false, &found));
        if (!found)
            AddModelUpdateResult(model, false, QStringLiteral("Update Band") + band +
                                                   QStringLiteral(" frequency range check failed"));
    }
    for (const SFreqPathDir& path : freqPaths) {
        const QJsonObject& table = path.m_isUplink ? uplink : downlink;
        if (table.isEmpty())
            continue;
        if (!ModifyJsonValueByPath(model, path.m_path, table)) {
            AddModelUpdateResult(model, false, QStringLiteral("Update frequency info failed"));
            return false;
        }
    }
    return true;
}

bool CGsmDataModelCapUpdater::UpdateContTxInDataModel(QJsonObject& model, int contTxVersion)
{
    qCDebug(lcGsmModels()).noquote() << "CGsmDataModelCapUpdater::UpdateContTxInDataModel contTxVersion:" << contTxVersion;
    const bool anyCommand = contTxVersion == 1 || contTxVersion == 2;
    QJsonArray burstTypes{QStringLiteral("All 0"), QStringLiteral("All 1"), QStringLiteral("Alternate bits ( 010101 )"),
                          QStringLiteral("Pseudo random")};
    if (anyCommand)
        burstTypes.append(QStringLiteral("Pattern"));
    const QString member = QStringLiteral("cmdIf.request.group1.memberProperty.");
    const std::pair<QString, QJsonValue> writes[] = {
        {member + QStringLiteral("pattern.defaultSupport"), anyCommand ? 1 : 0},
        {member + QStringLiteral("pcl.defaultSupport"), contTxVersion == 2 ? 1 : 0},
        {member + QStringLiteral("modulation.defaultSupport"), anyCommand ? 1 : 0},
        {member + QStringLiteral("burstType.trait.value"), burstTypes},
    };
    for (const auto& [path, value] : writes) {
        if (!ModifyJsonValueByPath(model, path, value)) {
            qCCritical(lcGsmModels()).noquote() << "Update failed: " + path;
            InsertModelUpdateResult(model, false, QStringLiteral("Update failed: ") + path);
            return false;
        }
    }
    return true;
}

bool CGsmDataModelCapUpdater::UpdatePmInDataModel(QJsonObject& model)
{
    const CGsmCapability gsm;
    const bool tlf = gsm.IsRxLossTlfSupported();
    bool elna[5] = {};
    if (tlf && (gsm.IsRxPathLossV3ExSupported() || gsm.IsRxPathLossV3Supported()))
        gsm.GetElnaSupportBands(elna);
    return UpdatePmInDataModel(model, tlf, elna);
}

bool CGsmDataModelCapUpdater::UpdatePmInDataModel(QJsonObject& model, bool tlf, const bool (&elna)[5])
{
    qCDebug(lcGsmModels()).noquote() << "CGsmDataModelCapUpdater::UpdatePmInDataModel isTlfSupport:" << tlf;
    QJsonObject pairs;
    for (int band = 1; band <= 4; ++band)
        for (int flag = 0; flag <= 2; ++flag)
            pairs.insert(GetBandName(band) + QLatin1Char(',') + QString::number(flag), flag == 0 && !elna[band] ? 1 : 0);
    qCDebug(lcGsmModels()).noquote() << "UpdatePmInDataModel--- enableStatusPairByBand" << pairs;
    const QString member = QStringLiteral("cmdIf.request.group1.memberProperty.sawless.");
    // A default band that names no band reads as one without an external LNA.
    const int defaultBand = GetBandIndex(
        GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberProperty.band.trait.defaultValue")).toString());
    const bool defaultElna = defaultBand >= 0 && elna[defaultBand];
    const std::pair<QString, QJsonValue> writes[] = {
        {member + QStringLiteral("defaultSupport"), tlf ? 1 : 0},
        {member + QStringLiteral("trait.enableStatusPair"), pairs},
        {member + QStringLiteral("defaultEnableStatus"), defaultElna ? 0 : 1},
    };
    for (const auto& [path, value] : writes) {
        if (!ModifyJsonValueByPath(model, path, value)) {
            qCCritical(lcGsmModels()).noquote() << "Update failed: " + path;
            InsertModelUpdateResult(model, false, QStringLiteral("Update failed: ") + path);
            return false;
        }
    }
    return true;
}

bool CGsmDataModelCapUpdater::UpdatePathlossDefaultEnable(QJsonObject& model, bool middle)
{
    for (const char* member : {"loss1", "loss2"}) {
        const QString path =
            QStringLiteral("calDataIf.data.group1.memberProperty.%1.defaultSupport").arg(QLatin1String(member));
        if (!ModifyJsonValueByPath(model, path, middle ? 1 : 0)) {
            qCCritical(lcGsmModels()).noquote() << "Update failed: " + path;
            InsertModelUpdateResult(model, false, QStringLiteral("Update middle/low lna enable status failed"));
            return false;
        }
    }
    return true;
}

bool CGsmDataModelCapUpdater::UpdatePathlossDefaultEnableV2(QJsonObject& model, bool middle, bool tlf)
{
    if (!UpdatePathlossDefaultEnable(model, middle))
        return false;
    const QString path = QStringLiteral("calDataIf.data.group1.memberProperty.loss3.defaultSupport");
    if (!ModifyJsonValueByPath(model, path, tlf ? 1 : 0)) {
        qCCritical(lcGsmModels()).noquote() << "Update failed: " + path;
        InsertModelUpdateResult(model, false, QStringLiteral("Update sawless enable status failed"));
        return false;
    }
    return true;
}

bool CGsmDataModelCapUpdater::UpdatePathlossDefaultEnableV3(QJsonObject& model, const bool (&elna)[5])
{
    // A default band that names no band reads as one without an external LNA.
    const int defaultBand = GetBandIndex(
        GetJsonValueByPath(model, QStringLiteral("calDataIf.config.group1.memberProperty.band.trait.defaultValue")).toString());
    const bool defaultElna = defaultBand >= 0 && elna[defaultBand];
    QJsonObject withElna;
    QJsonObject withoutElna;
    for (int band = 1; band <= 4; ++band) {
        withElna.insert(GetBandName(band), elna[band] ? 1 : 0);
        withoutElna.insert(GetBandName(band), elna[band] ? 0 : 1);
    }
    const QString member = QStringLiteral("calDataIf.data.group1.memberProperty.");
    const std::pair<QString, QJsonValue> writes[] = {
        {member + QStringLiteral("loss3.trait.enableStatusPair"), withoutElna},
        {member + QStringLiteral("loss4.trait.enableStatusPair"), withElna},
        {member + QStringLiteral("loss5.trait.enableStatusPair"), withElna},
        {member + QStringLiteral("loss3.defaultEnableStatus"), defaultElna ? 0 : 1},
        {member + QStringLiteral("loss4.defaultEnableStatus"), defaultElna ? 1 : 0},
        {member + QStringLiteral("loss5.defaultEnableStatus"), defaultElna ? 1 : 0},
    };
    for (const auto& [path, value] : writes)
        if (!ModifyJsonValueByPath(model, path, value))
            return false;
    return true;
}
