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

    // False when another holder has it.
    bool Acquire(const std::string& name);
    void Release();

private:
    int m_fd = -1;
    std::string m_systemName;
};

}  // namespace tremo
