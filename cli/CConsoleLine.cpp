#include "cli/CConsoleLine.h"

#include <cstdio>

namespace {
void WriteRaw(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}
}  // namespace

CConsoleLine& CConsoleLine::operator<<(EConsoleLevel level)
{
    switch (level) {
    case EConsoleLevel::Debug: WriteRaw("Debug: "); break;
    case EConsoleLevel::Info: break;
    case EConsoleLevel::Warning: WriteRaw("Warning: "); break;
    case EConsoleLevel::Critical: WriteRaw("Critical: "); break;
    case EConsoleLevel::Progress:
        WriteRaw("\r");
        m_noNewline = true;
        break;
    case EConsoleLevel::Error: WriteRaw("Error: "); break;
    }
    return *this;
}

CConsoleLine& CConsoleLine::operator<<(const QString& text)
{
    WriteRaw(text.toLocal8Bit());
    return *this;
}

CConsoleLine& CConsoleLine::operator<<(const char* text)
{
    if (text)
        WriteRaw(QByteArray(text));
    return *this;
}

void CConsoleLine::EndLine()
{
    if (!m_noNewline)
        WriteRaw("\n");
    std::fflush(stdout);
}

void CConsoleLine::Print(EConsoleLevel level, const QString& text)
{
    CConsoleLine line;
    line << level << text;
    line.EndLine();
}
