#pragma once

#include <cstdint>

// The byte stream under the UART frame layer: the COM port (CSerial), or bytes in memory when
// the frame layer's parsing runs on its own.
class ICtpPort
{
public:
    virtual ~ICtpPort() = default;
    // Bytes read (0 when none came within the port's time-outs).
    virtual int Read(std::uint8_t* data, int count) = 0;
    // The count given.
    virtual int Write(const std::uint8_t* data, int count) = 0;
    // Bytes received and not yet read.
    virtual int BytesInQueue() = 0;
};
