#include "wlan/ctp/CtpTrace.h"

#include "wlan/platform/CZvbTrace.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

void CtpTrace(const char* format, ...)
{
    char text[256];
    std::va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n <= 0)
        return;
    CZvbTrace::WriteText(std::string(text, std::min<std::size_t>(std::size_t(n), sizeof text - 1)));
}

void CtpDebug(const char* text)
{
    CZvbTrace::WriteText(text);
}
