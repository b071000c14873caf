#include "TremoComm/LogToolChannel.h"

#include "TremoComm/DataReceiver.h"

#include <vector>

namespace tremo {

namespace {

// "<name>_Write" must fit a 128-byte name buffer with its terminator.
constexpr std::size_t kMaxBaseName = 121;

}  // namespace

LogToolChannel::~LogToolChannel() { Close(); }

int LogToolChannel::IoControl(int code, void* argument, void*)
{
    if (code == 0x2001) {
        if (!argument)
            return -1;
        m_sendTimeout = static_cast<std::uint32_t>(*static_cast<std::int32_t*>(argument));
        m_sendBlock.SetSendTimeout(m_sendTimeout);
        return 0;
    }
    if (code == 0x2002) {
        if (!argument)
            return -1;
        const auto* names = static_cast<const char* const*>(argument);
        // Names too long for the derived object names are refused rather than cut.
        for (int i = 0; i < 2; ++i)
            if (names[i] && std::string(names[i]).size() > kMaxBaseName)
                return -1;
        if (names[0])
            m_sendName = names[0];
        if (names[1])
            m_receiveName = names[1];
        return 0;
    }
    return -1;
}

bool LogToolChannel::Open()
{
    if (!m_sink)
        return false;
    if (!m_receiveBlock.Open(m_receiveName, kBlockSize, false))
        return false;
    if (!m_sendBlock.Open(m_sendName, kBlockSize, false)) {
        m_receiveBlock.Close();
        return false;
    }
    m_sendBlock.SetSendTimeout(m_sendTimeout);
    m_closing = false;
    if (!StartThread()) {
        m_closing = true;
        m_receiveBlock.Close();
        m_sendBlock.Close();
        return false;
    }
    return true;
}

void LogToolChannel::Close()
{
    if (!m_closing)
        NotifyEvent(2);
    m_closing = true;
    m_sendBlock.SetStop();
    m_receiveBlock.SetStop();
    JoinThread();
    m_receiveBlock.Close();
    m_sendBlock.Close();
}

bool LogToolChannel::Send(const std::uint8_t* data, int* length)
{
    if (!length)
        return false;
    std::lock_guard<std::mutex> guard(m_sendLock);
    return m_sendBlock.Write(data, *length) != 0;
}

int LogToolChannel::Run()
{
    std::vector<std::uint8_t> message(6 + kBlockSize);
    while (!m_closing) {
        const int n = m_receiveBlock.Receive(message.data() + 6, kBlockSize);
        if (n <= 0)
            continue;
        if (m_wrap) {
            const std::uint8_t header[6] = {0xAC, 0xCA, 0x00, 0xFF, std::uint8_t(n & 0xFF), std::uint8_t(n >> 8)};
            std::copy(header, header + 6, message.begin());
            if (m_sink)
                m_sink->Push(message.data(), n + 6);
        } else if (m_sink) {
            m_sink->Push(message.data() + 6, n);
        }
        m_rxBytes += static_cast<std::uint64_t>(n);
    }
    return 0;
}

}  // namespace tremo
