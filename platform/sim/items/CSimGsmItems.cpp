#include "sim/items/CSimGsmItems.h"

#include <cstring>

#include "sim/base/CSimProfile.h"
#include "sim/base/CSimTarget.h"
#include "sim/capability/CSimGsmCapability.h"
#include "sim/items/CSimGsmTxItems.h"

namespace {

// Little-endian values into a record image.
class CRecordImage {
public:
    explicit CRecordImage(int size) : m_bytes(size, '\0') {}
    void Put16(int offset, int value)
    {
        m_bytes[offset] = static_cast<char>(value & 0xFF);
        m_bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
    }
    void Put32(int offset, std::int32_t value)
    {
        Put16(offset, value & 0xFFFF);
        Put16(offset + 2, static_cast<int>((static_cast<std::uint32_t>(value) >> 16) & 0xFFFF));
    }
    void Put8(int offset, int value) { m_bytes[offset] = static_cast<char>(value & 0xFF); }
    QByteArray DefaultLine() const { return "Default = " + m_bytes.toHex(' ') + '\n'; }

private:
    QByteArray m_bytes;
};

// First maximum ARFCN of each band's pattern: GSM400, GSM850, GSM900, DCS1800, PCS1900.
constexpr int kArfcnBase[QUIL_GSM_BAND_COUNT] = {260, 130, 10, 520, 530};

constexpr int kAfcRecordSize = 12;
constexpr int kCrystalRecordSize = 404;
constexpr int kAgcRecordSize = 264;
constexpr int kLnaRecordSize = 132;
// W coefficients and dc offsets, then the PA Vbias of both layouts (older at 96, version 1 at
// 224).
constexpr int kSpecialCoefRecordSize = 608;
constexpr int kPaVbiasOffset = 96;
constexpr int kPaVbiasV1Offset = 224;
constexpr int kCrystalUsedEntries = 20;

QByteArray AfcLid()
{
    CRecordImage image(kAfcRecordSize);
    image.Put16(0, 4000);
    image.Put32(4, 3000);
    image.Put16(8, -7);
    image.Put8(10, 1);
    return QByteArray("\n[NvramLid NVRAM_EF_L1_AFCDATA_LID]\nSection = GSM\nSize = 12\n"
                      "Field = dacValue, uint16, 0\nField = reserved2, uint8, 2, 2\nField = slopeInv, int32, 4\n"
                      "Field = tempSlope, int16, 8\nField = calFlag, uint8, 10\nField = reserved11, uint8, 11\n") +
           image.DefaultLine();
}

QByteArray CrystalCapLid()
{
    CRecordImage image(kCrystalRecordSize);
    image.Put32(0, 25);
    for (int n = 0; n < QUIL_GSM_CRYSTAL_AFC_ENTRIES; ++n) {
        const int entry = 4 + 12 * n;
        // Entries after the end mark hold what the tools write there: -1 and 0.
        const bool used = n < kCrystalUsedEntries;
        image.Put32(entry, used ? -16000 + 1000 * n : 0);
        image.Put16(entry + 4, used ? 2000 + 120 * n : -1);
    }
    image.Put8(400, 1);
    return QByteArray("\n[NvramLid NVRAM_EF_L1_CRYSTAL_CAPDATA_LID]\nSection = GSM\nSize = 404\n"
                      "Field = cap_id, int32, 0\nStruct = crystalAfcTable, 4, 33, 12\n"
                      "Field = crystalAfcTable.freqError, int32, 0\nField = crystalAfcTable.dac, int16, 4\n"
                      "Field = crystalAfcTable.reserved, uint8, 6, 6\nField = capCalibrated, uint8, 400\n"
                      "Field = reserved401, uint8, 401, 3\n") +
           image.DefaultLine();
}

QByteArray AgcPathLossLid()
{
    CRecordImage image(kAgcRecordSize);
    for (int b = 0; b < QUIL_GSM_BAND_COUNT; ++b) {
        for (int k = 0; k < QUIL_GSM_SUBBAND_COUNT; ++k) {
            const int entry = 52 * b + 4 * k;
            const bool last = k == QUIL_GSM_SUBBAND_COUNT - 1;
            image.Put16(entry, last ? -1 : kArfcnBase[b] + 8 * k);
            image.Put8(entry + 2, last ? 0 : 8 * (b + 1) + k);
        }
    }
    image.Put16(260, 5);
    return QByteArray("\n[NvramLid NVRAM_EF_L1_AGCPATHLOSS_LID]\nSection = GSM\nSize = 264\n"
                      "Struct = agcPathLoss, 0, 65, 4\nField = agcPathLoss.maxArfcn, int16, 0\n"
                      "Field = agcPathLoss.loss, int8, 2\nField = agcPathLoss.reserved, uint8, 3\n"
                      "Field = tempOffset, int16, 260\nField = reserved262, uint8, 262, 2\n") +
           image.DefaultLine();
}

QByteArray LnaPathLossLid()
{
    CRecordImage image(kLnaRecordSize);
    for (int b = 0; b < QUIL_GSM_BAND_COUNT; ++b) {
        for (int k = 0; k < QUIL_GSM_SUBBAND_COUNT - 1; ++k) {
            image.Put8(26 * b + 2 * k, 16 + 2 * b + k);
            image.Put8(26 * b + 2 * k + 1, -(8 + b + k));
        }
    }
    image.Put8(130, 1);
    return QByteArray("\n[NvramLid NVRAM_EF_L1_LNAPATHLOSS_LID]\nSection = GSM\nSize = 132\n"
                      "Struct = lnaPathLoss, 0, 65, 2\nField = lnaPathLoss.lossMiddle, int8, 0\n"
                      "Field = lnaPathLoss.lossLow, int8, 1\nField = lnaCalibrated, uint8, 130\n"
                      "Field = reserved131, uint8, 131\n") +
           image.DefaultLine();
}

QByteArray SpecialCoefLid()
{
    CRecordImage image(kSpecialCoefRecordSize);
    for (int k = 0; k < QUIL_GSM_W_COEFFICIENTS; ++k) {
        image.Put16(2 * k, 200 + 3 * k);
        image.Put16(38 + 2 * k, -100 + 5 * k);
    }
    image.Put16(76, 11);
    image.Put16(78, -11);
    for (int i = 80; i < kPaVbiasOffset; ++i)
        image.Put8(i, i);
    for (int band = 0; band < 4; ++band) {
        for (int e = 0; e < 8; ++e) {
            const int entry = kPaVbiasOffset + 32 * band + 4 * e;
            image.Put16(entry, 5 + e + band);
            image.Put8(entry + 2, 100 + 10 * e + band);
        }
        for (int e = 0; e < 16; ++e) {
            const int entry = kPaVbiasV1Offset + 96 * band + 6 * e;
            // Power control levels of the band (GSM850 and GSM900 5 to 19, DCS1800 and PCS1900 0
            // to 15); -1 marks an unused entry.
            const int pcl = band < 2 ? (e < 15 ? 5 + e : -1) : e;
            image.Put16(entry, pcl);
            image.Put8(entry + 2, 60 + 8 * e + band);
            image.Put16(entry + 4, 32 * e + 8 * band + 16);
        }
    }
    return QByteArray("\n[NvramLid NVRAM_EF_L1_RFSPECIALCOEF_LID]\nSection = GSM\nSize = 608\n"
                      "Struct = wCoef, 0\nField = wCoef.real, int16, 0, 19\nField = wCoef.image, int16, 38, 19\n"
                      "Field = dcOffsetI, int16, 76\nField = dcOffsetQ, int16, 78\n"
                      "Field = reserved80, uint8, 80, 16\n"
                      "Struct = paVbias, 96, 32, 4\nField = paVbias.pcl, int16, 0\nField = paVbias.vbias, uint8, 2\n"
                      "Field = paVbias.reserved, uint8, 3\n"
                      "Struct = paVbiasV1, 224, 64, 6\nField = paVbiasV1.pcl, int16, 0\n"
                      "Field = paVbiasV1.vbias, uint8, 2\nField = paVbiasV1.reserved, uint8, 3\n"
                      "Field = paVbiasV1.gain, int16, 4\n") +
           image.DefaultLine();
}

QByteArray InterslotRampLidSections()
{
    QByteArray text;
    for (int b = 0; b < 4; ++b) {
        // A ramp of plausible shape that differs per band and LID, with a trailing field of
        // the target's own.
        CRecordImage plain(20);
        CRecordImage epsk(68);
        for (int i = 0; i < QUIL_GSM_INTERSLOT_RAMP_POINTS; ++i) {
            const int down = i < 8 ? 255 - 30 * i : 30 * (i - 8) + 15;
            plain.Put8(i, down - b);
            for (int p = 0; p < QUIL_GSM_EPSK_INTERSLOT_PROFILES; ++p)
                epsk.Put8(16 * p + i, down - b - 2 * p);
        }
        plain.Put16(16, 100 + b);
        plain.Put8(18, 1);
        epsk.Put16(64, 200 + b);
        epsk.Put8(66, 1);
        text += QByteArray("\n[NvramLid NVRAM_EF_L1_INTERSLOT_RAMP_") + CSimGsmTxItems::kTxBandNames[b] +
                "_LID]\nSection = GSM\nSize = 20\nField = interslotRamp, uint8, 0, 16\n"
                "Field = rampDelay, int16, 16\nField = rampCalibrated, uint8, 18\nField = reserved19, uint8, 19\n" +
                plain.DefaultLine();
        text += QByteArray("\n[NvramLid NVRAM_EF_L1_EPSK_INTERSLOT_RAMP_") + CSimGsmTxItems::kTxBandNames[b] +
                "_LID]\nSection = GSM\nSize = 68\nField = epskInterslotRamp, uint8, 0, 64\n"
                "Field = rampDelay, int16, 64\nField = rampCalibrated, uint8, 66\nField = reserved67, uint8, 67\n" +
                epsk.DefaultLine();
    }
    return text;
}

QByteArray OpenLoopLid(const char* modulation, int seed)
{
    CRecordImage image(248);
    image.Put8(0, 1);
    for (int i = 1; i < 162; ++i)
        image.Put8(i, seed + 7 * i);
    image.Put16(162, 27 + seed % 5);
    for (int i = 164; i < 244; ++i)
        image.Put8(i, seed + 3 * i);
    image.Put32(244, 0x5A5A0000 + seed);
    return QByteArray("\n[NvramLid NVRAM_EF_L1_") + modulation +
           "_TXPC_LID]\nSection = GSM\nSize = 248\nField = openLoopTxpc, uint8, 0, 244\n"
           "Field = txpcVersion, uint32, 244\n" +
           image.DefaultLine();
}

QByteArray TadcLid()
{
    CRecordImage image(20);
    for (int i = 0; i < QUIL_GSM_TADC_VALUES; ++i)
        image.Put16(2 * i, 3200 - 300 * i);
    image.Put16(16, -4);
    image.Put8(18, 1);
    return QByteArray("\n[NvramLid NVRAM_EF_L1_TEMPERATURE_ADC_LID]\nSection = GSM\nSize = 20\n"
                      "Field = tempAdc, uint16, 0, 8\nField = tempOffset, int16, 16\n"
                      "Field = tadcCalibrated, uint8, 18\nField = reserved19, uint8, 19\n") +
           image.DefaultLine();
}

QByteArray GainRfLid()
{
    CRecordImage image(648);
    image.Put8(0, 20);
    for (int b = 0; b < QUIL_GSM_BAND_COUNT; ++b) {
        for (int k = 0; k < QUIL_GSM_GAIN_RF_MAX_ENTRIES; ++k)
            image.Put16(2 + 128 * b + 2 * k, 32 * (b + 1) + 8 * k - 100);
    }
    image.Put8(642, 1);
    return QByteArray("\n[NvramLid NVRAM_EF_L1_GAINRF_LID]\nSection = GSM\nSize = 648\n"
                      "Struct = gainRf, 0\nField = gainRf.count, uint8, 0\nField = gainRf.reserved1, uint8, 1\n"
                      "Field = gainRf.gains, int16, 2, 320\nField = gainRfCalibrated, uint8, 642\n"
                      "Field = reserved643, uint8, 643, 5\n") +
           image.DefaultLine();
}

QString RxCalRecordName(CSimTarget& target)
{
    return QStringLiteral("items/md%1/").arg(target.ActiveModem()) + QLatin1String(CSimGsmItems::kRxCalBlock);
}

}  // namespace

QByteArray CSimGsmItems::NvramLidText()
{
    return AfcLid() + CrystalCapLid() + AgcPathLossLid() + LnaPathLossLid() + SpecialCoefLid() +
           InterslotRampLidSections() + OpenLoopLid("GMSK", 40) + OpenLoopLid("EPSK", 90) + TadcLid() +
           GainRfLid();
}

QByteArray CSimGsmItems::FreshLidRecord(const CSimProfile& profile, const QString& lid, const QByteArray& builtIn)
{
    if (lid != QLatin1String("NVRAM_EF_L1_GAINRF_LID") || builtIn.isEmpty())
        return builtIn;
    bool offered = false;
    int count = 0;
    QString problem;
    if (!CSimGsmCapability::GainRf(profile, &offered, &count, &problem))
        return builtIn;
    QByteArray record = builtIn;
    record[0] = static_cast<char>(qMin(count, static_cast<int>(QUIL_GSM_GAIN_RF_MAX_ENTRIES)));
    return record;
}

bool CSimGsmItems::RxCapability(const CSimProfile& profile, const SSimModem& modem, SRxCapability* capability,
                                QString* problem)
{
    QUIL_GsmMsCapabilityEx3 ex3{};
    QUIL_GsmMsCapabilityEx2 ex2{};
    if (!CSimGsmCapability::BuildEx3(profile, modem, &ex3, problem) ||
        !CSimGsmCapability::BuildEx2(profile, modem, &ex2, problem))
        return false;
    SRxCapability out;
    out.l1 = (ex3.rxPathLossL1 & 0x07u) == 0x07u;
    out.v3 = (ex3.pathLossCal & 0x03u) == 0x03u && (ex3.pathLossCal & 0x180u) != 0;
    out.v5 = (ex3.v5 & 1u) != 0;
    out.mainBands = ex2.bands & 0x1Fu;
    if (ex3.bandsV5 & 1u)
        out.diversityBands = ((ex3.bandsV5 >> 2) & 0x0Fu) << 1;
    *capability = out;
    return true;
}

std::uint16_t CSimGsmItems::SupportedV5BandMask(const SRxCapability& capability)
{
    std::uint16_t mask = 0;
    for (int band = 1; band < QUIL_GSM_BAND_COUNT; ++band) {
        if (capability.mainBands & (1u << band))
            mask |= QuilGsmRxCalV5BandBit(0, band);
        if (capability.diversityBands & (1u << band))
            mask |= QuilGsmRxCalV5BandBit(1, band);
    }
    return mask;
}

CSimGsmItems::SRxData CSimGsmItems::FreshRxData()
{
    SRxData data{};
    for (int set = 0; set < QUIL_GSM_V5_PATH_SETS; ++set) {
        for (int band = 0; band < QUIL_GSM_BAND_COUNT; ++band) {
            for (int k = 0; k < QUIL_GSM_SUBBAND_COUNT; ++k) {
                QUIL_GsmRxPathLossEntryV3& entry = data.bands[set][band].entries[k];
                if (k == QUIL_GSM_SUBBAND_COUNT - 1) {
                    entry.maxArfcn = -1;
                    continue;
                }
                const int loss = 8 * (band + 1) + k + 40 * set;
                entry.maxArfcn = static_cast<std::int16_t>(kArfcnBase[band] + 8 * k + set);
                entry.loss = static_cast<std::int8_t>(loss);
                entry.lossMiddle = static_cast<std::int8_t>(loss + 1);
                entry.lossMiddleTlf = static_cast<std::int8_t>(loss + 2);
                entry.lossLow = static_cast<std::int8_t>(-loss);
                entry.lossExtra6 = static_cast<std::int8_t>(loss + 4);
                entry.lossExtra7 = static_cast<std::int8_t>(loss + 5);
            }
        }
        for (int k = 0; k < QUIL_GSM_W_COEFFICIENTS; ++k) {
            data.wSets[set].entries[k].real = static_cast<std::int16_t>(300 + 100 * set + k);
            data.wSets[set].entries[k].image = static_cast<std::int16_t>(-(50 + 100 * set + k));
        }
    }
    return data;
}

CSimGsmItems::SRxData CSimGsmItems::LoadRxData(CSimTarget& target)
{
    QByteArray bytes;
    if (target.State().ReadRecord(RxCalRecordName(target), &bytes) && bytes.size() == static_cast<int>(sizeof(SRxData))) {
        SRxData data{};
        std::memcpy(&data, bytes.constData(), sizeof(data));
        return data;
    }
    const SRxData fresh = FreshRxData();
    target.State().KeepServed(RxCalRecordName(target), QByteArray(reinterpret_cast<const char*>(&fresh), sizeof(fresh)));
    return fresh;
}

bool CSimGsmItems::StoreRxData(CSimTarget& target, const SRxData& data)
{
    return target.State().WriteRecord(RxCalRecordName(target),
                                      QByteArray(reinterpret_cast<const char*>(&data), sizeof(data)));
}
