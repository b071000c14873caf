#include "fyx_online/CFyxSettings.h"

// The packaged header keeps its template bodies behind SI_IMPLEMENTATION; settings are UTF-8 text.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QuilOwnFile.h"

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
    // The file names where the authentication record goes: one another user owns or may write
    // (a copy in a shared folder), or a link, is refused, as the proxy refuses its own settings.
    // A pipe never holds the open. No file at all keeps the defaults.
    const std::string path = SettingsPath();
    std::string contents;
    std::string why;
    if (!quilfiles::ReadOwnFile(path, &contents, &why) && why != std::strerror(ENOENT)) {
        CFyxSettings refused;
        refused.m_problem = "the settings file " + path + " is refused: " + why;
        return refused;
    }
    return FromText(contents);
}

CFyxSettings CFyxSettings::FromText(const std::string& contents)
{
    CFyxSettings settings;
    settings.m_sites[0] = {"localhost", "127.0.0.1", false};
    settings.m_sites[1] = {"localhost", "127.0.0.1", false};
    CSimpleIniA ini;
    if (contents.empty() || ini.LoadData(contents) < 0)
        return settings;
    const char* section = "ServerSite";
    // A file that names a site is trusted only with what it names: a site it leaves out is not
    // used (the default, localhost, is where any local user may listen), nor is the default
    // address of a site it names by its host alone (its host stands in), or the reverse.
    bool namesASite = false;
    for (int i = 0; i < 2; ++i) {
        const std::string prefix = "Site" + std::to_string(i + 1);
        namesASite = namesASite || ini.GetValue(section, (prefix + "Host").c_str()) ||
                     ini.GetValue(section, (prefix + "Address").c_str());
    }
    for (int i = 0; i < 2; ++i) {
        const std::string prefix = "Site" + std::to_string(i + 1);
        SFyxSite& site = settings.m_sites[i];
        const char* host = ini.GetValue(section, (prefix + "Host").c_str());
        const char* address = ini.GetValue(section, (prefix + "Address").c_str());
        if (namesASite) {
            site.named = host || address;
            site.host = host ? host : address ? address : "";
            site.address = address ? address : host ? host : "";
        }
        site.https = std::string(ini.GetValue(section, (prefix + "Scheme").c_str(), "http")) == "https";
    }
    // The port goes with the sites a file names: the defaults (localhost) keep port 80, where no
    // user but root may listen.
    if (namesASite)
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
