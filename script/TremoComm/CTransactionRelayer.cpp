#include "TremoComm/CTransactionRelayer.h"

#include "TremoComm/IoChannel.h"
#include "TremoComm/Link.h"

#include <algorithm>
#include <vector>

namespace tremo {

CTransactionRelayer::~CTransactionRelayer() { Stop(); }

bool CTransactionRelayer::Start(const std::string& txName, const std::string& rxName, Link* link)
{
    m_rx = std::make_unique<SharedMemoryChannelV1>();
    m_rx->Open(rxName, m_blockSize);
    m_tx = std::make_unique<SharedMemoryChannelV1>();
    m_tx->Open(txName, m_blockSize);
    m_rx->SetReady();
    m_link = link;
    m_stop = false;
    try {
        m_thread = std::thread([this] { Relay(); });
    } catch (...) {
        Stop();
        return false;
    }
    return true;
}

void CTransactionRelayer::Relay()
{
    std::vector<std::uint8_t> buffer(131070);
    while (!m_stop) {
        // Without a view there is nothing to wait on: the thread ends rather than spin.
        if (!m_rx || !m_rx->HasView())
            break;
        std::int32_t count = m_rx->Receive(buffer.data(), static_cast<int>(buffer.size()));
        if (count > 0 && m_link)
            m_link->IoControl(kInjectRxData, buffer.data(), &count);
    }
}

int CTransactionRelayer::Send(const std::uint8_t* data, int length)
{
    if (!m_tx)
        return 0;
    int position = 0;
    int remaining = length;
    int chunk = 0;
    while (remaining > 0) {
        chunk = std::min(remaining, m_blockSize - 4);
        const int result = m_tx->Send(data + position, chunk);
        if (result <= 0)
            break;
        position += result;
        remaining -= result;
    }
    return chunk;
}

void CTransactionRelayer::Stop()
{
    m_stop = true;
    if (m_rx) {
        m_rx->ResetReady();
        m_rx->SetStop();
    }
    if (m_tx)
        m_tx->SetStop();
    if (m_thread.joinable())
        m_thread.join();
    m_rx.reset();
    m_tx.reset();
}

}  // namespace tremo
