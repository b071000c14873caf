#include "sim/capability/CSimMmrfCapability.h"

#include <cstring>

#include <QSet>

#include "sim/capability/CSimCapability.h"
#include "sim/capability/CSimCapabilityReader.h"
#include "sim/capability/SimCapabilityWords.h"
#include "sim/capability/SimMmrfRats.h"

using simcapability::RatMaskWord;
using simcapability::ValidWord;

bool CSimMmrfCapability::Build(const CSimProfile& profile, const SSimModem& modem, QUIL_MmrfCapability* record,
                               QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("MMRF"));
    static const QStringList known = {QStringLiteral("AfcDcxoLpm"), QStringLiteral("Offset108"),
                                      QStringLiteral("Offset124"),  QStringLiteral("Offset128"),
                                      QStringLiteral("Tas"),        QStringLiteral("Offset152")};
    const QSet<QString> f = reader.Names("Features", {QStringLiteral("Offset124"), QStringLiteral("Tas")}, known);
    const auto on = [&f](const char* name) { return f.contains(QLatin1String(name)) ? 1u : 0u; };
    const std::uint32_t rats = CSimCapability::RatMask(modem);
    // A mask word given as "none" stays invalid; an empty list is a valid word without RATs.
    const auto maskWord = [&reader](const char* key, bool validByDefault, std::uint32_t def) -> std::uint32_t {
        if (!reader.Has(key))
            return validByDefault ? RatMaskWord(def) : 0u;
        const QStringList names = reader.List(key, {});
        return names.isEmpty() ? 0u : RatMaskWord(reader.Rats(key, def));
    };
    record->selfCalRats = maskWord("SelfCalRats", false, 0);
    record->selfCalV2Rats = maskWord("SelfCalV2Rats", true, rats);
    record->ratMask28 = maskWord("Word28Rats", false, 0);
    record->ratMask32 = maskWord("Word32Rats", false, 0);
    record->ratMask36 = maskWord("Word36Rats", false, 0);
    record->ratMask40 = maskWord("Word40Rats", false, 0);
    record->ratMask96 = maskWord("Word96Rats", false, 0);
    record->worldModeRats = maskWord("WorldModeRats", true, rats);
    record->tadc = ValidWord(reader.OptionalUInt("Tadc", 2, 0x3FFFFFFF));
    record->afc = ValidWord(reader.OptionalUInt("AfcVersion", 2, 0x3FFFFFFF));
    record->gpsCoClock = ValidWord(reader.OptionalUInt("GpsCoClockVersion", 3, 0x3FFFFFFF));
    record->afcDcxoLpm = on("AfcDcxoLpm");
    record->offset108 = on("Offset108");
    record->offset124 = on("Offset124");
    record->offset128 = on("Offset128");
    // TAS: the V7 word at 148, or with TasV7 = false the older interface's RAT mask at 40 (unless
    // Word40Rats names it) and its state word at 132; both carry the state count in bits 17 to 24.
    std::uint32_t tasRats = rats;
    if (reader.Has("TasRats")) {
        tasRats = 0;
        for (const QString& name : reader.List("TasRats", {})) {
            const unsigned bits = simmmrf::RatListBits(name);
            if (bits == 0)
                reader.Fail("TasRats", QStringLiteral("names an unknown RAT '%1' (GSM, TDSCDMA, C2K, WCDMA, LTE_TDD, "
                                                      "LTE_FDD, LTE, NR)")
                                           .arg(name));
            tasRats |= bits;
        }
    }
    const std::uint32_t tasStates = static_cast<std::uint32_t>(reader.UInt("TasStates", 2, 255));
    const bool tasV7 = reader.Bool("TasV7", true);
    if (on("Tas") != 0) {
        if (tasV7) {
            record->tas = 1u | ((tasRats & 0x7Fu) << 2) | (tasStates << 17);
        } else {
            if (!reader.Has("Word40Rats"))
                record->ratMask40 = RatMaskWord(tasRats & 0x7Fu);
            record->utas = 1u | (tasStates << 17);
        }
    }
    record->mipiPorts = ValidWord(reader.OptionalUInt("MipiPorts", -1, 255));
    const qint64 cmr = reader.OptionalUInt("Cmr", -1, 2);
    if (cmr == 0)
        reader.Fail("Cmr", QStringLiteral("is 1 or 2 (or none)"));
    record->cmr = ValidWord(cmr);
    record->offset152 = on("Offset152");
    record->afcDacMax = ValidWord(reader.OptionalUInt("AfcDacMax", -1, 0xFFFF));
    const qint64 initAfcDac = reader.OptionalUInt("InitAfcDac", -1, 0xFFFF);
    record->initAfcDac = initAfcDac < 0 ? 0u : static_cast<std::uint32_t>(initAfcDac) << 6;
    record->initAfcDacValid = initAfcDac < 0 ? 0u : 1u;
    reader.ApplyBytes("Bytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}
