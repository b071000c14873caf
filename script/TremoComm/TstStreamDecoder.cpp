#include "TremoComm/TstStreamDecoder.h"

namespace tremo {

TstStreamDecoder::TstStreamDecoder(ByteSource source, FrameSink sink)
    : m_source(std::move(source)), m_sink(std::move(sink))
{
    m_frame55.reserve(131072);
    m_frameA5.reserve(16384);
}

bool TstStreamDecoder::IsKnownType(std::uint8_t t)
{
    return t == 0x60 || t == 0x64 || (t >= 0xA0 && t <= 0xA7) || (t >= 0xB0 && t <= 0xB7) || IsRawType(t);
}

bool TstStreamDecoder::TakeSourceFailure()
{
    const bool failed = m_sourceFailed;
    m_sourceFailed = false;
    return failed;
}

bool TstStreamDecoder::ReadByte(std::uint8_t& b)
{
    if (!m_source(b)) {
        m_sourceFailed = true;
        return false;
    }
    return true;
}

void TstStreamDecoder::Step()
{
    switch (m_state) {
    case 1: {
        m_frame55.clear();
        m_frameA5.clear();
        std::uint8_t b = 0;
        if (!ReadByte(b))
            return;
        if (b == 0x55)
            m_state = 2;
        else if (b == 0xA5)
            m_state = 3;
        return;
    }
    case 2:
        if (!Read55Frame())
            m_state = 1;
        return;
    case 3:
        if (!ReadA5Frame())
            m_state = 1;
        return;
    default:
        m_state = 1;
        return;
    }
}

bool TstStreamDecoder::ReadEscaped(std::uint8_t& result, bool raw)
{
    std::uint8_t b = 0;
    if (!ReadByte(b))
        return false;
    if (raw) {
        result = b;
        return true;
    }
    for (;;) {
        if (b == 0xA5) {
            m_state = 4;
            if (!ReadA5Frame())
                return false;
            m_state = 2;
            if (!ReadByte(b))
                return false;
            continue;
        }
        if (b != 0x5A) {
            result = b;
            return true;
        }
        std::uint8_t c = 0;
        if (!ReadByte(c))
            return false;
        for (;;) {
            if (c == 0xA5) {
                m_state = 5;
                if (!ReadA5Frame())
                    return false;
                m_state = 2;
                if (!ReadByte(c))
                    return false;
                continue;
            }
            if (c == 0x01) {
                result = 0xA5;
                return true;
            }
            if (c == 0x5A) {
                result = 0x5A;
                return true;
            }
            return false;
        }
    }
}

bool TstStreamDecoder::Read55Frame()
{
    m_frame55.assign(1, 0x55);
    std::uint8_t high = 0, low = 0, type = 0;
    if (!ReadEscaped(high, false))
        return false;
    m_frame55.push_back(high);
    if (!ReadEscaped(low, false))
        return false;
    m_frame55.push_back(low);
    if (!ReadEscaped(type, false))
        return false;
    m_frame55.push_back(type);
    std::uint8_t checksum = 0x55 ^ high ^ low ^ type;
    const int length = high * 256 + low;
    if (length <= 1)
        return false;
    if (!IsKnownType(type) && type == 0x5E)
        return false;
    const bool raw = IsRawType(type);
    for (int i = 0; i < length - 1; ++i) {
        std::uint8_t b = 0;
        if (!ReadEscaped(b, raw))
            return false;
        m_frame55.push_back(b);
        checksum ^= b;
    }
    std::uint8_t received = 0;
    if (!ReadEscaped(received, false))
        return false;
    m_frame55.push_back(received);
    if (received != checksum) {
        m_sink(kChecksumError, m_frame55.data(), length + 4);
        return false;
    }
    m_sink(IsKnownType(type) ? kKnownFrame : kOtherFrame, m_frame55.data(), length + 4);
    m_state = 1;
    return true;
}

bool TstStreamDecoder::ReadA5Frame()
{
    std::uint8_t low = 0, high = 0;
    if (!ReadByte(low) || !ReadByte(high))
        return false;
    const int length = low + high * 256;
    if (length > kMaxA5Length)
        return false;
    m_frameA5.assign({0xA5, low, high});
    std::uint8_t checksum = 0xA5 ^ low ^ high;
    for (int i = 0; i < length; ++i) {
        std::uint8_t b = 0;
        if (!ReadByte(b))
            return false;
        m_frameA5.push_back(b);
        checksum ^= b;
    }
    std::uint8_t received = 0;
    if (!ReadByte(received))
        return false;
    m_frameA5.push_back(received);
    if (received != checksum) {
        m_sink(kChecksumError, m_frameA5.data(), length + 4);
        return false;
    }
    m_sink(kKnownFrame, m_frameA5.data(), length + 4);
    m_state = 1;
    return true;
}

void TstStreamDecoder::DecodeAll(const std::uint8_t* data, std::size_t size, const FrameSink& sink)
{
    std::size_t position = 0;
    TstStreamDecoder decoder(
        [&](std::uint8_t& b) {
            if (position >= size)
                return false;
            b = data[position++];
            return true;
        },
        sink);
    while (position < size)
        decoder.Step();
}

}  // namespace tremo
