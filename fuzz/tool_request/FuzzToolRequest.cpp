// Arbitrary bytes as the request file of an RF console tool ("test PAGE FILE", "op NAME FILE"):
// the request reading and its value check (the file's kind and size, the JSON, the model's
// parts, every member value against its page model's kinds, entries and limits), as the tools
// read a request before the target is connected. The file lies in a folder in memory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include "framework/tool/CoreToolSupport.h"
#include "fuzz/FuzzMemoryFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir{FuzzMemoryFolderTemplate("fuzz_tool_request")};
    static const QString path = dir.filePath(QStringLiteral("request.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    std::string request;
    // A refusal names the file and the reason on stderr, one line an input.
    if (core_tool::ReadRequest("fuzz_tool_request", path, &request) && request.size() != size)
        std::abort();  // a request taken is the file as it was written
    return 0;
}
