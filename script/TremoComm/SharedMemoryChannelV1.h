#pragma once
// One first-generation shared-memory block: "<name>_Map" holding a 32-bit little-endian length
// and the message, with the manual-reset events "<name>_Write" (a message is in the block),
// "<name>_Read" (the reader took it) and, for the relay, "<name>_Ready". One message deep: the
// writer waits until the reader has taken the message or the send time-out passes.
#include "winapi/SharedEvent.h"
#include "winapi/SharedRegion.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace tremo {

class SharedMemoryChannelV1 {
public:
    SharedMemoryChannelV1() = default;
    ~SharedMemoryChannelV1() { Close(); }

    // withReady: the relay's variant with the "_Ready" event.
    bool Open(const std::string& name, int size, bool withReady = true);
    void Close();
    bool HasView() const { return m_region.Data() != nullptr; }
    int Capacity() const { return m_capacity; }
    void SetSendTimeout(std::uint32_t ms) { m_sendTimeout = ms; }

    // Relay send: the length when taken or when the time-out withdrew the message, -1 when
    // stopped, 0 without a view or for a length of 0 or above the capacity.
    int Send(const std::uint8_t* data, int length);
    // Log-tool write: the length when taken, 0 otherwise (the message is withdrawn).
    int Write(const std::uint8_t* data, int length);
    // Waits for a message (or the stop event); copies at most min(capacity, size) bytes.
    int Receive(std::uint8_t* buffer, int size);

    void SetStop();
    void SetReady() { m_ready.Set(); }
    void ResetReady() { m_ready.Reset(); }

private:
    SharedEvent::WaitResult Post(const std::uint8_t* data, int length);

    SharedRegion m_region;
    SharedEvent m_write;
    SharedEvent m_read;
    SharedEvent m_ready;
    std::atomic<bool> m_stop{false};
    int m_capacity = 0;
    std::uint32_t m_sendTimeout = 6000;
};

}  // namespace tremo
