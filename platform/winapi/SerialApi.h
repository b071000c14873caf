#pragma once
// The serial port primitives on Linux: the serial API's operations (open by COM number, read
// and write with the port's time-outs, state, time-outs, purge, errors, queues, modem status)
// over termios and poll. COM n is the path in QUIL_COM<n>, else /dev/ttyS<n-1>.
#include "QzvCommIO.h"

#include <string>

namespace tremo {

class SerialApi {
public:
    static std::string DevicePath(int comNumber);
    // An open descriptor, or -1 with errno set. The port is opened exclusively.
    static QzvHandle Open(int comNumber);
    static void Close(QzvHandle& handle);
    static bool Write(QzvHandle handle, const void* buffer, std::uint32_t size, std::uint32_t* written);
    static bool Read(QzvHandle handle, void* buffer, std::uint32_t size, std::uint32_t* read);
    static bool SetState(QzvHandle handle, const QzvDcb& dcb);
    static bool GetState(QzvHandle handle, QzvDcb& dcb);
    static bool SetTimeouts(QzvHandle handle, const QzvCommTimeouts& timeouts);
    static bool GetTimeouts(QzvHandle handle, QzvCommTimeouts& timeouts);
    static bool Purge(QzvHandle handle, std::uint32_t flags);
    static bool ClearError(QzvHandle handle, std::uint32_t* errors, QzvComStat* status);
    static bool SetupQueues(QzvHandle handle, std::uint32_t rxSize, std::uint32_t txSize);
    static bool GetModemStatus(QzvHandle handle, std::uint32_t* status);
};

}  // namespace tremo
