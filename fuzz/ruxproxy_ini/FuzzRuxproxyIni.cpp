// Arbitrary bytes as the proxy's settings file (ruxproxy.ini): the authentication record's
// values and the public key's path, and the 520-byte record made of them.
#include "ruxproxy/CRuxSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CRuxSettings settings =
        CRuxSettings::FromText(std::string(reinterpret_cast<const char*>(data), size), "/settings/ruxproxy.ini");
    const SRuxAuthInfo info = settings.AuthInfo();
    volatile std::size_t sink = settings.m_publicKeyPath.size() + settings.m_problem.size();
    for (const char c : info.text)
        sink += static_cast<unsigned char>(c);
    (void)sink;
    return 0;
}
