#include "CZvbSimLog.h"
#include "ZvbFileText.h"

#include "zvbdevice/ZvbWire.h"

#include <algorithm>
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
                error = std::string("Dump/") + keys[k] + " is not a list of counts: " + ZvbExcerpt(v);
                return false;
            }
            m_counts[k].push_back(std::uint32_t(n));
            p = *end == ',' ? end + 1 : end;
        }
    }
    if (const char* v = lookup("BandMode"))
        m_defaultBandMode = std::uint32_t(std::strtoul(v, nullptr, 0));
    if (const char* v = lookup("RddPulses")) {
        char* end = nullptr;
        const unsigned long n = std::strtoul(v, &end, 0);
        if (end == v || *end || n > 1000) {
            error = std::string("Dump/RddPulses is not a count up to 1000: ") + ZvbExcerpt(v);
            return false;
        }
        m_rddPulses = std::uint32_t(n);
    }
    return true;
}

bool CZvbSimLog::RddRunning(std::uint32_t detector, std::uint32_t* input) const
{
    if (detector >= 3)
        return false;
    if (input)
        *input = m_radar[detector].input;
    return m_radar[detector].running;
}

bool CZvbSimLog::AnswerRadar(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n, std::uint16_t& status)
{
    constexpr std::uint16_t kBadRequest = 1;
    auto in = [&](std::size_t i) { return zvbwire::LoadBe32(p + 4 * i); };
    switch (cmdId) {
    case 0x152E:
    case 0x152F: {
        if (n < 8 || in(0) >= 3 || in(1) >= 3) {
            status = kBadRequest;
            return true;
        }
        SRadar& radar = m_radar[in(0)];
        if (cmdId == 0x152E) {
            radar = {true, in(1)};
        } else if (radar.running) {
            radar.running = false;
            for (std::uint32_t k = 0; k < m_rddPulses; ++k, ++m_pulseCount) {
                m_pulses.push_back(0x1000 + m_pulseCount);
                m_pulses.push_back((in(0) << 8) | radar.input);
            }
        }
        return true;
    }
    case 0x1209:
    case 0x1312: {
        if (n < 12) {
            status = kBadRequest;
            return true;
        }
        SRxvBand& band = m_rxv[in(0)];
        if (cmdId == 0x1209) {
            band.g1 = in(1);
            band.g2 = in(2);
        } else {
            band.filter = in(1);
            band.length = in(2);
        }
        return true;
    }
    default:
        return false;
    }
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
    if (AnswerRadar(cmdId, p, n, status))
        return true;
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
            if (type == 2)
                m_pulses.clear();
        }
        return true;
    }
    case 0x1581:
    case 0x1582:
    case 0x1583: {
        const int k = cmdId == 0x1582 ? 0 : cmdId == 0x1581 ? 1 : 2;
        if (k == 2 && m_counts[2].empty()) {
            // The pulses the radar detectors saw.
            const std::size_t count = std::min<std::size_t>(m_pulses.size() / 2, 64);
            word(std::uint32_t(count));
            for (std::size_t w = 0; w < 2 * count; ++w)
                word(m_pulses[w]);
            m_pulses.erase(m_pulses.begin(), m_pulses.begin() + std::ptrdiff_t(2 * count));
            return true;
        }
        std::uint32_t count = m_next[k] < m_counts[k].size() ? m_counts[k][m_next[k]++] : 0;
        if (k == 0 && n >= 4)
            m_rxvBand = in(0);
        const SRxvBand rxv = m_rxv.count(m_rxvBand) ? m_rxv[m_rxvBand] : SRxvBand();
        // RX vectors of the packets the filter lets through; a reply whose packets it all kept
        // back gives way to the next (an empty reply ends the dump).
        std::vector<std::uint32_t> kept;
        while (k == 0) {
            for (std::uint32_t e = 0; e < count; ++e) {
                const std::uint32_t i = m_entryBase[k] + e;
                if (!(rxv.filter != 0 && 100 * (i + 1) < rxv.length))
                    kept.push_back(i);
            }
            if (!kept.empty() || m_next[k] >= m_counts[k].size())
                break;
            m_entryBase[k] += count;
            count = m_counts[k][m_next[k]++];
        }
        word(k == 0 ? std::uint32_t(kept.size()) : count);
        for (std::uint32_t i : kept)
            for (std::uint32_t w = 0; w < 9; ++w)
                word((i << 8) | w | (w == 1 ? (rxv.g1 & 0xFF) << 16 : 0) | (w == 2 ? (rxv.g2 & 0xFF) << 16 : 0));
        for (std::uint32_t e = 0; k != 0 && e < count; ++e) {
            const std::uint32_t i = m_entryBase[k] + e;
            if (k == 1) {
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
