#include "TremoComm/TstCommandEncoder.h"

#include <vector>

namespace tremo {

namespace {

class EscapedWriter {
public:
    EscapedWriter(std::uint8_t* out, int capacity) : m_out(out), m_capacity(capacity) {}
    void Raw(std::uint8_t b)
    {
        if (m_count < m_capacity)
            m_out[m_count] = b;
        ++m_count;
    }
    void Escaped(std::uint8_t b)
    {
        if (b == 0x55) {
            Raw(0x5A);
            Raw(0x01);
        } else if (b == 0x5A) {
            Raw(0x5A);
            Raw(0x5A);
        } else {
            Raw(b);
        }
    }
    // The frame, or 0 when it did not fit.
    int Result() const { return m_count <= m_capacity ? m_count : 0; }

private:
    std::uint8_t* m_out;
    int m_capacity;
    int m_count = 0;
};

bool Acceptable(const std::uint8_t* payload, int length, const std::uint8_t* out)
{
    return out && length >= 0 && length <= TstCommandEncoder::kMaxPayload && (payload || length == 0);
}

}  // namespace

int TstCommandEncoder::EncodeModemCommand(const std::uint8_t* payload, int length, std::uint8_t* out, int capacity)
{
    if (!Acceptable(payload, length, out))
        return 0;
    EscapedWriter writer(out, capacity);
    const auto high = static_cast<std::uint8_t>(length >> 8);
    const auto low = static_cast<std::uint8_t>(length & 0xFF);
    std::uint8_t checksum = 0x55 ^ high ^ low ^ 0xD0;
    writer.Raw(0x55);
    writer.Escaped(high);
    writer.Escaped(low);
    writer.Escaped(0xD0);
    for (int i = 0; i < length; ++i) {
        writer.Raw(payload[i]);
        checksum ^= payload[i];
    }
    writer.Escaped(checksum);
    return writer.Result();
}

int TstCommandEncoder::EncodeApCommand(const std::uint8_t* payload, int length, std::uint8_t* out, int capacity)
{
    if (!Acceptable(payload, length, out))
        return 0;
    EscapedWriter writer(out, capacity);
    const auto high = static_cast<std::uint8_t>(length >> 8);
    const auto low = static_cast<std::uint8_t>(length & 0xFF);
    std::uint8_t checksum = 0x55 ^ high ^ low ^ 0x66;
    writer.Raw(0x55);
    writer.Escaped(high);
    writer.Escaped(low);
    writer.Escaped(0x66);
    for (int i = 0; i < length; ++i) {
        writer.Escaped(payload[i]);
        checksum ^= payload[i];
    }
    writer.Escaped(checksum);
    return writer.Result();
}

}  // namespace tremo
