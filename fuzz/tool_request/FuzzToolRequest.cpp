// Arbitrary bytes as the request file of an RF console tool ("test PAGE FILE", "op NAME FILE"):
// the request reading and its value check (the file's kind and size, the JSON, the model's
// parts, every member value against its page model's kinds, entries and limits), as the tools
// read a request before the target is connected. The file lies in a folder in memory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "framework/check/DataModelLint.h"
#include "framework/tool/CoreToolSupport.h"
#include "fuzz/FuzzMemoryFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // At most 64 KiB, as the other request targets take, and no key repeated (Qt 5.15's JSON
    // reader leaks what a repeated key replaces; the model check refuses such a model anyway).
    constexpr std::size_t kMaxRequestSize = 64 * 1024;
    if (size > kMaxRequestSize ||
        !DuplicateJsonKeys(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size)))
             .isEmpty())
        return 0;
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
    if (!core_tool::ReadRequest("fuzz_tool_request", path, &request))
        return 0;
    // A request taken is the file as it was written, or the file with what it left out filled
    // in as a fresh page shows it; such a request is taken again as it is.
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(request.data(), static_cast<qint64>(request.size()));
    }
    std::string again;
    if (!core_tool::ReadRequest("fuzz_tool_request", path, &again) || again != request)
        std::abort();
    return 0;
}
