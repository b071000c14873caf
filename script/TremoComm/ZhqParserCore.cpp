#include "TremoComm/ZhqParserCore.h"

#include <algorithm>
#include <cstring>

namespace tremo {

ZhqParserCore::ZhqParserCore()
    : m_cache(4096),
      m_decoder([this](std::uint8_t& b, std::uint64_t& offset) { return ReadByte(b, offset); },
                [this](int type, const std::uint8_t* frame, int length, std::uint64_t offset) {
                    Deliver(type, frame, length, offset);
                })
{
}

ZhqParserCore::~ZhqParserCore() { StopRx(); }

bool ZhqParserCore::StartRx()
{
    StopRx();
    if (!m_fifo.Allocate(kFifoSize))
        return false;
    m_cacheFill = m_cacheIndex = 0;
    m_recordLeft = 0;
    m_decoder.Restart();
    m_stop = false;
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

void ZhqParserCore::StopRx()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_fifo.Reset();
}

bool ZhqParserCore::PushRecord(int, const std::uint8_t* data, int length, std::uint64_t streamOffset)
{
    if (!m_fifo.IsOpen())
        return false;
    std::uint8_t header[12];
    const auto size = static_cast<std::uint32_t>(length);
    for (int i = 0; i < 4; ++i)
        header[i] = static_cast<std::uint8_t>(size >> (8 * i));
    for (int i = 0; i < 8; ++i)
        header[4 + i] = static_cast<std::uint8_t>(streamOffset >> (8 * i));
    return m_fifo.Write(header, 4) && m_fifo.Write(header + 4, 8) && m_fifo.Write(data, length);
}

bool ZhqParserCore::ReadExact(std::uint8_t* destination, int n)
{
    int got = 0;
    while (got < n) {
        if (m_stop)
            return false;
        got += m_fifo.Read(destination + got, n - got, 10);
    }
    return true;
}

bool ZhqParserCore::ReadByte(std::uint8_t& b, std::uint64_t& offset)
{
    while (m_cacheIndex >= m_cacheFill) {
        if (m_stop)
            return false;
        if (m_recordLeft == 0) {
            if (!m_fifo.WaitFor(12, 10))
                continue;
            std::uint8_t header[12];
            if (!ReadExact(header, 12))
                return false;
            m_recordLeft = 0;
            m_offset = 0;
            for (int i = 0; i < 4; ++i)
                m_recordLeft |= static_cast<std::uint32_t>(header[i]) << (8 * i);
            for (int i = 0; i < 8; ++i)
                m_offset |= static_cast<std::uint64_t>(header[4 + i]) << (8 * i);
            continue;
        }
        const int want = static_cast<int>(std::min<std::uint32_t>(m_recordLeft, 4096));
        const int got = m_fifo.Read(m_cache.data(), want, 10);
        m_cacheFill = got;
        m_cacheIndex = 0;
        m_recordLeft -= static_cast<std::uint32_t>(got);
    }
    b = m_cache[static_cast<std::size_t>(m_cacheIndex++)];
    offset = m_offset++;
    return true;
}

void ZhqParserCore::Deliver(int type, const std::uint8_t* frame, int length, std::uint64_t offset)
{
    if (!m_callback.callback)
        return;
    FrameInfo info;
    info.coreNumber = 0;
    info.streamOffset = offset;
    m_callback.callback(type, frame, length, &info, m_callback.user);
}

}  // namespace tremo
