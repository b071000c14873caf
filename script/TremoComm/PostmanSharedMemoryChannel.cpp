#include "TremoComm/PostmanSharedMemoryChannel.h"

#include "TremoComm/DataReceiver.h"
#include "TremoComm/ModuleLog.h"
#include "TremoComm/SharedMemoryError.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace tremo {

PostmanSharedMemoryChannel::~PostmanSharedMemoryChannel() { Close(); }

int PostmanSharedMemoryChannel::IoControl(int code, void* argument, void*)
{
    if (!argument)
        return -1;
    switch (code) {
    case 0x100E: {
        const auto* pair = static_cast<void* const*>(argument);
        m_txCallback = pair[0];
        m_txUser = pair[1];
        return 0;
    }
    case 0x100F:
        m_rxHook = *static_cast<const RxHook*>(argument);
        return 0;
    case 0x2002: {
        const auto* names = static_cast<const char* const*>(argument);
        if (names[0])
            m_sendName = names[0];
        if (names[1])
            m_receiveName = names[1];
        return 0;
    }
    default:
        return -1;
    }
}

void PostmanSharedMemoryChannel::CleanUp()
{
    if (m_client)
        m_client->close();
    m_client.reset();
    if (m_server)
        m_server->close();
    m_server.reset();
}

bool PostmanSharedMemoryChannel::Open()
{
    if (!m_sink)
        return false;
    if (!m_client)
        m_client = std::make_unique<SharedMemoryClient>();
    try {
        m_client->open(m_receiveName, kReceiveBlockSize, kReceiveQueueSize);
    } catch (const SharedMemoryError& e) {
        ModuleLog::LogAt(2, "[PostmanSharedMemoryChannel] Exception occurred when create SharedMemoryClient: %s.\n", e.what());
        CleanUp();
        return false;
    }
    if (!m_server)
        m_server = std::make_unique<SharedMemoryServer>();
    try {
        m_server->create(m_sendName, kSendBlockSize, kSendQueueSize, std::string());
    } catch (const SharedMemoryError& e) {
        ModuleLog::LogAt(2, "[PostmanSharedMemoryChannel] Exception occurred when create SharedMemoryServer: %s.\n", e.what());
        CleanUp();
        return false;
    }
    m_closing = false;
    if (!StartThread()) {
        m_closing = true;
        CleanUp();
        return false;
    }
    return true;
}

int PostmanSharedMemoryChannel::Run()
{
    NotifyEvent(1);
    while (!m_closing) {
        std::uint32_t size = 0;
        const std::uint8_t* payload = m_client->take(1000, &size);
        if (!payload)
            continue;
        const int length = static_cast<int>(size);
        if (!m_rxHook.function || m_rxHook.function(payload, length, m_rxHook.user) == 1) {
            if (m_sink)
                m_sink->Push(payload, length);
            m_rxBytes += size;
        }
        m_client->release();
    }
    return 0;
}

bool PostmanSharedMemoryChannel::Send(const std::uint8_t* data, int* length)
{
    std::lock_guard<std::mutex> guard(m_sendLock);
    if (!m_server || !length || *length < 0)
        return false;
    const int size = *length;
    const int pieces = size / static_cast<int>(kSendBlockSize) + 1;
    int position = 0;
    for (int piece = 0; piece < pieces; ++piece) {
        const int chunk = std::min(static_cast<int>(kSendBlockSize), size - position);
        int attempts = 0;
        SharedMemoryBlockV2* block = nullptr;
        while (!(block = m_server->takeFreeBlock())) {
            if (++attempts >= 4) {
                ModuleLog::LogAt(2, "[PostmanSharedMemoryChannel] Failed to write to shared memory. size: %d.\n", size);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        block->length = static_cast<std::uint32_t>(chunk);
        if (chunk > 0)
            std::memcpy(block->payload, data + position, static_cast<std::size_t>(chunk));
        m_server->commitBlock(block);
        position += chunk;
    }
    return true;
}

void PostmanSharedMemoryChannel::Close()
{
    if (!m_closing)
        NotifyEvent(2);
    m_closing = true;
    if (m_client)
        m_client->interrupt();
    JoinThread();
    CleanUp();
}

}  // namespace tremo
