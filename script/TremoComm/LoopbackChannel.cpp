#include "TremoComm/LoopbackChannel.h"

#include "TremoComm/DataReceiver.h"

namespace tremo {

bool LoopbackChannel::Send(const std::uint8_t* data, int* length)
{
    if (!m_open || !data || !length || *length <= 0 || !m_sink)
        return false;
    if (!m_sink->Push(data, *length))
        return false;
    m_rxBytes += static_cast<std::uint64_t>(*length);
    return true;
}

}  // namespace tremo
