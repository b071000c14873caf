#include "TremoComm/ZhqStreamDecoder.h"

#include <algorithm>
#include <cstddef>

namespace tremo {

ZhqStreamDecoder::ZhqStreamDecoder(ByteSource source, FrameSink sink)
    : m_source(std::move(source)), m_sink(std::move(sink))
{
}

int ZhqStreamDecoder::FrameTypeAction(int t)
{
    if (t == 0 || t == 2 || t == 3 || t == 9 || t == 0xAC)
        return 1;
    if (t == 1 || (t >= 4 && t <= 8) || (t >= 10 && t <= 19))
        return 2;
    return 0;
}

int ZhqStreamDecoder::CallbackTypeOf(int t)
{
    switch (t) {
    case 0: return 1;
    case 2:
    case 3: return 2;
    case 5: return 3;
    case 9: return 4;
    case 0xAC: return 5;
    default: return 0;
    }
}

void ZhqStreamDecoder::Restart()
{
    m_state = m_syncFirst ? 1 : 2;
    m_fill = 0;
}

bool ZhqStreamDecoder::ReadByte(std::uint8_t& b)
{
    std::uint64_t offset = 0;
    if (!m_source(b, offset))
        return false;
    // The buffer never overflows: frames are at most 65543 bytes and unrecognised bytes are
    // handed on at 131070; this keeps it so whatever the stream holds.
    if (m_fill >= kFrameBufferSize)
        DeliverUnrecognised();
    // The buffer grows with what it holds, up to the largest fill: a link that only opens and
    // closes never zeroes 192 KiB.
    if (static_cast<std::size_t>(m_fill) >= m_buffer.size())
        m_buffer.resize(std::min<std::size_t>(std::max<std::size_t>(2 * m_buffer.size(), 256), kFrameBufferSize));
    m_buffer[static_cast<std::size_t>(m_fill++)] = b;
    m_lastOffset = offset;
    return true;
}

void ZhqStreamDecoder::DeliverUnrecognised()
{
    if (m_fill > 0)
        m_sink(0, m_buffer.data(), m_fill, kNoOffset);
    m_fill = 0;
}

void ZhqStreamDecoder::Step()
{
    if (m_state == 1) {
        if (SyncSearch())
            m_state = 2;
    } else if (!ReadFrame()) {
        m_state = 1;
    }
}

bool ZhqStreamDecoder::SyncSearch()
{
    std::uint8_t b = 0;
    if (!ReadByte(b))
        return false;
    if (b != 0xAC) {
        if (m_fill >= kUnrecognisedLimit)
            DeliverUnrecognised();
        return false;
    }
    for (;;) {
        if (m_fill >= kUnrecognisedLimit) {
            // Keep the 0xAC that may start the marker.
            m_fill -= 1;
            DeliverUnrecognised();
            m_buffer[0] = 0xAC;
            m_fill = 1;
        }
        const std::uint64_t markerOffset = m_lastOffset;
        static const std::uint8_t tail[3] = {0xDB, 0xCF, 0xE5};
        bool restart = false;
        for (std::uint8_t expected : tail) {
            if (!ReadByte(b))
                return false;
            if (b == 0xAC) {
                restart = true;
                break;
            }
            if (b != expected)
                return false;
        }
        if (restart)
            continue;
        Deliver(4, 0xAC, false, markerOffset);
        return true;
    }
}

bool ZhqStreamDecoder::ReadFrame()
{
    std::uint8_t flags = 0;
    if (!ReadByte(flags))
        return false;
    const std::uint64_t frameOffset = m_lastOffset;
    if (flags == 0xAC) {
        static const std::uint8_t tail[3] = {0xDB, 0xCF, 0xE5};
        for (std::uint8_t expected : tail) {
            std::uint8_t b = 0;
            if (!ReadByte(b) || b != expected)
                return false;
        }
        Deliver(4, 0xAC, false, kNoOffset);
        return true;
    }
    std::uint8_t type = 0, low = 0, high = 0;
    if (!ReadByte(type))
        return false;
    const int action = FrameTypeAction(type);
    if (action == 0)
        return false;
    if (!ReadByte(low) || !ReadByte(high))
        return false;
    int length = low | (high << 8);
    if (length == 0)
        return false;
    if (flags & 0x20)
        length += 4;
    for (int i = 0; i < length; ++i) {
        std::uint8_t b = 0;
        if (!ReadByte(b))
            return false;
    }
    Deliver(4 + length, type, action == 2, frameOffset);
    return true;
}

void ZhqStreamDecoder::Deliver(int length, int frameType, bool skipped, std::uint64_t offset)
{
    if (length > m_fill)
        length = m_fill;
    if (m_fill > length)
        m_sink(0, m_buffer.data(), m_fill - length, kNoOffset);
    if (!skipped)
        m_sink(CallbackTypeOf(frameType), m_buffer.data() + (m_fill - length), length, offset);
    m_fill = 0;
}

void ZhqStreamDecoder::DecodeAll(const std::uint8_t* data, std::size_t size, bool syncFirst, const FrameSink& sink)
{
    std::size_t position = 0;
    ZhqStreamDecoder decoder(
        [&](std::uint8_t& b, std::uint64_t& offset) {
            if (position >= size)
                return false;
            offset = position;
            b = data[position++];
            return true;
        },
        sink);
    decoder.SetSyncFirst(syncFirst);
    decoder.Restart();
    while (position < size)
        decoder.Step();
}

}  // namespace tremo
