#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Band modes, configuration switches, the log switch and the command-driven dumps of the
// simulated device. A dump command answers the next count of its profile list (then 0, which
// ends the fetch) with generated entries: RX vector i: nine words (i << 8) | k; re-calibration
// i: {1 << (i % 4), 0x8000 + 4 i, i}; RDD i: {0x1000 + i, 0x2000 + i}. Starting a log (0x1533
// with on/off 1) restarts its list.
//
// Profile section [Dump]: RxvCounts, RecalCounts, RddCounts (comma-separated counts, default
// none), BandMode (0, answered per band type until one is set).
class CZvbSimLog
{
public:
    bool Load(const std::function<const char*(const char*)>& lookup, std::string& error);
    bool Answer(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& data,
                std::uint16_t& status);
    std::vector<std::uint32_t> LastLogSwitch() const { return m_logSwitch; }

private:
    std::vector<std::uint32_t> m_counts[3];  // RX vector, re-calibration, RDD
    std::size_t m_next[3] = {};
    std::uint32_t m_entryBase[3] = {};
    std::map<std::uint32_t, std::uint32_t> m_bandModes;
    std::map<std::uint64_t, std::uint32_t> m_cfg;
    std::uint32_t m_defaultBandMode = 0;
    std::vector<std::uint32_t> m_logSwitch;
};
