// Arbitrary bytes as the proxy's PEM public key, a downloaded program's ".sig" file and the
// program's bytes (the three parts split at the first two "\n--\n"): the key is read, the
// signature decoded and checked.
#include "ruxproxy/RuxSignature.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string separator = "\n--\n";
    const std::size_t first = input.find(separator);
    const std::size_t second = first == std::string::npos ? std::string::npos : input.find(separator, first + 4);
    const std::string key = input.substr(0, first);
    const std::string signature =
        first == std::string::npos ? std::string() : input.substr(first + 4, second == std::string::npos ? std::string::npos : second - first - 4);
    const std::string bytes = second == std::string::npos ? std::string() : input.substr(second + 4);
    std::string reason;
    VerifySignature(key, signature, bytes, reason);
    return 0;
}
