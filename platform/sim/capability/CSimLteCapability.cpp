#include "sim/capability/CSimLteCapability.h"

#include <algorithm>
#include <cstring>

#include <QSet>
#include <QStringList>

#include "sim/capability/CSimCapabilityReader.h"
#include "sim/capability/CSimV7GainFlags.h"
#include "sim/capability/CSimV7Routes.h"
#include "sim/capability/SimCapabilityWords.h"

using simcapability::FillPattern;
using simcapability::Ints;
using simcapability::ValidWord;

namespace {

const QVector<int> kDefaultLteBands = Ints({1, 3, 7, 20, 38, 40, 41});

// "S<band>" (single band) or "<band><class>-<band><class>" with classes A, B, C ...
bool ParseCaElement(const QString& text, QUIL_LteCaElement* element)
{
    std::memset(element, 0, sizeof(*element));
    const QString t = text.trimmed().toUpper();
    quint64 band = 0;
    if (t.startsWith(QLatin1Char('S'))) {
        if (!CSimCapabilityReader::ParseUInt(t.mid(1), 255, &band))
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
        if (!CSimCapabilityReader::ParseUInt(half.left(half.size() - 1), 255, &band))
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

std::uint32_t BandWord(const QVector<int>& bands, int word)
{
    std::uint32_t mask = 0;
    for (int band : bands)
        if (band >= 1 + word * 32 && band <= 32 + word * 32)
            mask |= 1u << (band - 1 - word * 32);
    return mask;
}

// The DPD band words name capability band indexes wherever the band information carries a band
// table (the position of the band in `Bands`, or in `RxGainBands` for version 5), and band
// numbers (bit band - 1) only without one, so that a tool mapping an index to its band through
// the table finds the band the profile meant. A DPD band missing from the table cannot be named.
std::uint32_t IndexWord(const QVector<int>& table, const QVector<int>& bands, int word)
{
    std::uint32_t mask = 0;
    for (int band : bands) {
        const int index = table.indexOf(band);
        if (index >= word * 32 && index < 32 + word * 32)
            mask |= 1u << (index - word * 32);
    }
    return mask;
}

}  // namespace

QVector<int> CSimLteCapability::Bands(CSimCapabilityReader& reader)
{
    return reader.Numbers("Bands", kDefaultLteBands, 1, 255);
}

bool CSimLteCapability::Build(const CSimProfile& profile, QUIL_LteCapability* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("LTE"));
    static const QStringList known = {QStringLiteral("Offset68"),   QStringLiteral("Offset80"),
                                      QStringLiteral("Offset104"),  QStringLiteral("GpsCoClock"),
                                      QStringLiteral("Offset132"),  QStringLiteral("Offset136"),
                                      QStringLiteral("CaFourGroups"), QStringLiteral("CaBandTable"),
                                      QStringLiteral("CarrierSearch"), QStringLiteral("Ul256Qam")};
    const QSet<QString> f = reader.Names("Features",
                                         {QStringLiteral("Offset68"), QStringLiteral("Offset80"),
                                          QStringLiteral("Offset104"), QStringLiteral("GpsCoClock")},
                                         known);
    const auto on = [&f](const char* name) { return f.contains(QLatin1String(name)) ? 1u : 0u; };
    // Bands above 64 exist only in the band tables; the band words cannot name them.
    const QVector<int> bands = Bands(reader);
    const QVector<int> tx = reader.Numbers("TxBands", bands, 1, 255);
    const QVector<int> dpd = reader.Numbers("DpdBands", {}, 1, 255);
    const QVector<int> cim3 = reader.Numbers("Cim3Bands", {}, 1, 255);
    const QVector<int> txEx = reader.Numbers("TxBandsEx", {}, 1, 255);
    record->rfId = static_cast<std::uint32_t>(reader.UInt("RfId", 0x6190, 0xFFFFFFFFu));
    const qint64 version = reader.OptionalUInt("BandInfoVersion", 4, 5);
    const bool caBandTable = f.contains(QStringLiteral("CaBandTable"));
    const bool bandTable = version == 2 || version == 3 || version == 4 || version == 5 || (version == 0 && caBandTable);
    const QVector<int> dpdTable = version == 5 ? reader.Numbers("RxGainBands", bands, 0, 0xFFFF) : bands;
    for (int w = 0; w < 2; ++w) {
        // Versions 2 and 3 name the supported bands by their index in the band table.
        record->bands[w] = version == 2 || version == 3 ? IndexWord(bands, bands, w) : BandWord(bands, w);
        record->txBands[w] = BandWord(tx, w);
        record->dpdBands[w] = bandTable ? IndexWord(dpdTable, dpd, w) : BandWord(dpd, w);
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
    // The PA bias tuning word: bits 0 and 4 and the ET version it serves above bit 10.
    const qint64 word232 = reader.OptionalUInt("Offset232Version", -1, 0x3FFFFF);
    record->offset232 = word232 < 0 ? 0u : (0x11u | (static_cast<std::uint32_t>(word232) << 10));
    record->carrierSearch = on("CarrierSearch");
    record->ul256Qam = on("Ul256Qam");
    record->txCcNum = ValidWord(reader.OptionalUInt("TxCcNum", -1, 0x3FFFFFFF));
    const QVector<int> twoPass = reader.Numbers("RssiTwoPassBands", {}, 1, 64);
    for (int w = 0; w < 2; ++w)
        record->rssiTwoPassBands[w] = BandWord(twoPass, w);
    // MIPI bands by band-table index (the band number less one without a table); index 0 has no bit.
    if (reader.Has("MipiBands")) {
        record->mipiValid = 1;
        for (int band : reader.Numbers("MipiBands", {}, 1, 255)) {
            const int index = bandTable ? bands.indexOf(band) : band - 1;
            if (index >= 1 && index <= 64)
                record->mipiBands[(index - 1) / 32] |= 1u << ((index - 1) % 32);
        }
    }
    reader.ApplyBytes("Bytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimLteCapability::BuildCaBandInfo(const CSimProfile& profile, QUIL_LteCaBandInfo* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("LTE"));
    const QVector<int> bands = Bands(reader);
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
        if (parts.size() != 4 || !CSimCapabilityReader::ParseUInt(parts[0], QUIL_LTE_CA_GROUPS - 1, &group) ||
            !CSimCapabilityReader::ParseUInt(parts[1], 255, &band) || band == 0 ||
            !CSimCapabilityReader::ParseUInt(parts[2], 255, &route)) {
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
    BuildCaRxSettings(reader, record);
    reader.ApplyBytes("CaBandInfoBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

namespace {

// "v1 v2 v3 v4" into four bytes.
bool ParseFour(const QString& text, std::uint8_t out[4])
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        quint64 v = 0;
        if (!CSimCapabilityReader::ParseUInt(parts[i], 255, &v))
            return false;
        out[i] = static_cast<std::uint8_t>(v);
    }
    return true;
}

}  // namespace

void CSimLteCapability::BuildCaRxSettings(CSimCapabilityReader& reader, QUIL_LteCaBandInfo* record)
{
    record->rxSettingType = static_cast<std::uint32_t>(reader.UInt("CaRxSettingType", 0, 2));
    // "band: vco srx port gain, ..." per band.
    int row = 0;
    for (const QString& line : reader.Lines("CaRxSetting")) {
        const int colon = line.indexOf(QLatin1Char(':'));
        quint64 band = 0;
        const QStringList settings = line.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        bool ok = colon > 0 && CSimCapabilityReader::ParseUInt(line.left(colon).trimmed(), 255, &band) && band != 0 &&
                  !settings.isEmpty() && settings.size() <= 3 && row < QUIL_LTE_CA_SETTING_ROWS;
        for (int k = 0; ok && k < settings.size(); ++k)
            ok = ParseFour(settings[k], record->rxSettings[row].settings[k]);
        if (!ok) {
            reader.Fail("CaRxSetting", QStringLiteral("expects 'band: vco srx port gain' with up to 3 settings, not '%1'").arg(line));
            return;
        }
        record->rxSettings[row++].band = static_cast<std::uint8_t>(band);
    }
    // "<band><class>-<band><class>: port gain vco srx: port gain vco srx" per combination; each is
    // listed under its primary band.
    // Every band has its row of combinations, empty until a combination names it.
    std::memset(record->comboRows, 0xFF, sizeof(record->comboRows));
    const QVector<int> bands = Bands(reader);
    for (int k = 0; k < QUIL_LTE_CA_SETTING_ROWS; ++k)
        record->comboRows[k].band = k < bands.size() && bands[k] <= 255 ? static_cast<std::uint8_t>(bands[k]) : 0;
    int combos = 0;
    for (const QString& line : reader.Lines("CaCombo")) {
        const QStringList parts = line.split(QLatin1Char(':'));
        QUIL_LteCaElement pair{};
        std::uint8_t p[4] = {};
        std::uint8_t sc[4] = {};
        bool ok = parts.size() == 3 && ParseCaElement(parts[0], &pair) && pair.kind == 2 && ParseFour(parts[1], p) &&
                  ParseFour(parts[2], sc) && combos < QUIL_LTE_CA_COMBOS;
        QUIL_LteCaComboRow* r = nullptr;
        for (int k = 0; ok && k < QUIL_LTE_CA_SETTING_ROWS && r == nullptr; ++k)
            if (record->comboRows[k].band == pair.band1 || record->comboRows[k].band == 0)
                r = &record->comboRows[k];
        std::uint8_t* slot = r == nullptr ? nullptr : std::find(r->combos, r->combos + 15, std::uint8_t(0xFF));
        if (!ok || slot == nullptr || slot == r->combos + 15) {
            reader.Fail("CaCombo", QStringLiteral("expects '<band><class>-<band><class>: port gain vco srx: port gain vco srx' "
                                                  "within 15 combinations a band, not '%1'").arg(line));
            return;
        }
        QUIL_LteCaCombo& c = record->combos[combos];
        const std::uint8_t primary[6] = {pair.band1, pair.class1, p[0], p[1], p[2], p[3]};
        const std::uint8_t secondary[6] = {pair.band2, pair.class2, sc[0], sc[1], sc[2], sc[3]};
        std::memcpy(c.primary, primary, 6);
        std::memcpy(c.secondary, secondary, 6);
        r->band = pair.band1;
        *slot = static_cast<std::uint8_t>(combos++);
    }
    record->comboCount = combos;
}

bool CSimLteCapability::BuildMipiPa(const CSimProfile& profile, QUIL_LteMipiPaCapability* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("LTE"));
    // "band: route: typeMask: flagMask: value value ..." per key occurrence; one group per band.
    QVector<int> groupBands;
    for (const QString& line : reader.Lines("MipiPa")) {
        const QStringList parts = line.split(QLatin1Char(':'));
        quint64 v[4] = {0, 0, 0, 0};
        bool ok = parts.size() == 5;
        for (int i = 0; ok && i < 4; ++i)
            ok = CSimCapabilityReader::ParseUInt(parts[i], 0xFFFF, &v[i]);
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
            if (!CSimCapabilityReader::ParseUInt(values[i], 0xFFFF, &value))
                reader.Fail("MipiPa", QStringLiteral("expects values from 0 to 65535, not '%1'").arg(values[i]));
            sub.values[i] = static_cast<std::uint16_t>(value);
        }
    }
    record->groupCount = static_cast<std::uint16_t>(groupBands.size());
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimLteCapability::BuildRxGainInfoV7(const CSimProfile& profile, int ratSelector, QUIL_RxGainInfoV7* record,
                                          QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    const bool nr = ratSelector == 1;
    CSimCapabilityReader reader(profile, nr ? QStringLiteral("NR") : QStringLiteral("LTE"));
    const QVector<int> def = nr ? Ints({1, 3, 28, 41, 78}) : Bands(reader);
    const QVector<int> bands = reader.Numbers("RxGainBands", def, 0, 0xFFFF);
    const int count = std::min(bands.size(), QUIL_RXGAIN_V7_BANDS);
    record->bandCount = static_cast<std::uint32_t>(count);
    for (int i = 0; i < count; ++i)
        record->bands[i].band = static_cast<std::uint16_t>(bands[i]);
    // The gain-table area is the V7 route table the V7 calibration data follow.
    static_assert(sizeof(record->gainTable) == sizeof(SRxRouteInfoV7), "the V7 route table fills the gain table");
    SRxRouteInfoV7 routes;
    CSimV7Routes::Fill(CSimV7Routes::Read(reader, bands), &routes);
    std::memcpy(record->gainTable, &routes, sizeof(routes));
    for (int mode = 0; mode < QUIL_RXGAIN_V7_PWR_MODES; ++mode)
        FillPattern(record->pwrModes[mode], sizeof(record->pwrModes[mode]), (nr ? 100 : 200) + mode);
    CSimV7GainFlags::Fill(CSimV7GainFlags::Read(reader), record->pwrModes);
    reader.ApplyBytes("RxGainBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}
