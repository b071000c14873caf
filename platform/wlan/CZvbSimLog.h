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
// Radar detectors 0 to 2 are started (0x152E) and stopped (0x152F) on an RX input (0 to 2);
// each run that is stopped leaves RddPulses pulses, {0x1000 + i, (detector << 8) | input}, which
// the RDD dump hands out (64 a reply) when the profile gives no RddCounts; a log start of the RDD
// dump forgets them. The RX vector index (0x1209: band, G1 select, G2 select) and the RX packet
// filter (0x1312: band, control, length) are kept per band and shape the RX vector dump: word 1
// carries G1 select and word 2 G2 select in bits 16 to 23, and with the filter on (control not 0)
// only packets of at least the length are reported (packet i is 100 (i + 1) bytes long).
//
// Profile section [Dump]: RxvCounts, RecalCounts, RddCounts (comma-separated counts, default
// none), RddPulses (2), BandMode (0, answered per band type until one is set).
class CZvbSimLog
{
public:
    bool Load(const std::function<const char*(const char*)>& lookup, std::string& error);
    bool Answer(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& data,
                std::uint16_t& status);
    std::vector<std::uint32_t> LastLogSwitch() const { return m_logSwitch; }
    // Whether radar detector n runs, and on which RX input.
    bool RddRunning(std::uint32_t detector, std::uint32_t* input = nullptr) const;

private:
    struct SRxvBand
    {
        std::uint32_t g1 = 0, g2 = 0, filter = 0, length = 0;
    };
    struct SRadar
    {
        bool running = false;
        std::uint32_t input = 0;
    };
    bool AnswerRadar(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n, std::uint16_t& status);

    std::vector<std::uint32_t> m_counts[3];  // RX vector, re-calibration, RDD
    std::size_t m_next[3] = {};
    std::uint32_t m_entryBase[3] = {};
    std::map<std::uint32_t, std::uint32_t> m_bandModes;
    std::map<std::uint64_t, std::uint32_t> m_cfg;
    std::uint32_t m_defaultBandMode = 0;
    std::vector<std::uint32_t> m_logSwitch;
    std::uint32_t m_rddPulses = 2;
    SRadar m_radar[3];
    std::vector<std::uint32_t> m_pulses;  // two words each, not yet handed out
    std::uint32_t m_pulseCount = 0;
    std::map<std::uint32_t, SRxvBand> m_rxv;
    std::uint32_t m_rxvBand = 0;  // the band of the running RX vector dump
};
