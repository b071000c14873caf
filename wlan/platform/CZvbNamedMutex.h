#pragma once

#include <string>

// A mutex shared by name between every library instance of the user (a named mutex of the
// original platform): a lock file under $XDG_RUNTIME_DIR (else $TMPDIR/zvb-<uid>, /tmp when
// TMPDIR is unset, else ~/.zvb-locks) held with flock, so the kernel releases it when a holder
// dies. A folder is taken only when it is the user's own and nobody else may write into it
// (another user may have made the shared one first, with links or held locks in it); the lock
// file is never opened through a link. Inside one process the name maps to one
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
    // The lock file of a name; empty when no folder is fit (the name is held within the process).
    static std::string LockFileOf(const std::string& name);
    // The folder of the lock files (each refused one told once on stderr), or empty.
    static std::string LockFolder();
    // Why folder is no place for the user's lock files (not a folder, a link, another user's,
    // others may write into it, a folder above it others may change), or empty when it is.
    static std::string FolderRefusal(const std::string& folder);
    // The lock folder opened (its path in *path), checked on that descriptor, or -1.
    static int OpenLockFolder(std::string* path);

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
