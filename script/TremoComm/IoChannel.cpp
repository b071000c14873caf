#include "TremoComm/IoChannel.h"

#include "TremoComm/DataReceiver.h"

namespace tremo {

IoChannel::~IoChannel()
{
    // A derived channel joins its thread in Close; this is the last guard.
    if (m_thread.joinable())
        m_thread.join();
}

int IoChannel::IoControl(int, void*, void*) { return -1; }

int IoChannel::Control(int code, void* argument, void* extra)
{
    switch (code) {
    case kInjectRxData: {
        if (!m_sink)
            return -1;
        const int length = extra ? *static_cast<const std::int32_t*>(extra) : 0;
        const auto* data = static_cast<const std::uint8_t*>(argument);
        if (m_rxHook.function && m_rxHook.function(data, length, m_rxHook.user) != 1)
            return 0;
        m_sink->Push(data, length);
        m_rxBytes += static_cast<std::uint64_t>(length);
        return 0;
    }
    case kSetRxHook:
        if (!argument)
            return -1;
        m_rxHook = *static_cast<const RxHook*>(argument);
        return 0;
    case kSetStatusCallback:
        if (!argument)
            return -1;
        m_event = *static_cast<const EventCallback*>(argument);
        return 0;
    default:
        return IoControl(code, argument, extra);
    }
}

bool IoChannel::StartThread()
{
    JoinThread();
    m_stopped = false;
    try {
        m_thread = std::thread([this] {
            Run();
            m_stopped = true;
        });
    } catch (...) {
        m_stopped = true;
        return false;
    }
    return true;
}

void IoChannel::JoinThread()
{
    if (m_thread.joinable() && !OnOwnThread())
        m_thread.join();
}

void IoChannel::NotifyEvent(int event)
{
    if (m_event.function)
        m_event.function(event, m_event.user);
}

bool IoChannel::Deliver(const std::uint8_t* data, int length)
{
    if (m_rxHook.function && m_rxHook.function(data, length, m_rxHook.user) != 1)
        return false;
    if (!m_sink || !m_sink->Push(data, length))
        return false;
    m_rxBytes += static_cast<std::uint64_t>(length);
    return true;
}

}  // namespace tremo
