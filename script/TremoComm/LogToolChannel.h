#pragma once
// Exchanges messages with a log tool through two first-generation blocks ("LURVEX_UT" to send,
// "UT_LURVEX" to receive by default). Received messages can be wrapped into MUX frames of
// source 0, so that the modem pipeline takes them like bytes from a port.
#include "TremoComm/IoChannel.h"
#include "TremoComm/SharedMemoryChannelV1.h"

#include <mutex>
#include <string>

namespace tremo {

class LogToolChannel : public IoChannel {
public:
    static constexpr int kBlockSize = 65536;

    explicit LogToolChannel(bool wrap) : m_wrap(wrap) {}
    ~LogToolChannel() override;

    int Run() override;
    int IoControl(int code, void* argument, void* extra) override;
    bool Open() override;
    void Close() override;
    bool Send(const std::uint8_t* data, int* length) override;

private:
    std::string m_sendName = "LURVEX_UT";
    std::string m_receiveName = "UT_LURVEX";
    SharedMemoryChannelV1 m_sendBlock;
    SharedMemoryChannelV1 m_receiveBlock;
    std::uint32_t m_sendTimeout = 6000;
    std::atomic<bool> m_closing{true};
    bool m_wrap;
    std::mutex m_sendLock;
};

}  // namespace tremo
