#pragma once
// Device command library: the target's calibration-data integrity records as a whole. Front ends
// clear them before they write a complete set of calibration data, so the target tracks only
// what the new set writes. Probe the name with QuilCore_IsFunctionSupported first.
#include "QuilCore.h"
#include "QuilCoreNvram.h"
#include "QuilPlatformExport.h"

extern "C" {

// Deletes every calibration-data integrity record of the active modem; 0 on success.
QUIL_API_EXPORT QUIL_RESULT QUIL_MISC_CalDataIntegrity_DelAll_r(QuilContext ctx, int timeoutMs);

}  // extern "C"
