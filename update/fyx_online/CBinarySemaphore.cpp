#include "fyx_online/CBinarySemaphore.h"

void CBinarySemaphore::Acquire()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_freed.wait(lock, [this] { return !m_taken; });
    m_taken = true;
}

void CBinarySemaphore::Release()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_taken = false;
    }
    m_freed.notify_one();
}
