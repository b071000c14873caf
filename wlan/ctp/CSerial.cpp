#include "wlan/ctp/CSerial.h"

#include "wlan/ctp/CtpTrace.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr int kSerialReadIntervalMs = 10;
constexpr int kSerialReadConstantMs = 1000;
constexpr int kSerialReadWaitMs = 2000;
constexpr int kSerialWriteWaitMs = 1000;

}  // namespace

int CSerial::Open(int portNumber, int baudRate, int parity)
{
    if (m_bOpen)
        return 1;
    if (!m_port.Open(portNumber)) {
        CtpTrace("Create UART Port Fail. Error code: 0x%x", unsigned(m_port.LastError()));
        return 0;
    }
    CtpDebug("CSerial::Open   +++");
    if (!m_port.Configure(baudRate, parity)) {
        CtpTrace("SetCommState Fail 0x%x", unsigned(m_port.LastError()));
        m_port.Close();
        return 0;
    }
    m_bOpen = true;
    return 1;
}

int CSerial::Close()
{
    if (m_bOpen)
        m_port.Close();
    m_bOpen = false;
    return 1;
}

int CSerial::Read(std::uint8_t* data, int count)
{
    if (!m_bOpen || count <= 0)
        return 0;
    using Clock = std::chrono::steady_clock;
    const int totalMs = std::min(kSerialReadConstantMs + count, kSerialReadWaitMs);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(totalMs);
    int done = 0;
    while (done < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        const int wait = done == 0 ? int(left) : int(std::min<long long>(left, kSerialReadIntervalMs));
        const int n = m_port.ReadSome(data + done, std::size_t(count - done), wait);
        if (n < 0)
            break;
        if (n == 0 && done > 0)
            break;  // the bytes stopped coming
        done += n;
    }
    return done;
}

int CSerial::WriteByte(std::uint8_t byte)
{
    if (m_bOpen)
        m_port.WriteSome(&byte, 1, kSerialWriteWaitMs);
    return 1;
}

int CSerial::Write(const std::uint8_t* data, int count)
{
    if (!m_bOpen)
        return 0;
    for (int i = 0; i < count; ++i)
        WriteByte(data[i]);
    return count;
}

int CSerial::BytesInQueue()
{
    if (!m_bOpen)
        return 0;
    return std::max(0, m_port.Waiting());
}
