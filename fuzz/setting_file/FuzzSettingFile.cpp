// Loads arbitrary bytes as a console setting file: the INI reader, the section reads, every
// setting-file check and the report of the names no reader takes (with their lines), or for a
// file that does not parse, the report of why (a NUL byte and its line, UTF-16 text). The text
// is read where it lies: no disk per run.
#include <cstdint>
#include <cstdio>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QString>

#include "cli/CSettingFileReport.h"
#include "cli/SConsoleArgs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool quiet = (std::freopen("/dev/null", "w", stdout) != nullptr);
    static const QString path = QDir::tempPath() + QStringLiteral("/fuzz-setting-file/setting.ini");
    (void)quiet;
    SConsoleArgs args;
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (args.ParseText(reinterpret_cast<const char*>(data), size, path)) {
        args.Check();
        CSettingFileReport::UnknownNamesOfText(path, text, args);
    } else {
        // A file that does not parse: the report of why, from its text.
        CSettingFileReport::LoadProblemOfText(path, text);
    }
    return 0;
}
