#pragma once
// A channel without a transport: what is sent through it goes straight to its own sink. A link
// fed only by injection runs on it.
#include "TremoComm/IoChannel.h"

namespace tremo {

class LoopbackChannel : public IoChannel {
public:
    int Run() override { return 0; }
    int IoControl(int, void*, void*) override { return -1; }
    bool Open() override
    {
        m_open = true;
        return true;
    }
    void Close() override { m_open = false; }
    bool Send(const std::uint8_t* data, int* length) override;

private:
    std::atomic<bool> m_open{false};
};

}  // namespace tremo
