#pragma once
// Every debug line of the library goes through DebugPrint: formatted into 1024 bytes (at most
// 1023 characters, the rest cut off), handed to the process-wide callback or, without one,
// written to standard output. Outside text is an argument, never the format.
#include "fyx_online/FyxOnline.h"

void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SetDebugPrintCallback(FyxDebugPrintCallback callback);
// "0x%08X" of an address, as the trace lines show objects.
unsigned int TraceId(const void* address);
