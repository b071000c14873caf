#include "sim/capability/CSimNrCapability.h"

#include <cstring>

#include "sim/capability/CSimCapabilityReader.h"
#include "sim/capability/SimCapabilityWords.h"

using simcapability::ValidWord;

bool CSimNrCapability::Build(const CSimProfile& profile, QUIL_NrCapability* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("NR"));
    record->rfId = static_cast<std::uint32_t>(reader.UInt("RfId", 0x7001, 0xFFFFFFFFu));
    // Word 3 is the NR modem generation; generation 1 (the V7 interface) is what reports the
    // receive-gain information.
    const bool rxGainInfo = reader.Bool("RxGainInfoV7", true);
    const auto generation = reader.UInt("ModemGeneration", rxGainInfo ? 1 : 0, 0x3FFFFFFF);
    record->rxGainInfoV7 = generation != 0 ? ValidWord(static_cast<std::uint32_t>(generation)) : 0u;
    record->dpdVersion = ValidWord(reader.OptionalUInt("DpdVersion", 1, 0x3FFFFFFF));
    record->etVersion = ValidWord(reader.OptionalUInt("EtVersion", 1, 0x3FFFFFFF));
    reader.ApplyBytes("Bytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}
