#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A COM port (the overlapped serial I/O of the original platform) as a terminal device:
// port n is the path that QUIL_COM<n> names, else /dev/ttyS<n-1>. It is opened exclusively and
// without blocking; each transfer waits for the port with poll, so the time-outs of the
// "Settings_UART" section keep their meaning.
class CZvbComPort
{
public:
    CZvbComPort() = default;
    ~CZvbComPort() { Close(); }
    CZvbComPort(const CZvbComPort&) = delete;
    CZvbComPort& operator=(const CZvbComPort&) = delete;

    static std::string PathOf(int portNumber);

    // Opens an existing port; false with errno kept in LastError().
    bool Open(int portNumber);
    // Raw mode, the baud rate, 8 data bits and the parity code (0 none, 1 odd, 2 even,
    // 3 mark, 4 space); the stop bits stay as they are. False when the settings are refused.
    bool Configure(int baudRate, int parity);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    int LastError() const { return m_lastError; }

    // Waits up to timeoutMs until the port takes bytes, then writes what it takes: the count
    // written, 0 when the wait timed out, -1 on an error.
    int WriteSome(const std::uint8_t* data, std::size_t length, int timeoutMs);
    // Waits up to timeoutMs for bytes, then reads what is there (at most length): the count, 0
    // when the wait timed out, -1 on an error.
    int ReadSome(std::uint8_t* data, std::size_t length, int timeoutMs);
    // Bytes waiting in the receive queue; -1 on an error.
    int Waiting();
    // Waits up to timeoutMs for received bytes.
    void WaitReadable(int timeoutMs);

private:
    // One wait and one transfer in either direction (data is only read from when writing).
    int Transfer(std::uint8_t* data, std::size_t length, int timeoutMs, bool write);

    int m_fd = -1;
    int m_lastError = 0;
};
