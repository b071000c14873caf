#pragma once
// Device command library API of the DPD calibration data of the later interface versions: the
// LTE DPD commands of versions 3 and 5 (their records are in QuilCorePaItems.h, next to version
// 2).
//
// Every command takes the connection context first and the time-out second. 0 is success, other
// results are those of QuilCore.h.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilCorePaItems.h"
#include "QuilPlatformExport.h"

extern "C" {

// V3 and V5 read responses are declared with the records; their sizes are pinned here.
static_assert(sizeof(QUIL_LteDpdReadResponseV3) == 8 + QUIL_LTE_DPD_V3_BATCH * 5318, "QUIL_LteDpdReadResponseV3 layout");
static_assert(sizeof(QUIL_LteDpdReadResponseV5) == 55668, "QUIL_LteDpdReadResponseV5 layout");

// LTE DPD of interface versions 3 and 5: up to 11 (route, variant) pairs per read, 11 records per
// write; version 5 names the route type (0 plain, 2 CCA) as the variant.
QUIL_API_EXPORT int QuilCore_LTE_GetDpdV3(QuilContext ctx, int timeoutMs, const QUIL_LteDpdReadRequestV3* request,
                                          QUIL_LteDpdReadResponseV3* response);
QUIL_API_EXPORT int QuilCore_LTE_SetDpdV3(QuilContext ctx, int timeoutMs, const QUIL_LteDpdWriteRequestV3* request,
                                          QUIL_LteDpdWriteStatusV3* status);
QUIL_API_EXPORT int QuilCore_LTE_GetDpdV5(QuilContext ctx, int timeoutMs, const QUIL_LteDpdReadRequestV3* request,
                                          QUIL_LteDpdReadResponseV5* response);
QUIL_API_EXPORT int QuilCore_LTE_SetDpdV5(QuilContext ctx, int timeoutMs, const QUIL_LteDpdWriteRequestV5* request,
                                          QUIL_LteDpdWriteStatusV5* status);

}  // extern "C"
