// The device commands the calibration-data cores send themselves, as the simulated target
// answers them: each checks the connection and its arguments like a device, answers 4 (not
// supported) when the profile's function list leaves the call out or the active modem lacks
// the RAT, and keeps what it was given in the target's state (CSimRatCores).
#include "CSimCall.h"
#include "CSimCapability.h"
#include "CSimRatCores.h"
#include "CSimTarget.h"
#include "QuilCoreRat.h"

extern "C" {

int JQD_UBIN_MODE_SETUP_r(QuilContext ctx, int timeoutMs, const QUIL_TdsUbinMode* mode)
{
    static const char kName[] = "JQD_UBIN_MODE_SETUP_r";
    CSimCall call(kName, timeoutMs);
    if (call.Intercepted())
        return call.Result();
    CSimTarget& target = CSimTarget::Instance();
    auto lock = target.Lock();
    if (!target.IsLive(ctx))
        return call.Finish(QUIL_CORE_NOT_CONNECTED);
    const int md = target.ActiveModem();
    const CSimProfile& profile = target.Profile();
    QString detail = QStringLiteral("md=%1").arg(md);
    if (timeoutMs < 0)
        return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";timeout=%1").arg(timeoutMs));
    if (!profile.IsFunctionSupported(QString::fromLatin1(kName)))
        return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail + QStringLiteral(";function=unsupported"));
    if (!CSimCapability::HasRat(profile.Modem(md), "TDSCDMA"))
        return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail + QStringLiteral(";rat=TDSCDMA:absent"));
    if (mode == nullptr)
        return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";mode=null"));
    QString problem;
    const int result = CSimRatCores::SwitchUbinMode(target, md, *mode, &detail, &problem);
    if (!problem.isEmpty())
        return call.Finish(QUIL_CORE_ERROR, detail + QStringLiteral(";profile=") + problem);
    return call.Finish(result, detail);
}

}  // extern "C"
