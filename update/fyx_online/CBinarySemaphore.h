#pragma once
// A lock that a thread other than its taker may release: the upload hand-over lock.
#include <condition_variable>
#include <mutex>

class CBinarySemaphore
{
public:
    void Acquire();
    void Release();

private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    bool m_taken = false;
};
