#include "wlan/platform/CZvbIniReader.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QuilOwnFile.h"

namespace {

std::string_view TrimIni(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool SameNameIni(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

bool CZvbIniReader::Lookup(std::string_view text, std::string_view section, std::string_view key,
                           std::string& value)
{
    section = TrimIni(section);
    key = TrimIni(key);
    bool inSection = false;
    bool sectionSeen = false;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = TrimIni(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            if (inSection)
                return false;  // only the first section of the name counts
            std::size_t close = line.find(']');
            std::string_view name = TrimIni(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            inSection = !sectionSeen && SameNameIni(name, section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection)
            continue;
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        if (!SameNameIni(TrimIni(line.substr(0, eq)), key))
            continue;
        std::string_view v = TrimIni(line.substr(eq + 1));
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        value.assign(v);
        return true;
    }
    return false;
}

std::string CZvbIniReader::GetString(std::string_view text, std::string_view section, std::string_view key,
                                     std::string_view defaultText, std::size_t bufferSize)
{
    std::string value;
    if (!Lookup(text, section, key, value)) {
        std::string_view d = defaultText;
        while (!d.empty() && d.back() == ' ')
            d.remove_suffix(1);
        value.assign(d);
    }
    if (bufferSize == 0)
        return std::string();
    if (value.size() > bufferSize - 1)
        value.resize(bufferSize - 1);
    return value;
}

int CZvbIniReader::ParseLeadingInt(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    unsigned base = 10;
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    std::uint32_t value = 0;  // wraps as the platform's 32-bit conversion does
    for (; i < s.size(); ++i) {
        const char c = s[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else
            break;
        value = value * base + digit;
    }
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}

int CZvbIniReader::GetInt(std::string_view text, std::string_view section, std::string_view key, int defaultValue)
{
    std::string value;
    if (!Lookup(text, section, key, value) || value.empty())
        return defaultValue;
    return ParseLeadingInt(value);
}

std::string CZvbIniReader::ReadFile(const std::string& path)
{
    // Opened once and looked at on the descriptor: a pipe put in the file's place after a look
    // by path would hold the open (and the host) until someone writes to it.
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::string();
    struct stat st {};
    std::string text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char block[4096];
        ssize_t count;
        while ((count = ::read(fd, block, sizeof block)) > 0 || (count < 0 && errno == EINTR))
            if (count > 0)
                text.append(block, std::size_t(count));
    }
    ::close(fd);
    return text;
}

std::string CZvbIniReader::ReadSettingsFile(const std::string& path)
{
    // Settings decide where the library logs in and what it runs: a file another user owns or
    // may write (one in a shared /tmp folder that user made first), or a link, is not read.
    std::string text;
    std::string why;
    if (path.empty() || quilfiles::ReadOwnFile(path, &text, &why))
        return text;
    if (why != std::strerror(ENOENT)) {  // no file: the defaults, as ever
        static std::mutex lock;
        static std::set<std::string> told;
        std::lock_guard<std::mutex> guard(lock);
        if (told.insert(path + '\n' + why).second)
            std::fprintf(stderr, "libZVBDLL: the settings file %s is refused: %s; its settings are not read\n",
                         path.c_str(), why.c_str());
    }
    return std::string();
}

std::string CZvbIniReader::GetFileString(const std::string& path, std::string_view section, std::string_view key,
                                         std::string_view defaultText, std::size_t bufferSize)
{
    return GetString(ReadSettingsFile(path), section, key, defaultText, bufferSize);
}

int CZvbIniReader::GetFileInt(const std::string& path, std::string_view section, std::string_view key,
                              int defaultValue)
{
    return GetInt(ReadSettingsFile(path), section, key, defaultValue);
}
