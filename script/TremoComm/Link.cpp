#include "TremoComm/Link.h"

#include "TremoComm/IoChannel.h"
#include "TremoComm/LogToolChannel.h"
#include "TremoComm/LoopbackChannel.h"
#include "TremoComm/ModuleLog.h"
#include "TremoComm/PostmanSharedMemoryChannel.h"
#include "TremoComm/Rs232Channel.h"
#include "TremoComm/CommIoRs232Channel.h"
#include "TremoComm/AutoConnectionChannel.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace tremo {

namespace {

std::atomic<int> g_closeWaitStepMs{100};

}  // namespace

Link::~Link() = default;

void Link::SetCloseWaitStepForTests(int ms) { g_closeWaitStepMs = ms; }

std::unique_ptr<IoChannel> Link::NewChannel(const ConnectParams& params)
{
    return CreateChannel(params);
}

std::unique_ptr<IoChannel> Link::CreateChannel(const ConnectParams& params)
{
    switch (params.mode) {
    case 0: {
        auto channel = std::make_unique<Rs232Channel>(params.comPort, params.baudRate, params.flowControl, params.rxTimeout);
        ModuleLog::Log(1, "[RS232 Channel] Open Port COM%d\r\n", params.comPort);
        return channel;
    }
    case 1: {
        auto channel = std::make_unique<LogToolChannel>(params.ipcFlag == 0);
        std::int32_t timeout = 6000;
        channel->Control(0x2001, &timeout, nullptr);
        return channel;
    }
    case 6:
        return std::make_unique<AutoConnectionChannel>(params.rxTimeout);
    case 7:
        return std::make_unique<LoopbackChannel>();
    case 8: {
        auto channel = std::make_unique<CommIoRs232Channel>(params.comPort, params.baudRate, params.flowControl, params.rxTimeout);
        ModuleLog::Log(1, "[COMM IO RS232 Channel] Open Port COM%d\r\n", params.comPort);
        return channel;
    }
    case 9:
        return std::make_unique<PostmanSharedMemoryChannel>();
    default:
        return nullptr;
    }
}

bool Link::MakeChannel(const ConnectParams& params)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_channel.reset();
    m_channel = NewChannel(params);
    return m_channel != nullptr;
}

int Link::IoControl(int code, void* argument, void* extra)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_channel)
        return -2;
    return m_channel->Control(code, argument, extra);
}

int Link::Send(const std::uint8_t* data, int length)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_channel)
        return -1;
    return m_channel->Send(data, &length) ? 0 : -1;
}

std::uint64_t Link::GetRxByteCount()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_channel ? m_channel->GetRxByteCount() : 0;
}

int Link::Close()
{
    StopStages();
    int remaining = 10000;
    std::unique_lock<std::recursive_mutex> lock(m_lock);
    for (;;) {
        if (!m_channel)
            break;
        m_channel->Stop();
        if (m_channel->IsStopped())
            break;
        lock.unlock();
        const int step = g_closeWaitStepMs;
        std::this_thread::sleep_for(std::chrono::milliseconds(step));
        if (remaining > 0) {
            remaining -= 100;
            ModuleLog::Log(1, "Channel busy and wait to close connection(wait time:%d)\r\n", remaining);
            lock.lock();
            continue;
        }
        // The channel's Close below joins its thread: the channel and the stages it feeds are
        // destroyed only once that thread has ended, however long it takes.
        ModuleLog::Log(1, "Channel thread is locked. Force close and likely to have the deadlock issue.\r\n");
        lock.lock();
        break;
    }
    if (m_channel) {
        m_channel->Close();
        m_channel.reset();
    }
    lock.unlock();
    AfterClose();
    return 0;
}

}  // namespace tremo
