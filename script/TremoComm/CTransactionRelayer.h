#pragma once
// Relay mode: another process owns the handset's port. What it received arrives in the rx block
// and is injected into the device's primary link; command frames go out through the tx block.
#include "TremoComm/SharedMemoryChannelV1.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace tremo {

class Link;

class CTransactionRelayer {
public:
    CTransactionRelayer() = default;
    virtual ~CTransactionRelayer();

    bool Start(const std::string& txName, const std::string& rxName, Link* link);
    // Sends in chunks of at most block size - 4; the size of the last chunk tried.
    int Send(const std::uint8_t* data, int length);
    void Stop();

private:
    void Relay();

    std::unique_ptr<SharedMemoryChannelV1> m_rx;
    std::unique_ptr<SharedMemoryChannelV1> m_tx;
    Link* m_link = nullptr;
    int m_blockSize = 65536;
    std::atomic<bool> m_stop{true};
    std::thread m_thread;
};

}  // namespace tremo
