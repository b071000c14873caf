#include "sim/capability/CSimTdscdmaCapability.h"

#include <cstring>

#include "sim/capability/CSimCapabilityReader.h"
#include "sim/capability/SimCapabilityWords.h"

using simcapability::ValidWord;

bool CSimTdscdmaCapability::Flags(const CSimProfile& profile, std::uint32_t* optionFlags, std::uint32_t* bandFlags,
                                  QString* problem)
{
    CSimCapabilityReader reader(profile, QStringLiteral("TDSCDMA"));
    *optionFlags = static_cast<std::uint32_t>(reader.UInt("OptionFlags", 0x30, 0xFFFFFFFFu));
    *bandFlags = static_cast<std::uint32_t>(reader.UInt("BandFlags", 0x03, 0xFFFFFFFFu));
    return reader.Report(problem);
}

bool CSimTdscdmaCapability::BuildRf(const CSimProfile& profile, QUIL_TdsRfCapability* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("TDSCDMA"));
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

bool CSimTdscdmaCapability::ChipIds(const CSimProfile& profile, std::uint16_t* chipId, std::uint16_t* rfChipId,
                                    QString* problem)
{
    CSimCapabilityReader reader(profile, QStringLiteral("TDSCDMA"));
    *chipId = static_cast<std::uint16_t>(reader.UInt("ChipId", 0x6572, 0xFFFF));
    *rfChipId = static_cast<std::uint16_t>(reader.UInt("RfChipId", 7, 0xFFFF));
    return reader.Report(problem);
}
