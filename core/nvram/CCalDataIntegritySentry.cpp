#include "nvram/CCalDataIntegritySentry.h"

#include "connection/CConnectionCtrl.h"
#include "QuilCoreNvram.h"

namespace {

bool Supported(QuilContext context, const char* name)
{
    return QuilCore_IsFunctionSupported(context, name, CCalDataIntegritySentry::kTimeoutMs) == 0;
}

}  // namespace

CCalDataIntegritySentry::CCalDataIntegritySentry()
{
    // The results are deliberately not examined: a target that cannot record still takes the
    // writes, and the guard must never turn a good write into a failure.
    const QuilContext context = CConnectionCtrl::GetConnectionContext();
    if (Supported(context, "QUIL_MISC_CalDataIntegrity_StartRec_Ex_r"))
        QUIL_MISC_CalDataIntegrity_StartRec_Ex_r(context, kTimeoutMs);
    else if (Supported(context, "QUIL_MISC_CalDataIntegrity_StartRec_r"))
        QUIL_MISC_CalDataIntegrity_StartRec_r(context, kTimeoutMs);
}

CCalDataIntegritySentry::~CCalDataIntegritySentry()
{
    const QuilContext context = CConnectionCtrl::GetConnectionContext();
    std::uint32_t stopStatus = 0;
    if (Supported(context, "QUIL_MISC_CalDataIntegrity_StopRec_Ex_r"))
        QUIL_MISC_CalDataIntegrity_StopRec_Ex_r(context, kTimeoutMs, &stopStatus);
    else if (Supported(context, "QUIL_MISC_CalDataIntegrity_StopRec_r"))
        QUIL_MISC_CalDataIntegrity_StopRec_r(context, kTimeoutMs, &stopStatus);
}
