#include "ruxproxy/CRuxSettings.h"

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "QuilOwnFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadOwnPrivateFile(const std::string& path, std::string& contents, std::string& problem)
{
    // Its folder is walked name by name through the suite's one check (every name on the way one
    // no other user may change) and the file opened from that descriptor; a pipe does not hold it.
    std::string folder, name, why, above;
    quilfiles::SplitOwnPath(path, &folder, &name);
    quilfiles::SWalk pass;
    pass.own = false;
    const int at = quilfiles::WalkToFolder(folder, pass, &why, &above);
    if (at < 0) {
        problem = path + ": the folder " + (above.empty() ? folder : above) + " it is in is refused: " + why;
        return false;
    }
    const int fd = ::openat(at, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    const int error = errno;
    ::close(at);
    if (fd < 0) {
        problem = path + ": " + std::strerror(error);
        return false;
    }
    struct stat info {};
    bool usable = false;
    if (::fstat(fd, &info) != 0)
        problem = path + ": " + std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        problem = path + ": not a regular file";
    else if (info.st_uid != ::geteuid())
        problem = path + ": belongs to another user";
    else if (info.st_mode & 077)
        problem = path + ": others may read or write it (it must be 0600)";
    else
        usable = true;
    if (usable) {
        char block[4096];
        ssize_t count;
        while ((count = ::read(fd, block, sizeof block)) > 0)
            contents.append(block, static_cast<std::size_t>(count));
        if (count < 0) {
            problem = path + ": " + std::strerror(errno);
            usable = false;
        }
    }
    ::close(fd);
    return usable;
}

CRuxSettings CRuxSettings::Load(const std::string& programFolder)
{
    CRuxSettings settings;
    if (const char* named = std::getenv("RUXPROXY_INI"); named && *named)
        settings.m_path = named;
    else
        settings.m_path = programFolder + "/ruxproxy.ini";
    std::string contents;
    if (!ReadOwnPrivateFile(settings.m_path, contents, settings.m_problem))
        return settings;
    return FromText(contents, settings.m_path);
}

CRuxSettings CRuxSettings::FromText(const std::string& contents, const std::string& path)
{
    CRuxSettings settings;
    settings.m_path = path;
    CSimpleIniA ini;
    if (ini.LoadData(contents) < 0) {
        settings.m_problem = settings.m_path + ": not a settings file";
        return settings;
    }
    settings.m_authValue1 = static_cast<std::int32_t>(ini.GetLongValue("Authentication", "Value1", 0));
    settings.m_authValue2 = static_cast<std::int32_t>(ini.GetLongValue("Authentication", "Value2", 0));
    settings.m_authText = ini.GetValue("Authentication", "Text", "");
    std::string key = ini.GetValue("Installer", "PublicKey", "");
    if (!key.empty() && key[0] != '/') {
        const auto slash = settings.m_path.rfind('/');
        key = (slash == std::string::npos ? std::string(".") : settings.m_path.substr(0, slash)) + "/" + key;
    }
    settings.m_publicKeyPath = key;
    return settings;
}

SRuxAuthInfo CRuxSettings::AuthInfo() const
{
    SRuxAuthInfo info {};
    info.value1 = m_authValue1;
    info.value2 = m_authValue2;
    std::strncpy(info.text, m_authText.c_str(), sizeof info.text - 1);
    return info;
}
