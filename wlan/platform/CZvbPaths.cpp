#include "wlan/platform/CZvbPaths.h"

#include "wlan/platform/CZvbOutputFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <cstdlib>
#include <fcntl.h>
#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QuilOwnFile.h"

namespace {

// Any function of this library: dladdr names the file it was loaded from.
void ZvbPathsAnchor() {}

}  // namespace

std::string CZvbPaths::SettingsFileOf(const std::string& libraryPath)
{
    const std::size_t dot = libraryPath.rfind('.');
    if (dot == std::string::npos)
        return libraryPath + ".ini";
    return libraryPath.substr(0, dot + 1) + "ini";
}

std::string CZvbPaths::SettingsFile()
{
    if (const char* named = std::getenv("ZVBDLL_INI"); named && *named)
        return named;
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void*>(&ZvbPathsAnchor), &info) == 0 || !info.dli_fname)
        return std::string();
    char resolved[PATH_MAX];
    std::string library = ::realpath(info.dli_fname, resolved) ? resolved : info.dli_fname;
    return SettingsFileOf(library);
}

std::string CZvbPaths::OutputDirRefusal(const std::string& folder)
{
    // Walked name by name (QuilOwnFile.h): the path then names what was checked for as long as
    // the run writes there, since nobody else may change a folder or link on it.
    return quilfiles::OwnFolderRefusal(folder, quilfiles::ETrust::Output);
}

std::string CZvbPaths::OutputDir()
{
    // A folder another user may write into (a shared /tmp/<name> that user made first) would
    // have them choose what the result files are and where they lead.
    std::string refused;
    if (const char* dir = std::getenv("ZVB_OUTPUT_DIR"); dir && *dir) {
        const std::string why = OutputDirRefusal(dir);
        if (why.empty())
            return dir;
        refused = "ZVB_OUTPUT_DIR " + std::string(dir) + " is refused: " + why;
    }
    const std::string program = ProgramDir();
    // The program's folder as well: one of another user's (an install in their home, run as
    // root) is theirs to change.
    if (refused.empty() && ::access(program.c_str(), W_OK | X_OK) == 0 && OutputDirRefusal(program).empty())
        return program;
    const std::string own = UserOutputDir();
    // Made 0700 with each folder on the way, from the descriptor of the one before.
    quilfiles::SWalk walk;
    walk.trust = quilfiles::ETrust::Output;
    walk.make = true;
    std::string ownWhy;
    if (const int fd = quilfiles::WalkToFolder(own, walk, &ownWhy); fd >= 0)
        ::close(fd);
    if (!refused.empty()) {
        static std::mutex lock;
        static std::set<std::string> told;
        std::lock_guard<std::mutex> guard(lock);
        if (told.insert(refused).second)
            std::fprintf(stderr, "libZVBDLL: %s; result files go to %s\n", refused.c_str(), own.c_str());
        return own;
    }
    static std::atomic<bool> announced{false};
    if (!announced.exchange(true))
        std::fprintf(stderr, "libZVBDLL: %s cannot be written; result files go to %s\n", program.c_str(), own.c_str());
    return own;
}

std::string CZvbPaths::UserOutputDir()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    if (state != nullptr && state[0] == '/') {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr && home[0] == '/' ? home : "") + "/.local/state";
    }
    return Join(base, "quil/wlan");
}

std::string CZvbPaths::FirmwareFile(const std::string& name)
{
    if (name.empty() || name[0] == '/')
        return name;
    const char* dir = std::getenv("ZVB_FIRMWARE_DIR");
    return Join(dir && *dir ? std::string(dir) : ProgramDir(), name);
}

std::string CZvbPaths::ProgramDir()
{
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return ".";
    std::string path(exe, std::size_t(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string CZvbPaths::Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool CZvbPaths::WriteWhole(const std::string& path, const void* bytes, std::size_t size)
{
    return CZvbOutputFile::WriteWhole(path, bytes, size, 0644);
}
