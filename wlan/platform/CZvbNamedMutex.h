#pragma once

#include <string>

// A mutex shared by name between every library instance of the user (a named mutex of the
// original platform): a lock file under $XDG_RUNTIME_DIR (else /tmp/zvb-<uid>) held with flock,
// so the kernel releases it when a holder dies. Inside one process the name maps to one
// recursive mutex and one open lock file: a thread may take a name again while it holds it.
class CZvbNamedMutex
{
public:
    explicit CZvbNamedMutex(const std::string& name);
    ~CZvbNamedMutex();
    CZvbNamedMutex(const CZvbNamedMutex&) = delete;
    CZvbNamedMutex& operator=(const CZvbNamedMutex&) = delete;

    // Waits without time-out.
    void Lock();
    void Unlock();
    const std::string& Name() const { return m_name; }
    // The lock file of a name.
    static std::string LockFileOf(const std::string& name);

    // The process-wide state of one name.
    struct SShared;

private:
    std::string m_name;
    SShared* m_pShared;
};

class CZvbNamedMutexLock
{
public:
    explicit CZvbNamedMutexLock(CZvbNamedMutex& mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    ~CZvbNamedMutexLock() { m_mutex.Unlock(); }
    CZvbNamedMutexLock(const CZvbNamedMutexLock&) = delete;
    CZvbNamedMutexLock& operator=(const CZvbNamedMutexLock&) = delete;

private:
    CZvbNamedMutex& m_mutex;
};
