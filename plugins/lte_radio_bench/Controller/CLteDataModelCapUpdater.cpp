/*
 * Fills the JSON data model of an LTE test page with what the target reports: its bands, frequency
 * ranges, TX and RX routes, and the choices and defaults that depend on them. The updates query
 * the capability objects, build lists or objects keyed by band, route or setting name, and write
 * them at the model paths the caller passes. Grouped TX and RX routes are first copied into static
 * tables which the later steps read, so the step that builds a table must come first. Several
 * steps also read back what an earlier one wrote into the model. When an update returns false, the
 * model keeps whatever was written before the failure.
 */
#include "Controller/CLteDataModelCapUpdater.h"

#include "framework/v7/RecordNameText.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMap>
#include <QSet>
#include <QVector>

#include "framework/model/JsonModelPath.h"
#include "Controller/LteLogging.h"


namespace {

constexpr int kBandSlots = CLteCapability::kBandSlots;

QString Num(long long value)
{
    return QString::number(value);
}

// Writes one value to every path of a list; false at the first path that cannot be written.
bool WriteAll(QJsonObject& model, const QStringList& paths, const QJsonValue& value)
{
    // An empty list writes nothing and counts as success, so a caller leaves a member out by
    // leaving its path list empty. On failure the paths before the failing one have already been
    // changed.
    for (const QString& path : paths)
        if (!ModifyJsonValueByPath(model, path, value))
            return false;
    return true;
}

// Reads the object at a path, sets one key and writes it back; the other keys stay.
bool ExtendObject(QJsonObject& model, const QString& path, const QString& key, const QJsonValue& value)
{
    // toObject() gives an empty object for a value that is not an object, so the first key can be
    // added where none exists yet. Methods that extend a value band by band rely on this.
    QJsonObject object = GetJsonValueByPathConst(model, path).toObject();
    object.insert(key, value);
    return ModifyJsonValueByPath(model, path, object);
}

QJsonArray TextArray(const QStringList& texts)
{
    return QJsonArray::fromStringList(texts);
}

// Gives one band's range as {min, max}; side is "uplink" or "downlink". A band without a table
// entry arrives as Null from GetFreqJsonValueByBand, gets the range 0 to 65535 and clears *found.
// An entry that lacks the asked side gives 0 to 0 with *found still true, because the flag speaks
// of the entry and not of the side.
QJsonObject Range(const QJsonValue& entry, const char* side, bool* found)
{
    *found = entry.isObject();
    if (!*found)
        return QJsonObject{{QStringLiteral("min"), 0}, {QStringLiteral("max"), 65535}};
    const QJsonObject object = entry.toObject();
    const QJsonObject edges = object.value(QLatin1String(side)).toObject();
    return QJsonObject{{QStringLiteral("min"), edges.value(QStringLiteral("low")).toInt(0)},
                       {QStringLiteral("max"), edges.value(QStringLiteral("high")).toInt(0)}};
}

// The band table, read once: its contents never change while the plug-in runs.
const QJsonObject& BandTable()
{
    // The lambda runs at the first call only, and C++ makes that initialization thread-safe. A
    // resource that cannot be opened, or that holds no JSON object, leaves the table empty for the
    // rest of the run: band lookups then find no entry and Get3gppDataModel reports an error.
    static const QJsonObject table = [] {
        QFile file(QStringLiteral(":/3gpp.json"));
        if (!file.open(QIODevice::ReadOnly))
            return QJsonObject();
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        return document.isObject() ? document.object() : QJsonObject();
    }();
    return table;
}

// ---------------------------------------------------------------------------------------------
// The TX route table: the target's TX combination records grouped by band.

constexpr int kTxGroups = 35;
// The TX table is a fixed array of 35 band groups with 16 routes each. BuildTxRouteTable logs and
// drops records beyond either limit.
constexpr int kTxEntries = 16;

// Where the TX combination record keeps the fields after its band (offsets into its detail).
constexpr int kTxTotalCount = 0;
constexpr int kTxFeRoute = 1;
constexpr int kTxPort = 2;
constexpr int kTxPortLength = 8;
constexpr int kTxStx = 10;
// The list holds 16-bit route numbers, low byte first, so its three entries take bytes 12 to 17 of
// the detail.
constexpr int kTxTotalList = 12;
constexpr int kTxTotalListCapacity = 3;

// One TX route in the form the pages need. pathFlags is the record's kind mask, which TxPathTypes
// and HeldTpcPathTypes turn into names. port is kept bare; the "TX_IO_" prefix is added when it is
// written to a model.
struct STxRouteTableEntry {
    std::uint8_t pathFlags = 0;
    std::uint8_t feRouteIdx = 0;
    std::uint8_t stx = 0;
    QString totalRoute;
    QString port;
};

// The routes of one band. routes[k] and entries[k] describe the same route and are filled for k
// below count. Band 0 marks an unused group, and UpdateTxRouteByBand stops at the first one, so
// groups must fill the table from the front without gaps.
struct STxRouteTableBand {
    std::uint8_t band = 0;
    std::uint8_t count = 0;
    std::uint16_t routes[kTxEntries] = {};
    STxRouteTableEntry entries[kTxEntries];
};

// Hands out the one TX table by reference, sized in its type so that range-for works on it. It is
// static and shared by all objects of the class, so it holds the result of the latest successful
// BuildTxRouteTable, and calls that build or read it must not overlap in time.
STxRouteTableBand (&TxRouteTable())[kTxGroups]
{
    static STxRouteTableBand table[kTxGroups];
    return table;
}

// Lists the path kinds of a route's mask. "Normal" comes first whatever bit 0 says; bits 1 to 3
// add names[0] to names[2], and a null name hides its kind. With the V3 names, flags 0x06 give
// "Normal", "Filter Mode" and "CCA PA Mode".
QStringList TxPathTypes(std::uint8_t flags, const char* const names[3])
{
    QStringList modes{QStringLiteral("Normal")};
    for (int bit = 1; bit <= 3; ++bit)
        if ((flags & (1u << bit)) != 0 && names[bit - 1] != nullptr)
            modes << QLatin1String(names[bit - 1]);
    return modes;
}

// The TPC kinds a route holds, as a calibration page names them: those of its kind mask. A route
// whose mask holds none of the kinds keeps the plain one, so the page still has an entry.
QStringList HeldTpcPathTypes(std::uint8_t flags, const char* const names[3])
{
    // "Normal" is dropped when bit 0 is clear and another kind is left to show: flags 0x04 give
    // just names[1], while flags 0 keep "Normal". The result therefore always has a first element,
    // which UpdateTxRouteDefaultValue takes without a check.
    QStringList modes = TxPathTypes(flags, names);
    if ((flags & 0x1u) == 0 && modes.size() > 1)
        modes.removeFirst();
    return modes;
}

QString TextField(const std::uint8_t* bytes, int length)
{
    return RecordNameText(bytes, length);
}

// ---------------------------------------------------------------------------------------------
// The RX comp-route tables of V2, V3 and V5: the route records grouped by band.

struct SRxTableShape {
    int groups;
    int routesPerGroup;
    int recordSize;
};
// Indexed by ERxVersion in the order V2, V3, V5, the same order as kLabelLayouts and the tables in
// RxTable. A new version needs a row in each of them. The record size is checked against the real
// struct by an assertion in InitGeneralRxCap.
constexpr SRxTableShape kRxShapes[] = {{35, 24, 310}, {25, 6, 90}, {25, 36, 54}};

// The record is kept as raw bytes so that the same code serves the three struct layouts; LabelsOf
// finds the fields through kLabelLayouts.
struct SRxRoute {
    std::uint16_t route = 0;
    QByteArray record;  // the whole route record
};

struct SRxGroup {
    std::uint8_t band = 0;
    QVector<SRxRoute> routes;
};

// One static table per version, shared by all objects of the class. It stays empty until
// InitGeneralRxCap has succeeded for that version, and readers then loop over nothing. As with the
// TX table, calls that rebuild and read the same version must not overlap.
QVector<SRxGroup>& RxTable(CLteDataModelCapUpdater::ERxVersion version)
{
    static QVector<SRxGroup> tables[3];
    return tables[version];
}

// Offsets outside the record read as 0, so computed offsets need no check of their own at the call
// sites.
std::uint8_t Byte(const QByteArray& record, int offset)
{
    return offset >= 0 && offset < record.size() ? static_cast<std::uint8_t>(record.at(offset)) : 0;
}

// The low byte comes first: bytes 0x34 0x12 give 0x1234. At the last byte of a record the missing
// high byte counts as 0.
std::uint16_t Word(const QByteArray& record, int offset)
{
    return static_cast<std::uint16_t>(Byte(record, offset) | (Byte(record, offset + 1) << 8));
}

// Where a route's labels lie in its record, per version and route type: FE route number, the
// main and diversity IO names, the SRX number(s), and how far the position p moves each.
struct SRouteLabelLayout {
    // The limit for the position byte: at or above it, the offsets below would run into the next
    // field. In V2 type 1, 16 positions put the FE words at bytes 6 to 37, the IO names at 38 to
    // 293 and the SRX bytes at 294 to 309, which is exactly the 310-byte record.
    int maxPositions;  // 1: no positions (V5)
    int fe;
    int feStride;
    // True when the FE route number takes two bytes, as in type 1 routes; type 2 routes keep it in
    // one.
    bool feWide;
    int io;
    int ioStride;
    // Length of one name. The diversity name follows the main one directly, so a position takes
    // twice this length: with 8 the stride is 16.
    int ioLength;
    int srx;
    int srxStride;
    int elna;  // main eLNA mode, diversity at +1; -1 when the record has none
};
// [version][type - 1]
constexpr SRouteLabelLayout kLabelLayouts[3][2] = {
    {{16, 6, 2, true, 38, 16, 8, 294, 1, -1}, {8, 6, 1, false, 14, 16, 8, 142, 2, -1}},
    {{4, 6, 2, true, 14, 16, 8, 86, 1, 78}, {2, 6, 1, false, 8, 16, 8, 44, 2, 40}},
    {{1, 6, 0, true, 8, 0, 16, 40, 0, -1}, {1, 6, 0, false, 7, 0, 16, 39, 0, -1}},
};

// A route's fields decoded for display. They are filled in only when ok is true, except type,
// which is set in any case. The eLNA modes stay -1 for versions whose records carry none.
struct SRouteLabels {
    bool ok = false;
    int type = 0;
    QString fe;
    QString port;
    int srx0 = 0;
    int srx1 = 0;
    int elnaMain = -1;
    int elnaDiv = -1;
};

// Decodes one route record into display texts and numbers. ok stays false for a type other than 1
// or 2 and for a position outside the layout. Callers skip such a route, so it must be skipped in
// each list alike or the page would offer a route without labels.
SRouteLabels LabelsOf(CLteDataModelCapUpdater::ERxVersion version, const QByteArray& record)
{
    SRouteLabels labels;
    labels.type = Byte(record, 5);
    if (labels.type != 1 && labels.type != 2)
        return labels;
    const SRouteLabelLayout& l = kLabelLayouts[version][labels.type - 1];
    // The position byte chooses which of the repeated fields this route uses. V5 records have one
    // set of fields, so the byte is ignored there and p is 0.
    const int p = l.maxPositions > 1 ? Byte(record, 4) : 0;
    if (p >= l.maxPositions) {
        qCWarning(lcLteCapUpdater).noquote() << "route" << Word(record, 2) << "position" << p
                                             << "lies outside its record; skipped";
        return labels;
    }
    // Traced for V3 type 1 at position 2: the FE word is at 6 + 2 * 2 = 10, the main name at 14 +
    // 16 * 2 = 46, the diversity name at 54, the SRX byte at 88 and the eLNA modes at 82 and 83.
    const int fe = l.fe + l.feStride * p;
    labels.fe = Num(l.feWide ? Word(record, fe) : Byte(record, fe));
    const int io = l.io + l.ioStride * p;
    const QByteArray main = record.mid(io, l.ioLength);
    const QByteArray div = record.mid(io + l.ioLength, l.ioLength);
    labels.port = QStringLiteral("RX_IO_") +
                  TextField(reinterpret_cast<const std::uint8_t*>(main.constData()), main.size()) +
                  QStringLiteral(", RXD_IO_") +
                  TextField(reinterpret_cast<const std::uint8_t*>(div.constData()), div.size());
    const int srx = l.srx + l.srxStride * p;
    // srx1 has meaning for type 2 routes only. For type 1 it is merely the following byte, and
    // UpdateRxEachRouteInfo does not use it.
    labels.srx0 = Byte(record, srx);
    labels.srx1 = Byte(record, srx + 1);
    if (l.elna >= 0) {
        labels.elnaMain = Byte(record, l.elna + 2 * p);
        labels.elnaDiv = Byte(record, l.elna + 2 * p + 1);
    }
    labels.ok = true;
    return labels;
}

// The eLNA mode number is the index into these lists. The lengths 5 and 6 are repeated in ElnaName
// and must change together with the lists.
const char* const kElnaNamesV3[] = {"OFF", "ALWAYS_ON", "ALWAYS_ON_2ND_SAW", "BYPASS", "BYPASS_2ND_SAW"};
const char* const kElnaNamesV5[] = {"OFF", "BYPASS_LOW_TX_ISO", "BYPASS_HIGH_TX_ISO", "ALWAYS_ON_LOW_TX_ISO",
                                    "ALWAYS_ON_HIGH_TX_ISO", "BYPASS_LOW_TX_ISO_R_MATCHING"};

QString ElnaName(bool v5, int mode)
{
    const int count = v5 ? 6 : 5;
    if (mode < 0 || mode >= count)
        return QStringLiteral("UNKNOWN(%1)").arg(mode);  // no name: never read past the list
    return QLatin1String(v5 ? kElnaNamesV5[mode] : kElnaNamesV3[mode]);
}

// Bypass choices of an eLNA mode: 1 Bypass only, 2 No Bypass only, 3 both.
int BypassChoices(bool v5, int mode)
{
    // The result is a bit mask, which UpdateRxCompRouteByBand tests with & 1 and & 2. OFF leaves
    // the bypass alone, the ALWAYS_ON modes (1 and 2 in V3, 3 and 4 in V5) leave No Bypass alone,
    // and the remaining modes, unknown ones included, offer both.
    if (mode == 0)
        return 1;
    if (v5 ? (mode == 3 || mode == 4) : (mode == 1 || mode == 2))
        return 2;
    return 3;
}

// For route 12 the key is "(Route 12) Bypass" or "(Route 12) No Bypass". The same text is a choice
// in the eLNA mode lists and a key of the RSSI gain lists, so both must be made here or the page
// finds no gains for its choice.
QString BypassKey(std::uint16_t route, bool bypass)
{
    return QStringLiteral("(Route %1) %2").arg(route).arg(bypass ? QStringLiteral("Bypass") : QStringLiteral("No Bypass"));
}

// Gives for example "(Band 3) Type 2". This text is a choice in the band's route type list and the
// key of the route and calibration type lists. UpdateRouteTypeValuePair also recognises it by its
// ending, so the wording cannot change in one place alone.
QString RouteTypeText(int band, int type)
{
    return QStringLiteral("(Band %1) Type %2").arg(band).arg(type);
}

// Both ends are included: Gains(1, 5) gives G1, G2, G3, G4 and G5.
QJsonArray Gains(int first, int last)
{
    QJsonArray list;
    for (int g = first; g <= last; ++g)
        list.append(QStringLiteral("G%1").arg(g));
    return list;
}

QJsonArray Pair(int a, int b)
{
    return QJsonArray{QStringLiteral("G%1").arg(a), QStringLiteral("G%1").arg(b)};
}

// Undefined stands for an empty list and for a value that is no array. UpdateRxDefaultValue turns
// it into an empty text.
QJsonValue FirstElement(const QJsonValue& value)
{
    const QJsonArray array = value.toArray();
    return array.isEmpty() ? QJsonValue(QJsonValue::Undefined) : array.first();
}

}  // namespace

// =============================================================================================
// Band table and band/frequency update

std::string CLteDataModelCapUpdater::Get3gppDataModel() const
{
    // A failed load shows up here as an empty table and gives the caller an empty string.
    if (BandTable().isEmpty()) {
        qCCritical(lcLteCapUpdater).noquote() << "CLteDataModelUpdater::Get3gppDataModel: cannon get the data Model";
        return std::string();
    }
    return ToCompactModelText(BandTable());
}

// Returns the band table's entry, or Null when the band is missing or its entry is empty. Range
// depends on that Null to choose its fallback, while UpdateCaRxSetting converts it to an empty
// object and so gets the range 0 to 0.
QJsonValue CLteDataModelCapUpdater::GetFreqJsonValueByBand(int band) const
{
    const QJsonValue entry =
        BandTable().value(QStringLiteral("operatingBand")).toObject().value(Num(band));
    qCDebug(lcLteCapUpdater).noquote() << "=======GetFreqJsonValueByBand " << Num(band)
                                       << QJsonDocument(entry.toObject()).toJson(QJsonDocument::Compact);
    if (!entry.isObject() || entry.toObject().isEmpty())
        return QJsonValue(QJsonValue::Null);
    return entry;
}

bool CLteDataModelCapUpdater::UpdateBandFreqInDataModel(QJsonObject& model, const QList<SBandPathDir>& bands,
                                                        const QList<SFreqPathDir>& freqs)
{
    // The flags are filled by the capability call; a failed call ends the update before the model
    // is touched.
    bool flags[kBandSlots];
    if (!m_lteCap.GetSupportBands(flags))
        return false;
    return UpdateBandFreq(model, flags, bands, freqs);
}

// Works like UpdateBandFreqInDataModel but starts from the bands that support DPD, so a DPD page
// offers those only.
bool CLteDataModelCapUpdater::UpdateDpdBandFreqInDataModel(QJsonObject& model, const QList<SBandPathDir>& bands,
                                                           const QList<SFreqPathDir>& freqs)
{
    bool flags[kBandSlots];
    if (!m_lteCap.GetDpdSupportBands(flags))
        return false;
    return UpdateBandFreq(model, flags, bands, freqs);
}

// Builds the uplink and downlink band lists once and writes each to the paths of its direction,
// then does the same with the frequency ranges, keyed by band. The array size in the parameter is
// not enforced by C++: flags must have kBandSlots elements, which is the loop's bound.
bool CLteDataModelCapUpdater::UpdateBandFreq(QJsonObject& model, const bool flags[64],
                                             const QList<SBandPathDir>& bands, const QList<SFreqPathDir>& freqs)
{
    qCDebug(lcLteCapUpdater).noquote() << "[CLteDataModelUpdater] UpdateBandFrequency"
                                       << QJsonDocument(model).toJson(QJsonDocument::Compact);
    QStringList uplink;
    QStringList downlink;
    for (int index = 0; index < kBandSlots; ++index) {
        if (!flags[index])
            continue;
        // flags is indexed by slot and not by band number; GetBandByIndex translates the slot into
        // the band that pages and the band table use.
        const std::uint16_t band = m_lteCap.GetBandByIndex(static_cast<std::uint8_t>(index));
        downlink << Num(band);
        if (!m_lteCap.IsSupportBand(band))
            uplink << Num(band);
    }
    const QString modelName = model.value(QStringLiteral("modelName")).toString();
    for (const SBandPathDir& dir : bands) {
        const QStringList& list = dir.m_isUplink ? uplink : downlink;
        // With no band in this direction, the member keeps the list the page came with instead of
        // getting an empty one. The ranges below follow the same rule.
        if (list.isEmpty())
            continue;
        if (!ModifyJsonValueByPath(model, dir.m_path, TextArray(list))) {
            qCCritical(lcLteCapUpdater).noquote() << modelName << "Update band mapping failed";
            return false;
        }
    }
    QJsonObject uplinkRanges;
    for (const QString& band : uplink) {
        bool found = false;
        uplinkRanges.insert(Num(band.toInt()), Range(GetFreqJsonValueByBand(band.toInt()), "uplink", &found));
    }
    QJsonObject downlinkRanges;
    for (const QString& band : downlink) {
        // A band without a table entry is not fatal: it gets the fallback range. For the downlink
        // a failed check is also recorded in the model, whereas for the uplink the found flag is
        // not looked at.
        bool found = false;
        downlinkRanges.insert(Num(band.toInt()), Range(GetFreqJsonValueByBand(band.toInt()), "downlink", &found));
        if (!found)
            AddModelUpdateResult(model, false, QStringLiteral("Update Band") + band + QStringLiteral(" frequency range check failed"));
    }
    for (const SFreqPathDir& dir : freqs) {
        const QJsonObject& ranges = dir.m_isUplink ? uplinkRanges : downlinkRanges;
        if (ranges.isEmpty())
            continue;
        if (!ModifyJsonValueByPath(model, dir.m_path, ranges)) {
            qCCritical(lcLteCapUpdater).noquote() << modelName << "Update frequency mapping failed";
            return false;
        }
    }
    return true;
}

// =============================================================================================
// TX pages of V0 and V1

bool CLteDataModelCapUpdater::UpdateCsrEnable(QJsonObject& model, const QStringList& paths)
{
    qCDebug(lcLteCapUpdater).noquote() << "[CLteDataModelUpdater] UpdateCsrEnable";
    return WriteAll(model, paths, m_lteCap.IsCsrSupported() ? 1 : 0);
}

bool CLteDataModelCapUpdater::UpdateTxEnableEtV1(QJsonObject& model, const QString& path)
{
    qCDebug(lcLteCapUpdater).noquote() << "[CLteDataModelUpdater] UpdateTxEnableEtV1";
    // Either of the two RAT indexes is enough to enable the member. The DPD and CIM3 updates below
    // follow the same pattern, each with its own capability word.
    const bool on = m_mmrfCap.IsRatInWord36(5) || m_mmrfCap.IsRatInWord36(4);
    return ModifyJsonValueByPath(model, path, on ? 1 : 0);
}

bool CLteDataModelCapUpdater::UpdateTxEnableDpdV1(QJsonObject& model, const QString& path)
{
    qCDebug(lcLteCapUpdater).noquote() << "[CLteDataModelUpdater] UpdateTxEnableDpdV1";
    const bool on = m_mmrfCap.IsRatInWord28(5) || m_mmrfCap.IsRatInWord28(4);
    return ModifyJsonValueByPath(model, path, on ? 1 : 0);
}

bool CLteDataModelCapUpdater::UpdateTxEnableCim3V1(QJsonObject& model, const QString& path)
{
    qCDebug(lcLteCapUpdater).noquote() << "[CLteDataModelUpdater] UpdateTxEnableCim3V1";
    const bool on = m_mmrfCap.IsRatInWord32(5) || m_mmrfCap.IsRatInWord32(4);
    return ModifyJsonValueByPath(model, path, on ? 1 : 0);
}

// Writes the ET, DPD and CIM3 enable flags and then the calibration modes per band. The DPD and
// CIM3 members are optional and an empty path skips them; the first failing write ends the update.
bool CLteDataModelCapUpdater::UpdateGeneralTxV1(QJsonObject& model, const STxCapDataModelPathV1& p)
{
    for (const QString& path : p.m_etSupportPaths)
        if (!UpdateTxEnableEtV1(model, path))
            return false;
    if (!p.m_dpdSupportPath.isEmpty() && !UpdateTxEnableDpdV1(model, p.m_dpdSupportPath))
        return false;
    if (!p.m_cim3SupportPath.isEmpty() && !UpdateTxEnableCim3V1(model, p.m_cim3SupportPath))
        return false;
    return UpdateTxCalModeByBandV1(model, p);
}

// Gives each supported band its list of calibration modes and a flag telling whether there is a
// choice. A band with the filter mode but no HRM gets "Normal" and "Filter" and flag 1; a band
// with "Normal" alone gets flag 0.
bool CLteDataModelCapUpdater::UpdateTxCalModeByBandV1(QJsonObject& model, const STxCapDataModelPathV1& p)
{
    bool flags[kBandSlots];
    if (!m_lteCap.GetSupportBands(flags))
        return false;
    QJsonObject modesByBand;
    QJsonObject enableByBand;
    for (int index = 0; index < kBandSlots; ++index) {
        if (!flags[index])
            continue;
        const std::uint16_t band = m_lteCap.GetBandByIndex(static_cast<std::uint8_t>(index));
        QStringList modes{QStringLiteral("Normal")};
        if (m_lteCap.IsFilterModeSupportByBand(static_cast<std::uint8_t>(band)))
            modes << QStringLiteral("Filter");
        if (m_lteCap.IsHrmModeSupportByBand(static_cast<std::uint8_t>(band)))
            modes << QStringLiteral("HRM");
        qCDebug(lcLteCapUpdater).noquote() << "UpdateTxCalModeByBandV1 band" << band << modes;
        modesByBand.insert(Num(band), TextArray(modes));
        enableByBand.insert(Num(band), modes.size() >= 2 ? 1 : 0);
    }
    // The member shows once the page has more than one band to choose from.
    if (enableByBand.size() > 1 && !p.m_calModeSupportPath.isEmpty() &&
        !ModifyJsonValueByPath(model, p.m_calModeSupportPath, 1))
        return false;
    return WriteAll(model, p.m_calModeValuePairPaths, modesByBand) &&
           WriteAll(model, p.m_calModeEnablePaths, enableByBand);
}

// Builds one pair object, with 0 for MIPI bands and 1 for the others, and writes it to 24 members:
// vBiasDac0 to vBiasDac7, vm00 to vm07 and vm10 to vm17. The member names are put together from
// prefix and digit, so they must match the page's model.
bool CLteDataModelCapUpdater::UpdateTpcDefaultEnable(QJsonObject& model)
{
    qCDebug(lcLteCapUpdater).noquote() << "UpdateTpcDefaultEnable";
    bool flags[kBandSlots];
    if (!m_lteCap.GetSupportBands(flags))
        return false;
    QJsonObject pair;
    for (int index = 0; index < kBandSlots; ++index) {
        if (!flags[index])
            continue;
        const std::uint16_t band = m_lteCap.GetBandByIndex(static_cast<std::uint8_t>(index));
        qCDebug(lcLteCapUpdater).noquote() << "UpdateTpcDefaultEnable" << band;
        pair.insert(Num(band), m_lteCap.IsMipiBand(static_cast<std::uint8_t>(band)) ? 0 : 1);
    }
    qCDebug(lcLteCapUpdater).noquote() << "UpdateTpcDefaultEnable--- enableStatusPairByBand"
                                       << QJsonDocument(pair).toJson(QJsonDocument::Compact);
    const char* const prefixes[] = {"calDataIf.data.group6.memberProperty.vBiasDac",
                                    "calDataIf.data.group7.memberProperty.vm0",
                                    "calDataIf.data.group8.memberProperty.vm1"};
    for (const char* prefix : prefixes)
        for (int k = 0; k < 8; ++k)
            if (!ModifyJsonValueByPath(model, QLatin1String(prefix) + Num(k) + QStringLiteral(".trait.enableStatusPair"),
                                       pair))
                return false;
    return true;
}

// Adds one mode list per band to the object at path and keeps its other keys. The write happens
// band by band, so after a failure the bands handled before it are already in the model.
bool CLteDataModelCapUpdater::UpdateRsrpRsrqRxCalModeV1(QJsonObject& model, const QString& path)
{
    bool flags[kBandSlots];
    if (!m_lteCap.GetSupportBands(flags))
        return false;
    for (int index = 0; index < kBandSlots; ++index) {
        if (!flags[index])
            continue;
        const std::uint16_t band = m_lteCap.GetBandByIndex(static_cast<std::uint8_t>(index));
        QStringList modes{QStringLiteral("Normal mode")};
        if (m_lteCap.IsFilterModeSupportByBand(static_cast<std::uint8_t>(band)))
            modes << QStringLiteral("Filter mode");
        if (m_lteCap.IsHrmModeSupportByBand(static_cast<std::uint8_t>(band)))
            modes << QStringLiteral("Hrm mode");
        if (!ExtendObject(model, path, Num(band), TextArray(modes)))
            return false;
    }
    return true;
}

// =============================================================================================
// TX routes of V2, V3 and V5

bool CLteDataModelCapUpdater::BuildTxRouteTable()
{
    // Groups the target's TX records by band into the shared table. Both the failure check and the
    // count check come before the table is cleared, so a failed read leaves the former contents in
    // place.
    SLteTxCaRouteInfo records[kLteTxCaV2Capacity];
    int count = 0;
    if (!m_lteCap.GetTxCaCombinations(&count, records, 0) || count <= 0)
        return false;
    // The count comes from the target's answer and is limited to the size of the local array
    // before it bounds the loop.
    count = std::min(count, kLteTxCaV2Capacity);
    STxRouteTableBand(&table)[kTxGroups] = TxRouteTable();
    // Clearing sets each band to 0 and each count to 0. Without it, groups of a former and longer
    // table would remain behind the new ones and be listed as bands of this target.
    for (STxRouteTableBand& group : table)
        group = STxRouteTableBand();
    int g = -1;
    int k = 0;
    for (int i = 0; i < count; ++i) {
        const SLteTxCaRouteInfo& r = records[i];
        // A group ends where the band differs from the record before it, so the records of one
        // band must be adjacent. If a band came up again later it would open a second group, and
        // in UpdateTxRouteByBand the later list would replace the earlier one under the same key.
        if (g >= 0 && i > 0 && r.band == records[i - 1].band) {
            ++k;
        } else {
            ++g;
            k = 0;
        }
        // A full group drops just its surplus routes: k keeps rising until the band changes, and
        // the next band then starts at 0. When the groups themselves are used up, no later record
        // could fit, so the loop ends.
        if (g >= kTxGroups || k >= kTxEntries) {
            qCWarning(lcLteCapUpdater).noquote() << "TX route" << r.routeIndex << "of band" << r.band
                                                 << "does not fit the TX route table; skipped";
            if (g >= kTxGroups)
                break;
            continue;
        }
        STxRouteTableBand& group = table[g];
        group.band = static_cast<std::uint8_t>(r.band);
        group.routes[k] = r.routeIndex;
        STxRouteTableEntry& entry = group.entries[k];
        entry.pathFlags = r.kindMask;
        entry.feRouteIdx = r.detail[kTxFeRoute];
        entry.stx = r.detail[kTxStx];
        entry.port = TextField(r.detail + kTxPort, kTxPortLength);
        // The list has room for three numbers, so the count byte is limited before the loop. With
        // count 2 and the bytes 05 00 07 01 the text is " 5, 263", since 7 + 1 * 256 = 263; it
        // starts with a space.
        const int totals = std::min<int>(r.detail[kTxTotalCount], kTxTotalListCapacity);
        QString text;
        for (int t = 0; t < totals; ++t) {
            const int at = kTxTotalList + 2 * t;
            const int route = r.detail[at] | (r.detail[at + 1] << 8);
            text += (t == 0 ? QStringLiteral(" ") : QStringLiteral(", ")) + Num(route);
        }
        entry.totalRoute = text;
        group.count = static_cast<std::uint8_t>(k + 1);
    }
    return true;
}

bool CLteDataModelCapUpdater::UpdateTxRouteByBand(QJsonObject& model, const QStringList& paths)
{
    QJsonObject byBand;
    for (const STxRouteTableBand& group : TxRouteTable()) {
        // Band 0 marks the end of the filled groups, so unused ones do not become a band "0".
        if (group.band == 0)
            break;
        QStringList routes;
        for (int k = 0; k < group.count; ++k)
            routes << Num(group.routes[k]);
        byBand.insert(Num(group.band), TextArray(routes));
    }
    return WriteAll(model, paths, byBand);
}

// Writes five objects that are all keyed by route number, so that one chosen route selects its
// total routes, path types, FE route, port and STX. Unused groups have count 0 and add nothing.
// The type names depend on m_isHeldKindsOnly: either with "Normal" always in front or limited to
// the kinds the route holds.
bool CLteDataModelCapUpdater::UpdateTxRouteInfoV3(QJsonObject& model, const STxCapDataModelPathV3& p)
{
    static const char* const names[3] = {"Filter Mode", "CCA PA Mode", "Filter + CCA"};
    QJsonObject total, types, feRoute, port, stx;
    for (const STxRouteTableBand& group : TxRouteTable()) {
        for (int k = 0; k < group.count; ++k) {
            const QString key = Num(group.routes[k]);
            const STxRouteTableEntry& e = group.entries[k];
            total.insert(key, e.totalRoute);
            types.insert(key, TextArray(p.m_isHeldKindsOnly ? HeldTpcPathTypes(e.pathFlags, names)
                                                            : TxPathTypes(e.pathFlags, names)));
            feRoute.insert(key, Num(e.feRouteIdx));
            port.insert(key, QStringLiteral("TX_IO_") + e.port);
            stx.insert(key, QStringLiteral("STX") + Num(e.stx));
        }
    }
    return WriteAll(model, p.m_totalRoutePaths, total) && WriteAll(model, p.m_routePathTypePaths, types) &&
           WriteAll(model, p.m_feRouteIdxPaths, feRoute) && WriteAll(model, p.m_portPaths, port) &&
           WriteAll(model, p.m_stxPaths, stx);
}

// Takes the first route of the first band as the page's preset. BuildTxRouteTable must have
// succeeded before: it then had at least one record, and the first one lands in group 0, entry 0.
// The path type must equal the first item of the list written by UpdateTxRouteInfoV3, so it is
// chosen by the same flag.
bool CLteDataModelCapUpdater::UpdateTxRouteDefaultValue(QJsonObject& model, const STxCapDataModelPathV3& d)
{
    static const char* const names[3] = {"Filter Mode", "CCA PA Mode", "Filter + CCA"};
    const STxRouteTableBand& group = TxRouteTable()[0];
    const STxRouteTableEntry& e = group.entries[0];
    const QString pathType =
        d.m_isHeldKindsOnly ? HeldTpcPathTypes(e.pathFlags, names).first() : QStringLiteral("Normal");
    return WriteAll(model, d.m_bandPaths, Num(group.band)) && WriteAll(model, d.m_txRoutePaths, Num(group.routes[0])) &&
           WriteAll(model, d.m_totalRoutePaths, e.totalRoute) &&
           WriteAll(model, d.m_routePathTypePaths, pathType) &&
           WriteAll(model, d.m_feRouteIdxPaths, Num(e.feRouteIdx)) &&
           WriteAll(model, d.m_portPaths, QStringLiteral("TX_IO_") + e.port) &&
           WriteAll(model, d.m_stxPaths, QStringLiteral("STX") + Num(e.stx));
}

bool CLteDataModelCapUpdater::UpdateGeneralTxV3(QJsonObject& model, const STxCapDataModelPathV3& values,
                                                const STxCapDataModelPathV3& defaults)
{
    // The order matters: the table is filled first and the other steps read it. && ends the chain
    // at the first step that fails.
    return BuildTxRouteTable() && UpdateTxRouteByBand(model, values.m_txRoutePaths) &&
           UpdateTxRouteInfoV3(model, values) && UpdateTxRouteDefaultValue(model, defaults);
}

bool CLteDataModelCapUpdater::UpdateMcsV5(QJsonObject& model, const QStringList& paths)
{
    if (m_lteCap.IsUl256QamSupported())
        return true;  // the page keeps its own list, which offers 256QAM
    return WriteAll(model, paths, QJsonArray{QStringLiteral("QPSK"), QStringLiteral("16QAM"), QStringLiteral("64QAM")});
}

bool CLteDataModelCapUpdater::UpdateUlccNumV5(QJsonObject& model, const QString& path)
{
    // Offers "1" up to the number of uplink carriers: 2 gives "1" and "2". A count of 0 writes an
    // empty list.
    const int n = m_lteCap.GetTxCcNum();
    QJsonArray choices;
    for (int k = 1; k <= n; ++k)
        choices.append(Num(k));
    return ModifyJsonValueByPath(model, path, choices);
}

// Collects the PA bias choices for the three TPC types and writes them in one go at the end. The
// lists depend on each other by key: type selects bands, "type,band" selects routes and
// "type,route" selects path types.
bool CLteDataModelCapUpdater::UpdatePaBiasDataModel(QJsonObject& model)
{
    const char* const names[] = {"APT", "ET", "DPD"};
    QJsonArray types;
    QJsonObject bandsByType, routesByTypeBand, compRoutes, pathTypes;
    for (int t = 0; t < 3; ++t) {
        qCDebug(lcLteCapUpdater).noquote() << "UpdatePaBiasDataModel->tpc_idx" << t;
        if (!m_lteCap.IsPaBiasSupported(t))
            continue;
        const QString name = QLatin1String(names[t]);
        // The type is listed before its map is read. If reading the map fails, the type stays
        // selectable without bands and the update goes on.
        types.append(name);
        LteMipiPaMap map;
        if (!m_lteCap.GetMipiPaCapability(t, &map))
            continue;
        QJsonArray bands;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            qCDebug(lcLteCapUpdater).noquote() << "UpdatePaBiasDataModel->band" << it.key();
            bands.append(Num(it.key()));
            QJsonArray routes;
            for (const SLteMipiPaEntry& entry : it.value()) {
                routes.append(Num(entry.route));
                qCDebug(lcLteCapUpdater).noquote() << "UpdatePaBiasDataModel->route_idx" << entry.route;
                QJsonArray modes{QStringLiteral("Normal Mode")};
                if (entry.flag)
                    modes.append(QStringLiteral("CCA PA Mode"));
                // The key joins type and route, for example "ET,12", because the same route may
                // have different path types under another TPC type.
                pathTypes.insert(name + QLatin1Char(',') + Num(entry.route), modes);
                // Component routes are keyed by route number alone and taken from the first type,
                // APT, so the other types do not overwrite them. At most five values are read from
                // an entry.
                if (t == 0) {
                    QStringList comp;
                    for (int v = 0; v < std::min<int>(entry.valueCount, 5); ++v)
                        comp << Num(entry.values[v]);
                    compRoutes.insert(Num(entry.route), comp.join(QStringLiteral(" , ")));
                }
            }
            if (!routes.isEmpty())
                routesByTypeBand.insert(name + QLatin1Char(',') + Num(it.key()), routes);
        }
        // A type whose map lists no band has no band entry at all.
        if (!bands.isEmpty())
            bandsByType.insert(name, bands);
    }
    const std::pair<const char*, QJsonValue> writes[] = {
        {"calDataIf.config.group1.memberProperty.tpcType.trait.value", types},
        {"calDataIf.config.group1.memberProperty.band.trait.valuePair", bandsByType},
        {"calDataIf.config.group1.memberProperty.feRoute.trait.valuePair", routesByTypeBand},
        {"calDataIf.config.group1.memberProperty.compRoute.trait.valuePair", compRoutes},
        {"calDataIf.config.group1.memberProperty.routePathType.trait.valuePair", pathTypes},
    };
    for (const auto& w : writes) {
        qCDebug(lcLteCapUpdater).noquote() << "UpdatePaBiasDataModel->" << w.first;
        if (!ModifyJsonValueByPath(model, QLatin1String(w.first), w.second))
            return false;
    }
    // The PA bias record keeps each codeword in 16 bits, which the model's cells declare.
    return true;
}

// =============================================================================================
// DPD pages

bool CLteDataModelCapUpdater::UpdateDpdRouteInfoInDataModelV2(QJsonObject& model, const STxDpdCapDataModelPathV2& values,
                                                              const STxDpdCapDataModelPathV2& defaults)
{
    return UpdateDpdRouteInfoV2V3(model, values, defaults, false);
}

bool CLteDataModelCapUpdater::UpdateDpdRouteInfoInDataModelV3(QJsonObject& model, const STxDpdCapDataModelPathV2& values,
                                                              const STxDpdCapDataModelPathV2& defaults)
{
    return UpdateDpdRouteInfoV2V3(model, values, defaults, true);
}

// Common part of the DPD pages V2 and V3, which differ just in the names they show for the path
// kinds. It rebuilds the TX table itself, so it needs no earlier call.
bool CLteDataModelCapUpdater::UpdateDpdRouteInfoV2V3(QJsonObject& model, const STxDpdCapDataModelPathV2& values,
                                                     const STxDpdCapDataModelPathV2& defaults, bool v3)
{
    if (!BuildTxRouteTable() || !UpdateTxRouteByBand(model, values.m_txRoutePaths))
        return false;
    // The null names hide the CCA kinds from V2 pages: a route with flags 0x06 shows "Normal" and
    // "Filter Mode" there, and "CCA Mode" as well on V3 pages.
    static const char* const namesV2[3] = {"Filter Mode", nullptr, nullptr};
    static const char* const namesV3[3] = {"Filter Mode", "CCA Mode", "Filter + CCA"};
    QJsonObject total, types, enable;
    for (const STxRouteTableBand& group : TxRouteTable()) {
        for (int k = 0; k < group.count; ++k) {
            const QString key = Num(group.routes[k]);
            const QStringList modes = TxPathTypes(group.entries[k].pathFlags, v3 ? namesV3 : namesV2);
            total.insert(key, group.entries[k].totalRoute);
            types.insert(key, TextArray(modes));
            // The selector is enabled only if the route offers a real choice, that is at least two
            // modes.
            enable.insert(key, modes.size() >= 2 ? 1 : 0);
        }
    }
    if (!WriteAll(model, values.m_totalRoutePaths, total) || !WriteAll(model, values.m_routePathTypePaths, types) ||
        !WriteAll(model, values.m_routePathTypeEnablePaths, enable))
        return false;
    // Reuses the V3 default writer with the four path lists a DPD page has. The FE route, port and
    // STX lists are not copied, and WriteAll does nothing for an empty list.
    STxCapDataModelPathV3 d;
    d.m_bandPaths = defaults.m_bandPaths;
    d.m_txRoutePaths = defaults.m_txRoutePaths;
    d.m_totalRoutePaths = defaults.m_totalRoutePaths;
    d.m_routePathTypePaths = defaults.m_routePathTypePaths;
    return UpdateTxRouteDefaultValue(model, d);
}

// Fills a V5 DPD page straight from the DPD route table, without the shared TX table. It writes
// the bands, the routes per band, the path types per route, the enable flags of eight levels per
// band and at last the defaults taken from the first entry.
bool CLteDataModelCapUpdater::UpdateDpdRouteInfoInDataModelV5(QJsonObject& model, const QList<SBandPathDir>& bandPaths,
                                                              const STxDpdCapDataModelPathV5& values,
                                                              const STxDpdCapDataModelPathV5& defaults)
{
    SLteRouteTableEntry table[kLteRouteTableCapacity];
    int count = 0;
    std::uint16_t allLevels = 0;
    if (!m_lteCap.GetDpdRouteTableV5(&count, table, &allLevels) || count <= 0)
        return false;
    count = std::min(count, kLteRouteTableCapacity);

    QStringList bands;
    QSet<int> listed;
    for (int i = 0; i < count; ++i) {
        if (!bands.contains(Num(table[i].band)))
            bands << Num(table[i].band);
        // Remembers bands marked in the target's band list; levelOn gives these two more levels
        // than the others.
        if (table[i].inBandList)
            listed.insert(table[i].band);
    }
    for (const SBandPathDir& dir : bandPaths) {
        if (bands.isEmpty())
            break;
        if (!ModifyJsonValueByPath(model, dir.m_path, TextArray(bands))) {
            qCCritical(lcLteCapUpdater).noquote() << model.value(QStringLiteral("modelName")).toString()
                                                  << "Update band mapping failed";
            return false;
        }
    }
    // A route is listed once, under the first band that has it (compared by its low byte).
    QJsonObject routesByBand;
    QSet<int> taken;
    for (const QString& band : bands) {
        QStringList routes;
        for (int i = 0; i < count; ++i) {
            if (Num(table[i].band) != band || taken.contains(table[i].routeId & 0xFF))
                continue;
            taken.insert(table[i].routeId & 0xFF);
            routes << Num(table[i].routeId);
        }
        routesByBand.insert(band, TextArray(routes));
    }
    if (!WriteAll(model, values.m_txRoutePaths, routesByBand))
        return false;
    // Splits the table at the first entry of kind 2: routes before it are treated as normal, those
    // from it on as CCA. This needs the kind 2 entries to stand after the others. Without any,
    // firstCca equals count and the CCA loops do nothing.
    int firstCca = count;
    for (int i = 0; i < count; ++i)
        if (table[i].kind == 2) {
            firstCca = i;
            break;
        }
    auto ccaEntries = [&](std::uint16_t route) {
        int n = 0;
        for (int i = firstCca; i < count; ++i)
            n += table[i].routeId == route ? 1 : 0;
        return n;
    };
    QJsonObject types, enable;
    for (int i = 0; i < firstCca; ++i) {
        // A normal route gets one "CCA Mode" for each CCA entry with the same route number. A
        // route found once in each part gets "Normal" and "CCA Mode" with enable 1; one without a
        // CCA entry gets "Normal" with enable 0.
        QStringList modes{QStringLiteral("Normal")};
        for (int n = ccaEntries(table[i].routeId); n > 0; --n)
            modes << QStringLiteral("CCA Mode");
        types.insert(Num(table[i].routeId), TextArray(modes));
        enable.insert(Num(table[i].routeId), modes.size() >= 2 ? 1 : 0);
    }
    for (int i = firstCca; i < count; ++i) {
        // Routes already handled as normal keep their list. What remains exists as CCA alone, so
        // it has one mode and nothing to choose; the check also passes over repeats within the CCA
        // part.
        if (types.contains(Num(table[i].routeId)))
            continue;
        types.insert(Num(table[i].routeId), QJsonArray{QStringLiteral("CCA Mode")});
        enable.insert(Num(table[i].routeId), 0);
    }
    if (!WriteAll(model, values.m_routePathTypePaths, types) || !WriteAll(model, values.m_routePathTypeEnablePaths, enable))
        return false;

    // Tells whether a level's cell is enabled for a band. A nonzero allLevels enables all eight;
    // otherwise a band in the band list has levels 0 to 5 and any other band 0 to 3.
    auto levelOn = [&](int band, int level) {
        if (allLevels != 0)
            return 1;
        return level < (listed.contains(band) ? 6 : 4) ? 1 : 0;
    };
    // Makes the path of a level from the path of level 0 by replacing the first '0' in it, and
    // uses just the first path of the list. The level digit must therefore be the first zero: in a
    // path with "group10" ahead of it, the group number would be changed instead.
    auto levelPath = [](const QStringList& paths, int level) {
        QString path = paths.value(0);
        const int at = path.indexOf(QLatin1Char('0'));
        if (at >= 0)
            path.replace(at, 1, Num(level));
        return path;
    };
    for (int level = 0; level < 8; ++level) {
        QJsonObject byBand;
        for (const QString& band : bands)
            byBand.insert(band, levelOn(band.toInt(), level));
        for (const QStringList* paths : {&values.m_pRfPaths, &values.m_paGainPaths, &values.m_dc2dcLevelPaths})
            if (!paths->isEmpty() && !ModifyJsonValueByPath(model, levelPath(*paths, level), byBand))
                return false;
    }
    const SLteRouteTableEntry& first = table[0];
    // The defaults describe table[0], whose band and route also come first in the lists above, so
    // the preset matches what the page offers.
    const std::pair<const QStringList*, QJsonValue> defaultsWrites[] = {
        {&defaults.m_bandPaths, Num(first.band)},
        {&defaults.m_txRoutePaths, Num(first.routeId)},
        {&defaults.m_routePathTypePaths, QStringLiteral("Normal")},
        {&defaults.m_routePathTypeEnablePaths, ccaEntries(first.routeId) > 0 ? 1 : 0},
    };
    for (const auto& w : defaultsWrites)
        if (!w.first->isEmpty() && !ModifyJsonValueByPath(model, w.first->first(), w.second))
            return false;
    for (int level = 0; level < 8; ++level)
        for (const QStringList* paths : {&defaults.m_pRfPaths, &defaults.m_paGainPaths, &defaults.m_dc2dcLevelPaths})
            if (!paths->isEmpty() && !ModifyJsonValueByPath(model, levelPath(*paths, level), levelOn(first.band, level)))
                return false;
    return true;
}

// =============================================================================================
// RX pages of V1

bool CLteDataModelCapUpdater::UpdateRxEnableCaV1(QJsonObject& model, const QString& path)
{
    qCDebug(lcLteCapUpdater).noquote() << "[CLteDataModelUpdater] UpdateRxEnableCalV1";
    // Both queries must agree: CA as such and the CA combination table.
    const bool on = m_lteCap.IsCaSupported() && m_lteCap.IsCaComboSupported();
    return ModifyJsonValueByPath(model, path, on ? 1 : 0);
}

// The non-CA step must run before the CA step, because UpdateCaRxSetting reads the value pairs
// written here back from the model and adds the combinations to them. Without combination support
// the CA members stay as the page has them.
bool CLteDataModelCapUpdater::UpdateGeneralRxV1(QJsonObject& model, const SRxCapDataModelPathV1& p)
{
    qCDebug(lcLteCapUpdater).noquote() << "[CLteDataModelCapUpdater] UpdateGeneralRxV1";
    if (!UpdateRxEnableCaV1(model, p.m_enableCaPath) || !UpdateNonCaRxSetting(model, p))
        return false;
    return m_lteCap.IsCaComboSupported() ? UpdateCaRxSetting(model, p) : true;
}

namespace {

// Port 3 with gain 2 gives "3(G2)".
QString Lna(int port, int gain)
{
    return QStringLiteral("%1(G%2)").arg(port).arg(gain);
}

// Adding 10 lets %X print the class as a letter: class 0 becomes A and 2 becomes C, so bands 1 and
// 3 with classes 0 and 2 give "CA_1A_3C". This holds for classes 0 to 5; a 6 would print as "10".
QString ComboText(const char* pattern, int band1, int class1, int band2, int class2)
{
    return QString::asprintf(pattern, band1, class1 + 10, band2, class2 + 10);
}

}  // namespace

// Names the RX settings of each band and maps each name to its LNA port and, by setting type, to a
// VCO (type 1) or an SRX (type 2). Only the selector of the active type is marked as supported,
// and any other type leaves both off.
bool CLteDataModelCapUpdater::UpdateNonCaRxSetting(QJsonObject& model, const SRxCapDataModelPathV1& p)
{
    qCDebug(lcLteCapUpdater).noquote() << "[CLteDataModelCapUpdater] UpdateNonCaRxSetting";
    bool flags[kBandSlots];
    if (!m_lteCap.GetSupportBands(flags))
        return false;
    const int type = m_lteCap.GetRxSettingType();
    QJsonObject vco, srx, lna;
    for (int index = 0; index < kBandSlots; ++index) {
        if (!flags[index])
            continue;
        const std::uint16_t band = m_lteCap.GetBandByIndex(static_cast<std::uint8_t>(index));
        std::uint8_t entry[12];
        if (!m_lteCap.GetCaBandEntry(entry, static_cast<std::uint8_t>(band)))
            return false;
        QStringList names;
        for (int s = 0; s < 3; ++s) {
            // The 12-byte entry holds three settings of four bytes: VCO, SRX, LNA port and gain. A
            // zero in any of them marks the setting as unused.
            const std::uint8_t* setting = entry + 4 * s;
            if (setting[0] == 0 || setting[1] == 0 || setting[2] == 0 || setting[3] == 0)
                continue;
            // The number counts the used settings and not the slots: if band 3 uses slots 0 and 2,
            // the names are B3_Setting_1 and B3_Setting_2.
            const QString name = QString::asprintf("B%d_Setting_%d", band, int(names.size()) + 1);
            names << name;
            if (type == 1)
                vco.insert(name, QStringLiteral("VCO") + Num(setting[0]));
            if (type == 2)
                srx.insert(name, QStringLiteral("SRX") + Num(setting[1]));
            lna.insert(name, Lna(setting[2], setting[3]));
        }
        if (!names.isEmpty() && !ExtendObject(model, p.m_settingIndexValuePairPath, Num(band), TextArray(names)))
            return false;
    }
    if (!ModifyJsonValueByPath(model, p.m_vcoSelSupportPaths.value(0), type == 1 ? 1 : 0) ||
        !ModifyJsonValueByPath(model, p.m_srxSelSupportPaths.value(0), type == 2 ? 1 : 0))
        return false;
    // The first key in the object's own (sorted) key order gives the default.
    if (!vco.isEmpty() && (!ModifyJsonValueByPath(model, p.m_vcoSelValuePairPaths.value(0), vco) ||
                           !ModifyJsonValueByPath(model, p.m_vcoSelDefaultPaths.value(0), vco.begin().value())))
        return false;
    // An empty object is not written, so the members of an inactive type keep their own values.
    // Keys sort as text, which puts "B10_Setting_1" before "B1_Setting_1", and the default follows
    // that order.
    if (!srx.isEmpty() && (!ModifyJsonValueByPath(model, p.m_srxSelValuePairPaths.value(0), srx) ||
                           !ModifyJsonValueByPath(model, p.m_srxSelDefaultPaths.value(0), srx.begin().value())))
        return false;
    if (lna.isEmpty())
        return true;
    return ModifyJsonValueByPath(model, p.m_lnaPortValuePairPaths.value(0), lna) &&
           ModifyJsonValueByPath(model, p.m_lnaPortDefaultPaths.value(0), lna.begin().value());
}

// Adds the CA combinations to the RX page. Index 0 of each path list belongs to the primary
// carrier and index 1 to the secondary one. The primary objects are shared with the non-CA
// settings and so are extended, while the secondary ones are built from nothing.
bool CLteDataModelCapUpdater::UpdateCaRxSetting(QJsonObject& model, const SRxCapDataModelPathV1& p)
{
    qCDebug(lcLteCapUpdater).noquote() << "[CLteDataModelCapUpdater] UpdateRxCaConfigV1";
    const QString vcoPccPath = p.m_vcoSelValuePairPaths.value(0);
    const QString srxPccPath = p.m_srxSelValuePairPaths.value(0);
    const QString lnaPccPath = p.m_lnaPortValuePairPaths.value(0);
    // Starting from the stored objects keeps the B..._Setting_... keys that UpdateNonCaRxSetting
    // has written; writing a fresh object would remove them from the page.
    QJsonObject vcoPcc = GetJsonValueByPathConst(model, vcoPccPath).toObject();
    QJsonObject srxPcc = GetJsonValueByPathConst(model, srxPccPath).toObject();
    QJsonObject lnaPcc = GetJsonValueByPathConst(model, lnaPccPath).toObject();
    QJsonObject sccFreq = GetJsonValueByPathConst(model, p.m_sccDlFreqValuePairPath).toObject();
    QJsonObject vcoScc, srxScc, lnaScc;
    bool flags[kBandSlots];
    if (!m_lteCap.GetSupportBands(flags))
        return false;
    const int type = m_lteCap.GetRxSettingType();
    for (int index = 0; index < kBandSlots; ++index) {
        if (!flags[index])
            continue;
        const std::uint16_t band = m_lteCap.GetBandByIndex(static_cast<std::uint8_t>(index));
        std::uint8_t indexes[15];
        if (!m_lteCap.GetCaComboIndexesByBand(indexes, static_cast<std::uint8_t>(band)))
            return false;
        QStringList combos;
        for (std::uint8_t comboIndex : indexes) {
            // 255 marks an unused place in the band's list of 15. Other indexes beyond the
            // combination table are logged and skipped, so they never reach GetCaComboEntry.
            if (comboIndex == 255)
                continue;
            if (comboIndex >= CLteModelCapability::kCaComboCapacity) {
                qCWarning(lcLteCapUpdater).noquote() << "CA combination" << comboIndex << "of band" << band
                                                     << "lies outside the CA band information; skipped";
                continue;
            }
            std::uint8_t e[16];
            if (!m_lteCap.GetCaComboEntry(e, comboIndex))
                return false;
            // The entry consists of two halves of eight bytes with the same layout: band, class,
            // LNA port, gain, VCO and SRX at 0 to 5 for the primary carrier and at 8 to 13 for the
            // secondary.
            const QString name = ComboText("CA_%d%X_%d%X", e[0], e[1], e[8], e[9]);
            combos << name;
            if (!ExtendObject(model, p.m_sccBandValuePairPath, name, Num(e[8])))
                return false;
            const QJsonObject entry = GetFreqJsonValueByBand(e[8]).toObject();
            const QJsonObject down = entry.value(QStringLiteral("downlink")).toObject();
            // The secondary carrier's range comes from its own band's downlink, keyed by the
            // combination name. A band missing from the table gives 0 to 0 here, not the wide
            // fallback range of Range.
            sccFreq.insert(name, QJsonObject{{QStringLiteral("min"), down.value(QStringLiteral("low")).toInt(0)},
                                             {QStringLiteral("max"), down.value(QStringLiteral("high")).toInt(0)}});
            if (type == 1) {
                vcoPcc.insert(name, QStringLiteral("VCO") + Num(e[4]));
                vcoScc.insert(name, QStringLiteral("VCO") + Num(e[12]));
            } else if (type == 2) {
                srxPcc.insert(name, QStringLiteral("SRX") + Num(e[5]));
                srxScc.insert(name, QStringLiteral("SRX") + Num(e[13]));
            }
            lnaPcc.insert(name, Lna(e[2], e[3]));
            lnaScc.insert(name, Lna(e[10], e[11]));
        }
        // A band without combinations gets the single entry "Null", so its list is never empty.
        if (combos.isEmpty())
            combos << QStringLiteral("Null");
        if (!ExtendObject(model, p.m_caConfigValuePairPath, Num(band), TextArray(combos)))
            return false;
    }
    if (!ModifyJsonValueByPath(model, p.m_vcoSelSupportPaths.value(1), type == 1 ? 1 : 0) ||
        !ModifyJsonValueByPath(model, p.m_srxSelSupportPaths.value(1), type == 2 ? 1 : 0) ||
        !ModifyJsonValueByPath(model, p.m_sccDlFreqValuePairPath, sccFreq))
        return false;
    // The primary pairs are written for the active type alone, so the members of the other type
    // are left untouched. The secondary pairs get the same effect from their check for emptiness.
    if (type == 1 && !ModifyJsonValueByPath(model, vcoPccPath, vcoPcc))
        return false;
    if (type == 2 && !ModifyJsonValueByPath(model, srxPccPath, srxPcc))
        return false;
    if (!ModifyJsonValueByPath(model, lnaPccPath, lnaPcc))
        return false;
    if (!vcoScc.isEmpty() && !ModifyJsonValueByPath(model, p.m_vcoSelValuePairPaths.value(1), vcoScc))
        return false;
    if (!srxScc.isEmpty() && !ModifyJsonValueByPath(model, p.m_srxSelValuePairPaths.value(1), srxScc))
        return false;
    if (!lnaScc.isEmpty() && !ModifyJsonValueByPath(model, p.m_lnaPortValuePairPaths.value(1), lnaScc))
        return false;
    return true;
}

// Builds, per band, one readable text for each category of band combinations, and a second object
// that maps each text to 1 for category 3 and to 0 for the others. The text itself is the key, so
// both objects must use the very same string.
bool CLteDataModelCapUpdater::UpdateRxPathLossV1(QJsonObject& model, const SRxPathLossDataModelPathV1& p)
{
    qCDebug(lcLteCapUpdater).noquote() << "CLteDataModelCapUpdater::UpdateRxPathLossV1";
    bool flags[kBandSlots];
    if (!m_lteCap.GetSupportBands(flags))
        return false;
    QJsonObject lnaPair;
    // Without CA combinations only category 0, which can hold the single band, is asked for. A
    // category that cannot be read is passed over and does not fail the update.
    const int categories = m_lteCap.IsCaComboSupported() ? 4 : 1;
    for (int index = 0; index < kBandSlots; ++index) {
        if (!flags[index])
            continue;
        qCDebug(lcLteCapUpdater).noquote() << "band idx " << index;
        const std::uint16_t band = m_lteCap.GetBandByIndex(static_cast<std::uint8_t>(index));
        QStringList texts;
        for (int c = 0; c < categories; ++c) {
            std::uint8_t e[15][6];
            int value = 0;
            int count = 0;
            if (!m_lteCap.GetCaBandCombinationList(static_cast<std::uint8_t>(band), c, &value, &count, e))
                continue;
            count = std::min(count, 15);
            QString text;
            for (int j = 0; j < count; ++j) {
                const QString pair = ComboText("%d%X-%d%X", e[j][2], e[j][3], e[j][4], e[j][5]);
                const QString separator = j < count - 1 ? QStringLiteral(", ") : QString();
                // Category 0 with a single band 3 and the pairs 3A-7A and 3A-20A becomes "Single
                // band 3,3A-7A, 3A-20A". Categories 1 and 2 start with "CA0:" and "CA1:", and
                // category 3 with "NCCA:".
                if (c == 0) {
                    if (j == 0 && e[0][0] == 1)
                        text = QStringLiteral("Single band %1").arg(e[0][1]) + (count == 1 ? QString() : QStringLiteral(","));
                    else if (e[j][0] == 2)
                        text += pair + separator;
                } else if (c == 1 || c == 2) {
                    if (e[j][0] != 2)
                        continue;
                    if (j == 0)
                        text += QLatin1String(c == 1 ? "CA0:" : "CA1:");
                    text += pair + separator;
                } else {
                    text += (j == 0 ? QStringLiteral("NCCA:") : QString()) + pair + separator;
                }
            }
            lnaPair.insert(text, c == 3 ? 1 : 0);
            if (!text.isEmpty())
                texts << text;
        }
        if (!texts.isEmpty() && !ExtendObject(model, p.m_caCategoryValuePairPath, Num(band), TextArray(texts)))
            return false;
    }
    return ModifyJsonValueByPath(model, p.m_sccLnaModeEnablePath, lnaPair);
}

// =============================================================================================
// RX pages of V2 to V5

bool CLteDataModelCapUpdater::UpdateRouteTypeValuePair(QJsonObject& model, const QString& bandValuePath,
                                                       const QString& routeTypeValuePairPath,
                                                       const QStringList& allTypeEnablePaths,
                                                       const QStringList& type1EnablePaths,
                                                       const QStringList& type2EnablePaths)
{
    QJsonObject all, type1, type2;
    // The bands and their route types are read back from the model, so UpdateRxCompRouteByBand
    // must have written them before. If they are missing, the loops run over nothing.
    const QJsonObject byBand = GetJsonValueByPathConst(model, routeTypeValuePairPath).toObject();
    for (const QJsonValue& band : GetJsonValueByPathConst(model, bandValuePath).toArray()) {
        for (const QJsonValue& text : byBand.value(band.toString()).toArray()) {
            const QString t = text.toString();
            // For "(Band 3) Type 2" the three objects get 1, 0 and 1, so type 1 members are
            // disabled and type 2 members enabled. A text without that ending counts as type 1.
            const bool two = t.endsWith(QLatin1String("Type 2"));
            all.insert(t, 1);
            type1.insert(t, two ? 0 : 1);
            type2.insert(t, two ? 1 : 0);
        }
    }
    // Keys of other members' values stay; the route-type keys are ours.
    auto write = [&model](const QStringList& paths, QJsonObject& object) {
        for (const QString& path : paths) {
            const QJsonObject old = GetJsonValueByPathConst(model, path).toObject();
            for (auto it = old.begin(); it != old.end(); ++it)
                if (!it.key().endsWith(QLatin1String("Type 1")) && !it.key().endsWith(QLatin1String("Type 2")))
                    object.insert(it.key(), it.value());
            if (!ModifyJsonValueByPath(model, path, object))
                return false;
        }
        return true;
    };
    return write(allTypeEnablePaths, all) && write(type1EnablePaths, type1) && write(type2EnablePaths, type2);
}

bool CLteDataModelCapUpdater::UpdateValuePairAllFalse(QJsonObject& model, const QString& listPath,
                                                      const QString& valuePairPath)
{
    QJsonObject pair;
    // Gives each text of the list the value 0 and replaces the whole pair object. A missing list
    // yields an empty object, and the method returns true in any case.
    for (const QJsonValue& text : GetJsonValueByPathConst(model, listPath).toArray())
        pair.insert(text.toString(), 0);
    ModifyJsonValueByPath(model, valuePairPath, pair);
    return true;
}

bool CLteDataModelCapUpdater::InitGeneralRxCap(ERxVersion version)
{
    // Reads the route records of one version and groups them by band in that version's table. The
    // records are turned into plain byte arrays at once, so the grouping below is the same for all
    // versions.
    const SRxTableShape& shape = kRxShapes[version];
    QVector<QByteArray> records;
    int count = 0;
    bool ok = false;
    // The record arrays are large: keep them off the worker thread's stack.
    if (version == kRxV2) {
        QVector<SLteCaRouteInfoV2> out(kLteCaRouteV2Capacity);
        ok = m_lteCap.GetCaBandCombinationsV2(&count, out.data());
        for (int i = 0; ok && i < std::min(count, kLteCaRouteV2Capacity); ++i)
            records << QByteArray(reinterpret_cast<const char*>(&out[i]), sizeof(out[i]));
    } else if (version == kRxV3) {
        QVector<SLteCaRouteInfoV3> out(kLteCaRouteV3Capacity);
        ok = m_lteCap.GetCaBandCombinationsV3(&count, out.data());
        for (int i = 0; ok && i < std::min(count, kLteCaRouteV3Capacity); ++i)
            records << QByteArray(reinterpret_cast<const char*>(&out[i]), sizeof(out[i]));
    } else {
        QVector<SLteCaRouteInfoV5> out(kLteCaRouteV5Capacity);
        ok = m_lteCap.GetCaBandCombinationsV5(&count, out.data());
        for (int i = 0; ok && i < std::min(count, kLteCaRouteV5Capacity); ++i)
            records << QByteArray(reinterpret_cast<const char*>(&out[i]), sizeof(out[i]));
    }
    // The table is cleared only after a successful and non-empty read, so a failure keeps the
    // former routes.
    if (!ok || records.isEmpty())
        return false;
    QVector<SRxGroup>& table = RxTable(version);
    table.clear();
    for (const QByteArray& record : records) {
        Q_ASSERT(record.size() == shape.recordSize);
        const std::uint8_t band = static_cast<std::uint8_t>(Word(record, 0));
        // The group is searched in the whole table, so unlike in the TX table the records of a
        // band need not be adjacent. Groups stand in the order in which their bands first appear.
        auto group = std::find_if(table.begin(), table.end(), [band](const SRxGroup& g) { return g.band == band; });
        if (group == table.end()) {
            // A full table turns away new bands only; records of bands that already have a group
            // are still added.
            if (table.size() >= shape.groups) {
                qCWarning(lcLteCapUpdater).noquote() << "RX routes of band" << band << "do not fit the route table; skipped";
                continue;
            }
            table.append(SRxGroup{band, {}});
            // append may move the vector's storage, so the iterator found before is no longer
            // usable and is taken anew.
            group = table.end() - 1;
        }
        if (group->routes.size() >= shape.routesPerGroup) {
            qCWarning(lcLteCapUpdater).noquote() << "RX route" << Word(record, 2) << "of band" << band
                                                 << "does not fit its band group; skipped";
            continue;
        }
        group->routes.append(SRxRoute{Word(record, 2), record});
    }
    return true;
}

// Writes the chain band, route type, route, and for V3 and V5 the eLNA choices and names per
// route. The route type texts link the objects: band 3 with route 100 of type 1 and 101 of type 2
// lists "(Band 3) Type 1" and "(Band 3) Type 2", which lead to "100" and "101".
bool CLteDataModelCapUpdater::UpdateRxCompRouteByBand(QJsonObject& model, ERxVersion version,
                                                      const SRxCapDataModelPathV3& lists, bool type1Only)
{
    const bool v5 = version == kRxV5;
    QJsonObject bandObject, routeObject, calObject, elnaMain, elnaDiv, elnaType;
    for (const SRxGroup& group : RxTable(version)) {
        QStringList routes[2];
        for (const SRxRoute& route : group.routes) {
            const SRouteLabels labels = LabelsOf(version, route.record);
            if (!labels.ok)
                continue;
            routes[labels.type - 1] << Num(route.route);
            if (version == kRxV2)
                continue;
            // V5 records hold no eLNA modes, so these are looked up by route number, first for
            // main and then for diversity; V3 takes them from the record.
            const int m = v5 ? CLteModelCapability::GetRxRouteElnaModeV5(route.route, false) : labels.elnaMain;
            const int d = v5 ? CLteModelCapability::GetRxRouteElnaModeV5(route.route, true) : labels.elnaDiv;
            const QString key = Num(route.route);
            elnaType.insert(key, QStringLiteral("( ") + ElnaName(v5, m) + QStringLiteral(" , ") + ElnaName(v5, d) +
                                     QStringLiteral(" )"));
            auto choices = [&](int mode) {
                QJsonArray list;
                const int c = BypassChoices(v5, mode);
                if (c & 1)
                    list.append(BypassKey(route.route, true));
                if (c & 2)
                    list.append(BypassKey(route.route, false));
                return list;
            };
            elnaMain.insert(key, choices(m));
            elnaDiv.insert(key, choices(d));
        }
        QStringList types;
        const QJsonArray calTypes[2] = {
            QJsonArray{QStringLiteral("Partial-On Path 0")},
            QJsonArray{QStringLiteral("Simultaneously"), QStringLiteral("Partial-On Path 0"),
                       QStringLiteral("Partial-On Path 1")}};
        for (int t = 0; t < 2; ++t) {
            // A type without routes is not offered. type1Only hides type 2 on V5 pages alone, and
            // the eLNA entries of the hidden routes stay in their objects, where no listed route
            // leads to them.
            if (routes[t].isEmpty() || (t == 1 && v5 && type1Only))
                continue;
            const QString text = RouteTypeText(group.band, t + 1);
            types << text;
            routeObject.insert(text, TextArray(routes[t]));
            calObject.insert(text, calTypes[t]);
        }
        bandObject.insert(Num(group.band), TextArray(types));
    }
    if (!WriteAll(model, lists.m_routeTypePaths, bandObject) || !WriteAll(model, lists.m_routePaths, routeObject) ||
        !WriteAll(model, lists.m_calTypePaths, calObject))
        return false;
    if (version == kRxV2)
        return true;
    return WriteAll(model, lists.m_elnaModeMainPaths, elnaMain) && WriteAll(model, lists.m_elnaModeDivPaths, elnaDiv) &&
           WriteAll(model, lists.m_elnaTypePaths, elnaType);
}

// Writes the label objects keyed by route number. Path 0 objects get an entry for each decoded
// route, path 1 objects for type 2 routes only. For a type 1 route the missing path 1 key makes
// UpdateRxDefaultValue write an empty text.
bool CLteDataModelCapUpdater::UpdateRxEachRouteInfo(QJsonObject& model, ERxVersion version,
                                                    const SRxCapDataModelPathV3& lists)
{
    QJsonObject feP0, feP1, portP0, portP1, srx, srxP0, srxP1;
    for (const SRxGroup& group : RxTable(version)) {
        for (const SRxRoute& route : group.routes) {
            const SRouteLabels l = LabelsOf(version, route.record);
            if (!l.ok)
                continue;
            const QString key = Num(route.route);
            feP0.insert(key, l.fe);
            portP0.insert(key, l.port);
            srxP0.insert(key, QStringLiteral("SRX") + Num(l.srx0));
            if (l.type == 1) {
                srx.insert(key, QStringLiteral("SRX") + Num(l.srx0));
                continue;
            }
            // Both paths of a type 2 route share the FE route number and the IO names and differ
            // just in the SRX, so srx lists both and srxP0 and srxP1 one each.
            feP1.insert(key, l.fe);
            portP1.insert(key, l.port);
            srx.insert(key, QStringLiteral("SRX%1, SRX%2").arg(l.srx0).arg(l.srx1));
            srxP1.insert(key, QStringLiteral("SRX") + Num(l.srx1));
        }
    }
    return WriteAll(model, lists.m_routeNumP0Paths, feP0) && WriteAll(model, lists.m_routeNumP1Paths, feP1) &&
           WriteAll(model, lists.m_rxPortP0Paths, portP0) && WriteAll(model, lists.m_rxPortP1Paths, portP1) &&
           WriteAll(model, lists.m_srxPaths, srx) && WriteAll(model, lists.m_srxP0Paths, srxP0) &&
           WriteAll(model, lists.m_srxP1Paths, srxP1);
}

// Presets the page by following its own lists: the first band gives the route type key, that gives
// the route key, and the route selects the labels. The values are read from the model, so the
// lists must be written first. The paths name whole members; ".value", ".valuePair" and
// ".defaultValue" are added here.
bool CLteDataModelCapUpdater::UpdateRxDefaultValue(QJsonObject& model, ERxVersion version,
                                                   const SRxCapDataModelPathV3& d)
{
    // These start keys count only when the page has no path for the member in question; otherwise
    // the keys are replaced by what the lists hold.
    QString bandKey = QStringLiteral("1");
    QString routeTypeKey = QStringLiteral("(Band 1) Type 1");
    QString routeKey = QStringLiteral("0");
    // A key without an entry gives the empty text: the member keeps its default value member,
    // which the page binds.
    auto text = [](const QJsonValue& value) { return value.isString() ? value : QJsonValue(QString()); };
    // key null: the first element of the member's own list (the band).
    auto defaults = [&](const QStringList& paths, const QString* key, bool first, QString* newKey) {
        for (const QString& p : paths) {
            const QJsonValue found =
                key == nullptr ? GetJsonValueByPathConst(model, p + QStringLiteral(".value"))
                               : GetJsonValueByPathConst(model, p + QStringLiteral(".valuePair")).toObject().value(*key);
            const QJsonValue value = text(first ? FirstElement(found) : found);
            if (!ModifyJsonValueByPath(model, p + QStringLiteral(".defaultValue"), value))
                return false;
            // With several paths the last one decides the key for the next step, so they should
            // refer to members with equal lists.
            if (newKey != nullptr)
                *newKey = value.toString();
        }
        return true;
    };
    // The order follows the keys: band "3" leads to "(Band 3) Type 1" and that to route "100". The
    // calibration type also hangs on the route type and passes no key on.
    if (!defaults(d.m_bandPaths, nullptr, true, &bandKey) ||
        !defaults(d.m_routeTypePaths, &bandKey, true, &routeTypeKey) ||
        !defaults(d.m_calTypePaths, &routeTypeKey, true, nullptr) ||
        !defaults(d.m_routePaths, &routeTypeKey, true, &routeKey))
        return false;
    if (version != kRxV2 &&
        (!defaults(d.m_elnaModeMainPaths, &routeKey, true, nullptr) ||
         !defaults(d.m_elnaModeDivPaths, &routeKey, true, nullptr) || !defaults(d.m_elnaTypePaths, &routeKey, false, nullptr)))
        return false;
    for (const QStringList* labels : {&d.m_routeNumP0Paths, &d.m_routeNumP1Paths, &d.m_rxPortP0Paths, &d.m_rxPortP1Paths,
                                      &d.m_srxPaths, &d.m_srxP0Paths, &d.m_srxP1Paths})
        if (!defaults(*labels, &routeKey, false, nullptr))
            return false;
    return true;
}

// Common sequence of the RX pages V2, V3 and V5. V2 runs the same steps but writes no log of its
// own here, so the "V3" text chosen for it never shows.
bool CLteDataModelCapUpdater::UpdateGeneralRx(QJsonObject& model, ERxVersion version, const SRxCapDataModelPathV3& lists,
                                              const SRxCapDataModelPathV3& defaults, bool type1Only)
{
    const QString v = version == kRxV5 ? QStringLiteral("V5") : QStringLiteral("V3");
    const bool logs = version != kRxV2;
    const QString head = QStringLiteral("UpdateGeneralRx") + v + QStringLiteral("---------------");
    if (logs)
        qCDebug(lcLteCapUpdater).noquote() << QStringLiteral("UpdateGeneralRx") + v + QStringLiteral("-----------------");
    struct SStep {
        const char* name;
        std::function<bool()> run;
    };
    // The order is required: the table feeds the two list steps, and the defaults are read from
    // what these wrote. The lambdas capture by reference and are run only within this call. The
    // first failing step ends the sequence and keeps the earlier writes.
    const SStep steps[] = {
        {"!InitGeneralRxCap", [&] { return InitGeneralRxCap(version); }},
        {"!!UpdateRxCompRouteByBand", [&] { return UpdateRxCompRouteByBand(model, version, lists, type1Only); }},
        {"!!UpdateRxEachRouteInfo", [&] { return UpdateRxEachRouteInfo(model, version, lists); }},
        {"!!UpdateRxDefaultValue", [&] { return UpdateRxDefaultValue(model, version, defaults); }},
    };
    for (const SStep& step : steps) {
        if (!step.run()) {
            if (logs)
                qCDebug(lcLteCapUpdater).noquote() << head + QLatin1String(step.name) + v + QStringLiteral("()--");
            return false;
        }
    }
    if (logs)
        qCDebug(lcLteCapUpdater).noquote() << head + QStringLiteral("!!UpdateRxDefaultValue") + v + QStringLiteral("()--done");
    return true;
}

bool CLteDataModelCapUpdater::UpdateGeneralRxV2(QJsonObject& model, const SRxCapDataModelPathV2& lists,
                                                const SRxCapDataModelPathV2& defaults)
{
    return UpdateGeneralRx(model, kRxV2, lists, defaults, false);
}

bool CLteDataModelCapUpdater::UpdateGeneralRxV3(QJsonObject& model, const SRxCapDataModelPathV3& lists,
                                                const SRxCapDataModelPathV3& defaults)
{
    return UpdateGeneralRx(model, kRxV3, lists, defaults, false);
}

bool CLteDataModelCapUpdater::UpdateGeneralRxV5(QJsonObject& model, const SRxCapDataModelPathV3& lists,
                                                const SRxCapDataModelPathV3& defaults, bool type1Only)
{
    return UpdateGeneralRx(model, kRxV5, lists, defaults, type1Only);
}

// Writes the V3 gain lists per route and bypass choice, separately for main and diversity. It
// reads the V3 route table, so UpdateGeneralRxV3 must have filled it before; with an empty table
// it writes empty objects.
bool CLteDataModelCapUpdater::UpdateRssiV3(QJsonObject& model, const SRxElnaGainPath& paths)
{
    QJsonObject rxm0, rxd0, rxm1, rxd1;
    auto put = [](QJsonObject& object, std::uint16_t route, int mode) {
        // Modes 0 to 2 allow G0 to G5 either way. The two BYPASS modes below allow G0 to G4 with
        // bypass, and without it G3 and G4 in mode 3 or G3 and G5 in mode 4. Other modes add no
        // entry.
        if (mode >= 0 && mode <= 2) {
            object.insert(BypassKey(route, true), Gains(0, 5));
            object.insert(BypassKey(route, false), Gains(0, 5));
        } else if (mode == 3 || mode == 4) {
            object.insert(BypassKey(route, true), Gains(0, 4));
            object.insert(BypassKey(route, false), mode == 3 ? Pair(3, 4) : Pair(3, 5));
        }
    };
    for (const SRxGroup& group : RxTable(kRxV3)) {
        for (const SRxRoute& route : group.routes) {
            const SRouteLabels l = LabelsOf(kRxV3, route.record);
            if (!l.ok)
                continue;
            put(rxm0, route.route, l.elnaMain);
            put(rxd0, route.route, l.elnaDiv);
            // The path 1 objects hold only routes numbered 96 and above; lower routes appear for
            // path 0 alone.
            if (route.route >= 96) {
                put(rxm1, route.route, l.elnaMain);
                put(rxd1, route.route, l.elnaDiv);
            }
        }
    }
    return ModifyJsonValueByPath(model, paths.m_elnaRxmP0Path, rxm0) &&
           ModifyJsonValueByPath(model, paths.m_elnaRxdP0Path, rxd0) &&
           ModifyJsonValueByPath(model, paths.m_elnaRxmP1Path, rxm1) &&
           ModifyJsonValueByPath(model, paths.m_elnaRxdP1Path, rxd1);
}

namespace {

// The V5 gain lists of one path into its object, by eLNA mode and gain type.
void PutGainsV5(QJsonObject& object, std::uint16_t route, int mode, int gainType, bool chip9)
{
    // The keys extend BypassKey by the power mode, as in "(Route 12) No Bypass,LPM". For the known
    // modes the entries written match the choices of BypassChoices: mode 0 has bypass keys only, 3
    // and 4 only No Bypass keys, and 1, 2 and 5 both.
    const QString bypassHpm = BypassKey(route, true) + QStringLiteral(",HPM");
    const QString bypassLpm = BypassKey(route, true) + QStringLiteral(",LPM");
    const QString noBypassHpm = BypassKey(route, false) + QStringLiteral(",HPM");
    const QString noBypassLpm = BypassKey(route, false) + QStringLiteral(",LPM");
    switch (mode) {
    case 0:
        object.insert(bypassHpm, Gains(0, 5));
        object.insert(bypassLpm, Gains(0, 5));
        return;
    case 3:
        object.insert(noBypassHpm, chip9 ? Gains(0, 4) : Gains(0, 3));
        object.insert(noBypassLpm, Gains(0, 4));
        return;
    case 4:
        object.insert(noBypassHpm, Gains(0, 5));
        object.insert(noBypassLpm, Gains(0, 4));
        return;
    case 1:
    case 2:
    case 5:
        break;
    default:
        return;
    }
    object.insert(bypassHpm, Gains(1, 5));
    object.insert(bypassLpm, Gains(1, 5));
    // Without a gain type of 0 or 1 there is no row to look up, so the route keeps just its bypass
    // lists.
    if (gainType != 0 && gainType != 1)
        return;
    // {HPM, LPM} by (mode, gain type), chip 9 first where it differs.
    struct SLists {
        int mode;
        int gainType;
        int hpm9[2];
        int hpm[2];
        int lpm9[2];
        int lpm[2];
    };
    static const SLists table[] = {
        {1, 1, {2, 4}, {2, 3}, {3, 4}, {3, 4}}, {1, 0, {2, 3}, {1, 2}, {2, 3}, {2, 3}},
        {2, 1, {3, 5}, {3, 5}, {3, 4}, {3, 4}}, {2, 0, {2, 4}, {2, 4}, {2, 3}, {2, 3}},
        {5, 1, {3, 5}, {3, 4}, {4, 5}, {3, 4}}, {5, 0, {3, 4}, {2, 3}, {3, 4}, {2, 3}},
    };
    for (const SLists& l : table) {
        if (l.mode != mode || l.gainType != gainType)
            continue;
        // For mode 1 and gain type 1 the HPM list is G2 and G4 on chip 9 but G2 and G3 otherwise,
        // while the LPM list is G3 and G4 on both.
        const int* hpm = chip9 ? l.hpm9 : l.hpm;
        const int* lpm = chip9 ? l.lpm9 : l.lpm;
        object.insert(noBypassHpm, Pair(hpm[0], hpm[1]));
        object.insert(noBypassLpm, Pair(lpm[0], lpm[1]));
    }
}

}  // namespace

// Writes the V5 gain lists, MIMO types and pairs, antenna choices and diversity enable flags. It
// reads the V5 route table, so UpdateGeneralRxV5 must have run before. The enable object and both
// gain objects are built once and written to several members.
bool CLteDataModelCapUpdater::UpdateRssiV5(QJsonObject& model, const SRxElnaGainPath& gains,
                                           const SRxMimoAntPathV5& mimo, const SRxDivEnablePathV5& enables)
{
    const bool chip9 = m_lteCap.GetRfId() == 9;
    QJsonObject rxm, rxd, mimoTypeP0, mimoTypeP1, mimoPairP0, mimoPairP1, ant, enable;
    QString mimoTypeDefault, mimoPairDefault, antDefault;
    bool first = true;
    // The flags of the diversity members by calibration type and antenna, for combinations where
    // both route types agree. The page finds them under keys such as "(Band 3) Type
    // 1,Simultaneously,Ant1", so the spelling must match the choice texts of the other lists.
    static const std::pair<const char*, int> suffixes[] = {
        {",Partial-On Path 1,Ant0", 0}, {",Simultaneously,Ant0", 0},  {",Partial-On Path 0,Ant1", 1},
        {",Partial-On Path 1,Ant1", 0}, {",Simultaneously,Ant1", 1},  {",Partial-On Path 0,Both", 1},
        {",Partial-On Path 1,Both", 0}, {",Simultaneously,Both", 0},
    };
    for (const SRxGroup& group : RxTable(kRxV5)) {
        for (int t = 1; t <= 2; ++t)
            for (const auto& s : suffixes)
                enable.insert(RouteTypeText(group.band, t) + QLatin1String(s.first), s.second);
        // The one combination in which the types differ: on path 0 with Ant0, type 1 enables the
        // diversity members and type 2 does not.
        enable.insert(RouteTypeText(group.band, 1) + QStringLiteral(",Partial-On Path 0,Ant0"), 1);
        enable.insert(RouteTypeText(group.band, 2) + QStringLiteral(",Partial-On Path 0,Ant0"), 0);
        for (const SRxRoute& route : group.routes) {
            const int type = Byte(route.record, 5);
            if (type != 1 && type != 2)
                continue;
            const QString key = Num(route.route);
            const int mainMode = CLteModelCapability::GetRxRouteElnaModeV5(route.route, false);
            const int divMode = CLteModelCapability::GetRxRouteElnaModeV5(route.route, true);
            // The count byte lies at 42 for type 1 and at 43 for type 2, whose second MIMO type
            // takes byte 42. The limit of 5 keeps the words at 44 to 53, which is the end of the
            // 54-byte record.
            const int pairCount = std::min<int>(Byte(route.record, type == 1 ? 42 : 43), 5);
            QStringList pairs;
            for (int k = 0; k < pairCount; ++k)
                pairs << Num(Word(route.record, 44 + 2 * k));
            const QString pairLabel = pairs.join(QStringLiteral(", "));
            auto mimoText = [](int value) { return value == 2 ? QStringLiteral("2 X 2") : QStringLiteral("4 X 4"); };
            mimoTypeP0.insert(key, mimoText(Byte(route.record, 41)));
            mimoPairP0.insert(key, pairLabel);
            if (type == 2) {
                mimoTypeP1.insert(key, mimoText(Byte(route.record, 42)));
                mimoPairP1.insert(key, pairLabel);
            }
            // "Both" is offered only when main and diversity have the same eLNA mode. It then
            // comes first and so becomes the default antenna if this is the first route.
            const QJsonArray antennas = mainMode != divMode
                                            ? QJsonArray{QStringLiteral("Ant0"), QStringLiteral("Ant1")}
                                            : QJsonArray{QStringLiteral("Both"), QStringLiteral("Ant0"), QStringLiteral("Ant1")};
            ant.insert(key, antennas);
            PutGainsV5(rxm, route.route, mainMode, CLteModelCapability::GetRxRouteGainTypeV5(route.route, false), chip9);
            PutGainsV5(rxd, route.route, divMode, CLteModelCapability::GetRxRouteGainTypeV5(route.route, true), chip9);
            // The defaults come from the first route of type 1 or 2 in table order, the one the
            // route lists also start with.
            if (first) {
                if (type == 1) {
                    mimoTypeDefault = mimoTypeP0.value(key).toString();
                    mimoPairDefault = pairLabel;
                }
                antDefault = antennas.first().toString();
                first = false;
            }
        }
    }
    // Turns the path of a value pair into that of the member's default; the parameter is a copy,
    // so the caller's path is unchanged. A path without ".valuePair" would come back as it is, and
    // the default would then overwrite the object written earlier in the list.
    auto defaultPath = [](QString path) { return path.replace(QStringLiteral(".valuePair"), QStringLiteral(".defaultValue")); };
    const std::pair<QString, QJsonValue> writes[] = {
        {gains.m_elnaRxmP0Path, rxm},
        {gains.m_elnaRxmP1Path, rxm},
        {gains.m_elnaRxdP0Path, rxd},
        {gains.m_elnaRxdP1Path, rxd},
        {mimo.m_mimoTypeP0Path, mimoTypeP0},
        {mimo.m_mimoTypeP1Path, mimoTypeP1},
        {mimo.m_mimoPairP0Path, mimoPairP0},
        {mimo.m_mimoPairP1Path, mimoPairP1},
        {mimo.m_type2AntPath, ant},
        {defaultPath(mimo.m_mimoTypeP0Path), mimoTypeDefault},
        {defaultPath(mimo.m_mimoPairP0Path), mimoPairDefault},
        {defaultPath(mimo.m_type2AntPath), antDefault},
        {enables.m_elnaRxdP0EnablePath, enable},
        {enables.m_rfGainP0DEnablePath, enable},
        {enables.m_digGainP0DEnablePath, enable},
        {enables.m_elnaModeDivEnablePath, enable},
    };
    for (const auto& w : writes)
        if (!ModifyJsonValueByPath(model, w.first, w.second))
            return false;
    return true;
}
