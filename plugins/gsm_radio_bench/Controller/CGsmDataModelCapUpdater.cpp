/*
 * Rewrites parts of a JSON page model so that its lists, limits, defaults and visibility flags fit
 * a GSM target. What the target can do comes from CGsmCapability or from the caller's arguments;
 * it is turned into pairs of model path and value, which ModifyJsonValueByPath writes one after
 * another until one fails. The ARFCN updates also read m_bandTable, the only state kept between
 * calls, which the constructor fills. Band index 0 to 4 ties the band names, default channels and
 * external LNA flags together, so their orders must stay aligned. Nothing is rolled back: after a
 * false result the writes made before the failure are still in the model.
 */
#include "Controller/CGsmDataModelCapUpdater.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include <QFile>
#include <QJsonDocument>

#include "Controller/CGsmCoreCmdBuilder.h"
#include "Controller/GsmLogging.h"
#include "capability/CGsmCapability.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"

namespace {

// The position in this array is the band index used throughout, also for kGsmDefaultArfcn, the
// flags of SupportedBands and the elna arrays. Reordering or inserting a name shifts all of them.
const char* const kGsmBandNames[] = {"GSM450", "GSM850", "GSM900", "DCS1800", "PCS1900"};
// One default channel per band, in the order of kGsmBandNames: index 3, DCS1800, starts at 512.
// FreqEntry writes it as text.
const int kGsmDefaultArfcn[] = {259, 128, 0, 512, 512};

}  // namespace

// A table that cannot be opened or parsed is not reported here. m_bandTable then stays empty,
// BandRanges finds nothing, and the entries fall back to the 16-bit range.
CGsmDataModelCapUpdater::CGsmDataModelCapUpdater()
{
    QFile file(QStringLiteral(":/Gsm3gpp.json"));
    if (file.open(QIODevice::ReadOnly))
        m_bandTable = QJsonDocument::fromJson(file.readAll()).object();
}

// Searches by substring, so a longer text that holds a band name still resolves: "GSM900,0" gives
// 2. The match is case-sensitive.
int CGsmDataModelCapUpdater::GetBandIndex(const QString& band)
{
    for (int i = 0; i < 5; ++i)
        if (band.contains(QLatin1String(kGsmBandNames[i])))
            return i;
    // Callers must test for -1 before they use the result as an array index, as FreqEntry and the
    // defaultBand lines do.
    return -1;
}

QString CGsmDataModelCapUpdater::GetBandName(int index)
{
    return index >= 0 && index < 5 ? QLatin1String(kGsmBandNames[index]) : QString();
}

// Turns the target's flag array into names by position, so flag i must describe the band
// GetBandName(i) names. An empty result makes the band and frequency updates leave the model as it
// is.
QJsonArray CGsmDataModelCapUpdater::SupportedBands()
{
    // Starts all false, so a band that the query does not set counts as unsupported.
    bool flags[CGsmCapability::kBandCount] = {};
    CGsmCapability().GetSupportBands(flags);
    QJsonArray bands;
    for (int i = 0; i < CGsmCapability::kBandCount; ++i)
        if (flags[i])
            bands.append(GetBandName(i));
    return bands;
}

// Walks operatingBand, then the band name, then "uplink" or "downlink". Qt's toObject gives an
// empty object for a missing value or one of another type, so a gap at any level ends as an empty
// result without a check at each step. The name must equal the table's key exactly, unlike the
// substring search of GetBandIndex.
QJsonObject CGsmDataModelCapUpdater::BandRanges(const QString& band, bool uplink) const
{
    return m_bandTable.value(QStringLiteral("operatingBand"))
        .toObject()
        .value(band)
        .toObject()
        .value(uplink ? QStringLiteral("uplink") : QStringLiteral("downlink"))
        .toObject();
}

// Builds two views of the same channels: "rangeCheck" lists the exact ranges as text, while "min"
// and "max" are the outer ends over all of them. For ranges 0 to 124 plus "975~1023" the text is
// "0~124,975~1023", with min 0 and max 1023; the gap from 125 to 974 is excluded only by the text.
QJsonObject CGsmDataModelCapUpdater::FreqEntry(const QString& band, bool uplink, bool* found) const
{
    const QJsonObject ranges = BandRanges(band, uplink);
    QJsonObject entry;
    *found = !ranges.isEmpty();
    // A false *found still comes with a usable entry, one that admits any signed 16-bit channel,
    // so the caller can write it and merely record the gap.
    if (!*found) {
        entry.insert(QStringLiteral("min"), SHRT_MIN);
        entry.insert(QStringLiteral("max"), SHRT_MAX);
        entry.insert(QStringLiteral("rangeCheck"), QStringLiteral("-32768~32767"));
    } else {
        const int low = ranges.value(QStringLiteral("low")).toInt();
        const int high = ranges.value(QStringLiteral("high")).toInt();
        const QString additional = ranges.value(QStringLiteral("additional")).toString();
        QString rangeCheck = QString::number(low) + QLatin1Char('~') + QString::number(high);
        // Ordered with min and max, so the numeric limits stay right even if the table gives low
        // above high; the text keeps the table's order.
        int lowest = std::min(low, high);
        int highest = std::max(low, high);
        if (!additional.isEmpty()) {
            rangeCheck += QLatin1Char(',') + additional;
            // The additional text holds parts separated by commas, each a single channel or two
            // joined by '~'. Splitting twice reduces both kinds to plain numbers: "975~1023"
            // yields 975 and 1023, which lift a highest of 124 to 1023. Empty parts are skipped,
            // as toInt would read them as 0 and could pull the minimum down.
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
    // The default is added whether or not the table knew the band. A name that GetBandIndex cannot
    // resolve gets no "value" at all, since -1 must not reach the array.
    const int index = GetBandIndex(band);
    if (index >= 0)
        entry.insert(QStringLiteral("value"), QString::number(kGsmDefaultArfcn[index]));
    return entry;
}

// Writes the band lists first and then the frequency tables for the same list of bands, so a page
// does not offer a band without its ARFCN entry. A failed band write ends the update before any
// frequency path is touched.
bool CGsmDataModelCapUpdater::UpdateBandFreqInDataModel(QJsonObject& model, const QList<SBandPathDir>& bandPaths,
                                                        const QList<SFreqPathDir>& freqPaths) const
{
    const QJsonArray bands = SupportedBands();
    // A target that reports no bands counts as success and keeps the model's own lists, rather
    // than emptying every band box.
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

// Builds one table per direction, keyed by band name, and then writes the fitting one to each
// path. The tables are finished before the first write, so several paths of the same direction
// receive identical content.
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
        // The tables are empty only when the caller passes no bands. Skipping the write then keeps
        // the entries the model already has.
        if (table.isEmpty())
            continue;
        if (!ModifyJsonValueByPath(model, path.m_path, table)) {
            AddModelUpdateResult(model, false, QStringLiteral("Update frequency info failed"));
            return false;
        }
    }
    return true;
}

// Differs from FreqEntry in that -1 takes part in the limits as well as in the text, so the
// numeric check does not refuse the marker that the range list admits.
QJsonObject CGsmDataModelCapUpdater::TuningPageFreqEntry(const QString& band, bool uplink) const
{
    const QJsonObject ranges = BandRanges(band, uplink);
    QJsonObject entry;
    if (ranges.isEmpty()) {
        entry.insert(QStringLiteral("min"), SHRT_MIN);
        entry.insert(QStringLiteral("max"), SHRT_MAX);
        // -1 lies within the 16-bit range anyway; naming it keeps the marker visible in the range
        // text as in the table-based entries.
        entry.insert(QStringLiteral("rangeCheck"), QStringLiteral("-32768~32767,-1"));
        return entry;
    }
    const QString low = QString::number(ranges.value(QStringLiteral("low")).toInt());
    const QString high = QString::number(ranges.value(QStringLiteral("high")).toInt());
    const QString additional = ranges.value(QStringLiteral("additional")).toString();
    // The marker goes between the main range and the additional ones. The separator within a range
    // is '~' and not '-', so the minus sign of -1 survives the splits below.
    QString rangeCheck = low + QLatin1Char('~') + high + QStringLiteral(",-1");
    if (!additional.isEmpty())
        rangeCheck += QLatin1Char(',') + additional;
    QStringList candidates = rangeCheck.split(QLatin1Char(','), Qt::SkipEmptyParts);
    candidates << low << high;
    // The starting values are sure to be replaced, because the list holds at least "-1", low and
    // high. With "0~124,-1,975~1023" the numbers seen are 0, 124, -1, 975 and 1023, giving min -1
    // and max 1023.
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (const QString& candidate : candidates)
        for (const QString& number : candidate.split(QLatin1Char('~'), Qt::SkipEmptyParts)) {
            lowest = std::min(lowest, number.toInt());
            highest = std::max(highest, number.toInt());
        }
    entry.insert(QStringLiteral("min"), lowest);
    entry.insert(QStringLiteral("max"), highest);
    entry.insert(QStringLiteral("rangeCheck"), rangeCheck);
    return entry;
}

// Takes the bands from the target itself and leaves the page's band lists alone; only the
// frequency tables are rewritten. With no paths or no supported bands the model stays unchanged
// and the result is true.
bool CGsmDataModelCapUpdater::UpdateTuningPageFreqInDataModel(QJsonObject& model,
                                                              const QList<SFreqPathDir>& freqPaths) const
{
    if (freqPaths.isEmpty())
        return true;
    const QJsonArray bands = SupportedBands();
    if (bands.isEmpty())
        return true;
    QJsonObject uplink;
    QJsonObject downlink;
    for (const QJsonValue& value : bands) {
        uplink.insert(value.toString(), TuningPageFreqEntry(value.toString(), true));
        downlink.insert(value.toString(), TuningPageFreqEntry(value.toString(), false));
    }
    for (const SFreqPathDir& path : freqPaths) {
        if (!ModifyJsonValueByPath(model, path.m_path, path.m_isUplink ? uplink : downlink)) {
            AddModelUpdateResult(model, false, QStringLiteral("Update frequency info failed"));
            qCCritical(lcGsmModels()).noquote()
                << model.value(QStringLiteral("modelName")).toString() << "Update frequency mapping failed";
            return false;
        }
    }
    return true;
}

// Values of contTxVersion other than 1 and 2 are treated as no command. Version 1 thus gives
// pattern 1, modulation 1 and pcl 0; version 2 gives 1 for all three; version 0 gives 0 for all
// three and a burst list without "Pattern".
bool CGsmDataModelCapUpdater::UpdateContTxInDataModel(QJsonObject& model, int contTxVersion)
{
    qCDebug(lcGsmModels()).noquote() << "CGsmDataModelCapUpdater::UpdateContTxInDataModel contTxVersion:" << contTxVersion;
    const bool anyCommand = contTxVersion == 1 || contTxVersion == 2;
    QJsonArray burstTypes{QStringLiteral("All 0"), QStringLiteral("All 1"), QStringLiteral("Alternate bits ( 010101 )"),
                          QStringLiteral("Pseudo random")};
    // The list entry and the pattern field's visibility hang on the same flag, so "Pattern" cannot
    // be chosen while the field it needs is hidden.
    if (anyCommand)
        burstTypes.append(QStringLiteral("Pattern"));
    const QString member = QStringLiteral("cmdIf.request.group1.memberProperty.");
    // The flags are written as the numbers 1 and 0, not as JSON booleans, in line with the other
    // defaultSupport writes here.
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

namespace {

// One pending change to the model. Collecting these before applying them lets the helpers below
// add their share in a chosen order, while the model is changed in a single place.
struct SModelWrite {
    QString path;
    QJsonValue value;
    QString failure;  // the integrity record's text
};

// Each write in order; the first that fails is recorded and ends the update.
bool ApplyModelWrites(QJsonObject& model, const std::vector<SModelWrite>& writes)
{
    // Order matters where one write replaces a whole object and another sets a member inside it:
    // the later one wins. On a failure the writes already done remain, and the rest are not tried.
    for (const SModelWrite& write : writes) {
        if (!ModifyJsonValueByPath(model, write.path, write.value)) {
            qCCritical(lcGsmModels()).noquote() << "Update failed: " + write.path;
            InsertModelUpdateResult(model, false, write.failure);
            return false;
        }
    }
    return true;
}

}  // namespace

// Starts from the lists and description of a plain GSM target and widens them by class. With EPSK
// the page gets nine burst types and fifteen code schemes (CS1 to CS4, PRACH8, PRACH11, MCS1 to
// MCS9); an EDGE target without EPSK, or a GPRS one, keeps three burst types and has the code
// schemes hidden.
bool CGsmDataModelCapUpdater::UpdateMultiSlotTxInDataModel(QJsonObject& model)
{
    const CGsmCapability cap;
    QJsonArray bursts{QStringLiteral("All 0"), QStringLiteral("All 1"), QStringLiteral("NB (TSC)")};
    QJsonArray schemes{QStringLiteral("CS1"), QStringLiteral("CS2"), QStringLiteral("CS3"),
                       QStringLiteral("CS4"), QStringLiteral("PRACH8"), QStringLiteral("PRACH11")};
    QString description = QStringLiteral("GSM mobile");
    const bool epsk = cap.IsEpskSupported();
    bool burstSupport = true;
    // The classes are tested from the most capable down, and the first match decides. A target
    // with EPSK that also reports EDGE would get the GMSK-only description if the tests were
    // swapped.
    if (epsk) {
        description = QStringLiteral("EDGE mobile (EPSK TX support)");
        for (const char* burst : {"Fixed (TSC)", "Fixed All 0 (TSC)", "Fixed Alter Bits (TSC)", "Fixed All 1 (TSC)",
                                  "OE Pattern (TSC)", "Pattern"})
            bursts.append(QLatin1String(burst));
        for (int n = 1; n <= 9; ++n)
            schemes.append(QStringLiteral("MCS%1").arg(n));
    } else if (cap.IsEdgeSupported()) {
        description = QStringLiteral("EDGE mobile (GMSK TX support only)");
    } else if (cap.IsInterslotRampSupported()) {
        description = QStringLiteral("GPRS mobile");
    } else {
        // Neither EDGE nor interslot ramping: the burst type field is hidden and its list is left
        // as the model has it.
        burstSupport = false;
    }
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    std::vector<SModelWrite> writes = {
        {g1 + QStringLiteral("capDescrip.trait.defaultValue"), description, QStringLiteral("Update failed: Capbility Description")},
        {g1 + QStringLiteral("burstType.defaultSupport"), burstSupport ? 1 : 0,
         QStringLiteral("Update failed: Burst type support status")}};
    if (burstSupport)
        writes.push_back({g1 + QStringLiteral("burstType.trait.value"), bursts, QStringLiteral("Update failed: Burst Type")});
    const QString g3 = QStringLiteral("cmdIf.request.group3.memberProperty.tsCodeScheme%1.");
    // Each slot has its own field, tsCodeScheme0 to tsCodeScheme3. QString::arg returns a new
    // string, so g3 keeps its placeholder for the next round.
    for (int n = 0; n < 4; ++n)
        writes.push_back({g3.arg(n) + QStringLiteral("defaultSupport"), epsk ? 1 : 0,
                          QStringLiteral("Update failed: Code Scheme support status")});
    // The scheme list is written only when the fields are shown; otherwise the model's own list
    // stays behind the hidden fields.
    if (epsk)
        for (int n = 0; n < 4; ++n)
            writes.push_back({g3.arg(n) + QStringLiteral("trait.value"), schemes, QStringLiteral("Update failed: Code Scheme value")});
    writes.push_back({g1 + QStringLiteral("pattern.defaultSupport"), epsk ? 1 : 0,
                      QStringLiteral("Update failed: Burst type of pattern support status")});
    // Fills the members 2tRollbackEpsk to 5tRollbackEpsk, one for each count of slots from two to
    // five.
    for (const char* slotCount : {"2t", "3t", "4t", "5t"})
        writes.push_back({QStringLiteral("cmdIf.response.group1.memberProperty.%1RollbackEpsk.defaultSupport").arg(QLatin1String(slotCount)),
                          epsk ? 1 : 0, QStringLiteral("Update failed: Rollback EPSK support status")});
    return ApplyModelWrites(model, writes);
}

// One capability decides all four fields, so they appear and disappear together.
bool CGsmDataModelCapUpdater::UpdateTxLevelInDataModel(QJsonObject& model)
{
    const int epsk = CGsmCapability().IsEpskSupported() ? 1 : 0;
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    return ApplyModelWrites(
        model, {{g1 + QStringLiteral("pattern.defaultSupport"), epsk, QStringLiteral("Update failed: Patter support status")},
                {g1 + QStringLiteral("modulation.defaultSupport"), epsk, QStringLiteral("Update failed: Modulation support status")},
                {g1 + QStringLiteral("ta.defaultSupport"), epsk, QStringLiteral("Update failed: TA support status")},
                {g1 + QStringLiteral("codeScheme.defaultSupport"), epsk,
                 QStringLiteral("Update failed: Code Scheme support status")}});
}

namespace {

// Path prefix of a calibration data group. The group number replaces %1, so kApcData.arg(5)
// addresses the fields of group 5.
const QString kApcData = QStringLiteral("calDataIf.data.group%1.memberProperty.");

// Five decimals tell a Q14 word from every other.
constexpr int kQ14Decimals = 5;

// A weighting's record word: a Q14 factor, the nearest word to x * 16384, whose box shows it at
// five decimals; or, in the older layout, an offset 1/8 dB value, the nearest word to x * 8 + 4096
// (word 0 keeps -512). Each box ends at the words within its limits (ValueKinds' HeldLimits), so a
// weighting typed at an end is stored as the word the box shows (0.1 would be 1638, read as
// 0.09998; 3.99 would be 4128, read as 4.0).
QJsonObject Q14Field()
{
    // The word is the factor times 16384, so 1.0 is held as 16384. The largest limit used with it,
    // 3.9, is 63897.6 before rounding and still fits the unsigned 16-bit word.
    return QJsonObject{{QStringLiteral("word"), QStringLiteral("uint16")},
                       {QStringLiteral("per"), 16384},
                       {QStringLiteral("round"), QStringLiteral("nearest")}};
}

QJsonObject OffsetQ3Field()
{
    return QJsonObject{{QStringLiteral("word"), QStringLiteral("uint16")},
                       {QStringLiteral("per"), 8},
                       {QStringLiteral("offset"), -512},
                       {QStringLiteral("round"), QStringLiteral("nearest")}};
}

// Stores the limits exactly as passed, next to the field that describes the word. They are not
// rounded to words here; a caller that needs the rounded ends as text asks
// value_kinds::HeldLimits, as the EPSK weights do.
QJsonObject FieldLimits(double minimum, double maximum, const QJsonObject& field)
{
    return QJsonObject{{QStringLiteral("min"), minimum}, {QStringLiteral("max"), maximum}, {QStringLiteral("field"), field}};
}

// The battery compensation's range of the cells of `group` (side x side): dBm or weighting. A
// weighting is a Q14 word: its boxes show the word the handset holds (0.25006 is not 0.250), where
// a dBm value in 1/8 dB shows whole at the form's three.
void AddBatteryRanges(std::vector<SModelWrite>& writes, int group, int side, bool dbm)
{
    // The two modes differ in what they replace. For dBm only the "value" limits are written, and
    // the rest of the cell's trait stays as the model has it. For weightings the whole trait is
    // replaced, so that object must itself carry dataType, default and decimals or the cell would
    // lose them.
    const QJsonObject range = dbm ? QJsonObject{{QStringLiteral("min"), -50}, {QStringLiteral("max"), 50}}
                                  : FieldLimits(0.1, 1.9, Q14Field());
    const QJsonObject weighting{{QStringLiteral("dataType"), QStringLiteral("pointRange")},
                                {QStringLiteral("defaultValue"), QStringLiteral("1")},
                                {QStringLiteral("value"), range},
                                {QStringLiteral("decimals"), kQ14Decimals}};
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            // Cells are named by row and then column, from volTemp00 to volTemp22 for a side of 3
            // and to volTemp44 for a side of 5. The two arg calls belong to the literal alone, not
            // to the joined path.
            const QString member = kApcData.arg(group) + QStringLiteral("volTemp%1%2.trait").arg(i).arg(j);
            if (dbm)
                writes.push_back({member + QStringLiteral(".value"), range,
                                  QStringLiteral("Update battery compensate Failed: range check")});
            else
                writes.push_back({member, weighting, QStringLiteral("Update battery compensate Failed: range check")});
        }
}

// The 3x3 form's row captions and defaults (group 5).
void AddBattery3x3Texts(std::vector<SModelWrite>& writes, bool dbm)
{
    const QString g5 = kApcData.arg(5);
    // For each voltage row: the dBm caption, the weighting caption, and the name used in the
    // failure text.
    const char* const captions[3][3] = {{"Low Voltage (dBm)", "Low Voltage", "Low Voltage"},
                                        {"Mid. Voltage(dBm)", "Mid. Voltage", "Mid Voltage"},
                                        {"High Voltage(dBm)", "High Voltage", "High Voltage"}};
    // These three captions must stay the first entries added, because UpdateEpskApcInDataModel
    // cuts the list after the third. The trailing 0 is joined on separately, since "%10" within
    // one literal would be read by QString::arg as place marker 10.
    for (int v = 0; v < 3; ++v)
        writes.push_back({g5 + QStringLiteral("volTemp%1").arg(v) + QStringLiteral("0.caption"), QLatin1String(captions[v][dbm ? 0 : 1]),
                          QStringLiteral("Update cpation failed: ") + QLatin1String(captions[v][2])});
    // Goes column by column: volTemp00, volTemp10, volTemp20, then volTemp01. The name still has
    // the voltage row first and the temperature column second. The default is neutral in either
    // mode, an offset of 0 dBm or a factor of 1.
    for (int t = 0; t < 3; ++t)
        for (int v = 0; v < 3; ++v) {
            const QString name = QStringLiteral("volTemp%1%2").arg(v).arg(t);
            writes.push_back({g5 + name + QStringLiteral(".trait.defaultValue"), dbm ? QStringLiteral("0") : QStringLiteral("1"),
                              QStringLiteral("Update defaultValue failed: ") + name});
        }
    // The listed defaults apply in dBm mode; in weighting mode each threshold gets "1" instead.
    const char* const thresholds[4][2] = {
        {"lowTempThreshold", "0"}, {"highTempThreshold", "50"}, {"lowVolThreshold", "3"}, {"highVolThreshold", "4.0"}};
    for (const auto& [name, value] : thresholds)
        writes.push_back({g5 + QLatin1String(name) + QStringLiteral(".trait.defaultValue"),
                          dbm ? QLatin1String(value) : QLatin1String("1"),
                          QStringLiteral("Update defaultValue failed: ") + QLatin1String(name)});
}

// Exactly one battery form: the 5x5 (group `group5x5`) where the target takes its TX
// calibration by L1 commands, else the 3x3 (group 5).
void AddBatteryForm(std::vector<SModelWrite>& writes, int group5x5)
{
    // Both flags come from one capability and are exact opposites, so each run shows one form and
    // hides the other. Writing both also undoes what the model held before for the form now
    // hidden.
    const bool extended = CGsmCapability().IsCapOffset120Set();
    writes.push_back({kApcData.arg(5) + QStringLiteral("lowVolThreshold.defaultSupport"), extended ? 0 : 1,
                      QStringLiteral("Update DefaultSupport Failed: Battery Compensate")});
    writes.push_back({kApcData.arg(group5x5) + QStringLiteral("ultraLowVolThreshold.defaultSupport"), extended ? 1 : 0,
                      QStringLiteral("Update DefaultSupport Failed: Battery Compensate")});
}

}  // namespace

// Two independent choices meet here: the packed format decides which fields are shown, and the APC
// extension decides between dBm and weighting. All writes are collected first and applied at the
// end, so a failure in the battery part comes after the field flags are already set.
bool CGsmDataModelCapUpdater::UpdateGmskApcInDataModel(QJsonObject& model)
{
    const CGsmCapability cap;
    const int packed = cap.IsApcPackedFormatSupported() ? 1 : 0;
    const bool dbm = cap.IsApcExtensionSupported();
    const QString g1 = kApcData.arg(1);
    std::vector<SModelWrite> writes = {
        {g1 + QStringLiteral("lowestPower.defaultSupport"), packed, QStringLiteral("Update DefaultSupport Failed: Apc lowest power")},
        {g1 + QStringLiteral("txAfcOffset.defaultSupport"), packed, QStringLiteral("Update DefaultSupport Failed: AFC offset")},
        // Only the packed level word keeps a low DC offset.
        {g1 + QStringLiteral("lowDcOffset.defaultSupport"), packed, QStringLiteral("Update DefaultSupport Failed: Apc low DC offset")},
        // The band record keeps the offset in a signed 16-bit field: a box that took the
        // resource's -65536 to 65535 would write 65535 as -1.
        {g1 + QStringLiteral("txAfcOffset.trait.value.min"), -32768, QStringLiteral("Update range check failed: AFC offset")},
        {g1 + QStringLiteral("txAfcOffset.trait.value.max"), 32767, QStringLiteral("Update range check failed: AFC offset")}};
    // Ranges are prepared for both forms, 9 cells in group 5 and 25 in group 6, whichever one
    // AddBatteryForm then shows.
    AddBatteryRanges(writes, 5, 3, dbm);
    AddBatteryRanges(writes, 6, 5, dbm);
    AddBattery3x3Texts(writes, dbm);
    AddBatteryForm(writes, 6);
    return ApplyModelWrites(model, writes);
}

// v1 selects the layout of the power fields and dbm the unit of the battery compensation; the two
// are separate capabilities and can occur in any combination. The model is read while the list is
// built but changed only by the final ApplyModelWrites, so the traits read below are those the
// caller passed in.
bool CGsmDataModelCapUpdater::UpdateEpskApcInDataModel(QJsonObject& model)
{
    const CGsmCapability cap;
    const bool v1 = cap.IsTxPclVersion1();
    const bool dbm = cap.IsApcVersion1();
    const QString g2 = kApcData.arg(2), g4 = kApcData.arg(4), g6 = kApcData.arg(6);
    std::vector<SModelWrite> writes = {
        {g6 + QStringLiteral("paVbias.trait.value.max"), v1 ? 255 : 7, QStringLiteral("Update range check failed: PA Vbias")}};
    // The members are numbered from 1, pclDac1 to pclDac16. With v1 only the upper limit changes,
    // to 40; without it the limit is 1023 and the number of decimals changes too, which needs the
    // whole trait.
    for (int n = 1; n <= 16; ++n) {
        const QString trait = g2 + QStringLiteral("pclDac%1.trait").arg(n);
        if (v1) {
            writes.push_back({trait + QStringLiteral(".value.max"), 40, QStringLiteral("Update range check failed: PCL DAC")});
            continue;
        }
        // Without the first TX PCL version the band block keeps whole DACs: the box takes whole
        // numbers, so a typed fraction is not dropped on Write.
        QJsonObject whole = GetJsonValueByPathConst(model, trait).toObject();
        // toObject returns a copy, so the changed limits must be put back into the trait before it
        // is queued. Starting from the existing objects keeps members not touched here, such as a
        // minimum.
        QJsonObject limits = whole.value(QStringLiteral("value")).toObject();
        limits.insert(QStringLiteral("max"), 1023);
        whole.insert(QStringLiteral("value"), limits);
        whole.insert(QStringLiteral("decimals"), 0);
        writes.push_back({trait, whole, QStringLiteral("Update range check failed: PCL DAC")});
    }
    const struct {
        const char* member;
        const char* v1Caption;
        const char* caption;
    } weights[] = {{"highWeight", "Hi Comp.(dB)", "High Weight"}, {"lowWeight", "Lo Comp.(dB)", "Low Weight"}};
    // Runs once for the high and once for the low weight; caption, limits and failure text all
    // follow v1, so label and accepted values change together.
    for (const auto& w : weights) {
        const QString caption = QLatin1String(v1 ? w.v1Caption : w.caption);
        const QString trait = g4 + QLatin1String(w.member) + QStringLiteral(".trait.value.");
        const QString failure = QStringLiteral("Update range check failed: Sub-band Weighting, ") + caption;
        writes.push_back({g4 + QLatin1String(w.member) + QStringLiteral(".caption"), caption,
                          QStringLiteral("Update caption failed: Sub-band Weighting, ") + caption});
        // An offset 1/8 dB weight takes -3.99 to 3.99 dB or -512, which its record holds as word
        // 0 (older files keep it so): its range list names the words within -3.99 and 3.99 as
        // its field keeps them (-3.875 and 3.875), and three decimals show each eighth whole. A
        // Q14 weight's cells show the word at five decimals; its tool tip and ends are the words
        // within 0 and 3.9.
        QJsonObject limits;
        if (v1) {
            limits = FieldLimits(-512, 3.99, OffsetQ3Field());
            // The span is worked out apart from the limits because the box must also admit -512,
            // far outside it. The resulting text is "-3.875~3.875,-512": values between -512 and
            // -3.875 pass the numeric minimum but are not in the list.
            const QJsonObject span = value_kinds::HeldLimits(FieldLimits(-3.99, 3.99, OffsetQ3Field()), 3);
            limits.insert(QStringLiteral("decimals"), 3);
            limits.insert(QStringLiteral("rangeCheck"), QString::number(span.value(QStringLiteral("min")).toDouble()) +
                                                            QLatin1Char('~') +
                                                            QString::number(span.value(QStringLiteral("max")).toDouble()) +
                                                            QStringLiteral(",-512"));
        } else {
            limits = FieldLimits(0, 3.9, Q14Field());
            limits.insert(QStringLiteral("decimals"), kQ14Decimals);
        }
        // trait ends in a dot for joining member names; chopping it gives the path of the value
        // object itself, which is replaced as a whole.
        writes.push_back({trait.chopped(1), limits, failure});
    }
    writes.push_back({g2 + QStringLiteral("pclDac16.caption"), v1 ? QStringLiteral("(dB)") : QString(),
                      QStringLiteral("Update caption failed: pclDac16")});
    // These three fields exist only in the v1 layout, whereas interslotLowestDAC below is shown
    // only without it.
    for (const auto& [member, text] : {std::pair<const char*, const char*>{"pcl", "pcl"}, {"paVbias", "PA Vbias"}, {"paGain", "PA Gain"}})
        writes.push_back({g6 + QLatin1String(member) + QStringLiteral(".defaultSupport"), v1 ? 1 : 0,
                          QStringLiteral("Update DefaultSupport Failed: PA Vbias, ") + QLatin1String(text)});
    writes.push_back({kApcData.arg(1) + QStringLiteral("interslotLowestDAC.defaultSupport"), v1 ? 0 : 1,
                      QStringLiteral("Update DefaultSupport Failed: interslotLowestDAC")});
    AddBatteryRanges(writes, 5, 3, dbm);
    const QString unit = dbm ? QStringLiteral("(dBm)") : QStringLiteral("(Weighting)");
    writes.push_back({kApcData.arg(5) + QStringLiteral("volDescription.trait.defaultValue"), unit,
                      QStringLiteral("Update defaultValue failed: Battery Compensate")});
    // Collected apart from the main list so the group 7 texts can go between the captions and the
    // defaults of group 5. The order decides which failure is recorded first.
    std::vector<SModelWrite> texts;
    AddBattery3x3Texts(texts, dbm);
    // The first three entries are the row captions from AddBattery3x3Texts and the rest are
    // defaults. A change to the number or order of captions there must be matched by both uses of
    // 3 here.
    writes.insert(writes.end(), texts.begin(), texts.begin() + 3);
    writes.push_back({kApcData.arg(7) + QStringLiteral("volDescription.trait.defaultValue"), unit,
                      QStringLiteral("Update defaultValue failed: Battery Compensate")});
    const char* const rows[5] = {"Ultra Low Voltage", "Low Voltage", "Mid Voltage", "High Voltage", "Ultra High Voltage"};
    // Captions the first cell of each of the five rows, volTemp00 to volTemp40; the unit is added
    // only in dBm mode.
    for (int v = 0; v < 5; ++v)
        writes.push_back({kApcData.arg(7) + QStringLiteral("volTemp%1").arg(v) + QStringLiteral("0.caption"),
                          QLatin1String(rows[v]) + (dbm ? QStringLiteral(" (dBm)") : QString()),
                          QStringLiteral("Update cpation failed: ") + QLatin1String(rows[v])});
    writes.insert(writes.end(), texts.begin() + 3, texts.end());
    AddBatteryForm(writes, 7);
    return ApplyModelWrites(model, writes);
}

// Reads the target's state and hands it to the overload that edits the model, which can therefore
// be called with given flags and no query.
bool CGsmDataModelCapUpdater::UpdatePmInDataModel(QJsonObject& model)
{
    const CGsmCapability gsm;
    const bool tlf = gsm.IsRxLossTlfSupported();
    // Stays all false unless the conditions below allow the query. Every band then counts as
    // having no external LNA, which leaves the switch usable at IF flag 0.
    bool elna[5] = {};
    if (tlf && (gsm.IsRxPathLossV3ExSupported() || gsm.IsRxPathLossV3Supported()))
        gsm.GetElnaSupportBands(elna);
    return UpdatePmInDataModel(model, tlf, elna);
}

// Separates visibility (defaultSupport, from tlf) from usability (the pair table and
// defaultEnableStatus, from elna). The table is written even when the switch is hidden.
bool CGsmDataModelCapUpdater::UpdatePmInDataModel(QJsonObject& model, bool tlf, const bool (&elna)[5])
{
    qCDebug(lcGsmModels()).noquote() << "CGsmDataModelCapUpdater::UpdatePmInDataModel isTlfSupport:" << tlf;
    QJsonObject pairs;
    // Makes twelve keys such as "GSM850,0", one for each band from 1 to 4 and flag from 0 to 2.
    // With an external LNA on DCS1800 only, "DCS1800,0" is 0 while "GSM900,0" is 1; keys with flag
    // 1 or 2 are 0 in any case. GSM450, index 0, gets no key.
    for (int band = 1; band <= 4; ++band)
        for (int flag = 0; flag <= 2; ++flag)
            pairs.insert(GetBandName(band) + QLatin1Char(',') + QString::number(flag), flag == 0 && !elna[band] ? 1 : 0);
    qCDebug(lcGsmModels()).noquote() << "UpdatePmInDataModel--- enableStatusPairByBand" << pairs;
    const QString member = QStringLiteral("cmdIf.request.group1.memberProperty.sawless.");
    // A default band that names no band reads as one without an external LNA.
    const int defaultBand = GetBandIndex(
        GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberProperty.band.trait.defaultValue")).toString());
    // The bounds test comes first, so an index of -1 never reads the array.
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

// Both loss columns follow the one flag and are written in turn, so a failure on loss2 leaves
// loss1 already changed.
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

// Reuses the older layout's update for the first two columns and stops if that fails, since the
// failure is already recorded there. Only the third column depends on tlf.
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

// Fills two opposite band tables and gives loss3 the one and loss4 and loss5 the other, so for
// each listed band either loss3 is enabled or the other two are, not both. With an external LNA on
// PCS1900 only, loss3 has PCS1900 at 0 and the other three bands at 1.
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
    // The defaultEnableStatus values repeat the table's answer for the band the page opens with,
    // so its first state agrees with what choosing that band would give.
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
