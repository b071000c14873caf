/*
 * Passes one message at a time between processes through a shared block, with two events as the
 * handshake. The writer fills the block, sets m_write and waits on m_read; the reader waits on
 * m_write, copies and sets m_read. Send and Write share Post and differ in how they report a
 * message nobody took. Open must succeed before any transfer, and a stop stays in force until the
 * next Open.
 */
#include "TremoComm/SharedMemoryChannelV1.h"

#include <algorithm>
#include <cstring>

namespace tremo {

bool SharedMemoryChannelV1::Open(const std::string& name, int size, bool withReady)
{
    Close();
    m_stop = false;
    const bool ok = size > 4 && m_region.Open(name + "_Map", static_cast<std::size_t>(size), SharedRegion::Mode::CreateOrOpen)
                    && m_read.Open(name + "_Read", true) && m_write.Open(name + "_Write", true)
                    && (!withReady || m_ready.Open(name + "_Ready", true));
    if (!ok) {
        Close();
        return false;
    }
    // The first four bytes hold the length, so a block of 4096 carries at most 4092 message bytes.
    m_capacity = size - 4;
    return true;
}

void SharedMemoryChannelV1::Close()
{
    m_region.Close();
    m_write.Close();
    m_read.Close();
    m_ready.Close();
    m_capacity = 0;
}

void SharedMemoryChannelV1::SetStop()
{
    // Set before the pokes, so that a wait they wake finds the flag already true.
    m_stop = true;
    m_write.Poke();
    m_read.Poke();
}

SharedEvent::WaitResult SharedMemoryChannelV1::Post(const std::uint8_t* data, int length)
{
    auto* block = static_cast<std::uint8_t*>(m_region.Data());
    const auto n = static_cast<std::uint32_t>(length);
    const std::uint8_t header[4] = {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
    std::memcpy(block, header, 4);
    std::memcpy(block + 4, data, static_cast<std::size_t>(length));
    // Comes after both copies, because the reader may start on the block as soon as this is set.
    m_write.Set();
    return m_read.Wait(static_cast<int>(m_sendTimeout), &m_stop);
}

int SharedMemoryChannelV1::Send(const std::uint8_t* data, int length)
{
    if (!HasView() || length <= 0 || length > m_capacity)
        return 0;
    switch (Post(data, length)) {
    case SharedEvent::kSignalled:
        m_read.Reset();
        return length;
    case SharedEvent::kStopped:
        return -1;
    default:
        m_write.Reset();
        return length;
    }
}

int SharedMemoryChannelV1::Write(const std::uint8_t* data, int length)
{
    if (!HasView() || length <= 0 || length > m_capacity)
        return 0;
    if (Post(data, length) == SharedEvent::kSignalled) {
        m_read.Reset();
        return length;
    }
    m_write.Reset();
    return 0;
}

int SharedMemoryChannelV1::Receive(std::uint8_t* buffer, int size)
{
    if (!HasView())
        return 0;
    if (m_write.Wait(-1, &m_stop) != SharedEvent::kSignalled)
        return 0;
    // Must precede m_read.Set(): once released, the writer may announce its next message, and a
    // later reset would erase that signal.
    m_write.Reset();
    const auto* block = static_cast<const std::uint8_t*>(m_region.Data());
    const std::int32_t announced = static_cast<std::int32_t>(block[0] | (block[1] << 8) | (block[2] << 16) | (std::uint32_t(block[3]) << 24));
    // The length comes from another process: never beyond the block or the caller's buffer.
    const int count = std::max(0, std::min({announced, m_capacity, size}));
    std::memcpy(buffer, block + 4, static_cast<std::size_t>(count));
    // Set even when count is 0, so a bad length does not keep the writer waiting.
    m_read.Set();
    return count;
}

}  // namespace tremo
