#pragma once
// Command frames to the handset: 0x55, big-endian payload length, type, payload, XOR checksum.
// Every byte after the 0x55 is escaped (0x55 -> 5A 01, 0x5A -> 5A 5A), except the payload of a
// modem command, which travels raw.
#include <cstdint>

namespace tremo {

class TstCommandEncoder {
public:
    static constexpr int kMaxPayload = 65535;
    // Bytes written; 0 without an output buffer, for a payload above 65535 bytes or when the
    // frame does not fit the capacity.
    static int EncodeModemCommand(const std::uint8_t* payload, int length, std::uint8_t* out, int capacity);
    static int EncodeApCommand(const std::uint8_t* payload, int length, std::uint8_t* out, int capacity);
};

}  // namespace tremo
