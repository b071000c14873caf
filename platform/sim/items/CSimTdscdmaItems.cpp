#include "sim/items/CSimTdscdmaItems.h"

#include <cstring>

#include "sim/base/CSimProfile.h"
#include "sim/base/CSimTarget.h"
#include "sim/capability/CSimTdscdmaCapability.h"

namespace {

const char* const kBandLidNames[QUIL_TDS_BAND_GROUPS] = {"BAND33_35_37_39", "BAND34", "BAND36", "BAND38", "BAND40"};

// The UARFCNs of each band group (the channels of its lowest and highest band), and the
// sub-band table's maxima spread over them in rising order, the last the group's highest.
constexpr int kBandUarfcns[QUIL_TDS_BAND_GROUPS][2] = {{9250, 9650}, {10050, 10125}, {9650, 9950}, {12850, 13100},
                                                       {11500, 12000}};

int SubbandMaxUarfcn(int band, int subband)
{
    const int low = kBandUarfcns[band][0];
    const int high = kBandUarfcns[band][1];
    return low + (high - low) * (subband + 1) / QUIL_TDS_SUBBANDS;
}

// Little-endian 16-bit values into a record image, and its Default line.
class CImage {
public:
    explicit CImage(int size) : m_bytes(size, '\0') {}
    void Put16(int offset, int value)
    {
        m_bytes[offset] = static_cast<char>(value & 0xFF);
        m_bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
    }
    void Put8(int offset, int value) { m_bytes[offset] = static_cast<char>(value & 0xFF); }
    QByteArray DefaultLine() const { return "Default = " + m_bytes.toHex(' ') + '\n'; }

private:
    QByteArray m_bytes;
};

QByteArray Lid(const QByteArray& name, int size, const QByteArray& fields, const CImage& image)
{
    return "\n[NvramLid " + name + "]\nSection = TDSCDMA\nSize = " + QByteArray::number(size) + '\n' + fields +
           image.DefaultLine();
}

QByteArray AfcLids()
{
    CImage afc(8);
    afc.Put16(0, 2600);
    afc.Put16(2, 5000);
    afc.Put16(4, -3);
    CImage cap(8);
    cap.Put16(0, 150);
    cap.Put8(4, 1);
    CImage tadc(20);
    for (int i = 0; i < QUIL_TDS_TADC_VALUES; ++i)
        tadc.Put16(2 * i, 3000 - 250 * i);
    tadc.Put16(16, 12);
    return Lid("NVRAM_EF_JQD_TL1_AFC_DATA_LID", 8,
               "Struct = afcData, 0\nField = afcData.initValue, uint16, 0\nField = afcData.slopeInv, uint16, 2\n"
               "Field = tempComp, int16, 4\nField = reserved6, uint8, 6, 2\n",
               afc) +
           Lid("NVRAM_EF_JQD_TL1_CAP_DATA_LID", 8,
               "Field = capId, int32, 0\nField = capCalibrated, uint8, 4\nField = reserved5, uint8, 5, 3\n", cap) +
           Lid("NVRAM_EF_JQD_TL1_TEMP_DAC_LID", 20,
               "Field = tempDac, uint16, 0, 8\nField = tempOffset, int16, 16\nField = reserved18, uint8, 18, 2\n", tadc);
}

QByteArray PathLossLid(int band)
{
    CImage image(216);
    for (int s = 0; s < QUIL_TDS_SUBBANDS; ++s)
        image.Put16(2 * s, SubbandMaxUarfcn(band, s));
    for (int m = 0; m < QUIL_TDS_GAIN_MODES; ++m) {
        // Losses a handset reads in whole dB as well as in 1/8 dB (without or with the extended
        // AGC) within the pages' -32 to 31 dB.
        for (int s = 0; s < QUIL_TDS_SUBBANDS; ++s)
            image.Put16(30 + 2 * (15 * m + s), 3 * band + 2 * m + s - 12);
        for (int t = 0; t < QUIL_TDS_TEMPERATURE_POINTS; ++t)
            image.Put16(150 + 2 * (8 * m + t), -(band + 1) - m - t);
    }
    image.Put8(214, 1);
    return Lid(QByteArray("NVRAM_EF_JQD_TL1_PATHLOSS_") + kBandLidNames[band] + "_LID", 216,
               "Field = subbandMaxUarfcn, uint16, 0, 15\nField = subbandRxLoss, int16, 30, 60\n"
               "Field = temperatureRxLoss, int16, 150, 32\nField = calibrated, uint8, 214\n"
               "Field = reserved215, uint8, 215\n",
               image);
}

QByteArray TxDacLid(int band)
{
    CImage image(232);
    for (int m = 0; m < QUIL_TDS_PA_MODES; ++m) {
        for (int k = 0; k < 4; ++k) {
            image.Put16(2 * (4 * m + k), 400 * (m + 1) + 50 * k + band);
            image.Put16(24 + 2 * (4 * m + k), 32 * (20 - 5 * m - k) + band);
        }
        for (int s = 0; s < QUIL_TDS_SUBBANDS; ++s)
            image.Put16(78 + 2 * (15 * m + s), s - 7 + band);
        for (int t = 0; t < QUIL_TDS_TEMPERATURE_POINTS; ++t)
            image.Put16(168 + 2 * (8 * m + t), 4 * t - 16 - m);
    }
    for (int s = 0; s < QUIL_TDS_SUBBANDS; ++s)
        image.Put16(48 + 2 * s, SubbandMaxUarfcn(band, s));
    image.Put16(216, 12);
    image.Put16(218, 12 + band);
    image.Put16(220, 24);
    image.Put16(222, 24 + band);
    image.Put16(224, 752 - band);
    image.Put16(226, 3190 + band);
    image.Put16(228, 16 + band);
    image.Put16(230, -8 - band);
    return Lid(QByteArray("NVRAM_EF_JQD_TL1_TXDAC_") + kBandLidNames[band] + "_LID", 232,
               "Field = vgaDac, uint16, 0, 12\nField = power, int16, 24, 12\nField = subbandMaxUarfcn, uint16, 48, 15\n"
               "Field = subbandPowerComp, int16, 78, 45\nField = temperatureComp, int16, 168, 24\n"
               "Field = start1, uint16, 216\nField = end1, uint16, 218\nField = start2, uint16, 220\n"
               "Field = end2, uint16, 222\nField = maxPaPower, int16, 224\nField = maxVgaDac, uint16, 226\n"
               "Field = wantedPowerOffset, int16, 228\nField = paMiddlePowerOffset, int16, 230\n",
               image);
}

QByteArray TxClpcLid(int band)
{
    CImage image(40);
    for (int p = 0; p < QUIL_TDS_PD_POINTS; ++p)
        image.Put16(2 * p, 10 * p - 5 - band);
    // Compensations of the pages' 0 to 50 dB, in 1/32 dB.
    for (int s = 0; s < QUIL_TDS_SUBBANDS; ++s)
        image.Put16(6 + 2 * s, 2 * s + 1 + band);
    image.Put8(36, 1);
    return Lid(QByteArray("NVRAM_EF_JQD_TL1_TXCLPC_") + kBandLidNames[band] + "_LID", 40,
               "Field = pdPowerComp, int16, 0, 3\nField = pdSubbandPowerComp, int16, 6, 15\n"
               "Field = calibrated, uint8, 36\nField = reserved37, uint8, 37, 3\n",
               image);
}

QString PathLoss8Name(CSimTarget& target, int band)
{
    return QStringLiteral("items/md%1/tds_pathloss8_%2").arg(target.ActiveModem()).arg(band);
}

}  // namespace

QByteArray CSimTdscdmaItems::NvramLidText()
{
    QByteArray text = AfcLids();
    for (int band = 0; band < QUIL_TDS_BAND_GROUPS; ++band)
        text += PathLossLid(band) + TxDacLid(band) + TxClpcLid(band);
    return text;
}

bool CSimTdscdmaItems::ReadSettings(const CSimProfile& profile, SSettings* settings, QString* error)
{
    SSettings out;
    const QString text = profile.Value(QLatin1String(kSection), QStringLiteral("TxStatus")).trimmed();
    if (!text.isEmpty()) {
        bool ok = false;
        const uint status = text.toUInt(&ok, 0);
        if (!ok || status > 0xFFFF) {
            *error = QStringLiteral("[TdscdmaItems] TxStatus is not a 16-bit number: '%1'").arg(text);
            return false;
        }
        out.txStatus = static_cast<std::uint16_t>(status);
    }
    *settings = out;
    return true;
}

bool CSimTdscdmaItems::TransferCapability(const CSimProfile& profile, STransferCapability* capability,
                                          QString* problem)
{
    std::uint32_t optionFlags = 0;
    std::uint32_t bandFlags = 0;
    QUIL_TdsRfCapability rf{};
    if (!CSimTdscdmaCapability::Flags(profile, &optionFlags, &bandFlags, problem) ||
        !CSimTdscdmaCapability::BuildRf(profile, &rf, problem))
        return false;
    STransferCapability out;
    // The RF record only exists where the option flags announce it.
    if (optionFlags & 0x10u) {
        out.pathLoss = (rf.pathLossTpc & 1u) != 0;
        out.pathLoss8Level = out.pathLoss && (optionFlags & (1u << 9)) != 0;
        out.tx = (rf.pathLossTpc & 1u) != 0 && (rf.pathLossTpc >> 2) == 2;
    }
    *capability = out;
    return true;
}

QUIL_TdsPathLossRecordV3 CSimTdscdmaItems::FreshPathLoss8Level(int band)
{
    QUIL_TdsPathLossRecordV3 record{};
    for (int s = 0; s < QUIL_TDS_SUBBANDS; ++s)
        record.subbandMaxUarfcn[s] = static_cast<std::uint16_t>(SubbandMaxUarfcn(band, s));
    for (int m = 0; m < QUIL_TDS_GAIN_MODES_V3; ++m) {
        for (int s = 0; s < QUIL_TDS_SUBBANDS; ++s)
            record.subbandRxLoss[m][s] = static_cast<std::int16_t>(3 * band + 2 * m + s - 16);
        for (int t = 0; t < QUIL_TDS_TEMPERATURE_POINTS; ++t)
            record.temperatureRxLoss[m][t] = static_cast<std::int16_t>(-(band + 1) - 2 * m - t);
    }
    return record;
}

QUIL_TdsPathLossRecordV3 CSimTdscdmaItems::LoadPathLoss8Level(CSimTarget& target, int band)
{
    QByteArray bytes;
    if (target.State().ReadRecord(PathLoss8Name(target, band), &bytes) &&
        bytes.size() == static_cast<int>(sizeof(QUIL_TdsPathLossRecordV3))) {
        QUIL_TdsPathLossRecordV3 record{};
        std::memcpy(&record, bytes.constData(), sizeof(record));
        return record;
    }
    const QUIL_TdsPathLossRecordV3 fresh = FreshPathLoss8Level(band);
    target.State().KeepServed(PathLoss8Name(target, band), QByteArray(reinterpret_cast<const char*>(&fresh), sizeof(fresh)));
    return fresh;
}

bool CSimTdscdmaItems::StorePathLoss8Level(CSimTarget& target, int band, const QUIL_TdsPathLossRecordV3& record)
{
    return target.State().WriteRecord(PathLoss8Name(target, band),
                                      QByteArray(reinterpret_cast<const char*>(&record), sizeof(record)));
}

QByteArray CSimTdscdmaItems::FreshLidRecord(const CSimProfile& profile, const QString& lid, const QByteArray& builtIn)
{
    constexpr int kMaxVgaDac = 226;
    if (!lid.startsWith(QLatin1String("NVRAM_EF_JQD_TL1_TXDAC_")) || builtIn.size() < kMaxVgaDac + 2 ||
        profile.IsFunctionSupported(QStringLiteral("JQD_CAL_apc_start_ex_r")))
        return builtIn;
    QByteArray record = builtIn;
    std::uint16_t word = 0;
    std::memcpy(&word, record.constData() + kMaxVgaDac, sizeof word);
    word = static_cast<std::uint16_t>(word % 2048);
    std::memcpy(record.data() + kMaxVgaDac, &word, sizeof word);
    return record;
}
