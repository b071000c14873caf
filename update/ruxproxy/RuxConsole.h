#pragma once
// The proxy's console: each line it tells goes out at once (whoever watches it sees it as it
// happens), and a line the standard output does not take is remembered with its reason
// (QuilOwnWriter.h), so that the program ends with that reason and 1 rather than 0.
#include <cstdarg>
#include <cstdio>

#include "QuilOwnWriter.h"

inline void RuxPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline void RuxPrint(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    quilfiles::FlushStandardOutput();
}
