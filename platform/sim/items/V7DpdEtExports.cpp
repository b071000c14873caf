// The device command library's V7 DPD and ET commands (QuilCoreV7DpdEt.h) as the simulated
// target answers them, each running its body of CSimV7DpdEt in the RAT call frame (live context,
// time-out, [Functions]); the RAT the request names is checked by the body.
#include <QString>

#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimV7DpdEt.h"
#include "QuilCoreV7DpdEt.h"

QUILSIM_COMMAND(int, QuilCore_MMRf_GetDpdBwInfo_V7,
                (QuilContext ctx, int timeoutMs, std::int16_t ratCode, QUIL_V7DpdBwCapability* capability))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimV7DpdEt::GetDpdBwInfo(s, ratCode, capability, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRf_GetEtBwInfo_V7,
                (QuilContext ctx, int timeoutMs, std::int16_t ratCode, QUIL_V7EtBwCapability* capability))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimV7DpdEt::GetEtBwInfo(s, ratCode, capability, d, p);
    });
}

QUILSIM_COMMAND(int, QUIL_MMRf_GetDpdPaAndDpdFacCalAll_V7_r,
                (QuilContext ctx, int timeoutMs, const QUIL_V7DpdReadRequest* request, QUIL_V7DpdReadResponse* response))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimV7DpdEt::GetDpd(s, request, response, d, p);
    });
}

QUILSIM_COMMAND(int, QUIL_MMRf_SetDpdPaAndDpdFacCalAll_V7_r,
                (QuilContext ctx, int timeoutMs, const QUIL_V7DpdWriteHeader* header, const QUIL_V7DpdWriteData* data,
                 QUIL_V7DpdWriteStatus* status))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimV7DpdEt::SetDpd(s, header, data, status, d, p);
    });
}

QUILSIM_COMMAND(int, QUIL_MMRf_GetEtCalibrationResult_V7_r,
                (QuilContext ctx, int timeoutMs, const QUIL_V7EtReadRequest* request, QUIL_V7EtReadResponse* response,
                 QUIL_V7EtReadBlocks* blocks))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimV7DpdEt::GetEt(s, request, response, blocks, d, p);
    });
}

QUILSIM_COMMAND(int, QUIL_MMRf_SetEtCalibrationResult_V7_r,
                (QuilContext ctx, int timeoutMs, const QUIL_V7EtWriteHeader* header, const QUIL_V7EtWriteData* data,
                 QUIL_V7EtWriteStatus* status))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimV7DpdEt::SetEt(s, header, data, status, d, p);
    });
}
