#include "fyx_online/FyxTrace.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace {
std::atomic<FyxDebugPrintCallback> g_debugPrint{nullptr};
}

void SetDebugPrintCallback(FyxDebugPrintCallback callback)
{
    g_debugPrint.store(callback);
}

unsigned int TraceId(const void* address)
{
    return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(address));
}

void DebugPrint(const char* format, ...)
{
    char buffer[1024] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // The operating system's debugger output has no counterpart here: the callback or standard
    // output is where the lines go.
    if (FyxDebugPrintCallback callback = g_debugPrint.load())
        callback(buffer, static_cast<int>(sizeof buffer));
    else
        std::fputs(buffer, stdout);
}
