// The device command library's RF chip names: table look-ups inside the library, recorded in
// the journal but never failed on request.
#include <functional>
#include <string>
#include <vector>

#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/nvram/CSimNvram.h"
#include "QuilCoreNvram.h"

namespace {

const char* ChipName(const char* function, const char* rat, std::uint32_t id, QuilContext ctx, bool needsContext)
{
    CSimTarget& target = CSimTarget::Instance();
    // A call for the moments (CSimFaults) all the same.
    std::vector<std::function<void()>> before;
    std::vector<std::function<void()>> after;
    target.Faults().TakeMoments(function, &before, &after);
    for (const auto& action : before)
        action();
    const char* name = "UNKNOWN";
    {
        auto lock = target.Lock();
        if (!needsContext || target.IsLive(ctx))
            name = CSimNvram::Instance().RfChipName(target.Profile(), rat, id);
    }
    // A table look-up inside the library: recorded, never failed.
    quilsim::JournalEntry entry;
    entry.function = function;
    entry.result = 0;
    entry.detail = "id=" + std::to_string(id) + ";name=" + name;
    target.Journal().Append(entry);
    for (const auto& action : after)
        action();
    return name;
}

}  // namespace

QUILSIM_LOOKUP(const char*, QuilCore_GetGsmRfChipName, (std::uint32_t rfId))
{
    return ChipName(__func__, "GSM", rfId, nullptr, false);
}

QUILSIM_LOOKUP(const char*, QuilCore_GetWcdmaRfChipName, (std::uint32_t rfId))
{
    return ChipName(__func__, "WCDMA", rfId, nullptr, false);
}

QUILSIM_LOOKUP(const char*, QuilCore_GetLteRfChipName, (std::uint32_t rfId))
{
    return ChipName(__func__, "LTE", rfId, nullptr, false);
}

QUILSIM_LOOKUP(const char*, QuilCore_GetNrRfChipName, (QuilContext ctx, std::uint32_t rfId))
{
    return ChipName(__func__, "NR", rfId, ctx, true);
}
