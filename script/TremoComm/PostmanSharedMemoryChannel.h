#pragma once
// Talks to a peer process through two second-generation rings: it creates its sending ring
// (100-byte blocks, 660 of them) and opens the peer's receiving ring (300-byte blocks, 50000).
#include "TremoComm/IoChannel.h"
#include "TremoComm/SharedMemoryClient.h"
#include "TremoComm/SharedMemoryServer.h"

#include <memory>
#include <mutex>
#include <string>

namespace tremo {

class PostmanSharedMemoryChannel : public IoChannel {
public:
    static constexpr std::uint32_t kSendBlockSize = 100;
    static constexpr std::uint32_t kSendQueueSize = 660;
    static constexpr std::uint32_t kReceiveBlockSize = 300;
    static constexpr std::uint32_t kReceiveQueueSize = 50000;

    ~PostmanSharedMemoryChannel() override;

    int Run() override;
    int IoControl(int code, void* argument, void* extra) override;
    bool Open() override;
    void Close() override;
    bool Send(const std::uint8_t* data, int* length) override;

private:
    void CleanUp();

    std::atomic<bool> m_closing{true};
    std::unique_ptr<SharedMemoryServer> m_server;
    std::unique_ptr<SharedMemoryClient> m_client;
    std::mutex m_sendLock;
    std::string m_sendName;
    std::string m_receiveName;
    void* m_txCallback = nullptr;
    void* m_txUser = nullptr;
};

}  // namespace tremo
