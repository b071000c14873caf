#pragma once
// The one logging facility of the device module: a line goes to a callback when one is set,
// otherwise to the outputs of the mask (bit 0 stderr in place of the debugger, bit 1 the
// rotating "syslog.txt" of the current folder, bit 2 the console). Logging keeps errno.
#include <cstdint>
#include <string>

namespace tremo {

class ModuleLog {
public:
    using Callback = void (*)(const char* text, int level, int, int);

    static void Log(int headerFlag, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void LogAt(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // "[COM CHANNEL] ExtraCode:.. LastErrorCode:.. Msg:.." with the text of errno or of errorCode.
    static void LogSystemError(unsigned extraCode, unsigned errorCode, bool useLastError);

    // Module-wide settings. The mask starts from TREMO_LOG_MASK (0 when unset).
    static void SetOutputMask(unsigned mask);
    static unsigned OutputMask();
    static void SetCallback(Callback callback);
    static void SetRotationSize(std::uint64_t bytes);
    // The current and the rotated file; a change closes the open file.
    static void SetFileNames(const std::string& current, const std::string& previous);
    static void CloseFile();
};

}  // namespace tremo
