#pragma once

#include <cstdint>
#include <map>
#include <vector>

// The multi-packet sequence (MPS) of the simulated device and its small firmware switches: the
// arrays per command and band (kept as given), the sequence's start and stop per band, the
// clock-switch and platform-module values and the security key's add or remove (the driver's
// security result, command 43, reports 1 while a key is installed; a record shorter than 64
// bytes counts as an add).
class CZvbSimMps
{
public:
    void Reset() { *this = CZvbSimMps(); }
    bool Answer(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& data,
                std::uint16_t& status);
    bool AnswerDriver(std::uint32_t number, std::vector<std::uint8_t>& reply);
    // The words of an MPS array command for a band (empty when none came).
    std::vector<std::uint32_t> Array(std::uint16_t cmdId, std::uint32_t band) const;
    bool Running(std::uint32_t band) const { return m_running.count(band) && m_running.at(band); }

private:
    std::map<std::uint64_t, std::vector<std::uint32_t>> m_arrays;
    std::map<std::uint32_t, bool> m_running;
    std::map<std::uint16_t, std::vector<std::uint32_t>> m_values;
    bool m_keyInstalled = false;
};
