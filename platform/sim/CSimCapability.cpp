#include "sim/CSimCapability.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVector>

namespace {

// Reads one [Capability.<RAT>] section. The first unreadable value is kept as the problem;
// later reads still answer their defaults so a builder can finish without special cases.
class CCapabilityReader {
public:
    CCapabilityReader(const CSimProfile& profile, const QString& rat)
        : m_profile(profile), m_section(QStringLiteral("Capability.") + rat)
    {
    }

    bool Ok() const { return m_problem.isEmpty(); }
    bool Report(QString* problem) const
    {
        if (problem && !m_problem.isEmpty())
            *problem = m_problem;
        return m_problem.isEmpty();
    }

    bool Has(const char* key) const { return !m_profile.Values(m_section, QLatin1String(key)).isEmpty(); }

    void Fail(const char* key, const QString& why)
    {
        if (m_problem.isEmpty())
            m_problem = QStringLiteral("[%1] %2 %3").arg(m_section, QLatin1String(key), why);
    }

    // Decimal or 0x hexadecimal.
    quint64 UInt(const char* key, quint64 def, quint64 max)
    {
        if (!Has(key))
            return def;
        const QString text = m_profile.Value(m_section, QLatin1String(key));
        quint64 value = 0;
        if (!ParseUInt(text, max, &value)) {
            Fail(key, QStringLiteral("expects a whole number from 0 to %1, not '%2'").arg(max).arg(text));
            return def;
        }
        return value;
    }

    // A number, or "none" for a field the target leaves invalid (returned as -1).
    qint64 OptionalUInt(const char* key, qint64 def, quint64 max)
    {
        if (!Has(key))
            return def;
        const QString text = m_profile.Value(m_section, QLatin1String(key));
        if (text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
            return -1;
        quint64 value = 0;
        if (!ParseUInt(text, max, &value)) {
            Fail(key, QStringLiteral("expects 'none' or a whole number from 0 to %1, not '%2'").arg(max).arg(text));
            return def;
        }
        return static_cast<qint64>(value);
    }

    bool Bool(const char* key, bool def)
    {
        if (!Has(key))
            return def;
        const QString text = m_profile.Value(m_section, QLatin1String(key)).toLower();
        bool value = def;
        if (CSimProfile::ParseSwitch(text, &value))
            return value;
        Fail(key, QStringLiteral("expects true or false, not '%1'").arg(text));
        return def;
    }

    // Comma-separated; every occurrence of the key adds its entries; "none" alone is empty.
    QStringList List(const char* key, const QStringList& def) const
    {
        if (!Has(key))
            return def;
        QStringList out;
        for (const QString& value : m_profile.Values(m_section, QLatin1String(key)))
            for (const QString& part : value.split(QLatin1Char(','))) {
                const QString entry = part.trimmed();
                if (!entry.isEmpty() && entry.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0)
                    out << entry;
            }
        return out;
    }

    QVector<int> Numbers(const char* key, const QVector<int>& def, int min, int max)
    {
        if (!Has(key))
            return def;
        QVector<int> out;
        for (const QString& entry : List(key, {})) {
            quint64 value = 0;
            if (!ParseUInt(entry, static_cast<quint64>(max), &value) || static_cast<int>(value) < min) {
                Fail(key, QStringLiteral("expects numbers from %1 to %2, not '%3'").arg(min).arg(max).arg(entry));
                return def;
            }
            out << static_cast<int>(value);
        }
        return out;
    }

    std::uint32_t Mask(const char* key, const QVector<int>& def, int min, int max, int bitOffset)
    {
        std::uint32_t mask = 0;
        for (int n : Numbers(key, def, min, max))
            mask |= 1u << (n - bitOffset);
        return mask;
    }

    // RAT names; "none" gives an empty mask.
    std::uint32_t Rats(const char* key, std::uint32_t def)
    {
        if (!Has(key))
            return def;
        static const QMap<QString, std::uint32_t> bits = {
            {QStringLiteral("GSM"), 0x01},  {QStringLiteral("TDSCDMA"), 0x02}, {QStringLiteral("C2K"), 0x04},
            {QStringLiteral("WCDMA"), 0x08}, {QStringLiteral("LTE"), 0x30},    {QStringLiteral("NR"), 0x40}};
        std::uint32_t mask = 0;
        for (const QString& name : List(key, {})) {
            const auto it = bits.constFind(name.toUpper());
            if (it == bits.cend()) {
                Fail(key, QStringLiteral("names an unknown RAT '%1' (GSM, WCDMA, TDSCDMA, C2K, LTE, NR)").arg(name));
                return def;
            }
            mask |= it.value();
        }
        return mask;
    }

    // Names out of known (case-insensitive), returned in the spelling of known.
    QSet<QString> Names(const char* key, const QStringList& def, const QStringList& known)
    {
        QSet<QString> out;
        for (const QString& name : List(key, def)) {
            const auto it = std::find_if(known.cbegin(), known.cend(), [&](const QString& k) {
                return k.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (it == known.cend()) {
                Fail(key, QStringLiteral("names an unknown feature '%1' (%2)").arg(name, known.join(QStringLiteral(", "))));
                continue;
            }
            out.insert(*it);
        }
        return out;
    }

    // Raw entries, one per occurrence of the key (the value may hold commas of its own).
    QStringList Lines(const char* key) const
    {
        QStringList out;
        for (const QString& value : m_profile.Values(m_section, QLatin1String(key)))
            if (!value.trimmed().isEmpty())
                out << value.trimmed();
        return out;
    }

    // "<offset>: <hex byte> <hex byte> ..." entries, comma-separated, patched over the record
    // after the named keys: a way to set any byte the named keys do not cover.
    void ApplyBytes(const char* key, void* record, int size)
    {
        for (const QString& entry : List(key, {})) {
            const int colon = entry.indexOf(QLatin1Char(':'));
            quint64 offset = 0;
            if (colon < 0 || !ParseUInt(entry.left(colon).trimmed(), static_cast<quint64>(size - 1), &offset)) {
                Fail(key, QStringLiteral("expects '<offset>: <hex bytes>' inside the %1-byte record, not '%2'")
                              .arg(size)
                              .arg(entry));
                return;
            }
            const QStringList bytes = entry.mid(colon + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (bytes.isEmpty() || offset + static_cast<quint64>(bytes.size()) > static_cast<quint64>(size)) {
                Fail(key, QStringLiteral("'%1' does not fit the %2-byte record").arg(entry).arg(size));
                return;
            }
            auto* out = static_cast<std::uint8_t*>(record) + offset;
            for (const QString& byte : bytes) {
                bool ok = false;
                const uint value = byte.toUInt(&ok, 16);
                if (!ok || value > 0xFF || byte.size() > 2) {
                    Fail(key, QStringLiteral("expects hexadecimal bytes, not '%1'").arg(byte));
                    return;
                }
                *out++ = static_cast<std::uint8_t>(value);
            }
        }
    }

    static bool ParseUInt(const QString& text, quint64 max, quint64* value)
    {
        bool ok = false;
        const QString t = text.trimmed();
        if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            *value = t.mid(2).toULongLong(&ok, 16);
        else
            *value = t.toULongLong(&ok, 10);
        return ok && *value <= max;
    }

private:
    const CSimProfile& m_profile;
    QString m_section;
    QString m_problem;
};

// Valid words of the records: bit 0 valid, the value from bit 2 up; -1 leaves the word invalid.
std::uint32_t ValidWord(qint64 value)
{
    return value < 0 ? 0u : (1u | (static_cast<std::uint32_t>(value) << 2));
}

std::uint32_t RatMaskWord(std::uint32_t mask)
{
    return 1u | (mask << 2);
}

// Content of the bytes the records carry for the items: reproducible, different per place.
std::uint8_t Pattern(int seed, int index)
{
    return static_cast<std::uint8_t>((seed * 31 + index * 7 + 1) & 0xFF);
}

void FillPattern(std::uint8_t* out, int size, int seed)
{
    for (int i = 0; i < size; ++i)
        out[i] = Pattern(seed, i);
}

QVector<int> Ints(std::initializer_list<int> values)
{
    return QVector<int>(values);
}

// --- LTE helpers shared by several records.

const QVector<int> kDefaultLteBands = Ints({1, 3, 7, 20, 38, 40, 41});

struct SLteRoute {
    int band = 0;
    int id = 0;
};

struct SLteTxRoute {
    int band = 0;
    int route = 0;
    int kindMask = 0;
    int caIndexPlus1 = 0;
};

QVector<int> LteBands(CCapabilityReader& reader)
{
    return reader.Numbers("Bands", kDefaultLteBands, 1, 255);
}

// "band:id" entries.
QVector<SLteRoute> LteRoutes(CCapabilityReader& reader, const char* key, const QVector<SLteRoute>& def)
{
    if (!reader.Has(key))
        return def;
    QVector<SLteRoute> out;
    for (const QString& entry : reader.List(key, {})) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        quint64 band = 0;
        quint64 id = 0;
        if (parts.size() != 2 || !CCapabilityReader::ParseUInt(parts[0], 255, &band) || band == 0 ||
            !CCapabilityReader::ParseUInt(parts[1], 0xFFFF, &id)) {
            reader.Fail(key, QStringLiteral("expects 'band:route' entries, not '%1'").arg(entry));
            return def;
        }
        out.append(SLteRoute{static_cast<int>(band), static_cast<int>(id)});
    }
    return out;
}

QVector<SLteRoute> PrimaryRoutes(CCapabilityReader& reader)
{
    QVector<SLteRoute> def;
    for (int band : LteBands(reader))
        def.append(SLteRoute{band, band * 10});
    return LteRoutes(reader, "PrimaryRoutes", def);
}

QVector<SLteRoute> SecondaryRoutes(CCapabilityReader& reader)
{
    return LteRoutes(reader, "SecondaryRoutes", {});
}

QVector<SLteTxRoute> TxCaRoutes(CCapabilityReader& reader)
{
    QVector<SLteTxRoute> def;
    for (int band : LteBands(reader))
        def.append(SLteTxRoute{band, band * 10, 1, 0});
    if (!reader.Has("TxCaRoutes"))
        return def;
    QVector<SLteTxRoute> out;
    for (const QString& entry : reader.List("TxCaRoutes", {})) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        quint64 v[4] = {0, 0, 0, 0};
        const quint64 max[4] = {0xFFFF, 0xFFFF, 0xFF, 0xFF};
        bool ok = parts.size() == 3 || parts.size() == 4;
        for (int i = 0; ok && i < parts.size(); ++i)
            ok = CCapabilityReader::ParseUInt(parts[i], max[i], &v[i]);
        if (!ok || v[0] == 0) {
            reader.Fail("TxCaRoutes", QStringLiteral("expects 'band:route:kindMask[:caIndex+1]' entries, not '%1'").arg(entry));
            return def;
        }
        out.append(SLteTxRoute{int(v[0]), int(v[1]), int(v[2]), int(v[3])});
    }
    return out;
}

template <int N>
void FillTxRoutes(const QVector<SLteTxRoute>& routes, QUIL_LteTxCaRoute (&out)[N])
{
    const int count = std::min(routes.size(), N);
    for (int i = 0; i < count; ++i) {
        out[i].kindMask = static_cast<std::uint8_t>(routes[i].kindMask);
        out[i].caIndexPlus1 = static_cast<std::uint8_t>(routes[i].caIndexPlus1);
        out[i].routeIndex = static_cast<std::uint16_t>(routes[i].route);
        out[i].band = static_cast<std::uint16_t>(routes[i].band);
        FillPattern(out[i].detail, sizeof(out[i].detail), routes[i].route);
    }
}

// Routes of one band, in profile order.
QVector<int> RoutesOfBand(const QVector<SLteRoute>& routes, int band)
{
    QVector<int> ids;
    for (const SLteRoute& route : routes)
        if (route.band == band)
            ids << route.id;
    return ids;
}

// Bands that carry routes, in the order of the band list, then any others.
QVector<int> RouteBands(const QVector<int>& bands, const QVector<SLteRoute>& primary,
                        const QVector<SLteRoute>& secondary)
{
    QVector<int> out;
    for (int band : bands)
        if (!RoutesOfBand(primary, band).isEmpty() || !RoutesOfBand(secondary, band).isEmpty())
            out << band;
    for (const QVector<SLteRoute>* list : {&primary, &secondary})
        for (const SLteRoute& route : *list)
            if (!out.contains(route.band))
                out << route.band;
    return out;
}

void FillRouteGroup(QUIL_LteRouteGroup& group, int band, const QVector<int>& ids, const QVector<int>& disabled)
{
    group.band = static_cast<std::uint16_t>(band);
    const int count = std::min(ids.size(), 6);
    group.count = static_cast<std::uint16_t>(count);
    for (int k = 0; k < count; ++k) {
        group.routeIds[k] = static_cast<std::uint16_t>(ids[k]);
        group.enabled[k] = disabled.contains(ids[k]) ? 0 : 1;
    }
}

// Route groups of the ET and DPD records: one group per band, primary and secondary apart.
void FillRouteGroups(CCapabilityReader& reader, QUIL_LteRouteGroup* primary, std::uint16_t* primaryCount,
                     QUIL_LteRouteGroup* secondary, std::uint16_t* secondaryCount)
{
    const QVector<int> bands = LteBands(reader);
    const QVector<SLteRoute> primaryRoutes = PrimaryRoutes(reader);
    const QVector<SLteRoute> secondaryRoutes = SecondaryRoutes(reader);
    const QVector<int> disabled = reader.Numbers("DisabledRoutes", {}, 0, 0xFFFF);
    int p = 0;
    int s = 0;
    for (int band : RouteBands(bands, primaryRoutes, secondaryRoutes)) {
        const QVector<int> pIds = RoutesOfBand(primaryRoutes, band);
        const QVector<int> sIds = RoutesOfBand(secondaryRoutes, band);
        if (!pIds.isEmpty() && p < QUIL_LTE_ROUTE_GROUPS)
            FillRouteGroup(primary[p++], band, pIds, disabled);
        if (!sIds.isEmpty() && s < QUIL_LTE_ROUTE_GROUPS)
            FillRouteGroup(secondary[s++], band, sIds, disabled);
    }
    *primaryCount = static_cast<std::uint16_t>(p);
    *secondaryCount = static_cast<std::uint16_t>(s);
}

// "S<band>" (single band) or "<band><class>-<band><class>" with classes A, B, C ...
bool ParseCaElement(const QString& text, QUIL_LteCaElement* element)
{
    std::memset(element, 0, sizeof(*element));
    const QString t = text.trimmed().toUpper();
    quint64 band = 0;
    if (t.startsWith(QLatin1Char('S'))) {
        if (!CCapabilityReader::ParseUInt(t.mid(1), 255, &band))
            return false;
        element->kind = 1;
        element->band1 = static_cast<std::uint8_t>(band);
        return true;
    }
    const QStringList halves = t.split(QLatin1Char('-'));
    if (halves.size() != 2)
        return false;
    std::uint8_t bands[2] = {0, 0};
    std::uint8_t classes[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const QString& half = halves[i];
        if (half.size() < 2 || half.back() < QLatin1Char('A') || half.back() > QLatin1Char('F'))
            return false;
        if (!CCapabilityReader::ParseUInt(half.left(half.size() - 1), 255, &band))
            return false;
        bands[i] = static_cast<std::uint8_t>(band);
        classes[i] = static_cast<std::uint8_t>(half.back().unicode() - 'A');
    }
    element->kind = 2;
    element->band1 = bands[0];
    element->class1 = classes[0];
    element->band2 = bands[1];
    element->class2 = classes[1];
    return true;
}

}  // namespace

bool CSimCapability::HasRat(const SSimModem& modem, const char* rat)
{
    return modem.rats.contains(QLatin1String(rat), Qt::CaseInsensitive);
}

std::uint32_t CSimCapability::RatMask(const SSimModem& modem)
{
    std::uint32_t mask = 0;
    if (HasRat(modem, "GSM"))
        mask |= 0x01;
    if (HasRat(modem, "TDSCDMA"))
        mask |= 0x02;
    if (HasRat(modem, "C2K"))
        mask |= 0x04;
    if (HasRat(modem, "WCDMA"))
        mask |= 0x08;
    if (HasRat(modem, "LTE"))
        mask |= 0x30;
    if (HasRat(modem, "NR"))
        mask |= 0x40;
    return mask;
}

// ---------------------------------------------------------------------------------------------
// GSM

namespace {

const QStringList kGsmFeatures = {
    QStringLiteral("FHC"),          QStringLiteral("NSFT"),          QStringLiteral("Crystal"),
    QStringLiteral("AFC"),          QStringLiteral("PathLoss"),      QStringLiteral("RxLossTlf"),
    QStringLiteral("PathLossV3Ex"), QStringLiteral("PathLossV3"),    QStringLiteral("TxPcl"),
    QStringLiteral("TrxOffset"),    QStringLiteral("TxIq"),          QStringLiteral("TxFbDac"),
    QStringLiteral("TxSlopeSkew"),  QStringLiteral("WCoefficient"),  QStringLiteral("Offset32"),
    QStringLiteral("DcxoLpm"),      QStringLiteral("ApcExtension"),  QStringLiteral("GainRf"),
    QStringLiteral("ListMode"),     QStringLiteral("RxPathLossL1"),  QStringLiteral("RxLossUltraMode"),
    QStringLiteral("V5"),           QStringLiteral("Offset116"),     QStringLiteral("TxByL1"),
    QStringLiteral("InterslotRamp"), QStringLiteral("EPSK"),         QStringLiteral("CrystalCapData"),
    QStringLiteral("OpenLoopTxpc"), QStringLiteral("RxLossMiddle"),  QStringLiteral("Tadc"),
    QStringLiteral("TadcEx"),       QStringLiteral("ApcPacked")};

const QStringList kGsmDefaultFeatures = {
    QStringLiteral("FHC"),       QStringLiteral("NSFT"),         QStringLiteral("Crystal"),
    QStringLiteral("AFC"),       QStringLiteral("PathLoss"),     QStringLiteral("TxPcl"),
    QStringLiteral("TrxOffset"), QStringLiteral("TxIq"),         QStringLiteral("WCoefficient"),
    QStringLiteral("ApcExtension"), QStringLiteral("GainRf"),    QStringLiteral("ListMode"),
    QStringLiteral("RxPathLossL1"), QStringLiteral("V5"),        QStringLiteral("TxByL1"),
    QStringLiteral("InterslotRamp"), QStringLiteral("EPSK"),     QStringLiteral("CrystalCapData"),
    QStringLiteral("RxLossMiddle"), QStringLiteral("Tadc"),      QStringLiteral("ApcPacked")};

// Bit n of the result: band n of GSM400, GSM850, GSM900, DCS1800, PCS1900.
std::uint32_t GsmBands(CCapabilityReader& reader)
{
    static const QStringList names = {QStringLiteral("GSM400"), QStringLiteral("GSM850"), QStringLiteral("GSM900"),
                                      QStringLiteral("DCS1800"), QStringLiteral("PCS1900")};
    const QSet<QString> bands = reader.Names(
        "Bands", {QStringLiteral("GSM850"), QStringLiteral("GSM900"), QStringLiteral("DCS1800"), QStringLiteral("PCS1900")},
        names);
    std::uint32_t mask = 0;
    for (int i = 0; i < names.size(); ++i)
        if (bands.contains(names[i]))
            mask |= 1u << i;
    return mask;
}

}  // namespace

bool CSimCapability::BuildGsmEx3(const CSimProfile& profile, const SSimModem& modem, QUIL_GsmMsCapabilityEx3* record,
                                 QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("GSM"));
    const QSet<QString> f = reader.Names("Features", kGsmDefaultFeatures, kGsmFeatures);
    const std::uint32_t bands = GsmBands(reader);
    const auto txPclVersion = static_cast<std::uint32_t>(reader.UInt("TxPclVersion", 1, 127));
    const auto apcVersion = static_cast<std::uint32_t>(reader.UInt("ApcVersion", 1, 127));
    const auto wVersion = static_cast<std::uint32_t>(reader.UInt("WCoefficientVersion", 2, 0x3FFF));
    const std::uint32_t worldMode = reader.Rats("WorldModeRats", RatMask(modem));
    const auto on = [&f](const char* name) { return f.contains(QLatin1String(name)); };
    constexpr std::uint32_t kValidSupported = 3;

    record->ex3Marker = 1;
    record->testFlags = static_cast<std::uint8_t>((on("FHC") ? 0x20 : 0) | (on("NSFT") ? 0x40 : 0));
    record->crystal = on("Crystal") ? kValidSupported : 0;
    record->afcCal = on("AFC") ? kValidSupported : 0;
    std::uint16_t pathLoss = on("PathLoss") ? kValidSupported : 0;
    if (on("RxLossTlf"))
        pathLoss |= 1u << 5;
    if (on("PathLossV3Ex"))
        pathLoss |= 1u << 7;
    if (on("PathLossV3"))
        pathLoss |= 1u << 8;
    record->pathLossCal = pathLoss;
    record->txPclCal = on("TxPcl") ? (kValidSupported | (txPclVersion << 9)) : 0;
    record->trxOffsetCal = on("TrxOffset") ? kValidSupported : 0;
    record->txIqCal = on("TxIq") ? kValidSupported : 0;
    record->txFbDacCal = on("TxFbDac") ? kValidSupported : 0;
    record->txSlopeSkewCal = on("TxSlopeSkew") ? kValidSupported : 0;
    record->wCoefficient = on("WCoefficient") ? (kValidSupported | (wVersion << 2)) : 0;
    record->offset32 = on("Offset32") ? 1 : 0;
    record->dcxoLpm = on("DcxoLpm") ? 0x02 : 0;
    std::uint32_t apc = on("ApcExtension") ? 0x05 : 0;
    if (apcVersion != 0)
        apc |= 1u | (apcVersion << 9);
    record->apc = apc;
    record->gainRf = on("GainRf") ? kValidSupported : 0;
    record->listMode = on("ListMode") ? 1 : 0;
    record->worldModeId = static_cast<std::uint16_t>(RatMaskWord(worldMode));
    record->rxPathLossL1 = on("RxPathLossL1") ? (kValidSupported | 0x04 | (on("RxLossUltraMode") ? 0x08 : 0)) : 0;
    record->v5 = on("V5") ? 1 : 0;
    // The V5 band word names GSM850 to PCS1900 in bits 2 to 5.
    record->bandsV5 = on("V5") ? static_cast<std::uint16_t>(1u | ((bands >> 1) & 0x0Fu) << 2) : 0;
    record->offset116 = on("Offset116") ? 1 : 0;
    record->offset120 = on("TxByL1") ? 1 : 0;
    reader.ApplyBytes("Ex3Bytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimCapability::BuildGsmEx2(const CSimProfile& profile, const SSimModem&, QUIL_GsmMsCapabilityEx2* record,
                                 QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("GSM"));
    const QSet<QString> f = reader.Names("Features", kGsmDefaultFeatures, kGsmFeatures);
    const auto on = [&f](const char* name) { return f.contains(QLatin1String(name)); };
    static const struct {
        const char* name;
        unsigned bit;
    } flags[] = {{"InterslotRamp", 1}, {"EPSK", 3},  {"FHC", 5},   {"CrystalCapData", 6}, {"NSFT", 7},
                 {"OpenLoopTxpc", 10}, {"RxLossMiddle", 13}, {"Tadc", 14}, {"TadcEx", 15}};
    std::uint32_t word = 0;
    for (const auto& flag : flags)
        if (on(flag.name))
            word |= 1u << flag.bit;
    record->flags = word;
    record->bands = GsmBands(reader);
    reader.ApplyBytes("Ex2Bytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimCapability::BuildGsmTx(const CSimProfile& profile, const SSimModem&, QUIL_GsmTxCapability* record,
                                QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("GSM"));
    record->valid = 1;
    record->bandMask = GsmBands(reader);
    FillPattern(record->body, sizeof(record->body), 648);
    reader.ApplyBytes("TxBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimCapability::GsmRfId(const CSimProfile& profile, std::uint32_t* rfId, QString* problem)
{
    CCapabilityReader reader(profile, QStringLiteral("GSM"));
    *rfId = static_cast<std::uint32_t>(reader.UInt("RfId", 0x10000010, 0xFFFFFFFFu));
    return reader.Report(problem);
}

bool CSimCapability::GsmApcPacked(const CSimProfile& profile, bool* packed, QString* problem)
{
    CCapabilityReader reader(profile, QStringLiteral("GSM"));
    *packed = reader.Names("Features", kGsmDefaultFeatures, kGsmFeatures).contains(QStringLiteral("ApcPacked"));
    return reader.Report(problem);
}

// ---------------------------------------------------------------------------------------------
// WCDMA

namespace {

const QStringList kWcdmaFeatures = {
    QStringLiteral("TpcBit0"),        QStringLiteral("TpcBit1"),        QStringLiteral("TpcBit2"),
    QStringLiteral("HsdpaNsft"),      QStringLiteral("HsupaNsft"),      QStringLiteral("Crystal"),
    QStringLiteral("RxDiversity"),    QStringLiteral("PaDrift"),        QStringLiteral("PrachTempComp"),
    QStringLiteral("Extension"),      QStringLiteral("AFC"),            QStringLiteral("ListMode"),
    QStringLiteral("RxPathLossL1"),   QStringLiteral("RxPathLossBit3"), QStringLiteral("RxPathLossBit4"),
    QStringLiteral("RxPathLossBit8"), QStringLiteral("PathLossV1V2"),   QStringLiteral("PathLossV5")};

const QStringList kWcdmaDefaultFeatures = {
    QStringLiteral("HsdpaNsft"), QStringLiteral("HsupaNsft"),   QStringLiteral("Crystal"),
    QStringLiteral("RxDiversity"), QStringLiteral("PaDrift"),   QStringLiteral("PrachTempComp"),
    QStringLiteral("Extension"), QStringLiteral("AFC"),         QStringLiteral("ListMode"),
    QStringLiteral("RxPathLossL1")};

const QVector<int> kDefaultWcdmaBands = Ints({1, 2, 5, 8});

}  // namespace

bool CSimCapability::BuildWcdma(const CSimProfile& profile, QUIL_WcdmaCapability* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("WCDMA"));
    const QSet<QString> f = reader.Names("Features", kWcdmaDefaultFeatures, kWcdmaFeatures);
    const auto on = [&f](const char* name) { return f.contains(QLatin1String(name)); };
    static const struct {
        const char* name;
        unsigned bit;
    } flags[] = {{"TpcBit0", 0}, {"TpcBit1", 1},  {"TpcBit2", 2},        {"HsdpaNsft", 3},  {"HsupaNsft", 4},
                 {"Crystal", 5}, {"RxDiversity", 6}, {"PaDrift", 9}, {"PrachTempComp", 16}, {"Extension", 17}};
    for (const auto& flag : flags)
        if (on(flag.name))
            record->flags |= 1u << flag.bit;
    const QVector<int> bands = reader.Numbers("Bands", kDefaultWcdmaBands, 1, 32);
    record->bandMask = reader.Mask("Bands", kDefaultWcdmaBands, 1, 32, 1);
    record->rxDiversityMask = reader.Mask("RxDiversityBands", kDefaultWcdmaBands, 1, 32, 1);
    record->paDriftMask = reader.Mask("PaDriftBands", Ints({1}), 1, 32, 1);
    record->bandIndexMask = reader.Mask("BandIndexes", bands, 1, 32, 1);
    reader.ApplyBytes("BaseBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimCapability::BuildWcdmaEx(const CSimProfile& profile, QUIL_WcdmaCapabilityEx* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("WCDMA"));
    const QSet<QString> f = reader.Names("Features", kWcdmaDefaultFeatures, kWcdmaFeatures);
    const auto on = [&f](const char* name) { return f.contains(QLatin1String(name)); };
    const std::uint32_t extBands = reader.Mask("ExtBands", {}, 1, 32, 1);
    record->extBandMask = extBands;
    record->extBandValid = extBands != 0 ? 1 : 0;
    record->afc = on("AFC") ? 1 : 0;
    record->listMode = on("ListMode") ? 1 : 0;
    std::uint32_t pathLoss = 0;
    if (on("RxPathLossL1"))
        pathLoss |= 0x04;
    if (on("RxPathLossBit3"))
        pathLoss |= 0x08;
    if (on("RxPathLossBit4"))
        pathLoss |= 0x10;
    if (on("RxPathLossBit8"))
        pathLoss |= 0x100;
    record->rxPathLoss = pathLoss != 0 ? (pathLoss | 1u) : 0;
    std::uint32_t form = on("PathLossV1V2") ? 1u : 0u;
    if (on("PathLossV5"))
        form |= 0x198;
    record->rxPathLossForm = form;
    record->rxPathLossVersion = ValidWord(reader.OptionalUInt("RxPathLossVersion", 3, 0x3FFFFFFF));
    record->dpdVersion = ValidWord(reader.OptionalUInt("DpdVersion", 2, 0x3FFFFFFF));
    reader.ApplyBytes("ExtBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimCapability::WcdmaRfId(const CSimProfile& profile, std::uint32_t* rfId, QString* problem)
{
    CCapabilityReader reader(profile, QStringLiteral("WCDMA"));
    *rfId = static_cast<std::uint32_t>(reader.UInt("RfId", 0x1B, 0xFFFFFFFFu));
    return reader.Report(problem);
}

// ---------------------------------------------------------------------------------------------
// Multi-RAT

bool CSimCapability::BuildMmrf(const CSimProfile& profile, const SSimModem& modem, QUIL_MmrfCapability* record,
                               QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("MMRF"));
    static const QStringList known = {QStringLiteral("AfcDcxoLpm"), QStringLiteral("Offset108"),
                                      QStringLiteral("Offset124"),  QStringLiteral("Offset128"),
                                      QStringLiteral("Tas"),        QStringLiteral("Offset152")};
    const QSet<QString> f = reader.Names("Features", {QStringLiteral("Offset124"), QStringLiteral("Tas")}, known);
    const auto on = [&f](const char* name) { return f.contains(QLatin1String(name)) ? 1u : 0u; };
    const std::uint32_t rats = RatMask(modem);
    // A mask word given as "none" stays invalid; an empty list is a valid word without RATs.
    const auto maskWord = [&reader](const char* key, bool validByDefault, std::uint32_t def) -> std::uint32_t {
        if (!reader.Has(key))
            return validByDefault ? RatMaskWord(def) : 0u;
        const QStringList names = reader.List(key, {});
        return names.isEmpty() ? 0u : RatMaskWord(reader.Rats(key, def));
    };
    record->selfCalRats = maskWord("SelfCalRats", false, 0);
    record->selfCalV2Rats = maskWord("SelfCalV2Rats", true, rats);
    record->ratMask28 = maskWord("Word28Rats", false, 0);
    record->ratMask32 = maskWord("Word32Rats", false, 0);
    record->ratMask36 = maskWord("Word36Rats", false, 0);
    record->ratMask40 = maskWord("Word40Rats", false, 0);
    record->worldModeRats = maskWord("WorldModeRats", true, rats);
    record->tadc = ValidWord(reader.OptionalUInt("Tadc", 2, 0x3FFFFFFF));
    record->afc = ValidWord(reader.OptionalUInt("AfcVersion", 2, 0x3FFFFFFF));
    record->gpsCoClock = ValidWord(reader.OptionalUInt("GpsCoClockVersion", 3, 0x3FFFFFFF));
    record->afcDcxoLpm = on("AfcDcxoLpm");
    record->offset108 = on("Offset108");
    record->offset124 = on("Offset124");
    record->offset128 = on("Offset128");
    record->tas = on("Tas");
    record->offset152 = on("Offset152");
    reader.ApplyBytes("Bytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

// ---------------------------------------------------------------------------------------------
// LTE

namespace {

// A band's primary or secondary paths in a header of band information version 2 or 3.
template <typename Header>
void FillBandPaths(Header& header, int band, const QVector<int>& ids, int detailSeed)
{
    header.pathCount = static_cast<std::uint8_t>(std::min(ids.size(), static_cast<int>(std::size(header.pathIds))));
    header.band = static_cast<std::uint16_t>(band);
    for (int k = 0; k < header.pathCount; ++k)
        header.pathIds[k] = static_cast<std::uint16_t>(ids[k]);
    FillPattern(header.detail, sizeof(header.detail), detailSeed);
}

// Band information versions 2 and 3: the band table, then per route band its primary and
// secondary paths (fillGroup, at most `groups` of them), then the TX CA routes.
template <typename Record, typename FillGroup>
bool BuildRoutedBandInfo(const CSimProfile& profile, Record* record, int groups, QString* problem,
                         FillGroup fillGroup)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("LTE"));
    const QVector<int> bands = LteBands(reader);
    for (int i = 0; i < std::min(bands.size(), 64); ++i)
        record->bands[i] = static_cast<std::uint16_t>(bands[i]);
    const QVector<SLteRoute> primary = PrimaryRoutes(reader);
    const QVector<SLteRoute> secondary = SecondaryRoutes(reader);
    int g = 0;
    for (int band : RouteBands(bands, primary, secondary)) {
        if (g >= groups)
            break;
        fillGroup(g, band, RoutesOfBand(primary, band), RoutesOfBand(secondary, band));
        ++g;
    }
    FillTxRoutes(TxCaRoutes(reader), record->txRoutes);
    reader.ApplyBytes("BandInfoBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

// The route groups of the ET and DPD route records (whose counts sit unaligned in the record).
template <typename Record>
void FillRecordRouteGroups(CCapabilityReader& reader, Record* record)
{
    std::uint16_t primaryCount = 0;
    std::uint16_t secondaryCount = 0;
    FillRouteGroups(reader, record->primary, &primaryCount, record->secondary, &secondaryCount);
    record->primaryCount = primaryCount;
    record->secondaryCount = secondaryCount;
}

std::uint32_t BandWord(const QVector<int>& bands, int word)
{
    std::uint32_t mask = 0;
    for (int band : bands)
        if (band >= 1 + word * 32 && band <= 32 + word * 32)
            mask |= 1u << (band - 1 - word * 32);
    return mask;
}

}  // namespace

bool CSimCapability::BuildLte(const CSimProfile& profile, QUIL_LteCapability* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("LTE"));
    static const QStringList known = {QStringLiteral("Offset68"),   QStringLiteral("Offset80"),
                                      QStringLiteral("Offset104"),  QStringLiteral("GpsCoClock"),
                                      QStringLiteral("Offset132"),  QStringLiteral("Offset136"),
                                      QStringLiteral("CaFourGroups"), QStringLiteral("CaBandTable")};
    const QSet<QString> f = reader.Names("Features",
                                         {QStringLiteral("Offset68"), QStringLiteral("Offset80"),
                                          QStringLiteral("Offset104"), QStringLiteral("GpsCoClock")},
                                         known);
    const auto on = [&f](const char* name) { return f.contains(QLatin1String(name)) ? 1u : 0u; };
    // Bands above 64 exist only in the band tables; the band words cannot name them.
    const QVector<int> bands = LteBands(reader);
    const QVector<int> tx = reader.Numbers("TxBands", bands, 1, 255);
    const QVector<int> dpd = reader.Numbers("DpdBands", {}, 1, 255);
    const QVector<int> cim3 = reader.Numbers("Cim3Bands", {}, 1, 255);
    const QVector<int> txEx = reader.Numbers("TxBandsEx", {}, 1, 255);
    record->rfId = static_cast<std::uint32_t>(reader.UInt("RfId", 0x6190, 0xFFFFFFFFu));
    for (int w = 0; w < 2; ++w) {
        record->bands[w] = BandWord(bands, w);
        record->txBands[w] = BandWord(tx, w);
        record->dpdBands[w] = BandWord(dpd, w);
        record->cim3Bands[w] = BandWord(cim3, w);
        record->txBandsEx[w] = BandWord(txEx, w);
    }
    record->offset68 = on("Offset68");
    record->offset80 = on("Offset80");
    record->etVersion = ValidWord(reader.OptionalUInt("EtVersion", -1, 0x3FFFFFFF));
    record->offset104 = on("Offset104");
    record->gpsCoClock = on("GpsCoClock");
    record->caVersion = ValidWord(reader.OptionalUInt("CaVersion", -1, 0x3FFFFFFF));
    record->caFourGroups = on("CaFourGroups");
    record->dpdVersion = ValidWord(reader.OptionalUInt("DpdVersion", -1, 0x3FFFFFFF));
    record->offset132 = on("Offset132");
    record->offset136 = on("Offset136");
    const qint64 version = reader.OptionalUInt("BandInfoVersion", 4, 5);
    if (version >= 0 && version != 0 && version != 2 && version != 3 && version != 4 && version != 5)
        reader.Fail("BandInfoVersion", QStringLiteral("expects 0, 2, 3, 4 or 5"));
    record->bandInfoVersion = ValidWord(version);
    record->caBandTable = on("CaBandTable");
    std::uint32_t paBias = 0;
    if (!reader.Has("PaBias") || !reader.List("PaBias", {}).isEmpty()) {
        paBias = 1;
        for (int type : reader.Numbers("PaBias", Ints({0, 1}), 0, 2))
            paBias |= type == 1 ? 0x04u : (type == 2 ? 0x08u : 0u);
    }
    record->paBias = paBias;
    reader.ApplyBytes("Bytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimCapability::BuildLteCaBandInfo(const CSimProfile& profile, QUIL_LteCaBandInfo* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("LTE"));
    const QVector<int> bands = LteBands(reader);
    for (int i = 0; i < std::min(bands.size(), 64); ++i)
        record->bands[i] = static_cast<std::uint32_t>(bands[i]);

    // "group: band: route: element, element ..." per key occurrence.
    int nextEntry[QUIL_LTE_CA_GROUPS] = {0, 0, 0, 0};
    int nextElement = 0;
    for (const QString& line : reader.Lines("CaEntry")) {
        const QStringList parts = line.split(QLatin1Char(':'));
        quint64 group = 0;
        quint64 band = 0;
        quint64 route = 0;
        if (parts.size() != 4 || !CCapabilityReader::ParseUInt(parts[0], QUIL_LTE_CA_GROUPS - 1, &group) ||
            !CCapabilityReader::ParseUInt(parts[1], 255, &band) || band == 0 ||
            !CCapabilityReader::ParseUInt(parts[2], 255, &route)) {
            reader.Fail("CaEntry", QStringLiteral("expects 'group: band: route: elements', not '%1'").arg(line));
            break;
        }
        const QStringList elements = parts[3].split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (nextEntry[group] >= QUIL_LTE_CA_ENTRIES || elements.isEmpty() ||
            nextElement + elements.size() > QUIL_LTE_CA_ELEMENTS) {
            reader.Fail("CaEntry", QStringLiteral("'%1' does not fit the CA band information").arg(line));
            break;
        }
        QUIL_LteCaClassGroup& entry = record->entries[nextEntry[group]++][group];
        entry.band = static_cast<std::uint8_t>(band);
        entry.routeIndex = static_cast<std::uint8_t>(route);
        entry.firstElement = static_cast<std::uint8_t>(std::min(nextElement, 255));
        for (const QString& text : elements) {
            if (!ParseCaElement(text, &record->elements[nextElement])) {
                reader.Fail("CaEntry", QStringLiteral("expects elements 'S<band>' or '<band><class>-<band><class>', not '%1'")
                                           .arg(text.trimmed()));
                break;
            }
            ++nextElement;
        }
        entry.lastElement = static_cast<std::uint8_t>(std::min(nextElement - 1, 255));
    }
    reader.ApplyBytes("CaBandInfoBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimCapability::BuildLteBandInfoV2(const CSimProfile& profile, QUIL_LteBandInfoV2* record, QString* problem)
{
    return BuildRoutedBandInfo(profile, record, QUIL_LTE_BANDINFO_V2_GROUPS, problem,
                               [record](int g, int band, const QVector<int>& pIds, const QVector<int>& sIds) {
                                   FillBandPaths(record->primaryHeaders[g], band, pIds, band * 2);
                                   FillPattern(record->primaryData[g], 324, band * 3);
                                   FillBandPaths(record->secondaryHeaders[g], band, sIds, band * 5);
                                   FillPattern(record->secondaryData[g], 164, band * 7);
                               });
}

bool CSimCapability::BuildLteBandInfoV3(const CSimProfile& profile, QUIL_LteBandInfoV3* record, QString* problem)
{
    return BuildRoutedBandInfo(profile, record, QUIL_LTE_BANDINFO_V3_GROUPS, problem,
                               [record](int g, int band, const QVector<int>& pIds, const QVector<int>& sIds) {
                                   FillBandPaths(record->primaryHeaders[g], band, pIds, band * 2);
                                   FillBandPaths(record->secondaryItems[g], band, sIds, band * 5);
                               });
}

bool CSimCapability::BuildLteBandInfoV4(const CSimProfile& profile, QUIL_LteBandInfoV4* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("LTE"));
    const QVector<int> bands = LteBands(reader);
    for (int i = 0; i < std::min(bands.size(), QUIL_LTE_BANDINFO_V4_BANDS); ++i)
        record->bands[i].band = static_cast<std::uint16_t>(bands[i]);
    const QVector<SLteRoute> primary = PrimaryRoutes(reader);
    for (int i = 0; i < std::min(primary.size(), QUIL_LTE_BANDINFO_V4_PRIMARY); ++i) {
        QUIL_LteBandInfoV4Primary& path = record->primary[i];
        path.band = static_cast<std::uint16_t>(primary[i].band);
        path.pathId = static_cast<std::uint16_t>(primary[i].id);
        FillPattern(path.attributes, sizeof(path.attributes), primary[i].id);
        FillPattern(path.detail, sizeof(path.detail), primary[i].id * 3);
    }
    const QVector<SLteRoute> secondary = SecondaryRoutes(reader);
    for (int i = 0; i < std::min(secondary.size(), QUIL_LTE_BANDINFO_V4_SECONDARY); ++i) {
        QUIL_LteBandInfoV4Secondary& path = record->secondary[i];
        path.band = static_cast<std::uint16_t>(secondary[i].band);
        path.pathId = static_cast<std::uint16_t>(secondary[i].id);
        FillPattern(path.attributes, sizeof(path.attributes), secondary[i].id + 1);
        FillPattern(path.detail, sizeof(path.detail), secondary[i].id * 5);
    }
    FillTxRoutes(TxCaRoutes(reader), record->txRoutes);
    reader.ApplyBytes("BandInfoBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimCapability::BuildLteEtRoutes(const CSimProfile& profile, QUIL_LteEtRouteCapability* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("LTE"));
    FillRecordRouteGroups(reader, record);
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimCapability::BuildLteDpdRoutes(const CSimProfile& profile, QUIL_LteDpdRouteCapability* record,
                                       QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("LTE"));
    FillRecordRouteGroups(reader, record);
    record->value = static_cast<std::uint16_t>(reader.UInt("DpdRouteValue", 1, 0xFFFF));
    const QVector<int> dpdBands = reader.Numbers("DpdBands", {}, 1, 255);
    const int count = std::min(dpdBands.size(), 25);
    for (int i = 0; i < count; ++i)
        record->bandList[i] = static_cast<std::uint16_t>(dpdBands[i]);
    record->bandListCount = static_cast<std::uint16_t>(count);
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimCapability::BuildLteMipiPa(const CSimProfile& profile, QUIL_LteMipiPaCapability* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("LTE"));
    // "band: route: typeMask: flagMask: value value ..." per key occurrence; one group per band.
    QVector<int> groupBands;
    for (const QString& line : reader.Lines("MipiPa")) {
        const QStringList parts = line.split(QLatin1Char(':'));
        quint64 v[4] = {0, 0, 0, 0};
        bool ok = parts.size() == 5;
        for (int i = 0; ok && i < 4; ++i)
            ok = CCapabilityReader::ParseUInt(parts[i], 0xFFFF, &v[i]);
        const QStringList values = ok ? parts[4].split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
        ok = ok && v[0] != 0 && values.size() <= 5;
        int g = groupBands.indexOf(static_cast<int>(v[0]));
        if (ok && g < 0) {
            ok = groupBands.size() < 25;
            g = groupBands.size();
            groupBands << static_cast<int>(v[0]);
        }
        if (!ok || record->groups[g].count >= 6) {
            reader.Fail("MipiPa", QStringLiteral("expects at most 25 bands of 6 entries 'band: route: typeMask: "
                                                 "flagMask: up to 5 values', not '%1'")
                                      .arg(line));
            break;
        }
        QUIL_LteMipiPaBandGroup& group = record->groups[g];
        group.band = static_cast<std::uint16_t>(v[0]);
        QUIL_LteMipiPaSubEntry& sub = group.entries[group.count];
        group.count = static_cast<std::uint16_t>(group.count + 1);
        sub.route = static_cast<std::uint16_t>(v[1]);
        sub.typeMask = static_cast<std::uint16_t>(v[2]);
        sub.flagMask = static_cast<std::uint16_t>(v[3]);
        sub.valueCount = static_cast<std::uint16_t>(values.size());
        for (int i = 0; i < values.size(); ++i) {
            quint64 value = 0;
            if (!CCapabilityReader::ParseUInt(values[i], 0xFFFF, &value))
                reader.Fail("MipiPa", QStringLiteral("expects values from 0 to 65535, not '%1'").arg(values[i]));
            sub.values[i] = static_cast<std::uint16_t>(value);
        }
    }
    record->groupCount = static_cast<std::uint16_t>(groupBands.size());
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimCapability::BuildRxGainInfoV7(const CSimProfile& profile, int ratSelector, QUIL_RxGainInfoV7* record,
                                       QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    const bool nr = ratSelector == 1;
    CCapabilityReader reader(profile, nr ? QStringLiteral("NR") : QStringLiteral("LTE"));
    const QVector<int> def = nr ? Ints({1, 3, 28, 41, 78}) : LteBands(reader);
    const QVector<int> bands = reader.Numbers("RxGainBands", def, 0, 0xFFFF);
    const int count = std::min(bands.size(), QUIL_RXGAIN_V7_BANDS);
    record->bandCount = static_cast<std::uint32_t>(count);
    for (int i = 0; i < count; ++i)
        record->bands[i].band = static_cast<std::uint16_t>(bands[i]);
    FillPattern(record->gainTable, sizeof(record->gainTable), nr ? 71 : 17);
    for (int mode = 0; mode < QUIL_RXGAIN_V7_PWR_MODES; ++mode)
        FillPattern(record->pwrModes[mode], sizeof(record->pwrModes[mode]), (nr ? 100 : 200) + mode);
    reader.ApplyBytes("RxGainBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

// ---------------------------------------------------------------------------------------------
// NR

bool CSimCapability::BuildNr(const CSimProfile& profile, QUIL_NrCapability* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("NR"));
    record->rfId = static_cast<std::uint32_t>(reader.UInt("RfId", 0x7001, 0xFFFFFFFFu));
    record->rxGainInfoV7 = reader.Bool("RxGainInfoV7", true) ? ValidWord(1) : 0u;
    record->dpdVersion = ValidWord(reader.OptionalUInt("DpdVersion", 1, 0x3FFFFFFF));
    record->etVersion = ValidWord(reader.OptionalUInt("EtVersion", 1, 0x3FFFFFFF));
    reader.ApplyBytes("Bytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

// ---------------------------------------------------------------------------------------------
// TD-SCDMA

bool CSimCapability::TdscdmaFlags(const CSimProfile& profile, std::uint32_t* optionFlags, std::uint32_t* bandFlags,
                                  QString* problem)
{
    CCapabilityReader reader(profile, QStringLiteral("TDSCDMA"));
    *optionFlags = static_cast<std::uint32_t>(reader.UInt("OptionFlags", 0x30, 0xFFFFFFFFu));
    *bandFlags = static_cast<std::uint32_t>(reader.UInt("BandFlags", 0x03, 0xFFFFFFFFu));
    return reader.Report(problem);
}

bool CSimCapability::BuildTdscdmaRf(const CSimProfile& profile, QUIL_TdsRfCapability* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("TDSCDMA"));
    record->tpcFormat = ValidWord(reader.OptionalUInt("TpcFormatVersion", 1, 0x3FFFFFFF));
    record->ubinMode = reader.Bool("UbinMode", false) ? 1u : 0u;
    const bool pathLossV2 = reader.Bool("PathLossV2", true);
    const qint64 tpcVersion = reader.OptionalUInt("TpcVersion", 2, 0x3FFFFFFF);
    record->pathLossTpc = (tpcVersion >= 0 ? ValidWord(tpcVersion) : 0u) | (pathLossV2 ? 1u : 0u);
    reader.ApplyBytes("RfBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimCapability::TdscdmaChipIds(const CSimProfile& profile, std::uint16_t* chipId, std::uint16_t* rfChipId,
                                    QString* problem)
{
    CCapabilityReader reader(profile, QStringLiteral("TDSCDMA"));
    *chipId = static_cast<std::uint16_t>(reader.UInt("ChipId", 0x6572, 0xFFFF));
    *rfChipId = static_cast<std::uint16_t>(reader.UInt("RfChipId", 7, 0xFFFF));
    return reader.Report(problem);
}

// ---------------------------------------------------------------------------------------------
// C2K

namespace {

const QVector<int> kDefaultC2kBands = Ints({0, 1, 10});
const QVector<int> kDefaultC2kRxDiversityBands = Ints({0, 1});

}  // namespace

bool CSimCapability::C2kStructVersion(const CSimProfile& profile, int* version, QString* problem)
{
    CCapabilityReader reader(profile, QStringLiteral("C2K"));
    *version = static_cast<int>(reader.UInt("StructVersion", 1, 255));
    return reader.Report(problem);
}

bool CSimCapability::BuildC2kV1(const CSimProfile& profile, QUIL_C2kCapabilityV1* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("C2K"));
    record->rfId = static_cast<std::uint16_t>(reader.UInt("RfId", 5, 0xFFFF));
    record->bandMask = reader.Mask("Bands", kDefaultC2kBands, 0, 15, 0);
    record->rxDiversityMask = reader.Mask("RxDiversityBands", kDefaultC2kRxDiversityBands, 0, 15, 0);
    record->dpdProfileMask = reader.Mask("DpdProfileBands", {}, 0, 15, 0);
    record->pathLossWord = static_cast<std::uint32_t>(reader.UInt("PathLossWord", 2, 0xFFFFFFFFu));
    record->checkWord = static_cast<std::uint32_t>(reader.UInt("CheckWord", 0x08, 0xFFFFFFFFu));
    reader.ApplyBytes("V1Bytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimCapability::BuildC2k(const CSimProfile& profile, QUIL_C2kCapability* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CCapabilityReader reader(profile, QStringLiteral("C2K"));
    record->rfId = static_cast<std::uint32_t>(reader.UInt("RfId", 5, 0xFFFF));
    record->bandMask = reader.Mask("Bands", kDefaultC2kBands, 0, 15, 0);
    record->rxDiversityMask = reader.Mask("RxDiversityBands", kDefaultC2kRxDiversityBands, 0, 15, 0);
    record->rxDiversity = record->rxDiversityMask != 0 ? 1u : 0u;
    reader.ApplyBytes("OldBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}
