#pragma once
// First stage of a modem link: takes the channel's bytes into a 5 MiB FIFO for the demultiplexer.
#include "TremoComm/ByteFifo.h"
#include "TremoComm/DataReceiver.h"

namespace tremo {

class LoggingDataAcquiror : public DataReceiver {
public:
    static constexpr int kFifoSize = 5242880;

    bool StartRx() override;
    void StopRx() override { m_fifo.Reset(); }
    bool Push(const std::uint8_t* data, int length) override { return m_fifo.Write(data, length); }
    bool IsFull() override { return false; }
    bool IsEmpty() override { return m_fifo.IsEmpty(); }

    ByteFifo& Fifo() { return m_fifo; }

private:
    ByteFifo m_fifo;
};

}  // namespace tremo
