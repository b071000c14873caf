// The receive pages' fittings of CWcdmaDataModelCapUpdater: antenna choices, eLNA bypass and LNA
// gain modes per band, and the RX support flags.
#include <QJsonArray>

#include "Controller/CWcdmaDataModelCapUpdater.h"
#include "Controller/WcdmaLogging.h"
#include "capability/CWcdmaCapability.h"
#include "framework/model/JsonModelPath.h"

namespace {

// The band of the page's band member default; 0 when it is no number.
int WcdmaRxCapDefaultBand(QJsonObject& model)
{
    return GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberProperty.band.trait.defaultValue"))
        .toString()
        .toInt();
}

QJsonArray WcdmaRxCapGains(int first, int last)
{
    QJsonArray list;
    for (int g = first; g <= last; ++g)
        list.append(QString::asprintf("G%d", g));
    return list;
}

QJsonArray WcdmaRxCapPair(int a, int b)
{
    return QJsonArray{QString::asprintf("G%d", a), QString::asprintf("G%d", b)};
}

// The four gain lists of a path: HPM no bypass, HPM bypass, LPM no bypass, LPM bypass.
void WcdmaRxCapGainLists(int type, bool flag, QJsonArray lists[4])
{
    for (int i = 0; i < 4; ++i)
        lists[i] = QJsonArray();
    switch (type) {
    case 0:
        lists[0] = WcdmaRxCapGains(0, 5);
        lists[2] = WcdmaRxCapGains(0, 5);
        break;
    case 1:
        lists[0] = flag ? WcdmaRxCapPair(2, 4) : WcdmaRxCapPair(2, 3);
        lists[2] = flag ? WcdmaRxCapPair(3, 4) : WcdmaRxCapPair(2, 3);
        lists[1] = lists[3] = WcdmaRxCapGains(1, 5);
        break;
    case 2:
        lists[0] = flag ? WcdmaRxCapPair(3, 5) : WcdmaRxCapPair(2, 4);
        lists[2] = flag ? WcdmaRxCapPair(3, 4) : WcdmaRxCapPair(2, 3);
        lists[1] = lists[3] = WcdmaRxCapGains(1, 5);
        break;
    case 3:
        lists[0] = WcdmaRxCapGains(0, 4);
        lists[2] = WcdmaRxCapGains(0, 4);
        break;
    case 4:
        lists[0] = WcdmaRxCapGains(0, 5);
        lists[2] = WcdmaRxCapGains(0, 4);
        break;
    case 5:
        lists[0] = flag ? WcdmaRxCapPair(3, 5) : WcdmaRxCapPair(3, 4);
        lists[2] = flag ? WcdmaRxCapPair(4, 5) : WcdmaRxCapPair(3, 4);
        lists[1] = lists[3] = WcdmaRxCapGains(1, 5);
        break;
    default:
        // No gain lists for a type the page does not know.
        break;
    }
}

}  // namespace

QString CWcdmaDataModelCapUpdater::ElnaTypeText(int type)
{
    static const char* const kTexts[] = {"eLna Off",          "Bypass LowTxIso",     "Bypass HighTxIso",
                                         "Always on LowTxIso", "Always on HighTxIso", "Bypass LowTxIso R Matching"};
    if (type < 0 || type > 5)
        return QStringLiteral("Unknown");
    return QLatin1String(kTexts[type]);
}

bool CWcdmaDataModelCapUpdater::UpdateGeneralRxV3(QJsonObject& model, const SWcdmaRxCapDataModelPathV3& valuePairPaths,
                                                  const SWcdmaRxCapDataModelPathV3& defaultValuePaths)
{
    const CWcdmaCapability capability;
    const int defaultBand = WcdmaRxCapDefaultBand(model);
    int mainDefault = 0;
    int divDefault = 0;
    QJsonObject pairs;
    for (int band = 1; band <= CWcdmaCapability::kMaxBand; ++band) {
        if (!capability.IsBandSupported(band))
            continue;
        const SWcdmaRxBandCapability record = capability.GetRxCapabilityByBand(band);
        const bool mainOn = record.eLnaTypeMain == 3 || record.eLnaTypeMain == 4;
        const bool divOn = record.eLnaTypeDiv == 3 || record.eLnaTypeDiv == 4;
        const QString main = mainOn ? QStringLiteral("Main") : QStringLiteral("Main ");
        const QString div = divOn ? QStringLiteral("Div") : QStringLiteral("Div ");
        QString both;
        if (mainOn && divOn)
            both = QStringLiteral("Both");
        else if (!mainOn && !divOn)
            both = QStringLiteral("Both ");
        else if (mainOn)
            both = QStringLiteral("Both  ");
        else
            both = QStringLiteral("Both   ");
        pairs.insert(QString::number(band), QJsonArray{main, div, both});
        if (band == defaultBand) {
            mainDefault = mainOn ? 1 : 0;
            divDefault = divOn ? 1 : 0;
        }
    }
    // The first band in key (text) order gives the antenna default: "10" comes before "2".
    const QString antennaDefault = pairs.isEmpty() ? QString() : pairs.begin().value().toArray().at(2).toString();
    for (int k = 0; k < valuePairPaths.pathList.size(); ++k) {
        if (!ModifyJsonValueByPath(model, valuePairPaths.pathList.at(k), pairs) ||
            !ModifyJsonValueByPath(model, defaultValuePaths.pathList.value(k), antennaDefault))
            return false;
    }
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    const QString g2 = QStringLiteral("cmdIf.request.group2.memberProperty.");
    return ModifyJsonValueByPath(model, g1 + QStringLiteral("eLnaModeM.defaultEnableStatus"), mainDefault) &&
           ModifyJsonValueByPath(model, g1 + QStringLiteral("eLnaModeD.defaultEnableStatus"), divDefault) &&
           ModifyJsonValueByPath(model, g2 + QStringLiteral("eLnaModeM.defaultEnableStatus"), mainDefault) &&
           ModifyJsonValueByPath(model, g2 + QStringLiteral("eLnaModeD.defaultEnableStatus"), divDefault);
}

bool CWcdmaDataModelCapUpdater::UpdateGeneralRxV5(QJsonObject& model, const SWcdmaRxCapDataModelPathV5& enablePairPaths,
                                                  const SWcdmaRxCapDataModelPathV5& defaultEnablePaths)
{
    const CWcdmaCapability capability;
    const int defaultBand = WcdmaRxCapDefaultBand(model);
    QJsonObject mainPairs;
    QJsonObject divPairs;
    int mainDefault = 0;
    int divDefault = 0;
    const auto bypassable = [](int type) { return type == 1 || type == 2 || type == 5; };
    for (int band = 1; band <= CWcdmaCapability::kMaxBand; ++band) {
        if (!capability.IsBandSupported(band))
            continue;
        const SWcdmaRxBandCapability record = capability.GetRxCapabilityByBand(band);
        const bool m = bypassable(record.eLnaTypeMain);
        const bool d = bypassable(record.eLnaTypeDiv);
        const QString key = QString::number(band) + QLatin1Char(',');
        mainPairs.insert(key + QStringLiteral("Main"), m ? 1 : 0);
        mainPairs.insert(key + QStringLiteral("Div"), 0);
        mainPairs.insert(key + QStringLiteral("Both"), m ? 1 : 0);
        divPairs.insert(key + QStringLiteral("Main"), 0);
        divPairs.insert(key + QStringLiteral("Div"), d ? 1 : 0);
        divPairs.insert(key + QStringLiteral("Both"), d ? 1 : 0);
        if (band == defaultBand) {
            mainDefault = m ? 1 : 0;
            divDefault = d ? 1 : 0;
        }
    }
    bool ok = true;
    for (const QString& path : enablePairPaths.mainPathList)
        ok = ModifyJsonValueByPath(model, path, mainPairs) && ok;
    for (const QString& path : defaultEnablePaths.mainPathList)
        ok = ModifyJsonValueByPath(model, path, mainDefault) && ok;
    for (const QString& path : enablePairPaths.divPathList)
        ok = ModifyJsonValueByPath(model, path, divPairs) && ok;
    for (const QString& path : defaultEnablePaths.divPathList)
        ok = ModifyJsonValueByPath(model, path, divDefault) && ok;
    return ok;
}

bool CWcdmaDataModelCapUpdater::UpdateRxeLnaGainModeV5(QJsonObject& model)
{
    const CWcdmaCapability capability;
    const int defaultBand = WcdmaRxCapDefaultBand(model);
    QJsonObject gainPairs[2];
    QJsonObject typePairs[2];
    QJsonValue defaultGain[2] = {QJsonValue(QJsonValue::Null), QJsonValue(QJsonValue::Null)};
    QString defaultType[2];
    static const char* const kKeys[4][2] = {{"HPM", "No Bypass"}, {"HPM", "Bypass"}, {"LPM", "No Bypass"}, {"LPM", "Bypass"}};
    for (int band = 1; band <= CWcdmaCapability::kMaxBand; ++band) {
        if (!capability.IsBandSupported(band))
            continue;
        const SWcdmaRxBandCapability record = capability.GetRxCapabilityByBand(band);
        for (int p = 0; p < 2; ++p) {
            const int type = p == 0 ? record.eLnaTypeMain : record.eLnaTypeDiv;
            const bool flag = (p == 0 ? record.gainVariantMain : record.gainVariantDiv) != 0;
            QJsonArray lists[4];
            WcdmaRxCapGainLists(type, flag, lists);
            typePairs[p].insert(QString::number(band), ElnaTypeText(type));
            for (int i = 0; i < 4; ++i)
                if (!lists[i].isEmpty())
                    gainPairs[p].insert(QString::asprintf("%d,%s,%s", band, kKeys[i][0], kKeys[i][1]), lists[i]);
            if (band == defaultBand) {
                if (!lists[0].isEmpty())
                    defaultGain[p] = lists[0].first();
                defaultType[p] = ElnaTypeText(type);
            }
        }
    }
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    const QString g2 = QStringLiteral("cmdIf.request.group2.memberProperty.");
    const char* const suffix[2] = {"M", "D"};
    for (int p = 0; p < 2; ++p)
        if (!ModifyJsonValueByPath(model, g2 + QStringLiteral("gainMode%1.trait.defaultValue").arg(QLatin1String(suffix[p])),
                                   defaultGain[p]))
            return false;
    for (int p = 0; p < 2; ++p)
        if (!ModifyJsonValueByPath(model, g2 + QStringLiteral("gainMode%1.trait.valuePair").arg(QLatin1String(suffix[p])),
                                   gainPairs[p]))
            return false;
    for (int p = 0; p < 2; ++p) {
        const QString member = QStringLiteral("eLnaType%1.trait.").arg(QLatin1String(suffix[p]));
        if (!ModifyJsonValueByPath(model, g1 + member + QStringLiteral("valuePair"), typePairs[p]) ||
            !ModifyJsonValueByPath(model, g2 + member + QStringLiteral("valuePair"), typePairs[p]) ||
            !ModifyJsonValueByPath(model, g1 + member + QStringLiteral("defaultValue"), defaultType[p]) ||
            !ModifyJsonValueByPath(model, g2 + member + QStringLiteral("defaultValue"), defaultType[p]))
            return false;
    }
    return true;
}

bool CWcdmaDataModelCapUpdater::UpdateRxSupportCap(QJsonObject& model, const QString& lpmPath,
                                                   const QString& bandwidthPath, const QString& diversityPath)
{
    const CWcdmaCapability capability;
    const std::pair<const QString*, bool> writes[] = {{&lpmPath, capability.IsExtCapByte52Set()},
                                                      {&bandwidthPath, capability.IsCapWord5Bit7()},
                                                      {&diversityPath, capability.IsRxDiversitySupported()}};
    for (const auto& w : writes)
        if (!w.first->isEmpty() && !ModifyJsonValueByPath(model, *w.first, w.second ? 1 : 0))
            return false;
    return true;
}
