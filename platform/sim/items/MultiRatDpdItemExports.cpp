// The device command library's DPD PA, DPD and CIM3 commands of the older multi-RAT interface
// (QuilCoreMultiRatDpdEt.h) as the simulated target answers them, each running its body of
// CSimMultiRatDpdItems in the RAT call frame (live context, time-out, [Functions], a modem with
// LTE).
#include <QString>

#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimMultiRatDpdItems.h"
#include "QuilCoreMultiRatDpdEt.h"

namespace {

template <typename Record>
int ReadPart(const char* function, QuilContext ctx, int timeoutMs, CSimMultiRatDpdItems::EKind kind,
             const QUIL_MmrfBandPartHeader* request, Record* record)
{
    return RunRatCall(function, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimMultiRatDpdItems::Read(s, kind, request, record, d, p);
    });
}

template <typename Record>
int WritePart(const char* function, QuilContext ctx, int timeoutMs, CSimMultiRatDpdItems::EKind kind,
              const Record* record)
{
    return RunRatCall(function, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimMultiRatDpdItems::Write(s, kind, record, d, p);
    });
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_MMRF_GetDpdPa,
                (QuilContext ctx, int timeoutMs, const QUIL_MmrfBandPartHeader* request, QUIL_MmrfDpdPaRecord* record))
{
    return ReadPart(__func__, ctx, timeoutMs, CSimMultiRatDpdItems::kDpdPa, request, record);
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetDpdPa, (QuilContext ctx, int timeoutMs, const QUIL_MmrfDpdPaRecord* record))
{
    return WritePart(__func__, ctx, timeoutMs, CSimMultiRatDpdItems::kDpdPa, record);
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetDpd,
                (QuilContext ctx, int timeoutMs, const QUIL_MmrfBandPartHeader* request, QUIL_MmrfDpdRecord* record))
{
    return ReadPart(__func__, ctx, timeoutMs, CSimMultiRatDpdItems::kDpd, request, record);
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetDpd, (QuilContext ctx, int timeoutMs, const QUIL_MmrfDpdRecord* record))
{
    return WritePart(__func__, ctx, timeoutMs, CSimMultiRatDpdItems::kDpd, record);
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetCim3,
                (QuilContext ctx, int timeoutMs, const QUIL_MmrfBandPartHeader* request, QUIL_MmrfCim3Record* record))
{
    return ReadPart(__func__, ctx, timeoutMs, CSimMultiRatDpdItems::kCim3, request, record);
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetCim3, (QuilContext ctx, int timeoutMs, const QUIL_MmrfCim3Record* record))
{
    return WritePart(__func__, ctx, timeoutMs, CSimMultiRatDpdItems::kCim3, record);
}
