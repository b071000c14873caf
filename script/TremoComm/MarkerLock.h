#pragma once
// Marks one side of a shared ring as open, across processes: a lock file in shared memory held
// with flock, so the mark of a process that died is free again.
#include <string>

namespace tremo {

class MarkerLock {
public:
    MarkerLock() = default;
    ~MarkerLock() { Release(); }
    MarkerLock(const MarkerLock&) = delete;
    MarkerLock& operator=(const MarkerLock&) = delete;

    // False when another holder has it, or when the object is not the user's alone (Error()
    // names it and says why).
    bool Acquire(const std::string& name);
    void Release();
    // Why the last Acquire failed, when it was not another holder (empty then).
    const std::string& Error() const { return m_error; }

private:
    int m_fd = -1;
    std::string m_systemName;
    std::string m_error;
};

}  // namespace tremo
