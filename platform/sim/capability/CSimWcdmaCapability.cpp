#include "sim/capability/CSimWcdmaCapability.h"

#include <cstring>

#include <QSet>

#include "sim/capability/CSimCapabilityReader.h"
#include "sim/capability/SimCapabilityWords.h"

using simcapability::Ints;
using simcapability::ValidWord;

namespace {

const QStringList kWcdmaFeatures = {
    QStringLiteral("TpcBit0"),        QStringLiteral("TpcBit1"),        QStringLiteral("TpcBit2"),
    QStringLiteral("HsdpaNsft"),      QStringLiteral("HsupaNsft"),      QStringLiteral("Crystal"),
    QStringLiteral("RxDiversity"),    QStringLiteral("PaDrift"),        QStringLiteral("PrachTempComp"),
    QStringLiteral("Extension"),      QStringLiteral("AFC"),            QStringLiteral("ListMode"),
    QStringLiteral("RxPathLossL1"),   QStringLiteral("RxPathLossBit3"), QStringLiteral("RxPathLossBit4"),
    QStringLiteral("RxPathLossBit8"), QStringLiteral("PathLossV1V2"),   QStringLiteral("PathLossV5"),
    QStringLiteral("RxLowPower"),     QStringLiteral("PaPhaseSinCos"),  QStringLiteral("Ubin"),
    QStringLiteral("AfcV3")};

const QStringList kWcdmaDefaultFeatures = {
    QStringLiteral("HsdpaNsft"), QStringLiteral("HsupaNsft"),   QStringLiteral("Crystal"),
    QStringLiteral("RxDiversity"), QStringLiteral("PaDrift"),   QStringLiteral("PrachTempComp"),
    QStringLiteral("Extension"), QStringLiteral("AFC"),         QStringLiteral("ListMode"),
    QStringLiteral("RxPathLossL1")};

constexpr std::size_t kTadcVersionOffset = 16;
constexpr std::size_t kUbinOffset = 44;
constexpr std::size_t kAfcV3Offset = 96;

const QVector<int> kDefaultWcdmaBands = Ints({1, 2, 5, 8});

}  // namespace

bool CSimWcdmaCapability::Build(const CSimProfile& profile, QUIL_WcdmaCapability* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("WCDMA"));
    const QSet<QString> f = reader.Names("Features", kWcdmaDefaultFeatures, kWcdmaFeatures);
    const auto on = [&f](const char* name) { return f.contains(QLatin1String(name)); };
    static const struct {
        const char* name;
        unsigned bit;
    } flags[] = {{"TpcBit0", 0}, {"TpcBit1", 1},  {"TpcBit2", 2},        {"HsdpaNsft", 3},  {"HsupaNsft", 4},
                 {"Crystal", 5}, {"RxDiversity", 6}, {"RxLowPower", 7}, {"PaPhaseSinCos", 8}, {"PaDrift", 9}, {"PrachTempComp", 16}, {"Extension", 17}};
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

bool CSimWcdmaCapability::BuildEx(const CSimProfile& profile, QUIL_WcdmaCapabilityEx* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("WCDMA"));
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
    record->dpdBandMask = reader.Mask("DpdBands", reader.Numbers("Bands", kDefaultWcdmaBands, 1, 32), 1, 32, 1);
    // The TADC command version (word 16), the UBIN mode set-up (byte 44) and the third AFC
    // generation (byte 96) sit in bytes the record names no field for.
    const std::uint32_t tadcVersion = ValidWord(reader.OptionalUInt("TadcVersion", 2, 0x3FFFFFFF));
    std::memcpy(reinterpret_cast<unsigned char*>(record) + kTadcVersionOffset, &tadcVersion, sizeof tadcVersion);
    reinterpret_cast<unsigned char*>(record)[kUbinOffset] = on("Ubin") ? 1 : 0;
    reinterpret_cast<unsigned char*>(record)[kAfcV3Offset] = on("AfcV3") ? 1 : 0;
    reader.ApplyBytes("ExtBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimWcdmaCapability::RfId(const CSimProfile& profile, std::uint32_t* rfId, QString* problem)
{
    CSimCapabilityReader reader(profile, QStringLiteral("WCDMA"));
    *rfId = static_cast<std::uint32_t>(reader.UInt("RfId", 0x1B, 0xFFFFFFFFu));
    return reader.Report(problem);
}
