#include "TremoComm/Demux.h"

#include "TremoComm/FrameParser.h"
#include "TremoComm/LoggingDataAcquiror.h"
#include "TremoComm/ModuleLog.h"

#include <chrono>

namespace tremo {

Demux::Demux()
    : m_decoder([this](std::uint8_t* destination, int n) { return ReadAcquirer(destination, n); },
                [this](int sourceId, int slot, const std::uint8_t* payload, int length, std::uint64_t offset) {
                    return DeliverPayload(sourceId, slot, payload, length, offset);
                })
{
}

Demux::~Demux() { StopRx(); }

void Demux::SetUpperParser(int slot, FrameParser* parser)
{
    if (slot >= 0 && slot < MuxStreamDecoder::kListSize)
        m_upper[slot] = parser;
}

bool Demux::StartRx()
{
    StopRx();
    m_decoder.Restart();
    m_stop = false;
    // Gives the acquirer's writer a moment to begin, as the stages always have.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    try {
        m_thread = std::thread([this] {
            while (!m_stop)
                m_decoder.Step();
        });
    } catch (...) {
        m_stop = true;
        return false;
    }
    return true;
}

void Demux::StopRx()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_acquirer)
        m_acquirer->Fifo().Reset();
}

int Demux::ReadAcquirer(std::uint8_t* destination, int n)
{
    int got = 0;
    while (got < n && !m_stop) {
        if (!m_acquirer)
            break;
        got += m_acquirer->Fifo().Read(destination + got, n - got, 10);
    }
    return got;
}

bool Demux::DeliverPayload(int sourceId, int slot, const std::uint8_t* payload, int length, std::uint64_t offset)
{
    if (FrameParser* parser = m_upper[slot])
        return parser->PushRecord(sourceId, payload, length, offset);
    if (slot != MuxStreamDecoder::kDropSlot)
        ModuleLog::Log(1, "[DEMUX] No upper parser or incorrect type [%u]", static_cast<unsigned>(sourceId));
    return false;
}

}  // namespace tremo
