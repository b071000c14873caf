#pragma once
#include <QString>

enum class EConsoleLevel : int {
    Debug = 0,
    Info = 1,
    Warning = 2,
    Critical = 3,
    Progress = 4,
    Error = 5,
};

// The console's line writer to standard output. A progress line begins with "\r" and ends
// without a newline, so the next progress line overwrites it.
class CConsoleLine {
public:
    CConsoleLine& operator<<(EConsoleLevel level);
    CConsoleLine& operator<<(const QString& text);
    CConsoleLine& operator<<(const char* text);
    void EndLine();

    // One whole line at a level (Info is plain).
    static void Print(EConsoleLevel level, const QString& text);
    static void Print(const QString& text) { Print(EConsoleLevel::Info, text); }

private:
    bool m_noNewline = false;
};
