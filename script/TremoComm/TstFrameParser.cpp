#include "TremoComm/TstFrameParser.h"

#include "TremoComm/ModuleLog.h"

#include <chrono>

namespace tremo {

TstFrameParser::TstFrameParser()
    : m_readAhead(65536),
      m_decoder([this](std::uint8_t& b) { return ReadByte(b); },
                [this](int type, const std::uint8_t* frame, int length) { Deliver(type, frame, length); })
{
}

TstFrameParser::~TstFrameParser() { StopRx(); }

bool TstFrameParser::StartRx()
{
    StopRx();
    m_fill = m_readIndex = 0;
    if (!m_fifo.Allocate(kFifoSize)) {
        ModuleLog::Log(1, "[%s] Init Buffer Fail: %d!", "TstFrameParser::StartRx", kFifoSize);
        return false;
    }
    m_decoder.Restart();
    m_abort = false;
    m_stop = false;
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (...) {
        m_stop = true;
        return false;
    }
    return true;
}

void TstFrameParser::StopRx()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_fifo.Reset();
}

bool TstFrameParser::Push(const std::uint8_t* data, int length) { return m_fifo.Write(data, length); }

void TstFrameParser::Drain(int flag)
{
    if (flag != 0)
        return;
    while (!m_stop && m_fifo.IsOpen() && !m_fifo.IsEmpty())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_abort = true;
}

bool TstFrameParser::ReadByte(std::uint8_t& b)
{
    while (m_readIndex >= m_fill) {
        if (m_stop)
            return false;
        m_fill = m_fifo.Read(m_readAhead.data(), static_cast<int>(m_readAhead.size()), 10);
        m_readIndex = 0;
        if (m_fill == 0 && m_abort.exchange(false))
            return false;
    }
    b = m_readAhead[static_cast<std::size_t>(m_readIndex++)];
    return true;
}

void TstFrameParser::Run()
{
    while (!m_stop)
        m_decoder.Step();
}

void TstFrameParser::Deliver(int type, const std::uint8_t* frame, int length)
{
    if (m_callback.callback) {
        const FrameInfo info;
        m_callback.callback(type, frame, length, &info, m_callback.user);
    }
}

}  // namespace tremo
