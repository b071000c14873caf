#include "CZvbSimMps.h"

#include "zvbdevice/ZvbWire.h"

std::vector<std::uint32_t> CZvbSimMps::Array(std::uint16_t cmdId, std::uint32_t band) const
{
    auto it = m_arrays.find((std::uint64_t(cmdId) << 32) | band);
    return it == m_arrays.end() ? std::vector<std::uint32_t>() : it->second;
}

bool CZvbSimMps::Answer(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>&,
                        std::uint16_t& status)
{
    constexpr std::uint16_t kOk = 0, kBadRequest = 1;
    status = kOk;
    switch (cmdId) {
    case 0x1515:
    case 0x1516:
    case 0x1517:
    case 0x1518:
    case 0x1536:
    case 0x1537:
    case 0x1538: {
        if (n < 4 || n % 4 != 0) {
            status = kBadRequest;
            return true;
        }
        std::vector<std::uint32_t> words;
        for (std::size_t i = 4; i + 4 <= n; i += 4)
            words.push_back(zvbwire::LoadBe32(p + i));
        m_arrays[(std::uint64_t(cmdId) << 32) | zvbwire::LoadBe32(p)] = words;
        return true;
    }
    case 0x1519:
    case 0x151A:
        if (n < 4)
            status = kBadRequest;
        else
            m_running[zvbwire::LoadBe32(p)] = cmdId == 0x1519;
        return true;
    case 0x110C:  // EEPROM to the firmware
        return true;
    case 0x1014:
    case 0x1534:  // power into the buffer image
    case 0x1535:  // frequency offset into the buffer image
    case 0x1601: {
        std::vector<std::uint32_t> words;
        for (std::size_t i = 0; i + 4 <= n; i += 4)
            words.push_back(zvbwire::LoadBe32(p + i));
        if (words.empty())
            status = kBadRequest;
        m_values[cmdId] = words;
        return true;
    }
    case 0x1520:  // key record: byte 0 adds (1) or removes (0) the key; a short form adds
        if (n < 4)
            status = kBadRequest;
        else
            m_keyInstalled = n < 64 || p[0] != 0;
        return true;
    default:
        return false;
    }
}

bool CZvbSimMps::AnswerDriver(std::uint32_t number, std::vector<std::uint8_t>& reply)
{
    if (number != 43)
        return false;
    const std::uint32_t v = m_keyInstalled ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        reply.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return true;
}
