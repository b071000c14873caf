#pragma once

#include "wlan/ctp/ICtpPort.h"
#include "wlan/platform/CZvbComPort.h"

// The COM port of the serial adapter stack on a terminal device (CZvbComPort: COM n is the path
// QUIL_COM<n> names, else /dev/ttyS<n-1>). Reads wait by poll with the port's time-outs: at
// most 1000 ms plus 1 ms per byte (never more than 2000 ms) in all, and 10 ms between bytes once
// bytes come. Writes go out one byte at a time, each waiting at most 1000 ms.
class CSerial : public ICtpPort
{
public:
    CSerial() = default;
    ~CSerial() override { Close(); }

    // 1 open (also when it already was), 0 failed. Parity codes: 0 none, 1 odd, 2 even,
    // 3 mark, 4 space.
    int Open(int portNumber, int baudRate, int parity);
    int Close();
    int Read(std::uint8_t* data, int count) override;
    int Write(const std::uint8_t* data, int count) override;
    int WriteByte(std::uint8_t byte);
    int BytesInQueue() override;
    bool IsOpen() const { return m_bOpen; }

private:
    CZvbComPort m_port;
    bool m_bOpen = false;
};
