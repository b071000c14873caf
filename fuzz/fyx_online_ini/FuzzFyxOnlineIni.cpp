// Arbitrary bytes as the update client's settings file (fyx_online.ini): the sites, the port,
// the namespace, the certificates' folder and the time-outs, and the endpoints made of them.
#include "fyx_online/CFyxSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CFyxSettings settings = CFyxSettings::FromText(std::string(reinterpret_cast<const char*>(data), size));
    volatile std::size_t sink = 0;
    for (const SFyxSite& site : settings.m_sites)
        sink += settings.Endpoint(site, site.host).size() + settings.Endpoint(site, site.address).size();
    sink += static_cast<std::size_t>(settings.m_timeouts.connectMs + settings.m_timeouts.sendMs +
                                     settings.m_timeouts.receiveMs);
    (void)sink;
    return 0;
}
