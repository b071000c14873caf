#include "CZvbSimHif.h"

#include "QuilByteOrder.h"
#include "zvbdevice/ZvbWire.h"

#include <algorithm>
#include <cstring>

namespace {

// A length word (the engine's order) and its bytes: false when the length goes past the payload.
bool HifBlock(const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& out)
{
    if (n < 4)
        return false;
    const std::uint32_t length = quilbytes::LoadLe32(p);
    if (length > n - 4)
        return false;
    out.assign(p + 4, p + 4 + length);
    return true;
}

}  // namespace

void CZvbSimHif::Count()
{
    if (!m_running)
        return;
    const std::uint32_t packets = std::max<std::uint32_t>(m_block[2], 1);
    const std::uint32_t length = m_block[3] ? m_block[0] : std::uint32_t(m_tx.size());
    m_txPackets += packets;
    m_rxPackets += packets;
    m_txBytes += packets * length;
    m_rxBytes += packets * length;
}

void CZvbSimHif::Start(const std::uint32_t* block)
{
    std::copy(block, block + 11, m_block);
    m_running = true;
    m_txPackets = m_rxPackets = m_txBytes = m_rxBytes = 0;
    m_rx = m_tx;
}

std::vector<std::uint32_t> CZvbSimHif::Status()
{
    Count();
    const std::uint32_t failed = m_rx == m_tx ? 0 : 1;
    return {failed, failed, m_txPackets, m_rxPackets, m_txBytes, m_rxBytes, m_block[5]};
}

bool CZvbSimHif::Answer(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& data,
                        std::uint16_t& status)
{
    constexpr std::uint16_t kOk = 0, kBadRequest = 1;
    status = kOk;
    auto word = [&](std::uint32_t v) {
        std::uint8_t b[4];
        zvbwire::StoreBe32(b, v);
        data.insert(data.end(), b, b + 4);
    };
    switch (cmdId) {
    case 0x1524:
        if (n < 44) {
            status = kBadRequest;
            return true;
        }
        std::uint32_t block[11];
        for (int i = 0; i < 11; ++i)
            block[i] = zvbwire::LoadBe32(p + 4 * i);
        Start(block);
        return true;
    case 0x1525:
        m_running = false;
        return true;
    case 0x1526:
        for (std::uint32_t v : Status())
            word(v);
        return true;
    case 0x1527:
    case 0x1528:
        // The engine sends these length words in its own (little-endian) order.
        if (!HifBlock(p, n, cmdId == 0x1527 ? m_tx : m_rx))
            status = kBadRequest;
        return true;
    case 0x1529:
        word(std::uint32_t(m_tx.size()));
        data.insert(data.end(), m_tx.begin(), m_tx.end());
        word(std::uint32_t(m_rx.size()));
        data.insert(data.end(), m_rx.begin(), m_rx.end());
        return true;
    case 0x152A:
        if (n < 4)
            status = kBadRequest;
        else
            m_udma = quilbytes::LoadLe32(p) & 0xFF;  // host order, as the engine sends it
        return true;
    case 0x2102: {
        if (n < 4) {
            status = kBadRequest;
            return true;
        }
        const std::uint32_t id = quilbytes::LoadLe32(p);  // host order, as the engine sends it
        word(id < 0x100 ? id : 0xFFFF);
        if (id >= 0x100)
            status = 3;
        return true;
    }
    default:
        return false;
    }
}

bool CZvbSimHif::AnswerDriver(std::uint32_t number, const std::uint8_t* p, std::size_t n,
                              std::vector<std::uint8_t>& reply)
{
    switch (number) {
    case 59:
        if (n < 44)
            return false;
        std::uint32_t block[11];
        for (int i = 0; i < 11; ++i)
            block[i] = quilbytes::LoadLe32(p + 4 * i);
        Start(block);
        return true;
    case 60:
        m_running = false;
        return true;
    case 61:
        for (std::uint32_t v : Status())
            quilbytes::AppendLe<std::uint32_t>(reply, v);
        return true;
    case 62:
    case 64:
        return HifBlock(p, n, number == 64 ? m_tx : m_rx);
    case 63: {
        if (n < 4)
            return false;
        reply = quilbytes::LoadLe32(p) == 1 ? m_tx : m_rx;
        return true;
    }
    case 77:
        if (n < 4)
            return false;
        m_udma = quilbytes::LoadLe32(p) & 0xFF;
        return true;
    default:
        return false;
    }
}
