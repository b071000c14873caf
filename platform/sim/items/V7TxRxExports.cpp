// The V7 TX/RX calibration commands (QuilCoreV7TxRx.h) as the simulated target answers them, each
// running its body of CSimV7TxRx in the RAT call frame; the RAT (LTE or NR) is the one the
// request names, checked by the body.
#include <QString>

#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimV7TxRx.h"
#include "QuilCoreV7TxRx.h"

QUILSIM_COMMAND(int, QUIL_MMRf_GetTxRxBlkInfoV7_r,
                (QuilContext ctx, int timeoutMs, std::int32_t ratType, QUIL_V7BlockInfoConfirm* confirm))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimV7TxRx::GetBlockInfo(s, ratType, confirm, d, p);
    });
}

QUILSIM_COMMAND(int, QUIL_MMRf_GetTxRxCalDataV7_r,
                (QuilContext ctx, int timeoutMs, const QUIL_V7TxRxReadRequest* request, QUIL_V7TxRxReadConfirm* confirm))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimV7TxRx::Read(s, request, confirm, d, p);
    });
}

QUILSIM_COMMAND(int, QUIL_MMRf_SetTxRxCalDataV7_r,
                (QuilContext ctx, int timeoutMs, const QUIL_V7TxRxWriteRequest* request,
                 QUIL_V7TxRxWriteConfirm* confirm))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimV7TxRx::Write(s, request, confirm, d, p);
    });
}
