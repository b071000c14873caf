#pragma once

#include "wlan/link/ControlInterfaceRoot.h"
#include "wlan/platform/CZvbComPort.h"

// The transport of device type 7: frames each command as a QA request, writes it to the COM
// port of the "Settings_UART" section and reads the reply from it.
class SerialControlInterface : public ControlInterfaceRoot
{
public:
    explicit SerialControlInterface(ULMAX* engine);
    ~SerialControlInterface() override;

    int Connect() override;
    int Close() override;
    int Send(int cmdId, const void* payload, int length, void* out, int* outLength) override;

    // The settings of "Settings_UART", read when the transport is made.
    struct SUartSettings
    {
        int ComPort = 1;
        int BaudRate = 115200;
        int Parity = 0;
        int ReadIntervalTimeout = 10;
        int ReadTotalTimeoutMultiplier = 1;
        int ReadTotalTimeoutConstant = 1000;
        int WriteTotalTimeoutMultiplier = 0;
        int WriteTotalTimeoutConstant = 5000;
        int WriteCommTimeout = 1000;
        int WriteCommTimeoutCount = 20;
        int ReadCommTimeout = 5000;
        int ReadCommTimeoutCount = 20;
        int WaitReadCommTimeout = 10;
        int WaitReadCommTimeoutCount = 20;
        int WriteCommByteLimit = 0;
        int ReadCommByteLimit = 4;
    };
    const SUartSettings& Settings() const { return m_Settings; }

private:
    int SendData(const std::uint8_t* data, int length, int chunk);
    int ReadData(std::uint8_t* data, int length, int chunk);
    // Chunks of at most chunk bytes (0: all at once), each moved by Pieces.
    int Chunks(std::uint8_t* data, int length, int chunk, bool write);
    // One chunk in attempts of the section's time-out (WriteComm and ReadComm).
    int Pieces(std::uint8_t* data, int length, bool write);
    int IsReadDataReady();
    int RecvData(std::uint8_t* buffer, int* total);

    CZvbComPort m_Port;
    std::uint8_t m_Reply[1024] = {};
    SUartSettings m_Settings;
};
