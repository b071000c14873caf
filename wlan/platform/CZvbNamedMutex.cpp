#include "wlan/platform/CZvbNamedMutex.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "QuilOwnFile.h"

struct CZvbNamedMutex::SShared
{
    ~SShared()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    std::recursive_mutex m_local;
    int m_fd = -1;
    int m_depth = 0;  // lock depth of the holding thread, under m_local
};

namespace {

std::mutex& NamedMutexRegistryLock()
{
    static std::mutex lock;
    return lock;
}

// The shared state of each name lives as long as the library, so handles may come and go; it
// is made during the construction of the first holder and so outlives every static holder.
std::map<std::string, std::unique_ptr<CZvbNamedMutex::SShared>>& NamedMutexRegistry()
{
    static std::map<std::string, std::unique_ptr<CZvbNamedMutex::SShared>> registry;
    return registry;
}

// Tells once per folder and reason why a folder was passed over, on stderr (the library's host
// may have no trace open).
void TellRefusedLockFolder(const std::string& folder, const std::string& why, const std::string& instead)
{
    static std::mutex lock;
    static std::set<std::string> told;
    std::lock_guard<std::mutex> guard(lock);
    if (told.insert(folder + '\n' + why).second)
        std::fprintf(stderr, "zvb: the lock folder %s is refused: %s; %s\n", folder.c_str(), why.c_str(), instead.c_str());
}

}  // namespace

std::string CZvbNamedMutex::FolderRefusal(const std::string& folder)
{
    return quilfiles::OwnFolderRefusal(folder);
}

int CZvbNamedMutex::OpenLockFolder(std::string* path)
{
    std::vector<std::string> candidates;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool hasRuntime = runtime && *runtime;
    if (hasRuntime)
        candidates.emplace_back(runtime);
    const char* tmp = std::getenv("TMPDIR");
    candidates.push_back(std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/zvb-" + std::to_string(::geteuid()));
    // The user's own when the shared one is not: another user may have made it first.
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        candidates.push_back(std::string(home) + "/.zvb-locks");
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string& folder = candidates[i];
        if (i > 0 || !hasRuntime)
            ::mkdir(folder.c_str(), 0700);
        // Checked on the descriptor the lock files are then made from: a folder exchanged for a
        // link after the check is never the one they go to.
        std::string why;
        const int fd = quilfiles::OpenOwnFolder(folder, &why);
        if (fd >= 0) {
            if (path)
                *path = folder;
            return fd;
        }
        TellRefusedLockFolder(folder, why,
                              i + 1 < candidates.size() ? "the locks go to " + candidates[i + 1] + " instead"
                                                        : "the names are held within this process only");
    }
    return -1;
}

std::string CZvbNamedMutex::LockFolder()
{
    std::string folder;
    const int fd = OpenLockFolder(&folder);
    if (fd < 0)
        return std::string();
    ::close(fd);
    return folder;
}

std::string CZvbNamedMutex::LockFileOf(const std::string& name)
{
    const std::string folder = LockFolder();
    return folder.empty() ? folder : folder + "/zvb-" + name + ".lock";
}

CZvbNamedMutex::CZvbNamedMutex(const std::string& name) : m_name(name)
{
    std::lock_guard<std::mutex> guard(NamedMutexRegistryLock());
    std::unique_ptr<SShared>& shared = NamedMutexRegistry()[name];
    if (!shared)
        shared = std::make_unique<SShared>();
    m_pShared = shared.get();
}

CZvbNamedMutex::~CZvbNamedMutex() = default;

void CZvbNamedMutex::Lock()
{
    m_pShared->m_local.lock();
    if (m_pShared->m_depth++ > 0)
        return;
    if (m_pShared->m_fd < 0) {
        // Never through a link: in a folder of the user's own none should be, and one that is
        // would make the lock file wherever it leads.
        const int folder = OpenLockFolder(nullptr);
        if (folder >= 0) {
            std::string why;
            m_pShared->m_fd = quilfiles::OpenOwnFileAt(folder, "zvb-" + m_name + ".lock", O_RDWR | O_CREAT, 0600, &why);
            ::close(folder);
        }
    }
    if (m_pShared->m_fd >= 0) {
        while (::flock(m_pShared->m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
}

void CZvbNamedMutex::Unlock()
{
    if (--m_pShared->m_depth == 0 && m_pShared->m_fd >= 0)
        ::flock(m_pShared->m_fd, LOCK_UN);
    m_pShared->m_local.unlock();
}
