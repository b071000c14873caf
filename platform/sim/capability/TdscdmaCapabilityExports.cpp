// The TD-SCDMA capability queries (with the target option that announces TD-SCDMA) as the
// simulated target answers them.
#include "sim/base/CSimCommands.h"
#include "sim/capability/CSimCapability.h"
#include "sim/capability/CSimTdscdmaCapability.h"
#include "sim/capability/SimCapabilityRecords.h"
#include "sim/capability/SimRatCallFrame.h"

QUILSIM_COMMAND(int, QUIL_Util_QueryTargetOptionInfo, (QuilContext ctx, int timeoutMs, std::uint32_t* option))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* detail, QString*) {
        const std::uint32_t value = CSimCapability::HasRat(s.modem, "TDSCDMA") ? QUIL_TARGET_OPTION_TDSCDMA : 0u;
        return ReadUInt32(option, value, detail, "option");
    });
}

QUILSIM_COMMAND(int, JQD_CAL_QueryAPISupported_r, (QuilContext ctx, int timeoutMs, const char* functionName))
{
    return RunRatCall(__func__, ctx, timeoutMs, "TDSCDMA", [&](SSimCallScope& s, QString* detail, QString*) {
        if (functionName == nullptr) {
            *detail += QStringLiteral(";name=null");
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        }
        const QString name = QString::fromUtf8(functionName);
        *detail += QStringLiteral(";name=") + name;
        // The TD-SCDMA layer answers for its own functions from the target's function list.
        const bool supported = name.startsWith(QLatin1String("JQD_")) && s.profile.IsFunctionSupported(name);
        return static_cast<int>(supported ? QUIL_CORE_OK : QUIL_CORE_NOT_SUPPORTED);
    });
}

QUILSIM_COMMAND(int, JQD_CAL_get_capability_r,
                (QuilContext ctx, int timeoutMs, std::uint32_t* optionFlags, std::uint32_t* bandFlags))
{
    return RunRatCall(__func__, ctx, timeoutMs, "TDSCDMA", [&](SSimCallScope& s, QString* detail, QString* problem) {
        if (optionFlags == nullptr || bandFlags == nullptr) {
            *detail += QStringLiteral(";output=null");
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        }
        std::uint32_t option = 0;
        std::uint32_t band = 0;
        if (!CSimTdscdmaCapability::Flags(s.profile, &option, &band, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        *optionFlags = option;
        *bandFlags = band;
        *detail += QStringLiteral(";options=0x%1;bands=0x%2").arg(option, 0, 16).arg(band, 0, 16);
        return static_cast<int>(QUIL_CORE_OK);
    });
}

QUILSIM_COMMAND(int, JQD_GetRfCapability_r,
                (QuilContext ctx, int timeoutMs, QUIL_TdsRfCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "TDSCDMA", [&](SSimCallScope& s, QString* detail, QString* problem) {
        std::uint32_t option = 0;
        std::uint32_t band = 0;
        if (!CSimTdscdmaCapability::Flags(s.profile, &option, &band, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        // Only targets that announce the record (option bit 4) keep it.
        if (!(option & 0x10u)) {
            *detail += QStringLiteral(";rfrecord=0");
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        }
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_TdsRfCapability* r, QString* p) {
            return CSimTdscdmaCapability::BuildRf(s.profile, r, p);
        });
    });
}

QUILSIM_COMMAND(int, JQD_CAL_get_chipid_r,
                (QuilContext ctx, int timeoutMs, std::uint16_t* chipId, std::uint16_t* rfChipId))
{
    return RunRatCall(__func__, ctx, timeoutMs, "TDSCDMA", [&](SSimCallScope& s, QString* detail, QString* problem) {
        if (chipId == nullptr || rfChipId == nullptr) {
            *detail += QStringLiteral(";output=null");
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        }
        std::uint16_t chip = 0;
        std::uint16_t rf = 0;
        if (!CSimTdscdmaCapability::ChipIds(s.profile, &chip, &rf, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        *chipId = chip;
        *rfChipId = rf;
        *detail += QStringLiteral(";chip=0x%1;rfchip=%2").arg(chip, 0, 16).arg(rf);
        return static_cast<int>(QUIL_CORE_OK);
    });
}
