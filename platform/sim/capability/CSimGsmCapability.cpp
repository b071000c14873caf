#include "sim/capability/CSimGsmCapability.h"

#include <cstring>

#include <QSet>

#include "sim/capability/CSimCapability.h"
#include "sim/capability/CSimCapabilityReader.h"
#include "sim/capability/SimCapabilityWords.h"

using simcapability::RatMaskWord;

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
    QStringLiteral("TadcEx"),       QStringLiteral("ApcPacked"),     QStringLiteral("EDGE")};

// Gain RF values per band of a target whose profile does not say.
constexpr int kDefaultGainRfCount = 20;

const QStringList kGsmDefaultFeatures = {
    QStringLiteral("FHC"),       QStringLiteral("NSFT"),         QStringLiteral("Crystal"),
    QStringLiteral("AFC"),       QStringLiteral("PathLoss"),     QStringLiteral("TxPcl"),
    QStringLiteral("TrxOffset"), QStringLiteral("TxIq"),         QStringLiteral("WCoefficient"),
    QStringLiteral("ApcExtension"), QStringLiteral("GainRf"),    QStringLiteral("ListMode"),
    QStringLiteral("RxPathLossL1"), QStringLiteral("V5"),        QStringLiteral("TxByL1"),
    QStringLiteral("InterslotRamp"), QStringLiteral("EPSK"),     QStringLiteral("CrystalCapData"),
    QStringLiteral("RxLossMiddle"), QStringLiteral("Tadc"),      QStringLiteral("ApcPacked")};

// Bit n of the result: band n of GSM400, GSM850, GSM900, DCS1800, PCS1900.
std::uint32_t GsmBands(CSimCapabilityReader& reader, const char* key = "Bands", bool byDefaultAll = true)
{
    static const QStringList names = {QStringLiteral("GSM400"), QStringLiteral("GSM850"), QStringLiteral("GSM900"),
                                      QStringLiteral("DCS1800"), QStringLiteral("PCS1900")};
    const QStringList all = {QStringLiteral("GSM850"), QStringLiteral("GSM900"), QStringLiteral("DCS1800"),
                             QStringLiteral("PCS1900")};
    const QSet<QString> bands = reader.Names(key, byDefaultAll ? all : QStringList(), names);
    std::uint32_t mask = 0;
    for (int i = 0; i < names.size(); ++i)
        if (bands.contains(names[i]))
            mask |= 1u << i;
    return mask;
}

}  // namespace

bool CSimGsmCapability::BuildEx3(const CSimProfile& profile, const SSimModem& modem, QUIL_GsmMsCapabilityEx3* record,
                                 QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("GSM"));
    const QSet<QString> f = reader.Names("Features", kGsmDefaultFeatures, kGsmFeatures);
    const std::uint32_t bands = GsmBands(reader);
    const auto txPclVersion = static_cast<std::uint32_t>(reader.UInt("TxPclVersion", 1, 127));
    const auto apcVersion = static_cast<std::uint32_t>(reader.UInt("ApcVersion", 1, 127));
    const auto wVersion = static_cast<std::uint32_t>(reader.UInt("WCoefficientVersion", 2, 0x3FFF));
    const std::uint32_t worldMode = reader.Rats("WorldModeRats", CSimCapability::RatMask(modem));
    const auto on = [&f](const char* name) { return f.contains(QLatin1String(name)); };
    constexpr std::uint32_t kValidSupported = 3;

    record->ex3Marker = 1;
    record->testFlags = static_cast<std::uint8_t>((on("FHC") ? 0x20 : 0) | (on("NSFT") ? 0x40 : 0));
    // The crystal word carries the largest cap ID above its two flag bits.
    const auto maxCapId = static_cast<std::uint32_t>(reader.UInt("MaxCapId", 255, 0x3FFF));
    record->crystal = on("Crystal") ? static_cast<std::uint16_t>(kValidSupported | (maxCapId << 2)) : 0;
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
    // The external-LNA band word: `ElnaBands` (none by default) in bits 2 to 6.
    // The word at 84, little-endian: bit 0 valid.
    const std::uint32_t elnaBands = GsmBands(reader, "ElnaBands", false);
    const std::uint32_t elnaWord = elnaBands != 0 ? 1u | elnaBands << 2 : 0;
    record->reserved84[0] = static_cast<std::uint8_t>(elnaWord & 0xFFu);
    record->reserved84[1] = static_cast<std::uint8_t>(elnaWord >> 8);
    record->offset116 = on("Offset116") ? 1 : 0;
    record->offset120 = on("TxByL1") ? 1 : 0;
    reader.ApplyBytes("Ex3Bytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimGsmCapability::BuildEx2(const CSimProfile& profile, const SSimModem&, QUIL_GsmMsCapabilityEx2* record,
                                 QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("GSM"));
    const QSet<QString> f = reader.Names("Features", kGsmDefaultFeatures, kGsmFeatures);
    const auto on = [&f](const char* name) { return f.contains(QLatin1String(name)); };
    static const struct {
        const char* name;
        unsigned bit;
    } flags[] = {{"InterslotRamp", 1}, {"EDGE", 2}, {"EPSK", 3},  {"FHC", 5},   {"CrystalCapData", 6}, {"NSFT", 7},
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

bool CSimGsmCapability::BuildTx(const CSimProfile& profile, const SSimModem& modem, QUIL_GsmTxCapability* record,
                                QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    // The receive paths are those the Ex3 record reports, so every query describes one handset.
    QUIL_GsmMsCapabilityEx3 ex3;
    if (!BuildEx3(profile, modem, &ex3, problem))
        return false;
    const std::uint32_t elnaWord = ex3.reserved84[0] | ex3.reserved84[1] << 8;
    CSimCapabilityReader reader(profile, QStringLiteral("GSM"));
    const std::uint32_t bands = GsmBands(reader);
    constexpr std::uint8_t kHigh = 2;
    constexpr std::uint8_t kMid = 3;
    constexpr std::uint8_t kElnaBypassNarrowMatch = 1;
    SSimGsmRxBandV5 records[4] = {};
    for (int k = 0; k < 4; ++k) {
        // Bit k + 1 of the band mask, bit k + 2 of the V5 band word and k + 3 of the eLNA word
        // name the band.
        if (!(bands & (1u << (k + 1))))
            continue;
        SSimGsmRxBandV5& band = records[k];
        const bool diversity = (ex3.bandsV5 & 1u) && (ex3.bandsV5 & (1u << (k + 2)));
        band.modeCount = 2;
        const std::uint8_t mainModes[2] = {kHigh, kMid};
        const std::int16_t mainGains[2][2] = {{0, 320}, {80, 200}};  // 0 to 40 dB, 10 to 25 dB
        for (int s = 0; s < 2; ++s) {
            band.modeIds[0][s] = mainModes[s];
            band.supported[0][s] = 1;
            band.lowerGains[0][s] = mainGains[s][0];
            band.upperGains[0][s] = mainGains[s][1];
        }
        if (diversity) {
            band.modeIds[1][0] = kHigh;
            band.supported[1][0] = 1;
            band.lowerGains[1][0] = 16;   // 2 dB
            band.upperGains[1][0] = 292;  // 36.5 dB
        }
        if ((elnaWord & 1u) && (elnaWord & (1u << (k + 3)))) {
            band.elnaTypes[0] = kElnaBypassNarrowMatch;
            band.elnaTypes[1] = diversity ? kElnaBypassNarrowMatch : 0;
        }
    }
    std::memcpy(record, records, sizeof(*record));
    reader.ApplyBytes("TxBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

SSimGsmRxBandV5 CSimGsmCapability::RxBandV5(const QUIL_GsmTxCapability& record, int band)
{
    SSimGsmRxBandV5 out{};
    if (band >= 1 && band <= 4)
        std::memcpy(&out, reinterpret_cast<const std::uint8_t*>(&record) + (band - 1) * sizeof(out), sizeof(out));
    return out;
}

bool CSimGsmCapability::RxUpperGainV5(const SSimGsmRxBandV5& band, int path, int mode, std::int16_t* gain)
{
    const int places = band.modeCount < 6 ? band.modeCount : 6;
    for (int slot = 0; slot < places && mode != 0 && path >= 0 && path < 2; ++slot) {
        if (band.modeIds[path][slot] == mode && band.supported[path][slot] != 0) {
            *gain = band.upperGains[path][slot];
            return true;
        }
    }
    *gain = 0;
    return false;
}

bool CSimGsmCapability::RfId(const CSimProfile& profile, std::uint32_t* rfId, QString* problem)
{
    CSimCapabilityReader reader(profile, QStringLiteral("GSM"));
    *rfId = static_cast<std::uint32_t>(reader.UInt("RfId", 0x10000010, 0xFFFFFFFFu));
    return reader.Report(problem);
}

bool CSimGsmCapability::ApcPacked(const CSimProfile& profile, bool* packed, QString* problem)
{
    CSimCapabilityReader reader(profile, QStringLiteral("GSM"));
    *packed = reader.Names("Features", kGsmDefaultFeatures, kGsmFeatures).contains(QStringLiteral("ApcPacked"));
    return reader.Report(problem);
}

bool CSimGsmCapability::GainRf(const CSimProfile& profile, bool* offered, int* count, QString* problem)
{
    CSimCapabilityReader reader(profile, QStringLiteral("GSM"));
    *offered = reader.Names("Features", kGsmDefaultFeatures, kGsmFeatures).contains(QStringLiteral("GainRf"));
    *count = static_cast<int>(reader.OptionalUInt("GainRfCount", kDefaultGainRfCount, 255));
    return reader.Report(problem);
}
