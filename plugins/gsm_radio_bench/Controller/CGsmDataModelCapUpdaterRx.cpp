// The receive-side fitting of the V5 GSM pages: LNA modes, antennas and gain boundaries per band.
#include "Controller/CGsmDataModelCapUpdater.h"
#include "Controller/GsmLogging.h"
#include "framework/model/JsonModelPath.h"

namespace {

bool GsmRxWrite(QJsonObject& model, const QString& path, const QJsonValue& value, bool withIntegrity)
{
    if (ModifyJsonValueByPath(model, path, value))
        return true;
    if (withIntegrity) {
        qCCritical(lcGsmModels()).noquote() << "Update failed: " + path;
        InsertModelUpdateResult(model, false, QStringLiteral("Update failed: ") + path);
    }
    return false;
}

}  // namespace

QString CGsmDataModelCapUpdater::GetLnaModeName(int modeId, bool capOffset116)
{
    switch (modeId) {
    case 1:
        return QStringLiteral("UTRA_HIGH");
    case 2:
        return QStringLiteral("HIGH");
    case 3:
        return QStringLiteral("MID");
    case 4:
        return QStringLiteral("MID_SAWLESS");
    case 5:
        return QStringLiteral("LOW");
    case 6:
        return capOffset116 ? QStringLiteral("UTRA_LOW") : QStringLiteral("BYPASS_LOW");
    default:
        return QString();
    }
}

QString CGsmDataModelCapUpdater::GetElnaTypeName(int type)
{
    switch (type & 0xFF) {
    case 1:
        return QStringLiteral("ELNA_BYPASS_NB_MATCH");
    case 2:
        return QStringLiteral("ELNA_BYPASS_WB_MATCH");
    case 3:
        return QStringLiteral("ELNA_ALWAYS_ON");
    default:
        return QStringLiteral("NON_ELNA");
    }
}

bool CGsmDataModelCapUpdater::UpdatePathlossDefaultEnableV5(QJsonObject& model, const SGsmRxCapabilityMapsV5& maps,
                                                           bool capOffset116)
{
    qCDebug(lcGsmModels()).noquote() << "CGsmDataModelCapUpdater::UpdatePathlossDefaultEnableV5";
    const auto tablePath = [](int group, int loss) {
        return QStringLiteral("calDataIf.data.group%1.memberProperty.loss%2.trait.enableStatusPair").arg(group).arg(loss);
    };
    QJsonObject tables[2][6];
    for (int path = 0; path < 2; ++path)
        for (int i = 0; i < 6; ++i)
            tables[path][i] = GetJsonValueByPath(model, tablePath(path + 1, i)).toObject();
    for (int band = 1; band <= 4; ++band)
        for (int slot = 0; slot < 6; ++slot)
            for (int path = 0; path < 2; ++path) {
                const int at = path * 30 + band * 6 + slot;
                const int mode = maps.modeIds[at];
                if (mode >= 1 && mode <= 6 && maps.supported[at] != 0)
                    tables[path][mode - 1].insert(GetBandName(band), int(maps.supported[at]));
            }
    for (int i = 0; i < 6; ++i)
        for (int path = 0; path < 2; ++path)
            if (!GsmRxWrite(model, tablePath(path + 1, i), tables[path][i], false))
                return false;
    const QString defaultBand =
        GetJsonValueByPath(model, QStringLiteral("calDataIf.config.group1.memberProperty.band.trait.defaultValue")).toString();
    for (int i = 0; i < 6; ++i)
        for (int path = 0; path < 2; ++path) {
            const int status = tables[path][i].value(defaultBand).toInt();
            if (!GsmRxWrite(model,
                            QStringLiteral("calDataIf.data.group%1.memberProperty.loss%2.defaultEnableStatus").arg(path + 1).arg(i),
                            status, false))
                return false;
        }
    if (capOffset116)
        for (int group = 1; group <= 2; ++group)
            if (!GsmRxWrite(model, QStringLiteral("calDataIf.data.group%1.memberProperty.loss5.caption").arg(group),
                            QStringLiteral("UTRA_LOW"), true))
                return false;
    return true;
}

bool CGsmDataModelCapUpdater::UpdatePmInDataModelV5(QJsonObject& model, const std::uint8_t (&elnaTypes)[10],
                                                   const bool (&bands)[5], const bool (&diversityBands)[5], bool capOffset116)
{
    const QString member = QStringLiteral("cmdIf.request.group1.memberProperty.");
    const QString defaultBand = GetJsonValueByPath(model, member + QStringLiteral("band.trait.defaultValue")).toString();
    qCDebug(lcGsmModels()).noquote() << "UpdatePmInDataModelV5 " + defaultBand;
    const QString paths[2] = {member + QStringLiteral("mainElnaType."), member + QStringLiteral("divElnaType.")};
    QJsonObject tables[2] = {GetJsonValueByPath(model, paths[0] + QStringLiteral("trait.valuePair")).toObject(),
                             GetJsonValueByPath(model, paths[1] + QStringLiteral("trait.valuePair")).toObject()};
    for (int band = 1; band <= 4; ++band) {
        const QString name = GetBandName(band);
        // The diversity label first, then the main one, as the band's paths are.
        for (int path = 1; path >= 0; --path) {
            const bool present = path == 0 ? bands[band] : diversityBands[band];
            const QString type = present ? GetElnaTypeName(elnaTypes[path * 5 + band]) : QString();
            tables[path].insert(name, type);
            if (present && name == defaultBand &&
                !GsmRxWrite(model, paths[path] + QStringLiteral("trait.defaultValue"), type, true))
                return false;
            if (!GsmRxWrite(model, paths[path] + QStringLiteral("trait.valuePair"), tables[path], true))
                return false;
        }
    }
    if (capOffset116)
        for (const QString& path : paths)
            if (!GsmRxWrite(model, path + QStringLiteral("defaultSupport"), 0, true))
                return false;
    return true;
}

bool CGsmDataModelCapUpdater::UpdateRxGainInfoV5(QJsonObject& model, const SRxGainInfoDataModelPathV5& paths,
                                                const SGsmRxCapabilityMapsV5& maps, const bool (&bands)[5],
                                                const bool (&diversityBands)[5], bool capOffset116)
{
    qCDebug(lcGsmModels()).noquote() << "CGsmDataModelCapUpdater::UpdateRxGainInfoV5";
    const auto setEntry = [&model](const QString& path, const QString& key, const QJsonValue& value) {
        QJsonObject table = GetJsonValueByPath(model, path).toObject();
        table.insert(key, value);
        return GsmRxWrite(model, path, table, true);
    };
    for (int band = 1; band <= 4; ++band) {
        if (!bands[band])
            continue;
        const QString name = GetBandName(band);
        const QJsonArray antennas = diversityBands[band] ? QJsonArray{"Main", "Div", "Both"} : QJsonArray{"Main"};
        if (!setEntry(paths.m_antennaPath, name, antennas))
            return false;
        QJsonArray modes[2];
        QJsonObject gains[2];
        const bool withGains = !paths.m_mainGainPath.isEmpty() && !paths.m_divGainPath.isEmpty();
        if (withGains) {
            gains[0] = GetJsonValueByPath(model, paths.m_mainGainPath).toObject();
            gains[1] = GetJsonValueByPath(model, paths.m_divGainPath).toObject();
        }
        for (int path = 0; path < 2; ++path)
            for (int slot = 0; slot < 6; ++slot) {
                const int at = path * 30 + band * 6 + slot;
                const QString mode = GetLnaModeName(maps.modeIds[at], capOffset116);
                if (mode.isEmpty() || maps.supported[at] == 0)
                    continue;
                modes[path].append(mode);
                gains[path].insert(name + QLatin1Char(',') + mode,
                                   QJsonObject{{"min", double(maps.minGain[at])}, {"max", double(maps.maxGain[at])}});
            }
        if (!setEntry(paths.m_mainLnaModePath, name, modes[0]) || !setEntry(paths.m_divLnaModePath, name, modes[1]))
            return false;
        if (!withGains)
            continue;
        const QString modelName = model.value(QStringLiteral("modelName")).toString();
        if (!ModifyJsonValueByPath(model, paths.m_mainGainPath, gains[0])) {
            qCCritical(lcGsmModels()).noquote() << modelName << "Update RXM gain boundary failed";
            return false;
        }
        if (!ModifyJsonValueByPath(model, paths.m_divGainPath, gains[1])) {
            qCCritical(lcGsmModels()).noquote() << modelName << "Update RXD gain boundary failed";
            return false;
        }
    }
    return true;
}
