// The event stream of the serial adapter stack as its receive step reads it: the input is what
// the module sends on the COM port (length, EID, sequence number, payload of each event). The
// events are then looked up and aged by sequence number as the command flows do.
#include "wlan/ctp/CSerialOID.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The bytes of one input as the port's receive queue.
class CFuzzOidPort : public ICtpPort
{
public:
    CFuzzOidPort(const std::uint8_t* data, std::size_t size) : m_bytes(data, data + size) {}
    int Read(std::uint8_t* data, int count) override
    {
        const std::size_t n = std::min<std::size_t>(std::size_t(count), m_bytes.size() - m_at);
        if (n > 0)
            std::memcpy(data, m_bytes.data() + m_at, n);
        m_at += n;
        return int(n);
    }
    int Write(const std::uint8_t*, int count) override { return count; }
    // Nothing more ever comes after the input: its end is offered as a length word to read, so
    // the receive step meets the short read at once instead of waiting out its polls for bytes
    // a real port could still get.
    int BytesInQueue() override { return std::max(2, int(m_bytes.size() - m_at)); }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        ::setenv("ZVB_TRACE_FILE", "/dev/null", 1);
        return true;
    }();
    (void)quiet;
    size = std::min<std::size_t>(size, 70000);
    auto* channel = new CSerialOID(nullptr, std::make_unique<CFuzzOidPort>(data, size), 100);
    channel->OpenRef();
    channel->ReceiveFrames();
    const std::uint8_t seq = size ? data[size - 1] : 0;
    {
        std::lock_guard<std::recursive_mutex> lock(channel->Lock());
        if (CSerialOID::RFB* match = channel->findEventBySeq(channel->RxQueues()->data, seq)) {
            channel->cnmMemFree(match->event);
            match->rxType = 0;
        }
        channel->ageEvents(channel->RxQueues()->data, seq);
        if (CSerialOID::RFB* match = channel->findEventBySeq(channel->RxQueues()->ack, seq)) {
            channel->cnmMemFree(match->event);
            match->rxType = 0;
        }
        channel->ageEvents(channel->RxQueues()->ack, seq);
    }
    channel->DerefOpen();
    return 0;
}
