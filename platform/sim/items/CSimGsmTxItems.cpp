#include "sim/items/CSimGsmTxItems.h"

#include <cstring>

#include "sim/base/CSimProfile.h"
#include "sim/base/CSimTarget.h"
#include "sim/capability/CSimGsmCapability.h"

namespace {

// First maximum ARFCN of each band's subbands, GSM850 to PCS1900.
constexpr int kApcArfcnBase[QUIL_GSM_APC_L1_BANDS] = {128, 975, 512, 512};
constexpr int kRampRecordSize = 668;

// The band's first power control level, which the level word carries where no lowest power is
// packed into it.
int FirstPowerControlLevel(int band)
{
    return band <= 2 ? 5 : 0;
}

QString ApcRecordName(CSimTarget& target)
{
    return QStringLiteral("items/md%1/").arg(target.ActiveModem()) + QLatin1String(CSimGsmTxItems::kApcBlock);
}

QByteArray RampTableLid(const char* kind, int band, bool epsk)
{
    // The built-in database serves every profile: its tables are in the forms of the default
    // features (APC extension, APC version 1, TX PCL version 1).
    CSimGsmTxItems::STxCapability forms;
    forms.gmskBatteryDb = forms.epskBatteryDb = forms.epskPclDb = true;
    const QUIL_GsmApcL1Band fresh = CSimGsmTxItems::FreshBand(epsk, band, forms);
    QUIL_GsmRampTable table{};
    std::memcpy(&table, &fresh, offsetof(QUIL_GsmRampTable, battery));
    for (int i = 0; i < QUIL_GSM_APC_BATTERY_3X3; ++i)
        table.battery[i] = static_cast<std::uint16_t>(0x1000 + 8 * i + band + (epsk ? 2 : 0));
    table.txAfcDacOffset = static_cast<std::int16_t>(table.subbands[QUIL_GSM_APC_SUBBANDS - 1].midLevel);
    QByteArray image(kRampRecordSize, '\0');
    std::memcpy(image.data(), &table, sizeof(table));
    image[664] = 1;
    return QByteArray("\n[NvramLid NVRAM_EF_L1_") + kind + "RAMPTABLE_" + CSimGsmTxItems::kTxBandNames[band - 1] +
           "_LID]\nSection = GSM\nSize = 668\nStruct = rampTable, 0\n"
           "Field = rampTable.levelWord, uint32, 0\nField = rampTable.txPowerLevel, int16, 4, 16\n"
           "Field = rampTable.rampProfiles, uint8, 36, 512\nField = rampTable.subbands, uint16, 548, 48\n"
           "Field = rampTable.battery, uint16, 644, 9\nField = rampTable.txAfcDacOffset, int16, 662\n"
           "Field = rampCalibrated, uint8, 664\nField = reserved665, uint8, 665, 3\n"
           "Default = " +
           image.toHex(' ') + '\n';
}

}  // namespace

QByteArray CSimGsmTxItems::NvramLidText()
{
    QByteArray text;
    for (int band = 1; band <= QUIL_GSM_APC_L1_BANDS; ++band) {
        text += RampTableLid("", band, false);
        text += RampTableLid("EPSK_", band, true);
    }
    return text;
}

bool CSimGsmTxItems::TxCapability(const CSimProfile& profile, const SSimModem& modem, STxCapability* capability,
                                  QString* problem)
{
    QUIL_GsmMsCapabilityEx3 ex3{};
    QUIL_GsmMsCapabilityEx2 ex2{};
    STxCapability out;
    if (!CSimGsmCapability::BuildEx3(profile, modem, &ex3, problem) ||
        !CSimGsmCapability::BuildEx2(profile, modem, &ex2, problem) ||
        !CSimGsmCapability::ApcPacked(profile, &out.packed, problem))
        return false;
    out.l1 = (ex3.offset120 & 1u) != 0;
    out.epsk = (ex2.flags & (1u << 3)) != 0;
    out.bands = ex2.bands & 0x1Fu;
    // The APC word: bit 0 valid, bit 2 the extension, the version from bit 9.
    out.gmskBatteryDb = (ex3.apc & 0x05u) == 0x05u;
    out.epskBatteryDb = (ex3.apc & 1u) != 0 && ((ex3.apc >> 9) & 0x7Fu) == 1;
    out.epskPclDb = (ex3.txPclCal & 3u) == 3u && ((ex3.txPclCal >> 9) & 0x7Fu) == 1;
    *capability = out;
    return true;
}

QUIL_GsmApcL1Band CSimGsmTxItems::FreshBand(bool epsk, int band, const STxCapability& forms)
{
    QUIL_GsmApcL1Band out{};
    const int m = epsk ? 1 : 0;
    const std::uint32_t dcOffset = static_cast<std::uint32_t>(300 + 16 * band + 100 * m);
    std::uint32_t low = static_cast<std::uint32_t>(FirstPowerControlLevel(band));
    std::uint32_t third = 0;
    if (epsk)
        third = static_cast<std::uint32_t>(40 + band);  // inter-slot lowest DAC
    else if (forms.packed) {
        low = static_cast<std::uint32_t>(10 + band);     // APC lowest power, dBm the band reaches
        third = static_cast<std::uint32_t>(100 + band);  // low APC dc offset
    }
    out.levelWord = low | (dcOffset << 8) | (third << 18);
    // DAC values, or for EPSK in 1/8 dB 12 to 37 dB.
    const bool epskDb = epsk && forms.epskPclDb;
    for (int i = 0; i < QUIL_GSM_APC_TX_POWER_LEVELS; ++i)
        out.txPowerLevel[i] = static_cast<std::int16_t>(epskDb ? 80 + 8 * band + 12 * i + 7 : 100 * band + 20 * i + 7 * m);
    // GSM850 and GSM900 use fifteen levels; the last repeats the one before.
    if (band <= 2)
        out.txPowerLevel[15] = out.txPowerLevel[14];
    for (int p = 0; p < QUIL_GSM_APC_RAMP_PROFILES; ++p) {
        for (int j = 0; j < QUIL_GSM_APC_RAMP_POINTS; ++j) {
            out.profiles[p].rampUp[j] = static_cast<std::uint8_t>(16 * j + 3 * p + band + m);
            out.profiles[p].rampDown[j] = static_cast<std::uint8_t>(255 - 16 * j - p - band);
        }
    }
    for (int k = 0; k < QUIL_GSM_APC_SUBBANDS - 1; ++k) {
        QUIL_GsmApcSubband& s = out.subbands[k];
        // Channels of the band: GSM900's run from 975 to 1023 on to 0 to 124.
        int arfcn = kApcArfcnBase[band - 1] + 10 * k + m;
        if (arfcn > 1023)
            arfcn -= 1024;
        s.maxArfcn = static_cast<std::int16_t>(arfcn);
        // Output powers that are nominal powers of a control level of the band.
        // EPSK on GSM850 and GSM900 from 33 dBm down (power control level 5 on).
        s.midLevel = static_cast<std::uint16_t>(band <= 2 ? (epsk ? 33 : 37) - 2 * k : 30 - 2 * k);
        // Factors (1.0 = 0x4000) up to 1.04, or for EPSK of TX PCL version 1 dB values (0 dB =
        // 0x1000) up to 3 dB.
        const int neutral = epskDb ? 0x1000 : 0x4000;
        const int step = epskDb ? 2 : 64;
        s.highWeight = static_cast<std::uint16_t>(neutral + step * k + band);
        s.lowWeight = static_cast<std::uint16_t>(neutral - step * k - band);
    }
    QUIL_GsmApcSubband& last = out.subbands[QUIL_GSM_APC_SUBBANDS - 1];
    last.maxArfcn = -1;
    last.midLevel = static_cast<std::uint16_t>(20 + band + m);  // the TX AFC DAC offset
    // The EPSK tables of the version-1 layout keep 0 dB weights in the unused subband.
    last.highWeight = last.lowWeight = epskDb ? 0x1000 : 0;
    // Compensations near none: up to 3.75 dB above 0 dB, or factors up to 1.03.
    const bool batteryDb = epsk ? forms.epskBatteryDb : forms.gmskBatteryDb;
    for (int i = 0; i < QUIL_GSM_APC_BATTERY_5X5; ++i)
        out.battery[i] = static_cast<std::uint16_t>(batteryDb ? 0x1000 + i + band + (epsk ? 2 : 0)
                                                              : 0x4000 + 16 * i + band + (epsk ? 8 : 0));
    return out;
}

QByteArray CSimGsmTxItems::FreshLidRecord(const CSimTarget& target, const QString& lid, const QByteArray& builtIn)
{
    const CSimProfile& profile = target.Profile();
    const bool isEpskRamp = lid.startsWith(QLatin1String("NVRAM_EF_L1_EPSK_RAMPTABLE_"));
    const bool isTxIq = lid == QLatin1String("NVRAM_EF_L1_TXIQ_LID");
    if ((!isEpskRamp && !isTxIq) || target.ActiveModem() < 0 || target.ActiveModem() >= profile.ModemCount())
        return builtIn;
    QByteArray record = builtIn;
    if (isEpskRamp && record.size() >= kRampRecordSize) {
        STxCapability forms;
        std::uint32_t rfId = 0;
        QString problem;
        if (!TxCapability(profile, profile.Modem(target.ActiveModem()), &forms, &problem) ||
            !CSimGsmCapability::RfId(profile, &rfId, &problem))
            return builtIn;
        // The RF chip of whole-number EPSK weights keeps them 4 above the file's values.
        constexpr std::uint32_t kIntegerWeightRfId = 0x10000007;
        const std::uint16_t unused = forms.epskPclDb ? 0x1000 : rfId == kIntegerWeightRfId ? 4 : 0;
        QUIL_GsmRampTable table{};
        std::memcpy(&table, record.constData(), sizeof(table));
        QUIL_GsmApcSubband& last = table.subbands[QUIL_GSM_APC_SUBBANDS - 1];
        last.highWeight = last.lowWeight = unused;
        std::memcpy(record.data(), &table, sizeof(table));
    }
    // Coarse I and Q of the band and of the high band: the BB TX configurations before the
    // fourth (whose command comes first among those the handset supports) keep only the fine part.
    constexpr int kCoarse[] = {5, 6, 33, 34};
    const bool isSplit = !profile.IsFunctionSupported(QStringLiteral("QUIL_Rf_SetBBTxCfg3")) &&
                         !profile.IsFunctionSupported(QStringLiteral("QUIL_Rf_SetBBTxCfg2")) &&
                         (profile.IsFunctionSupported(QStringLiteral("QUIL_Rf_SetBBTxCfg4")) ||
                          profile.IsFunctionSupported(QStringLiteral("QUIL_Rf_SetBBTxCfg6")));
    if (isTxIq && !isSplit)
        for (const int offset : kCoarse)
            if (offset < record.size())
                record[offset] = 0;
    return record;
}

CSimGsmTxItems::SApcData CSimGsmTxItems::LoadApcData(CSimTarget& target, const STxCapability& capability)
{
    QByteArray bytes;
    SApcData data{};
    if (target.State().ReadRecord(ApcRecordName(target), &bytes) && bytes.size() == static_cast<int>(sizeof(SApcData))) {
        std::memcpy(&data, bytes.constData(), sizeof(data));
        return data;
    }
    for (int b = 0; b < QUIL_GSM_APC_L1_BANDS; ++b) {
        data.gmsk[b] = FreshBand(false, b + 1, capability);
        data.epsk[b] = FreshBand(true, b + 1, capability);
    }
    target.State().KeepServed(ApcRecordName(target), QByteArray(reinterpret_cast<const char*>(&data), sizeof(data)));
    return data;
}

bool CSimGsmTxItems::StoreApcData(CSimTarget& target, const SApcData& data)
{
    return target.State().WriteRecord(ApcRecordName(target),
                                      QByteArray(reinterpret_cast<const char*>(&data), sizeof(data)));
}
