#pragma once
// One received message, owned by a queue and later by the script that took it.
#include <cstdint>
#include <string>
#include <vector>

namespace tremo {

struct MessageRecord {
    enum Kind { kModemPrimitive = 0, kModemFrame = 1, kApPrimitive = 2, kApText = 3 };

    std::int32_t kind = 0;
    std::uint32_t src = 0;
    std::uint32_t dest = 0;
    std::uint32_t sap = 0;
    std::uint32_t messageId = 0;
    std::uint32_t localSize = 0;
    std::uint32_t peerSize = 0;
    std::string text;
    bool hasLocal = false;
    std::vector<std::uint8_t> localBuffer;
    bool hasPeer = false;
    std::vector<std::uint8_t> peerBuffer;
};

}  // namespace tremo
