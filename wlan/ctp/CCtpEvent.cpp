#include "wlan/ctp/CCtpEvent.h"

#include <chrono>

void CCtpEvent::Set()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_set = true;
    }
    m_changed.notify_all();
}

void CCtpEvent::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_set = false;
}

bool CCtpEvent::Wait(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_set; }))
        return false;
    if (!m_manualReset)
        m_set = false;
    return true;
}

bool CCtpEvent::IsSet()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_set;
}
