#pragma once
// Third stage of a modem link: reads the records of one MUX source as one byte stream, finds
// ZHQ frames and calls the ZHQ frame callback on a thread of its own.
#include "TremoComm/ByteFifo.h"
#include "TremoComm/ConnectParams.h"
#include "TremoComm/FrameParser.h"
#include "TremoComm/ZhqStreamDecoder.h"

#include <thread>
#include <vector>

namespace tremo {

class ZhqParserCore : public FrameParser {
public:
    static constexpr int kFifoSize = 2097152;

    ZhqParserCore();
    ~ZhqParserCore() override;

    void SetCallback(FrameCallbackSlot slot) { m_callback = slot; }
    void SetSyncFirst(bool syncFirst) { m_decoder.SetSyncFirst(syncFirst); }

    bool StartRx() override;
    void StopRx() override;
    bool Push(const std::uint8_t*, int) override { return false; }
    bool PushRecord(int sourceId, const std::uint8_t* data, int length, std::uint64_t streamOffset) override;

private:
    bool ReadByte(std::uint8_t& b, std::uint64_t& offset);
    bool ReadExact(std::uint8_t* destination, int n);
    void Deliver(int type, const std::uint8_t* frame, int length, std::uint64_t offset);

    FrameCallbackSlot m_callback;
    std::thread m_thread;
    std::atomic<bool> m_stop{true};
    ByteFifo m_fifo;
    std::vector<std::uint8_t> m_cache;
    int m_cacheFill = 0;
    int m_cacheIndex = 0;
    std::uint32_t m_recordLeft = 0;
    std::uint64_t m_offset = 0;
    ZhqStreamDecoder m_decoder;
};

}  // namespace tremo
