#include "CTestReceiver.h"

#include <chrono>

bool CTestReceiver::Push(const std::uint8_t* data, int length)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_bytes.insert(m_bytes.end(), data, data + length);
    }
    m_changed.notify_all();
    return true;
}

void CTestReceiver::Drain(int)
{
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_drains;
}

std::vector<std::uint8_t> CTestReceiver::Bytes()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_bytes;
}

int CTestReceiver::Drains()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_drains;
}

bool CTestReceiver::WaitForBytes(std::size_t n, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_bytes.size() >= n; });
}
