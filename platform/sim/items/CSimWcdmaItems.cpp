#include "sim/items/CSimWcdmaItems.h"
#include "sim/items/CSimWcdmaRfTest.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <QStringList>

#include "sim/base/CSimProfile.h"
#include "sim/base/CSimState.h"
#include "sim/base/CSimTarget.h"
#include "sim/capability/CSimWcdmaCapability.h"
#include "QuilCoreWcdma.h"

namespace {

const QString kWcdmaItemsSection = QStringLiteral("WcdmaItems");

std::uint32_t Fnv1a(const QByteArray& bytes)
{
    std::uint32_t h = 2166136261u;
    for (const char c : bytes) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

template <typename T>
QByteArray WcdmaRecordBytes(const T& value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <typename T>
T PatternOf(const QString& name)
{
    T value{};
    const QByteArray p = CSimWcdmaItems::Pattern(name, static_cast<int>(sizeof(T)));
    std::memcpy(&value, p.constData(), sizeof(T));
    return value;
}

// A LID of the WCDMA section with its fields and the pattern of a record never written. Only
// the fields the items carry are patterned; the rest of a fresh record is zero.
QByteArray LidSection(const QString& lid, int size, const QByteArray& fields, const QByteArray& fresh)
{
    QByteArray text = "\n[NvramLid " + lid.toLatin1() + "]\nSection = WCDMA\nSize = " + QByteArray::number(size) +
                      "\n" + fields;
    text += "Default = " + fresh.toHex(' ') + '\n';
    return text;
}

QByteArray FreshTempDac(const QString& lid)
{
    QUIL_WCDMA_TempDacData d = PatternOf<QUIL_WCDMA_TempDacData>(lid);
    d.reserved = 0;
    return WcdmaRecordBytes(d) + QByteArray(2, '\0');
}

// The DL UARFCNs (general raster) of WCDMA bands 1 to 19, the channels a receive path-loss table
// covers; bands 15 to 18 have none and take band 1's, as does the unused entry 0.
constexpr int kDlUarfcns[20][2] = {{10562, 10838}, {10562, 10838}, {9662, 9938},   {1162, 1513},   {1537, 1738},
                                   {4357, 4458},   {4387, 4413},   {2237, 2563},   {2937, 3088},   {9237, 9387},
                                   {3112, 3388},   {3712, 3787},   {3842, 3903},   {4017, 4043},   {4117, 4143},
                                   {10562, 10838}, {10562, 10838}, {10562, 10838}, {10562, 10838}, {712, 763}};

// The max UARFCN of each of a path-loss table's 15 points (point k at offset + stride x k): the
// band's DL channels in rising order, as a calibrated handset's table splits the band.
void KeepPointChannels(std::uint8_t* record, int offset, int stride, int band)
{
    const int* range = kDlUarfcns[band >= 1 && band <= 19 ? band : 1];
    for (int k = 0; k < 15; ++k) {
        const std::uint16_t uarfcn = static_cast<std::uint16_t>(range[0] + (range[1] - range[0]) * (k + 1) / 15);
        std::memcpy(record + offset + stride * k, &uarfcn, 2);
    }
}

QByteArray FreshPathLoss(const QString& lid, int band)
{
    QUIL_WCDMA_PathLossBand d = PatternOf<QUIL_WCDMA_PathLossBand>(lid);
    for (auto& table : d.table)
        for (auto& point : table)
            point.loss[3] = 0;
    QByteArray record = WcdmaRecordBytes(d);
    CSimWcdmaItems::KeepPathLossChannels(&record, band);
    return record;
}

QByteArray FreshPathLossRxD(const QString& lid, int band)
{
    QUIL_WCDMA_PathLossOffsetBand d = PatternOf<QUIL_WCDMA_PathLossOffsetBand>(lid);
    for (auto& point : d.point)
        point.loss[3] = 0;
    QByteArray record = WcdmaRecordBytes(d);
    CSimWcdmaItems::KeepPathLossChannels(&record, band);
    return record;
}

QByteArray FreshPrach(const QString& lid)
{
    QUIL_WCDMA_PrachTempCompBandData d = PatternOf<QUIL_WCDMA_PrachTempCompBandData>(lid);
    for (auto& mode : d.mode)
        for (auto& entry : mode)
            entry.other[0] = entry.other[1] = 0;
    return WcdmaRecordBytes(d);
}

QByteArray FreshAfcDac(const QString& lid)
{
    // A slope near 4096 survives the file's four decimals of 4096 / slope; the initial DAC is one
    // of the AFC DAC's 0 to 8191.
    const QByteArray p = CSimWcdmaItems::Pattern(lid, 4);
    QByteArray d(8, '\0');
    std::uint16_t initDac = 0;
    std::memcpy(&initDac, p.constData(), 2);
    initDac = static_cast<std::uint16_t>(initDac % 8192);
    std::memcpy(d.data(), &initDac, 2);
    const std::int32_t slope = 4096 - 100 + static_cast<std::uint8_t>(p.at(2)) % 200;
    std::memcpy(d.data() + 4, &slope, 4);
    return d;
}

// A crystal cap ID of the 0 to 255 the crystal word allows.
QByteArray FreshAfcCap(const QString& lid)
{
    const std::int32_t capId = static_cast<std::uint8_t>(CSimWcdmaItems::Pattern(lid, 1).at(0));
    return WcdmaRecordBytes(capId);
}

// PA switch hysteresis words (Start0, End0, Start1, End1) of the pages' 0 to 1023.
void KeepPaSwitch(QByteArray* record, int offset)
{
    for (int i = 0; i < 4; ++i) {
        std::uint16_t word = 0;
        std::memcpy(&word, record->constData() + offset + 2 * i, 2);
        word = static_cast<std::uint16_t>(word % 1024);
        std::memcpy(record->data() + offset + 2 * i, &word, 2);
    }
}

// The UL UARFCNs of WCDMA bands 1 to 19 (bands without channels take band 1's).
constexpr int kUlUarfcns[20][2] = {{9612, 9888}, {9612, 9888}, {9262, 9538}, {937, 1288},   {1312, 1513},
                                   {4132, 4233}, {4162, 4188}, {2012, 2338}, {2712, 2863},  {8762, 8912},
                                   {2887, 3163}, {3487, 3562}, {3617, 3678}, {3792, 3818},  {3892, 3918},
                                   {9612, 9888}, {9612, 9888}, {9612, 9888}, {9612, 9888},  {312, 363}};

void Put16(QByteArray* record, int offset, int value)
{
    const std::uint16_t word = static_cast<std::uint16_t>(value);
    std::memcpy(record->data() + offset, &word, 2);
}

int Get16(const QByteArray& record, int offset)
{
    std::int16_t word = 0;
    std::memcpy(&word, record.constData() + offset, 2);
    return word;
}

// The two DC-DC level indexes at offset: entries of the 32-step voltage table.
void KeepDcdcLevels(QByteArray* record, int offset)
{
    for (int i = 0; i < 2; ++i)
        Put16(record, offset + 2 * i, static_cast<std::uint16_t>(Get16(*record, offset + 2 * i)) % 32);
}

// An offset of the pages' -8 to 7.96875 dB in 1/32 dB.
int OffsetWithin(int raw)
{
    return static_cast<std::uint16_t>(raw) % 512 - 256;
}

// A sub-band table of 15 entries (max UARFCN, offset dB x 32, offset DAC) at offset: the band's
// UL channels in rising order, shared by every table of the band as the TPC page shows them.
void KeepSubbands(QByteArray* record, int offset, int band)
{
    const int* range = kUlUarfcns[band >= 1 && band <= 19 ? band : 1];
    for (int s = 0; s < 15; ++s) {
        Put16(record, offset + 6 * s, range[0] + (range[1] - range[0]) * (s + 1) / 15);
        Put16(record, offset + 6 * s + 2, OffsetWithin(Get16(*record, offset + 6 * s + 2)));
    }
}

// Temperature compensations (offset dB x 32, offset DAC).
void KeepTempComp(QByteArray* record, int offset)
{
    for (int t = 0; t < 8; ++t)
        Put16(record, offset + 4 * t, OffsetWithin(Get16(*record, offset + 4 * t)));
}

// The TPC band record as the TPC pages hold it: PA switch words of 0 to 1023, Vm of 0 or 1, VGA
// DACs of 0 to 480, sub-band and temperature offsets of -8 to 7.96875 dB on the band's channels
// (its octave levels are FreshPaOctLevel's).
void KeepTpcInRange(QByteArray* record, int band)
{
    KeepPaSwitch(record, QUIL_WCDMA_TPC_L1_PA_SWITCH);
    KeepDcdcLevels(record, QUIL_WCDMA_TPC_L1_DCDC);
    for (int m = 0; m < 3; ++m) {
        const int mode = QUIL_WCDMA_TPC_L1_MODE + QUIL_WCDMA_TPC_L1_MODE_SIZE * m;
        (*record)[mode + 4] = static_cast<char>((*record)[mode + 4] & 1);
        (*record)[mode + 5] = static_cast<char>((*record)[mode + 5] & 1);
        for (int i = 0; i < 10; ++i)
            Put16(record, mode + 6 + 2 * i, static_cast<std::uint16_t>(Get16(*record, mode + 6 + 2 * i)) % 481);
        KeepSubbands(record, mode + 26, band);
        KeepTempComp(record, mode + 116);
    }
    KeepSubbands(record, QUIL_WCDMA_TPC_L1_PD + 130, band);
    KeepTempComp(record, QUIL_WCDMA_TPC_L1_PD + 220);
}

// The database's TX DAC record of the band: the TPC page shows its PA modes' and power
// detector's sub-band tables as one row, so they hold the band's channels as the L1 record does;
// VGA DACs 0 to 9 of 0 to 480 (the page shows the last as the mode's coupler loss, 0 to 60 dB in
// 1/8 dB) and temperature compensations of -8 to 7.96875 dB, as the L1 record keeps them.
QByteArray FreshTxDac(const QString& lid, int band)
{
    QByteArray record = CSimWcdmaItems::Pattern(lid, 1224);
    KeepPaSwitch(&record, 964);
    KeepDcdcLevels(&record, int(offsetof(QUIL_WCDMA_TxDacBand, dcdcLevel)));
    for (int m = 0; m < 3; ++m) {
        const int mode = int(offsetof(QUIL_WCDMA_TxDacBand, mode) + sizeof(QUIL_WCDMA_TxDacPaMode) * m);
        record[mode + 4] = static_cast<char>(record[mode + 4] & 1);
        record[mode + 5] = static_cast<char>(record[mode + 5] & 1);
        // The file carries entries 8 to 87; the record's first eight and last eight continue the
        // lines through entries 9, 8 and 86, 87 (16-bit words), as a read of the file makes them.
        // Entry 8 of 80 to 400 and steps of -10 to 10 keep entries 0 to 9 within 0 to 480.
        const auto vga = [&](int i) { return mode + int(offsetof(QUIL_WCDMA_TxDacPaMode, vgaDac)) + 2 * i; };
        const int eighth = 80 + static_cast<std::uint16_t>(Get16(record, vga(8))) % 321;
        const int step = static_cast<std::uint16_t>(Get16(record, vga(9))) % 21 - 10;
        Put16(&record, vga(8), eighth);
        Put16(&record, vga(9), eighth - step);
        const std::uint16_t last = static_cast<std::uint16_t>(Get16(record, vga(87)));
        const std::uint16_t lastStep = static_cast<std::uint16_t>(Get16(record, vga(86)) - Get16(record, vga(87)));
        for (int k = 1; k <= 8; ++k) {
            Put16(&record, vga(8 - k), eighth + k * step);
            Put16(&record, vga(87 + k), static_cast<std::uint16_t>(last - k * lastStep));
        }
        KeepSubbands(&record, mode + int(offsetof(QUIL_WCDMA_TxDacPaMode, subBand)), band);
        KeepTempComp(&record, mode + int(offsetof(QUIL_WCDMA_TxDacPaMode, tempComp)));
    }
    KeepSubbands(&record, int(offsetof(QUIL_WCDMA_TxDacBand, pdSubBand)), band);
    KeepTempComp(&record, int(offsetof(QUIL_WCDMA_TxDacBand, pdTempComp)));
    return record;
}

QByteArray FreshPaOctLevel(const QString& name)
{
    QUIL_WCDMA_PaOctLevel d = PatternOf<QUIL_WCDMA_PaOctLevel>(name);
    d.unused[0] = d.unused[1] = d.unused[2] = 0;
    // Phase words of a few degrees, PA modes the pages offer (H, M, L: a stored 3 is written "X").
    for (auto& phase : d.phase)
        phase = static_cast<std::int8_t>(phase & 0xFF);
    // 2 to 8 sections as the TPC page offers, PA gains of 0 to 60 dB (x 32), Vm of 0 or 1.
    d.sections = static_cast<std::uint8_t>(2 + d.sections % 7);
    for (auto& level : d.level) {
        level.paMode = static_cast<std::uint8_t>(level.paMode % 3);
        level.unused = 0;
        level.paGain = static_cast<std::uint16_t>(level.paGain % 1921);
        level.vm1 = static_cast<std::uint8_t>(level.vm1 & 1);
        level.vm2 = static_cast<std::uint8_t>(level.vm2 & 1);
    }
    return WcdmaRecordBytes(d);
}

}  // namespace

QByteArray CSimWcdmaItems::TpcRecordPattern(const QString& name, int band, bool wild)
{
    QByteArray record = Pattern(name, QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE);
    record[0] = static_cast<char>(band);
    record[1] = 0;
    record[710] = record[711] = 0;
    const QByteArray octLevel = FreshPaOctLevel(name);
    record.replace(QUIL_WCDMA_TPC_L1_OCT_LEVEL, octLevel.size(), octLevel);
    if (!wild)
        KeepTpcInRange(&record, band);
    return record;
}

void CSimWcdmaItems::KeepOctLevelDcdc(const CSimProfile& profile, QByteArray* record, int at)
{
    QUIL_WCDMA_VpaVoltageList vpa;
    QString problem;
    if (!VpaVoltages(profile, &vpa, &problem))
        return;  // the VPA query reports the profile's problem
    const std::uint32_t registers = std::min<std::uint32_t>(vpa.count, 255);
    for (std::size_t n = 0; n < 8; ++n) {
        const std::size_t dcdc = std::size_t(at) + offsetof(QUIL_WCDMA_PaOctLevel, level) +
                                 sizeof(QUIL_WCDMA_PmuLevel) * n + offsetof(QUIL_WCDMA_PmuLevel, dcdc);
        if (dcdc >= std::size_t(record->size()))
            return;
        const std::uint8_t raw = static_cast<std::uint8_t>((*record)[int(dcdc)]);
        (*record)[int(dcdc)] = static_cast<char>(registers ? vpa.registers[raw % registers] : 0);
    }
}

void CSimWcdmaItems::KeepOctLevelPhase(const CSimProfile& profile, QByteArray* record, int at)
{
    QUIL_WcdmaCapability capability{};
    std::uint32_t rfId = 0;
    QString problem;
    if (!CSimWcdmaCapability::Build(profile, &capability, &problem) ||
        !CSimWcdmaCapability::RfId(profile, &rfId, &problem) || (capability.flags & (1u << 8)) == 0 || rfId == 11)
        return;
    constexpr double kPi = 3.14159265358979323846;
    for (std::size_t m = 0; m < 3; ++m) {
        const std::size_t offset = std::size_t(at) + offsetof(QUIL_WCDMA_PaOctLevel, phase) + sizeof(std::int32_t) * m;
        if (offset + sizeof(std::int32_t) > std::size_t(record->size()))
            return;
        std::int32_t word = 0;
        std::memcpy(&word, record->constData() + offset, sizeof word);
        // The angle the word names as an angle word (1/256 of a half turn).
        const double radians = static_cast<double>(word) / 256.0 * kPi;
        const auto part = [](double x) { return static_cast<std::uint32_t>(std::lround(x * 512.0)) & 0x7FFu; };
        word = static_cast<std::int32_t>(part(std::sin(radians)) << 16 | part(std::cos(radians)));
        std::memcpy(record->data() + offset, &word, sizeof word);
    }
}

QByteArray CSimWcdmaItems::Pattern(const QString& name, int size)
{
    QByteArray out(size, '\0');
    // Written through the plain buffer: an indexed write asks whether the array is shared every
    // time, and the built-in database patterns some twenty thousand bytes in every run.
    char* bytes = out.data();
    std::uint32_t x = Fnv1a(name.toUtf8()) | 1u;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = static_cast<char>(x & 0xFF);
    }
    return out;
}

QByteArray CSimWcdmaItems::LidText()
{
    QByteArray text;
    const QString tempDac = QStringLiteral("NVRAM_EF_UL1_TEMP_DAC_LID");
    text += LidSection(tempDac, 20, "Field = adc, int16, 0, 8\nField = reserved, int16, 16\n", FreshTempDac(tempDac));
    const QString afcDac = QStringLiteral("NVRAM_EF_UL1_AFCDAC_LID");
    text += LidSection(afcDac, 8, "Field = afcDacData.initDac, uint16, 0\nField = afcDacData.slope, int32, 4\n",
                       FreshAfcDac(afcDac));
    const QString afcCap = QStringLiteral("NVRAM_EF_UL1_AFCCAP_LID");
    text += LidSection(afcCap, 4, "Field = afcCapData.cap_id, int32, 0\n", FreshAfcCap(afcCap));
    for (int band = 1; band <= kMaxBand; ++band) {
        const QString txDac = QStringLiteral("NVRAM_EF_UL1_TXDAC_BAND%1_LID").arg(band);
        text += LidSection(txDac, 1224,
                           "Struct = txdacData, 0\nField = txdacData.pa_dc2dc, uint16, 0, 2\n"
                           "Struct = txdacData.power_dac, 4, 3, 320\nField = txdacData.power_dac.dc2dc_level, uint16, 0\n"
                           "Field = txdacData.power_dac.vbias_dac, uint16, 2\nField = txdacData.power_dac.vm, uint8, 4, 2\n"
                           "Field = txdacData.power_dac.vga_dac, uint16, 6, 96\n"
                           "Field = txdacData.power_dac.subband, bytes, 198, 90\n"
                           "Field = txdacData.power_dac.temp_comp, bytes, 288, 32\n"
                           "Field = txdacData.pa_switch, uint16, 964, 4\nField = txdacData.pd_threshold, uint8, 972\n"
                           "Field = txdacData.pd_section, uint8, 973\nField = txdacData.pd_dac, uint16, 974, 32\n"
                           "Field = txdacData.pd_value, int16, 1038, 32\nField = txdacData.pd_subband, bytes, 1102, 90\n"
                           "Field = txdacData.pd_temp_comp, bytes, 1192, 32\n",
                           FreshTxDac(txDac, band));
        const QString octLevel = QStringLiteral("NVRAM_EF_UL1_TXPAOCTLEV_BAND%1_LID").arg(band);
        text += LidSection(octLevel, 96,
                           "Field = sections, uint8, 0\nField = pa_phase, int32, 4, 3\nStruct = pmu, 16, 8, 10\n"
                           "Field = pmu.pa_mode, uint8, 0\nField = pmu.prf, int8, 1\nField = pmu.dc2dc, uint8, 2\n"
                           "Field = pmu.vm, uint8, 3, 2\nField = pmu.vbias, uint16, 6\nField = pmu.pa_gain, uint16, 8\n",
                           FreshPaOctLevel(octLevel));
        const QString paDrift = QStringLiteral("NVRAM_EF_UL1_TXPADRIFTCOMP_BAND%1_LID").arg(band);
        text += LidSection(paDrift, 72, "Field = w_comp, int16, 0, 12\nField = h_comp, int16, 24, 24\n",
                           Pattern(paDrift, 72));
        const QString prach = QStringLiteral("NVRAM_EF_UL1_TXPRACHTMCOMP_BAND%1_LID").arg(band);
        text += LidSection(prach, 96, "Struct = entry, 0, 24, 4\nField = entry.value, int16, 0\n"
                                      "Field = entry.other, uint8, 2, 2\n",
                           FreshPrach(prach));
        const QString pathLoss = QStringLiteral("NVRAM_EF_UL1_PATHLOSS_BAND%1_LID").arg(band);
        text += LidSection(pathLoss, 720, "Struct = point, 0, 120, 6\nField = point.max_uarfcn, uint16, 0\n"
                                          "Field = point.loss, int8, 2, 4\n",
                           FreshPathLoss(pathLoss, band));
        const QString rxd = QStringLiteral("NVRAM_EF_UL1_PATHLOSS2_BAND%1_LID").arg(band);
        text += LidSection(rxd, 98, "Field = temp_offset, int8, 0, 8\nStruct = point, 8, 15, 6\n"
                                    "Field = point.max_uarfcn, uint16, 0\nField = point.loss, int8, 2, 4\n",
                           FreshPathLossRxD(rxd, band));
    }
    return text;
}

std::int32_t CSimWcdmaItems::PagesMaxCapId(const CSimProfile& profile)
{
    CSimWcdmaRfTest::SSettings settings;
    QString problem;
    return CSimWcdmaRfTest::ReadSettings(profile, &settings, &problem) && settings.hasMaxCapId ? settings.maxCapId : 0;
}

QByteArray CSimWcdmaItems::FreshLidRecord(const CSimProfile& profile, const QString& lid, const QByteArray& builtIn)
{
    if (lid.startsWith(QLatin1String("NVRAM_EF_UL1_TXPAOCTLEV_BAND")) && !profile.OutOfRangeSeeds()) {
        QByteArray record = builtIn;
        KeepOctLevelDcdc(profile, &record, 0);
        KeepOctLevelPhase(profile, &record, 0);
        return record;
    }
    std::int32_t capId = 0;
    if (lid != QLatin1String("NVRAM_EF_UL1_AFCCAP_LID") || builtIn.size() < int(sizeof capId))
        return builtIn;
    const std::int32_t max = PagesMaxCapId(profile);
    std::memcpy(&capId, builtIn.constData(), sizeof capId);
    if (capId >= 0 && capId <= max)
        return builtIn;
    capId = static_cast<std::int32_t>(static_cast<std::uint32_t>(capId) % (static_cast<std::uint32_t>(max) + 1u));
    QByteArray record = builtIn;
    std::memcpy(record.data(), &capId, sizeof capId);
    return record;
}

QByteArray CSimWcdmaItems::Load(CSimTarget& target, const QString& name, int size, int pathLossBand)
{
    const QString record = QStringLiteral("wcdma/md%1/").arg(target.ActiveModem()) + name;
    QByteArray data;
    if (target.State().ReadRecord(record, &data) && data.size() == size)
        return data;
    data = Pattern(name, size);
    if (!target.Profile().OutOfRangeSeeds()) {
        KeepLossesInRange(&data);
        if (pathLossBand > 0)
            KeepPathLossChannels(&data, pathLossBand);
    }
    target.State().KeepServed(record, data);
    return data;
}

void CSimWcdmaItems::KeepPathLossChannels(QByteArray* data, int band)
{
    // Where each form's 15 points start and how far apart they lie.
    struct SForm {
        int size;
        int tables;
        int offset;
        int stride;
    };
    static const SForm kForms[] = {
        {int(sizeof(QUIL_WCDMA_PathLossBand)), 8, 0, int(sizeof(QUIL_WCDMA_PathLossPoint))},
        {int(sizeof(QUIL_WCDMA_PathLossOffsetBand)), 1, int(offsetof(QUIL_WCDMA_PathLossOffsetBand, point)),
         int(sizeof(QUIL_WCDMA_PathLossPoint))},
        {int(sizeof(QUIL_WCDMA_PathLossV2Band)), 1, int(offsetof(QUIL_WCDMA_PathLossV2Band, point)),
         int(sizeof(QUIL_WCDMA_PathLossV2Point))},
        {int(sizeof(QUIL_WCDMA_PathLossV3Band)), 1, int(offsetof(QUIL_WCDMA_PathLossV3Band, point)),
         int(sizeof(QUIL_WCDMA_PathLossV3Point))},
        {int(sizeof(QUIL_WCDMA_PathLossV7Band)), 1, int(offsetof(QUIL_WCDMA_PathLossV7Band, point)),
         int(sizeof(QUIL_WCDMA_PathLossV7Point))},
    };
    for (const SForm& form : kForms) {
        if (data->size() != form.size)
            continue;
        for (int t = 0; t < form.tables; ++t)
            KeepPointChannels(reinterpret_cast<std::uint8_t*>(data->data()), form.offset + 15 * form.stride * t,
                              form.stride, band);
        return;
    }
}

std::int16_t CSimWcdmaItems::LossWithin(std::int16_t raw)
{
    // -32 to 31.75 dB in 1/32 dB, the pages' limits of a loss or a temperature offset.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(raw) % 2041 - 1024);
}

void CSimWcdmaItems::KeepLossesInRange(QByteArray* data)
{
    // The records of the versioned interfaces carry 16-bit losses; the older forms' quarter-dB
    // bytes cannot leave the limits.
    if (data->size() == static_cast<int>(sizeof(QUIL_WCDMA_PathLossV3Band))) {
        QUIL_WCDMA_PathLossV3Band r;
        std::memcpy(&r, data->constData(), sizeof r);
        for (auto& point : r.point) {
            for (auto& loss : point.hpm)
                loss = LossWithin(loss);
            for (auto& loss : point.lpm)
                loss = LossWithin(loss);
        }
        std::memcpy(data->data(), &r, sizeof r);
    } else if (data->size() == static_cast<int>(sizeof(QUIL_WCDMA_PathLossV7Band))) {
        QUIL_WCDMA_PathLossV7Band r;
        std::memcpy(&r, data->constData(), sizeof r);
        for (auto& offset : r.temperatureOffset)
            offset = LossWithin(offset);
        for (auto& point : r.point) {
            for (auto* losses : {point.hpm, point.lpm, point.tkm})
                for (int i = 0; i < 8; ++i)
                    losses[i] = LossWithin(losses[i]);
        }
        std::memcpy(data->data(), &r, sizeof r);
    }
}

bool CSimWcdmaItems::Store(CSimTarget& target, const QString& name, const QByteArray& data)
{
    return target.State().WriteRecord(QStringLiteral("wcdma/md%1/").arg(target.ActiveModem()) + name, data);
}

bool CSimWcdmaItems::VpaVoltages(const CSimProfile& profile, QUIL_WCDMA_VpaVoltageList* list, QString* problem)
{
    std::memset(list, 0, sizeof(*list));
    const QString text = profile.Value(kWcdmaItemsSection, QStringLiteral("VpaVoltages")).trimmed();
    if (text.isEmpty()) {
        // 0.9 V to 3.4 V in steps of 0.1 V, register value = position.
        list->count = 26;
        for (std::uint32_t i = 0; i < list->count; ++i) {
            list->microvolts[i] = 900000 + 100000 * i;
            list->registers[i] = i;
        }
        return true;
    }
    for (const QString& entry : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        bool okVolts = false;
        bool okRegister = false;
        const uint volts = parts.value(0).trimmed().toUInt(&okVolts);
        const uint reg = parts.value(1).trimmed().toUInt(&okRegister, 0);
        if (parts.size() != 2 || !okVolts || !okRegister || list->count >= 255) {
            *problem = QStringLiteral("[WcdmaItems] VpaVoltages takes up to 255 entries microvolts:register: ") + entry;
            return false;
        }
        list->microvolts[list->count] = volts;
        list->registers[list->count] = reg;
        ++list->count;
    }
    return true;
}

bool CSimWcdmaItems::ReplyBand(const CSimProfile& profile, int* band, QString* problem)
{
    const QString text = profile.Value(kWcdmaItemsSection, QStringLiteral("ReplyBand")).trimmed();
    *band = -1;
    if (text.isEmpty() || text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const int value = text.toInt(&ok, 0);
    if (!ok || value < 0 || value > 255) {
        *problem = QStringLiteral("[WcdmaItems] ReplyBand must be a number from 0 to 255: ") + text;
        return false;
    }
    *band = value;
    return true;
}

bool CSimWcdmaItems::Capability(const CSimProfile& profile, QUIL_WcdmaCapability* base, QUIL_WcdmaCapabilityEx* ext,
                                QString* problem)
{
    return CSimWcdmaCapability::Build(profile, base, problem) && CSimWcdmaCapability::BuildEx(profile, ext, problem);
}

bool CSimWcdmaItems::IsPathBand(const QUIL_WcdmaCapability& cap, int path, int band)
{
    if (band < 1 || band > kMaxBand)
        return false;
    const std::uint32_t mask = path == 1 ? cap.bandMask : path == 2 ? cap.rxDiversityMask : 0u;
    return (mask >> (band - 1)) & 1u;
}

bool CSimWcdmaItems::IsExtBand(const QUIL_WcdmaCapabilityEx& ext, int band)
{
    return band >= 1 && band <= 32 && (ext.extBandValid & 1u) && ((ext.extBandMask >> (band - 1)) & 1u);
}
