#pragma once

#include <cstdint>
#include <vector>

// The channel to the WLAN test driver of one open adapter: one synchronous request and reply per
// I/O control.
class IDriverChannel
{
public:
    virtual ~IDriverChannel() = default;
    // Sends the I/O control with the input bytes and room for outputCapacity reply bytes. True
    // when the driver reports success; output then holds what it returned, never more than
    // outputCapacity bytes.
    virtual bool Control(std::uint32_t code, const void* input, std::uint32_t inputLength,
                         std::uint32_t outputCapacity, std::vector<std::uint8_t>& output) = 0;
};
