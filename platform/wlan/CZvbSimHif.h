#pragma once

#include <cstdint>
#include <vector>

// The host-interface test engine of the simulated device: the loopback parameter block, the
// test data it is given (read back as given), the loopback counters (each status query while
// the loopback runs counts RepeatTime packets, at least one, each way: StartLength bytes with
// the default pattern, else the TX test data), UDMA actions and MCU self-tests (a test ID below
// 0x100 passes and returns its ID, others fail with 0xFFFF). The loopback start copies the TX
// data into RX; the status result is 0 while RX equals TX, else 1. The driver's read-back
// (command 63) answers the bytes of one direction alone.
class CZvbSimHif
{
public:
    void Reset() { *this = CZvbSimHif(); }
    // One QA command (0x1524 to 0x152A, 0x2102); false when it is not the HIF engine's.
    bool Answer(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& data,
                std::uint16_t& status);
    // One driver command (59 to 64, 77; words in host order); false when unknown.
    bool AnswerDriver(std::uint32_t number, const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& reply);
    std::uint32_t Parameter(int i) const { return m_block[i]; }
    std::uint32_t LastUdma() const { return m_udma; }

private:
    void Count();
    void Start(const std::uint32_t* block);
    std::vector<std::uint32_t> Status();

    std::uint32_t m_block[11] = {};
    bool m_running = false;
    std::uint32_t m_txPackets = 0, m_rxPackets = 0, m_txBytes = 0, m_rxBytes = 0;
    std::vector<std::uint8_t> m_tx, m_rx;
    std::uint32_t m_udma = 0;
};
