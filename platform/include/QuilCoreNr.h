#pragma once
// Device command library API of the NR tests and NR route model queries: the NR band table
// (band numbers with their 4x4 flags), the NR route detail table (the layout of the LTE paired TX
// route record, QuilCoreLteV7.h) and the NR test stop. The multi-RAT V7 commands (continuous RX,
// single tone, RSSI, the V7 stop and power detector) take the RAT 1 for NR (QuilCoreLteTest.h,
// QuilCoreLteV7.h). Conventions as in QuilCoreLteTest.h; frequencies in kHz.
#include <cstddef>
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

enum QuilNrOrdinal : int {
    QUIL_ORDINAL_NR_TEST_STOP = 15003,
    QUIL_ORDINAL_NR_ROUTE_DETAIL_TABLE = 15005,
    QUIL_ORDINAL_NR_BAND_TABLE = 15006,
};

enum : int {
    QUIL_NR_BANDS = 25,
    QUIL_NR_ROUTE_DETAIL_BYTES = 20402,
};

#pragma pack(push, 1)

// The NR band table (102 bytes).
struct QUIL_NrBandTable {
    std::uint8_t count;                 // 0: at most QUIL_NR_BANDS
    std::uint8_t reserved1;             // 1
    std::uint16_t band[QUIL_NR_BANDS];  // 2
    std::uint8_t tx4x4[QUIL_NR_BANDS];  // 52: 1 = 4x4
    std::uint8_t rx4x4[QUIL_NR_BANDS];  // 77
};
static_assert(sizeof(QUIL_NrBandTable) == 102, "QUIL_NrBandTable layout");
static_assert(offsetof(QUIL_NrBandTable, tx4x4) == 52, "layout");
static_assert(offsetof(QUIL_NrBandTable, rx4x4) == 77, "layout");

#pragma pack(pop)

// 15006: the NR bands of the target.
QUIL_API_EXPORT int QuilCore_NR_GetBandTable(QuilContext ctx, int timeoutMs, QUIL_NrBandTable* table);
// 15005: record holds QUIL_NR_ROUTE_DETAIL_BYTES: the entry count (uint16), then the entries of
// SLtePairedTxRouteV7 (every type-1 RX route with the TX routes that can run with it).
QUIL_API_EXPORT int QuilCore_NR_GetRouteDetailTable(QuilContext ctx, int timeoutMs, std::uint8_t* record);
// 15003: stops the running NR test.
QUIL_API_EXPORT int QuilCore_NR_TestStop(QuilContext ctx, int timeoutMs);

}  // extern "C"
