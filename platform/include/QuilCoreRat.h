#pragma once
// Device commands that the calibration-data cores send themselves, beyond the capability
// queries of QuilCoreCapability.h and the connection manager's modem queries of QuilApp.h.
//
// Every call takes the connection context first and a time-out in milliseconds and returns 0
// for success; other results are those of QuilCore.h.
#include <cstdint>

#include "QuilApp.h"
#include "QuilCore.h"
#include "QuilPlatformExport.h"

extern "C" {

// Modes of the TD-SCDMA UBIN switch: the target takes its self-calibration data in UBIN mode
// when its TD-SCDMA capability asks for it.
enum : std::uint16_t {
    QUIL_TDS_UBIN_MODE_LEAVE = 0,
    QUIL_TDS_UBIN_MODE_ENTER = 1,
};
typedef std::uint16_t QUIL_TdsUbinMode;
static_assert(sizeof(QUIL_TdsUbinMode) == 2, "the UBIN mode travels as a 16-bit value");

// Switches the TD-SCDMA UBIN mode of the active modem. mode points at QUIL_TDS_UBIN_MODE_ENTER
// or QUIL_TDS_UBIN_MODE_LEAVE; another value or a null pointer is refused with 2.
QUIL_API_EXPORT int JQD_UBIN_MODE_SETUP_r(QuilContext ctx, int timeoutMs, const QUIL_TdsUbinMode* mode);

}  // extern "C"
