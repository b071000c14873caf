/*
 * Adapts a page's JSON model to the target by overwriting members at fixed dotted paths. The
 * constructor loads a band table, and CTdscdmaCapability answers what the target supports.
 * UpdateBandFreqInDataModel writes the supported band names and hands the same list on for the
 * frequency limits, so the two stay in step. The remaining methods set visibility flags, captions,
 * mode lists and box limits. They change the caller's model in place and stop at the first write
 * that fails, so a false result can leave a partly updated model with the reason recorded in it.
 */
#include "Controller/CTdscdmaDataModelCapUpdater.h"

#include <cmath>

#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>

#include "Controller/TdscdmaLogging.h"
#include "capability/CTdscdmaCapability.h"
#include "framework/model/JsonModelPath.h"
#include "items/tdscdma/CTdscdmaTpc.h"

namespace {

namespace tds_cap {

// The position is the index passed to IsBandSupported and HasMaxPaPowerField, so the order must
// not be sorted by frequency. The text doubles as the lookup key in the band table and as the key
// of the pairs written into the model.
const char* const kCalBands[] = {"1850-1930MHz", "2010-2025MHz", "1930-1990MHz", "2570-2620MHz", "2300-2400MHz"};
// Indexed like IsSubBandSupported. The letter in brackets belongs to the key, and "(f)" stands
// before "(e)", so the letters give no hint of the index.
const char* const kSubBands[] = {"1900-1920MHz(a)", "2010-2025MHz(a)", "1850-1910MHz(b)", "1930-1990MHz(b)",
                                 "1910-1930MHz(c)", "2570-2620MHz(d)", "1880-1920MHz(f)", "2300-2400MHz(e)"};

// The default range of a band the table lacks.
constexpr int kDefaultMin = -32768;
constexpr int kDefaultMax = 32767;

}  // namespace tds_cap

// Builds one band's limits in one of two shapes. For 9400 to 9600 the plain shape is min 9400, max
// 9600. With rangeCheck it is min 0, max 9600 plus the text "9400~9600,0", so the real lower bound
// then lives in the text alone.
QJsonObject TdsCapPair(int min, int max, bool rangeCheck)
{
    QJsonObject entry;
    if (rangeCheck) {
        entry.insert(QStringLiteral("rangeCheck"), QStringLiteral("%1~%2,0").arg(min).arg(max));
        entry.insert(QStringLiteral("min"), 0);
    } else {
        entry.insert(QStringLiteral("min"), min);
    }
    entry.insert(QStringLiteral("max"), max);
    return entry;
}

}  // namespace

// A failed open leaves the table empty, and so does text that is not a JSON object. The updater
// stays usable then: GetBandRange answers null for each band, and the frequency update falls back
// to the default limits and records a failure per band.
CTdscdmaDataModelCapUpdater::CTdscdmaDataModelCapUpdater()
{
    QFile file(QStringLiteral(":/Tdscdma3gpp.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcTdscdmaModels) << "CLteDataModelUpdater::Get3gppDataModel: cannon get the data Model";
        return;
    }
    m_bandTable = QJsonDocument::fromJson(file.readAll()).object();
}

// The bound is kCalBandCount from the header, not the array's own size, so the constant and
// kCalBands have to change together.
QString CTdscdmaDataModelCapUpdater::GetBandName(int index)
{
    return index >= 0 && index < kCalBandCount ? QLatin1String(tds_cap::kCalBands[index]) : QString();
}

QString CTdscdmaDataModelCapUpdater::GetSubBandName(int index)
{
    return index >= 0 && index < kSubBandCount ? QLatin1String(tds_cap::kSubBands[index]) : QString();
}

// A missing table, a missing "operatingBand" object, an unknown band and an empty entry all end as
// an empty object, because Qt's toObject() gives one for a value of another type. Callers
// therefore need a single isObject() test.
QJsonValue CTdscdmaDataModelCapUpdater::GetBandRange(const QString& band) const
{
    const QJsonObject entry = m_bandTable.value(QStringLiteral("operatingBand")).toObject().value(band).toObject();
    return entry.isEmpty() ? QJsonValue() : QJsonValue(entry);
}

// The result follows index order, which for both tables differs from frequency order. It is empty
// when the target supports none of the bands, and the callers take that as a reason to leave the
// model's own values alone.
QJsonArray CTdscdmaDataModelCapUpdater::SupportedBands(bool calDataPage) const
{
    const CTdscdmaCapability capability;
    QJsonArray bands;
    if (calDataPage) {
        for (int i = 0; i < kCalBandCount; ++i)
            if (capability.IsBandSupported(i))
                bands.append(GetBandName(i));
    } else {
        for (int i = 0; i < kSubBandCount; ++i)
            if (capability.IsSubBandSupported(i))
                bands.append(GetSubBandName(i));
    }
    return bands;
}

// calDataPage decides two things: which band names are used, and, passed on as rangeCheck, which
// shape the frequency limits take. The band list is worked out once, so the names in the list and
// the keys of the limits are the same.
bool CTdscdmaDataModelCapUpdater::UpdateBandFreqInDataModel(QJsonObject& model, const QList<SBandPathDir>& bandPaths,
                                                            const QList<SFreqPathDir>& freqPaths, bool calDataPage) const
{
    const QJsonArray bands = SupportedBands(calDataPage);
    for (const SBandPathDir& path : bandPaths) {
        qCDebug(lcTdscdmaModels) << "CTdscdmaDataModelCapUpdater::UpdateBandFreqInDataModel bandList" << bands
                                 << path.m_path;
        // With no supported band the list already in the model stays, rather than being replaced
        // by an empty one.
        if (bands.isEmpty())
            continue;
        if (!ModifyJsonValueByPath(model, path.m_path, bands)) {
            InsertModelUpdateResult(model, false, QStringLiteral("Update Band info failed"));
            qCCritical(lcTdscdmaModels) << model.value(QStringLiteral("modelName")).toString()
                                        << "Update band mapping failed";
            return false;
        }
    }
    return UpdateFreqInDataModelBySupportBand(model, bands, freqPaths, calDataPage);
}

// Builds one object per direction, keyed by band name, then writes the fitting one to each path. A
// band the table lacks does not make the result false: it gets the default limits and a failure
// record, and the loop goes on. False means that a write into the model failed.
bool CTdscdmaDataModelCapUpdater::UpdateFreqInDataModelBySupportBand(QJsonObject& model, const QJsonArray& bands,
                                                                     const QList<SFreqPathDir>& freqPaths,
                                                                     bool rangeCheck) const
{
    // Leaving before the band loop also means that a page without frequency members gets no range
    // failures recorded for missing bands.
    if (freqPaths.isEmpty())
        return true;
    QJsonObject uplink;
    QJsonObject downlink;
    for (const QJsonValue& value : bands) {
        const QString band = value.toString();
        const QJsonValue range = GetBandRange(band);
        // Uplink comes first, downlink second. The missing-band record is tied to the downlink
        // pass so that it is added once per band and not once per direction.
        for (const bool up : {true, false}) {
            int min = tds_cap::kDefaultMin;
            int max = tds_cap::kDefaultMax;
            if (range.isObject()) {
                const QJsonObject side = range.toObject().value(up ? QStringLiteral("uplink") : QStringLiteral("downlink")).toObject();
                // The defaults cover a band without an entry. If an entry exists but lacks a side
                // or a limit, toInt() yields 0 for it, so the table should spell out low and high
                // for both directions.
                min = side.value(QStringLiteral("low")).toInt();
                max = side.value(QStringLiteral("high")).toInt();
            } else if (!up) {
                AddModelUpdateResult(model, false, QStringLiteral("Update Band") + band +
                                                       QStringLiteral(" frequency range check failed"));
            }
            (up ? uplink : downlink).insert(band, TdsCapPair(min, max, rangeCheck));
        }
    }
    for (const SFreqPathDir& path : freqPaths) {
        // Both objects receive the same bands, so they are empty together, namely when no band is
        // supported. The model's own limits then stay.
        const QJsonObject& pairs = path.m_isUplink ? uplink : downlink;
        if (pairs.isEmpty())
            continue;
        if (!ModifyJsonValueByPath(model, path.m_path, pairs)) {
            AddModelUpdateResult(model, false, QStringLiteral("Update frequency info failed"));
            qCCritical(lcTdscdmaModels) << model.value(QStringLiteral("modelName")).toString()
                                        << "Update frequency mapping failed";
            return false;
        }
    }
    return true;
}

// One capability drives both members, so fixed power and wanted power are shown or hidden
// together. The flag is written as the number 1 or 0, not as a JSON boolean. If the second write
// fails, the first has already taken effect.
bool CTdscdmaDataModelCapUpdater::UpdateDpchTxDefaultSupport(QJsonObject& model) const
{
    const int v = CTdscdmaCapability().IsApcStartExSupported() ? 1 : 0;
    const QString g = QStringLiteral("cmdIf.request.group1.memberProperty.");
    if (!ModifyJsonValueByPath(model, g + QStringLiteral("fixPower.defaultSupport"), v)) {
        InsertModelUpdateResult(model, false, QStringLiteral("Update DefaultSupport Failed: Fix Power"));
        return false;
    }
    if (!ModifyJsonValueByPath(model, g + QStringLiteral("wantedPower.defaultSupport"), v)) {
        InsertModelUpdateResult(model, false, QStringLiteral("Update DefaultSupport Failed: Wanted Power"));
        return false;
    }
    return true;
}

// Replaces the whole mode list instead of appending to the one in the model, so a repeated call
// adds no duplicates. The two extensions are independent: option bit 8 alone gives four modes
// ending in "Ext", path loss V3 alone gives seven without "Ext", and both give eight.
bool CTdscdmaDataModelCapUpdater::UpdateRssiModeList(QJsonObject& model) const
{
    const CTdscdmaCapability capability;
    QJsonArray modes{QStringLiteral("High"), QStringLiteral("Mid"), QStringLiteral("Low")};
    if (capability.IsOptionBit8Set())
        modes.append(QStringLiteral("Ext"));
    if (capability.IsRxPathLossV3Supported())
        for (const char* m : {"Ext0", "Ext1", "Ext2", "Ext3"})
            modes.append(QLatin1String(m));
    if (!ModifyJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberProperty.mode.trait.value"), modes)) {
        InsertModelUpdateResult(model, false, QStringLiteral("Update Value Failed: Mode"));
        return false;
    }
    return true;
}

// loss3 is the fourth row and depends on the same option bit that adds "Ext" as the fourth entry
// in UpdateRssiModeList. It exists in group1 (by sub-band) and group2 (by temperature), and both
// must agree.
bool CTdscdmaDataModelCapUpdater::UpdatePathlossDefaultEnableStatus(QJsonObject& model) const
{
    const int v = CTdscdmaCapability().IsOptionBit8Set() ? 1 : 0;
    for (const char* group : {"group1", "group2"}) {
        const QString path =
            QStringLiteral("calDataIf.data.") + QLatin1String(group) + QStringLiteral(".memberProperty.loss3.defaultSupport");
        if (!ModifyJsonValueByPath(model, path, v)) {
            qCCritical(lcTdscdmaModels) << "Update failed: " << path;
            InsertModelUpdateResult(model, false, QStringLiteral("Update exten mode enable status failed"));
            return false;
        }
    }
    return true;
}

// Channel 0 is a real channel, so the test is for negative values. Channel 3 gives "ADC Channel( 3
// )", and -1 gives "ADC Channel( Invalid )".
bool CTdscdmaDataModelCapUpdater::UpdateTadcChannelCaption(QJsonObject& model, int channel) const
{
    const QString text = channel >= 0 ? QString::number(channel) : QStringLiteral("Invalid");
    if (!ModifyJsonValueByPath(model, QStringLiteral("cmdIf.response.group1.memberProperty.adc.caption"),
                               QStringLiteral("ADC Channel( ") + text + QStringLiteral(" )"))) {
        InsertModelUpdateResult(model, false, QStringLiteral("Update cpation failed: adc"));
        return false;
    }
    return true;
}

namespace {

// Logs the path and records the message on failure, so callers can chain writes with && and return
// the result without reporting again.
bool TdsCapWrite(QJsonObject& model, const QString& path, const QJsonValue& value, const QString& failed)
{
    if (ModifyJsonValueByPath(model, path, value))
        return true;
    qCCritical(lcTdscdmaModels) << "Update failed: " << path;
    InsertModelUpdateResult(model, false, failed);
    return false;
}

// The extended APC start turns both power members into offsets in dB, and the captions have to
// follow. The failure text for the second caption varies too, naming the member as the page would
// have shown it.
bool TdsCapTpcCaptions(QJsonObject& model)
{
    CTdscdmaCapability capability;
    capability.QueryCapability();
    const bool ex = capability.IsApcStartExSupported();
    return TdsCapWrite(model, QStringLiteral("calDataIf.data.group3.memberProperty.maxPower.caption"),
                       ex ? QStringLiteral("Max Power Offset (dB)") : QStringLiteral("Max Power (dBm)"),
                       QStringLiteral("Update cpation failed: max Power")) &&
           TdsCapWrite(model, QStringLiteral("calDataIf.data.group3.memberProperty.vgaDac.caption"),
                       ex ? QStringLiteral("UPA Max Power Offset (dB)") : QStringLiteral("VGA DAC"),
                       ex ? QStringLiteral("Update cpation failed: UPA Max Power")
                          : QStringLiteral("Update cpation failed: VGA DAC"));
}

// Without the extended APC start the item keeps the VGA DAC whole: its box takes whole numbers
// there, so a typed fraction is not dropped on Write.
bool TdsCapTpcVgaDacWhole(QJsonObject& model)
{
    CTdscdmaCapability capability;
    capability.QueryCapability();
    if (capability.IsApcStartExSupported())
        return true;
    const QString path = QStringLiteral("calDataIf.data.group3.memberProperty.vgaDac.trait");
    // These are copies of the model's data. Edits to limits reach trait through the insert below,
    // and trait reaches the model through the final write, so dropping either step would lose the
    // change.
    QJsonObject trait = GetJsonValueByPathConst(model, path).toObject();
    QJsonObject limits = trait.value(QStringLiteral("value")).toObject();
    // Rounded down so that the whole-number box cannot offer a value above the real limit: a
    // maximum of 1023.96875 becomes 1023.
    limits.insert(QStringLiteral("max"), std::floor(limits.value(QStringLiteral("max")).toDouble()));
    trait.insert(QStringLiteral("value"), limits);
    // For vgaDac the decimals sit beside "value" in the trait, whereas the path-loss boxes keep
    // theirs inside "value".
    trait.insert(QStringLiteral("decimals"), 0);
    return TdsCapWrite(model, path, trait, QStringLiteral("Update range check failed: vgaDac"));
}

// Shows the three PD points and the sub-band compensation with TPC format 1 and hides them
// otherwise. compGroup is 7 in the plain model and 8 in V3, because V3 has an additional group 4
// that moves the later groups up by one.
bool TdsCapTpcPd(QJsonObject& model, int compGroup)
{
    CTdscdmaCapability capability;
    capability.QueryCapability();
    const int v = capability.GetTpcFormat() == 1 ? 1 : 0;
    for (const char* point : {"pdPoint0", "pdPoint1", "pdPoint2"})
        if (!TdsCapWrite(model,
                         QStringLiteral("calDataIf.data.group1.memberProperty.%1.defaultSupport").arg(QLatin1String(point)), v,
                         QStringLiteral("Update DefaultSupport Failed: default PD compensation ") + QLatin1String(point)))
            return false;
    return TdsCapWrite(model, QStringLiteral("calDataIf.data.group%1.memberProperty.comp.defaultSupport").arg(compGroup), v,
                       QStringLiteral("Update DefaultSupport Failed: PD compensation by sub-band"));
}

}  // namespace

// A null item counts as having the field in no band, which hides maxPower and vgaDac. With bands 0
// and 1 supported and the field present in band 1 alone, the pairs are "1850-1930MHz": 0 and
// "2010-2025MHz": 1, and both members are shown.
bool CTdscdmaDataModelCapUpdater::UpdateTpcDefaultSupport(CTdscdmaTpc* item, QJsonObject& model) const
{
    const CTdscdmaCapability capability;
    QJsonObject pairs;
    bool any = false;
    for (int i = 0; i < kCalBandCount; ++i) {
        if (!capability.IsBandSupported(i))
            continue;
        const bool has = item != nullptr && item->HasMaxPaPowerField(i);
        pairs.insert(GetBandName(i), has ? 1 : 0);
        any = any || has;
    }
    // Written for 0 as well as for 1, so the outcome does not depend on the flag the model came
    // with.
    if (!TdsCapWrite(model, QStringLiteral("calDataIf.data.group3.memberProperty.maxPower.defaultSupport"), any ? 1 : 0,
                     QStringLiteral("Update DefaultSupport Failed: max Power")) ||
        !TdsCapWrite(model, QStringLiteral("calDataIf.data.group3.memberProperty.vgaDac.defaultSupport"), any ? 1 : 0,
                     QStringLiteral("Update DefaultSupport Failed: vgaDac")))
        return false;
    // Per-band enabling and captions matter just for members that are shown, so hidden ones keep
    // what the model had.
    if (any) {
        if (!TdsCapWrite(model, QStringLiteral("calDataIf.data.group3.memberProperty.maxPower.trait.enableStatusPair"), pairs,
                         QStringLiteral("Update enableStatusPair failed: maxPower")) ||
            !TdsCapWrite(model, QStringLiteral("calDataIf.data.group3.memberProperty.vgaDac.trait.enableStatusPair"), pairs,
                         QStringLiteral("Update enableStatusPair failed: vgaDac")) ||
            !TdsCapTpcCaptions(model))
            return false;
    }
    // Runs whether or not the members are shown. The trait is read from the model at this point,
    // so the enableStatusPair written above is kept when the whole trait is written back.
    return TdsCapTpcVgaDacWhole(model) && TdsCapTpcPd(model, 7);
}

// V3 takes no item and leaves the visibility of maxPower and vgaDac as the model has it.
bool CTdscdmaDataModelCapUpdater::UpdateTpcV3DefaultSupport(QJsonObject& model) const
{
    return TdsCapTpcCaptions(model) && TdsCapTpcVgaDacWhole(model) && TdsCapTpcPd(model, 8);
}

// Works on both path-loss models by touching just the loss members they contain. Decimals and
// maximum are also set on rows hidden here, so visibility and limits stay independent.
bool CTdscdmaDataModelCapUpdater::UpdatePathlossKeptFields(QJsonObject& model) const
{
    CTdscdmaCapability capability;
    capability.QueryCapability();
    // A snapshot used to test which members exist. The writes below go to the model and change
    // attributes inside existing members, so the snapshot stays valid for that test.
    const QJsonObject data = GetJsonValueByPathConst(model, QStringLiteral("calDataIf.data")).toObject();
    // The eight-level model goes to every target with the Ext0-Ext3 modes, but only a target
    // with the L1 interface takes them into its item: the NVRAM item keeps four modes, so rows
    // of the other four would drop whatever the engineer typed into them.
    const bool eightModes = capability.IsRxPathLossV2Supported() && capability.IsRxPathLossV3Supported();
    // Without the extended AGC the item keeps whole dB: a box that took decimals would lose them.
    const bool wholeDb = !capability.IsAgcExSupported();
    for (const char* group : {"group1", "group2"}) {
        const QString members = QStringLiteral("calDataIf.data.") + QLatin1String(group) + QStringLiteral(".memberProperty.");
        const QJsonObject properties =
            data.value(QLatin1String(group)).toObject().value(QStringLiteral("memberProperty")).toObject();
        for (int k = 0; k < 8; ++k) {
            const QString loss = QStringLiteral("loss%1").arg(k);
            // A model with fewer rows is normal, so a missing loss member is skipped and not
            // reported as a failed write.
            if (!properties.contains(loss))
                continue;
            const QString path = members + loss;
            // loss4 to loss7 are the rows of Ext0 to Ext3. With eight modes nothing is written,
            // which leaves their visibility as the model defines it.
            if (k >= 4 && !eightModes &&
                !TdsCapWrite(model, path + QStringLiteral(".defaultSupport"), 0,
                             QStringLiteral("Update exten mode enable status failed")))
                return false;
            if (wholeDb && !(TdsCapWrite(model, path + QStringLiteral(".trait.value.decimals"), 0,
                                         QStringLiteral("Update range check failed: ") + loss) &&
                             TdsCapWrite(model, path + QStringLiteral(".trait.value.max"), 31,
                                         QStringLiteral("Update range check failed: ") + loss)))
                return false;
        }
    }
    return true;
}
