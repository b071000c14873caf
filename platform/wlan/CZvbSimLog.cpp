#include "CZvbSimLog.h"

#include "zvbdevice/ZvbWire.h"

#include <cstdlib>

bool CZvbSimLog::Load(const std::function<const char*(const char*)>& lookup, std::string& error)
{
    *this = CZvbSimLog();
    const char* const keys[3] = {"RxvCounts", "RecalCounts", "RddCounts"};
    for (int k = 0; k < 3; ++k) {
        const char* v = lookup(keys[k]);
        if (!v)
            continue;
        const char* p = v;
        while (*p) {
            char* end = nullptr;
            const unsigned long n = std::strtoul(p, &end, 0);
            if (end == p || n > 100000) {
                error = std::string("Dump/") + keys[k] + " is not a list of counts: " + v;
                return false;
            }
            m_counts[k].push_back(std::uint32_t(n));
            p = *end == ',' ? end + 1 : end;
        }
    }
    if (const char* v = lookup("BandMode"))
        m_defaultBandMode = std::uint32_t(std::strtoul(v, nullptr, 0));
    return true;
}

bool CZvbSimLog::Answer(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& data,
                        std::uint16_t& status)
{
    constexpr std::uint16_t kOk = 0, kBadRequest = 1;
    status = kOk;
    auto word = [&](std::uint32_t v) {
        std::uint8_t b[4];
        zvbwire::StoreBe32(b, v);
        data.insert(data.end(), b, b + 4);
    };
    auto in = [&](std::size_t i) { return zvbwire::LoadBe32(p + 4 * i); };
    switch (cmdId) {
    case 0x152C:
        if (n < 8)
            status = kBadRequest;
        else
            m_bandModes[in(1)] = in(0);
        return true;
    case 0x152D: {
        if (n < 4) {
            status = kBadRequest;
            return true;
        }
        auto it = m_bandModes.find(in(0));
        word(it == m_bandModes.end() ? m_defaultBandMode : it->second);
        return true;
    }
    case 0x130E:
        if (n < 12)
            status = kBadRequest;
        else
            m_cfg[(std::uint64_t(in(0)) << 32) | in(2)] = in(1);
        return true;
    case 0x1314:
        if (n < 8)
            status = kBadRequest;
        else
            word(m_cfg[(std::uint64_t(in(0)) << 32) | in(1)]);
        return true;
    case 0x1533: {
        if (n < 16) {
            status = kBadRequest;
            return true;
        }
        m_logSwitch = {in(0), in(1), in(2), in(3)};
        const std::uint32_t type = in(1);
        if (in(2) == 1 && type >= 1 && type <= 3) {
            const int k = type == 1 ? 0 : type == 3 ? 1 : 2;
            m_next[k] = 0;
            m_entryBase[k] = 0;
        }
        return true;
    }
    case 0x1581:
    case 0x1582:
    case 0x1583: {
        const int k = cmdId == 0x1582 ? 0 : cmdId == 0x1581 ? 1 : 2;
        const std::uint32_t count = m_next[k] < m_counts[k].size() ? m_counts[k][m_next[k]++] : 0;
        word(count);
        for (std::uint32_t e = 0; e < count; ++e) {
            const std::uint32_t i = m_entryBase[k] + e;
            if (k == 0) {
                for (std::uint32_t w = 0; w < 9; ++w)
                    word((i << 8) | w);
            } else if (k == 1) {
                word(1u << (i % 4));
                word(0x8000 + 4 * i);
                word(i);
            } else {
                word(0x1000 + i);
                word(0x2000 + i);
            }
        }
        m_entryBase[k] += count;
        return true;
    }
    default:
        return false;
    }
}
