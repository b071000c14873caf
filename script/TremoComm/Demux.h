#pragma once
// Second stage of a modem link: reads the acquirer's FIFO on a thread of its own, finds MUX
// frames and pushes each payload to the upper parser of its source.
#include "TremoComm/DataReceiver.h"
#include "TremoComm/MuxStreamDecoder.h"

#include <memory>
#include <thread>

namespace tremo {

class FrameParser;
class LoggingDataAcquiror;

class Demux : public DataReceiver {
public:
    Demux();
    ~Demux() override;

    void SetAcquirer(std::shared_ptr<LoggingDataAcquiror> acquirer) { m_acquirer = std::move(acquirer); }
    void ReleaseAcquirer() { m_acquirer.reset(); }
    void SetUpperParser(int slot, FrameParser* parser);

    bool StartRx() override;
    void StopRx() override;
    bool Push(const std::uint8_t*, int) override { return false; }

private:
    int ReadAcquirer(std::uint8_t* destination, int n);
    bool DeliverPayload(int sourceId, int slot, const std::uint8_t* payload, int length, std::uint64_t offset);

    std::shared_ptr<LoggingDataAcquiror> m_acquirer;
    std::thread m_thread;
    std::atomic<bool> m_stop{true};
    FrameParser* m_upper[MuxStreamDecoder::kListSize] = {};
    MuxStreamDecoder m_decoder;
};

}  // namespace tremo
