#include "sim/capability/CSimC2kCapability.h"

#include <cstring>

#include "sim/capability/CSimCapabilityReader.h"
#include "sim/capability/SimCapabilityWords.h"

using simcapability::Ints;

namespace {

const QVector<int> kDefaultC2kBands = Ints({0, 1, 10});

const QVector<int> kDefaultC2kRxDiversityBands = Ints({0, 1});

}  // namespace

bool CSimC2kCapability::StructVersion(const CSimProfile& profile, int* version, QString* problem)
{
    CSimCapabilityReader reader(profile, QStringLiteral("C2K"));
    *version = static_cast<int>(reader.UInt("StructVersion", 1, 255));
    return reader.Report(problem);
}

bool CSimC2kCapability::BuildV1(const CSimProfile& profile, QUIL_C2kCapabilityV1* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("C2K"));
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

bool CSimC2kCapability::Build(const CSimProfile& profile, QUIL_C2kCapability* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("C2K"));
    record->rfId = static_cast<std::uint32_t>(reader.UInt("RfId", 5, 0xFFFF));
    record->bandMask = reader.Mask("Bands", kDefaultC2kBands, 0, 15, 0);
    record->rxDiversityMask = reader.Mask("RxDiversityBands", kDefaultC2kRxDiversityBands, 0, 15, 0);
    record->rxDiversity = record->rxDiversityMask != 0 ? 1u : 0u;
    reader.ApplyBytes("OldBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}
