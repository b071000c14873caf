#include "sim/capability/SimRatCallFrame.h"

int RunRatCallRecorded(CSimCall& call, const char* function, QuilContext ctx, int timeoutMs, const char* rat,
                       TSimRatBody body)
{
    CSimTarget& target = CSimTarget::Instance();
    auto lock = target.Lock();
    if (!target.IsLive(ctx))
        return call.Finish(QUIL_CORE_NOT_CONNECTED);
    const int md = target.ActiveModem();
    const CSimProfile& profile = target.Profile();
    const SSimModem& modem = profile.Modem(md);
    QString detail = QStringLiteral("md=%1").arg(md);
    if (timeoutMs < 0)
        return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";timeout=%1").arg(timeoutMs));
    if (!profile.IsFunctionSupported(QString::fromLatin1(function)))
        return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail + QStringLiteral(";function=unsupported"));
    if (rat != nullptr && !CSimCapability::HasRat(modem, rat))
        return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail + QStringLiteral(";rat=") + QLatin1String(rat) +
                                                        QStringLiteral(":absent"));
    SSimCallScope scope{target, profile, modem, md};
    QString problem;
    const int result = body(scope, &detail, &problem);
    if (!problem.isEmpty()) {
        target.ReportProfileProblemOnce(function, problem);
        return call.Finish(QUIL_CORE_ERROR, detail + QStringLiteral(";profile=") + problem);
    }
    return call.Finish(result, detail);
}

int RunRatCall(const char* function, QuilContext ctx, int timeoutMs, const char* rat, TSimRatBody body)
{
    CSimCall call(function, timeoutMs);
    if (call.Intercepted())
        return call.Result();
    return RunRatCallRecorded(call, function, ctx, timeoutMs, rat, body);
}
