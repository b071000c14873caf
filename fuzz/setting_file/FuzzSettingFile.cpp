// Loads arbitrary bytes as a console setting file: the INI reader, the section reads, every
// setting-file check and the report of the names no reader takes (with their lines). The text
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
    if (args.ParseText(reinterpret_cast<const char*>(data), size, path)) {
        args.Check();
        const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
        CSettingFileReport::UnknownNamesOfText(path, text, args);
    }
    return 0;
}
