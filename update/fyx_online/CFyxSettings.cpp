#include "fyx_online/CFyxSettings.h"

// The packaged header keeps its template bodies behind SI_IMPLEMENTATION; settings are UTF-8 text.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <cstdlib>
#include <dlfcn.h>

namespace {
std::string SettingsPath()
{
    if (const char* named = std::getenv("FYX_ONLINE_INI"); named && *named)
        return named;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&SettingsPath), &info) && info.dli_fname) {
        std::string path = info.dli_fname;
        const auto slash = path.rfind('/');
        return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/fyx_online.ini";
    }
    return "fyx_online.ini";
}

// A time-out setting: 1 ms to ten minutes; anything else (none, zero: wait for ever) keeps the default.
int TimeoutSetting(const CSimpleIniA& ini, const char* key, int fallback)
{
    const long value = ini.GetLongValue("ServerSite", key, fallback);
    return value > 0 && value <= kFyxMaxTimeoutMs ? static_cast<int>(value) : fallback;
}
}

CFyxSettings CFyxSettings::Load()
{
    CFyxSettings settings;
    settings.m_sites[0] = {"localhost", "127.0.0.1", false};
    settings.m_sites[1] = {"localhost", "127.0.0.1", false};
    CSimpleIniA ini;
    if (ini.LoadFile(SettingsPath().c_str()) < 0)
        return settings;
    const char* section = "ServerSite";
    for (int i = 0; i < 2; ++i) {
        const std::string prefix = "Site" + std::to_string(i + 1);
        SFyxSite& site = settings.m_sites[i];
        site.host = ini.GetValue(section, (prefix + "Host").c_str(), site.host.c_str());
        site.address = ini.GetValue(section, (prefix + "Address").c_str(), site.address.c_str());
        site.https = std::string(ini.GetValue(section, (prefix + "Scheme").c_str(), "http")) == "https";
    }
    settings.m_port = static_cast<int>(ini.GetLongValue(section, "Port", 80));
    settings.m_namespace = ini.GetValue(section, "Namespace", settings.m_namespace.c_str());
    settings.m_caPath = ini.GetValue(section, "CaPath", settings.m_caPath.c_str());
    SFyxTimeouts& timeouts = settings.m_timeouts;
    timeouts.connectMs = TimeoutSetting(ini, "ConnectTimeout", timeouts.connectMs);
    timeouts.sendMs = TimeoutSetting(ini, "SendTimeout", timeouts.sendMs);
    timeouts.receiveMs = TimeoutSetting(ini, "ReceiveTimeout", timeouts.receiveMs);
    return settings;
}

std::string CFyxSettings::Endpoint(const SFyxSite& site, const std::string& hostOrAddress) const
{
    std::string url = site.https ? "https://" : "http://";
    url += hostOrAddress;
    if (m_port != (site.https ? 443 : 80))
        url += ":" + std::to_string(m_port);
    return url + "/KitRenewV1626.asmx";
}
