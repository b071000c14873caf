// The device commands the calibration-data cores send themselves, as the simulated target
// answers them: each checks the connection and its arguments like a device, answers 4 (not
// supported) when the profile's function list leaves the call out or the active modem lacks
// the RAT, and keeps what it was given in the target's state (CSimRatCores).
#include "sim/base/CSimCommands.h"
#include "sim/items/CSimRatCores.h"
#include "QuilCoreRat.h"
#include "sim/capability/SimRatCallFrame.h"

QUILSIM_COMMAND(int, JQD_UBIN_MODE_SETUP_r, (QuilContext ctx, int timeoutMs, const QUIL_TdsUbinMode* mode))
{
    return RunRatCall(__func__, ctx, timeoutMs, "TDSCDMA",
                      [&](SSimCallScope& s, QString* detail, QString* problem) {
        if (mode == nullptr) {
            *detail += QStringLiteral(";mode=null");
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimRatCores::SwitchUbinMode(s.target, s.modemIndex, *mode, detail, problem);
    });
}
