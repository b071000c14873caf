#include "TremoComm/ByteFifo.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

namespace tremo {

namespace {

std::uint64_t TickMs()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

constexpr int kHighRateBytesPerMs = 20971;

}  // namespace

ByteFifo::~ByteFifo() { Reset(); }

void ByteFifo::Reset()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_open) {
            m_open = false;
            m_buffer.reset();
            m_readPos = m_writePos = -1;
            m_capacity = 0;
        }
    }
    m_data.notify_all();
    m_space.notify_all();
}

bool ByteFifo::Allocate(int size)
{
    Reset();
    if (size <= 1)
        return false;
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
    std::lock_guard<std::mutex> guard(m_lock);
    if (!buffer) {
        m_readPos = m_writePos = -1;
        m_capacity = 0;
        return false;
    }
    m_buffer = std::move(buffer);
    m_capacity = size;
    m_readPos = m_writePos = 0;
    m_highWater = static_cast<int>(static_cast<std::int64_t>(size) * 80 / 100);
    RestartRateSample();
    m_open = true;
    return true;
}

int ByteFifo::CountLocked() const
{
    if (!m_buffer)
        return 0;
    return (m_writePos - m_readPos + m_capacity) % m_capacity;
}

void ByteFifo::RestartRateSample()
{
    m_writtenSinceSample = 0;
    m_sampleTick = TickMs();
    m_highRate = false;
}

bool ByteFifo::IsFull()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_buffer && (m_writePos + 1) % m_capacity == m_readPos;
}

bool ByteFifo::IsEmpty()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_readPos == m_writePos;
}

bool ByteFifo::Write(const std::uint8_t* data, int length)
{
    if (length <= 0)
        return true;
    std::unique_lock<std::mutex> lock(m_lock);
    if (length > m_capacity)
        return false;
    while (m_open && FreeLocked() < length)
        m_space.wait_for(lock, std::chrono::milliseconds(100));
    if (!m_open || !m_buffer)
        return false;
    const int first = std::min(length, m_capacity - m_writePos);
    std::memcpy(m_buffer.get() + m_writePos, data, static_cast<std::size_t>(first));
    if (first < length)
        std::memcpy(m_buffer.get(), data + first, static_cast<std::size_t>(length - first));
    m_writePos = (m_writePos + length) % m_capacity;
    m_writtenSinceSample += length;
    // Under a high incoming rate with plenty of room the reader is left to its own time-out.
    const bool wake = !(m_highRate && FreeLocked() >= m_highWater);
    lock.unlock();
    if (wake)
        m_data.notify_one();
    return true;
}

bool ByteFifo::WaitFor(int count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_open) {
        if (CountLocked() >= count)
            return true;
        if (m_data.wait_until(lock, deadline) == std::cv_status::timeout)
            return m_open && CountLocked() >= count;
    }
    return false;
}

int ByteFifo::Read(std::uint8_t* destination, int length, int timeoutMs)
{
    if (length <= 0)
        return 0;
    std::unique_lock<std::mutex> lock(m_lock);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    while (m_open && m_readPos == m_writePos) {
        if (timeoutMs < 0) {
            m_data.wait(lock);
        } else if (m_data.wait_until(lock, deadline) == std::cv_status::timeout && m_readPos == m_writePos) {
            RestartRateSample();
            return 0;
        }
    }
    if (!m_open || !m_buffer)
        return 0;
    const int taken = std::min(length, CountLocked());
    const int first = std::min(taken, m_capacity - m_readPos);
    std::memcpy(destination, m_buffer.get() + m_readPos, static_cast<std::size_t>(first));
    if (first < taken)
        std::memcpy(destination + first, m_buffer.get(), static_cast<std::size_t>(taken - first));
    m_readPos = (m_readPos + taken) % m_capacity;
    const std::uint64_t now = TickMs();
    if (now - m_sampleTick > 100) {
        const bool high = m_writtenSinceSample / static_cast<std::int64_t>(now - m_sampleTick) > kHighRateBytesPerMs;
        RestartRateSample();
        m_highRate = high;
    }
    lock.unlock();
    m_space.notify_one();
    return taken;
}

int ByteFifo::TryRead(std::uint8_t* destination, int length)
{
    if (IsEmpty())
        return 0;
    return Read(destination, length, 0);
}

int ByteFifo::Count()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return CountLocked();
}

bool ByteFifo::IsOpen()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_open;
}

}  // namespace tremo
