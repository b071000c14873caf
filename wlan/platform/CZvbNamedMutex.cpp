#include "wlan/platform/CZvbNamedMutex.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
}  // namespace

std::string CZvbNamedMutex::LockFileOf(const std::string& name)
{
    std::string folder;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        folder = runtime;
    } else {
        folder = "/tmp/zvb-" + std::to_string(::getuid());
        ::mkdir(folder.c_str(), 0700);
    }
    return folder + "/zvb-" + name + ".lock";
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
    if (m_pShared->m_fd < 0)
        m_pShared->m_fd = ::open(LockFileOf(m_name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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
