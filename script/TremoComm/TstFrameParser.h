#pragma once
// The receiving stage of an AP link: the channel pushes bytes into a 2 MiB FIFO; the parser
// thread decodes TST frames from it and calls the TST frame callback.
#include "TremoComm/ByteFifo.h"
#include "TremoComm/ConnectParams.h"
#include "TremoComm/FrameParser.h"
#include "TremoComm/TstStreamDecoder.h"

#include <thread>
#include <vector>

namespace tremo {

class TstFrameParser : public FrameParser {
public:
    static constexpr int kFifoSize = 2097152;

    TstFrameParser();
    ~TstFrameParser() override;

    void SetCallback(FrameCallbackSlot slot) { m_callback = slot; }
    bool StartRx() override;
    void StopRx() override;
    bool Push(const std::uint8_t* data, int length) override;
    bool IsFull() override { return m_fifo.IsFull(); }
    bool IsEmpty() override { return m_fifo.IsEmpty(); }
    void Drain(int flag) override;
    bool PushRecord(int, const std::uint8_t*, int, std::uint64_t) override { return false; }

private:
    void Run();
    bool ReadByte(std::uint8_t& b);
    void Deliver(int type, const std::uint8_t* frame, int length);

    FrameCallbackSlot m_callback;
    std::thread m_thread;
    std::atomic<bool> m_stop{true};
    std::atomic<bool> m_abort{false};
    std::vector<std::uint8_t> m_readAhead;
    int m_fill = 0;
    int m_readIndex = 0;
    ByteFifo m_fifo;
    TstStreamDecoder m_decoder;
};

}  // namespace tremo
