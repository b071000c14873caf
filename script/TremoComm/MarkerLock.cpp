#include "TremoComm/MarkerLock.h"

#include "winapi/SharedRegion.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tremo {

bool MarkerLock::Acquire(const std::string& name)
{
    Release();
    m_error.clear();
    const std::string systemName = SharedRegion::SystemName(name);
    const int fd = ::shm_open(systemName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = systemName + ": " + std::strerror(errno);
        return false;
    }
    // An object another user made first under the predictable name is not this user's marker.
    m_error = SharedRegion::ForeignObject(fd, systemName);
    if (!m_error.empty()) {
        std::fprintf(stderr, "tremo: refused the shared object %s\n", m_error.c_str());
        ::close(fd);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_systemName = systemName;
    return true;
}

void MarkerLock::Release()
{
    if (m_fd < 0)
        return;
    ::shm_unlink(m_systemName.c_str());
    ::close(m_fd);
    m_fd = -1;
}

}  // namespace tremo
