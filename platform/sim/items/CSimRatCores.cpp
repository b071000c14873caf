#include "sim/items/CSimRatCores.h"

#include "sim/capability/CSimTdscdmaCapability.h"
#include "sim/base/CSimTarget.h"
#include "QuilCore.h"
#include "QuilCoreRat.h"

namespace {

QString ModeKey(int md)
{
    return QStringLiteral("UbinMode%1").arg(md);
}

QString EntriesKey(int md)
{
    return QStringLiteral("UbinEntries%1").arg(md);
}

}  // namespace

const QString& CSimRatCores::StateSection()
{
    static const QString section = QStringLiteral("TDSCDMA");
    return section;
}

int CSimRatCores::SwitchUbinMode(CSimTarget& target, int md, int mode, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";mode=%1").arg(mode);
    if (mode != QUIL_TDS_UBIN_MODE_LEAVE && mode != QUIL_TDS_UBIN_MODE_ENTER)
        return QUIL_CORE_INVALID_ARGUMENT;

    // Only a target whose TD-SCDMA record asks for UBIN mode has one to switch.
    QUIL_TdsRfCapability record;
    if (!CSimTdscdmaCapability::BuildRf(target.Profile(), &record, problem))
        return QUIL_CORE_ERROR;
    if ((record.ubinMode & 1u) == 0) {
        *detail += QStringLiteral(";ubin=absent");
        return QUIL_CORE_NOT_SUPPORTED;
    }

    CSimState& state = target.State();
    bool wasIn = false;
    bool ok = true;
    const bool saved = state.Update([&] {
        wasIn = state.IntValue(StateSection(), ModeKey(md), 0) != 0;
        ok = state.SetIntValue(StateSection(), ModeKey(md), mode);
        if (ok && mode == QUIL_TDS_UBIN_MODE_ENTER && !wasIn)
            ok = state.AddToIntValue(StateSection(), EntriesKey(md), 1);
    });
    *detail += QStringLiteral(";was=%1").arg(wasIn ? 1 : 0);
    return ok && saved ? QUIL_CORE_OK : QUIL_CORE_FILE_ERROR;
}

bool CSimRatCores::IsInUbinMode(CSimTarget& target, int md)
{
    return target.State().IntValue(StateSection(), ModeKey(md), 0) != 0;
}

int CSimRatCores::UbinEntries(CSimTarget& target, int md)
{
    return target.State().IntValue(StateSection(), EntriesKey(md), 0);
}
