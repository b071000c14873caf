/*
 * Adapts a page's JSON model to the connected target by writing values at dotted paths inside it.
 * The band update collects the supported bands, writes them to the band lists and hands the same
 * list to the frequency update, which builds one set of ranges per direction from the band table
 * loaded in the constructor. The crystal, PGA and TADC updates do not use that table; they ask a
 * CWcdmaCapability created for the call. The updates return at the first failed write, and what
 * was written before it stays in the model.
 */
#include "Controller/CWcdmaDataModelCapUpdater.h"

#include <QFile>
#include <QJsonDocument>

#include <algorithm>

#include "Controller/CWcdmaTestItems.h"
#include "Controller/WcdmaLogging.h"
#include "capability/CWcdmaCapability.h"
#include "framework/model/JsonModelPath.h"

namespace {

namespace wcdma_cap {

// Default channels of bands 1 to 19: uplink, downlink.
const int kDefaultChannels[20][2] = {{0, 0},       {9750, 10700}, {9400, 9800}, {1113, 1338}, {1413, 1638},
                                     {4183, 4408}, {4175, 4400},  {2175, 2400}, {2787, 3012}, {8837, 9312},
                                     {3025, 3250}, {3524, 3749},  {3645, 3870}, {3805, 4030}, {3905, 4130},
                                     {0, 0},       {0, 0},        {0, 0},       {0, 0},       {337, 737}};

}  // namespace wcdma_cap

// Passing null for failure keeps a failed write out of the log; the caller still learns of it from
// the result.
bool WcdmaCapWrite(QJsonObject& model, const QString& path, const QJsonValue& value, const char* failure)
{
    if (ModifyJsonValueByPath(model, path, value))
        return true;
    if (failure != nullptr)
        qCCritical(lcWcdmaModels).noquote() << failure;
    return false;
}

}  // namespace

CWcdmaDataModelCapUpdater::CWcdmaDataModelCapUpdater()
{
    QFile file(QStringLiteral(":/Wcdma3gpp.json"));
    if (file.open(QIODevice::ReadOnly))
        m_3gppModel = QJsonDocument::fromJson(file.readAll()).object();
    // Covers a resource that does not open as well as one that is not valid JSON, since both leave
    // the object empty. The updater stays usable: FreqPairs then gives every band the full 16-bit
    // range and lists it as missing.
    if (m_3gppModel.isEmpty())
        qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelCapUpdater: cannot read the band table";
}

int CWcdmaDataModelCapUpdater::DefaultChannel(int band, bool uplink)
{
    if (band < 1 || band > 19)
        return 0;
    // The band is the row index, row 0 being a filler, and the check above keeps it inside the 20
    // rows. Band 1 gives 9750 for uplink and 10700 for downlink; bands 15 to 18 have rows of
    // zeros.
    return wcdma_cap::kDefaultChannels[band][uplink ? 0 : 1];
}

bool CWcdmaDataModelCapUpdater::UpdateBandFreqInDataModel(QJsonObject& model, const QList<SBandPathDir>& bandPaths,
                                                          const QList<SFreqPathDir>& freqPaths)
{
    qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelCapUpdater::UpdateBandFreqInDataModel";
    const CWcdmaCapability capability;
    // Bands are kept as texts ("1", "2"), the form in which FreqPairs reads them back.
    QJsonArray bands;
    // Band numbers beyond the table's 19 are never offered, whatever the capability says.
    for (int band = 1; band <= CWcdmaCapability::kMaxBand; ++band)
        if (capability.IsBandSupported(band))
            bands.append(QString::number(band));
    for (const SBandPathDir& path : bandPaths) {
        // Without any supported band the page keeps the band list it came with. The frequency step
        // then has no pairs to write either, and the call returns true.
        if (bands.isEmpty())
            continue;
        if (!ModifyJsonValueByPath(model, path.m_path, bands)) {
            qCCritical(lcWcdmaModels).noquote()
                << model.value(QStringLiteral("modelName")).toString() << "Update band mapping failed";
            return false;
        }
    }
    return UpdateFreqInDataModelBySupportBand(model, bands, freqPaths);
}

QJsonObject CWcdmaDataModelCapUpdater::FreqPairs(const QJsonArray& bands, bool uplink, QStringList* missing) const
{
    const QString direction = uplink ? QStringLiteral("uplink") : QStringLiteral("downlink");
    const QJsonObject table = m_3gppModel.value(QStringLiteral("operatingBand")).toObject();
    QJsonObject pairs;
    for (const QJsonValue& entry : bands) {
        // A JSON number would read as empty text here and end up as band 0, so the entries have to
        // be strings.
        const QString text = entry.toString();
        const int band = text.toInt();
        // The full signed 16-bit range is what a band without a row in the table keeps, so its
        // channel entry stays usable.
        int low = -32768;
        int high = 32767;
        QString rangeCheck = QStringLiteral("-32768~32767");
        const QJsonObject row = table.value(QString::number(band)).toObject();
        if (!row.isEmpty()) {
            const QJsonObject side = row.value(direction).toObject();
            const int first = side.value(QStringLiteral("low")).toInt();
            const int last = side.value(QStringLiteral("high")).toInt();
            const QString additional = side.value(QStringLiteral("additional")).toString();
            rangeCheck = QStringLiteral("%1~%2").arg(first).arg(last);
            // Works whichever way round the table gives the two ends; the rangeCheck text keeps
            // the table's order.
            low = std::min(first, last);
            high = std::max(first, last);
            // Single channels outside the range widen min and max, while rangeCheck keeps the
            // exact set. With 100 to 200 and "12,250" the pair gets min 12, max 250 and rangeCheck
            // "100~200,12,250".
            if (!additional.isEmpty()) {
                rangeCheck += QLatin1Char(',') + additional;
                // Empty parts must be skipped: a stray comma would otherwise convert to channel 0
                // and pull min down to 0.
                for (const QString& channel : additional.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    low = std::min(low, channel.toInt());
                    high = std::max(high, channel.toInt());
                }
            }
        } else if (missing != nullptr) {
            missing->append(text);
        }
        QJsonObject pair;
        pair.insert(QStringLiteral("min"), low);
        pair.insert(QStringLiteral("max"), high);
        pair.insert(QStringLiteral("rangeCheck"), rangeCheck);
        // The default goes in as text, unlike min and max, which are numbers; a band without a
        // default channel gets "0".
        pair.insert(QStringLiteral("value"), QString::number(DefaultChannel(band, uplink)));
        pairs.insert(QString::number(band), pair);
    }
    return pairs;
}

bool CWcdmaDataModelCapUpdater::UpdateFreqInDataModelBySupportBand(QJsonObject& model, const QJsonArray& bands,
                                                                   const QList<SFreqPathDir>& freqPaths)
{
    // Leaves before the pairs are built, so a page without frequency members gets no missing-band
    // results either.
    if (freqPaths.isEmpty())
        return true;
    // A band's row is looked up the same way for both directions, so only the downlink call
    // collects the missing ones; collecting in both would report each band twice.
    const QJsonObject uplink = FreqPairs(bands, true, nullptr);
    QStringList missing;
    const QJsonObject downlink = FreqPairs(bands, false, &missing);
    // A missing band is recorded as a failed result in the model but does not stop the update; its
    // full-range pair is still written and the return value stays true.
    for (const QString& band : missing)
        AddModelUpdateResult(model, false, QStringLiteral("Update Band%1 frequency range check failed").arg(band));
    for (const SFreqPathDir& path : freqPaths) {
        const QJsonObject& pairs = path.m_isUplink ? uplink : downlink;
        if (pairs.isEmpty())
            continue;
        if (!ModifyJsonValueByPath(model, path.m_path, pairs)) {
            qCCritical(lcWcdmaModels).noquote()
                << model.value(QStringLiteral("modelName")).toString() << "Update frequency mapping failed";
            return false;
        }
    }
    return true;
}

bool CWcdmaDataModelCapUpdater::UpdateAfcCap(QJsonObject& model)
{
    // Without a crystal there is nothing to adapt, which counts as success; the cap ID member
    // keeps the state the model was read with.
    if (!CWcdmaCapability().IsCrystalSupported())
        return true;
    if (!WcdmaCapWrite(model, QStringLiteral("cmdIf.response.group1.memberProperty.capId.defaultSupport"), 1,
               "Update capId.defaultSupport failed"))
        return false;
    return WcdmaCapWrite(model, QStringLiteral("cmdIf.response.group1.memberProperty.capId.trait.value.max"),
                 CWcdmaTestItems::GetMaxCapId(), "Update capId.trait.value.max failed");
}

bool CWcdmaDataModelCapUpdater::UpdateDpchTxCap(QJsonObject& model)
{
    const CWcdmaCapability capability;
    const QString base = QStringLiteral("cmdIf.request.group1.memberProperty.");
    // The crystal and the fixed PGA gain are independent: a target may have either, both or
    // neither. A failed cap ID write does return before the PGA member is reached.
    if (capability.IsCrystalSupported()) {
        if (!WcdmaCapWrite(model, base + QStringLiteral("capId.defaultSupport"), 1, "Update capId.defaultSupport failed") ||
            !WcdmaCapWrite(model, base + QStringLiteral("capId.trait.value.max"), CWcdmaTestItems::GetMaxCapId(),
                           "Update capId.trait.value.max failed"))
            return false;
    }
    if (capability.IsExtCapByte72Set())
        return WcdmaCapWrite(model, base + QStringLiteral("fixPgaGain.defaultSupport"), 1,
                             "Update fixPgaGain.defaultSupport failed");
    return true;
}

bool CWcdmaDataModelCapUpdater::UpdateAfcSweepCap(QJsonObject& model)
{
    qCDebug(lcWcdmaModels).noquote() << "UpdateAfcSweepCap";
    const QString base = QStringLiteral("cmdIf.request.group1.memberProperty.");
    if (CWcdmaCapability().IsCrystalSupported()) {
        const int max = CWcdmaTestItems::GetMaxCapId();
        // A target that cannot tell its largest cap ID reports 0; the step still starts at 1, so
        // no step of 0 can be entered.
        return WcdmaCapWrite(model, base + QStringLiteral("minCapId.trait.value.max"), max,
                     "Update minCapId.trait.value.max failed") &&
               WcdmaCapWrite(model, base + QStringLiteral("maxCapId.trait.value.max"), max,
                     "Update maxCapId.trait.value.max failed") &&
               WcdmaCapWrite(model, base + QStringLiteral("stepCapId.trait.value.max"), std::max(1, max),
                     "Update stepCapId.trait.value.max failed");
    }
    // Without a crystal this page is still written to, unlike the AFC and DPCH ones: its three
    // limits are switched off. The && chain stops at the first failed write.
    return WcdmaCapWrite(model, base + QStringLiteral("minCapId.defaultEnableStatus"), 0,
                 "Update minCapId.defaultEnableStatus failed") &&
           WcdmaCapWrite(model, base + QStringLiteral("maxCapId.defaultEnableStatus"), 0,
                 "Update maxCapId.defaultEnableStatus failed") &&
           WcdmaCapWrite(model, base + QStringLiteral("stepCapId.defaultEnableStatus"), 0,
                 "Update stepCapId.defaultEnableStatus failed");
}

bool CWcdmaDataModelCapUpdater::UpdateTadcCap(QJsonObject& model)
{
    // Bit 0 of the word decides; when it is clear, the captions of the model stay as they are.
    if ((CWcdmaCapability().GetExtCapWord32Value() & 1u) == 0)
        return true;
    static const char* const kCaptions[] = {"ADC0 -10°C", "ADC1 5°C",  "ADC2 20°C", "ADC3 35°C",
                                            "ADC4 55°C",  "ADC5 70°C", "ADC6 85°C", "ADC7 90°C"};
    // The index fills the member name, adc0 to adc7, and picks the caption. The texts contain a
    // degree sign, hence fromUtf8. A model lacking one of the members ends the loop with false and
    // without a log line.
    for (int i = 0; i < 8; ++i)
        if (!WcdmaCapWrite(model, QStringLiteral("cmdIf.response.group2.memberProperty.adc%1.caption").arg(i),
                   QString::fromUtf8(kCaptions[i]), nullptr))
            return false;
    return true;
}
