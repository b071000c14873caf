#pragma once
// Device command library API, as the suite uses it. Every call that reaches the target takes
// the connection context first and a time-out in milliseconds; 0 is success, other results
// are passed on unchanged by callers.
#include <cstdint>
#include <cwchar>

#include "QuilApp.h"
#include "QuilPlatformExport.h"

extern "C" {

enum QuilCoreResult : int {
    QUIL_CORE_OK = 0,
    QUIL_CORE_ERROR = 1,
    QUIL_CORE_INVALID_ARGUMENT = 2,
    QUIL_CORE_NOT_CONNECTED = 3,
    QUIL_CORE_NOT_SUPPORTED = 4,
    QUIL_CORE_TIMEOUT = 5,
    QUIL_CORE_CANCELLED = 6,
    QUIL_CORE_BUFFER_TOO_SMALL = 8,
    QUIL_CORE_FILE_ERROR = 9,
    QUIL_CORE_NOT_FOUND = 10,
    QUIL_CORE_DB_NOT_LOADED = 11,
    QUIL_CORE_DB_MISMATCH = 39,  // database loaded, but it does not match the target's software
};

// Support probe: 0 when the target supports the named device function.
QUIL_API_EXPORT int QuilCore_IsFunctionSupported(QuilContext ctx, const char* functionName, int timeoutMs);

// Text of a result code (never null; static storage).
QUIL_API_EXPORT const char* QuilCore_GetErrorText(int result);

// Modem database. Loads the database file for modem mdIndex, image mdTypeIndex; *status is set
// to a non-zero database id when the file was taken (also for QUIL_CORE_DB_MISMATCH).
QUIL_API_EXPORT int QuilCore_LoadModemDatabase(QuilContext ctx, const char* path, int mdIndex, int mdTypeIndex,
                                               int* status);
// Re-reads the loaded database's message tables after a load.
QUIL_API_EXPORT int QuilCore_RefreshDatabaseTables(QuilContext ctx);
// Version text of the loaded NVRAM database.
QUIL_API_EXPORT int QuilCore_GetDatabaseVersion(QuilContext ctx, char* buffer, int bufferLen);
// Software version of the target (general query) and of an active C2K modem.
QUIL_API_EXPORT int QuilCore_GetTargetVersion(QuilContext ctx, int timeoutMs, char* buffer, int bufferLen);
QUIL_API_EXPORT int QuilCore_C2K_GetTargetVersion(QuilContext ctx, int timeoutMs, char* buffer, int bufferLen);

// The library's own debug logs.
QUIL_API_EXPORT void QuilCore_DebugOff(void);
QUIL_API_EXPORT void QuilCore_DebugOnWithFile(const wchar_t* filePath);
QUIL_API_EXPORT void QuilCore_DebugOnCumulative(const wchar_t* filePath);
QUIL_API_EXPORT void QuilCore_C2K_SetDebugFile(const wchar_t* filePath);

// Modem logging on targets whose modem logger the connection manager cannot control.
QUIL_API_EXPORT int QuilCore_GetMdLoggingMode(QuilContext ctx, int timeoutMs, std::uint8_t* mode);
QUIL_API_EXPORT int QuilCore_SetMdLoggingMode(QuilContext ctx, int timeoutMs, int mode);
QUIL_API_EXPORT int QuilCore_SetModemLogFilter(QuilContext ctx, int timeoutMs, const char* filterPath);
QUIL_API_EXPORT int QuilCore_GetMemoryDumpProgress(QuilContext ctx, int timeoutMs, std::uint32_t* done,
                                                   std::uint32_t* total);

}  // extern "C"
