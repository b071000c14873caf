/*
 * Fits a page's JSON model to the connected target by writing band lists, channel ranges and
 * hidden RX paths into it. The supported band classes, asked of the capability object one by one,
 * form the list that goes to each band selector. The same list then picks which entries of the
 * band-class resource become uplink and downlink ranges. Writes go straight into the caller's
 * model and stop at the first path that is not found, so a false result can leave it partly
 * updated.
 */
#include "Controller/CC2kDataModelCapUpdater.h"

#include <algorithm>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "Controller/C2kLogging.h"
#include "framework/model/JsonModelPath.h"

// The position is the band class number, so entries can't be reordered or dropped: band class 2
// starts on channel 79.
const std::uint16_t CC2kDataModelCapUpdater::kDefaultChannel[CC2kCapability::kBandClassCount] = {
    384, 600, 79, 76, 325, 210, 525, 70, 25, 25, 600, 160, 139, 525, 525, 300};

namespace {

// The range object of one band class on one side of the table.
QJsonObject C2kRangeOf(const QJsonObject& bandClass, const char* side, int band)
{
    // A side the table lacks reads as an empty object, which gives low and high 0, the check text
    // 0~0 and min and max 0, not an error.
    const QJsonObject table = bandClass.value(QLatin1String(side)).toObject();
    const int low = table.value(QStringLiteral("low")).toInt();
    const int high = table.value(QStringLiteral("high")).toInt();
    const QString additional = table.value(QStringLiteral("additional")).toString();
    // With low 1, high 799 and additional 991,1023 the text becomes 1~799,991,1023, while min and
    // max below become 1 and 1023. The gap between 799 and 991 is therefore known only to the
    // check text.
    QString rangeCheck = QString::number(low) + QLatin1Char('~') + QString::number(high);
    if (!additional.isEmpty())
        rangeCheck += QLatin1Char(',') + additional;
    // Starting with low and high keeps the list from being empty, which the dereferenced
    // min_element and max_element need.
    QList<int> channels{low, high};
    for (const QString& part : additional.split(QLatin1Char(','), Qt::SkipEmptyParts))
        channels << part.toInt();
    QJsonObject range;
    range.insert(QStringLiteral("min"), *std::min_element(channels.begin(), channels.end()));
    range.insert(QStringLiteral("max"), *std::max_element(channels.begin(), channels.end()));
    range.insert(QStringLiteral("rangeCheck"), rangeCheck);
    range.insert(QStringLiteral("value"), QString::number(CC2kDataModelCapUpdater::kDefaultChannel[band]));
    return range;
}

}  // namespace

std::string CC2kDataModelCapUpdater::Get3gppDataModel()
{
    QFile file(QStringLiteral(":/C2k3gpp.json"));
    QJsonObject table;
    if (!ReadDataModel(file, table)) {
        qCDebug(lcC2kModels).noquote() << "CC2kDataModelUpdater::Get3gppDataModel: cannot get the data Model";
        return std::string();
    }
    return ToCompactModelText(table);
}

QJsonValue CC2kDataModelCapUpdater::GetFreqJsonValueByBand(int band)
{
    // When the resource can't be read the text is empty, parsing gives an empty object, and the
    // lookup ends in the null value.
    const QJsonObject table = QJsonDocument::fromJson(QByteArray::fromStdString(Get3gppDataModel())).object();
    const QJsonObject bandClass =
        table.value(QStringLiteral("operatingBand")).toObject().value(QString::number(band)).toObject();
    qCDebug(lcC2kModels).noquote() << "=======GetFreqJsonValueByBand " + QString::number(band) << bandClass;
    if (bandClass.isEmpty())
        return QJsonValue();
    return bandClass;
}

bool CC2kDataModelCapUpdater::UpdateBandFreqInDataModel(QJsonObject& model, QList<SBandPathDir> bands,
                                                        QList<SFreqPathDir> freqs)
{
    qCDebug(lcC2kModels).noquote() << "CC2kDataModelCapUpdater::UpdateBandFreqInDataModel";
    QJsonArray bandList;
    for (int b = 0; b < CC2kCapability::kBandClassCount; ++b) {
        if (m_c2kCap.IsBandSupported(b))
            bandList.append(QString::number(b));
    }
    for (const SBandPathDir& band : bands) {
        qCDebug(lcC2kModels).noquote() << "CC2kDataModelCapUpdater::UpdateBandFreqInDataModel bandList" << bandList
                                        << band.m_path;
        // Without a supported band class the selector keeps the list the model came with.
        if (bandList.isEmpty())
            continue;
        if (!ModifyJsonValueByPath(model, band.m_path, bandList)) {
            qCCritical(lcC2kModels).noquote() << model.value(QStringLiteral("modelName")).toString() << "Update band mapping failed";
            return false;
        }
    }
    if (freqs.isEmpty())
        return true;
    // The table is read once for the whole model.
    const QJsonObject table = QJsonDocument::fromJson(QByteArray::fromStdString(Get3gppDataModel())).object();
    const QJsonObject classes = table.value(QStringLiteral("operatingBand")).toObject();
    QJsonObject uplink;
    QJsonObject downlink;
    for (const QJsonValue& entry : bandList) {
        const int band = entry.toString().toInt();
        const QJsonObject bandClass = classes.value(QString::number(band)).toObject();
        uplink.insert(QString::number(band), C2kRangeOf(bandClass, "uplink", band));
        downlink.insert(QString::number(band), C2kRangeOf(bandClass, "downlink", band));
    }
    for (const SFreqPathDir& freq : freqs) {
        const QJsonObject& ranges = freq.m_isUplink ? uplink : downlink;
        if (ranges.isEmpty())
            continue;
        if (!ModifyJsonValueByPath(model, freq.m_path, ranges)) {
            qCCritical(lcC2kModels).noquote() << model.value(QStringLiteral("modelName")).toString()
                                              << "Update frequency mapping failed";
            return false;
        }
    }
    return true;
}

bool CC2kDataModelCapUpdater::UpdateRxdPathEnable(QJsonObject& model)
{
    qCDebug(lcC2kModels).noquote() << "UpdateRxdPathEnable";
    const QString diversity = QStringLiteral("calDataIf.config.group1.memberProperty.diversityPath.defaultSupport");
    const QString second = QStringLiteral("calDataIf.config.group1.memberProperty.secondPath.defaultSupport");
    const bool hasDiversity = m_c2kCap.IsRxDiversitySupported();
    bool hideDiversity = false;
    bool hideSecond = false;
    if (m_c2kCap.IsCapabilityV1()) {
        hideDiversity = !hasDiversity;
        hideSecond = !hasDiversity || m_c2kCap.GetCapWord5() == 1;
    } else if (!hasDiversity) {
        hideDiversity = true;
        // Outside V1, lacking diversity hides the second path too unless the RF chip is type 3;
        // with diversity both paths stay as the model has them.
        hideSecond = !m_c2kCap.IsRfChipType3();
    }
    // Diversity is written first, so if its member is missing the second path is left untouched.
    if (hideDiversity && !ModifyJsonValueByPath(model, diversity, 0))
        return false;
    if (hideSecond && !ModifyJsonValueByPath(model, second, 0))
        return false;
    return true;
}
