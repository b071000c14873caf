/*
 * Opens a named memory object together with a companion ".life" object that holds a reference
 * count and a robust mutex. OpenLife finds or makes the companion, counts the caller in and
 * returns with its mutex locked; Open then creates or checks the data object, maps it and unlocks.
 * Close takes the same mutex to count the caller out, and the last one unlinks both names while
 * still holding it. Opening and removing a name therefore never overlap.
 */
#include "winapi/SharedRegion.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tremo {

namespace {

constexpr std::uint32_t kLifeReady = 0x4C494645;

// Lives in shared memory, zero-filled until its maker fills it in. The references and dead fields
// are touched only under the mutex once ready is set.
struct LifeState {
    std::atomic<std::uint32_t> ready;
    std::uint32_t references;
    std::uint32_t dead;
    pthread_mutex_t mutex;
};

// A holder that died leaves EOWNERDEAD, and the caller does own the lock then. It is repaired at
// once, because unlocking it unrepaired would make it fail for every process.
bool LockRobust(pthread_mutex_t* mutex)
{
    const int result = pthread_mutex_lock(mutex);
    if (result == EOWNERDEAD)
        return pthread_mutex_consistent(mutex) == 0;
    return result == 0;
}

}  // namespace

// A failed fstat also yields a text, so an object that cannot be examined is refused.
std::string SharedRegion::ForeignObject(int fd, const std::string& systemName)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return systemName + ": " + std::strerror(errno);
    if (st.st_uid != ::geteuid())
        return systemName + ": it belongs to another user (uid " + std::to_string(st.st_uid) + ")";
    // Any group or other permission bit is enough: mode 0600 passes, while 0640 is refused and
    // shown as 640.
    if (st.st_mode & (S_IRWXG | S_IRWXO)) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(st.st_mode & 0777));
        return systemName + ": others may use it (mode " + mode + ", owner uid " + std::to_string(st.st_uid) + ")";
    }
    return std::string();
}

// Slashes are replaced because a portable shared-memory name has one only at its start. For uid
// 1000, "a/b" becomes "/tremo-1000-a_b".
std::string SharedRegion::SystemName(const std::string& name)
{
    std::string safe;
    for (char c : name)
        safe += (c == '/' || c == '\\') ? '_' : c;
    return "/tremo-" + std::to_string(::getuid()) + "-" + safe;
}

// On success the life mutex is left locked and m_life set, and the caller must unlock it. On
// failure nothing stays mapped or counted; foreign is non-empty only when the object was refused
// for its owner or mode.
bool SharedRegion::OpenLife(const std::string& lifeName, bool create, std::string& foreign)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        // O_EXCL decides which process is the maker, and so the only one to size and initialise
        // the object.
        int fd = create ? ::shm_open(lifeName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1;
        const bool made = fd >= 0;
        if (!made) {
            if (create && errno != EEXIST)
                return false;
            fd = ::shm_open(lifeName.c_str(), O_RDWR | O_CLOEXEC, 0600);
            if (fd < 0) {
                // The object was removed between the two opens, so try to create it again.
                if (errno == ENOENT && create)
                    continue;
                return false;
            }
        }
        // The name is predictable: another user may have made it first, to read what passes or
        // to stop the conversation.
        if (!made) {
            foreign = ForeignObject(fd, lifeName);
            if (!foreign.empty()) {
                ::close(fd);
                errno = EPERM;
                return false;
            }
        }
        if (made && ::ftruncate(fd, sizeof(LifeState)) != 0) {
            ::close(fd);
            ::shm_unlink(lifeName.c_str());
            return false;
        }
        // A creator in another process may not have sized it yet.
        struct stat st {};
        // Touching a mapped page beyond the object's end raises SIGBUS, so the mapping waits until
        // the size is there.
        while (!made && ::fstat(fd, &st) == 0 && st.st_size < static_cast<off_t>(sizeof(LifeState))
               && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        void* map = ::mmap(nullptr, sizeof(LifeState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        ::close(fd);
        if (map == MAP_FAILED)
            return false;
        auto* life = static_cast<LifeState*>(map);
        if (made) {
            pthread_mutexattr_t attr;
            pthread_mutexattr_init(&attr);
            pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
            pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
            pthread_mutex_init(&life->mutex, &attr);
            pthread_mutexattr_destroy(&attr);
            life->references = 0;
            life->dead = 0;
            // Set after the mutex and the counters, as peers go on to lock once they see it.
            life->ready.store(kLifeReady);
        }
        while (life->ready.load() != kLifeReady && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (life->ready.load() != kLifeReady || !LockRobust(&life->mutex)) {
            ::munmap(map, sizeof(LifeState));
            return false;
        }
        // This process mapped the object before its name was unlinked and got the mutex
        // afterwards. Joining would leave it on a nameless object while later openers make
        // another.
        if (life->dead) {
            // The last holder is removing it: make a fresh one.
            pthread_mutex_unlock(&life->mutex);
            ::munmap(map, sizeof(LifeState));
            if (!create) {
                errno = ENOENT;
                return false;
            }
            continue;
        }
        ++life->references;
        m_life = life;
        return true;  // locked
    }
    errno = ETIMEDOUT;
    return false;
}

bool SharedRegion::Open(const std::string& name, std::size_t size, Mode mode)
{
    // Gives up any region held before, so an instance can be reopened without leaking a reference.
    Close();
    m_failure = Failure::System;
    m_created = false;
    m_error.clear();
    const std::string systemName = SystemName(name);
    const bool create = mode == Mode::CreateOrOpen;
    std::string foreign;
    if (!OpenLife(systemName + ".life", create, foreign)) {
        m_failure = !foreign.empty() ? Failure::Foreign : errno == ENOENT ? Failure::Missing : Failure::System;
        m_error = !foreign.empty() ? foreign : systemName + ".life: " + std::strerror(errno);
        if (!foreign.empty())
            std::fprintf(stderr, "tremo: refused the shared object %s\n", m_error.c_str());
        return false;
    }
    m_name = systemName;
    auto* life = static_cast<LifeState*>(m_life);
    // The life mutex is held from here to the unlock below, so no peer sees the data object
    // created but not yet sized.
    int fd = create ? ::shm_open(systemName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1;
    m_created = fd >= 0;
    if (fd < 0)
        fd = ::shm_open(systemName.c_str(), O_RDWR | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (!ok) {
        m_failure = errno == ENOENT ? Failure::Missing : Failure::System;
        m_error = systemName + ": " + std::strerror(errno);
    }
    if (ok && !m_created) {
        m_error = ForeignObject(fd, systemName);
        if (!m_error.empty()) {
            ok = false;
            m_failure = Failure::Foreign;
            m_nameForeign = true;  // not ours to remove
        }
    }
    struct stat st {};
    if (ok && ::fstat(fd, &st) != 0)
        ok = false;
    // A new object has size 0 and is grown here, which fills it with zeros. In CreateOrOpen mode
    // an existing smaller object is grown as well, whereas OpenExisting refuses it: 4096 bytes
    // present and 8192 wanted gives TooSmall. A larger object is accepted, with only size bytes
    // mapped.
    if (ok && static_cast<std::size_t>(st.st_size) < size) {
        if (m_created || create) {
            ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
        } else {
            ok = false;
            m_failure = Failure::TooSmall;
            m_error = systemName + ": smaller than " + std::to_string(size) + " bytes";
        }
    }
    if (ok) {
        void* map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        ok = map != MAP_FAILED;
        if (ok) {
            m_data = map;
            m_size = size;
        }
    }
    if (fd >= 0)
        ::close(fd);
    pthread_mutex_unlock(&life->mutex);
    if (!ok) {
        if (m_error.empty())
            m_error = systemName + ": " + std::strerror(errno);
        // Told here, whichever side (the module, a peer) was refused the object.
        if (m_failure == Failure::Foreign)
            std::fprintf(stderr, "tremo: refused the shared object %s\n", m_error.c_str());
        const std::string error = m_error;
        const Failure failure = m_failure;
        // Returns the reference that OpenLife counted; if it was the only one, the names go too.
        Close();
        m_error = error;
        m_failure = failure;
        return false;
    }
    m_failure = Failure::None;
    return true;
}

void SharedRegion::Close()
{
    if (m_data)
        ::munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
    // Without a companion there is no reference to return, which makes a repeated Close and the
    // destructor after it harmless.
    if (!m_life)
        return;
    auto* life = static_cast<LifeState*>(m_life);
    if (LockRobust(&life->mutex)) {
        if (--life->references == 0) {
            // Tells a process already waiting on the mutex to start over with a new companion.
            // Unlinking removes only the names, so this mutex stays usable until it is unmapped
            // below.
            life->dead = 1;
            if (!m_nameForeign)
                ::shm_unlink(m_name.c_str());
            ::shm_unlink((m_name + ".life").c_str());
        }
        // Must come before the munmap, since the mutex lies inside that mapping.
        pthread_mutex_unlock(&life->mutex);
    }
    ::munmap(m_life, sizeof(LifeState));
    m_life = nullptr;
    m_nameForeign = false;
}

}  // namespace tremo
