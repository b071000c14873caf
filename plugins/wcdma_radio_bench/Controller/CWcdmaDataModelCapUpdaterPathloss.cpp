// The RX path-loss pages' fittings of CWcdmaDataModelCapUpdater: the band list and the band
// labels of both paths, the support and enable states of the first page's tables, and the power
// modes and enabled gain rows per band of the pages of interfaces 1 to 3.
#include <QJsonArray>

#include "Controller/CWcdmaDataModelCapUpdater.h"
#include "Controller/WcdmaLogging.h"
#include "capability/CWcdmaCapability.h"
#include "framework/model/JsonModelPath.h"

namespace {

bool WcdmaPathlossCapWrite(QJsonObject& model, const QString& path, const QJsonValue& value)
{
    return ModifyJsonValueByPath(model, path, value);
}

QString WcdmaPathlossCapConfig(const char* member)
{
    return QStringLiteral("calDataIf.config.group1.memberProperty.") + QLatin1String(member);
}

QString WcdmaPathlossCapData(int group, const QString& member)
{
    return QStringLiteral("calDataIf.data.group%1.memberProperty.").arg(group) + member;
}

// Whether gain row g of a path is measured in a power mode (0 HPM, 1 LPM, 2 TKM) by the band's RX
// capability record, by interface.
bool WcdmaPathlossGainEnabled(int version, const SWcdmaRxBandCapability& record, bool diversity, int mode, int g)
{
    if (version == 3)
        return mode == 0 || g < 7;
    if (version == 1) {
        const int count = mode == 0 ? record.hpmLossModes : record.lpmLossModesLess3 + 3;
        return g < count;
    }
    const int type = diversity ? record.eLnaTypeDiv : record.eLnaTypeMain;
    const bool flag = (diversity ? record.gainVariantDiv : record.gainVariantMain) != 0;
    switch (type) {
    case 0:
        return g <= 5;
    case 1:
    case 2:
    case 5:
        return g <= 6;
    case 3:
        return flag && g <= 4;
    case 4:
        return flag && g <= (mode == 0 ? 5 : 4);
    default:
        return false;
    }
}

}  // namespace

bool CWcdmaDataModelCapUpdater::UpdatePathlossDataModel(QJsonObject& model, const SWcdmaPathlossDataModelPath& paths)
{
    const CWcdmaCapability capability;
    QJsonArray bands;
    QString rxLabel;
    QString rxdLabel;
    for (int band = 1; band <= CWcdmaCapability::kMaxBand; ++band) {
        const bool main = capability.IsBandSupported(band);
        const bool diversity = capability.IsRxDBandSupported(band);
        if (main)
            rxLabel += QString::number(band) + QLatin1Char(' ');
        if (diversity)
            rxdLabel += QString::number(band) + QLatin1Char(' ');
        if (main || diversity)
            bands.append(QString::number(band));
    }
    if (bands.isEmpty())
        return true;
    const QString name = model.value(QStringLiteral("modelName")).toString();
    const auto writeAll = [&model, &name](const QStringList& list, const QJsonValue& value, const char* failure) {
        for (const QString& path : list)
            if (!WcdmaPathlossCapWrite(model, path, value)) {
                qCCritical(lcWcdmaModels).noquote() << name << failure;
                return false;
            }
        return true;
    };
    if (!writeAll(paths.bandPathList, bands, "Update band mapping failed") ||
        !writeAll(paths.rxBandLabelPathList, rxLabel, "Update rx band label failed"))
        return false;
    if (!capability.IsRxDiversitySupported())
        rxdLabel = QStringLiteral("Not support");
    return writeAll(paths.rxdBandLabelPathList, rxdLabel, "Update rxd band label mapping failed");
}

bool CWcdmaDataModelCapUpdater::UpdatePathlossDefaultStatus(QJsonObject& model)
{
    const CWcdmaCapability capability;
    QJsonObject mainPair;
    QJsonObject rxdPair;
    for (int band = 1; band <= CWcdmaCapability::kMaxBand; ++band) {
        mainPair.insert(QString::number(band), capability.IsBandSupported(band) ? 1 : 0);
        rxdPair.insert(QString::number(band), capability.IsRxDBandSupported(band) ? 1 : 0);
    }
    const QStringList lossRows = {QStringLiteral("highLoss"), QStringLiteral("middleLoss"), QStringLiteral("lowLoss"),
                                  QStringLiteral("uarfcn")};
    QStringList mainPaths = {WcdmaPathlossCapConfig("rxMainTempSelect")};
    QStringList rxdMembers = {WcdmaPathlossCapData(2, QStringLiteral("tempOffset"))};
    for (const QString& row : lossRows) {
        mainPaths << WcdmaPathlossCapData(1, row);
        rxdMembers << WcdmaPathlossCapData(3, row);
    }
    for (const QString& path : mainPaths)
        if (!WcdmaPathlossCapWrite(model, path + QStringLiteral(".trait.enableStatusPair"), mainPair))
            return false;
    const bool diversity = capability.IsRxDiversitySupported();
    for (const QString& member : rxdMembers)
        if (!WcdmaPathlossCapWrite(model, member + QStringLiteral(".defaultSupport"), diversity ? 1 : 0) ||
            (diversity && !WcdmaPathlossCapWrite(model, member + QStringLiteral(".trait.enableStatusPair"), rxdPair)))
            return false;
    return true;
}

bool CWcdmaDataModelCapUpdater::UpdatePathlossDefaultEnable(QJsonObject& model, int version)
{
    const CWcdmaCapability capability;
    const int gains = version == 3 ? 8 : 7;
    QStringList modes = {QStringLiteral("HPM"), QStringLiteral("LPM")};
    if (version == 3)
        modes << QStringLiteral("TKM");
    const int defaultBand =
        GetJsonValueByPath(model, WcdmaPathlossCapConfig("band.trait.defaultValue")).toString().toInt();
    struct SPath {
        bool diversity;
        int group;
        const char* selector;
        QJsonObject modes;
        QJsonObject pairs[8];
        int defaults[8] = {};
    };
    SPath paths[2] = {{false, 2, "powerModeM.trait.valuePair", {}, {}, {}},
                      {true, 4, "powerModeD.trait.valuePair", {}, {}, {}}};
    for (int band = 1; band <= CWcdmaCapability::kMaxBand; ++band) {
        for (SPath& path : paths) {
            if (!(path.diversity ? capability.IsRxDBandSupported(band) : capability.IsBandSupported(band)))
                continue;
            const SWcdmaRxBandCapability record = capability.GetRxCapabilityByBand(band);
            QJsonArray texts;
            for (int m = 0; m < modes.size(); ++m) {
                const QString key = QString::asprintf("%s (B%d)", qPrintable(modes.at(m)), band);
                texts.append(key);
                for (int g = 0; g < gains; ++g) {
                    const int enabled = WcdmaPathlossGainEnabled(version, record, path.diversity, m, g) ? 1 : 0;
                    path.pairs[g].insert(key, enabled);
                    // The last power mode decides the default band's start state.
                    if (band == defaultBand)
                        path.defaults[g] = enabled;
                }
            }
            path.modes.insert(QString::number(band), texts);
        }
    }
    for (const SPath& path : paths) {
        if (!WcdmaPathlossCapWrite(model, WcdmaPathlossCapConfig(path.selector), path.modes))
            return false;
        // The V3 and V5 records keep each temperature offset in a signed byte of 1/32 dB: a box
        // that took the model's -32 to 31.75 would write 14.875 as -1.125.
        if (version != 3) {
            const QString offsets = WcdmaPathlossCapData(path.group - 1, QStringLiteral("tempOffset.trait.value."));
            if (!WcdmaPathlossCapWrite(model, offsets + QStringLiteral("min"), -4.0) ||
                !WcdmaPathlossCapWrite(model, offsets + QStringLiteral("max"), 127.0 / 32.0))
                return false;
        }
        for (int g = 0; g < gains; ++g) {
            const QString member = WcdmaPathlossCapData(path.group, QStringLiteral("gain%1").arg(g));
            if (!WcdmaPathlossCapWrite(model, member + QStringLiteral(".trait.enableStatusPair"), path.pairs[g]) ||
                !WcdmaPathlossCapWrite(model, member + QStringLiteral(".defaultEnableStatus"), path.defaults[g]))
                return false;
        }
    }
    return true;
}
