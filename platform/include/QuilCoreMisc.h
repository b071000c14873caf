#pragma once
// Device command library: the target's built-in unit tests.
#include <cstdint>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

// Receives every text line a unit test reports while it runs. Called on the caller's thread
// before QuilCore_RunUnitTest returns; msg is valid only during the call.
typedef void (*QuilUnitTestMessageCallback)(const char* msg, void* user);

// Runs the unit tests whose numbers are in testIds[0 .. count-1], in that order, and reports
// their texts through callback (which may be null). 0 when every test ran and passed;
// QUIL_CORE_ERROR when at least one failed or is not a test of the target (every listed test
// still runs); QUIL_CORE_INVALID_ARGUMENT for no numbers, a null array or a negative time-out.
QUIL_API_EXPORT int QuilCore_RunUnitTest(QuilContext ctx, int timeoutMs, const std::uint32_t* testIds,
                                         std::uint32_t count, QuilUnitTestMessageCallback callback, void* user);

}  // extern "C"
