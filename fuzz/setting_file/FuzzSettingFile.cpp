// Loads arbitrary bytes as a console setting file: the INI reader, the section reads and every
// setting-file check.
#include <cstdint>
#include <cstdio>
#include <string>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "cli/SConsoleArgs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    static bool quiet = (std::freopen("/dev/null", "w", stdout) != nullptr);
    (void)quiet;
    const QString path = dir.path() + "/setting.ini";
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        if (size > 0)
            f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    SConsoleArgs args;
    if (args.Parse(path))
        args.Check();
    return 0;
}
